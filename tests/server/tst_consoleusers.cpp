// The users, privileges and system log windows on the real TolvServer and PostgreSQL.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "TestClock.h"
#include "console/RemoteHelpers.h"
#include "console/ReportGrid.h"
#include "console/SystemLogGrid.h"
#include "console/UserGrid.h"
#include "console/ui/TfrmEditData_User.h"
#include "console/ui/TfrmSystemLog.h"
#include "console/ui/TfrmUserPrivileges.h"
#include "console/ui/TfrmWXDataReport.h"
#include "wecom/WxCorp.h"

#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <QDateEdit>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QtTest>

namespace {
const QString kAdminPassword = QStringLiteral("Adm1n-权限");
}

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
    QString sql(const QString &s) { return m_server.sql(s); }
    ServerProcess m_server;
    TestClock m_clock;
    ScriptedPrompt *m_prompt = nullptr;
    QString m_admin;
};

void TestConsoleUsers::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    m_admin = remote_login("admin", kAdminPassword).token;
    QVERIFY(!m_admin.isEmpty());
    Clock::setInstance(&m_clock);
    sql("insert into dbo.systemlogs(datatag,errcode,remark,createtime) values "
        "(10030,0,'服务启动','2026-12-01 08:00:00'),(10020,40014,'作业\"考勤推送\"失败: access_token 无效',"
        "'2026-12-02 09:30:00'),(10020,0,'作业\"考勤推送\"完成','2026-12-02 09:40:00'),"
        "(10030,0,'一个月前','2026-11-02 10:00:00')");
}

void TestConsoleUsers::cleanupTestCase()
{
    Clock::setInstance(nullptr);
    m_server.stop();
}

void TestConsoleUsers::init()
{
    m_prompt = new ScriptedPrompt;
    Prompt::setInstance(m_prompt);
    SetRemoteToken(m_admin);
    sql("delete from dbo.userprivileges where uusers not in (select uusers from dbo.adminusers);"
        "delete from dbo.users where uniqid not in (select uusers from dbo.adminusers)");
    remote_add_user("clerk", "职员", "clerk-pw");
    remote_set_privileges("clerk", {8810, 8890}, true);
    remote_add_user("temp", "临时", "temp-pw");
    remote_enable_user("temp", false);
}

void TestConsoleUsers::cleanup()
{
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    Prompt::setInstance(nullptr);
    delete m_prompt;
}

void TestConsoleUsers::systemLogShowsFailuresInRed()
{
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
    QVERIFY(!window.model()->index(0, SystemLogGrid::Remark).data(Qt::ForegroundRole).isValid());
    QCOMPARE(window.model()->gridRow(2).cells[SystemLogGrid::KindText], QString("系统日志"));
    SaveScreenshot(&window, "TfrmSystemLog");

    window.findChild<QDateEdit *>("_begindate")->setDate(QDate(2026, 11, 1));
    window.findChild<QComboBox *>("_fields")->setCurrentIndex(0);
    QLineEdit *keyword = window.findChild<QLineEdit *>("_Keyword");
    keyword->clear();
    QTest::keyClicks(keyword, "系统");
    QTest::keyClick(keyword, Qt::Key_Return);
    QTRY_COMPARE(window.model()->rowCount(), 2);
    QCOMPARE(window.model()->gridRow(1).cells[SystemLogGrid::Remark], QString("一个月前"));

    window.listView()->setCurrentIndex(window.model()->index(1, 0));
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->windowTitle() + "|" + dialog->findChild<QPlainTextEdit *>()->toPlainText();
            dialog->reject();
        }
    });
    window.findChild<QAction *>("actDetailsMenu")->trigger();
    QCOMPARE(shown, QString("详细信息|[日期    ]:2026-11-02 10:00:00\r\n[DataTag ]:10030\r\n[日志类型]:系统日志\r\n"
                            "[errcode ]:0\r\n[描述    ]:一个月前"));
}

void TestConsoleUsers::usersWindowShowsUsersAndFunctions()
{
    TfrmUserPrivileges window(nullptr);
    window.resize(1000, 420);
    window.show();
    QTRY_COMPARE(window.model()->rowCount(), 3);
    QCOMPARE(window.model()->gridRow(1).cells[UserGrid::UserId], QString("clerk"));
    QCOMPARE(window.model()->gridRow(1).cells[UserGrid::Functions], QString("业务数据中心,系统日志"));
    QCOMPARE(window.model()->gridRow(2).cells[UserGrid::Status], QString("停用"));
    SaveScreenshot(&window, "TfrmUserPrivileges");
}

void TestConsoleUsers::editorKeepsAnUntouchedPassword()
{
    const qint64 row = sql("select uniqid from dbo.users where userid='clerk'").toLongLong();
    TfrmEditData_User dialog(row, nullptr);
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>("_username");
    auto *password = dialog.findChild<QLineEdit *>("_password");
    auto *functions = dialog.findChild<QListWidget *>("_functions");
    QVERIFY(name && password && functions);
    QCOMPARE(password->text(), QString("********"));
    SaveScreenshot(&dialog, "TfrmEditData_User");
    name->setText("职员乙");
    // The password's text changed by the program, not by typing: still no new password.
    password->setText("something");
    functions->findItems("权限管理", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    QVERIFY(dialog.save());
    QVERIFY(!remote_login("clerk", "clerk-pw").token.isEmpty());
    SetRemoteToken(m_admin);
    QCOMPARE(sql("select username from dbo.users where userid='clerk'"), QString("职员乙"));
    QCOMPARE(sql("select string_agg(nm::text,',' order by nm) from dbo.userprivileges p join dbo.users u on "
                 "u.uniqid=p.uusers where u.userid='clerk' and p.enable=1 and p.isdel=0"),
             QString("8810,8870,8890"));
}

void TestConsoleUsers::editorSetsATypedPassword()
{
    TfrmEditData_User dialog(0, nullptr);
    dialog.show();
    dialog.findChild<QLineEdit *>("_userid")->setText("newbie");
    dialog.findChild<QLineEdit *>("_username")->setText("新人");
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入新用户的密码");
    QVERIFY(!dialog.save());
    QTest::keyClicks(dialog.findChild<QLineEdit *>("_password"), "typed-pw");
    QVERIFY(dialog.save());
    QVERIFY(!remote_login("newbie", "typed-pw").token.isEmpty());
}

void TestConsoleUsers::reportsWindowDeletesAReportWhole()
{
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
    QCOMPARE(window.model()->gridRow(0).cells[ReportGrid::Controls], QString("2"));
    QCOMPARE(window.model()->gridRow(0).cells[ReportGrid::Grants], QString("2"));
    SaveScreenshot(&window, "TfrmWXDataReport-delete");
    window.listView()->setCurrentIndex(window.model()->index(0, 0));
    m_prompt->expectQuestion("考勤月报", true);
    m_prompt->expect(ScriptedPrompt::Kind::Information, "成功删除 1 条记录.");
    window.deleteReport();
    QTRY_COMPARE(window.model()->rowCount(), 0);
    QCOMPARE(
        sql("select concat_ws(':',(select count(*) from dbo.w_reportdet where reportid=31),(select count(*) "
            "from dbo.w_reportauth where reportid=31),(select count(*) from dbo.w_reportdet))"),
        QString("0:0:1"));
}

QTEST_MAIN(TestConsoleUsers)
#include "tst_consoleusers.moc"
