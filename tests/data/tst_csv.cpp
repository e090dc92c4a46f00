// CSV files as other programs and people write them: Excel, WPS, a hand editor.
#include "data/Csv.h"

#include <QStringEncoder>
#include <QtTest>

namespace {
// Encodes text as GB18030 bytes to build files the way a program on a GBK system writes them.
QByteArray Gbk(const QString &text)
{
    QStringEncoder gb("GB18030");
    return gb.encode(text);
}
using Rows = QList<QStringList>;
} // namespace

// ParseCsv is checked on files written by other tools, and ReadCsv on encoding choice, row start
// lines and the fault and line reported for a refused file.
class TestCsv : public QObject
{
    Q_OBJECT
private slots:
    void foreignFiles_data();
    void foreignFiles();
    void readAs_data();
    void readAs();
};

// Each row: the file's bytes and the rows read (none when the file is refused).
void TestCsv::foreignFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");

    // The byte-order mark is dropped, and each doubled quote inside a quoted field becomes a
    // single quote.
    QTest::newRow("excel utf-8 bom, quotes doubled in a quoted field")
        << QByteArray("\xEF\xBB\xBF名称,公司\r\n张三,\"说 \"\"你好\"\", 好\"\r\n")
        << Rows {{"名称", "公司"}, {"张三", "说 \"你好\", 好"}};
    // A quote in the middle of an unquoted field stays a literal character and does not start
    // quoting.
    QTest::newRow("hand editor: a quote inside an unquoted field")
        << QByteArray("名称,办公室,公司\n周九,5,北京\"华为\n李四,6,上海\n")
        << Rows {{"名称", "办公室", "公司"}, {"周九", "5", "北京\"华为"}, {"李四", "6", "上海"}};
    // A field that starts with a blank is unquoted, so the blank and both quotes are kept.
    QTest::newRow("hand editor: a field that starts with a blank, then a quote")
        << QByteArray("a, \"b\",c\n") << Rows {{"a", " \"b\"", "c"}};
    QTest::newRow("hand editor: an inch mark at the end of a field")
        << QByteArray("名称,尺寸\n屏幕,27\"\n键盘,1\n")
        << Rows {{"名称", "尺寸"}, {"屏幕", "27\""}, {"键盘", "1"}};
    // After a closing quote, the text up to the next comma is appended as written: "ab" then c"d
    // gives abc"d.
    QTest::newRow("text after a closing quote is kept")
        << QByteArray("\"ab\"c\"d,e\n") << Rows {{"abc\"d", "e"}};
    // Quoted CRLF and LF are kept exactly; only unquoted line ends end a row.
    QTest::newRow("excel: line breaks inside a quoted value kept exactly")
        << QByteArray("a,\"x\r\ny\ny\"\r\nb,c\r\n") << Rows {{"a", "x\r\ny\ny"}, {"b", "c"}};
    QTest::newRow("excel: bare-commas rows are rows of empty fields")
        << QByteArray("名称,电话\r\n张三,1\r\n,\r\n,\r\n")
        << Rows {{"名称", "电话"}, {"张三", "1"}, {"", ""}, {"", ""}};
    // Empty lines are skipped, while lines holding only commas are still rows.
    QTest::newRow("blank lines are no rows")
        << QByteArray("名称\n\n张三\r\n\r\n") << Rows {{"名称"}, {"张三"}};
    // A trailing comma adds an empty last field, and a last line without a line end is still read.
    QTest::newRow("a trailing empty field")
        << QByteArray("名称,电话,\n张三,1,") << Rows {{"名称", "电话", ""}, {"张三", "1", ""}};
    QTest::newRow("a lone CR ends a line")
        << QByteArray("名称,电话\r张三,1\r李四,2") << Rows {{"名称", "电话"}, {"张三", "1"}, {"李四", "2"}};
    QTest::newRow("wps gbk, a quoted comma")
        << Gbk("名称,公司\r\n王五,\"深圳,南山\"\r\n") << Rows {{"名称", "公司"}, {"王五", "深圳,南山"}};
    QTest::newRow("gbk, a quote inside an unquoted field")
        << Gbk("名称,办公室,公司\r\n周九,5,北京\"华为\r\n李四,6,上海\r\n王五,7,深圳\r\n")
        << Rows {{"名称", "办公室", "公司"},
                 {"周九", "5", "北京\"华为"},
                 {"李四", "6", "上海"},
                 {"王五", "7", "深圳"}};
    QTest::newRow("gbk characters outside the basic plane (GB18030 four-byte)")
        << Gbk("名称\n𠀀王\n") << Rows {{"名称"}, {"𠀀王"}};
    // A file that ends inside quotes: every later line would be one value.
    QTest::newRow("ends inside a quoted value")
        << QByteArray("名称,公司\n张三,\"北京\n李四,上海\n") << Rows {};
    // A stray byte in a UTF-8 file: read as GB18030 it would garble every name.
    QTest::newRow("utf-8 with one stray byte")
        << QByteArray("名称,公司\n张三,华为\n李四,\xB1中兴\n王五,腾讯\n") << Rows {};
    QTest::newRow("utf-8 with a byte-order mark and one stray byte")
        << QByteArray("\xEF\xBB\xBF名称\n张\xB1三\n") << Rows {};
    // Bytes that decode neither as UTF-8 nor as GB18030 are refused.
    QTest::newRow("neither utf-8 nor gb18030") << QByteArray("name\n\x80\x80\n") << Rows {};
}

void TestCsv::foreignFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    // A refused file gives an empty list, the same as a file with no rows.
    QCOMPARE(ParseCsv(bytes), rows);
}

// The encoding found or chosen, and what is wrong with a file that is refused: kind and line.
void TestCsv::readAs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("line");
    QTest::addColumn<QList<int>>("lines"); // where each row starts

    using F = CsvTable::Fault;
    // Auto detects the encoding; the other values force one and refuse bytes that do not fit it.
    const int autoDetect = int(CsvCharset::Auto);
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF名称\n张三\n") << autoDetect << "UTF-8 (BOM)"
                                    << int(F::None) << 0 << QList<int> {1, 2};
    QTest::newRow("utf-8") << QByteArray("名称\r\n\r\n张三\r\n") << autoDetect << "UTF-8" << int(F::None) << 0
                           << QList<int> {1, 3};
    QTest::newRow("gbk") << Gbk("名称\n张三\n") << autoDetect << "GB18030" << int(F::None) << 0
                         << QList<int> {1, 2};
    QTest::newRow("gbk chosen") << Gbk("名称\n张三\n") << int(CsvCharset::Gb18030) << "GB18030"
                                << int(F::None) << 0 << QList<int> {1, 2};
    QTest::newRow("plain ascii read as gb18030 when chosen")
        << QByteArray("name\nx\n") << int(CsvCharset::Gb18030) << "GB18030" << int(F::None) << 0
        << QList<int> {1, 2};
    QTest::newRow("rows after a quoted line break start on their own line")
        << QByteArray("a,\"x\r\ny\"\rb\n\nc\n") << autoDetect << "UTF-8" << int(F::None) << 0
        << QList<int> {1, 3, 5};
    QTest::newRow("gbk chosen as utf-8")
        << Gbk("名称\n张三\n") << int(CsvCharset::Utf8) << "" << int(F::NotUtf8) << 1 << QList<int> {};
    QTest::newRow("utf-8 chosen as gb18030, a sequence it has not")
        << QByteArray("名称\n\n张三,\x81\x30\n") << int(CsvCharset::Gb18030) << "" << int(F::NotGb18030) << 3
        << QList<int> {};
    QTest::newRow("a stray byte in utf-8") << QByteArray("名称,公司\n张三,华为\r\n李四,\xB1中兴\n")
                                           << autoDetect << "" << int(F::NotUtf8) << 3 << QList<int> {};
    QTest::newRow("neither") << QByteArray("name\r\rx\xFF\n") << autoDetect << "" << int(F::Neither) << 3
                             << QList<int> {};
    // An unclosed quote is reported on the line where the quote opens, not at the end of the file.
    QTest::newRow("unclosed quote: the line it opens on")
        << QByteArray("名称,公司\n张三,\"北\n京\n李四,上海\n") << autoDetect << "" << int(F::Unclosed) << 2
        << QList<int> {};
}

void TestCsv::readAs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, charset);
    QFETCH(QString, encoding);
    QFETCH(int, fault);
    QFETCH(int, line);
    QFETCH(QList<int>, lines);
    // On success, encodingName names the encoding actually used; on failure, rows are empty and
    // the fault text mentions the line.
    const CsvTable t = ReadCsv(bytes, CsvCharset(charset));
    QCOMPARE(int(t.fault), fault);
    QCOMPARE(t.faultLine, line);
    QCOMPARE(t.lines, lines);
    if (t.ok()) {
        QCOMPARE(t.encodingName(), encoding);
        QVERIFY(t.faultText().isEmpty());
    } else {
        QVERIFY(t.rows.isEmpty());
        QVERIFY(t.faultText().contains(QString::number(line)));
    }
}

QTEST_MAIN(TestCsv)
#include "tst_csv.moc"
