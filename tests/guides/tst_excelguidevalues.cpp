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
    void textIsNeverANumber();
    void formulaWithoutResultStopsTheRun_data();
    void formulaWithoutResultStopsTheRun();
    void formulasPastTheRunDoNotStopIt();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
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
    QTest::newRow("full width") << QString::fromUtf8("￥#,##0.00;￥-#,##0.00")
                                << QString::fromUtf8("￥12.00");
    QTest::newRow("none") << QString("#,##0.00") << QString("12.00");
}

void TestExcelGuideValues::yuanSign()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    bool skip = true;
    QCOMPARE(FieldValue("12", format, digits(), &skip), text);
    QVERIFY(!skip);
}

void TestExcelGuideValues::textIsNeverANumber()
{
    const auto book = Workbook::open(path("ids.xlsx"));
    FieldOptions o = digits();
    o.separator = ";";
    PayslipComposer composer(*book, {2, 3, 4, 5}, o);
    QCOMPARE(composer.text(2),
             QString::fromUtf8("身份证号:110101199003071234;工号:00123;奖金:¥12.00;补贴:￥7.50;"));
    QCOMPARE(composer.text(3),
             QString::fromUtf8("身份证号:11010119900307123X;工号:456.00;奖金:¥0.50;补贴:8.00;"));
    QCOMPARE(PreviewText(ReadHeader(*book), {2}, o), QString::fromUtf8("身份证号:110101199003071234;"));
}

void TestExcelGuideValues::formulaWithoutResultStopsTheRun_data()
{
    QTest::addColumn<bool>("payslips");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QString>("cells");
    QTest::newRow("payslips") << true << QList<int> {1, 4, 5} << "3个公式单元格没有保存计算结果 (D2, E2, D3)";
    QTest::newRow("payslips, a field of one row")
        << true << QList<int> {5} << "1个公式单元格没有保存计算结果 (E2)";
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
        QFAIL("a formula without its result was read as empty");
    } catch (const WorkbookError &e) {
        QVERIFY2(e.message().contains(cells), qPrintable(e.message()));
        QVERIFY2(e.message().contains("打开并保存"), qPrintable(e.message()));
    }
    QCOMPARE(t.scalar("select count(*) from SendSMS_Content_Excel").toInt(), 0);
}

void TestExcelGuideValues::formulasPastTheRunDoNotStopIt()
{
    TestDatabase t;
    const auto book = Workbook::open(path("outside.xlsx"));
    QCOMPARE(book->noValueCount(), 2);
    const PayslipPlan plan = PlanPayslips(*book, 1, {1, 4, 5}, {}, t.db(), QString());
    QCOMPARE(plan.slips.size(), 2);
    QCOMPARE(plan.slips.first().text, QString::fromUtf8("姓名:张三;合计:10000;备注:好;"));
}

QTEST_GUILESS_MAIN(TestExcelGuideValues)
#include "tst_excelguidevalues.moc"
