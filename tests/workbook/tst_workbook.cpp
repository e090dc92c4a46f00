/*
 * These tests exercise the Workbook reader on .xlsx and .xls files that Python fixture scripts
 * write into a temporary directory. initTestCase must run before the other tests, because every
 * other test opens the files it generates. The checks cover cell text and number formats for both
 * formats side by side, the active sheet, error cells, text versus numbers, and long shared-string
 * tables. They also check refusals of broken input with their messages, leaving the file
 * untouched. The memory cost of very wide sheets is measured in a forked child under an
 * address-space limit, and a part-size cap and a shared-string cap are taken from settings or a
 * WorkbookLimits value.
 */
#include "PythonFixture.h"
#include "TestDatabase.h"
#include "data/Settings.h"
#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "workbook/Workbook.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// m_dir lives for the whole test case, so fixtures written once in initTestCase serve every test
// and are removed when the object is destroyed.
class TestWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void activeSheetAndHeaderGap();
    void errorValueFailsTheConversion();
    void longStringTableAcrossContinueRecords();
    void brokenFilesAreRefused_data();
    void brokenFilesAreRefused();
    void aRefusalIsATextError();
    void textFormulaAfterSharedOrArrayRecord();
    void formulaWithoutResultReadsAsNoValue();
    void textAndNumbersAreTold();
    void wideSheetCostsItsCells_data();
    void wideSheetCostsItsCells();
    void partCapIsASetting();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestWorkbook::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // RunPythonFixture returns an empty string on success and otherwise the failure text, which
    // QVERIFY2 prints.
    const QString failure = RunPythonFixture(QFINDTESTDATA("make_fixtures.py"), m_dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QString biff = RunPythonFixture(QFINDTESTDATA("make_biff8.py"), m_dir.path());
    QVERIFY2(biff.isEmpty(), qPrintable(biff));
    QProcess wide;
    // The wide .xls is made separately with --wide 65535, the row count wideSheetCostsItsCells
    // expects; the wait allows up to 120000 ms, i.e. two minutes.
    wide.start(QStringLiteral("/usr/bin/python3"),
               {QFINDTESTDATA("make_biff8.py"), QStringLiteral("--wide"), QStringLiteral("65535"),
                path("wide.xls")});
    QVERIFY(wide.waitForFinished(120000) && wide.exitCode() == 0);
}

void TestWorkbook::cells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");

    // The same rows are added for basic.xlsx and basic.xls, so both readers must produce identical
    // text and formats for the same cell.
    for (const char *file : {"basic.xlsx", "basic.xls"}) {
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s %s", file, what) << QString(file);
        };
        row("shared string") << 1 << 1 << "姓名"
                             << "G/通用格式";
        row("chinese value") << 2 << 1 << "张三"
                             << "G/通用格式";
        row("decimal") << 2 << 3 << "12345.5"
                       << "#,##0.00";
        row("currency") << 3 << 3 << "8000"
                        << "\"￥\"#,##0.00";
        row("percentage") << 2 << 4 << "0.125"
                          << "0.00%";
        row("date") << 2 << 5 << "2024/1/5"
                    << "yyyy/m/d";
        row("date and time") << 3 << 5 << "2023/12/31 8:30:00"
                             << "yyyy/m/d h:mm";
        row("true") << 2 << 6 << "TRUE"
                    << "G/通用格式";
        row("false") << 3 << 6 << "FALSE"
                     << "G/通用格式";
        row("other script") << 3 << 7 << "Ünïcode ☺"
                            << "G/通用格式";
        row("empty cell") << 4 << 2 << ""
                          << "G/通用格式";
        // Row 99999, column 300 lies outside the sheet; it reads as empty text with the general
        // format, not as a failure.
        row("outside the sheet") << 99999 << 300 << ""
                                 << "G/通用格式";
    }
    QTest::addRow("xls big integer") << "basic.xls" << 3011 << 2 << "123456789"
                                     << "G/通用格式";
    QTest::addRow("xls negative fraction") << "basic.xls" << 3011 << 3 << "-0.75"
                                           << "G/通用格式";
    QTest::addRow("inline string kept as written") << "inline.xlsx" << 2 << 1 << " 内联 "
                                                   << "G/通用格式";
    QTest::addRow("inline rich runs joined") << "inline.xlsx" << 1 << 2 << "分段"
                                             << "G/通用格式";
    QTest::addRow("formula string result") << "inline.xlsx" << 2 << 2 << "公式"
                                           << "G/通用格式";
    QTest::addRow("entities and character references") << "prefixed.xlsx" << 1 << 1 << "A & B <C> 中文"
                                                       << "G/通用格式";
    QTest::addRow("row and cell without a reference") << "prefixed.xlsx" << 2 << 1 << "第二行"
                                                      << "G/通用格式";
    QTest::addRow("trailing zeros of a number") << "prefixed.xlsx" << 2 << 2 << "1.5"
                                                << "G/通用格式";
    // Above 15 significant digits, the number is shown in exponent form rounded to 15 digits.
    QTest::addRow("a number past 15 digits") << "prefixed.xlsx" << 2 << 3 << "1.23456789012346E+25"
                                             << "G/通用格式";
    QTest::addRow("boolean without styles") << "inline.xlsx" << 2 << 4 << "TRUE"
                                            << "G/通用格式";
}

// Rows and columns are 1-based, row first: (4, 1) is cell A4.
void TestWorkbook::cells()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, format);
    const auto book = Workbook::open(path(file));
    QCOMPARE(book->value(row, column), value);
    QCOMPARE(book->numberFormat(row, column), format);
}

void TestWorkbook::activeSheetAndHeaderGap()
{
    for (const QString file : {"basic.xlsx", "basic.xls"}) {
        const auto book = Workbook::open(path(file));
        QCOMPARE(book->sheetName(), QString("工资表"));
        // Column 8 of the header row is empty while column 9 still has text.
        QCOMPARE(book->value(1, 8), QString()); // the gap in the header
        QCOMPARE(book->value(1, 9), QString("隐藏列"));
    }
    // The reader goes by content, not by name: an .xls named .xlsx still opens.
    QFile::copy(path("basic.xls"), path("renamed.xlsx"));
    QCOMPARE(Workbook::open(path("renamed.xlsx"))->value(2, 1), QString("张三"));
}

void TestWorkbook::errorValueFailsTheConversion()
{
    // One error cell per format; isError reports it, and value() must throw instead of returning
    // text.
    for (const auto &[file, row, column] :
         {std::tuple {"basic.xls", 4, 7}, std::tuple {"inline.xlsx", 2, 3}}) {
        const auto book = Workbook::open(path(file));
        QVERIFY(book->isError(row, column));
        try {
            book->value(row, column);
            QFAIL("an error value was given as text");
        } catch (const WorkbookError &e) {
            // ExcelErrorText turns the exception message into the text checked here.
            QVERIFY(ExcelErrorText(e.message()).contains("错误的计算公式"));
        }
    }
}

void TestWorkbook::longStringTableAcrossContinueRecords()
{
    const auto book = Workbook::open(path("basic.xls"));
    // Samples first, middle and last strings; e.g. i=500 expects the prefix, then "00500", then
    // the phrase repeated seven times.
    for (int i : {0, 1, 500, 1234, 2999})
        QCOMPARE(book->value(11 + i, 1),
                 QString("长字符串%1").arg(i, 5, 10, QLatin1Char('0')) + QString("测试").repeated(7));
}

void TestWorkbook::brokenFilesAreRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("says");
    QTest::newRow("truncated xlsx") << "truncated.xlsx"
                                    << "";
    QTest::newRow("truncated xls") << "truncated.xls"
                                   << "损坏";
    QTest::newRow("zip that is no workbook") << "notaworkbook.xlsx"
                                             << "不是Excel工作簿";
    QTest::newRow("text named xls") << "text.xls"
                                    << "不是Excel工作簿";
    QTest::newRow("shared string past the table") << "badsst.xlsx"
                                                  << "共享字符串";
    QTest::newRow("missing file") << "nothere.xlsx"
                                  << "无法打开文件";
    QTest::newRow("a sheet part past the cap") << "bomb.xlsx"
                                               << "超过上限 256 MB";
    QTest::newRow("a cell past the cap") << "longcell.xlsx"
                                         << "单元格 A1 的内容超过 32767 个字符";
    QTest::newRow("a shared string past the cap") << "longshared.xlsx"
                                                  << "共享字符串表中有超过 32767 个字符";
}

void TestWorkbook::brokenFilesAreRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, says);
    // The file's bytes are captured before the attempt so the refusal can be shown not to alter
    // it; a missing file gives empty bytes and skips that comparison.
    const QByteArray before = QFile::exists(path(file)) ? [&] {
        QFile f(path(file));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }()
                                                        : QByteArray();
    try {
        Workbook::open(path(file));
        QFAIL("a broken workbook was read");
    } catch (const WorkbookError &e) {
        QVERIFY2(e.message().contains(says), qPrintable(e.message()));
    }
    if (!before.isEmpty()) {
        QFile f(path(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
}

// The guards of windows and commands show a TextError's text; a workbook refusal is one.
void TestWorkbook::aRefusalIsATextError()
{
    // The handler order proves WorkbookError is caught as a TextError; any other exception type
    // falls through to the catch-all and fails.
    try {
        Workbook::open(path("nothere.xlsx"));
        QFAIL("a missing workbook was read");
    } catch (const TextError &e) {
        QVERIFY2(e.text().contains("无法打开文件"), qPrintable(e.text()));
    } catch (...) {
        QFAIL("the refusal is not a TextError");
    }
}

void TestWorkbook::textFormulaAfterSharedOrArrayRecord()
{
    // A name column filled down from one formula: the first cell's result follows the shared
    // formula's own record, the last one's an array formula's.
    const auto book = Workbook::open(path("shared.xls"));
    QCOMPARE(book->value(2, 1), QString("张三"));
    QCOMPARE(book->value(3, 1), QString("李四"));
    QCOMPARE(book->value(4, 1), QString("王五"));
    QCOMPARE(book->value(5, 1), QString("赵六"));
    QCOMPARE(book->value(2, 2), QString("1000"));
    // A formula whose result is text counts as text, not only a literal string cell.
    QVERIFY(book->isText(2, 1));
}

void TestWorkbook::formulaWithoutResultReadsAsNoValue()
{
    const auto book = Workbook::open(path("formulas.xlsx"));
    // Three cells in formulas.xlsx have a formula but no stored result; value() gives them empty
    // text rather than throwing.
    QCOMPARE(book->noValueCount(), 3);
    QVERIFY(book->hasNoValue(2, 3));
    QVERIFY(book->hasNoValue(4, 1));
    QCOMPARE(book->value(2, 3), QString());
    QVERIFY(!book->hasNoValue(2, 2));
    QCOMPARE(Workbook::cellName(4, 1), QString("A4"));
    // Column 16384 is the last column, XFD.
    QCOMPARE(Workbook::cellName(7, 16384), QString("XFD7"));
    // A formula whose text result is empty is no fault.
    QVERIFY(!Workbook::open(path("inline.xlsx"))->hasNoValue(2, 2));
}

void TestWorkbook::textAndNumbersAreTold()
{
    const auto book = Workbook::open(path("formulas.xlsx"));
    // An 18-digit identifier with format "0" keeps all its digits and still counts as text; isText
    // goes by the stored type, not the format.
    QCOMPARE(book->value(2, 4), QString("110101199003071234"));
    QCOMPARE(book->numberFormat(2, 4), QString("0"));
    QVERIFY(book->isText(2, 4));
    QVERIFY(!book->isText(2, 2));
    QCOMPARE(book->numberFormat(2, 5), QString::fromUtf8("\"¥\"#,##0.00"));
    QCOMPARE(book->numberFormat(3, 5), QString::fromUtf8("[$¥-804]#,##0.00"));
    const auto xls = Workbook::open(path("basic.xls"));
    QVERIFY(xls->isText(2, 1));
    QVERIFY(!xls->isText(2, 3));
}

void TestWorkbook::wideSheetCostsItsCells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    // Each file fills its last row to column 16384; the expected row count is what rowCount() must
    // report.
    QTest::newRow("xlsx to column XFD") << "wide.xlsx" << 20000;
    QTest::newRow("xls to column 16384") << "wide.xls" << 65535;
}

void TestWorkbook::wideSheetCostsItsCells()
{
    QFETCH(QString, file);
    QFETCH(int, rows);
    // Read in a child whose address space is held to 400 MB more than it has: a sheet kept as its
    // grid would need gigabytes.
    const QByteArray name = path(file).toLocal8Bit();
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // If VmSize is not found, kb stays 0 and the limit is just 400 MB.
        qint64 kb = 0;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    kb = line.mid(7).trimmed().split(' ').first().toLongLong();
        // kB plus 400 MB in kB, times 1024: a VmSize of 200000 kB gives (200000 + 409600) * 1024 =
        // 624,230,400 bytes.
        const rlim_t bytes = rlim_t(kb + 400 * 1024) * 1024;
        const rlimit limit {bytes, bytes};
        setrlimit(RLIMIT_AS, &limit);
        int code = 3;
        try {
            const auto book = Workbook::open(QString::fromLocal8Bit(name));
            // The last row must span columns 1 to 16384 with equal end values and an empty column
            // 2, so only its two ends are filled.
            const bool read = book->rowCount() == rows && !book->value(rows, 16384).isEmpty()
                && book->value(rows, 1) == book->value(rows, 16384) && book->value(rows, 2).isEmpty();
            // Exit codes: 0 read correctly, 1 wrong contents, 2 out of memory, 4 any other
            // exception.
            code = read ? 0 : 1;
        } catch (const std::bad_alloc &) {
            code = 2;
        } catch (...) {
            code = 4;
        }
        // _exit ends the child without running the parent's exit handlers or Qt teardown.
        _exit(code);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // WIFEXITED fails the test if the child was killed by a signal instead of exiting.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // 2: out of memory
}

void TestWorkbook::partCapIsASetting()
{
    TestDatabase data;
    QVERIFY2(data.isOpen(), qPrintable(data.errorText()));
    // The default cap is 256 << 20 = 268,435,456 bytes, so the 2 MB fixture opens.
    QCOMPARE(Workbook::limitsFrom(data.db()).partBytes, qint64(256) << 20);
    QVERIFY(Workbook::open(path("twomb.xlsx"), Workbook::limitsFrom(data.db())));
    QSqlQuery q(data.db());
    // The setting is read in MB: "1" gives 1 << 20 = 1,048,576 bytes, below the fixture's sheet
    // part.
    SetParameter(q, SettingNo::WorkbookPartCap, QStringLiteral("1"));
    QCOMPARE(Workbook::limitsFrom(data.db()).partBytes, qint64(1) << 20);
    try {
        Workbook::open(path("twomb.xlsx"), Workbook::limitsFrom(data.db()));
        QFAIL("a part past the cap was read");
    } catch (const WorkbookError &e) {
        // The refusal names the oversized part and the cap in MB.
        QVERIFY2(e.message().contains("xl/worksheets/sheet1.xml") && e.message().contains("超过上限 1 MB"),
                 qPrintable(e.message()));
    }
    WorkbookLimits few;
    // A cap of two shared strings makes basic.xls fail, since its string table holds far more.
    few.sharedStrings = 2;
    QVERIFY_THROWS_EXCEPTION(WorkbookError, Workbook::open(path("basic.xls"), few));
}

QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
