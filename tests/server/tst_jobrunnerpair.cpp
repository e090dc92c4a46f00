// Two TolvServers on one database, as a corporation runs them so the console stays up while one
// machine is down: each due time of a job runs once across both, a run whose runner lost its
// database connection is recovered and reported, a server starting leaves the other's run alone,
// and the runner's statements end at their own deadline.
#include "PgFixture.h"
#include "ServerProcess.h"
#include "WeComSim.h"
#include "schedule/JobSchedule.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <libpq-fe.h>

namespace {
const QString kAdminPassword = QStringLiteral("J0b-口令");
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString EveryTenSeconds(const QString &name)
{
    JobSchedule s;
    s.datatag = "6810";
    s.name = name;
    s.enable = "1";
    s.type = "0";
    s.interval = "1";
    s.freqType = "1";
    s.freqTime = "00:00:00";
    s.freqIntervalTag = "2";
    s.freqIntervalValue = "10";
    s.beginTime = "00:00:00";
    s.endTime = "23:59:59";
    s.beginDate = "2026-01-01";
    return s.toDocument();
}

// A session of its own that holds a table lock until released, as a long console statement would.
class TableLock
{
public:
    TableLock(const QString &conninfo, const QString &table)
    {
        m_conn = PQconnectdb(conninfo.toUtf8().constData());
        for (const QString &sql :
             {QStringLiteral("begin"), QStringLiteral("lock table %1 in access exclusive mode").arg(table)}) {
            PGresult *r = PQexec(m_conn, sql.toUtf8().constData());
            m_ok = m_ok && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
    }
    ~TableLock() { release(); }
    bool ok() const { return m_ok; }
    void release()
    {
        if (m_conn)
            PQfinish(m_conn);
        m_conn = nullptr;
    }

private:
    PGconn *m_conn = nullptr;
    bool m_ok = true;
};
} // namespace

class TestJobRunnerPair : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void newDatabaseHasItsStandardJobs();
    void eachDueTimeRunsOnceAcrossServers();
    void runRequestRunsOnceAcrossServers();
    void startingServerLeavesTheOthersRunAlone();
    void killedRunnersJobRecovers();
    void runnersStatementsHaveADeadline();

private:
    void setClock(const QDateTime &t);
    void setClock(const QString &stamp) { setClock(QDateTime::fromString(stamp, kStamp)); }
    qint64 addJob(const QString &name);
    int runs(qint64 id);
    // On one connection of the test's own: the 200 due times poll often.
    QString sql(const QString &s)
    {
        if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
            PQfinish(m_conn);
            m_conn = PQconnectdb(databaseInfo().toUtf8().constData());
        }
        PGresult *r = PQexec(m_conn, s.toUtf8().constData());
        const ExecStatusType status = PQresultStatus(r);
        QString v;
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            qWarning("%s: %s", qPrintable(s), PQresultErrorMessage(r));
        else if (PQntuples(r) > 0 && PQnfields(r) > 0)
            v = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        return v;
    }
    QString databaseInfo() const { return m_conninfo + " dbname=" + m_first.database(); }

    QString m_conninfo;
    PGconn *m_conn = nullptr;
    QTemporaryDir m_dir;
    QString m_clockFile;
    WeComSim m_sim;
    ServerProcess m_first;
    ServerProcess m_second;
    QStringList m_config;
};

void TestJobRunnerPair::setClock(const QDateTime &t)
{
    QSaveFile f(m_clockFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(t.toSecsSinceEpoch()));
    QVERIFY(f.commit());
}

qint64 TestJobRunnerPair::addJob(const QString &name)
{
    return sql(QString("insert into dbo.jobschedule(datatag,name,enable,xmldata) values(6810,'%1',1,'%2') "
                       "returning uniqid")
                   .arg(name, EveryTenSeconds(name)))
        .toLongLong();
}

int TestJobRunnerPair::runs(qint64 id)
{
    return sql(QString("select count(*) from dbo.systemlogs where datatag=10020 and remark like "
                       "(select name from dbo.jobschedule where uniqid=%1) || ':%%'")
                   .arg(id))
        .toInt();
}

void TestJobRunnerPair::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    m_conninfo = conninfo;
    QVERIFY(m_sim.start());
    m_clockFile = m_dir.filePath("clock");
    setClock("2026-03-05 12:00:05");
    qputenv("TOLV_TEST_CLOCK_FILE", m_clockFile.toUtf8());
    // A quick tick keeps 200 due times short; a short deadline keeps the blocked runner's test short.
    m_config = QStringList {"WeComApiUrl=" + m_sim.baseUrl(), "JobTickMs=20", "JobStatementTimeoutSeconds=3"};
    QVERIFY2(m_first.start(conninfo, kAdminPassword, m_config), qPrintable(m_first.output()));
}

void TestJobRunnerPair::cleanupTestCase()
{
    PQfinish(m_conn);
    m_conn = nullptr;
    m_second.stop();
    m_first.stop();
    m_sim.stop();
}

void TestJobRunnerPair::init()
{
    if (QByteArray(QTest::currentTestFunction()) == "newDatabaseHasItsStandardJobs")
        return;
    sql("delete from dbo.jobschedule; delete from dbo.systemlogs; delete from dbo.wx_agentlist");
    setClock("2026-03-05 12:00:05");
    if (m_second.pid() == 0)
        QVERIFY2(m_second.startBeside(m_first, m_config), qPrintable(m_second.output()));
    // A tick that read the clock before it went back must not plan the next test's job.
    QTest::qWait(200);
}

void TestJobRunnerPair::newDatabaseHasItsStandardJobs()
{
    // Both are there, disabled, until a corporation is configured; then the runner enables them.
    QCOMPARE(sql("select string_agg(name || ':' || enable, ',' order by uniqid) from dbo.jobschedule "
                 "where datatag=6810 and isdel=0"),
             QString("令牌刷新:0,通讯录同步:0"));
    QTest::qWait(300);
    QCOMPARE(sql("select count(*) from dbo.jobschedule where enable=1"), QString("0"));
    sql(QString("insert into dbo.wx_agentlist(corpid,agentid,name,corpsecret) values('%1',%2,'通知','%3')")
            .arg(m_sim.options().corpId)
            .arg(m_sim.options().agentId)
            .arg(m_sim.options().secret));
    QTRY_COMPARE(sql("select string_agg(name || ':' || enable, ',' order by uniqid) from dbo.jobschedule "
                     "where datatag=6810 and isdel=0 and xmldata like '%<enable>1<enable>%'"),
                 QString("令牌刷新:1,通讯录同步:1"));
    // Planned on the server's clock: every 5 minutes, and 02:00 the next day.
    QTRY_COMPARE(sql("select string_agg(nexttime, ',' order by uniqid) from dbo.jobschedule"),
                 QString("2026-03-05 12:05:00,2026-03-06 02:00:00"));
    // A second server on the database adds none.
    QVERIFY2(m_second.startBeside(m_first, m_config), qPrintable(m_second.output()));
    QCOMPARE(sql("select count(*) from dbo.jobschedule"), QString("2"));
}

void TestJobRunnerPair::eachDueTimeRunsOnceAcrossServers()
{
    // No corporation: the token refresh is a fast job that succeeds.
    const qint64 id = addJob("令牌刷新");
    QVERIFY(id > 0);
    QTest::qWait(300); // both servers plan it for 12:00:10
    const QDateTime base = QDateTime::fromString("2026-03-05 12:00:00", kStamp);
    constexpr int kDue = 200;
    for (int k = 1; k <= kDue; ++k) {
        setClock(base.addSecs(10 * k));
        QDeadlineTimer deadline(10000);
        while (runs(id) < k && !deadline.hasExpired())
            QTest::qWait(5);
        if (deadline.hasExpired())
            qWarning() << sql(QString("select nexttime||' '||dueclaimed||' '||status||' '||runtoken||' "
                                      "'||lasttime from dbo.jobschedule where uniqid=%1")
                                  .arg(id))
                       << sql("select string_agg(to_char(createtime,'HH24:MI:SS'),',' order by uniqid desc) "
                              "from (select * from dbo.systemlogs order by uniqid desc limit 5) x");
        QVERIFY2(!deadline.hasExpired(), qPrintable(QString("due time %1 did not run").arg(k)));
    }
    QTest::qWait(500); // a late second run of the last due time would show now
    QCOMPARE(runs(id), kDue);
    QCOMPARE(sql("select count(distinct createtime) from dbo.systemlogs where datatag=10020"),
             QString::number(kDue));
    QCOMPARE(sql(QString("select status from dbo.jobschedule where uniqid=%1").arg(id)), QString("0"));
}

void TestJobRunnerPair::runRequestRunsOnceAcrossServers()
{
    const qint64 id = addJob("令牌刷新");
    sql(QString("update dbo.jobschedule set enable=0 where uniqid=%1").arg(id));
    for (int k = 1; k <= 20; ++k) {
        sql(QString("update dbo.jobschedule set runnow=1 where uniqid=%1").arg(id));
        QDeadlineTimer deadline(10000);
        while (sql(QString("select runnow + status from dbo.jobschedule where uniqid=%1").arg(id)) != "0"
               && !deadline.hasExpired())
            QTest::qWait(5);
        QVERIFY(!deadline.hasExpired());
    }
    QTest::qWait(300);
    QCOMPARE(runs(id), 20);
}

void TestJobRunnerPair::startingServerLeavesTheOthersRunAlone()
{
    m_second.stop();
    sql(QString("insert into dbo.wx_agentlist(corpid,agentid,name,corpsecret) values('%1',%2,'通知','%3')")
            .arg(m_sim.options().corpId)
            .arg(m_sim.options().agentId)
            .arg(m_sim.options().secret));
    const qint64 id = addJob("令牌刷新");
    QTest::qWait(300);
    WeComSim::Script slow;
    slow.delayMs = 8000; // long enough for the second server to start beside it
    m_sim.script("/cgi-bin/gettoken", slow, 1);
    setClock("2026-03-05 12:00:10");
    QTRY_COMPARE(sql(QString("select status from dbo.jobschedule where uniqid=%1").arg(id)), QString("1"));
    QVERIFY2(m_second.startBeside(m_first, m_config), qPrintable(m_second.output()));
    // Still the first server's run: not reset, not run a second time.
    for (QDeadlineTimer watch(1500); !watch.hasExpired(); QTest::qWait(50))
        QCOMPARE(sql(QString("select status from dbo.jobschedule where uniqid=%1").arg(id)), QString("1"));
    QTRY_COMPARE_WITH_TIMEOUT(runs(id), 1, 15000);
    QTest::qWait(500);
    QCOMPARE(runs(id), 1);
    QVERIFY(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id)).startsWith("成功"));
}

void TestJobRunnerPair::killedRunnersJobRecovers()
{
    sql(QString("insert into dbo.wx_agentlist(corpid,agentid,name,corpsecret) values('%1',%2,'通知','%3')")
            .arg(m_sim.options().corpId)
            .arg(m_sim.options().agentId)
            .arg(m_sim.options().secret));
    const qint64 id = addJob("令牌刷新");
    QTest::qWait(300);
    {
        // The run waits for a table it reads; its runner's database session is ended meanwhile.
        TableLock lock(databaseInfo(), "dbo.wx_agentlist");
        QVERIFY(lock.ok());
        setClock("2026-03-05 12:00:10");
        QTRY_COMPARE(sql(QString("select status from dbo.jobschedule where uniqid=%1").arg(id)),
                     QString("1"));
        const QString ended =
            sql(QString("select count(pg_terminate_backend(pid)) from pg_locks where locktype='advisory' "
                        "and classid=6800 and objid=%1 and granted")
                    .arg(id));
        QCOMPARE(ended, QString("1"));
    }
    // Recovered at once (its lock ended with the session), the run logged as interrupted.
    QTRY_COMPARE_WITH_TIMEOUT(sql(QString("select status from dbo.jobschedule where uniqid=%1").arg(id)),
                              QString("0"), 5000);
    QTRY_COMPARE(runs(id), 1);
    QCOMPARE(sql("select errcode from dbo.systemlogs where datatag=10020"), QString("1"));
    QVERIFY2(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id)).startsWith("失败"),
             qPrintable(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id))));
    QCOMPARE(sql(QString("select nexttime from dbo.jobschedule where uniqid=%1").arg(id)),
             QString("2026-03-05 12:00:20"));
    // The next due time runs as ever.
    setClock("2026-03-05 12:00:20");
    QTRY_COMPARE(runs(id), 2);
    QVERIFY(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id)).startsWith("成功"));
    QTest::qWait(300);
    QCOMPARE(runs(id), 2);
}

void TestJobRunnerPair::runnersStatementsHaveADeadline()
{
    sql(QString("insert into dbo.wx_agentlist(corpid,agentid,name,corpsecret) values('%1',%2,'通知','%3')")
            .arg(m_sim.options().corpId)
            .arg(m_sim.options().agentId)
            .arg(m_sim.options().secret));
    const qint64 id = addJob("令牌刷新");
    QTest::qWait(300);
    TableLock lock(databaseInfo(), "dbo.wx_agentlist");
    QVERIFY(lock.ok());
    setClock("2026-03-05 12:00:10");
    // The lock is held on; the run gives up at its 3 s deadline and says so.
    QTRY_COMPARE_WITH_TIMEOUT(runs(id), 1, 7000);
    QCOMPARE(sql(QString("select status from dbo.jobschedule where uniqid=%1").arg(id)), QString("0"));
    const QString result = sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id));
    QVERIFY2(result.startsWith("失败") && result.contains("timeout"), qPrintable(result));
    lock.release();
}

QTEST_GUILESS_MAIN(TestJobRunnerPair)
#include "tst_jobrunnerpair.moc"
