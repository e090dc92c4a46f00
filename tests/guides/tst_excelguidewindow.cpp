/*
 * Drives the two Excel guide dialogs through whole runs against a throwaway database. Buttons are
 * clicked by object name, and message boxes are answered by a ScriptedPrompt whose done() and
 * report() tell whether the expected prompts were met. initTestCase runs a Python fixture once to
 * write the spreadsheets into m_dir. Each test then builds its own TestDatabase and project and
 * hands the guide the GuideHooks from hooks(). payslipGuideRun follows the pay-slip guide from
 * file to mapping to preview to stored rows, distributionGuidePages ends in a recipient's extra
 * content, and fileChecksAndFieldButtons covers file refusals and the field-list buttons.
 */
#include "ButtonClick.h"
#include "PythonFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "guides/ui/TfrmExcelGuide_SMS.h"
#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using K = ScriptedPrompt::Kind;

class TestExcelGuideWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void payslipGuideRun();
    void distributionGuidePages();
    void fileChecksAndFieldButtons();

private:
    // Builds the callbacks the guide calls back into: a fixed project id, the corp id "corp", a
    // member count of 1 and an empty member store. reloadRecipients counts its calls in *reloads
    // only when a counter is given. The lambdas capture the project and the pointer by value, so
    // the counter must outlive the guide.
    GuideHooks hooks(TestDatabase &t, int project, int *reloads = nullptr)
    {
        GuideHooks h;
        h.db = t.db();
        h.project = [project] { return project; };
        h.corpId = [] { return QString("corp"); };
        h.reloadRecipients = [reloads] {
            if (reloads)
                ++*reloads;
        };
        h.memberCount = [] { return 1; };
        h.storeMembers = [] { return QString(); };
        return h;
    }
    // Resolves a fixture name inside the folder filled by initTestCase; m_dir lives as long as the
    // test object, so the files stay for every test.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestExcelGuideWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // RunPythonFixture returns an empty string on success and otherwise the failure text; every
    // later test reads payslips.xlsx or payslips.xls from this folder.
    const QString failure = RunPythonFixture(QFINDTESTDATA("make_payslips.py"), m_dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestExcelGuideWindow::payslipGuideRun()
{
    TestDatabase t;
    const int project = RecipientStore::createProject(t.db(), "工资");
    MessageFields m;
    m.content = "您好,本月工资如下:";
    // The guide works on the project's current message, so one is saved and made current before
    // the guide opens; the last check shows the guide appends the extra-content keyword to its
    // text.
    StoreCurrentMessage(t.db(), project, SaveMessage(t.db(), project, m));
    int reloads = 0;
    ScriptedPrompt prompt;
    TfrmExcelGuide_SMS_Pay guide(hooks(t, project, &reloads));
    guide.resize(760, 560);
    guide.show();
    SaveScreenshot(&guide, "TfrmExcelGuide_SMS_Pay-1-file");

    // Setting the file and pressing Next loads the workbook; page 1 is the mapping page, whose key
    // column combo names columns as "第N列.title".
    guide.setFileName(path("payslips.xlsx"));
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 1);
    QCOMPARE(guide.keyColumn()->itemText(0), QString("第1列.姓名"));
    // With no key column chosen, Next must warn and stay on page 1.
    guide.keyColumn()->setCurrentIndex(-1);
    prompt.expect(K::Warning, "选择\"收信人名称所在列\"");
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 1);
    guide.keyColumn()->setCurrentIndex(1); // 工号: everyone is unique
    guide.objectFields()->setCurrentRow(1);
    QVERIFY(ClickButton(&guide, "_RToL")); // 工号 does not take part
    // The preview expected below holds with digitsBox checked and 工号 moved out of the fields that
    // take part.
    guide.digitsBox()->setChecked(true);
    SaveScreenshot(&guide, "TfrmExcelGuide_SMS_Pay-2-mapping");
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 2);
    // The editor shows CR LF as one break.
    QCOMPARE(guide.previewText(), QString("姓名:张三\n基本工资:5000\n绩效:12.50%\n扣款:0\n实发:5,600.50\n"));
    SaveScreenshot(&guide, "TfrmExcelGuide_SMS_Pay-3-preview");

    // Every id but "blank" is a member of the directory.
    for (const char *id : {"zhangsan", "zw1", "zw2", "zl", "lisi"})
        ExecSql(t.db(), "insert into wx_userlist(corpid,userid,name,isdel) values ('corp',?,'某人',0)", {id});
    // The start question is answered yes; the information box that follows carries the summary
    // read below, and it is the last prompt shown.
    prompt.expectQuestion("是否开始处理?", true).expect(K::Information, "完成处理");
    QVERIFY(ClickButton(&guide, "_Next"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    // The summary names the row that got nothing with why, and the rows the empty column 1 left.
    const QString summary = prompt.shown().last().text;
    // The keyword named is the one a message holds.
    QVERIFY2(summary.contains("关键字：{附加消息内容}") && !summary.contains("{消息附加内容}"),
             qPrintable(summary));
    // The summary separates its lines with CR LF and gives each skipped row as "第N行 id: reason".
    QVERIFY2(summary.contains("以下1行未生成工资条:\r\n第7行 blank: 通讯录中没有名称或帐号为\"blank\"的成员"),
             qPrintable(summary));
    QVERIFY2(summary.contains("第8行第1列为空, 处理到此结束: 自第8行起还有2行有内容"), qPrintable(summary));
    QCOMPARE(guide.result(), int(QDialog::Accepted));
    // The reload callback from hooks() runs exactly once for the whole run.
    QCOMPARE(reloads, 1);
    // Joins each generated SendSMS row to its Excel content row by uSendSMS, ordered by Uniqid.
    QSqlQuery q(t.db());
    QVERIFY(
        q.exec("select s.Name,e.ExcelText from SendSMS s join SendSMS_Content_Excel e on e.uSendSMS=s.Uniqid "
               "order by s.Uniqid"));
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
        // Only the first row's text is compared; stored text keeps CR LF where the editor preview
        // shows single breaks.
        if (names.size() == 1)
            QCOMPARE(q.value(1).toString(),
                     QString("姓名:张三\r\n基本工资:5000\r\n绩效:12.50%\r\n扣款:0\r\n实发:5,600.50\r\n"));
    }
    // One per row up to the empty column 1 (a column 1 of blanks still counts) whose id is a
    // member's; by user id the namesakes are different people.
    QCOMPARE(names, QStringList({"zhangsan", "zw1", "zw2", "zl", "lisi"}));
    QVERIFY(t.scalar("select ContentText from SendSMS_Content").toString().endsWith("{附加消息内容}"));
}

void TestExcelGuideWindow::distributionGuidePages()
{
    TestDatabase t;
    const int project = RecipientStore::createProject(t.db(), "通知");
    // Two recipients share the name 王五, so Next on the mapping page reports a duplicate; twice is
    // the first of them, deleted later to let the guide go on.
    const int li = RecipientStore::addRecipient(t.db(), project, "李四", "", "", "");
    const int twice = RecipientStore::addRecipient(t.db(), project, "王五", "", "", "");
    RecipientStore::addRecipient(t.db(), project, "王五", "", "", "");
    ScriptedPrompt prompt;
    TfrmExcelGuide_SMS guide(hooks(t, project));
    guide.resize(760, 560);
    guide.show();
    // With fromSource at index 1 the restriction combo has 3 entries; switching to index 0 leaves
    // 1.
    QCOMPARE(guide.fromSource()->currentIndex(), 1);
    QCOMPARE(guide.restriction()->count(), 3);
    SaveScreenshot(&guide, "TfrmExcelGuide_SMS-1-file");
    guide.setFileName(path("payslips.xls"));
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 1);
    guide.fromSource()->setCurrentIndex(0);
    QCOMPARE(guide.restriction()->count(), 1);
    // Moving every field out of the list that takes part makes Next warn that no field to
    // distribute is chosen.
    QVERIFY(ClickButton(&guide, "_RToLAll"));
    prompt.expect(K::Warning, "参与分配字段 未选择");
    QVERIFY(ClickButton(&guide, "_Next"));
    // Row 5 is moved back and becomes the only field that takes part, which is why 李四's extra
    // content ends up as "实发:7000;".
    guide.sourceFields()->setCurrentRow(5);
    QVERIFY(ClickButton(&guide, "_LToR"));
    SaveScreenshot(&guide, "TfrmExcelGuide_SMS-2-mapping");
    prompt.expect(K::Warning, "<待发列表>存在重复收信人:王五");
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 1);
    // Recipients live in SendSMS, so deleting one 王五 clears the duplicate and Next reaches the
    // preview.
    ExecSql(t.db(), "delete from SendSMS where Uniqid=?", {twice});
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 2);
    SaveScreenshot(&guide, "TfrmExcelGuide_SMS-3-preview");
    prompt.expectQuestion("是否开始对Excel文件的内容进行分配?", true)
        .expect(K::Information, "已完成Excel文件内容的分配");
    QVERIFY(ClickButton(&guide, "_Next"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    QCOMPARE(RecipientStore::extraContent(t.db(), li), QString("实发:7000;"));
}

void TestExcelGuideWindow::fileChecksAndFieldButtons()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    TfrmExcelGuide_SMS guide(hooks(t, RecipientStore::createProject(t.db(), "p")));
    guide.show();
    // No file name has been set yet, so Next warns that the file is not found.
    prompt.expect(K::Warning, "未找到文件.");
    QVERIFY(ClickButton(&guide, "_Next"));
    // The copy holds a real workbook but has a .txt suffix, and it is still refused as not an
    // Excel file.
    QFile::copy(path("payslips.xlsx"), path("payslips.txt"));
    guide.setFileName(path("payslips.txt"));
    prompt.expect(K::Warning, "非Excel格式文件.");
    QVERIFY(ClickButton(&guide, "_Next"));
    QFile broken(path("broken.xlsx"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file starts like a ZIP archive and has an Excel suffix, so it passes the first checks
    // but fails to open, and the guide stays on page 0.
    broken.write("PK\x03\x04 not really");
    broken.close();
    guide.setFileName(path("broken.xlsx"));
    prompt.expect(K::Error, "无法打开Xls文件");
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 0);

    guide.setFileName(path("payslips.xlsx"));
    QVERIFY(ClickButton(&guide, "_Next"));
    // The valid workbook gives six fields in the object list.
    QCOMPARE(guide.objectFields()->count(), 6);
    const auto titles = [&](QListWidget *l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    };
    guide.objectFields()->setCurrentRow(0);
    // _Up on the first row changes nothing but the click still succeeds; _Down then swaps the
    // first two rows and the selection follows to row 1.
    QVERIFY(ClickButton(&guide, "_Up")); // nothing above the first
    QVERIFY(ClickButton(&guide, "_Down"));
    QCOMPARE(titles(guide.objectFields()).mid(0, 2), QStringList({"工号", "姓名"}));
    QCOMPARE(guide.objectFields()->currentRow(), 1);
    // Moving row 1 (姓名) and then row 0 (工号) to the source list appends them in that order.
    QVERIFY(ClickButton(&guide, "_RToL"));
    guide.objectFields()->setCurrentRow(0);
    QVERIFY(ClickButton(&guide, "_RToL"));
    QCOMPARE(titles(guide.sourceFields()), QStringList({"姓名", "工号"}));
    // _LToRAll moves every source field back, appended after the four that stayed.
    QVERIFY(ClickButton(&guide, "_LToRAll"));
    QCOMPARE(guide.sourceFields()->count(), 0);
    QCOMPARE(titles(guide.objectFields()).mid(4), QStringList({"姓名", "工号"}));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

QTEST_MAIN(TestExcelGuideWindow)
#include "tst_excelguidewindow.moc"
