// TolvServer: the corporate server program the console talks to.
#include "ConsoleRole.h"
#include "JobRunner.h"
#include "LinkCertificate.h"
#include "PgConnection.h"
#include "ServerConfig.h"
#include "ServerSchema.h"
#include "SystemdNotify.h"
#include "TolvServer.h"
#include "link/SecretMask.h"

#include <QThread>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTextStream>

#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

namespace {
QFile *g_log = nullptr;
int g_signalPipe[2] = {-1, -1};
QMutex g_logMutex;

void LogToFile(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Every line the server writes passes here: no secret or token reaches the log in the clear.
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + MaskSecrets(message);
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
    const QCommandLineOption checkOption(
        QStringLiteral("check-database"),
        QStringLiteral(
            "Connects to the configured database, says whether that worked, and ends (0 when it did)."));
    parser.addOption(checkOption);
    parser.process(app);

    const QString configFile = parser.value(configOption);
    ServerConfig config = ServerConfig::Load(configFile);
    if (parser.isSet(checkOption)) {
        QString error = config.loadError;
        PgConnection db;
        if (error.isEmpty() && db.open(config.db, &error)) {
            QTextStream(stdout) << "the database answers" << Qt::endl;
            return 0;
        }
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    const QString logFolder = config.logFolder;
    if (!QDir(logFolder).exists() && QDir().mkpath(logFolder))
        QFile::setPermissions(logFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile log(QDir(logFolder).filePath(QStringLiteral("TolvServer.log")));
    if (log.open(QIODevice::Append)) {
        log.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g_log = &log;
    }
    qInstallMessageHandler(LogToFile);
    // Config.ini holds the database password.
    if (QFileInfo::exists(config.configFile)
        && (QFile::permissions(config.configFile) & (QFile::ReadGroup | QFile::ReadOther)))
        qWarning("%s can be read by other users and holds ServerPWD; make it readable by its owner only "
                 "(chmod 600)",
                 qPrintable(config.configFile));

    if (!config.loadError.isEmpty()) {
        qCritical("%s", qPrintable(config.loadError));
        return 2;
    }
    PgConnection db;
    QString error;
    if (!OpenDatabase(db, config, &error)) {
        qCritical("cannot connect to the database: %s", qPrintable(error));
        return 2;
    }
    // The pools never promise more than PostgreSQL gives: its connections less the reserved ones and
    // those open now (this one included), within the database's own limit, less the job runner's
    // connection and the one that puts the console login role right. A quarter serves the server's
    // own role (logins, files), the rest the console's SQL; both open only as many as requests need
    // at once.
    {
        const PgConnection::Result r = db.exec(QStringLiteral(
            "select least(current_setting('max_connections')::int - "
            "current_setting('superuser_reserved_connections')::int - "
            "coalesce(current_setting('reserved_connections', true)::int, 0) - "
            "(select count(*) from pg_stat_activity where backend_type='client backend')::int, "
            "(select case when d.datconnlimit < 0 then 2147483647 else d.datconnlimit - (select count(*) "
            "from pg_stat_activity a where a.datname=d.datname and a.backend_type='client backend')::int end "
            "from pg_database d where d.datname=current_database())) - 2"));
        int total = r.ok ? int(r.rows.integer(0, 0)) : 8;
        if (config.databaseConnections > 0 && config.databaseConnections < total)
            total = config.databaseConnections;
        if (total < 2)
            qWarning("the database gives only %d more connection(s); the server needs two at least", total);
        total = qMax(2, total);
        config.serverPoolSize = qMax(1, total / 4);
        config.consolePoolSize = total - config.serverPoolSize;
        qInfo("database connections: up to %d for the server, %d for the console", config.serverPoolSize,
              config.consolePoolSize);
    }
    QString generated;
    if (!EnsureServerSchema(db, qEnvironmentVariable("TOLV_ADMIN_PASSWORD"), &generated, &error)) {
        qCritical("cannot prepare the database: %s", qPrintable(error));
        return 2;
    }
    if (!EnsureConsoleRole(db, config, &error)) {
        qCritical("cannot prepare the console role: %s", qPrintable(error));
        return 2;
    }
    if (!generated.isEmpty())
        QTextStream(stdout) << "ADMIN password (shown once): " << generated << Qt::endl;

    TolvServer server(config);
    if (config.linkTls) {
        QSslCertificate certificate;
        QSslKey key;
        if (!LoadLinkCertificate(config, &certificate, &key, &error)) {
            qCritical("cannot serve the link over TLS: %s", qPrintable(error));
            return 2;
        }
        server.setCertificate(certificate, key);
        QTextStream(stdout) << "link certificate fingerprint (SHA-256): " << Fingerprint(certificate)
                            << Qt::endl;
    }
    if (!server.start(&error)) {
        qCritical("cannot listen on %s:%d: %s", qPrintable(config.listenAddress), config.listenPort,
                  qPrintable(error));
        return 3;
    }
    QTextStream(stdout) << "TolvServer listening on " << server.serverAddress().toString() << ':'
                        << server.serverPort() << Qt::endl;
    // The handlers only write a byte to a pipe; the event loop does the work: 1 stops, 2 reloads.
    if (::pipe(g_signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(
            notifier, &QSocketNotifier::activated, &app, [&server, &config, configFile, notifier] {
                char byte = 0;
                [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &byte, 1);
                if (byte == 2) {
                    NotifySystemd("RELOADING=1");
                    const ServerConfig fresh = ServerConfig::Load(configFile);
                    if (!fresh.loadError.isEmpty()) {
                        qWarning("configuration not reloaded: %s", qPrintable(fresh.loadError));
                    } else {
                        server.applyLiveSettings(fresh);
                        const QStringList later = config.changesNeedingRestart(fresh);
                        qInfo("configuration reloaded%s",
                              later.isEmpty() ? ""
                                              : qPrintable(QStringLiteral("; a restart is needed for: ")
                                                           + later.join(QStringLiteral(", "))));
                    }
                    NotifySystemd("READY=1");
                    return;
                }
                notifier->setEnabled(false);
                NotifySystemd("STOPPING=1");
                qInfo("stopping: ending %d connection(s)", server.activeConnections());
                if (!server.stopAll(10000))
                    qWarning("some connections did not end in time");
                QCoreApplication::quit();
            });
        struct sigaction action
        {
        };
        action.sa_handler = [](int signal) {
            const char byte = signal == SIGHUP ? 2 : 1;
            [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &byte, 1);
        };
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    }
    // The schedule runs beside the link, on its own thread and database connection.
    QThread jobThread;
    auto *jobs = new JobRunner(config);
    jobs->moveToThread(&jobThread);
    QObject::connect(&jobThread, &QThread::started, jobs, &JobRunner::begin);
    QObject::connect(&jobThread, &QThread::finished, jobs, &QObject::deleteLater);
    jobThread.start();
    NotifySystemd("READY=1");
    const int rc = app.exec();
    jobThread.quit();
    jobThread.wait();
    qInstallMessageHandler(nullptr);
    g_log = nullptr;
    return rc;
}
