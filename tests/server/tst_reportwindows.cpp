// The business report windows on the real TolvServer and PostgreSQL, driven through their buttons:
// reports of one application with their query controls, and the grants by report and by member.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "TestClock.h"
#include "console/RemoteHelpers.h"
#include "console/ReportGrid.h"
#include "console/ui/TfrmEditData_Report.h"
#include "console/ui/TfrmEditData_ReportDet.h"
#include "console/ui/TfrmReportAuth.h"
#include "console/ui/TfrmWXDataReport.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/ui/TfrmSelectFromMulti.h"
#include "contacts/ui/TfrmSelectFromMulti2.h"
#include "wecom/WxCorp.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {
const QString kAdminPassword = QStringLiteral("Adm1n-报表");

// Looks up a named descendant of type T. On a miss it logs the name and returns null, so the
// caller's following QVERIFY or dereference points at the wrong name.
template<typename T> T *Child(QObject *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

// Triggers a tool bar button of the window as a click does.
void Trigger(QWidget *w, const char *action)
{
    // QVERIFY inside this void helper returns only from Trigger, so a missing or disabled action
    // is recorded as a failure, but the calling test keeps running.
    QAction *a = Child<QAction>(w, action);
    QVERIFY(a);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}

// Runs fn on the modal dialog of type T once it shows and ready() holds; the test goes on when the
// dialog closes.
template<typename T>
void WhenOpen(const std::function<void(T *)> &fn, const std::function<bool(T *)> &ready = {}, int tries = 500)
{
    // The check is queued before the triggering call because the modal dialog blocks that call
    // until it closes. Every 10 ms a fresh single shot looks for the active modal widget, with
    // tries counting down. After about 500 retries (roughly 5 seconds) it stops without a word and
    // fn never runs. The lambda copies fn and ready, so they outlive the caller's temporaries.
    QTimer::singleShot(10, [=] {
        T *d = qobject_cast<T *>(QApplication::activeModalWidget());
        // ready lets a test wait for content the dialog loads after it is already visible, such as
        // a tree's nodes, before acting on it.
        if (d && d->isVisible() && (!ready || ready(d)))
            fn(d);
        else if (tries > 0)
            WhenOpen<T>(fn, ready, tries - 1);
    });
}

void ClickOk(QWidget *dialog)
{
    // A real mouse click runs the dialog's own accept path, including its validation warnings, as
    // a user's click would.
    QPushButton *ok = Child<QPushButton>(dialog, "btnOk");
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

int RowOf(QTreeWidget *list, int column, const QString &text)
{
    // Searches top-level items only. It returns -1 when no item has text in that column, which
    // topLevelItem would turn into a null item.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(column) == text)
            return i;
    return -1;
}
} // namespace

class TestReportWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void reportsOfTheChosenApplicationWithControls();
    void newReportKeepsItsSqlAsText();
    void deletingReportsTakesControlsAndGrants();
    void reportToMembers();
    void memberToReports();

private:
    // Runs a statement directly on the server's database, not through the console, and returns its
    // value. Errors are only logged, so setup goes on.
    QString sql(const QString &s)
    {
        QString error;
        const QString out = m_server.sql(s, &error);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return out;
    }
    // Started once per test run in initTestCase and stopped in cleanupTestCase.
    ServerProcess m_server;
    // Installed as the Clock instance for the whole run and removed before the server stops.
    TestClock m_clock;
    // Recreated for each test in init and deleted in cleanup after its expectations are checked.
    ScriptedPrompt *m_prompt = nullptr;
};

void TestReportWindows::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    // Points the console helpers at this process. The login then opens the session whose user the
    // server records as editor, which shows up as ADMIN in the stored rows below.
    SetRemoteServer("127.0.0.1", m_server.port());
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty());
    // The windows open on this corporation and application, which is why they start with reports
    // 31 and 32 only.
    CurrentCorp().CorpId = "wwcorp";
    CurrentCorp().AgentId = "1000002";
    Clock::setInstance(&m_clock);
    // A second corporation with a department of the same id and a member of the same user id.
    sql("insert into dbo.wx_agentlist(corpid,agentid,name) values "
        "('wwcorp',1000002,'考勤'),('wwcorp',1000003,'销售'),"
        "('wwother',1000009,'别家应用');"
        "insert into dbo.wx_department(corpid,id,name,parentid) values "
        "('wwcorp',1,'总部',0),('wwcorp',2,'人事部',1),"
        "('wwother',1,'别家公司',0);"
        "insert into dbo.wx_userlist(corpid,userid,name,department,status) values "
        "('wwcorp','zhangsan','张三','[1,2]',1),"
        "('wwcorp','lisi','李四','[2]',1),('wwother','zhangsan','别家张三','[1]',1),('wwother','zhaoliu','"
        "赵六','[1]',1);"
        "insert into dbo.wx_userlist(corpid,userid,name,department,isdel) values "
        "('wwcorp','wangwu','王五','[2]',1)");
}

void TestReportWindows::cleanupTestCase()
{
    Clock::setInstance(nullptr);
    m_server.stop();
}

void TestReportWindows::init()
{
    // Each test gets a fresh script, so message boxes expected by one test cannot be answered by
    // another.
    m_prompt = new ScriptedPrompt;
    Prompt::setInstance(m_prompt);
    // Children are deleted before w_report. The seed gives application 1000002 two reports, 31
    // active and 32 with status 0. Application 1000003 gets report 33. Report 31 has two controls
    // with sort 0 and 10. The grants on 31 include wangwu, who is marked deleted.
    sql("delete from dbo.w_reportauth; delete from dbo.w_reportdet; delete from dbo.w_report;"
        "insert into "
        "dbo.w_report(reportid,reportname,corpid,agentid,groupid,groupidsort,fcategory,fcatesort,txtsql,"
        "linkurl,status) values "
        "(31,'考勤月报','wwcorp',1000002,'人事',1,'月',1,'select * from kq where userid=''@USERID''',"
        "'http://域名/wxreport/view/tplQueryReport/search.php',1),"
        "(32,'考勤日报','wwcorp',1000002,'人事',1,'日',2,'select 1',"
        "'http://域名/wxreport/view/tplQueryReport/search.php',0),"
        "(33,'销售周报','wwcorp',1000003,'销售',2,'周',1,'select 2','',1);"
        "insert into dbo.w_reportdet(reportid,sort,querytypename,queryname,querysql) values "
        "(31,0,'datetimeformat','月份',''),(31,10,'Combox','部门','select id,name from wx_department');"
        "insert into dbo.w_reportauth(reportid,userid) values "
        "(31,'zhangsan'),(31,'lisi'),(31,'wangwu'),(33,'zhangsan')");
}

void TestReportWindows::cleanup()
{
    // Fails the test when a scripted prompt was never shown or an unexpected one appeared, and
    // report() says which.
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    Prompt::setInstance(nullptr);
    delete m_prompt;
}

void TestReportWindows::reportsOfTheChosenApplicationWithControls()
{
    TfrmWXDataReport window(nullptr);
    window.resize(1180, 640);
    window.show();
    // The grid fills asynchronously, so QTRY waits for the two reports of application 1000002.
    QTRY_COMPARE(window.model()->rowCount(), 2);
    QCOMPARE(Child<QLabel>(&window, "_LabelCorp")->text(), QString("企业ID: wwcorp"));
    QCOMPARE(Child<QLabel>(&window, "_LabelAgent")->text(), QString("自建应用:考勤(1000002)"));
    // Control tools stay disabled until a report is current. Selecting row 0 (report 31) loads its
    // two controls.
    QVERIFY(!window.controlTools()->isEnabled());
    window.listView()->setCurrentIndex(window.model()->index(0, 0));
    QCOMPARE(window.model()->gridRow(0).cells[ReportGrid::Name], QString("考勤月报"));
    QTRY_COMPARE(window.controlList()->topLevelItemCount(), 2);
    QVERIFY(window.controlTools()->isEnabled());

    // A new control proposes the last sort + 10; OK without a field name warns and keeps the dialog.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入数据字段名称.");
    // The proposed sort is 20: the last control's sort of 10 plus 10. The warning is scripted
    // before the first OK, and the dialog must still be visible after it.
    WhenOpen<TfrmEditData_ReportDet>([](TfrmEditData_ReportDet *d) {
        QCOMPARE(d->windowTitle(), QString("新建控件"));
        QCOMPARE(d->statusText(), QString("考勤月报"));
        QCOMPARE(Child<QSpinBox>(d, "_Sort")->value(), 20);
        ClickOk(d);
        QVERIFY(d->isVisible());
        Child<QLineEdit>(d, "_QueryName")->setText("姓名");
        Child<QComboBox>(d, "_QueryCondition")->setCurrentText("like");
        Child<QPlainTextEdit>(d, "_QuerySql")
            ->setPlainText("select name from wx_userlist where name like '%1%';");
        SaveScreenshot(d, "TfrmEditData_ReportDet");
        ClickOk(d);
    });
    Trigger(&window, "_AddControl");
    // The list grows only once the dialog has closed, and the stored row shows the session user as
    // updateemp.
    QCOMPARE(window.controlList()->topLevelItemCount(), 3);
    QCOMPARE(sql("select concat_ws('|',sort,queryname,querycondition,querysql,updateemp) from "
                 "dbo.w_reportdet where "
                 "queryname='姓名'"),
             QString("20|姓名|like|select name from wx_userlist where name like '%1%';|ADMIN"));

    // The window shows what the server stored, the editor as the session's user.
    window.controlList()->setCurrentItem(window.controlList()->topLevelItem(1));
    // Row 1 is 部门 (sort 10). After its sort becomes 30, the test expects it at row 2, behind 姓名 at
    // 20.
    WhenOpen<TfrmEditData_ReportDet>([](TfrmEditData_ReportDet *d) {
        QCOMPARE(d->windowTitle(), QString("编辑控件 - 部门"));
        Child<QSpinBox>(d, "_Sort")->setValue(30);
        ClickOk(d);
    });
    Trigger(&window, "_EditControl");
    QCOMPARE(window.controlList()->topLevelItem(2)->text(2), QString("部门"));
    SaveScreenshot(&window, "TfrmWXDataReport");

    // Another application: its reports only, no controls until a report is chosen.
    QTreeWidgetItem *sales = window.agentTree()->topLevelItem(0)->child(1);
    QCOMPARE(sales->text(0), QString("销售(1000003)"));
    emit window.agentTree()->itemDoubleClicked(sales, 0);
    QTRY_COMPARE(window.model()->rowCount(), 1);
    QCOMPARE(window.model()->gridRow(0).cells[ReportGrid::Name], QString("销售周报"));
    QCOMPARE(window.controlList()->topLevelItemCount(), 0);
    QVERIFY(!window.controlTools()->isEnabled());
}

void TestReportWindows::newReportKeepsItsSqlAsText()
{
    TfrmWXDataReport window(nullptr);
    window.show();
    QTRY_COMPARE(window.model()->rowCount(), 2);
    // The text mixes quotes, percent signs, a semicolon and a trailing comment to show it is
    // stored exactly as typed.
    const QString typed = "select * from t where a='x' and b like '%11%'; -- ";
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入报表名称.");
    // The dialog is prefilled from CurrentCorp. OK with no report name warns and leaves the dialog
    // open.
    WhenOpen<TfrmEditData_Report>([&](TfrmEditData_Report *d) {
        QCOMPARE(d->windowTitle(), QString("新建报表"));
        QCOMPARE(Child<QLineEdit>(d, "_corpid")->text(), QString("wwcorp"));
        QCOMPARE(Child<QLineEdit>(d, "_agentid")->text(), QString("考勤(1000002)"));
        QCOMPARE(Child<QComboBox>(d, "_AuthType")->currentText(), QString("报表授权"));
        ClickOk(d);
        QVERIFY(d->isVisible());
        Child<QLineEdit>(d, "_ReportName")->setText("加班统计");
        d->setLinkTemplate(0);
        d->setListTitle();
        auto *text = Child<QPlainTextEdit>(d, "_TxtSql");
        text->setPlainText(typed);
        // With the cursor at the end, btnInsertUserId appends @USERID, so the stored txtsql is
        // typed followed by @USERID.
        text->moveCursor(QTextCursor::End);
        QTest::mouseClick(Child<QPushButton>(d, "btnInsertUserId"), Qt::LeftButton);
        SaveScreenshot(d, "TfrmEditData_Report");
        ClickOk(d);
    });
    Trigger(&window, "_NewReport");
    QCOMPARE(window.model()->rowCount(), 3);
    // The new report is appended as row 2. Its id is the key for the database checks below.
    const GridRow &added = window.model()->gridRow(2);
    QCOMPARE(added.cells[ReportGrid::Name], QString("加班统计"));
    QCOMPARE(added.cells[ReportGrid::UpdateEmp], QString("ADMIN"));
    // The stored row carries the link of template 0, the list title @LIST, creator ADMIN, authtype
    // 2 and status 1.
    QCOMPARE(
        sql(QString(
                "select concat_ws('|',corpid,agentid,sqltitle,txtsql,linkurl,createemp,authtype,status) from "
                "dbo.w_report where reportid=%1")
                .arg(added.id)),
        QString("wwcorp|1000002|@LIST|") + typed
            + "@USERID|http://域名/wxreport/view/tplQueryGroupReport/searchGroup.php|ADMIN|2|1");

    // Editing rewrites the row; the creator stays.
    sql(QString("update dbo.w_report set createemp='someone' where reportid=%1").arg(added.id));
    window.listView()->setCurrentIndex(window.model()->index(2, 0));
    WhenOpen<TfrmEditData_Report>([](TfrmEditData_Report *d) {
        QCOMPARE(d->windowTitle(), QString("编辑报表 - 加班统计"));
        Child<QLineEdit>(d, "_ReportName")->setText("加班统计表");
        ClickOk(d);
    });
    Trigger(&window, "_EditReport");
    QCOMPARE(window.model()->gridRow(2).cells[ReportGrid::Name], QString("加班统计表"));
    QCOMPARE(
        sql(QString(
                "select concat_ws('|',reportname,createemp,updateemp) from dbo.w_report where reportid=%1")
                .arg(added.id)),
        QString("加班统计表|someone|ADMIN"));
}

void TestReportWindows::deletingReportsTakesControlsAndGrants()
{
    TfrmWXDataReport window(nullptr);
    window.show();
    QTRY_COMPARE(window.model()->rowCount(), 2);
    // With nothing selected, deleting only warns. After selectAll the question names the 2 rows
    // and is answered yes.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请选择要处理的项.");
    Trigger(&window, "_DeleteReport");
    window.listView()->selectAll();
    m_prompt->expectQuestion("是否要删除所选 2条记录 ? (提醒：删除后将不可恢复)", true);
    m_prompt->expect(ScriptedPrompt::Kind::Information, "成功删除 2 条记录.");
    Trigger(&window, "_DeleteReport");
    QTRY_COMPARE(window.model()->rowCount(), 0);
    // Only report 33 survives. Both controls of 31 are gone, and only 33's grant is left, so the
    // result is "33:0:33".
    QCOMPARE(sql("select concat_ws(':',(select string_agg(reportid::text,',') from dbo.w_report),(select "
                 "count(*) from "
                 "dbo.w_reportdet),(select string_agg(reportid::text,',') from dbo.w_reportauth))"),
             QString("33:0:33"));
}

void TestReportWindows::reportToMembers()
{
    TfrmReportAuth window(nullptr);
    window.resize(900, 480);
    window.show();
    // The box offers three entries, one per seeded wx_agentlist row across both corporations, and
    // starts on the current application.
    QTRY_COMPARE(window.reportList()->topLevelItemCount(), 2);
    QCOMPARE(window.agentBox()->count(), 3);
    QCOMPARE(window.agentBox()->currentText(), QString("wwcorp:考勤(1000002)"));
    QVERIFY(!window.memberTools()->isEnabled());
    QCOMPARE(window.memberList()->topLevelItemCount(), 0);
    // Find: the first hit may be the first report, the next one directly follows, then round again.
    auto *keyword = Child<QLineEdit>(&window, "_KeywordReport");
    // Each Return moves to the next report whose name holds the keyword and wraps after the last:
    // 31, 32, then 31 again. The member list follows the current report.
    keyword->setText("考勤");
    QStringList hits;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(keyword, Qt::Key_Return);
        hits << window.reportTitle();
    }
    QCOMPARE(hits, (QStringList {"[31]考勤月报", "[32]考勤日报", "[31]考勤月报"}));
    QCOMPARE(window.reportTitle(), QString("[31]考勤月报"));
    // The deleted member and the other corporation's namesake are not members of this report.
    QCOMPARE(window.memberList()->topLevelItemCount(), 2);
    QCOMPARE(window.memberList()->topLevelItem(1)->text(2), QString("张三"));
    SaveScreenshot(&window, "TfrmReportAuth-reports");

    window.memberList()->topLevelItem(0)->setSelected(true); // lisi
    m_prompt->expectQuestion("是否要删除选中成员?", true);
    m_prompt->expect(ScriptedPrompt::Kind::Information, "成功删除 1 项.");
    Trigger(&window, "_DeleteMember");
    QCOMPARE(window.memberList()->topLevelItemCount(), 1);

    // Granting lisi back, and zhangsan again: one row each. Only this corporation's people are offered.
    WhenOpen<TfrmSelectFromMulti>(
        [](TfrmSelectFromMulti *d) {
            QCOMPARE(d->tree()->memberCount(), 3); // zhangsan twice, lisi
            d->moveAllRight();
            QCOMPARE(d->chosen()->rowCount(), 2);
            ClickOk(d);
        },
        [](TfrmSelectFromMulti *d) { return d->tree()->nodeCount() > 0; });
    Trigger(&window, "_AddMember");
    QCOMPARE(window.memberList()->topLevelItemCount(), 2);
    // The hidden grant to wangwu is still in the table, and zhangsan appears once.
    QCOMPARE(sql("select string_agg(userid,',' order by userid) from dbo.w_reportauth where reportid=31"),
             QString("lisi,wangwu,zhangsan"));

    // Another application: its reports; the chosen report is forgotten.
    window.agentBox()->setCurrentIndex(1);
    QCOMPARE(window.reportList()->topLevelItemCount(), 1);
    QCOMPARE(window.reportList()->topLevelItem(0)->text(4), QString("销售周报"));
    QVERIFY(!window.memberTools()->isEnabled());
    QCOMPARE(window.memberList()->topLevelItemCount(), 0);
}

void TestReportWindows::memberToReports()
{
    TfrmReportAuth window(nullptr);
    window.resize(900, 480);
    window.show();
    QTRY_COMPARE(window.reportList()->topLevelItemCount(), 2);
    // Page 1 lists the members in a contact tree of this corporation's live members only, so
    // zhaoliu of wwother has no node.
    window.pages()->setCurrentIndex(1);
    ContactTreeModel *tree = window.tree();
    QCOMPARE(tree->memberCount(), 3); // this corporation's live members: zhangsan in two departments, lisi
    QVERIFY(tree->nodesWithUserId("zhaoliu").isEmpty());
    QVERIFY(!window.reportTools()->isEnabled());
    const QList<int> copies = tree->nodesWithUserId("zhangsan");
    QCOMPARE(copies.size(), 2);
    QTreeView *view = window.memberTree();
    view->expandAll();
    // zhangsan has a node in each of his two departments. The first copy is clicked and then
    // double-clicked at its visual centre to choose him.
    const QModelIndex at = tree->indexOf(copies.first());
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    QTRY_COMPARE(window.memberTitle(), QString("[zhangsan]张三"));
    QVERIFY(window.reportTools()->isEnabled());
    // Both copies carry the mark; the member's reports of this corporation, of any application.
    QCOMPARE(tree->node(copies[0]).ImageIndex, 86);
    QCOMPARE(tree->node(copies[1]).ImageIndex, 86);
    // His reports are 31 and 33, which belong to different applications of this corporation.
    QCOMPARE(window.memberReportList()->topLevelItemCount(), 2);
    QCOMPARE(RowOf(window.memberReportList(), 4, "考勤月报"), 0);

    // Offered: the application's reports zhangsan does not hold yet (32); granted twice, one row.
    WhenOpen<TfrmSelectFromMulti2>(
        [](TfrmSelectFromMulti2 *d) {
            QCOMPARE(d->reports()->rowCount(), 1);
            d->moveAll(true);
            ClickOk(d);
        },
        [](TfrmSelectFromMulti2 *d) { return d->reports()->rowCount() > 0; });
    Trigger(&window, "_AddReport");
    QCOMPARE(window.memberReportList()->topLevelItemCount(), 3);
    QCOMPARE(sql("select count(*) from dbo.w_reportauth where userid='zhangsan' and reportid=32"),
             QString("1"));
    SaveScreenshot(&window, "TfrmReportAuth-members");

    // With no report selected, deleting only warns. Then 考勤日报 is selected, confirmed and removed,
    // leaving grants 31 and 33.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请选中要删除的报表.");
    Trigger(&window, "_DeleteReport");
    window.memberReportList()
        ->topLevelItem(RowOf(window.memberReportList(), 4, "考勤日报"))
        ->setSelected(true);
    m_prompt->expectQuestion("是否要删除选中报表?", true);
    m_prompt->expect(ScriptedPrompt::Kind::Information, "成功删除 1 项.");
    Trigger(&window, "_DeleteReport");
    QCOMPARE(window.memberReportList()->topLevelItemCount(), 2);
    QCOMPARE(sql("select string_agg(reportid::text,',' order by reportid) from dbo.w_reportauth where "
                 "userid='zhangsan'"),
             QString("31,33"));

    // A double click beside the nodes forgets the member.
    window.chooseMember(-1);
    QVERIFY(!window.reportTools()->isEnabled());
    QCOMPARE(window.memberReportList()->topLevelItemCount(), 0);
    QCOMPARE(tree->node(copies[0]).ImageIndex == 86, false);
}

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
