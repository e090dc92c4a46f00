/*
 * Checks how FieldValue, PayslipComposer and PreviewText turn cell values and number formats into
 * field text, using workbooks written by a Python script into a temporary directory. Rounding rows
 * compare against the decimal value of each cell, with the decimals box or the format supplying
 * the digits. The formula tests show that PlanPayslips and Distribute throw WorkbookError before
 * writing anything when a chosen cell holds a formula without a saved result. The message counts
 * those cells and lists them. Formulas outside the chosen cells do not stop the run.
 */
#include "PythonFixture.h"
#include "TestDatabase.h"
#include "guides/ExcelGuideCore.h"
#include "messaging/RecipientStore.h"
#include "workbook/Workbook.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ExcelGuide;

// The field texts the guides compose from what the cells hold: currency signs as files carry them,
// text that only looks like a number, and formulas saved without their results.
class TestExcelGuideValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void yuanSign_data();
    void yuanSign();
    void shownAsTheSpreadsheetShows_data();
    void shownAsTheSpreadsheetShows();
    void textIsNeverANumber();
    void formulaWithoutResultStopsTheRun_data();
    void formulaWithoutResultStopsTheRun();
    void formulasPastTheRunDoNotStopIt();
    void xlsFormulaWithoutResultStopsTheRun();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Options with the decimals box checked at two places, shared by the currency and ids tests.
    static FieldOptions digits()
    {
        FieldOptions o;
        o.fixDigits = true;
        o.digits = 2;
        return o;
    }
    QTemporaryDir m_dir;
};

void TestExcelGuideValues::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString failure = RunPythonFixture(QFINDTESTDATA("make_value_books.py"), m_dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestExcelGuideValues::yuanSign_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("quoted, as files carry it")
        << QString::fromUtf8("\"¥\"#,##0.00") << QString::fromUtf8("¥12.00");
    QTest::newRow("locale bracket") << QString::fromUtf8("[$¥-804]#,##0.00") << QString::fromUtf8("¥12.00");
    // The format has a second section for negatives. For the positive 12, only the first section's
    // sign and layout apply.
    QTest::newRow("full width") << QString::fromUtf8("￥#,##0.00;￥-#,##0.00")
                                << QString::fromUtf8("￥12.00");
    QTest::newRow("none") << QString("#,##0.00") << QString("12.00");
}

void TestExcelGuideValues::yuanSign()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    // skip starts true so the check after the call proves FieldValue cleared it for a non-zero
    // value.
    bool skip = true;
    QCOMPARE(FieldValue("12", format, digits(), &skip), text);
    QVERIFY(!skip);
}

void TestExcelGuideValues::shownAsTheSpreadsheetShows_data()
{
    // What the spreadsheet displays for the value in a cell of that format (or, for the decimals
    // box, in a cell formatted with that many decimals): halves go away from zero on the decimal
    // value, never down because the binary value lies just below them.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1.005") << "1.005"
                           << "0.00" << 2 << "1.01";
    QTest::newRow("2.675") << "2.675"
                           << "0.00" << 2 << "2.68";
    QTest::newRow("0.285") << "0.285"
                           << "0.00" << 2 << "0.29";
    QTest::newRow("10.235") << "10.235"
                            << "G/通用格式" << 2 << "10.24";
    QTest::newRow("yuan 3.505") << "3.505" << QString::fromUtf8("\"¥\"#,##0.00") << 2
                                << QString::fromUtf8("¥3.51");
    QTest::newRow("negative half") << "-1.005"
                                   << "0.00" << 2 << "-1.01";
    QTest::newRow("negative 2.675") << "-2.675"
                                    << "#,##0.00" << 2 << "-2.68";
    QTest::newRow("negative yuan") << "-3.505" << QString::fromUtf8("\"¥\"#,##0.00") << 2
                                   << QString::fromUtf8("-¥3.51");
    // When a negative section is present, its layout is used: the minus follows the sign, giving
    // ￥-3.51 rather than -￥3.51 as in the row above.
    QTest::newRow("negative section sign first")
        << "-3.505" << QString::fromUtf8("￥#,##0.00;￥-#,##0.00") << 2 << QString::fromUtf8("￥-3.51");
    QTest::newRow("thousands") << "1234.565"
                               << "#,##0.00" << 2 << "1,234.57";
    QTest::newRow("millions") << "1234567.891"
                              << "#,##0.00" << 2 << "1,234,567.89";
    // 999.995 rounds up to 1000.00, and grouping is applied after rounding, giving 1,000.00.
    QTest::newRow("carry into thousands") << "999.995"
                                          << "#,##0.00" << 2 << "1,000.00";
    QTest::newRow("negative thousands") << "-1234.565"
                                        << "#,##0.00" << 2 << "-1,234.57";
    QTest::newRow("no grouping without comma") << "1234.565"
                                               << "0.00" << 2 << "1234.57";
    // The percentage keeps the format's single decimal even though the box is at 2: 0.0105 is
    // 1.05%, which rounds away from zero to 1.1%.
    QTest::newRow("percent half") << "0.0105"
                                  << "0.0%" << 2 << "1.1%";
    QTest::newRow("percent binary below half") << "0.12345"
                                               << "0.00%" << 2 << "12.35%";
    // 0% has no decimals: -12.5% rounds away from zero to -13%.
    QTest::newRow("percent negative") << "-0.125"
                                      << "0%" << 2 << "-13%";
    QTest::newRow("digits 0") << "2.5"
                              << "0.00" << 0 << "3";
    QTest::newRow("digits 0 negative") << "-2.5"
                                       << "0.00" << 0 << "-3";
    QTest::newRow("digits 3 carry") << "0.9995"
                                    << "0.00" << 3 << "1.000";
    QTest::newRow("digits 6 pads") << "1.5"
                                   << "0.00" << 6 << "1.500000";
    QTest::newRow("digits 1 small") << "0.05"
                                    << "0.00" << 1 << "0.1";
    // 0.1 padded to six places shows no binary tail, only zeros.
    QTest::newRow("15 significant digits") << "0.1"
                                           << "0.00" << 6 << "0.100000";
}

void TestExcelGuideValues::shownAsTheSpreadsheetShows()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(int, digits);
    QFETCH(QString, shown);
    FieldOptions o;
    o.fixDigits = true;
    o.digits = digits;
    bool skip = true;
    QCOMPARE(FieldValue(value, format, o, &skip), shown);
    QVERIFY(!skip);
}

void TestExcelGuideValues::textIsNeverANumber()
{
    const auto book = Workbook::open(path("ids.xlsx"));
    FieldOptions o = digits();
    o.separator = ";";
    // The composer builds the text for one sheet row from columns 2 to 5. text() takes the sheet
    // row number, and row 1 is the header.
    PayslipComposer composer(*book, {2, 3, 4, 5}, o);
    // Text cells keep their exact characters: the long id is not turned into a number, and 00123
    // keeps its leading zeros.
    QCOMPARE(composer.text(2),
             QString::fromUtf8("身份证号:110101199003071234;工号:00123;奖金:¥12.00;补贴:￥7.50;"));
    QCOMPARE(composer.text(3),
             QString::fromUtf8("身份证号:11010119900307123X;工号:456.00;奖金:¥0.50;补贴:8.00;"));
    // The preview reads column 2 from the header's sample row and gives the same id text as row 2.
    QCOMPARE(PreviewText(ReadHeader(*book), {2}, o), QString::fromUtf8("身份证号:110101199003071234;"));
}

void TestExcelGuideValues::formulaWithoutResultStopsTheRun_data()
{
    QTest::addColumn<bool>("payslips");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QString>("cells");
    // Columns 1, 4 and 5 hold three formulas without results. The message counts them and lists
    // them in row order.
    QTest::newRow("payslips") << true << QList<int> {1, 4, 5} << "3个公式单元格没有保存计算结果 (D2, E2, D3)";
    QTest::newRow("payslips, a field of one row")
        << true << QList<int> {5} << "1个公式单元格没有保存计算结果 (E2)";
    // Distribute reads columns 3 and 4, and only the column-4 cells D2 and D3 lack results.
    QTest::newRow("distribution") << false << QList<int> {3, 4} << "(D2, D3)";
}

void TestExcelGuideValues::formulaWithoutResultStopsTheRun()
{
    QFETCH(bool, payslips);
    QFETCH(QList<int>, columns);
    QFETCH(QString, cells);
    TestDatabase t;
    QVERIFY(t.isOpen());
    const int project = RecipientStore::createProject(t.db(), "工资");
    RecipientStore::addRecipient(t.db(), project, "张三", "", "", "");
    const auto book = Workbook::open(path("formulas.xlsx"));
    try {
        if (payslips) {
            PlanPayslips(*book, 1, columns, {}, t.db(), QString());
        } else {
            DistributionOptions o;
            o.source = 0;
            o.columns = columns;
            Distribute(*book, o, t.db(), project, QString());
        }
        // Reached only if no WorkbookError was thrown.
        QFAIL("a formula without its result was read as empty");
    } catch (const WorkbookError &e) {
        QVERIFY2(e.message().contains(cells), qPrintable(e.message()));
        QVERIFY2(e.message().contains("打开并保存"), qPrintable(e.message()));
    }
    // Whichever path threw, nothing was stored.
    QCOMPARE(t.scalar("select count(*) from SendSMS_Content_Excel").toInt(), 0);
}

void TestExcelGuideValues::formulasPastTheRunDoNotStopIt()
{
    TestDatabase t;
    const auto book = Workbook::open(path("outside.xlsx"));
    // The workbook holds two formulas without results, but they lie outside what the plan reads,
    // so no error is raised.
    QCOMPARE(book->noValueCount(), 2);
    const PayslipPlan plan = PlanPayslips(*book, 1, {1, 4, 5}, {}, t.db(), QString());
    QCOMPARE(plan.slips.size(), 2);
    QCOMPARE(plan.slips.first().text, QString::fromUtf8("姓名:张三;合计:10000;备注:好;"));
}

void TestExcelGuideValues::xlsFormulaWithoutResultStopsTheRun()
{
    // An .xls is refused as the .xlsx is: a formula saved without its result is not an empty cell.
    TestDatabase t;
    const auto book = Workbook::open(path("formulas.xls"));
    // hasNoValue takes the row and then the column, both counted from 1: (2, 4) is D2, and C2 next
    // to it holds a value.
    QVERIFY(book->hasNoValue(2, 4));
    QVERIFY(!book->hasNoValue(2, 3));
    try {
        PlanPayslips(*book, 1, {1, 4}, digits(), t.db(), QString());
        QFAIL("an .xls formula without its result was read as empty");
    } catch (const WorkbookError &e) {
        QVERIFY2(e.message().contains("2个公式单元格没有保存计算结果 (D2, D3)"), qPrintable(e.message()));
    }
    // Columns without formulas are read as ever.
    const PayslipPlan plan = PlanPayslips(*book, 1, {1, 3}, {}, t.db(), QString());
    QCOMPARE(plan.slips.size(), 2);
}

QTEST_GUILESS_MAIN(TestExcelGuideValues)
#include "tst_excelguidevalues.moc"
