/*
 * Drives the payslip guide dialog against a fixture workbook in a temporary directory. GuideHooks
 * are backed by a TestDatabase and fixed lambdas for project, corp, member count and member
 * storage. ScriptedPrompt answers each message box in order and records it. The test clicks _Next
 * through pages 1 and 2. It then confirms the start question and expects an error that lists the
 * formula cells.
 */
#include "ButtonClick.h"
#include "PythonFixture.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"
#include "messaging/RecipientStore.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

using K = ScriptedPrompt::Kind;

// A workbook whose formulas were saved without their results stops the payslip guide's run before
// anything is written, and the window says which cells and what to do.
class TestExcelGuideStop : public QObject
{
    Q_OBJECT

private slots:
    void formulasWithoutResultsStopThePayslipRun();
};

void TestExcelGuideStop::formulasWithoutResultsStopThePayslipRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString failure = RunPythonFixture(QFINDTESTDATA("make_value_books.py"), dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    TestDatabase t;
    const int project = RecipientStore::createProject(t.db(), "工资");
    GuideHooks h;
    h.db = t.db();
    // The hooks give the guide the test's project, an empty corp id and a member count of 1.
    // storeMembers returns an empty string.
    h.project = [project] { return project; };
    h.corpId = [] { return QString(); };
    h.memberCount = [] { return 1; };
    h.storeMembers = [] { return QString(); };
    ScriptedPrompt prompt;
    TfrmExcelGuide_SMS_Pay guide(h);
    guide.show();
    guide.setFileName(dir.filePath("formulas.xlsx"));
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 1);
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 2);
    // The script must be set before the click that starts processing. It answers yes to the start
    // question and then expects an error naming D2, E2 and D3.
    prompt.expectQuestion("是否开始处理?", true).expect(K::Error, "(D2, E2, D3)");
    QVERIFY(ClickButton(&guide, "_Next"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    QVERIFY(prompt.shown().last().text.contains("打开并保存"));
    // The run stops with an error, so the dialog must not close as accepted.
    QVERIFY(guide.result() != int(QDialog::Accepted));
    QCOMPARE(t.count("select * from SendSMS"), 0);
}

QTEST_MAIN(TestExcelGuideStop)
#include "tst_excelguidestop.moc"
