// The users, privileges and system log windows on the real TolvServer and PostgreSQL.
#include "ButtonClick.h"
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "TestClock.h"
#include "console/PrivilegeGrid.h"
#include "console/RemoteHelpers.h"
#include "console/ReportGrid.h"
#include "console/SystemLogGrid.h"
#include "console/ui/TfrmEditData_User.h"
#include "console/ui/TfrmSystemLog.h"
#include "console/ui/TfrmUserPrivileges.h"
#include "console/ui/TfrmWXDataReport.h"
#include "wecom/WxCorp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

namespace {
// start hands this to the server as TOLV_ADMIN_PASSWORD, and initTestCase logs in as admin with
// it.
const QString kAdminPassword = QStringLiteral("Adm1n-权限");
}

// One server serves every test. init rebuilds the users clerk and temp before each test, and each
// test gets a ScriptedPrompt that must be fully used by cleanup.
class TestConsoleUsers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void systemLogShowsFailuresInRed();
    void usersWindowShowsUsersAndFunctions();
    void editorKeepsAnUntouchedPassword();
    void editorSetsATypedPassword();
    void reportsWindowDeletesAReportWhole();

private:
    // No error pointer is passed, so a failing statement just gives "".
    QString sql(const QString &s) { return m_server.sql(s); }
    ServerProcess m_server;
    TestClock m_clock;
    ScriptedPrompt *m_prompt = nullptr;
    // The admin session token. Tests that log in as someone else replace the remote token, and
    // init puts this one back.
    QString m_admin;
};

void TestConsoleUsers::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    m_admin = remote_login("admin", kAdminPassword).token;
    QVERIFY(!m_admin.isEmpty());
    // Installed before any window is built, so windows reading the time get the test clock.
    Clock::setInstance(&m_clock);
    // Four log rows. Only the 09:30 row on 12-02 has a non-zero errcode, 40014. The 11-02 row lies
    // outside a week counted back from 12-05.
    sql("insert into dbo.systemlogs(datatag,errcode,remark,createtime) values "
        "(10030,0,'服务启动','2026-12-01 08:00:00'),(10020,40014,'作业\"考勤推送\"失败: access_token 无效',"
        "'2026-12-02 09:30:00'),(10020,0,'作业\"考勤推送\"完成','2026-12-02 09:40:00'),"
        "(10030,0,'一个月前','2026-11-02 10:00:00')");
}

void TestConsoleUsers::cleanupTestCase()
{
    // Uninstalled before m_clock is destroyed with the test object.
    Clock::setInstance(nullptr);
    m_server.stop();
}

void TestConsoleUsers::init()
{
    // Expectations are queued on the prompt before the action that shows them. A test that expects
    // none must show none.
    m_prompt = new ScriptedPrompt;
    Prompt::setInstance(m_prompt);
    SetRemoteToken(m_admin);
    // Privileges go first, then every user not listed in adminusers. This removes users a previous
    // test added, such as newbie, so clerk and temp can be added again.
    sql("delete from dbo.userprivileges where uusers not in (select uusers from dbo.adminusers);"
        "delete from dbo.users where uniqid not in (select uusers from dbo.adminusers)");
    remote_add_user("clerk", "职员", "clerk-pw");
    remote_set_privileges("clerk", {8810, 8890}, true);
    remote_add_user("temp", "临时", "temp-pw");
    // After this the users are ADMIN, clerk and temp: three rows in the users window.
    remote_enable_user("temp", false);
}

void TestConsoleUsers::cleanup()
{
    // done() is false when an expected prompt was never shown. report says which one.
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    Prompt::setInstance(nullptr);
    delete m_prompt;
}

void TestConsoleUsers::systemLogShowsFailuresInRed()
{
    // The default begin date is a week back from this day: 2026-11-28.
    m_clock.setNow(QDateTime(QDate(2026, 12, 5), QTime(12, 0)));
    TfrmSystemLog window(nullptr);
    window.resize(1000, 480);
    window.show();
    // The last week only: the row of a month ago waits for its days to be chosen.
    QTRY_COMPARE(window.model()->rowCount(), 3);
    QCOMPARE(window.findChild<QDateEdit *>("_begindate")->date(), QDate(2026, 11, 28));
    // Newest first; the failure alone in red.
    QCOMPARE(window.model()->gridRow(1).cells[SystemLogGrid::ErrCode], QString("40014"));
    QCOMPARE(window.model()->index(1, SystemLogGrid::Remark).data(Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::red));
    // No foreground at all means the default colour for a row without an error.
    QVERIFY(!window.model()->index(0, SystemLogGrid::Remark).data(Qt::ForegroundRole).isValid());
    QCOMPARE(window.model()->gridRow(2).cells[SystemLogGrid::KindText], QString("系统日志"));
    SaveScreenshot(&window, "TfrmSystemLog");

    // The range is widened to 11-01. Pressing Return in the keyword box runs the search, which
    // leaves the two rows with datatag 10030, so the month-old one is row 1.
    window.findChild<QDateEdit *>("_begindate")->setDate(QDate(2026, 11, 1));
    window.findChild<QComboBox *>("_fields")->setCurrentIndex(0);
    QLineEdit *keyword = window.findChild<QLineEdit *>("_Keyword");
    keyword->clear();
    keyword->insert("系统");
    QTest::keyClick(keyword, Qt::Key_Return);
    QTRY_COMPARE(window.model()->rowCount(), 2);
    QCOMPARE(window.model()->gridRow(1).cells[SystemLogGrid::Remark], QString("一个月前"));

    window.listView()->setCurrentIndex(window.model()->index(1, 0));
    QString shown;
    // trigger below blocks in the modal dialog's own loop. This queued call runs inside that loop,
    // reads the dialog and rejects it so trigger returns. If no modal dialog is active, shown
    // stays empty and the compare fails.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->windowTitle() + "|" + dialog->findChild<QPlainTextEdit *>()->toPlainText();
            dialog->reject();
        }
    });
    window.findChild<QAction *>("actDetailsMenu")->trigger();
    QCOMPARE(shown,
             // The viewer shows the lines; the widths are the GBK padding of the captions.
             QString("详细信息|[日期     ]:2026-11-02 10:00:00\n[DataTag  ]:10030\n[日志类型]:系统日志\n"
                     "[errcode  ]:0\n[描述     ]:一个月前"));
}

void TestConsoleUsers::usersWindowShowsUsersAndFunctions()
{
    TfrmUserPrivileges window(nullptr);
    window.resize(1000, 480);
    window.show();
    QTreeWidget *users = window.userList();
    // ADMIN, clerk and temp from init, with clerk at index 1.
    QTRY_COMPARE(users->topLevelItemCount(), 3);
    QCOMPARE(users->topLevelItem(1)->text(1), QString("clerk"));
    // ADMIN, chosen first, holds every function by being ADMIN: nothing to grant there.
    QVERIFY(!window.findChild<QAction *>("_Grant")->isEnabled());
    // Collects the captions of the grid rows whose Granted column reads 是.
    const auto granted = [&window] {
        QStringList out;
        for (int r = 0; r < window.model()->rowCount(); ++r)
            if (window.model()->gridRow(r).cells[PrivilegeGrid::Granted] == "是")
                out << window.model()->gridRow(r).cells[PrivilegeGrid::Caption];
        return out;
    };
    users->setCurrentItem(users->topLevelItem(1));
    // The title changes at once on selection, while the function rows load later and are polled.
    QCOMPARE(window.findChild<QLabel *>("_PanelRightTitle")->text(), QString("权限列表: [2]clerk"));
    QTRY_COMPARE(granted(), QStringList({"业务数据中心", "系统日志"}));
    // The grid lists more functions than the two granted, not only the granted ones.
    QVERIFY(window.model()->rowCount() > 3);
    SaveScreenshot(&window, "TfrmUserPrivileges");

    // 授权 of the checked functions, through the server.
    int privileges = -1;
    for (int r = 0; r < window.model()->rowCount(); ++r)
        if (window.model()->gridRow(r).id == 8870)
            privileges = r;
    QVERIFY(privileges >= 0);
    // Checks the row with id 8870. The question is answered yes, and the message counts one
    // processed item.
    window.model()->setChecked(privileges, true);
    m_prompt->expectQuestion("是否要授权勾选的项?", true);
    m_prompt->expect(ScriptedPrompt::Kind::Information, "完成授权，请确认. 成功处理 1 项.");
    // Clicks the toolbar button rather than triggering the action. The database is read right
    // after with no polling, so the grant has reached the server by the time the click returns.
    QTest::mouseClick(window.findChild<QToolBar *>()->widgetForAction(window.findChild<QAction *>("_Grant")),
                      Qt::LeftButton);
    QCOMPARE(sql("select string_agg(nm::text,',' order by nm) from dbo.userprivileges p join dbo.users u on "
                 "u.uniqid=p.uusers where u.userid='clerk' and p.enable=1 and p.isdel=0"),
             QString("8810,8870,8890"));
    // The grid refreshes after the grant, so its Granted column is polled.
    QTRY_COMPARE(window.model()->gridRow(privileges).cells[PrivilegeGrid::Granted], QString("是"));
    // Revoke with no row checked only warns, and cleanup fails if that warning is not shown.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请勾选要处理的项.");
    window.findChild<QAction *>("_Revoke")->trigger();
}

void TestConsoleUsers::editorKeepsAnUntouchedPassword()
{
    const qint64 row = sql("select uniqid from dbo.users where userid='clerk'").toLongLong();
    // A non-zero row opens the existing user; 0, as in the next test, opens a new one.
    TfrmEditData_User dialog(row, nullptr);
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>("_UserName");
    auto *password = dialog.findChild<QLineEdit *>("_Password");
    auto *confirmation = dialog.findChild<QLineEdit *>("_PasswordVerify");
    QVERIFY(name && password && confirmation);
    // The stored password is never shown: both boxes hold eight asterisks.
    QCOMPARE(password->text(), QString("********"));
    QCOMPARE(confirmation->text(), QString("********"));
    QVERIFY(dialog.findChild<QLabel *>("_StatusBar")->text().startsWith("创建于 "));
    SaveScreenshot(&dialog, "TfrmEditData_User");
    name->setText("职员乙");
    // The password's text changed by the program, not by typing: still no new password.
    password->setText("something");
    QVERIFY(ClickButton(&dialog, "_OK"));
    QVERIFY(!dialog.isVisible());
    // This login replaces the remote token, so the admin token is put back before the next server
    // call.
    QVERIFY(!remote_login("clerk", "clerk-pw").token.isEmpty());
    SetRemoteToken(m_admin);
    QCOMPARE(sql("select username from dbo.users where userid='clerk'"), QString("职员乙"));
}

void TestConsoleUsers::editorSetsATypedPassword()
{
    TfrmEditData_User dialog(0, nullptr);
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>("_UserId"), "newbie");
    dialog.findChild<QLineEdit *>("_UserName")->insert("新人");
    // Each OK is checked in turn: no password, no confirmation, then a mismatch. Each gives its
    // warning and leaves the dialog open.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入密码.");
    QVERIFY(ClickButton(&dialog, "_OK"));
    QTest::keyClicks(dialog.findChild<QLineEdit *>("_Password"), "typed-pw");
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入确认密码.");
    QVERIFY(ClickButton(&dialog, "_OK"));
    QTest::keyClicks(dialog.findChild<QLineEdit *>("_PasswordVerify"), "typed-px");
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请密码与确认密码不一致，请重新输入.");
    QVERIFY(ClickButton(&dialog, "_OK"));
    QVERIFY(dialog.isVisible());
    auto *confirmation = dialog.findChild<QLineEdit *>("_PasswordVerify");
    // Cleared first so the typed text replaces the mismatched confirmation instead of being
    // appended to it.
    confirmation->clear();
    QTest::keyClicks(confirmation, "typed-pw");
    QVERIFY(ClickButton(&dialog, "_OK"));
    QVERIFY(!dialog.isVisible());
    // The new user logs in with the typed password. init restores the admin token and deletes this
    // user.
    QVERIFY(!remote_login("newbie", "typed-pw").token.isEmpty());
}

void TestConsoleUsers::reportsWindowDeletesAReportWhole()
{
    // The window lists the reports of this corp and agent only, so report 32, under agent 1000003,
    // stays out.
    CurrentCorp().CorpId = "wwusers";
    CurrentCorp().AgentId = "1000002";
    sql("insert into dbo.wx_agentlist(corpid,agentid,name) values ('wwusers',1000002,'考勤');"
        "insert into dbo.w_report(reportid,reportname,groupid,fcategory,corpid,agentid,txtsql,updateemp) "
        "values "
        "(31,'考勤月报','人事','月','wwusers',1000002,'select * from kq where "
        "month=:月份','ADMIN'),(32,'销售周报','销售','周',"
        "'wwusers',1000003,'select 1','ADMIN');"
        "insert into dbo.w_reportdet(reportid,sort,queryname) values "
        "(31,10,'月份'),(31,20,'部门'),(32,10,'周');"
        "insert into dbo.w_reportauth(reportid,userid) values (31,'zhangsan'),(31,'lisi'),(32,'zhangsan')");
    TfrmWXDataReport window(nullptr);
    window.resize(1100, 360);
    window.show();
    QTRY_COMPARE(window.model()->rowCount(), 1); // the application's reports only
    QCOMPARE(window.model()->gridRow(0).cells[ReportGrid::Name], QString("考勤月报"));
    // Controls counts report 31's w_reportdet rows and Grants its w_reportauth rows: two of each.
    QCOMPARE(window.model()->gridRow(0).cells[ReportGrid::Controls], QString("2"));
    QCOMPARE(window.model()->gridRow(0).cells[ReportGrid::Grants], QString("2"));
    SaveScreenshot(&window, "TfrmWXDataReport-delete");
    window.listView()->setCurrentIndex(window.model()->index(0, 0));
    // The question names the report and is answered yes.
    m_prompt->expectQuestion("考勤月报", true);
    m_prompt->expect(ScriptedPrompt::Kind::Information, "成功删除 1 条记录.");
    window.deleteReport();
    QTRY_COMPARE(window.model()->rowCount(), 0);
    // Report 31 leaves no detail or grant rows behind, while report 32's single detail row
    // remains: 0:0:1.
    QCOMPARE(
        sql("select concat_ws(':',(select count(*) from dbo.w_reportdet where reportid=31),(select count(*) "
            "from dbo.w_reportauth where reportid=31),(select count(*) from dbo.w_reportdet))"),
        QString("0:0:1"));
}

// A full QApplication, since the windows are shown.
QTEST_MAIN(TestConsoleUsers)
#include "tst_consoleusers.moc"
