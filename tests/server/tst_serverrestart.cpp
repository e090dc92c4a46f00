// TolvServer's database connections when PostgreSQL restarts, stops or has few connections to give:
// on a PostgreSQL cluster of the test's own, which it restarts and stops.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ServerProcess.h"
#include "console/RemoteHelpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <QtTest>
#include <libpq-fe.h>

#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
const QString kAdminPassword = QStringLiteral("Rest4rt-口令");

// A cluster in a temporary folder; as root its programs run as the postgres user.
class OwnCluster
{
public:
    ~OwnCluster() { ctl("stop -m immediate"); }
    bool init(const QString &settings)
    {
        if (!m_dir.isValid())
            return false;
        const QStringList found = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (found.isEmpty())
            return false;
        m_bin = "/usr/lib/postgresql/" + found.last() + "/bin/";
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        m_port = probe.serverPort();
        probe.close();
        if (::getuid() == 0)
            run("chown postgres " + m_dir.path(), false);
        if (!run(m_bin + "initdb -D " + m_dir.path()
                 + "/data -U postgres --auth=trust -E UTF8 --locale=C.UTF-8"))
            return false;
        // In its configuration, so that every start (not only a restart) has them.
        QFile conf(m_dir.path() + "/data/postgresql.conf");
        if (!conf.open(QIODevice::Append))
            return false;
        conf.write(
            QString("\nport = %1\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = '%2'\n%3\n")
                .arg(m_port)
                .arg(m_dir.path(), settings)
                .toUtf8());
        conf.close();
        return ctl("start -w -t 60");
    }
    bool ctl(const QString &what)
    {
        return m_bin.isEmpty()
            || run(m_bin + "pg_ctl -D " + m_dir.path() + "/data -l " + m_dir.path() + "/pg.log " + what);
    }
    QString conninfo() const
    {
        return QString("host=127.0.0.1 port=%1 user=postgres dbname=postgres").arg(m_port);
    }

private:
    bool run(const QString &command, bool asPostgres = true)
    {
        QProcess p;
        if (asPostgres && ::getuid() == 0)
            p.start("su", {"postgres", "-s", "/bin/sh", "-c", command});
        else
            p.start("/bin/sh", {"-c", command});
        p.waitForFinished(120000);
        if (p.exitCode() != 0)
            qWarning("%s: %s", qPrintable(command), p.readAllStandardError().constData());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QTemporaryDir m_dir;
    QString m_bin;
    quint16 m_port = 0;
};

int CountInLog(const ServerProcess &server, const QByteArray &text)
{
    QFile log(server.folder() + "/Log/TolvServer.log");
    if (!log.open(QIODevice::ReadOnly))
        return -1;
    return int(log.readAll().count(text));
}

// Runs n requests at once, each on a thread (and a link connection) of its own; their errors.
QStringList AtOnce(int n, const QString &sql)
{
    std::vector<std::thread> threads;
    QStringList errors;
    QMutex mutex;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&] {
            const QString e = ErrorOf([&] { remote_scalar(sql); });
            if (!e.isEmpty()) {
                QMutexLocker lock(&mutex);
                errors << e;
            }
        });
    for (std::thread &t : threads)
        t.join();
    return errors;
}
} // namespace

class TestServerRestart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void poolsFitWhatTheDatabaseGives();
    void requestsGoOnAfterARestart();
    void roleIsRestoredOnlyWhenItIsTheCause();

private:
    OwnCluster m_cluster;
    ServerProcess m_server;
};

void TestServerRestart::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY(m_cluster.init("max_connections = 20"));
    QVERIFY2(m_server.start(m_cluster.conninfo(), kAdminPassword,
                            {"LoginThrottleMs=0", "MaxConnectionsPerAddress=64", "PoolWaitSeconds=30",
                             // Many statements of one session at once are what this test makes.
                             "MaxStatementsPerSession=100", "MaxStatementsPerUser=100"}),
             qPrintable(m_server.output()));
}

void TestServerRestart::cleanupTestCase()
{
    m_server.stop();
}

void TestServerRestart::init()
{
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteToken(QString());
    remote_login("admin", kAdminPassword);
}

void TestServerRestart::poolsFitWhatTheDatabaseGives()
{
    // Twenty connections in all, and an administrator takes six of them for a moment after the
    // server started: sixty requests at once wait their turn, none fails.
    std::vector<PGconn *> others;
    for (int i = 0; i < 6; ++i)
        others.push_back(PQconnectdb(m_cluster.conninfo().toUtf8().constData()));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        for (PGconn *c : others)
            PQfinish(c);
    });
    const QStringList errors = AtOnce(60, "select pg_sleep(0.2)");
    release.join();
    QVERIFY2(errors.isEmpty(),
             qPrintable(QString("%1 of 60 failed: %2").arg(errors.size()).arg(errors.join('\n'))));
}

void TestServerRestart::requestsGoOnAfterARestart()
{
    // Both pools hold idle connections, then the database restarts under them.
    QVERIFY(AtOnce(6, "select pg_sleep(0.3)").isEmpty());
    QVERIFY(m_cluster.ctl("restart -m fast -w -t 60"));
    QStringList errors;
    for (int i = 0; i < 20; ++i) {
        const QString e = ErrorOf([] { remote_scalar("select 1"); });
        if (!e.isEmpty())
            errors << e;
    }
    for (int i = 0; i < 5; ++i) {
        const QString e = ErrorOf([] { remote_login("admin", kAdminPassword); });
        if (!e.isEmpty())
            errors << e;
    }
    QVERIFY2(errors.isEmpty(),
             qPrintable(QString("%1 failed: %2").arg(errors.size()).arg(errors.join('\n'))));
}

void TestServerRestart::roleIsRestoredOnlyWhenItIsTheCause()
{
    const int before = CountInLog(m_server, "restoring");
    // An outage: the requests meanwhile fail, and nobody touches the console role for them.
    QVERIFY(AtOnce(4, "select pg_sleep(0.3)").isEmpty());
    QVERIFY(m_cluster.ctl("stop -m fast -w"));
    // Requests during the outage wait as for a full pool, and go on when the database is back.
    std::thread back([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        m_cluster.ctl("start -w -t 60");
    });
    const QStringList errors = AtOnce(3, "select 3");
    back.join();
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    QCOMPARE(remote_scalar("select 3"), QString("3"));
    QCOMPARE(CountInLog(m_server, "restoring"), before);

    // The role itself is the cause: then it is put right, once.
    const QString login = m_server.database() + "_console_login";
    m_server.sql("alter role \"" + login + "\" nologin");
    m_server.sql("select pg_terminate_backend(pid) from pg_stat_activity where usename='" + login + "'");
    QTest::qWait(200);
    QCOMPARE(remote_scalar("select 4"), QString("4"));
    QCOMPARE(CountInLog(m_server, "restoring"), before + 1);
}

QTEST_GUILESS_MAIN(TestServerRestart)
#include "tst_serverrestart.moc"
