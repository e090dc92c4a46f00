// The server variant of the directory synchronisation and the server contacts window, on the real
// TolvServer and PostgreSQL.
#include "PgFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "TestClock.h"
#include "WeComSim.h"
#include "console/RemoteHelpers.h"
#include "console/ServerCorpSettings.h"
#include "console/ServerDirectoryStore.h"
#include "contacts/WxContactsLogic.h"
#include "contacts/ui/TfrmWXContacts.h"
#include "wecom/DirectorySync.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString kAdminPassword = QStringLiteral("Adm1n-目录");

QByteArray Members(const QList<QPair<QString, QString>> &members)
{
    QStringList items;
    for (const auto &[id, deps] : members)
        items << QString(R"({"userid":"%1","name":"成员%1","department":%2,"gender":"1","status":1})")
                     .arg(id, deps);
    return QString(R"({"errcode":0,"errmsg":"ok","userlist":[%1]})").arg(items.join(',')).toUtf8();
}
} // namespace

class TestServerDirectory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstSyncMarksEverythingPresent();
    void serverListFindsMembersOfSeveralDepartments();
    void contactsWindowShowsTheServerCopy();
    void movedMemberAndDeletedDepartment();
    void incompleteRunMarksNothingDeleted();

private:
    SyncResult runSync();
    QString isdel(const QString &userid)
    {
        // Returns the member's isdel flag as text: "0" while present, "1" once a complete run has
        // marked the member deleted.
        return remote_scalar("select isdel from wx_userlist where userid='" + userid + "'");
    }
    ServerProcess m_server;
    // Held by pointer so cleanupTestCase can destroy the simulator explicitly, before the server
    // process is stopped.
    std::unique_ptr<WeComSim> m_sim;
};

void TestServerDirectory::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    // The server's output goes into the failure message so a failed start shows why.
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    // Every later remote_* call needs this admin session, so an empty token ends the test case
    // here.
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty());
    m_sim = std::make_unique<WeComSim>();
    QVERIFY(m_sim->start());
    TWXCORPData &c = CurrentCorp();
    c.ServerMode = true;
    c.ApiBase = m_sim->baseUrl();
    c.CorpId = m_sim->options().corpId;
    c.CorpSecret = m_sim->options().secret;
    // With the server-side settings, a renewed access token is stored on the server;
    // firstSyncMarksEverythingPresent checks this through parameter "83".
    TokenService::instance().setSettingsSide(std::make_shared<ServerCorpSettings>());
}

void TestServerDirectory::cleanupTestCase()
{
    m_sim.reset();
    m_server.stop();
}

SyncResult TestServerDirectory::runSync()
{
    // Each run gets a new DirectorySync, so runs share only the server tables and the simulator's
    // scripts.
    DirectorySync sync(std::make_shared<ServerDirectoryStore>());
    sync.setRequestPause(0);
    QSignalSpy done(&sync, &DirectorySync::finished);
    sync.start();
    // finished may already have fired inside start(); waiting then would block for the whole 60
    // seconds, so the spy is checked first.
    if (done.isEmpty())
        done.wait(60000);
    // After a timeout this returns whatever result the unfinished sync holds.
    return sync.result();
}

// Slots run in declaration order on one database, and later tests rely on the state this first run
// leaves: 4 departments and 10 members.
void TestServerDirectory::firstSyncMarksEverythingPresent()
{
    const SyncResult r = runSync();
    QVERIFY2(r.complete, qPrintable(r.error + r.failures.join('\n')));
    QCOMPARE(remote_scalar("select count(*) from wx_department where isdel=0"), QString("4"));
    QCOMPARE(remote_scalar("select count(*) from wx_userlist where isdel=0"), QString("10"));
    // Membership is stored as the JSON array text of department ids.
    QCOMPARE(remote_scalar("select department from wx_userlist where userid='user00001'"), QString("[1,2]"));
    // The renewed token went to the server's settings.
    QCOMPARE(remote_param_get("83"), CurrentCorp().AccessToken);
}

void TestServerDirectory::serverListFindsMembersOfSeveralDepartments()
{
    WxContactsLogic logic(WxContactsLogic::Side::Server);
    WxContactsLogic::Filter only2;
    only2.all = false;
    only2.ids = {2};
    const WxContactsLogic::Page p = logic.page(only2, QString(), QString(), 1, 100);
    QStringList ids;
    for (const QStringList &row : p.rows)
        ids << row[2];
    ids.sort();
    QCOMPARE(ids, QStringList({"user00001", "user00002", "user00006", "user00010"}));
    // By department name, and a quote in the keyword stays a literal.
    QCOMPARE(logic.page({}, "department", "研发中心", 1, 100).rowCount, qint64(4));
    QCOMPARE(logic.page({}, "name", "x' or '1'='1", 1, 100).rowCount, qint64(0));
    // rowCount counts every match, not just the page: 5 matches at 3 per page gives pageCount 2.
    QCOMPARE(logic.page({}, "gender", "男", 1, 3).rowCount, qint64(5));
    QCOMPARE(logic.page({}, "gender", "男", 1, 3).pageCount, 2);
}

void TestServerDirectory::contactsWindowShowsTheServerCopy()
{
    TestClock clock;
    Clock::setInstance(&clock);
    ScriptedPrompt prompt;
    // Both instances point at locals, so they are cleared again before those locals go out of
    // scope.
    Prompt::setInstance(&prompt);
    TfrmWXContacts window;
    window.setWindowTitle("微信通讯录");
    window.show();
    // Polls because the window fills its member model after being shown.
    QTRY_COMPARE(window.memberModel()->rowCount(), 10);
    QVERIFY(!window.isBusy());
    SaveScreenshot(&window, "TfrmWXContacts");
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
}

void TestServerDirectory::movedMemberAndDeletedDepartment()
{
    WeComSim::Script deps;
    deps.rawBody =
        R"({"errcode":0,"errmsg":"ok","department":[{"id":1,"name":"总公司","parentid":0,"order":1},)"
        R"({"id":2,"name":"市场部","parentid":1,"order":2},{"id":3,"name":"财务部","parentid":1,"order":3}]})";
    // Department 4 is left out of the list, so this run marks it deleted.
    m_sim->script("/cgi-bin/department/list", deps);
    const QList<QPair<QString, QByteArray>> answers {
        {"1", Members({{"user00001", "[1,2]"}, {"user00005", "[1]"}})},
        {"2", Members({{"user00001", "[1,2]"}, {"user00002", "[2]"}, {"user00003", "[2]"}})},
        {"3", Members({{"user00007", "[3]"}})}};
    for (const auto &[dep, body] : answers) {
        WeComSim::Script s;
        // Matching on department_id gives each department its own reply instead of one body for
        // every user/list call.
        s.match = {{"department_id", dep}};
        s.rawBody = body;
        m_sim->script("/cgi-bin/user/list", s);
    }
    // user00001 is answered by both department 1 and department 2 but is kept as one row with
    // [1,2].
    QVERIFY(runSync().complete);
    QCOMPARE(remote_scalar("select isdel from wx_department where id=4"), QString("1"));
    QCOMPARE(remote_scalar("select string_agg(userid, ',' order by userid) from wx_userlist where isdel=0"),
             QString("user00001,user00002,user00003,user00005,user00007"));
    QCOMPARE(remote_scalar("select department from wx_userlist where userid='user00003'"), QString("[2]"));
    QCOMPARE(remote_scalar("select department from wx_userlist where userid='user00001'"), QString("[1,2]"));
}

void TestServerDirectory::incompleteRunMarksNothingDeleted()
{
    // The full corporation again, but department 2's answer fails: rows answered come back,
    // nothing is marked deleted.
    WeComSim::Script fail;
    fail.match = {{"department_id", "2"}};
    // A nonzero errcode makes only department 2's member request fail; the other departments are
    // still answered.
    fail.errcode = 60011;
    m_sim->script("/cgi-bin/user/list", fail);
    const SyncResult r = runSync();
    QVERIFY(!r.complete);
    QCOMPARE(r.failures.size(), 1);
    // user00002 was answered only by department 2, so the failed request leaves its flag
    // unchanged.
    QCOMPARE(isdel("user00002"), QString("0")); // only in the failed department, kept
    QCOMPARE(isdel("user00004"), QString("0")); // department 4 answered again
    QCOMPARE(remote_scalar("select isdel from wx_department where id=4"), QString("0"));
    // The previous test's complete run marked user00006 deleted, and an incomplete run changes no
    // isdel flag to 1, so the mark stays.
    QCOMPARE(isdel("user00006"), QString("1")); // stays as the last complete run left it
}

QTEST_MAIN(TestServerDirectory)
#include "tst_serverdirectory.moc"
