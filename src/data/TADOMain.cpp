/*
 * Opens the program's local SQLite file under one named connection. open() first creates the data
 * folder and the file with owner-only permissions, registers the QSQLITE connection if it is
 * missing, opens it with a busy timeout and write-ahead logging, and then creates or upgrades the
 * tables through LocalSchema. Any SqlError raised on the way is kept in m_error, and open()
 * returns false. The destructor closes and removes the connection only when this object added it.
 */
#include "data/TADOMain.h"

#include "data/FileHelpers.h"
#include "data/LocalSchema.h"
#include "data/SqlError.h"
#include "data/SqlHelpers.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcData, "corvane.data", QtInfoMsg)

namespace {
constexpr char kConnection[] = "corvane_local";
}

TADOMain::TADOMain(const AppPaths &paths)
    : m_paths(paths)
{
}

TADOMain::~TADOMain()
{
    if (m_added) {
        {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConnection), false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    }
}

const char *TADOMain::connectionName()
{
    return kConnection;
}

QSqlDatabase TADOMain::connection()
{
    return QSqlDatabase::database(QLatin1String(kConnection), false);
}

QSqlDatabase TADOMain::ADOConn() const
{
    return connection();
}

// The file holds the WeCom secret and tokens: only its owner may read it.
void TADOMain::prepareFiles()
{
    if (!EnsureOwnerOnlyDir(m_paths.dataFolder()))
        throw SqlError(tr("无法创建数据文件夹 ") + m_paths.dataFolder());
    QFile file(m_paths.databaseFile());
    // An empty file is created first so that its permissions can be narrowed before SQLite opens
    // it.
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly))
            throw SqlError(file.errorString() + QLatin1Char(' ') + m_paths.databaseFile());
        file.close();
    }
    if (!QFile::setPermissions(m_paths.databaseFile(), QFile::ReadOwner | QFile::WriteOwner))
        throw SqlError(tr("无法设置数据库文件权限 ") + m_paths.databaseFile());
}

bool TADOMain::open()
{
    m_error.clear();
    try {
        prepareFiles();
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConnection), false);
        if (!db.isValid()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
            // This is remembered so the destructor removes only a connection that this object
            // registered.
            m_added = true;
        }
        if (!db.isValid())
            throw SqlError(QStringLiteral("QSQLITE driver not loaded"));
        db.setDatabaseName(m_paths.databaseFile());
        // SQLite waits up to 5000 ms on a locked file instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            throw SqlError(db.lastError().text());
        {
            // Write-ahead log: a commit survives the process being killed at any moment (the send
            // journal relies on it) and costs no file sync; synchronous=FULL would add one sync per
            // commit to survive a power cut as well.
            QSqlQuery q(db);
            // When this environment variable is set, its value replaces NORMAL as the synchronous
            // level.
            const QByteArray mode = qgetenv("CORVANE_SQLITE_SYNC");
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            q.exec(QStringLiteral("PRAGMA synchronous=")
                   + (mode.isEmpty() ? QStringLiteral("NORMAL") : QString::fromLatin1(mode)));
        }
        // Base tables are created only for a file that lacks them; the upgrade then runs on every
        // open, bringing new and old files alike to the current schema.
        if (LocalSchema::isNew(db)) {
            qCDebug(lcData) << "creating the base tables in" << m_paths.databaseFile();
            LocalSchema::createBaseTables(db);
        }
        LocalSchema::upgrade(db);
        return true;
    } catch (const SqlError &e) {
        m_error = e.text();
        qCWarning(lcData) << "database open failed:" << m_error;
        return false;
    }
}
