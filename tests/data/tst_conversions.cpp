/*
 * Checks the data helpers: UTF-8 conversion to wide text and to code pages, the
 * EncodeText/DecodeText six-bit text encoding, the seeded random generator with its alphabets and
 * id shapes, date parsing and Unix-time conversion, time read and waited through the clock, and
 * small file and stream helpers. Each slot is independent, and table-driven slots take their cases
 * from the matching _data method. The tests that build a local TestClock expect the helpers to
 * read and advance that clock's time.
 */
#include "TestClock.h"
#include "data/Clock.h"
#include "data/DateHelpers.h"
#include "data/Encoding.h"
#include "data/FileHelpers.h"
#include "data/RandomHelpers.h"

#include <QtTest>

// Encodings, random values, dates and file helpers.
class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    void utf8ToWideKeepsEveryCharacter();
    void utf8ToCodePage();
    void encodeDecode_data();
    void encodeDecode();
    void encodeBitLayout();
    void decodeStopsAtForeignCharacter();
    void randomSeededRepeats();
    void randomRanges();
    void randomStringAlphabets_data();
    void randomStringAlphabets();
    void randomIdsHaveTheirShape();
    void parseDateTime_data();
    void parseDateTime();
    void unixTime();
    void unixNowTextUsesTheClock();
    void waitGoesThroughTheClock();
    void files();
};

void TestConversions::utf8ToWideKeepsEveryCharacter()
{
    const QString text = QString::fromUtf8("张三 😀 𠀀 ñ");
    // The sample includes characters outside the basic plane, which are held as surrogate pairs in
    // QString and must survive the round trip.
    QCOMPARE(Utf8ToWide(text.toUtf8()), text);
}

void TestConversions::utf8ToCodePage()
{
    const QString text = QString::fromUtf8("企业微信 😀 €");
    const QByteArray bytes = Utf8ToCodePage(text.toUtf8(), 936);
    // GBK characters keep their two code-page bytes; nothing is replaced by a default character.
    QVERIFY(bytes.startsWith(QByteArray::fromHex("c6f3d2b5cea2d0c5")));
    QCOMPARE(QStringDecoder("GB18030").decode(bytes), text);
    QVERIFY(!bytes.contains('?'));
    // For code page 65001 the UTF-8 input must come back byte for byte.
    QCOMPARE(Utf8ToCodePage(text.toUtf8(), 65001), text.toUtf8());
}

void TestConversions::encodeDecode_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("one byte") << "a";
    QTest::newRow("two bytes") << "ab";
    QTest::newRow("three bytes") << "abc";
    QTest::newRow("password with quote") << "p@ss'w\"rd";
    QTest::newRow("chinese and emoji") << QString::fromUtf8("密码😀");
}

void TestConversions::encodeDecode()
{
    QFETCH(QString, text);
    const QString encoded = EncodeText(text);
    // The length is the bit count rounded up to whole six-bit groups: "abc" is 24 bits, giving
    // (24+5)/6 = 4 characters, and "ab" is 16 bits, giving 21/6 = 3.
    QCOMPARE(encoded.size(), (text.toUtf8().size() * 8 + 5) / 6);
    QCOMPARE(DecodeText(encoded), text);
    if (!text.isEmpty())
        QVERIFY(encoded != text);
}

void TestConversions::encodeBitLayout()
{
    // Bytes are read most significant bit first in groups of six; a short last group is zero padded.
    // "?" = 0x3F -> 001111 11(0000): groups 15, 48.  "ÿ" = C3 BF -> 110000 111011 1111(00): 48, 59, 60.
    const QString q = EncodeText("?");
    const QString y = EncodeText(QString::fromUtf8("\xc3\xbf"));
    QCOMPARE(q.size(), 2);
    QCOMPARE(y.size(), 3);
    // Equal group values must map to the same character and different values to different
    // characters, so 48 from "?" and from "ÿ" give one character.
    QCOMPARE(q.at(1), y.at(0));
    QVERIFY(q.at(0) != q.at(1) && y.at(1) != y.at(2));
    // "@@@" = 0x40 0x40 0x40 -> 010000 000100 000001 000000: four distinct groups 16, 4, 1, 0.
    const QString at = EncodeText("@@@");
    QCOMPARE(at.size(), 4);
    QCOMPARE(QSet<QChar>(at.begin(), at.end()).size(), 4);
    QCOMPARE(EncodeText(QString(QChar(0))).at(0), at.at(3)); // group 0 in both
}

void TestConversions::decodeStopsAtForeignCharacter()
{
    const QString encoded = EncodeText("abc");
    // Decoding keeps what it decoded up to the first character outside the alphabet; when the
    // first character is foreign, the result is empty.
    QCOMPARE(DecodeText(encoded + "!garbage"), QString("abc"));
    QCOMPARE(DecodeText("!" + encoded), QString());
}

void TestConversions::randomSeededRepeats()
{
    // Reseeding with the same value must repeat the whole sequence, across RandomString and
    // RandomInt alike.
    SeedRandom(42);
    const QString a = RandomString(32, true, true, true, true);
    const int n = RandomInt(1, 1000000);
    SeedRandom(42);
    QCOMPARE(RandomString(32, true, true, true, true), a);
    QCOMPARE(RandomInt(1, 1000000), n);
    // Back-to-back calls in a loop must differ (the generator is not reseeded per call).
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(RandomString(12, true, true, true, false));
    QCOMPARE(seen.size(), 200);
}

void TestConversions::randomRanges()
{
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = RandomInt(9, 3); // reversed bounds are accepted
        QVERIFY(v >= 3 && v <= 9);
        sawLow |= v == 3;
        sawHigh |= v == 9;
    }
    // Across 2000 draws both ends must occur, which shows that the range includes both bounds.
    QVERIFY(sawLow && sawHigh);
    QCOMPARE(RandomInt(5, 5), 5);
}

void TestConversions::randomStringAlphabets_data()
{
    QTest::addColumn<bool>("digits");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("symbols");
    QTest::addColumn<QString>("alphabet");
    QTest::newRow("digits") << true << false << false << false << "1234567890";
    QTest::newRow("lower+upper") << false << true << true << false
                                 << "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QTest::newRow("symbols") << false << false << false << true << "~`!@#$%^&*()_+=-0[];'.,/{}:\"<>?|\\";
    // When no set is chosen, the alphabet falls back to letters and digits.
    QTest::newRow("none chosen") << false << false << false << false
                                 << "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
}

void TestConversions::randomStringAlphabets()
{
    QFETCH(bool, digits);
    QFETCH(bool, lower);
    QFETCH(bool, upper);
    QFETCH(bool, symbols);
    QFETCH(QString, alphabet);
    SeedRandom(7);
    // With seed 7, 4000 characters must use every character of the alphabet at least once and
    // nothing outside it.
    const QString s = RandomString(4000, digits, lower, upper, symbols);
    QCOMPARE(s.size(), 4000);
    QSet<QChar> used;
    for (QChar c : s) {
        QVERIFY2(alphabet.contains(c), qPrintable(QString(c)));
        used.insert(c);
    }
    QCOMPARE(used.size(), QSet<QChar>(alphabet.begin(), alphabet.end()).size());
}

void TestConversions::randomIdsHaveTheirShape()
{
    for (int i = 0; i < 50; ++i) {
        // The expected shapes are 17 digits; "e" followed by 15 digits; and a GUID of uppercase
        // hex in braces.
        QVERIFY(QRegularExpression("^\\d{17}$").match(RandomDigits17()).hasMatch());
        QVERIFY(QRegularExpression("^e\\d{15}$").match(RandomId()).hasMatch());
    }
    QVERIFY(QRegularExpression("^\\{[0-9A-F-]{36}\\}$").match(NewGuidText()).hasMatch());
}

void TestConversions::parseDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // Single-digit fields are accepted, a date alone gives midnight, and any malformed text gives
    // an invalid QDateTime.
    QTest::newRow("full") << "2024-03-05 14:07:09" << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    QTest::newRow("single digits") << "2024-3-5 4:07:09" << QDateTime(QDate(2024, 3, 5), QTime(4, 7, 9));
    QTest::newRow("date only") << "2024-03-05" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("invalid month") << "2024-13-05 00:00:00" << QDateTime();
    QTest::newRow("wrong separators") << "2024/03/05 00:00:00" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void TestConversions::parseDateTime()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QCOMPARE(ParseDateTime(text), expected);
}

void TestConversions::unixTime()
{
    // The wall-clock time is taken as it stands, whatever the local zone.
    QCOMPARE(ToUnixTime(QDateTime(QDate(1970, 1, 2), QTime(0, 0))), 86400);
    QCOMPARE(ToUnixTime(ParseDateTime("2026-12-12 08:30:00")), 1797064200);
    QCOMPARE(FromUnixTime(1797064200), QString("2026-12-12 08:30:00"));
    // Zero is returned as empty text rather than as the epoch date.
    QCOMPARE(FromUnixTime(0), QString());
}

void TestConversions::unixNowTextUsesTheClock()
{
    TestClock clock(QDateTime::fromMSecsSinceEpoch(1700000000123, QTimeZone::utc()));
    // false gives whole seconds and true gives milliseconds; the second clock value shows the
    // millisecond part keeps its leading zeros.
    QCOMPARE(UnixNowText(false), QString("1700000000"));
    QCOMPARE(UnixNowText(true), QString("1700000000123"));
    clock.setNow(QDateTime::fromMSecsSinceEpoch(1700000000007, QTimeZone::utc()));
    QCOMPARE(UnixNowText(true), QString("1700000000007"));
}

void TestConversions::waitGoesThroughTheClock()
{
    TestClock clock;
    const QDateTime before = clock.now();
    QElapsedTimer timer;
    timer.start();
    // Wait must advance the test clock by the full 60 seconds while returning well within 5 real
    // seconds.
    Wait(60000);
    QVERIFY(timer.elapsed() < 5000);
    QCOMPARE(clock.now(), before.addSecs(60));
}

void TestConversions::files()
{
    QTemporaryDir dir;
    QFile a(dir.filePath("a.jpg")), b(dir.filePath("b.txt")), hidden(dir.filePath(".h.jpg"));
    for (QFile *f : {&a, &b, &hidden}) {
        QVERIFY(f->open(QIODevice::WriteOnly));
        f->write("12345");
        f->close();
    }
    QDir(dir.path()).mkdir("sub.jpg");
    // Only regular, visible files that match the pattern are listed, so the hidden .h.jpg and the
    // folder sub.jpg are skipped; a missing folder gives an empty list.
    QCOMPARE(ListFiles(dir.path(), "*.jpg"), QStringList {"a.jpg"});
    QCOMPARE(ListFiles(dir.filePath("missing"), "*"), QStringList {});
    QCOMPARE(FileSizeOf(a.fileName()), 5);
    QCOMPARE(FileSizeOf(dir.filePath("missing")), -1);
    // Empty bytes give no stream at all; non-empty bytes read back unchanged.
    QVERIFY(!BytesToStream(QByteArray()));
    auto stream = BytesToStream("abc");
    QVERIFY(stream);
    QCOMPARE(StreamToBytes(*stream), QByteArray("abc"));
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
