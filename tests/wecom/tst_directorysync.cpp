// The local directory synchronisation against the in-process wecom-sim.
#include "TestDatabase.h"
#include "WeComSim.h"
#include "wecom/DirectorySync.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

// Each test starts from a fresh, empty database made in init(); tests that talk to the API start
// the simulator themselves, some with scripted answers, before calling runSync().
class TestDirectorySync : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesTheDirectory();
    void membersWithoutPrivateFieldsGetDefaults();
    void answerValuesAreStoredIntact();
    void failedDepartmentKeepsThePreviousDirectory();
    void malformedDepartmentIdWritesNothing();
    void expiredTokenIsRenewedAndTheRequestRepeated();
    void silentAnswerEndsAtItsTimeout();
    void largeCorporationAndAFailure();
    void wholeRunIsCapped_data();
    void wholeRunIsCapped();

private:
    void startSim(const WeComSim::Options &options = {});
    SyncResult runSync(int timeoutMs = 15000, qint64 totalLimit = DirectorySync::DefaultTotalLimit);
    QStringList dump();
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<WeComSim> m_sim;
};

void TestDirectorySync::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
}

// Both are reset so the next test's init() finds no server and builds a new folder and database.
void TestDirectorySync::cleanup()
{
    m_sim.reset();
    m_db.reset();
}

void TestDirectorySync::startSim(const WeComSim::Options &options)
{
    m_sim = std::make_unique<WeComSim>(options);
    QVERIFY(m_sim->start());
    // Assigning a fresh TWXCORPData first clears any token or setting left by an earlier test; the
    // record then points at this simulator's URL and credentials.
    TWXCORPData &c = CurrentCorp();
    c = TWXCORPData();
    c.ApiBase = m_sim->baseUrl();
    c.CorpId = options.corpId;
    c.CorpSecret = options.secret;
    TokenService::instance().adoptCurrent();
}

SyncResult TestDirectorySync::runSync(int timeoutMs, qint64 totalLimit)
{
    DirectorySync sync(DirectorySync::Side::Local);
    // No pause between requests keeps large runs fast; the timeout applies to each request and
    // totalLimit to the bytes of the whole run.
    sync.setRequestPause(0);
    sync.setTimeout(timeoutMs);
    sync.setTotalLimit(totalLimit);
    QSignalSpy done(&sync, &DirectorySync::finished);
    sync.start();
    // finished may already have been emitted inside start(); the spy caught it then, and waiting
    // again would block for the full two minutes.
    if (done.isEmpty())
        done.wait(120000);
    return sync.result();
}

// Both directory tables as ordered text rows, D for departments and M for members, so a test can
// compare whole directories before and after a run.
QStringList TestDirectorySync::dump()
{
    QStringList rows;
    QSqlQuery q(m_db->db());
    q.exec("select corpid,id,name,parentid,orderStr from wx_department order by id");
    while (q.next())
        rows << QString("D %1|%2|%3|%4|%5")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString());
    q.exec("select userid,name,department,gender,status,mobile from wx_userlist order by userid");
    while (q.next())
        rows << QString("M %1|%2|%3|%4|%5|%6")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
    return rows;
}

void TestDirectorySync::writesTheDirectory()
{
    startSim();
    const SyncResult r = runSync();
    QVERIFY2(r.complete, qPrintable(r.error + r.failures.join('\n')));
    QCOMPARE(r.departments, 4);
    QCOMPARE(r.members, 10);
    QCOMPARE(m_db->count("select * from wx_userlist"), 10);
    // The member of two departments is one row carrying both.
    QCOMPARE(m_db->scalar("select department from wx_userlist where userid='user00001'").toString(),
             QString("[1,2]"));
    QCOMPARE(m_db->scalar("select wxplugin_status from wx_userlist where userid='user00010'").toString(),
             QString("4"));
    QCOMPARE(m_db->scalar("select name from wx_department where id=1").toString(), QString("总公司"));
    QCOMPARE(m_db->scalar("select orderStr from wx_department where id=2").toString(), QString("99998000"));
    // One user/list call per department, each asking for direct members only (fetch_child=0) with
    // status 0.
    QCOMPARE(m_sim->requestsTo("/cgi-bin/user/list").size(), 4);
    for (const WeComSim::Request &req : m_sim->requestsTo("/cgi-bin/user/list")) {
        QCOMPARE(req.query.value("fetch_child"), QString("0"));
        QCOMPARE(req.query.value("status"), QString("0"));
    }
    // A second run replaces, it does not add.
    QVERIFY(runSync().complete);
    QCOMPARE(m_db->count("select * from wx_userlist"), 10);
    QCOMPARE(m_db->count("select * from wx_department"), 4);
}

void TestDirectorySync::membersWithoutPrivateFieldsGetDefaults()
{
    WeComSim::Options o;
    o.omitPrivateFields = true;
    startSim(o);
    QVERIFY(runSync().complete);
    // The comparison with '' fails for null columns, so all 10 rows must hold empty strings, not
    // nulls.
    QCOMPARE(
        m_db->count("select * from wx_userlist where gender='0' and mobile='' and email='' and avatar=''"),
        10);
}

void TestDirectorySync::answerValuesAreStoredIntact()
{
    startSim();
    WeComSim::Script odd;
    // Only the department-2 request gets this raw body; the other departments keep the simulator's
    // normal answer.
    odd.match = {{"department_id", "2"}};
    odd.rawBody =
        R"({"errcode":0,"errmsg":"ok","userlist":[{"userid":"obrien","name":"O'Brien; drop table x",)"
        R"("department":[2],"extattr":{"attrs":[{"name":"工号","value":"7"}]}}]})";
    m_sim->script("/cgi-bin/user/list", odd);
    QVERIFY(runSync().complete);
    QSqlQuery q(m_db->db());
    QVERIFY(q.exec(
        "select name,gender,status,wxplugin_status,extattr,rspdata from wx_userlist where userid='obrien'"));
    QVERIFY(q.next());
    // The quote and semicolon come back verbatim.
    QCOMPARE(q.value(0).toString(), QString("O'Brien; drop table x"));
    // This member has no gender or status in the answer, so the stored defaults are gender 0 and 4
    // in both status columns; extattr keeps the object's compact JSON and rspdata stays empty.
    QCOMPARE(q.value(1).toString(), QString("0"));
    QCOMPARE(q.value(2).toString(), QString("4"));
    QCOMPARE(q.value(3).toString(), QString("4"));
    QCOMPARE(q.value(4).toString(), QString(R"({"attrs":[{"name":"工号","value":"7"}]})"));
    QCOMPARE(q.value(5).toString(), QString());
}

void TestDirectorySync::failedDepartmentKeepsThePreviousDirectory()
{
    startSim();
    QVERIFY(runSync().complete);
    const QStringList before = dump();
    WeComSim::Script fail;
    // Error 60011 only for department 3 makes exactly one department fail while the others answer
    // normally.
    fail.errcode = 60011;
    fail.match = {{"department_id", "3"}};
    m_sim->script("/cgi-bin/user/list", fail);
    const SyncResult r = runSync();
    QVERIFY(!r.complete);
    QCOMPARE(r.failures.size(), 1);
    QVERIFY2(r.failures[0].startsWith("1001.3."), qPrintable(r.failures[0]));
    QVERIFY(r.error.contains("1 个部门"));
    // An incomplete run leaves both tables exactly as the first run wrote them.
    QCOMPARE(dump(), before);
}

void TestDirectorySync::malformedDepartmentIdWritesNothing()
{
    startSim();
    WeComSim::Script bad;
    // The second department's id is a string, not a number: the department list fails with a 1000.
    // error before any member list is asked for, and the empty database stays empty.
    bad.rawBody = R"({"errcode":0,"errmsg":"ok","department":[{"id":1,"name":"a","parentid":0,"order":1},)"
                  R"({"id":"2) or (1=1","name":"b","parentid":1,"order":2}]})";
    m_sim->script("/cgi-bin/department/list", bad);
    const SyncResult r = runSync();
    QVERIFY(!r.complete);
    QVERIFY(r.error.startsWith("1000."));
    QCOMPARE(m_sim->requestsTo("/cgi-bin/user/list").size(), 0);
    QCOMPARE(dump(), QStringList());
}

void TestDirectorySync::expiredTokenIsRenewedAndTheRequestRepeated()
{
    startSim();
    // An issued then expired token makes the first department/list call fail; the sync must fetch
    // one new token and repeat that call, hence one gettoken and two department/list requests.
    CurrentCorp().AccessToken = m_sim->issueToken();
    m_sim->expireTokens();
    const SyncResult r = runSync();
    QVERIFY2(r.complete, qPrintable(r.error));
    QCOMPARE(m_sim->requestsTo("/cgi-bin/gettoken").size(), 1);
    QCOMPARE(m_sim->requestsTo("/cgi-bin/department/list").size(), 2);
    // The renewed token is also persisted in _parameter, equal to the one now held in memory.
    QCOMPARE(m_db->scalar("select ParaValue from _parameter where NM=83").toString(),
             CurrentCorp().AccessToken);
}

void TestDirectorySync::silentAnswerEndsAtItsTimeout()
{
    startSim();
    WeComSim::Script slow;
    // A 1500 ms delay against the 400 ms timeout passed below fails department 2 alone.
    slow.delayMs = 1500;
    slow.match = {{"department_id", "2"}};
    m_sim->script("/cgi-bin/user/list", slow);
    const SyncResult r = runSync(400);
    QVERIFY(!r.complete);
    QCOMPARE(r.failures.size(), 1);
    QVERIFY(r.failures[0].startsWith("1001.2."));
    // This is the first run on an empty database, and the incomplete run writes no members at all.
    QCOMPARE(m_db->count("select * from wx_userlist"), 0);
}

void TestDirectorySync::largeCorporationAndAFailure()
{
    WeComSim::Options o;
    o.departments = 100;
    o.members = 50000;
    startSim(o);
    SyncResult r = runSync();
    QVERIFY2(r.complete, qPrintable(r.error));
    QCOMPARE(r.departments, 100);
    QCOMPARE(r.members, 50000);
    QCOMPARE(m_db->count("select * from wx_userlist"), 50000);

    WeComSim::Script fail;
    fail.errcode = 60011;
    fail.match = {{"department_id", "57"}};
    m_sim->script("/cgi-bin/user/list", fail);
    r = runSync();
    QVERIFY(!r.complete);
    QCOMPARE(r.failures.size(), 1);
    QVERIFY(r.failures[0].startsWith("1001.57."));
    // After the failure the 50000 rows from the first run are all still there, including the 500
    // whose department is 57.
    QCOMPARE(m_db->count("select * from wx_userlist"), 50000);
    QCOMPARE(m_db->count("select * from wx_department"), 100);
    QCOMPARE(m_db->count("select * from wx_userlist where department='[57]'"), 500);
}

void TestDirectorySync::wholeRunIsCapped_data()
{
    QTest::addColumn<int>("memberBytes");
    QTest::addColumn<bool>("complete");
    // Four departments' answers of about 300 kB each: each is far below the cap of one answer;
    // together they pass the run's 1 MB, or not.
    QTest::newRow("together past the cap") << 300 * 1024 << false;
    QTest::newRow("together within it") << 200 * 1024 << true;
}

void TestDirectorySync::wholeRunIsCapped()
{
    QFETCH(int, memberBytes);
    QFETCH(bool, complete);
    startSim();
    // A normal first run fills the directory the capped run must leave untouched.
    QVERIFY(runSync().complete);
    const QStringList before = dump();
    for (int id = 1; id <= 4; ++id) {
        WeComSim::Script big;
        big.match = {{"department_id", QString::number(id)}};
        // Each department answers with one member whose position is memberBytes of 'x': 4 × 300 kB
        // = 1228800 bytes passes 1048576, while 4 × 200 kB = 819200 stays below it.
        big.rawBody = R"({"errcode":0,"errmsg":"ok","userlist":[{"userid":"big)" + QByteArray::number(id)
            + R"(","name":"大","department":[)" + QByteArray::number(id) + R"(],"position":")"
            + QByteArray(memberBytes, 'x') + R"("}]})";
        m_sim->script("/cgi-bin/user/list", big);
    }
    // Default 15 s per request; the whole run is capped at 1 MB.
    const SyncResult r = runSync(15000, 1024 * 1024);
    QCOMPARE(r.complete, complete);
    if (complete) {
        QCOMPARE(m_db->count("select * from wx_userlist"), 4);
    } else {
        QCOMPARE(r.error, QString("通讯录数据超过1 MB,同步已中止."));
        QCOMPARE(dump(), before);
    }
}

QTEST_GUILESS_MAIN(TestDirectorySync)
#include "tst_directorysync.moc"
