/*
 * Walks the custom-style Excel guide window from file choice to finish, using workbooks built by
 * make_custom_books.py and a scripted prompt. Workbooks with bad titles must warn and keep the
 * guide on page 0. custom.xlsx then leads through the key column and decimals on page 1 and the
 * preview on page 2. The finish checks the summary text, a single reloadRecipients call, and the
 * names and keyword blocks written to SendSMS and SendSMS_Content_Excel.
 */
#include "ButtonClick.h"
#include "PythonFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "guides/ui/TfrmExcelGuideCustom.h"
#include "messaging/RecipientStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using K = ScriptedPrompt::Kind;

class TestCustomGuideWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titlesCheckedThenEveryRowARecipient();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCustomGuideWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Runs once and fills m_dir with the workbooks that the test opens by name.
    const QString failure = RunPythonFixture(QFINDTESTDATA("make_custom_books.py"), m_dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestCustomGuideWindow::titlesCheckedThenEveryRowARecipient()
{
    TestDatabase t;
    const int project = RecipientStore::createProject(t.db(), "工资");
    // Counts calls to the reloadRecipients hook. Finishing the guide must make exactly one.
    int reloads = 0;
    GuideHooks h;
    h.db = t.db();
    h.project = [project] { return project; };
    // An empty corp id means no directory is consulted, so rows with the same trimmed name are
    // refused as namesakes.
    h.corpId = [] { return QString(); };
    h.reloadRecipients = [&reloads] { ++reloads; };
    ScriptedPrompt prompt;
    TfrmExcelGuideCustom guide(h);
    guide.resize(760, 560);
    guide.show();
    QCOMPARE(guide.windowTitle(), QString("Excel-自定义样式处理向导"));
    SaveScreenshot(&guide, "TfrmExcelGuideCustom-1-file");

    // Titles that cannot be keywords keep the guide on the file page.
    const QList<QPair<QString, QString>> refused {
        {"empty_first.xlsx", "标题行:第1行第1列不能为空,请检查Excel内容."},
        {"dup.xlsx", "标题名不能重复,请检查一下Excel内容.重复值:工资"}};
    // Each refused workbook must show its warning and leave the guide on page 0.
    for (const auto &[file, text] : refused) {
        guide.setFileName(path(file));
        prompt.expect(K::Warning, text);
        QVERIFY(ClickButton(&guide, "_Next"));
        QCOMPARE(guide.page(), 0);
    }
    guide.setFileName(path("custom.xlsx"));
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 1);
    // The titles end at the blank one; field lists, styles and separators are not this guide's.
    QCOMPARE(guide.keyColumn()->count(), 4);
    // Items are labelled "第N列.title", so index 3 is column 4, 备注.
    QCOMPARE(guide.keyColumn()->itemText(3), QString("第4列.备注"));
    // Fields are listed as keywords in braces. Index 1 is the second title, 工资.
    QCOMPARE(guide.objectFields()->item(1)->text(), QString("{工资}"));
    QVERIFY(!guide.sourceFields()->isVisible());
    QVERIFY(!guide.formatStyle()->isVisible());
    QVERIFY(guide.digitsBox()->isVisible());
    // Index -1 clears the key column. Next must then warn and stay on page 1.
    guide.keyColumn()->setCurrentIndex(-1);
    prompt.expect(K::Warning, "请先选择\"收信人名称所在列\"");
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 1);
    guide.keyColumn()->setCurrentIndex(0);
    // One decimal, so the preview shows the salary of 5600.5 as 5,600.5.
    guide.digitsBox()->setChecked(true);
    guide.digits()->setValue(1);
    SaveScreenshot(&guide, "TfrmExcelGuideCustom-2-mapping");
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 2);
    // The preview pairs each keyword with the first data row's value in parentheses. The raw a{/}b
    // is shown there.
    QVERIFY2(guide.previewText().contains("{工资}  (5,600.5)\n{比例}  (12.5%)\n{备注}  (a{/}b)"),
             qPrintable(guide.previewText()));
    SaveScreenshot(&guide, "TfrmExcelGuideCustom-3-preview");

    // A confirmation answered Yes, then the completion notice reporting 3 payslips.
    prompt.expectQuestion("是否开始处理?", true).expect(K::Information, "处理完毕,(共生成 3  份工资条)");
    QVERIFY(ClickButton(&guide, "_Next"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    const QString summary = prompt.shown().last().text;
    // The summary lists the cells whose {/} was stored as the fullwidth {／}, here row 2's 备注.
    QVERIFY2(summary.contains(
                 "(可在切换到预览模式下查看处理效果)\r\n\r\n以下单元格中的{/}已写作{／}:\r\n第2行 备注"),
             qPrintable(summary));
    // Rows 4 and 6 are both 张伟 and are left out as namesakes.
    QVERIFY2(summary.contains("以下2行未生成:\r\n第4行 张伟: 同名"), qPrintable(summary));
    // A blank first column at row 7 ends processing there.
    QVERIFY2(summary.contains("第7行第1列为空, 处理到此结束"), qPrintable(summary));
    QCOMPARE(guide.result(), int(QDialog::Accepted));
    QCOMPARE(reloads, 1);
    QCOMPARE(t.scalar("select group_concat(Name) from SendSMS").toString(), QString("张三,李四,王五"));
    // 李四's block holds every column, the name column included, as {title}value{/} pairs.
    QCOMPARE(t.scalar("select ExcelText from SendSMS_Content_Excel e join SendSMS s on s.Uniqid=e.uSendSMS "
                      "where s.Name='李四'")
                 .toString(),
             QString("{姓名}李四{/}{工资}12{/}{比例}50%{/}{备注}'引号'{/}"));
}

QTEST_MAIN(TestCustomGuideWindow)
#include "tst_customguidewindow.moc"
