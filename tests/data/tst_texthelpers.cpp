/*
 * Table-driven tests for standalone text and SQL-text helpers, with no database involved. Each
 * `_data` slot fills a QTest table, and its paired slot runs once per row, comparing the helper's
 * result to the expected column. Some slots also check invariants across every row. Examples are
 * that chunks rejoin to the input, that a cut prefix fits its byte limit, and that the QString and
 * QByteArray overloads of Between agree.
 */
#include "data/SqlHelpers.h"
#include "data/TextHelpers.h"

#include <QtTest>

class TestTextHelpers : public QObject
{
    Q_OBJECT
private slots:
    void between_data();
    void between();
    void betweenBytes();
    void split_data();
    void split();
    void splitLimited();
    void splitChunks_data();
    void splitChunks();
    void safeLeft_data();
    void safeLeft();
    void padRight_data();
    void padRight();
    void stripSpanTags_data();
    void stripSpanTags();
    void applyKeywordValues_data();
    void applyKeywordValues();
    void isNumeric_data();
    void isNumeric();
    void excelErrorText();
    void quoteSql();
    void buildPagedSelect_data();
    void buildPagedSelect();
};

void TestTextHelpers::between_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("expected");
    // Between takes the text after the first start marker up to the first end marker that follows
    // it.
    QTest::newRow("section") << "<response>b</response>"
                             << "<response>"
                             << "</response>"
                             << "b";
    QTest::newRow("start missing") << "abc</x>"
                                   << "<x>"
                                   << "</x>"
                                   << "";
    // When no end marker follows the start, the result is empty rather than the rest of the text.
    QTest::newRow("end missing gives nothing") << "<x>abc"
                                               << "<x>"
                                               << "</x>"
                                               << "";
    // An end marker that appears only before the start marker does not count.
    QTest::newRow("end only before the start") << "</x><x>abc"
                                               << "<x>"
                                               << "</x>"
                                               << "";
    // An empty start marker means "from the beginning", and an empty end marker (two rows down)
    // means "to the end of the text".
    QTest::newRow("empty start from beginning") << "abc</x>"
                                                << ""
                                                << "</x>"
                                                << "abc";
    QTest::newRow("empty end to the end") << "<x>abc</x>"
                                          << "<x>"
                                          << ""
                                          << "abc</x>";
    QTest::newRow("nothing between") << "<x></x>"
                                     << "<x>"
                                     << "</x>"
                                     << "";
    // The leading "</x>" is ignored, the first "<x>" opens the section, and the "</x>" right after
    // it closes it, so only "1" is returned.
    QTest::newRow("first start, next end after it") << "</x><x>1</x><x>2</x>"
                                                    << "<x>"
                                                    << "</x>"
                                                    << "1";
    QTest::newRow("chinese") << "<value>企业微信</value>"
                             << "<value>"
                             << "</value>"
                             << "企业微信";
    QTest::newRow("empty text") << ""
                                << "<x>"
                                << "</x>"
                                << "";
}

void TestTextHelpers::between()
{
    QFETCH(QString, s);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, expected);
    QCOMPARE(Between(s, start, end), expected);
    // The same table is run through the byte overload via UTF-8, so both overloads must cut at the
    // same places, including for multibyte text.
    QCOMPARE(Between(s.toUtf8(), start.toUtf8(), end.toUtf8()), expected.toUtf8());
}

void TestTextHelpers::betweenBytes()
{
    QCOMPARE(Between(QByteArray("<cookie>a=1</cookie>"), QByteArray("<cookie>"), QByteArray("</cookie>")),
             QByteArray("a=1"));
}

void TestTextHelpers::split_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("expected");
    // Split never drops empty pieces: empty text gives one empty piece, and a trailing delimiter
    // gives a trailing empty piece.
    QTest::newRow("empty gives one empty piece") << ""
                                                 << "," << QStringList {""};
    QTest::newRow("last piece kept") << "a,b,"
                                     << "," << QStringList {"a", "b", ""};
    QTest::newRow("multi-char delimiter") << "a{/}b{/}c"
                                          << "{/}" << QStringList {"a", "b", "c"};
    QTest::newRow("no delimiter in text") << "abc"
                                          << "," << QStringList {"abc"};
}

void TestTextHelpers::split()
{
    QFETCH(QString, s);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, expected);
    QCOMPARE(Split(s, delimiter), expected);
    // A limit of 9999 is far above the number of pieces, so SplitLimited must return exactly what
    // Split returns.
    QCOMPARE(SplitLimited(s, delimiter, 9999), expected);
}

void TestTextHelpers::splitLimited()
{
    // With a limit of 2, only the first two delimiters split and the rest stays joined as "c,d". A
    // limit of 0 means no limit.
    QCOMPARE(SplitLimited("a,b,c,d", ",", 2), (QStringList {"a", "b", "c,d"}));
    QCOMPARE(SplitLimited("a,b,c,d", ",", 0), (QStringList {"a", "b", "c", "d"}));
    // Long inputs stay linear and complete.
    const QString many = QString("x,").repeated(20000);
    // 20000 repetitions of "x," contain 20000 delimiters, which gives 20001 pieces with an empty
    // last one.
    QCOMPARE(SplitLimited(many, ",", 0).size(), 20001);
}

void TestTextHelpers::splitChunks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("even") << "abcdef" << 3 << QStringList {"abc", "def"};
    QTest::newRow("short last") << "abcdefg" << 3 << QStringList {"abc", "def", "g"};
    // The chunk size counts characters, not bytes, so four CJK characters form the first chunk.
    QTest::newRow("chinese") << "企业微信消息" << 4 << QStringList {"企业微信", "消息"};
    // The emoji counts as one character even though it is two UTF-16 units. So "ab" plus the emoji
    // makes the first chunk of 3, and "cd" is the remainder.
    QTest::newRow("emoji counts as one, pair kept whole")
        << QString::fromUtf8("ab😀cd") << 3 << QStringList {QString::fromUtf8("ab😀"), "cd"};
    QTest::newRow("emoji at cut") << QString::fromUtf8("😀😀😀") << 2
                                  << QStringList {QString::fromUtf8("😀😀"), QString::fromUtf8("😀")};
    // Empty text gives no chunks at all, while an n of zero or less returns the text as one piece.
    QTest::newRow("empty") << "" << 5 << QStringList {};
    QTest::newRow("non-positive n keeps the text whole") << "abc" << 0 << QStringList {"abc"};
}

void TestTextHelpers::splitChunks()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QStringList, expected);
    const QStringList pieces = SplitChunks(text, n);
    QCOMPARE(pieces, expected);
    // No chunk may be empty, end on a high surrogate or start on a low surrogate, so a surrogate
    // pair is never split across chunks.
    for (const QString &p : pieces) {
        QVERIFY(!p.isEmpty() && !p.back().isHighSurrogate());
        QVERIFY(!p.front().isLowSurrogate());
    }
    // The chunks joined back together must equal the input, so nothing is lost or duplicated.
    QCOMPARE(pieces.join(QString()), text);
}

void TestTextHelpers::safeLeft_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << "abcdef" << 4 << "abcd";
    QTest::newRow("whole fits") << "ab" << 32 << "ab";
    // SafeLeft limits the GBK byte length, where a CJK character takes 2 bytes. "a" plus one
    // character is 3 bytes, and adding the next would make 5, which is over 4.
    QTest::newRow("cut before a chinese character") << "a企业" << 4 << "a企";
    // With n=5, two characters use 4 bytes. The third would end at byte 6, so it is dropped rather
    // than half-taken.
    QTest::newRow("lead byte at n dropped") << "企业微信" << 5 << "企业";
    QTest::newRow("exact") << "企业微信" << 8 << "企业微信";
    QTest::newRow("zero") << "abc" << 0 << "";
    // The emoji is never split, so only "a" survives.
    QTest::newRow("emoji is not cut either") << QString::fromUtf8("a😀b") << 3 << "a";
}

void TestTextHelpers::safeLeft()
{
    QFETCH(QString, s);
    QFETCH(int, n);
    QFETCH(QString, expected);
    const QString cut = SafeLeft(s, n);
    QCOMPARE(cut, expected);
    // Every result must fit within n GBK bytes and must be a prefix of the input.
    QVERIFY(GbkByteLength(cut) <= n);
    QVERIFY(s.startsWith(cut));
}

void TestTextHelpers::padRight_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // Width is measured with CJK characters counting two. In both of the first two rows the text
    // is two short of the width and gets three spaces. Text that reaches or exceeds the width is
    // returned unchanged.
    QTest::newRow("ab to 4") << "ab" << 4 << "ab   ";
    QTest::newRow("chinese counts two") << "企业" << 6 << "企业   ";
    QTest::newRow("equal stays") << "abcd" << 4 << "abcd";
    QTest::newRow("longer stays") << "企业微信" << 4 << "企业微信";
}

void TestTextHelpers::padRight()
{
    QFETCH(QString, s);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(PadRight(s, width), expected);
}

void TestTextHelpers::stripSpanTags_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("expected");
    // A span element is removed together with its content. Nested spans go as a whole, and a stray
    // closing tag is removed by itself.
    QTest::newRow("element removed with content") << "张<span class=\"emoji\">x</span>三"
                                                  << "张三";
    QTest::newRow("nested") << "a<span>b<span>c</span>d</span>e"
                            << "ae";
    QTest::newRow("closing alone") << "ab</span>c"
                                   << "abc";
    QTest::newRow("no span") << "plain"
                             << "plain";
    QTest::newRow("two elements") << "<span>1</span>a<span>2</span>"
                                  << "a";
}

void TestTextHelpers::stripSpanTags()
{
    QFETCH(QString, s);
    QFETCH(QString, expected);
    QCOMPARE(StripSpanTags(s), expected);
}

void TestTextHelpers::applyKeywordValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("expected");
    // The block is a list of entries separated by "{/}", each written as "{key}value". Every
    // occurrence of each key in the text is replaced.
    QTest::newRow("two keys, all occurrences") << "{姓名}:{金额}/{金额}"
                                               << "{姓名}张三{/}{金额}100"
                                               << "张三:100/100";
    // Keys match case-sensitively, so "{Name}" stays and only "{name}" is replaced.
    QTest::newRow("case-sensitive") << "{Name}{name}"
                                    << "{name}x"
                                    << "{Name}x";
    // An entry that does not start with a key is ignored, while the following entries still apply.
    QTest::newRow("entry without key skipped") << "{a}"
                                               << "novalue{/}{a}1"
                                               << "1";
    QTest::newRow("empty key skipped") << "{}"
                                       << "{}x"
                                       << "{}";
    // One pass: what a value holds is text, never expanded by a later entry.
    QTest::newRow("a value is not expanded again") << "{a}"
                                                   << "{a}{b}{/}{b}2"
                                                   << "{b}";
    // An entry with a key but no value replaces the key with nothing.
    QTest::newRow("empty value") << "x{a}y"
                                 << "{a}"
                                 << "xy";
}

void TestTextHelpers::applyKeywordValues()
{
    QFETCH(QString, text);
    QFETCH(QString, block);
    QFETCH(QString, expected);
    QCOMPARE(ApplyKeywordValues(text, block), expected);
}

void TestTextHelpers::isNumeric_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("12.5") << "12.5" << true;
    QTest::newRow("100000") << "100000" << true;
    QTest::newRow("0") << "0" << true;
    // The pair of rows pins a boundary in how many integer digits are accepted once a decimal
    // point is present: "10000.5" is accepted, while "100000.5" is rejected even though "100000"
    // on its own is accepted.
    QTest::newRow("four zeros before point") << "10000.5" << true;
    QTest::newRow("five zeros before point") << "100000.5" << false;
    // Only digits with at most one interior point are numeric. Signs, exponents, blanks, bare
    // points and fullwidth digits are all rejected.
    QTest::newRow("trailing point") << "12." << false;
    QTest::newRow("leading point") << ".5" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("sign") << "-3" << false;
    QTest::newRow("plus") << "+3" << false;
    QTest::newRow("exponent") << "1e5" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << " 1" << false;
    QTest::newRow("fullwidth digit") << "１" << false;
}

void TestTextHelpers::isNumeric()
{
    QFETCH(QString, s);
    QFETCH(bool, numeric);
    QCOMPARE(IsNumeric(s), numeric);
}

void TestTextHelpers::excelErrorText()
{
    // For the two recognised conversion messages, the original text is followed by a newline and a
    // Chinese explanation. Any other message gets only the trailing newline.
    QCOMPARE(ExcelErrorText("Could not convert variant of type (Error) into type (Double)"),
             QString("Could not convert variant of type (Error) into type (Double)\n"
                     "原因：Excel文档内容中含有错误的计算公式或值 如 N/A、#DIV,请更正."));
    QCOMPARE(ExcelErrorText("Could not convert variant of type (String) into type (Double)"),
             QString("Could not convert variant of type (String) into type (Double)\n"
                     "原因：Excel文档内容中标题行不允许数值标题,请更正."));
    QCOMPARE(ExcelErrorText("other"), QString("other\n"));
}

void TestTextHelpers::quoteSql()
{
    // Every single quote is doubled, so the three quotes in the input become six. Empty text stays
    // empty.
    QCOMPARE(QuoteSql("O'Brien''s"), QString("O''Brien''''s"));
    QCOMPARE(QuoteSql(""), QString(""));
}

void TestTextHelpers::buildPagedSelect_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("outerOrder");
    QTest::addColumn<QString>("expected");
    // The expected SQL wraps the table in an inner select that numbers rows by the order column.
    // The outer query then filters on that row number.
    const QString head =
        "SELECT * FROM (SELECT id,name,ROW_NUMBER() OVER (ORDER BY id) AS ROWS_NO FROM users";
    // Page 1 asks for rows 0..20, and page 0 is treated as page 1.
    QTest::newRow("page 1") << 1 << ""
                            << "" << head + ") a \r\nWHERE ROWS_NO BETWEEN 0 AND 20";
    QTest::newRow("page 0 as page 1") << 0 << ""
                                      << "" << head + ") a \r\nWHERE ROWS_NO BETWEEN 0 AND 20";
    // From page 2 on, the range is (page-1)*size+1 to page*size: page 3 of 20 gives 41..60. The
    // where clause goes inside the inner select and the outer order after the filter.
    QTest::newRow("page 3 with where and order")
        << 3 << "isdel=0"
        << "id desc" << head + " WHERE isdel=0) a \r\nWHERE ROWS_NO BETWEEN 41 AND 60 order by id desc";
}

void TestTextHelpers::buildPagedSelect()
{
    QFETCH(int, page);
    QFETCH(QString, where);
    QFETCH(QString, outerOrder);
    QFETCH(QString, expected);
    QCOMPARE(BuildPagedSelect("users", "id,name", where, "id", page, 20, outerOrder), expected);
    // An empty column list turns into "*".
    QVERIFY(BuildPagedSelect("t", "", "", "id", 1, 5, "").startsWith("SELECT * FROM (SELECT *,ROW_NUMBER()"));
}

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
