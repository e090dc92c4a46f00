/*
 * Runs a TolvServer binary as a child process for tests. configure writes a Config.ini into the
 * object's temporary folder, pointing the server at the PostgreSQL of a libpq conninfo, a database
 * name and a free local port. launch then starts the program named by TOLV_SERVER_BIN on that file
 * and waits for its listening line. start draws a new random database name, while startBeside
 * reuses the first server's conninfo, database and ConsoleRolePWD line. restart relaunches on the
 * file already written, m_output gathers everything the process prints across launch,
 * waitForOutput and stop, and sql opens its own libpq connection on each call.
 */
#include "ServerProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>

#include <libpq-fe.h>

namespace {
// Listening without a port lets the system pick one. The probe closes on return, which frees that
// port for the server. A failed listen gives 0.
quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

QString Field(const QString &conninfo, const QString &key, const QString &fallback)
{
    // The key must begin the text or follow whitespace, and its value runs to the next whitespace.
    // With "host=db port=5433", key port gives 5433; a missing key gives fallback.
    const QRegularExpression re(QStringLiteral("(?:^|\\s)%1=(\\S+)").arg(key));
    const QRegularExpressionMatch m = re.match(conninfo);
    return m.hasMatch() ? m.captured(1) : fallback;
}
} // namespace

ServerProcess::~ServerProcess()
{
    stop();
}

bool ServerProcess::start(const QString &pgConnInfo, const QString &adminPassword,
                          const QStringList &extraConfig)
{
    m_pgConnInfo = pgConnInfo;
    // generate() gives 32 bits, written as 8 zero-padded hex digits: 0x1a2b gives
    // tolv_test_00001a2b.
    m_database =
        QStringLiteral("tolv_test_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return configure(adminPassword, extraConfig);
}

bool ServerProcess::startBeside(const ServerProcess &first, const QStringList &extraConfig)
{
    m_pgConnInfo = first.m_pgConnInfo;
    m_database = first.m_database;
    // The console login role's password the first server wrote back: a new one would lock it out.
    QStringList config = extraConfig;
    // configure writes CRLF lines, hence the split on \r?\n. If the file cannot be read, no
    // password line is passed on.
    QFile firstIni(first.m_dir.filePath(QStringLiteral("Config.ini")));
    if (firstIni.open(QIODevice::ReadOnly))
        for (const QString &line : QString::fromUtf8(firstIni.readAll()).split(QRegularExpression("\\r?\\n")))
            if (line.startsWith(QLatin1String("ConsoleRolePWD="), Qt::CaseInsensitive))
                config << line;
    return configure(QString(), config);
}

bool ServerProcess::configure(const QString &adminPassword, const QStringList &extraConfig)
{
    const QString pgConnInfo = m_pgConnInfo;
    // A new port is picked on each configure. restart does not come here, so it keeps the port.
    m_port = FreePort();
    QFile ini(m_dir.filePath(QStringLiteral("Config.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    QStringList lines {
        QStringLiteral("[ServerConfig]"),
        QStringLiteral("ServerName=")
            + Field(pgConnInfo, QStringLiteral("host"), QStringLiteral("127.0.0.1")),
        QStringLiteral("ServerID=") + Field(pgConnInfo, QStringLiteral("user"), QStringLiteral("postgres")),
        QStringLiteral("ServerPWD="),
        QStringLiteral("DynamicServerPort=0"),
        QStringLiteral("ServerPort=") + Field(pgConnInfo, QStringLiteral("port"), QStringLiteral("5432")),
        QStringLiteral("Database=") + m_database,
        QStringLiteral("PicStorePath=Pictures"),
        QStringLiteral("IOCPServerIP=127.0.0.1"),
        QStringLiteral("IOCPServerPort=") + QString::number(m_port)};
    // The throwaway cluster's role is a superuser; each test server has its own console role.
    bool superuserSet = false, tlsSet = false;
    // The AllowSuperuser and LinkTls defaults are added only when extraConfig lacks them, so those
    // keys appear once. Every extraConfig line follows the defaults.
    for (const QString &l : extraConfig) {
        superuserSet = superuserSet || l.startsWith(QLatin1String("AllowSuperuser="), Qt::CaseInsensitive);
        tlsSet = tlsSet || l.startsWith(QLatin1String("LinkTls="), Qt::CaseInsensitive);
    }
    if (!superuserSet)
        lines << QStringLiteral("AllowSuperuser=1");
    // Plain TCP unless a test asks for TLS: most tests drive the link below the login.
    if (!tlsSet)
        lines << QStringLiteral("LinkTls=0");
    // Derived from the database name, so a server started beside another gets the same console
    // role.
    lines << QStringLiteral("ConsoleRole=") + m_database + QStringLiteral("_console");
    lines += extraConfig;
    ini.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // isNull, not isEmpty: the QString() from startBeside removes the variable, but an empty
    // non-null password is still passed.
    if (adminPassword.isNull())
        env.remove(QStringLiteral("TOLV_ADMIN_PASSWORD"));
    else
        env.insert(QStringLiteral("TOLV_ADMIN_PASSWORD"), adminPassword);
    m_process.setProcessEnvironment(env);
    return launch();
}

bool ServerProcess::restart()
{
    stop();
    // Cleared so that launch cannot find the previous run's listening line and return before the
    // new process is ready.
    m_output.clear();
    return launch();
}

bool ServerProcess::launch()
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(qEnvironmentVariable("TOLV_SERVER_BIN"),
                    {QStringLiteral("--config"), m_dir.filePath(QStringLiteral("Config.ini"))});
    if (!m_process.waitForStarted(10000))
        return false;
    // Up to 300 rounds of at most 100 ms each, about 30 s, for the listening line. A process that
    // exits first fails at once.
    for (int i = 0; i < 300; ++i) {
        m_process.waitForReadyRead(100);
        m_output += QString::fromUtf8(m_process.readAll());
        if (m_output.contains(QLatin1String("TolvServer listening on")))
            return true;
        if (m_process.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

bool ServerProcess::waitForOutput(const QString &text, int ms)
{
    QDeadlineTimer deadline(ms);
    // Output gathered earlier counts, so text printed before this call makes it return true at
    // once.
    while (!m_output.contains(text)) {
        // One last read after the deadline or the exit, so the final lines are not missed.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
            m_output += QString::fromUtf8(m_process.readAll());
            return m_output.contains(text);
        }
        m_process.waitForReadyRead(100);
        m_output += QString::fromUtf8(m_process.readAll());
    }
    return true;
}

void ServerProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Keeps the last run's output readable after the stop, until restart clears it.
    m_output += QString::fromUtf8(m_process.readAll());
}

QString ServerProcess::sql(const QString &statement, QString *error) const
{
    // PQconnectdb hands back a connection object even when connecting fails, so the PQfinish below
    // is needed on both paths.
    PGconn *conn = PQconnectdb((m_pgConnInfo + QStringLiteral(" dbname=") + m_database).toUtf8().constData());
    QString out;
    if (PQstatus(conn) != CONNECTION_OK) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(conn));
    } else {
        PGresult *r = PQexec(conn, statement.toUtf8().constData());
        const ExecStatusType status = PQresultStatus(r);
        // COMMAND_OK covers statements that return no rows, and out then stays "". error is
        // written only on a failure and never cleared.
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            if (error)
                *error = QString::fromUtf8(PQresultErrorMessage(r));
        } else if (PQntuples(r) > 0 && PQnfields(r) > 0) {
            out = QString::fromUtf8(PQgetvalue(r, 0, 0));
        }
        PQclear(r);
    }
    PQfinish(conn);
    return out;
}
