// The console windows on the real TolvServer and PostgreSQL: the data centre's grid, the edit
// dialog, the selection dialogs and the template editor, driven as a user would.
#include "PgFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "TestClock.h"
#include "console/CorpDataGrid.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "console/ui/TfrmEditData.h"
#include "console/ui/TfrmTemplateAdmin.h"
#include "console/ui/TfrmTemplateModi.h"
#include "console/ui/TfrmWXDataCentre.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/NodeCheckProxy.h"
#include "contacts/ui/TfrmSelectFrom.h"
#include "contacts/ui/TfrmSelectFromMulti.h"
#include "contacts/ui/TfrmSelectFromMulti2.h"
#include "wecom/WxCorp.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
// The same non-ASCII password starts the server and then logs in, so it has to survive both paths
// unchanged for initTestCase to get a token.
const QString kAdminPassword = QStringLiteral("Adm1n-窗口");

// findChild searches every level below w by object name; a missing child gives a warning and a
// null result, so any caller that dereferences the result needs that name to exist.
template<typename T> T *Child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

// QVERIFY inside a void helper only returns from the helper, so a missing button records a failure
// while the calling test goes on.
void Click(QWidget *w, const char *button)
{
    QPushButton *b = Child<QPushButton>(w, button);
    QVERIFY(b);
    b->click();
}
} // namespace

class TestConsoleWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void dataCentreShowsPage2Of3();
    void linkErrorLeavesTheWindowUsable();
    void editDialogChecksInOrder();
    void unconfirmedSaveAddsNoRow();
    void selectFromPicksOneMember();
    void grantingMembersTwiceLeavesOneRowEach();
    void grantingReportsTwiceLeavesOneRowEach();
    void templateEditorRefusesABigPicture();

private:
    // Any error text is only printed as a warning, so a failed statement shows up as a wrong value
    // in the caller's QCOMPARE.
    QString sql(const QString &s)
    {
        QString error;
        const QString out = m_server.sql(s, &error);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return out;
    }
    ServerProcess m_server;
    TestClock m_clock;
    // Replaced for each test in init and deleted in cleanup, so expectations never carry over from
    // one test to the next.
    ScriptedPrompt *m_prompt = nullptr;
};

void TestConsoleWindows::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    // The remote helpers are pointed at the freshly started server's port; several tests later
    // move them to port 1 and back.
    SetRemoteServer("127.0.0.1", m_server.port());
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty());
    CurrentCorp().CorpId = "wwcorp01";
    CurrentCorp().AgentId = "1000002";
    Clock::setInstance(&m_clock);
    // Start times are based on yesterday, so every seeded row has already started.
    const qint64 yesterday = LocalSeconds(QDateTime::currentDateTime().addDays(-1));
    // Seeds 250 rows with g from 1 to 250: datatag comes out as 7810, 7820 or 7830; userid is
    // empty when g%3==0 (83 rows), which leaves 167 rows for zhangsan; every even g has expiretime
    // 0; every fifth g (50 rows) has utemplate 1.
    sql("insert into dbo.wx_department(corpid,id,name,parentid) values ('wwcorp01',1,'总公司',0),"
        "('wwcorp01',2,'研发部',1),('wwcorp01',3,'市场部',1);"
        "insert into dbo.wx_userlist(corpid,userid,name,department) values "
        "('wwcorp01','zhangsan','张三','[2]'),"
        "('wwcorp01','lisi','李四','[2,3]'),('wwcorp01','wangwu','王五','[3]');"
        "insert into dbo.wx_agentlist(corpid,agentid,name) values ('wwcorp01',1000002,'考勤'),"
        "('wwcorp01',1000003,'工资条');"
        "insert into dbo.wx_template(name,url) values ('周报卡片','http://example.com/tpl');"
        "insert into dbo.w_report(reportname,groupid,fcategory,status) values ('日报','销售','日',1),"
        "('周报','销售','周',1),('月报','财务','月',0);"
        "insert into "
        "dbo.corpdata(corpid,agentid,datatag,keyword,title,userid,content,starttime,expiretime,utemplate)"
        " select 'wwcorp01',1000002,7800+10*(1+g%3),'标签'||g,'标题'||g,case when g%3=0 then '' else "
        "'zhangsan' end,"
        " '内容 {姓名} '||g,"
        + QString::number(yesterday) + "+g, case when g%2=0 then 0 else " + QString::number(yesterday)
        + "+86400*30 end, case when g%5=0 then 1 else 0 end"
          " from generate_series(1,250) g");
}

void TestConsoleWindows::cleanupTestCase()
{
    // The test clock is uninstalled before the server stops, so nothing reads a clock this object
    // no longer provides.
    Clock::setInstance(nullptr);
    m_server.stop();
}

void TestConsoleWindows::init()
{
    m_prompt = new ScriptedPrompt;
    Prompt::setInstance(m_prompt);
}

void TestConsoleWindows::cleanup()
{
    // Fails the test when the scripted prompt is not done, printing its report, so an expected
    // dialog that never appeared is caught.
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    Prompt::setInstance(nullptr);
    delete m_prompt;
}

void TestConsoleWindows::dataCentreShowsPage2Of3()
{
    TfrmWXDataCentre window(nullptr);
    window.resize(1280, 720);
    window.show();
    // The first page arrives only after events are processed, so this polls. At 100 rows a page,
    // 250 rows make 3 pages.
    QTRY_COMPARE(window.model()->rowCount(), 100);
    QVERIFY(!window.isBusy());
    QCOMPARE(window.statusText(), QString(" 第 1 页 共 3 页  [总记录数: 250]"));
    Click(&window, "btnNext");
    QCOMPARE(window.statusText(), QString(" 第 2 页 共 3 页  [总记录数: 250]"));
    // The page after page 1 is full as well; only page 3 holds the remaining 50 rows.
    QCOMPARE(window.model()->rowCount(), 100);
    // Names from the lookups; hidden columns stay hidden.
    QCOMPARE(window.model()->gridRow(0).cells[CorpDataGrid::AgentName], QString("考勤"));
    // The tag column is hidden even though every record has a tag.
    QVERIFY(window.listView()->isColumnHidden(CorpDataGrid::DataTag));
    window.listView()->header()->resizeSection(CorpDataGrid::Content, 220);
    SaveScreenshot(&window, "TfrmWXDataCentre");
    Click(&window, "btnNext");
    Click(&window, "btnNext");
    QCOMPARE(window.model()->page(), 3);
    // 250 - 2*100 = 50 rows left on the last page.
    QCOMPARE(window.model()->rowCount(), 50);
    // A search by member name from page 3 goes back to page 1.
    Child<QComboBox>(&window, "_fields")->setCurrentIndex(5);
    Child<QLineEdit>(&window, "_Keyword")->setText("张");
    Click(&window, "btnSearch");
    QCOMPARE(window.statusText(), QString(" 第 1 页 共 2 页  [总记录数: 167]"));
}

void TestConsoleWindows::linkErrorLeavesTheWindowUsable()
{
    TfrmWXDataCentre window(nullptr);
    window.show();
    QTRY_COMPARE(window.model()->rowCount(), 100);
    const QString status = window.statusText();
    // Port 1 has no listener, so the next request fails and one error prompt is expected.
    SetRemoteServer("127.0.0.1", 1); // nobody listens there
    m_prompt->expect(ScriptedPrompt::Kind::Error);
    Click(&window, "btnNext");
    // After the failure the window must not be left busy, and the rows and status of page 1 stay
    // as they were.
    QVERIFY(!window.isBusy());
    QCOMPARE(window.model()->rowCount(), 100);
    QCOMPARE(window.statusText(), status);
    SetRemoteServer("127.0.0.1", m_server.port());
    Click(&window, "btnNext");
    // The page reached after the port is restored is page 2, which shows that the failed click did
    // not move the page.
    QCOMPARE(window.statusText(), QString(" 第 2 页 共 3 页  [总记录数: 250]"));
}

void TestConsoleWindows::editDialogChecksInOrder()
{
    CorpDataGrid grid;
    grid.loadLookups();
    // The dialog takes the lookups loaded from the server, which are used below to fill the member
    // name and the template list.
    TfrmEditData dialog(grid.lookups(), nullptr);
    dialog.setWindowTitle("新建个人数据");
    CorpDataRecord r;
    // 7820 is the kind for which this dialog shows the member panel.
    r.kind = 7820;
    r.agentId = "1000002";
    dialog.setRecord(r, true);
    dialog.show();
    QVERIFY(Child<QWidget>(&dialog, "_PanelUserID")->isVisible());
    // Each accept stops at the first missing field, in this order: tag, start time, content. Each
    // expect queues the one warning that the next accept must raise.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入交互标签.");
    dialog.accept();
    Child<QLineEdit>(&dialog, "_Keyword")->setText("工资");
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入有效开始时间.");
    dialog.accept();
    Child<QLineEdit>(&dialog, "_StartTime")->setText("2026/12/24 08:00:00");
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入消息内容.");
    dialog.accept();
    // A typed member found by the start of its id fills its name.
    QLineEdit *member = Child<QLineEdit>(&dialog, "_CodeID");
    member->setText("zhang");
    // memberLeft completes the prefix "zhang" to the only matching id and fills the name field
    // from the lookups.
    dialog.memberLeft();
    QCOMPARE(member->text(), QString("zhangsan"));
    QCOMPARE(Child<QLineEdit>(&dialog, "_Tagname")->text(), QString("张三"));
    // An id with no match raises the no-data warning. It is then set back to zhangsan so that the
    // final save has a valid member.
    member->setText("nobody");
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "没有符合条件的数据");
    dialog.memberLeft();
    member->setText("zhangsan");
    dialog.memberLeft();
    // Snippets go in at the caret; the clipboard is left alone.
    QApplication::clipboard()->setText("剪贴板");
    auto *content = Child<QPlainTextEdit>(&dialog, "_Content");
    content->setPlainText("您好,!");
    QTextCursor c = content->textCursor();
    // Position 3 falls after "您好,", so the snippet lands between the comma and "!".
    c.setPosition(3);
    content->setTextCursor(c);
    dialog.insertSnippet("{姓名}");
    QCOMPARE(content->toPlainText(), QString("您好,{姓名}!"));
    QCOMPARE(QApplication::clipboard()->text(), QString("剪贴板"));
    // Template index 1 is stored as utemplate 1, which the query below checks.
    Child<QComboBox>(&dialog, "_Template")->setCurrentIndex(1);
    Child<QLineEdit>(&dialog, "_title")->setText("十二月工资");
    SaveScreenshot(&dialog, "TfrmEditData");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // A saved record carries the uniqid the server assigned, which is used to read the row back.
    QVERIFY(dialog.record().id > 0);
    QCOMPARE(sql("select userid||'|'||content||'|'||utemplate from dbo.corpdata where uniqid="
                 + QString::number(dialog.record().id)),
             QString("zhangsan|您好,{姓名}!|1"));
    // Deleting the row keeps the total at 250, which the later tests compare against.
    sql("delete from dbo.corpdata where uniqid=" + QString::number(dialog.record().id));
}

void TestConsoleWindows::unconfirmedSaveAddsNoRow()
{
    TfrmWXDataCentre window(nullptr);
    window.show();
    QTRY_COMPARE(window.model()->rowCount(), 100);
    bool acted = false;
    // newData does not return until its dialog closes, so the dialog is driven from a zero timer
    // that fires inside that call. The check on acted after it returns proves the lambda ran.
    QTimer::singleShot(0, this, [&] {
        TfrmEditData *d = window.editDialog();
        // Kind 7810 hides the member panel. isVisibleTo is used because the panel's state relative
        // to the dialog is what counts here.
        QVERIFY(!Child<QWidget>(d, "_PanelUserID")->isVisibleTo(d)); // public data: no member
        Child<QLineEdit>(d, "_Keyword")->setText("t");
        Child<QLineEdit>(d, "_StartTime")->setText("2026-12-24");
        Child<QPlainTextEdit>(d, "_Content")->setPlainText("c");
        SetRemoteServer("127.0.0.1", 1);
        m_prompt->expect(ScriptedPrompt::Kind::Error);
        // The save fails on port 1: one error is shown, the dialog must stay open, and it is then
        // cancelled.
        d->accept(); // the link fails: shown, the dialog stays
        QVERIFY(d->isVisible());
        SetRemoteServer("127.0.0.1", m_server.port());
        d->reject();
        acted = true;
    });
    window.newData(7810, "新建公共数据");
    QVERIFY(acted);
    // Cancelling after a failed save leaves both the page and the total as they were.
    QCOMPARE(window.model()->rowCount(), 100);
    QCOMPARE(window.model()->recordCount(), qint64(250));
    // Confirmed: one row more, shown at once.
    QTimer::singleShot(0, this, [&] {
        TfrmEditData *d = window.editDialog();
        Child<QLineEdit>(d, "_Keyword")->setText("t");
        Child<QLineEdit>(d, "_StartTime")->setText("2026-12-24");
        Child<QPlainTextEdit>(d, "_Content")->setPlainText("c");
        d->accept();
    });
    window.newData(7810, "新建公共数据");
    // A confirmed save appends the new row to the current page as row 100 and raises the total to
    // 251, which still fits in 3 pages.
    QCOMPARE(window.model()->rowCount(), 101);
    QCOMPARE(window.statusText(), QString(" 第 1 页 共 3 页  [总记录数: 251]"));
    QCOMPARE(window.model()->gridRow(100).cells[CorpDataGrid::AgentName], QString("考勤"));
    // The appended row is deleted so the total goes back to 250.
    sql("delete from dbo.corpdata where uniqid=" + QString::number(window.model()->gridRow(100).id));
}

void TestConsoleWindows::selectFromPicksOneMember()
{
    TfrmSelectFrom dialog(nullptr);
    dialog.setStatement(CorpDataLookups::memberStatement());
    dialog.show();
    // Only the three wwcorp01 members are listed; polling waits for the statement's rows to load.
    QTRY_COMPARE(dialog.list()->model()->rowCount(), 3);
    SaveScreenshot(&dialog, "TfrmSelectFrom");
    // With no current row, OK warns and the dialog stays open.
    dialog.list()->setCurrentIndex(QModelIndex());
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请选择项");
    Click(&dialog, "btnOk");
    // Row 1 of the list is wangwu in the order the statement returns.
    dialog.list()->setCurrentIndex(dialog.list()->model()->index(1, 0));
    Click(&dialog, "btnOk");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenId(), QString("wangwu"));
    QCOMPARE(dialog.chosenName(), QString("王五"));
}

void TestConsoleWindows::grantingMembersTwiceLeavesOneRowEach()
{
    // Two rounds grant the same members; the final query shows the second round added no duplicate
    // rows.
    for (int round = 0; round < 2; ++round) {
        TfrmSelectFromMulti dialog(nullptr);
        dialog.setReportId(7);
        dialog.show();
        QTRY_VERIFY(dialog.tree()->memberCount() > 0);
        // lisi is in two departments: chosen once, by double click and again through its check.
        const QList<int> lisi = dialog.tree()->nodesWithUserId("lisi");
        QCOMPARE(lisi.size(), 2);
        dialog.addNode(lisi[0]);
        dialog.checks()->setData(dialog.checks()->mapFromSource(dialog.tree()->indexOf(lisi[1])), Qt::Checked,
                                 Qt::CheckStateRole);
        // Adding lisi by node and again through its check still leaves one chosen row, because the
        // second node carries the same user id.
        dialog.moveCheckedRight();
        QCOMPARE(dialog.chosen()->rowCount(), 1);
        dialog.moveAllRight();
        // Moving everything right brings in zhangsan and wangwu, giving 3 distinct users.
        QCOMPARE(dialog.chosen()->rowCount(), 3);
        if (round == 0) {
            dialog.treeView()->expandAll();
            SaveScreenshot(&dialog, "TfrmSelectFromMulti");
        }
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(sql("select string_agg(userid, ',' order by userid) from dbo.w_reportauth where reportid=7"),
             QString("lisi,wangwu,zhangsan"));
}

void TestConsoleWindows::grantingReportsTwiceLeavesOneRowEach()
{
    // Two rounds again, so that granting the same reports a second time adds no rows.
    for (int round = 0; round < 2; ++round) {
        TfrmSelectFromMulti2 dialog(nullptr);
        dialog.setStatement(
            "select groupid, fcategory, reportid, reportname, status from w_report order by reportid");
        dialog.setUserId("lisi");
        dialog.show();
        QTRY_COMPARE(dialog.reports()->rowCount(), 3);
        dialog.reportView()->selectionModel()->select(
            dialog.reports()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dialog.moveSelected(true);
        // With reports ordered by reportid, row 1 is 周报. Column 4 of the chosen model holds
        // reportname, the fifth selected column.
        QCOMPARE(dialog.chosen()->item(0, 4)->text(), QString("周报"));
        dialog.moveAll(true);
        QCOMPARE(dialog.chosen()->rowCount(), 3);
        if (round == 0)
            SaveScreenshot(&dialog, "TfrmSelectFromMulti2");
        dialog.accept();
    }
    // The 4 counts the three reports plus report 7, granted to lisi by the test before this one;
    // test functions run in declaration order.
    QCOMPARE(sql("select count(*) from dbo.w_reportauth where userid='lisi'"), QString("4")); // 3 + report 7
    // Nothing left to grant: said, and closed with OK.
    TfrmSelectFromMulti2 none(nullptr);
    // "where 1=0" returns no reports, so showing the dialog raises the information prompt and the
    // dialog closes as accepted; polling waits for that to happen.
    none.setStatement("select groupid, fcategory, reportid, reportname, status from w_report where 1=0");
    m_prompt->expect(ScriptedPrompt::Kind::Information, "没有可授权的报表.");
    none.show();
    QTRY_COMPARE(none.result(), int(QDialog::Accepted));
}

void TestConsoleWindows::templateEditorRefusesABigPicture()
{
    QTemporaryDir dir;
    // 450*450*3 is 607,500 bytes of pixel data, so the BMP is over the 500KB limit, while the
    // single-colour PNG stays small.
    QImage big(450, 450, QImage::Format_RGB888);
    big.fill(Qt::blue);
    QVERIFY(big.save(dir.filePath("big.bmp")));
    QImage cover(640, 320, QImage::Format_RGB888);
    cover.fill(QColor(40, 120, 200));
    QVERIFY(cover.save(dir.filePath("cover.png")));
    TfrmTemplateModi editor(nullptr);
    // An empty record opens the editor as a new template, hence the title checked next.
    editor.setTemplate(TemplateRecord(), QByteArray());
    editor.show();
    QCOMPARE(editor.windowTitle(), QString("新建模版"));
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "图片过大,请选择500KB以下的图片");
    editor.choosePicture(dir.filePath("big.bmp"));
    // The rejected picture leaves the editor open, so the smaller cover can be chosen in its
    // place.
    editor.choosePicture(dir.filePath("cover.png"));
    Child<QLineEdit>(&editor, "_name")->setText("月报卡片");
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请输入链接地址.");
    // With no URL, save warns and returns false.
    QVERIFY(!editor.save());
    Child<QLineEdit>(&editor, "_url")->setText("http://域名:端口/tpl/index.aspx?id=[%s] ");
    SaveScreenshot(&editor, "TfrmTemplateModi");
    m_prompt->expect(ScriptedPrompt::Kind::Information, "保存完成,请确定");
    QVERIFY(editor.save());
    // A successful save gives the record a picture URL.
    QVERIFY(!editor.record().picUrl.isEmpty());

    // The manager names the business data that uses a template before deleting it.
    TfrmTemplateAdmin admin(nullptr);
    admin.show();
    // Two templates: the seeded one plus the one just saved.
    QCOMPARE(admin.templateCount(), 2);
    SaveScreenshot(&admin, "TfrmTemplateAdmin");
    admin.list()->setCurrentIndex(admin.list()->model()->index(0, 0));
    admin.list()->selectionModel()->select(admin.list()->model()->index(0, 0), QItemSelectionModel::Select);
    // Template 1 is used by the 50 seeded rows, so the manager asks first. Answering no keeps both
    // templates.
    m_prompt->expectQuestion("有 50 条业务数据使用所选模版", false);
    admin.deleteTemplates();
    QCOMPARE(admin.templateCount(), 2);
}

QTEST_MAIN(TestConsoleWindows)
#include "tst_consolewindows.moc"
