// The business data import window on the real TolvServer: a file previewed, a refused row shown in
// red with why and nothing stored until every checked row passes, a second run warned; the batch
// tool, the templates, the row menu and the details view, each through its control.
#include "ButtonClick.h"
#include "PgFixture.h"
#include "PythonFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "console/ConsoleKinds.h"
#include "console/RemoteHelpers.h"
#include "console/ui/TfrmImportCorpData.h"
#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"
#include "wecom/WxCorp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// One server and one scripted prompt serve all three tests. The prompt is installed in
// initTestCase, so every message box the windows open is answered from the script, and each test
// must use up its expectations, as prompt.done() checks.
class TestImportWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewImportAndWarn();
    void workbookThroughGuide();
    void batchToolTemplatesAndRowMenu();

private:
    ServerProcess m_server;
    ScriptedPrompt m_prompt;
};

namespace {
// A toolbar entry is clicked on its button; an entry of a menu is chosen.
void Choose(QWidget *window, const char *name)
{
    // The action is found by its object name; a missing one records the failure and returns from
    // Choose.
    auto *action = window->findChild<QAction *>(QString::fromLatin1(name));
    QVERIFY2(action, name);
    // Prefer the toolbar button bound to the action, so the click goes through the widget as a
    // user's would.
    for (QToolBar *bar : window->findChildren<QToolBar *>())
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action))) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    // Actions with no toolbar button, such as row menu entries, are triggered directly.
    action->trigger();
}
} // namespace

void TestImportWindow::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, QStringLiteral("Adm1n-导入窗")), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    QVERIFY(!remote_login("admin", QStringLiteral("Adm1n-导入窗")).token.isEmpty());
    // AgentId 1000002 matches the only application seeded for wwwin below.
    CurrentCorp().CorpId = "wwwin";
    CurrentCorp().AgentId = "1000002";
    Prompt::setInstance(&m_prompt);
    // Two members of wwwin are known by id and by name, which the rows of the tests resolve
    // against.
    m_server.sql("insert into dbo.wx_agentlist(corpid,agentid,name) values ('wwwin',1000002,'考勤');"
                 "insert into dbo.wx_userlist(corpid,userid,name) values ('wwwin','zhangsan','张三'),"
                 "('wwwin','lisi','李四')");
}

void TestImportWindow::cleanupTestCase()
{
    Prompt::setInstance(nullptr);
    m_server.stop();
}

void TestImportWindow::previewImportAndWarn()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("工资.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A header line and three rows: the first names a member only by name, the second has the
    // unknown id nobody, the third has lisi and no end.
    f.write("开始\t结束\t标签\t标题\t成员ID\t姓名\t内容\n"
            "2026-12-01\t2026-12-31\t工资\t十二月工资\t\t张三\t基本工资 8000\n"
            "2026-12-01\t2026-12-31\t工资\t十二月工资\tnobody\t\t基本工资 7000\n"
            "2026-12-01\t\t工资\t十二月工资\tlisi\t\t基本工资 9000\n");
    f.close();
    TfrmImportCorpData w(ConsoleKind::PersonalData, ConsoleKindText(ConsoleKind::PersonalData), nullptr);
    w.show();
    // Loading reports how many rows it read.
    m_prompt.expect(ScriptedPrompt::Kind::Information, "共处理 3 条记录");
    QVERIFY(w.loadFile(f.fileName(), CorpDataImport::Separator::Tab));
    QCOMPARE(w.list()->topLevelItemCount(), 3);
    // One refused row stops the import: nothing is stored, the row is shown and selected.
    m_prompt.expectQuestion("共 3 条记录", true);
    Choose(&w, "_Start");
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QCOMPARE(m_server.sql("select count(*) from dbo.corpdata"), QString("0"));
    QCOMPARE(w.list()->topLevelItemCount(), 3);
    // Column 8 holds the status with the refusal text.
    QCOMPARE(w.list()->topLevelItem(1)->text(8),
             QString("状态:[ERROR] \"数据归属ID(成员ID)\" nobody 不存在."));
    QCOMPARE(w.list()->selectedItems(), QList<QTreeWidgetItem *> {w.list()->topLevelItem(1)});
    SaveScreenshot(&w, "import-preview-refused");
    // Removing the selected refused row asks for confirmation first.
    m_prompt.expectQuestion("共 1项", true);
    Choose(&w, "_RemoveSelected");
    // The second start confirms and stores 2 rows, and stored rows leave the list.
    m_prompt.expectQuestion("共 2 条记录", true);
    m_prompt.expect(ScriptedPrompt::Kind::Information, "共 2 条记录");
    Choose(&w, "_Start");
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QCOMPARE(w.list()->topLevelItemCount(), 0);
    SaveScreenshot(&w, "import-preview");

    // The same file again: the rows already stored are named before anything is sent.
    m_prompt.expect(ScriptedPrompt::Kind::Information);
    QVERIFY(w.loadFile(f.fileName(), CorpDataImport::Separator::Tab));
    // With row 1 unchecked, both remaining checked rows were stored before. Answering no to the
    // second question sends nothing, so the count stays 2.
    w.list()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    m_prompt.expectQuestion("共 2 条记录", true);
    m_prompt.expectQuestion("有 2 条记录已经导入过", false);
    QCOMPARE(w.startImport(), 0);
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QCOMPARE(m_server.sql("select count(*) from dbo.corpdata"), QString("2"));
}

// "使用向导导入(Excel) ...": the payslip guide in import mode maps the workbook's columns to the
// fields, its rows reach the preview, and the preview checks and imports them as it does a file's.
void TestImportWindow::workbookThroughGuide()
{
    QTemporaryDir dir;
    // Writes import.xlsx into dir; empty text means the fixture succeeded.
    const QString failure = RunPythonFixture(QFINDTESTDATA("make_import_book.py"), dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    TfrmImportCorpData w(ConsoleKind::PersonalData, ConsoleKindText(ConsoleKind::PersonalData), nullptr);
    w.show();
    auto *open = w.findChild<QAction *>("_ExcelGuide");
    QVERIFY(open);
    open->trigger();
    TfrmExcelGuide_SMS_Pay *guide = w.workbookGuide();
    QVERIFY(guide && guide->isVisible());
    QCOMPARE(guide->windowTitle(), QString("Excel-数据处理向导"));
    QCOMPARE(guide->tag(), int(ConsoleKind::PersonalData));
    // In import mode the guide hides these controls.
    QVERIFY(!guide->findChild<QLabel *>("_Memo")->isVisible());
    QVERIFY(!guide->findChild<QComboBox *>("_Type")->isVisible());
    QVERIFY(!guide->keyColumn()->isVisible());
    guide->resize(860, 560);

    guide->setFileName(dir.filePath("import.xlsx"));
    QVERIFY(ClickButton(guide, "_Next"));
    QCOMPARE(guide->page(), 1);
    // Titles that name a field are chosen for it; the rest make the content.
    const QList<int> suggested {1, 2, 3, 4, 0, 5};
    for (int f = 0; f < 6; ++f)
        QCOMPARE(guide->importColumn(f)->currentData().toInt(), suggested[f]);
    // The two columns left over are listed as object fields, and they make the content.
    QCOMPARE(guide->objectFields()->count(), 2);
    QCOMPARE(guide->objectFields()->item(0)->text(), QString("第6列.部门"));
    SaveScreenshot(guide, "import-guide-mapping");
    QVERIFY(ClickButton(guide, "_Next"));
    QCOMPARE(guide->page(), 2);
    // The third Next asks to start, reports completion and closes the guide.
    m_prompt.expectQuestion("是否开始处理?", true)
        .expect(ScriptedPrompt::Kind::Information, "完成处理，请确认.");
    QVERIFY(ClickButton(guide, "_Next"));
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QVERIFY(!guide->isVisible());

    QTreeWidget *list = w.list();
    QCOMPARE(list->topLevelItemCount(), 3);
    const QTreeWidgetItem *first = list->topLevelItem(0);
    // Dates are shown as the workbook gives them.
    QCOMPARE(first->text(1), QString("2026/12/1"));
    QCOMPARE(first->text(2), QString("2026/12/31 18:00:00"));
    QCOMPARE(first->text(3), QString("奖金"));
    QCOMPARE(first->text(6), QString("张三"));
    // Content is built as one "title:value\r\n" line per leftover column.
    QCOMPARE(first->text(7), QString("部门:财务\r\n金额:8000\r\n"));
    QCOMPARE(first->text(8), QString("状态:就绪"));

    m_prompt.expectQuestion("共 3 条记录", true);
    // The member 王五 is unknown by name, so one row is refused and nothing is stored.
    QCOMPARE(w.startImport(), 0);
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QTreeWidgetItem *refused = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(8).contains("ERROR"))
            refused = list->topLevelItem(i);
    QVERIFY(refused);
    QCOMPARE(refused->text(8), QString("状态:[ERROR] \"数据归属(成员姓名)\" 王五 不存在."));
    refused->setCheckState(0, Qt::Unchecked);
    m_prompt.expectQuestion("共 2 条记录", true);
    m_prompt.expect(ScriptedPrompt::Kind::Information, "共 2 条记录");
    // With the refused row unchecked, two rows are stored and only the unchecked row stays listed.
    QCOMPARE(w.startImport(), 2);
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QCOMPARE(list->topLevelItemCount(), 1);
    SaveScreenshot(&w, "import-preview-workbook");
    // Starts are stored as local midnight seconds; lisi's row starts one day after zhangsan's.
    QCOMPARE(
        m_server.sql("select string_agg(userid || ':' || starttime, ',' order by userid) from dbo.corpdata "
                     "where keyword='奖金'"),
        QString("lisi:%1,zhangsan:%2")
            .arg(QDateTime(QDate(2026, 12, 2), QTime(0, 0)).toSecsSinceEpoch())
            .arg(QDateTime(QDate(2026, 12, 1), QTime(0, 0)).toSecsSinceEpoch()));

    // Public data belongs to nobody: the guide offers no member fields.
    TfrmImportCorpData pub(ConsoleKind::PublicData, ConsoleKindText(ConsoleKind::PublicData), nullptr);
    pub.show();
    pub.findChild<QAction *>("_ExcelGuide")->trigger();
    // For public data column 3 stays and columns 4 and 5 are hidden.
    QVERIFY(!pub.workbookGuide()->importColumn(3)->isHidden());
    QVERIFY(pub.workbookGuide()->importColumn(4)->isHidden());
    QVERIFY(pub.workbookGuide()->importColumn(5)->isHidden());
}

// Blocks of public data carry no dates or tag: the batch tool fills them, and only then can they be
// imported. The templates, the row menu and the details view work through their controls.
void TestImportWindow::batchToolTemplatesAndRowMenu()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("公告.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Blank lines separate blocks, and a single line break stays inside a block, which gives three
    // blocks.
    f.write("第一条\n内容\n\n\n第二条\n\n第三条\n");
    f.close();
    TfrmImportCorpData w(ConsoleKind::PublicData, ConsoleKindText(ConsoleKind::PublicData), nullptr);
    w.resize(1100, 560);
    w.show();
    // The OpenFile expectation answers the file dialog with this path.
    m_prompt.expect(ScriptedPrompt::Kind::OpenFile, QString(), f.fileName());
    m_prompt.expect(ScriptedPrompt::Kind::Information, "共处理 3 条记录");
    Choose(&w, "_LoadBlank");
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QTreeWidget *list = w.list();
    QCOMPARE(list->topLevelItemCount(), 3);

    m_prompt.expectQuestion("共 3 条记录", true);
    Choose(&w, "_Start");
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    // The blocks carry no start time, so the first row is refused.
    QCOMPARE(list->topLevelItem(0)->text(8), QString("状态:[ERROR] \"有效开始时间\"不能为空."));

    // 全部勾选 off, then the first two checked again through the row menu.
    QTest::mouseClick(w.findChild<QCheckBox *>("_check"), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(list->topLevelItem(i)->checkState(0), Qt::Unchecked);
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    // Only the selected rows 0 and 1 are checked again.
    Choose(&w, "_CheckSelected");
    QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Checked);
    QCOMPARE(list->topLevelItem(2)->checkState(0), Qt::Unchecked);

    Choose(&w, "_BatchTool");
    QWidget *panel = w.batchPanel();
    QVERIFY(panel->isVisible());
    // Each batch value applies only when its own Use box is ticked.
    QTest::mouseClick(w.findChild<QCheckBox *>("_BatchStartUse"), Qt::LeftButton);
    QTest::keyClicks(w.findChild<QLineEdit *>("_BatchStart"), "2026-12-01 08:00:00");
    QTest::mouseClick(w.findChild<QCheckBox *>("_BatchTagUse"), Qt::LeftButton);
    w.findChild<QLineEdit *>("_BatchTag")->insert("通知");
    SaveScreenshot(&w, "import-batch-tool");
    // The question lists each field that will change; the change applies to the two checked rows
    // only, and row 2 keeps an empty tag.
    m_prompt.expectQuestion("将被更改替换为：\r\n有效开始时间:2026-12-01 08:00:00\r\n交互标签:通知", true);
    m_prompt.expect(ScriptedPrompt::Kind::Information, "共 2 条记录");
    QVERIFY(ClickButton(&w, "_BatchRun"));
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QCOMPARE(list->topLevelItem(0)->text(1), QString("2026-12-01 08:00:00"));
    QCOMPARE(list->topLevelItem(0)->text(3), QString("通知"));
    // After the batch the status is reset to ready.
    QCOMPARE(list->topLevelItem(0)->text(8), QString("状态:就绪"));
    QCOMPARE(list->topLevelItem(2)->text(3), QString());

    // 详细信息 shows the row read-only.
    list->setCurrentItem(list->topLevelItem(0));
    QString shown;
    // A zero timer fires once the modal dialog's event loop runs; it reads the title and text,
    // then rejects so Choose returns.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->windowTitle() + "|" + dialog->findChild<QPlainTextEdit *>()->toPlainText();
            dialog->reject();
        }
    });
    Choose(&w, "_Details");
    QVERIFY2(shown.startsWith("1 - 详细信息|[NO"), qPrintable(shown));
    QVERIFY2(shown.contains("交互标签") && shown.contains("]:通知"), qPrintable(shown));

    m_prompt.expectQuestion("共 2 条记录", true);
    m_prompt.expect(ScriptedPrompt::Kind::Information, "共 2 条记录");
    Choose(&w, "_Start");
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    // A block's inner line break is stored as \r\n; rows are in import order by uniqid.
    QCOMPARE(
        m_server.sql("select string_agg(keyword || '|' || content, ';' order by uniqid) from dbo.corpdata "
                     "where datatag=7810"),
        QString("通知|第一条\r\n内容;通知|第二条"));
    QCOMPARE(list->topLevelItemCount(), 1);

    // The templates: one header line of the columns, or the blocks.
    const QString tabPath = dir.filePath("tab.txt");
    // The SaveFile expectation supplies the path the template is written to.
    m_prompt.expect(ScriptedPrompt::Kind::SaveFile, QString(), tabPath);
    m_prompt.expect(ScriptedPrompt::Kind::Information, "完成下载导入模版");
    Choose(&w, "_TemplateTab");
    const QString blankPath = dir.filePath("blank.txt");
    m_prompt.expect(ScriptedPrompt::Kind::SaveFile, QString(), blankPath);
    m_prompt.expect(ScriptedPrompt::Kind::Information, "完成下载导入模版");
    Choose(&w, "_TemplateBlank");
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QFile tab(tabPath), blank(blankPath);
    QVERIFY(tab.open(QIODevice::ReadOnly) && blank.open(QIODevice::ReadOnly));
    // The template is UTF-8 with a byte order mark and a single header line ending in \r\n.
    QCOMPARE(QString::fromUtf8(tab.readAll()),
             QString("\uFEFF有效开始日期\t有效结束日期\t交互标签\t标题\t消息内容\r\n"));
    QVERIFY(QString::fromUtf8(blank.readAll())
                .startsWith("\uFEFF消息内容数据1\r\n消息内容数据1\r\n\r\n消息内容数据2"));

    // The two rows left, unchecked and refused, are removed.
    Choose(&w, "_ClearList");
    QCOMPARE(list->topLevelItemCount(), 0);
}

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
