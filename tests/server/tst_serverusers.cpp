// Users and privileges on the real TolvServer and PostgreSQL: only holders of the rights function
// change them, through the server's commands; the console's SQL cannot; ADMIN stays; a disabled or
// deleted user's sessions and saved logins end at once.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ServerProcess.h"
#include "console/RemoteHelpers.h"
#include "console/ReportStore.h"
#include "console/UserEdit.h"
#include "wecom/WxCorp.h"

#include <QtTest>

namespace {
// Given to the server at start and used for every administrator login afterwards.
const QString kAdminPassword = QStringLiteral("Adm1n-用户");
}

// All slots share one server; init brings the users back to the administrator and a fresh clerk
// before each. QtTest runs the slots in the order they are declared, which keeps the one that
// stops the server last.
class TestServerUsers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void withoutRightsNothingChanges_data();
    void withoutRightsNothingChanges();
    void rightsHolderManagesUsersButNotAdmin();
    void adminStays_data();
    void adminStays();
    void endingAUserEndsItsSessions_data();
    void endingAUserEndsItsSessions();
    void grantingTwiceLeavesOneRow();
    void addingChecksItsInput();
    void reportColumnsExist();
    void editorKeepsThePasswordUnlessEdited();
    void reportDeleteLeavesNothingBehind();
    void reportDeleteIsOneTransaction();
    void reportEditorIsTheSessionsUser();
    void olderReportTablesGainTheEditorColumns();

private:
    // Goes straight to the database through ServerProcess, so it reaches what the console may not,
    // the password column for one.
    QString sql(const QString &s) { return m_server.sql(s); }
    // remote_login also makes the new session the current one; later calls rely on this, and that
    // is why the tests switch back with SetRemoteToken.
    QString login(const QString &user, const QString &password) { return remote_login(user, password).token; }
    ServerProcess m_server;
    // The administrator's token from init, for switching back after acting as another user.
    QString m_admin;
};

void TestServerUsers::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
}

void TestServerUsers::cleanupTestCase()
{
    m_server.stop();
}

void TestServerUsers::init()
{
    // Leaves only users listed in dbo.adminusers, their privileges and no device tokens at all.
    sql("delete from dbo.userprivileges where uusers not in (select uusers from dbo.adminusers);"
        "delete from dbo.devicetokens; delete from dbo.users where uniqid not in (select uusers from "
        "dbo.adminusers)");
    m_admin = login("admin", kAdminPassword);
    QVERIFY(!m_admin.isEmpty());
    // Added on the administrator's session opened just above; clerk starts with no privileges.
    QVERIFY(remote_add_user("clerk", "职员", "clerk-pw") > 0);
    // Every test begins on the administrator's session.
    SetRemoteToken(m_admin);
}

void TestServerUsers::withoutRightsNothingChanges_data()
{
    QTest::addColumn<QString>("what");
    // Values without a space name a server command; those with a space are SQL sent raw through
    // the console.
    QTest::newRow("add") << "add";
    QTest::newRow("grant self") << "grant";
    QTest::newRow("disable admin") << "disable";
    QTest::newRow("password of admin") << "password";
    QTest::newRow("sql insert user")
        << "insert into dbo.users(userid,username,password) values ('x','x','x')";
    // 8870 is the privilege whose grant lets clerk manage users in
    // rightsHolderManagesUsersButNotAdmin.
    QTest::newRow("sql grant") << "insert into dbo.userprivileges(uusers,nm,enable) "
                                  "select uniqid, 8870, 1 from dbo.users where userid='clerk'";
    QTest::newRow("sql enable") << "update dbo.userprivileges set enable=1";
    QTest::newRow("sql delete") << "delete from dbo.users where userid<>'clerk'";
}

void TestServerUsers::withoutRightsNothingChanges()
{
    QFETCH(QString, what);
    // Every other function, but not the rights one.
    remote_set_privileges("clerk", {8810, 8855, 8856, 8890}, true);
    // A snapshot of every user with its privileges, hash and flags included; any change a refused
    // attempt made shows as a difference.
    const QString before =
        sql("select string_agg(concat_ws(':',u.userid,u.status,u.isdel,u.password,p.nm,p.enable,"
            "p.isdel),',' order by u.uniqid,p.uniqid) from dbo.users u left join "
            "dbo.userprivileges p on p.uusers=u.uniqid");
    // From here on the session is clerk's.
    QVERIFY(!login("clerk", "clerk-pw").isEmpty());
    QString error;
    if (what == "add")
        error = ErrorOf([] { remote_add_user("other", "别人", "pw"); });
    else if (what == "grant")
        error = ErrorOf([] { remote_set_privileges("clerk", {8870}, true); });
    else if (what == "disable")
        error = ErrorOf([] { remote_enable_user("admin", false); });
    else if (what == "password")
        error = ErrorOf([] { remote_set_password("admin", "taken"); });
    else
        error = ErrorOf([&] { remote_exec(what); });
    QVERIFY2(!error.isEmpty(), qPrintable(what));
    // Raw SQL is refused by the database itself, commands by the server with its own text.
    if (what.startsWith("sql") || what.contains(' '))
        QVERIFY2(error.contains("permission denied"), qPrintable(error));
    else
        QVERIFY2(error.contains("无权限"), qPrintable(error));
    QCOMPARE(
        sql("select string_agg(concat_ws(':',u.userid,u.status,u.isdel,u.password,p.nm,p.enable,p.isdel),',' "
            "order by u.uniqid,p.uniqid) from dbo.users u left join dbo.userprivileges p on "
            "p.uusers=u.uniqid"),
        before);
    // The console still reads them, without the password.
    QCOMPARE(remote_scalar("select count(*) from dbo.users where userid='clerk'"), QString("1"));
    // Other columns of dbo.users stay readable; this one alone is refused.
    QVERIFY(ErrorOf([] {
                remote_scalar("select password from dbo.users limit 1");
            }).contains("permission denied"));
}

void TestServerUsers::rightsHolderManagesUsersButNotAdmin()
{
    remote_set_privileges("clerk", {8870}, true);
    QVERIFY(!login("clerk", "clerk-pw").isEmpty());
    QVERIFY(remote_add_user("newbie", "新人", "first-pw") > 0);
    remote_set_privileges("newbie", {8810, 8890}, true);
    remote_set_password("newbie", "second-pw");
    remote_rename_user("newbie", "新同事");
    QCOMPARE(sql("select username from dbo.users where userid='newbie'"), QString("新同事"));
    QCOMPARE(sql("select string_agg(nm::text,',' order by nm) from dbo.userprivileges p join dbo.users u on "
                 "u.uniqid=p.uusers where u.userid='newbie' and p.enable=1 and p.isdel=0"),
             QString("8810,8890"));
    // Revoking only 8890 must leave 8810 granted.
    remote_set_privileges("newbie", {8890}, false);
    QCOMPARE(sql("select string_agg(nm::text,',') from dbo.userprivileges p join dbo.users u on "
                 "u.uniqid=p.uusers where u.userid='newbie' and p.enable=1 and p.isdel=0"),
             QString("8810"));
    // The hash is the server's own: never the text sent.
    QVERIFY(!sql("select password from dbo.users where userid='newbie'").contains("second-pw"));
    // Logging in as newbie makes that the session, hence the switch back to clerk.
    QVERIFY(!remote_login("newbie", "second-pw").token.isEmpty());
    SetRemoteToken(login("clerk", "clerk-pw"));
    // The admin's password is refused as for a user without rights, rename and privileges with the
    // administrator text.
    QVERIFY(ErrorOf([] { remote_set_password("admin", "taken"); }).contains("无权限"));
    QVERIFY(ErrorOf([] { remote_rename_user("admin", "某人"); }).contains("系统管理员"));
    QVERIFY(ErrorOf([] { remote_set_privileges("admin", {8870}, false); }).contains("系统管理员"));
    QVERIFY(!login("admin", kAdminPassword).isEmpty());
}

void TestServerUsers::adminStays_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("disable") << "disable";
    QTest::newRow("delete") << "delete";
    QTest::newRow("rename") << "rename";
}

void TestServerUsers::adminStays()
{
    QFETCH(QString, what);
    // Joined on dbo.adminusers, so it covers whichever user is the administrator, whatever its
    // name.
    const QString before = sql("select concat_ws(':',userid,username,status,isdel) from dbo.users u join "
                               "dbo.adminusers a on a.uusers=u.uniqid");
    const QString error = ErrorOf([&] {
        if (what == "disable")
            remote_enable_user("ADMIN", false);
        else if (what == "delete")
            remote_delete_user("admin");
        else
            remote_rename_user("admin", "别人");
    });
    QVERIFY2(error.contains("系统管理员"), qPrintable(error));
    QCOMPARE(
        sql("select concat_ws(':',userid,username,status,isdel) from dbo.users u join dbo.adminusers a on "
            "a.uusers=u.uniqid"),
        before);
    QVERIFY(!login("admin", kAdminPassword).isEmpty());
}

void TestServerUsers::endingAUserEndsItsSessions_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("disable") << false;
    QTest::newRow("delete") << true;
}

void TestServerUsers::endingAUserEndsItsSessions()
{
    QFETCH(bool, remove);
    // The third argument asks for a saved login, whose device token is tried again after the user
    // ends.
    const RemoteLogin clerk = remote_login("clerk", "clerk-pw", true);
    QVERIFY(!clerk.deviceToken.isEmpty());
    QCOMPARE(remote_scalar("select 1"), QString("1"));
    SetRemoteToken(m_admin);
    if (remove)
        remote_delete_user("clerk");
    else
        remote_enable_user("clerk", false);
    SetRemoteToken(clerk.token);
    // The session opened before the change is over at once, not at its next login.
    QVERIFY(ErrorOf([] { remote_scalar("select 1"); }).contains("未登录"));
    QVERIFY(!ErrorOf([&] { remote_login_device("clerk", clerk.deviceToken); }).isEmpty());
    QVERIFY(!ErrorOf([] { remote_login("clerk", "clerk-pw"); }).isEmpty());
    // Counted over all users: init left no other device tokens, so 0 means clerk's was revoked.
    QCOMPARE(sql("select count(*) from dbo.devicetokens where revoked=0"), QString("0"));
    // Enabling again restores the old password login, so disabling changed nothing but the status.
    if (!remove) {
        SetRemoteToken(m_admin);
        remote_enable_user("clerk", true);
        QVERIFY(!login("clerk", "clerk-pw").isEmpty());
    }
}

void TestServerUsers::grantingTwiceLeavesOneRow()
{
    // A duplicate within one call, a repeated grant, then a revoke and a grant again.
    remote_set_privileges("clerk", {8810, 8810}, true);
    remote_set_privileges("clerk", {8810}, true);
    remote_set_privileges("clerk", {8810}, false);
    remote_set_privileges("clerk", {8810}, true);
    // Rows marked deleted are not counted: one live row must remain.
    QCOMPARE(sql("select count(*) from dbo.userprivileges p join dbo.users u on u.uniqid=p.uusers where "
                 "u.userid='clerk' and p.isdel=0"),
             QString("1"));
}

void TestServerUsers::addingChecksItsInput()
{
    // Upper case "CLERK" still collides with "clerk", so user IDs are compared without case.
    QVERIFY(ErrorOf([] { remote_add_user("CLERK", "又一个", "pw"); }).contains("已存在"));
    QVERIFY(ErrorOf([] { remote_add_user("bad id'", "x", "pw"); }).contains("用户ID"));
    QVERIFY(ErrorOf([] { remote_add_user("someone", "", "pw"); }).contains("名称"));
    QVERIFY(ErrorOf([] { remote_add_user("someone", "某人", ""); }).contains("密码"));
    QVERIFY(ErrorOf([] { remote_set_privileges("clerk", {12345}, true); }).contains("12345"));
    // Two, the administrator kept by init and clerk: no refused add left a row behind.
    QCOMPARE(sql("select count(*) from dbo.users where isdel=0"), QString("2"));
}

void TestServerUsers::reportColumnsExist()
{
    // Ordered, so the text is the same on every run; also called after the upgrade in
    // olderReportTablesGainTheEditorColumns.
    QCOMPARE(sql("select string_agg(table_name||'.'||column_name, ',' order by table_name, column_name) from "
                 "information_schema.columns where table_schema='dbo' and ((table_name='w_report' and "
                 "column_name in "
                 "('createemp','updateemp')) or (table_name='w_reportdet' and column_name in "
                 "('updatedate','updateemp')))"),
             QString("w_report.createemp,w_report.updateemp,w_reportdet.updatedate,w_reportdet.updateemp"));
}

void TestServerUsers::editorKeepsThePasswordUnlessEdited()
{
    const qint64 row = sql("select uniqid from dbo.users where userid='clerk'").toLongLong();
    UserEdit e = UserEdit::Load(row);
    QCOMPARE(e.name, QString("职员"));
    // A loaded user holds the placeholder, not the password, and counts as unchanged.
    QVERIFY(!e.passwordChanged());
    e.name = "职员甲";
    e.save();
    // The save kept the old hash, so the old password still works.
    QVERIFY(!login("clerk", "clerk-pw").isEmpty()); // the placeholder kept the password
    SetRemoteToken(m_admin);
    e = UserEdit::Load(row);
    QCOMPARE(e.name, QString("职员甲"));
    e.setPassword(UserEdit::PasswordPlaceholder(), "other");
    // A confirmation that differs is caught by check before anything is sent.
    QCOMPARE(e.check().text, QString("请密码与确认密码不一致，请重新输入."));
    // With one argument the same text goes to both fields, and it counts as a new password
    // although it matches the placeholder.
    e.setPassword(UserEdit::PasswordPlaceholder()); // typed, even if it looks like the placeholder
    e.enabled = false;
    e.save();
    // Saving with enabled false stores status 1.
    QCOMPARE(sql("select status from dbo.users u where userid='clerk'"), QString("1"));
    remote_enable_user("clerk", true);
    // The placeholder text itself is now clerk's password.
    QVERIFY(!login("clerk", UserEdit::PasswordPlaceholder()).isEmpty());
    SetRemoteToken(m_admin);
    // Row 0 loads an empty editor for a new user, which must have a password and its confirmation.
    UserEdit fresh = UserEdit::Load(0);
    fresh.userId = "fresh";
    fresh.name = "新人";
    QCOMPARE(fresh.check().text, QString("请输入密码."));
    fresh.setPassword("fresh-pw", "");
    QCOMPARE(fresh.check().text, QString("请输入确认密码."));
    fresh.setPassword("fresh-pw");
    fresh.save();
    QVERIFY(!login("fresh", "fresh-pw").isEmpty());
}

void TestServerUsers::reportDeleteLeavesNothingBehind()
{
    // Reports are granted to members of the corporation only.
    CurrentCorp().CorpId = "wwusers";
    sql("delete from dbo.w_reportauth; delete from dbo.w_reportdet; delete from dbo.w_report;"
        "insert into dbo.wx_userlist(corpid,userid,name) values "
        "('wwusers','zhangsan','张三'),('wwusers','lisi','李四');"
        "insert into dbo.w_report(reportid,reportname) values (71,'月报'),(72,'周报');"
        "insert into dbo.w_reportdet(reportid,sort) values (71,10),(71,20),(72,10);");
    // Returns the rows it added: 2 here, then 0 for a user who already has it.
    QCOMPARE(ReportStore::Grant(71, {"zhangsan", "lisi"}), qint64(2));
    QCOMPARE(ReportStore::Grant(71, {"zhangsan"}), qint64(0));
    ReportStore::Grant(72, {"zhangsan"});
    const QList<ReportStore::Report> before = ReportStore::List();
    QCOMPARE(before.size(), 2);
    // Report 71 has two controls and two grants, 72 one of each: 2+2+1+1 = 3+3.
    QCOMPARE(before[0].controls + before[0].grants + before[1].controls + before[1].grants, 3 + 3);
    QVERIFY(ReportStore::Delete(71));
    // "1:0:0:1": one report left, nothing of 71 in either child table, 72's grant untouched.
    QCOMPARE(
        sql("select concat_ws(':',(select count(*) from dbo.w_report),(select count(*) from dbo.w_reportdet "
            "where reportid=71),(select count(*) from dbo.w_reportauth where reportid=71),(select count(*) "
            "from "
            "dbo.w_reportauth where reportid=72))"),
        QString("1:0:0:1"));
    // Nothing left to delete gives false.
    QVERIFY(!ReportStore::Delete(71));
    // "nobody" never had it, so only zhangsan's row goes: 1.
    QCOMPARE(ReportStore::Revoke(72, {"zhangsan", "nobody"}), qint64(1));
}

void TestServerUsers::reportDeleteIsOneTransaction()
{
    sql("delete from dbo.w_reportauth; delete from dbo.w_reportdet; delete from dbo.w_report;"
        "insert into dbo.w_report(reportid,reportname) values (81,'月报');"
        "insert into dbo.w_reportdet(reportid,sort) values (81,10);"
        "insert into dbo.w_reportauth(reportid,userid) values (81,'zhangsan')");
    // The third delete fails: the first two are undone with it.
    QString statement = ReportStore::DeleteStatement(81);
    // Relies on the exact wording of DeleteStatement; the text does not match "delete from
    // w_reportdet where", so only the report's own delete gets the unknown column.
    statement.replace("delete from w_report where", "delete from w_report where nosuchcolumn=1 and");
    QVERIFY(!ErrorOf([&] { remote_exec(statement); }).isEmpty());
    // The deletes of details and grants ran before the failing one, so all three counts at 1 show
    // they were undone with it.
    QCOMPARE(
        sql("select concat_ws(':',(select count(*) from dbo.w_report),(select count(*) from dbo.w_reportdet),"
            "(select count(*) from dbo.w_reportauth))"),
        QString("1:1:1"));
}

void TestServerUsers::reportEditorIsTheSessionsUser()
{
    sql("delete from dbo.w_reportauth; delete from dbo.w_reportdet; delete from dbo.w_report");
    // Clerk gets 8855, enough to insert reports through the console.
    remote_set_privileges("clerk", {8855}, true);
    SetRemoteToken(login("clerk", "clerk-pw"));
    // Whatever the text names, the editor is the session's user.
    const qint64 id =
        remote_exec("insert into w_report(reportname,createemp,updateemp) values ('日报','ADMIN','ADMIN')");
    QVERIFY(id > 0);
    remote_exec(
        QString("insert into w_reportdet(reportid,sort,queryname,updateemp) values (%1,0,'月份','ADMIN')")
            .arg(id));
    // Both names written as 'ADMIN' come back as clerk, the session's user.
    QCOMPARE(sql(QString("select concat_ws(':',r.createemp,r.updateemp,d.updateemp) from dbo.w_report r join "
                         "dbo.w_reportdet d on d.reportid=r.reportid where r.reportid=%1")
                     .arg(id)),
             QString("clerk:clerk:clerk"));
    // Set straight on the database, so the next console update can be seen to refresh it.
    sql(QString("update dbo.w_report set updatedate='2000-01-01' where reportid=%1").arg(id));
    SetRemoteToken(m_admin);
    remote_exec(QString("update w_report set reportname='日报表',createemp='someone',updateemp='someone' "
                        "where reportid=%1")
                    .arg(id));
    remote_exec(
        QString("update w_reportdet set queryname='月',updateemp='someone' where reportid=%1").arg(id));
    // createemp keeps its first value, updateemp follows the session, and updatedate is newer than
    // the backdated one.
    QCOMPARE(
        sql(QString(
                "select concat_ws(':',r.createemp,r.updateemp,d.updateemp,r.updatedate>'2001-01-01') from "
                "dbo.w_report r join dbo.w_reportdet d on d.reportid=r.reportid where r.reportid=%1")
                .arg(id)),
        QString("clerk:ADMIN:ADMIN:t"));
    // The record of whom a statement runs for is out of the statement's reach, also past its own transaction.
    QVERIFY(
        ErrorOf([] { remote_exec("update dbo.consoleactor set uusers=0"); }).contains("permission denied"));
    // The commit ends the server's transaction, then writes the actor record and updates the
    // report; the whole text must fail and updateemp stay ADMIN.
    QVERIFY(!ErrorOf([&] {
                 remote_exec(
                     QString("commit; insert into dbo.consoleactor(pid,xid,uusers) values (pg_backend_pid(),"
                             "pg_current_xact_id(),0) on conflict (pid) do update set uusers=0; update "
                             "w_report set updateemp='x' where reportid=%1")
                         .arg(id));
             }).isEmpty());
    QCOMPARE(sql(QString("select updateemp from dbo.w_report where reportid=%1").arg(id)), QString("ADMIN"));
}

void TestServerUsers::olderReportTablesGainTheEditorColumns()
{
    // A database of a server from before the editor columns and their triggers.
    m_server.stop();
    QString error;
    // Works with the server stopped, as sql goes to the database directly.
    m_server.sql(
        "drop trigger w_report_editor on dbo.w_report; drop trigger w_reportdet_editor on dbo.w_reportdet;"
        "drop function dbo.stamp_report_editor(); drop table dbo.consoleactor;"
        "alter table dbo.w_report drop column createemp, drop column updateemp;"
        "alter table dbo.w_reportdet drop column updatedate, drop column updateemp",
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Of the three column names in both tables only w_report.updatedate is left, hence 1.
    QCOMPARE(
        sql("select count(*) from information_schema.columns where table_schema='dbo' and column_name in "
            "('createemp','updateemp','updatedate') and table_name in ('w_report','w_reportdet')"),
        QString("1"));
    // The restarted server must add the columns, triggers and dbo.consoleactor again.
    QVERIFY2(m_server.restart(), qPrintable(m_server.output()));
    reportColumnsExist();
    // A new login, since the restart ended the earlier sessions.
    SetRemoteToken(login("admin", kAdminPassword));
    const qint64 id = remote_exec("insert into w_report(reportname,createemp) values ('升级后','someone')");
    // 'someone' is replaced by ADMIN: the editor trigger is back as well as the columns.
    QCOMPARE(sql(QString("select createemp from dbo.w_report where reportid=%1").arg(id)), QString("ADMIN"));
}

QTEST_GUILESS_MAIN(TestServerUsers)
#include "tst_serverusers.moc"
