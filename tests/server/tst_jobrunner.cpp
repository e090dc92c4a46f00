// TolvServer runs its schedule: on its own clock (set by the test), against wecom-sim, one run of a
// job at a time, every run recorded.
#include "PgFixture.h"
#include "ServerProcess.h"
#include "WeComSim.h"
#include "schedule/JobSchedule.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <libpq-fe.h>

namespace {
// Administrator password handed to every m_server.start call; the same value is used by each test
// of this file.
const QString kAdminPassword = QStringLiteral("J0b-口令");

// Builds the stored XML document for an enabled job with datatag 6810 that is due every 10 seconds
// between 00:00:00 and 23:59:59 from 2026-01-01 on. With the test clock at 12:00:05 the first due
// time is 12:00:10, then 12:00:20 and so on.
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
} // namespace

// Drives one server process against the simulator. The server reads its time from a file the test
// rewrites, so every due time is reached by setClock and never by waiting on the real clock.
class TestJobRunner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void runsOnItsClockOneAtATime();
    void tokenRefreshFillsTheAgentRow();
    void directorySyncFillsTheTables();
    void failedSyncKeepsTheTables();
    void staleRunningIsResetAtStart();
    void customJobPushesEachRowOnce();
    void storedScheduleThatCannotRunIsReported_data();
    void storedScheduleThatCannotRunIsReported();
    void dataTagsOnlyFromTheAllowLists();

private:
    void setClock(const QString &stamp);
    qint64 addJob(const QString &name);
    int runs(qint64 id);
    // Runs a statement through the server's database and returns its text result; a failing
    // statement only logs a warning, so callers see it as an unexpected value in a later compare.
    QString sql(const QString &s)
    {
        QString error;
        const QString v = m_server.sql(s, &error);
        if (!error.isEmpty())
            qWarning("%s: %s", qPrintable(s), qPrintable(error));
        return v;
    }

    // A statement on the cluster's own database, for what is cluster-wide (roles).
    bool admin(const QString &statement)
    {
        // A new connection on m_conninfo for every call, outside the server's database; only
        // PGRES_COMMAND_OK counts as success, so a statement that returns rows would report false.
        PGconn *conn = PQconnectdb(m_conninfo.toUtf8().constData());
        PGresult *r = PQexec(conn, statement.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            qWarning("%s: %s", qPrintable(statement), PQerrorMessage(conn));
        PQclear(r);
        PQfinish(conn);
        return ok;
    }

    // Connection string to the cluster; the server's database name is appended where a session
    // must see the same advisory locks as the server.
    QString m_conninfo;
    // Random per-run role name, needed because roles are shared by every database of the cluster.
    QString m_readRole;
    QTemporaryDir m_dir;
    // Path the server is told to read its clock from through TOLV_TEST_CLOCK_FILE.
    QString m_clockFile;
    WeComSim m_sim;
    ServerProcess m_server;
};

// Writes the stamp as seconds since the epoch, parsed in local time. For example, "2026-03-05
// 12:00:05" becomes the epoch seconds of that local time.
void TestJobRunner::setClock(const QString &stamp)
{
    // Replaced in one step: the server never reads a half-written clock.
    QSaveFile f(m_clockFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss").toSecsSinceEpoch()));
    QVERIFY(f.commit());
}

qint64 TestJobRunner::addJob(const QString &name)
{
    // The job's name is put into the SQL text without escaping, so names used here must not
    // contain a quote.
    return sql(QString("insert into dbo.jobschedule(datatag,name,enable,xmldata) values(6810,'%1',1,'%2') "
                       "returning uniqid")
                   .arg(name, EveryTenSeconds(name)))
        .toLongLong();
}

// Counts datatag 10020 log rows whose remark starts with the job's name and a colon. Jobs with the
// same name are counted together, which init avoids by clearing the schedule table before each
// test.
int TestJobRunner::runs(qint64 id)
{
    // The job log names the job; its row's lasttime is the last of them.
    return sql(QString("select count(*) from dbo.systemlogs where datatag=10020 and remark like "
                       "(select name from dbo.jobschedule where uniqid=%1) || ':%%'")
                   .arg(id))
        .toInt();
}

void TestJobRunner::initTestCase()
{
    // Skips or fails the whole case when no PostgreSQL is configured, before anything is started.
    CORVANE_REQUIRE_PG(conninfo);
    m_conninfo = conninfo;
    QVERIFY(m_sim.start());
    m_clockFile = m_dir.filePath("clock");
    // The clock file must exist with a value before the server starts, and the environment
    // variable must be set before start, or the server could not pick the file up.
    setClock("2026-03-05 12:00:05");
    qputenv("TOLV_TEST_CLOCK_FILE", m_clockFile.toUtf8());
    // The read-only role business data's functions run under: cluster-wide, so named for this run.
    m_readRole = QString("tolv_jobread_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    QVERIFY(admin(QString("create role %1 nologin").arg(m_readRole)));
    // JobFunctions and JobJsonUrls are the allow lists that dataTagsOnlyFromTheAllowLists checks,
    // and JobFunctionRole is the role those functions run under. On failure the server's output is
    // shown.
    QVERIFY2(
        m_server.start(conninfo, kAdminPassword,
                       {"WeComApiUrl=" + m_sim.baseUrl(), "JobFunctions=dbo.job_hello, dbo.job_write",
                        "JobFunctionRole=" + m_readRole, "JobJsonUrls=" + m_sim.baseUrl() + "/sim/recalled"}),
        qPrintable(m_server.output()));

    // One agent row for the simulator's corporation. It stays for every test, because init clears
    // only the job and log tables.
    sql(QString("insert into dbo.wx_agentlist(corpid,agentid,name,corpsecret) values('%1',%2,'通知','%3')")
            .arg(m_sim.options().corpId)
            .arg(m_sim.options().agentId)
            .arg(m_sim.options().secret));
}

void TestJobRunner::cleanupTestCase()
{
    // The server is stopped first so none of its sessions still uses the role's objects.
    m_server.stop();
    if (!m_readRole.isEmpty()) {
        // Grants and objects owned by the role in the server's database must go first, or the
        // cluster-wide drop role would fail.
        sql(QString("drop owned by %1").arg(m_readRole));
        admin(QString("drop role if exists %1").arg(m_readRole));
    }
    m_sim.stop();
}

void TestJobRunner::init()
{
    // Every test starts with no jobs, an empty log and the clock at 12:00:05, so run counts and
    // log times begin at zero.
    sql("delete from dbo.jobschedule; delete from dbo.systemlogs");
    setClock("2026-03-05 12:00:05");
}

void TestJobRunner::runsOnItsClockOneAtATime()
{
    const qint64 id = addJob("令牌刷新");
    QVERIFY(id > 0);
    // Seen and planned for 12:00:10 before the clock moves; a job just added does not run at once.
    QTest::qWait(1000);
    QCOMPARE(runs(id), 0);
    // Each step waits 600 ms so the server sees every value. Of 10, 15, 20, 25 and 30 only 10, 20
    // and 30 are due times, so three runs are expected, and the odd steps must not add a run.
    for (const char *t : {"2026-03-05 12:00:10", "2026-03-05 12:00:15", "2026-03-05 12:00:20",
                          "2026-03-05 12:00:25", "2026-03-05 12:00:30"})
        setClock(t), QTest::qWait(600);
    QTRY_COMPARE(runs(id), 3);
    QCOMPARE(sql(QString("select lasttime from dbo.jobschedule where uniqid=%1").arg(id)),
             QString("2026-03-05 12:00:30"));
    // Log times follow the test clock and not the real time: exactly one row per due time.
    QCOMPARE(sql("select string_agg(to_char(createtime,'HH24:MI:SS'),',' order by createtime) from "
                 "dbo.systemlogs"),
             QString("12:00:10,12:00:20,12:00:30"));
    QVERIFY(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id)).startsWith("成功"));

    // A run in progress (another server's: it holds the job's lock) is not started again, and the
    // run it missed is not caught up later.
    PGconn *other = PQconnectdb((m_conninfo + " dbname=" + m_server.database()).toUtf8().constData());
    // Closes the extra session even when a compare below ends the test early.
    const auto guard = qScopeGuard([other] { PQfinish(other); });
    PGresult *held = PQexec(other, QString("select pg_advisory_lock(6800, %1)").arg(id).toUtf8().constData());
    QCOMPARE(PQresultStatus(held), PGRES_TUPLES_OK);
    PQclear(held);
    // Marks the job running, as the holder of the lock would. Because the lock is held, the server
    // must neither reset this status nor start the job.
    sql(QString("update dbo.jobschedule set status=1 where uniqid=%1").arg(id));
    setClock("2026-03-05 12:00:40");
    QTest::qWait(1000);
    QCOMPARE(runs(id), 3);
    QCOMPARE(sql(QString("select status from dbo.jobschedule where uniqid=%1").arg(id)), QString("1"));
    // Release in this order, status then lock, leaves the job looking idle before the server can
    // take the lock again.
    sql(QString("update dbo.jobschedule set status=0 where uniqid=%1").arg(id));
    PQclear(PQexec(other, QString("select pg_advisory_unlock(6800, %1)").arg(id).toUtf8().constData()));
    // 12:00:45 is not a due time, so the count staying at 3 shows that the missed 12:00:40 run is
    // dropped rather than run late.
    setClock("2026-03-05 12:00:45");
    QTest::qWait(1000);
    QCOMPARE(runs(id), 3);
    setClock("2026-03-05 12:00:50");
    QTRY_COMPARE(runs(id), 4);

    // A disabled job does not run; a changed schedule counts without a restart.
    sql(QString("update dbo.jobschedule set enable=0 where uniqid=%1").arg(id));
    setClock("2026-03-05 12:01:00");
    QTest::qWait(1000);
    QCOMPARE(runs(id), 4);
}

void TestJobRunner::tokenRefreshFillsTheAgentRow()
{
    // Blank token fields force the first run to fetch a new token from the simulator.
    sql("update dbo.wx_agentlist set access_token='', expires_in='', expires_starttime=''");
    const qint64 id = addJob("令牌刷新");
    QTest::qWait(1000);
    setClock("2026-03-05 12:00:10");
    QTRY_COMPARE(runs(id), 1);
    QCOMPARE(sql("select count(*) from dbo.wx_agentlist where access_token<>''"), QString("1"));
    // The token's start time is the server's test clock at the run, 12:00:10, stored as epoch
    // seconds.
    QCOMPARE(sql("select expires_starttime from dbo.wx_agentlist"),
             QString::number(
                 QDateTime::fromString("2026-03-05 12:00:10", "yyyy-MM-dd HH:mm:ss").toSecsSinceEpoch()));
    const QString token = sql("select access_token from dbo.wx_agentlist");
    // Still valid ten seconds later: kept, not fetched again.
    setClock("2026-03-05 12:00:20");
    QTRY_COMPARE(runs(id), 2);
    QCOMPARE(sql("select access_token from dbo.wx_agentlist"), token);
    // The result text must contain the count of valid tokens after the second run, which kept the
    // first token.
    QVERIFY(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id)).contains("有效 1 个"));
}

void TestJobRunner::directorySyncFillsTheTables()
{
    const qint64 id = addJob("通讯录同步");
    QTest::qWait(1000);
    setClock("2026-03-05 12:00:10");
    QTRY_COMPARE(runs(id), 1);
    const QString corp = m_sim.options().corpId;
    // Row counts must match exactly what the simulator serves, for the corporation's id.
    QCOMPARE(sql(QString("select count(*) from dbo.wx_department where corpid='%1'").arg(corp)),
             QString::number(m_sim.departments().size()));
    QCOMPARE(sql(QString("select count(*) from dbo.wx_userlist where corpid='%1'").arg(corp)),
             QString::number(m_sim.members().size()));
    const WeComSim::Member &m = m_sim.members().first();
    QCOMPARE(sql(QString("select name from dbo.wx_userlist where userid='%1'").arg(m.userId)), m.name);
    QCOMPARE(sql("select errcode from dbo.systemlogs where datatag=10020"), QString("0"));
}

void TestJobRunner::failedSyncKeepsTheTables()
{
    const QString corp = m_sim.options().corpId;
    // Seeds one old member and no departments so that any write by a failed sync would show.
    sql(QString("delete from dbo.wx_userlist; delete from dbo.wx_department;"
                "insert into dbo.wx_userlist(corpid,userid,name) values('%1','old','旧成员')")
            .arg(corp));
    const qint64 id = addJob("通讯录同步");
    QTest::qWait(1000);
    WeComSim::Script fail;
    fail.errcode = 60011;
    // Only the next user-list call fails, with errcode 60011; later calls succeed.
    m_sim.script("/cgi-bin/user/list", fail, 1);
    setClock("2026-03-05 12:00:10");
    QTRY_COMPARE(runs(id), 1);
    // The failed run leaves both tables exactly as they were: the old member stays and no
    // department is added.
    QCOMPARE(sql("select string_agg(userid, ',') from dbo.wx_userlist"), QString("old"));
    QCOMPARE(sql("select count(*) from dbo.wx_department"), QString("0"));
    QCOMPARE(sql("select errcode from dbo.systemlogs where datatag=10020"), QString("1"));
    QVERIFY(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id)).contains("60011"));
}

void TestJobRunner::staleRunningIsResetAtStart()
{
    const qint64 id = addJob("令牌刷新");
    // Status 1 with the server stopped imitates a run left running by a process that died.
    sql(QString("update dbo.jobschedule set status=1 where uniqid=%1").arg(id));
    m_server.stop();
    QVERIFY2(m_server.restart(), qPrintable(m_server.output()));
    QTRY_COMPARE(sql(QString("select status from dbo.jobschedule where uniqid=%1").arg(id)), QString("0"));
    // The log says how that run ended.
    QCOMPARE(runs(id), 1);
    QCOMPARE(sql("select errcode from dbo.systemlogs where datatag=10020"), QString("1"));
    QVERIFY(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id)).contains("运行中断"));
    setClock("2026-03-05 12:00:10");
    QTRY_COMPARE(runs(id), 2);
}

void TestJobRunner::customJobPushesEachRowOnce()
{
    const QString corp = m_sim.options().corpId;
    const QList<WeComSim::Member> &members = m_sim.members();
    // Business data counts the local clock time in seconds since 1970.
    const auto local = [](const char *stamp) {
        const QDateTime t = QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss");
        return QString::number(QDateTime(t.date(), t.time(), Qt::UTC).toSecsSinceEpoch());
    };
    QString rows;
    // Three due rows, one for each of members 0 to 2, starting at 08:00 the same day with
    // expiretime 0.
    for (int i = 0; i < 3; ++i)
        rows += QString("('%1',%2,7820,'日报','%3','第%4条',%5,0),")
                    .arg(corp)
                    .arg(m_sim.options().agentId)
                    .arg(members[i].userId)
                    .arg(i)
                    .arg(local("2026-03-05 08:00:00"));
    // Not due: expired, not yet valid, another tag.
    rows += QString("('%1',%2,7820,'日报','%3','过期',%4,%5),")
                .arg(corp)
                .arg(m_sim.options().agentId)
                .arg(members[3].userId, local("2026-03-01 08:00:00"), local("2026-03-02 08:00:00"));
    rows += QString("('%1',%2,7820,'日报','%3','未到',%4,0),")
                .arg(corp)
                .arg(m_sim.options().agentId)
                .arg(members[3].userId, local("2026-03-06 08:00:00"));
    // Member 3 gets only rows that must not be sent: expired on 03-02, starting 03-06, or a
    // keyword different from the job's tag.
    rows += QString("('%1',%2,7820,'周报','%3','别的',%4,0)")
                .arg(corp)
                .arg(m_sim.options().agentId)
                .arg(members[3].userId, local("2026-03-05 08:00:00"));
    sql("delete from dbo.corpdata; delete from dbo.jobsends;"
        "insert into dbo.corpdata(corpid,agentid,datatag,keyword,userid,content,starttime,expiretime) values "
        + rows);
    m_sim.reset();
    QString doc = EveryTenSeconds("推送日报");
    // The push job is datatag 6820 in both the XML and the row; its jobtag selects the corpdata
    // rows whose keyword matches.
    doc.replace("<datatag>6810</datatag>", "<datatag>6820</datatag>");
    const qint64 id = sql(QString("insert into dbo.jobschedule(datatag,name,enable,xmldata,jobtag) "
                                  "values(6820,'推送日报',1,'%1','日报') returning uniqid")
                              .arg(doc))
                          .toLongLong();
    QTest::qWait(1000);
    // The first send hangs; the server is killed while it waits, and started again.
    WeComSim::Script slow;
    slow.delayMs = 3000;
    // Only the first message send is delayed by 3 s; later sends answer at once.
    m_sim.script("/cgi-bin/message/send", slow, 1);
    setClock("2026-03-05 12:00:10");
    // A jobsends row is already there while that send still hangs, so the restarted server knows
    // the member was sent to.
    QTRY_COMPARE(sql("select count(*) from dbo.jobsends"), QString("1"));
    ::kill(pid_t(m_server.pid()), SIGKILL);
    QVERIFY(m_server.waitForExit(10000));
    // Waits past the 3 s delay, so the simulator records the delivery that the killed server never
    // saw answered.
    QTest::qWait(3500); // the hung send arrives after all
    setClock("2026-03-05 12:00:15");
    QVERIFY2(m_server.restart(), qPrintable(m_server.output()));
    // The killed run is logged as interrupted.
    QTRY_COMPARE(runs(id), 1);
    QVERIFY(sql("select remark from dbo.systemlogs where datatag=10020").contains("运行中断"));
    QTest::qWait(1000);
    setClock("2026-03-05 12:00:20");
    QTRY_COMPARE(runs(id), 2);
    setClock("2026-03-05 12:00:30");
    QTRY_COMPARE(runs(id), 3);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_sim.inbox(members[i].userId).size(), i < 3 ? 1 : 0);
    QCOMPARE(m_sim.inbox(members[1].userId).first().content.value("content").toString(), QString("第1条"));
    // By the third run every due row has already been sent: none sent, three already sent, none
    // failed.
    QVERIFY(sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id))
                .contains("发送 0 条, 已发送过 3 条, 失败 0 条"));
}

// Each row lists edits to the 10-second schedule and a text the reported reason must contain.
void TestJobRunner::storedScheduleThatCannotRunIsReported_data()
{
    // Fields of an every-10-seconds schedule changed: "field=value".
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("reason");
    QTest::newRow("every second") << QStringList {"value=1"} << "最少为 10 秒";
    QTest::newRow("every 0 minutes") << QStringList {"unit=1", "value=0"} << "最少为 1 分钟";
    QTest::newRow("25:61:00") << QStringList {"type=0", "time=25:61:00"} << "执行时间 \"25:61:00\" 无效";
    QTest::newRow("hello") << QStringList {"type=0", "time=hello"} << "执行时间 \"hello\" 无效";
    QTest::newRow("begin at 24:00:00") << QStringList {"begin=24:00:00"} << "开始时间 \"24:00:00\" 无效";
}

void TestJobRunner::storedScheduleThatCannotRunIsReported()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, reason);
    // Stored by SQL, past the checks of the window and the command line.
    JobSchedule s = JobSchedule::Read(EveryTenSeconds("令牌刷新"));
    for (const QString &edit : edits) {
        const QString field = edit.section('=', 0, 0);
        const QString value = edit.section('=', 1);
        // Any field name other than value, unit, type or time edits beginTime, as "begin" in the
        // last row does.
        QString *target = field == "value" ? &s.freqIntervalValue
            : field == "unit"              ? &s.freqIntervalTag
            : field == "type"              ? &s.freqType
            : field == "time"              ? &s.freqTime
                                           : &s.beginTime;
        *target = value;
    }
    const QString doc = s.toDocument();
    const qint64 id = sql(QString("insert into dbo.jobschedule(datatag,name,enable,xmldata) "
                                  "values(6810,'令牌刷新',1,'%1') returning uniqid")
                              .arg(doc))
                          .toLongLong();
    QTRY_VERIFY(
        sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id)).startsWith("失败"));
    const QString result = sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id));
    // The result must begin with the fixed prefix for a schedule that cannot run, and carry the
    // row's reason.
    QVERIFY2(result.startsWith("失败: 计划无效, 作业不运行: ") && result.contains(reason),
             qPrintable(result));
    // Clock steps across due times and into the next day must not run the job or report it again.
    for (const char *t : {"2026-03-05 12:00:06", "2026-03-05 12:00:07", "2026-03-05 12:00:10",
                          "2026-03-05 12:00:20", "2026-03-06 00:00:00"})
        setClock(t), QTest::qWait(400);
    // Reported once in the job log, never run.
    QCOMPARE(runs(id), 1);
    QCOMPARE(sql("select errcode from dbo.systemlogs where datatag=10020"), QString("1"));
    // lasttime stays null and nexttime holds the text for an unplanned job.
    QCOMPARE(sql(QString("select coalesce(lasttime::text, 'never') || ' ' || nexttime from dbo.jobschedule "
                         "where uniqid=%1")
                     .arg(id)),
             QString("never 未计划"));
}

void TestJobRunner::dataTagsOnlyFromTheAllowLists()
{
    const QString corp = m_sim.options().corpId;
    const WeComSim::Member &member = m_sim.members().first();
    // One member whose name and account fill the placeholders in the first content.
    sql(QString("delete from dbo.wx_userlist; insert into dbo.wx_userlist(corpid,userid,name,mobile) "
                "values('%1','%2','%3','%4')")
            .arg(corp, member.userId, member.name, member.mobile));
    // One stored function may be called: it reads; another is allowed but writes, which its
    // read-only transaction refuses.
    sql(QString(
            "create or replace function dbo.job_hello(uid text) returns table(\"工资\" text) language sql "
            "as $$ select 'uid=' || uid $$;"
            "create or replace function dbo.job_write(uid text) returns int language sql "
            "as $$ insert into dbo.systemlogs(remark) values ('written') returning 1 $$;"
            "create or replace function dbo.job_secret(uid text) returns text language sql "
            "as $$ select corpsecret from dbo.wx_agentlist limit 1 $$;"
            "grant usage on schema dbo to %1; grant execute on all functions in schema dbo to %1")
            .arg(m_readRole));
    const QString allowedUrl = m_sim.baseUrl() + "/sim/recalled";
    // Eight contents: three are expected to deliver and five to be refused, each refused one named
    // in the result. The allowed URL with "x" appended shows that a URL must match the list
    // exactly, not just begin with an entry.
    const QStringList contents {
        "{姓名} 你好 {帐号}",
        "{姓名}: <GET_FUNCTION>dbo.job_hello</GET_FUNCTION>",
        "<GET_FUNCTION>dbo.job_secret</GET_FUNCTION>",
        "<GET_JSON_URL>http://127.0.0.1:9/private</GET_JSON_URL>",
        "<GET_JSON_URL>" + allowedUrl + "x</GET_JSON_URL>",
        "<GET_FUNCTION>dbo.job_write</GET_FUNCTION>",
        "<GET_JSON_URL>" + allowedUrl + "</GET_JSON_URL><GET_NO_DATA_MSG>没有记录</GET_NO_DATA_MSG>",
        "<GET_FUNCTION>dbo.job_hello",
    };
    QString rows;
    // Rows are joined by commas, with none before the first, and single quotes are doubled for the
    // SQL literal.
    for (const QString &c : contents)
        rows += QString("%1('%2',%3,7820,'标签','%4','%5',0)")
                    .arg(rows.isEmpty() ? "" : ",", corp)
                    .arg(m_sim.options().agentId)
                    .arg(member.userId, QString(c).replace("'", "''"));
    sql("delete from dbo.corpdata; delete from dbo.jobsends;"
        "insert into dbo.corpdata(corpid,agentid,datatag,keyword,userid,content,starttime) values "
        + rows);
    m_sim.reset();
    QString doc = EveryTenSeconds("标签推送");
    doc.replace("<datatag>6810</datatag>", "<datatag>6820</datatag>");
    const qint64 id = sql(QString("insert into dbo.jobschedule(datatag,name,enable,xmldata,jobtag) "
                                  "values(6820,'标签推送',1,'%1','标签') returning uniqid")
                              .arg(doc))
                          .toLongLong();
    QTest::qWait(1000);
    setClock("2026-03-05 12:00:10");
    QTRY_COMPARE(runs(id), 1);
    QStringList got;
    for (const WeComSim::Delivery &d : m_sim.inbox(member.userId))
        got << d.content.value("content").toString();
    // Deliveries are compared as sorted lists, since the order of sending is not fixed.
    QStringList expected {member.name + " 你好 " + member.userId,
                          member.name + ": 工资: uid=" + member.userId, "没有记录"};
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
    const QString result = sql(QString("select result from dbo.jobschedule where uniqid=%1").arg(id));
    // The result names each refused content and the reason it was refused.
    for (const QString &named :
         {QString("<GET_FUNCTION>dbo.job_secret</GET_FUNCTION> 不在允许的函数之列"),
          QString("<GET_JSON_URL>http://127.0.0.1:9/private</GET_JSON_URL> 不在允许的地址之列"),
          QString("<GET_JSON_URL>%1x</GET_JSON_URL> 不在允许的地址之列").arg(allowedUrl),
          QString("<GET_FUNCTION>dbo.job_write</GET_FUNCTION>: "), QString("<GET_FUNCTION> 没有结束标签")})
        QVERIFY2(result.contains(named), qPrintable(named + " not in " + result));
    // Any refusal makes the run fail overall, though three messages were sent.
    QVERIFY2(result.startsWith("失败: 推送: 发送 3 条"), qPrintable(result));
    // The write in job_write left nothing behind.
    QCOMPARE(sql("select count(*) from dbo.systemlogs where remark='written'"), QString("0"));
}

QTEST_GUILESS_MAIN(TestJobRunner)
#include "tst_jobrunner.moc"
