// TolvServer: the corporate server program the console talks to.
#include "PgConnection.h"
#include "ServerConfig.h"
#include "ServerSchema.h"
#include "TolvServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTextStream>

#include <csignal>

namespace {
QFile *g_log = nullptr;
QMutex g_logMutex;

void LogToFile(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + message;
    QMutexLocker lock(&g_logMutex);
    QTextStream(stderr) << line << Qt::endl;
    if (g_log) {
        g_log->write(line.toUtf8() + '\n');
        g_log->flush();
    }
    if (type == QtFatalMsg)
        abort();
}

// A missing database is created, so a fresh PostgreSQL needs nothing done by hand.
bool OpenDatabase(PgConnection &db, const ServerConfig &config, QString *error)
{
    if (db.open(config.db, error))
        return true;
    if (!error->contains(QLatin1String("does not exist")))
        return false;
    PgConnection::Params admin = config.db;
    admin.database = QStringLiteral("postgres");
    PgConnection maintenance;
    if (!maintenance.open(admin, error))
        return false;
    char *name = PQescapeIdentifier(maintenance.handle(), config.db.database.toUtf8().constData(),
                                    size_t(config.db.database.toUtf8().size()));
    const QString quoted = QString::fromUtf8(name);
    PQfreemem(name);
    const PgConnection::Result r =
        maintenance.exec(QStringLiteral("create database ") + quoted + QStringLiteral(" encoding 'UTF8'"));
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    maintenance.exec(QStringLiteral("alter database ") + quoted
                     + QStringLiteral(" set search_path to dbo, public"));
    return db.open(config.db, error);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TolvServer"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The corporate server program of Corvane."));
    parser.addHelpOption();
    const QCommandLineOption configOption(
        QStringLiteral("config"), QStringLiteral("The configuration file."), QStringLiteral("FILE"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/Config.ini"));
    parser.addOption(configOption);
    parser.process(app);

    const ServerConfig config = ServerConfig::Load(parser.value(configOption));
    QDir(config.folder).mkpath(QStringLiteral("Log"));
    QFile log(QDir(config.folder).filePath(QStringLiteral("Log/TolvServer.log")));
    if (log.open(QIODevice::Append))
        g_log = &log;
    qInstallMessageHandler(LogToFile);

    PgConnection db;
    QString error;
    if (!OpenDatabase(db, config, &error)) {
        qCritical("cannot connect to the database: %s", qPrintable(error));
        return 2;
    }
    QString generated;
    if (!EnsureServerSchema(db, qEnvironmentVariable("TOLV_ADMIN_PASSWORD"), &generated, &error)) {
        qCritical("cannot prepare the database: %s", qPrintable(error));
        return 2;
    }
    if (!generated.isEmpty())
        QTextStream(stdout) << "ADMIN password (shown once): " << generated << Qt::endl;

    TolvServer server(config);
    if (!server.start(&error)) {
        qCritical("cannot listen on %s:%d: %s", qPrintable(config.listenAddress), config.listenPort,
                  qPrintable(error));
        return 3;
    }
    QTextStream(stdout) << "TolvServer listening on " << server.serverAddress().toString() << ':'
                        << server.serverPort() << Qt::endl;
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    const int rc = app.exec();
    qInstallMessageHandler(nullptr);
    g_log = nullptr;
    return rc;
}
