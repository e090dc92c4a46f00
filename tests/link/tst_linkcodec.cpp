/*
 * Checks the link layer's byte formats against hand-written expectations. It covers the frame
 * header with its error texts, zlib bodies with capped inflation, MessagePack requests and answers
 * with their size limits, value encoding including GB18030 texts and day-count date-times,
 * RemoteDataSet packets, and an INI reader-writer that keeps comments. The class holds no state,
 * so each test stands alone and calls the static functions of LinkCodec, LinkMessages, MsgPack and
 * RemoteDataSet directly. Refusals surface as LinkCodec::LinkError, whose text() is checked where
 * the wording matters. The data-driven tests pair a _data table with a body that reads it through
 * QFETCH.
 */
#include "link/IniFile.h"
#include "link/LinkCodec.h"
#include "link/LinkMessages.h"
#include "link/MsgPack.h"
#include "link/RemoteDataSet.h"

#include <QtTest>

// The expected bytes here are written by hand from the link's rules, not produced by our encoder.
class TestLinkCodec : public QObject
{
    Q_OBJECT
private slots:
    void frameLayout();
    void frameErrors();
    void zlibStream();
    void inflationIsCapped();
    void requestBytes();
    void tokenInTheFirstBytes();
    void documentShape_data();
    void documentShape();
    void documentTotals();
    void valueEncoding_data();
    void valueEncoding();
    void answerWithMixedCaseKeys();
    void dayCount();
    void dataPacketRoundTrip();
    void iniFile();
    void iniFileKeepsNotes_data();
    void iniFileKeepsNotes();
};

void TestLinkCodec::frameLayout()
{
    // The header is 10 bytes: a 2-byte flag, a 4-byte checksum and a 4-byte length. The flag reads
    // back as 0x0D12, so it is little-endian like the checksum.
    const QByteArray body = QByteArray::fromHex("01ff7f80");
    // flag 12 0D; checksum 0x01+0xff+0x7f+0x80 = 0x01ff little-endian; length 4 big-endian.
    QCOMPARE(LinkCodec::EncodeFrame(body).toHex(), QByteArray("120dff01000000000004") + body.toHex());
    const LinkCodec::FrameHeader h = LinkCodec::ParseHeader(QByteArray::fromHex("120dff01000000000004"));
    QCOMPARE(h.flag, quint16(0x0D12));
    QCOMPARE(h.checksum, 0x1ffu);
    QCOMPARE(h.length, 4u);
    // The checksum wraps modulo 2^32 and counts bytes as unsigned.
    QCOMPARE(LinkCodec::Checksum(QByteArray(3, '\xff')), 765u);
}

void TestLinkCodec::frameErrors()
{
    // A header whose flag bytes are swapped is refused even with a zero length.
    QVERIFY_THROWS_EXCEPTION(
        LinkCodec::LinkError,
        LinkCodec::CheckHeader(LinkCodec::ParseHeader(QByteArray::fromHex("0d120000000000000000"))));
    try {
        // The flag is still swapped here; this case checks the text shown before disconnecting.
        LinkCodec::CheckHeader(LinkCodec::ParseHeader(QByteArray::fromHex("0d12000000000000000a")));
        QFAIL("a wrong flag must be refused");
    } catch (const LinkCodec::LinkError &e) {
        QCOMPARE(e.text(), QString("错误的包头数据,断开与服务器的连接"));
    }
    try {
        // 104857601 = 0x06400001, big-endian.
        LinkCodec::CheckHeader(LinkCodec::ParseHeader(QByteArray::fromHex("120d0000000006400001")));
        QFAIL("an oversized length must be refused");
    } catch (const LinkCodec::LinkError &e) {
        QCOMPARE(e.text(), QString("错误的数据,断开与服务器的连接"));
    }
    // 0x06400000 is 104857600, the number named in TooLargeText; CheckHeader accepts it, so the
    // limit is inclusive.
    LinkCodec::CheckHeader(
        LinkCodec::ParseHeader(QByteArray::fromHex("120d0000000006400000"))); // exactly the limit
    try {
        // The header claims checksum 2 while the one-byte body sums to 1, so CheckBody must throw.
        LinkCodec::CheckBody(LinkCodec::ParseHeader(QByteArray::fromHex("120d0200000000000001")),
                             QByteArray("\x01"));
        QFAIL("a checksum mismatch must be refused");
    } catch (const LinkCodec::LinkError &e) {
        QCOMPARE(e.text(), QString("错误的数据包，校验失败!"));
    }
    QCOMPARE(LinkCodec::TooLargeText(), QString("数据包太大,请在业务层分拆发送,最大数据包[104857600]!"));
}

void TestLinkCodec::zlibStream()
{
    const QByteArray data("hello hello hello hello");
    const QByteArray z = LinkCodec::Compress(data);
    // RFC 1950 header of the highest compression level.
    QCOMPARE(z.left(2).toHex(), QByteArray("78da"));
    QCOMPARE(LinkCodec::Decompress(z), data);
    // A stream written by hand: "abc" stored uncompressed, with its Adler-32.
    QCOMPARE(LinkCodec::Decompress(QByteArray::fromHex("7801010300fcff616263024d0127")), QByteArray("abc"));
    // Input that is not zlib throws rather than returning an empty result.
    QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError, LinkCodec::Decompress("not zlib"));
}

void TestLinkCodec::inflationIsCapped()
{
    // Four MiB of zeros compress to under 10000 bytes; Decompress's second argument caps the
    // output. A 1 MiB cap throws, while a cap equal to the real size passes, so the cap is
    // inclusive.
    const QByteArray bomb = LinkCodec::Compress(QByteArray(4 * 1024 * 1024, '\0'));
    QVERIFY(bomb.size() < 10000);
    QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError, LinkCodec::Decompress(bomb, 1024 * 1024));
    QCOMPARE(LinkCodec::Decompress(bomb, 4 * 1024 * 1024).size(), 4 * 1024 * 1024);
}

void TestLinkCodec::requestBytes()
{
    // {"cmd": {"index": 1, "data": "abc"}}: fixmap 1, fixstr "cmd", fixmap 2, "index" 1, "data" "abc".
    const QByteArray expected = QByteArray::fromHex("81a3636d6482a5696e64657801a464617461a3616263");
    // A Request is given as index, data and token; with an empty token the cmd map has two
    // entries, and no token key is written.
    const QByteArray body = LinkMessages::EncodeRequest({1, QString("abc"), QString()});
    QCOMPARE(LinkCodec::Decompress(body).toHex(), expected.toHex());
    const LinkMessages::Request back = LinkMessages::DecodeRequest(LinkCodec::Compress(expected));
    QCOMPARE(back.index, 1);
    QCOMPARE(back.data.toString(), QString("abc"));
    // A token comes between "index" and "data" in the same map, where a server finds it in the
    // first bytes of a large request.
    const QByteArray withToken =
        LinkCodec::Decompress(LinkMessages::EncodeRequest({-2, QString(), QString("t")}));
    QCOMPARE(withToken.toHex(), QByteArray("81a3636d6483a5696e646578fea5746f6b656ea174a464617461a0"));
    // After "data" (as older clients send it) it is still read.
    QCOMPARE(LinkMessages::DecodeRequest(LinkCodec::Compress(QByteArray::fromHex(
                                             "81a3636d6483a5696e646578fea464617461a0a5746f6b656ea174")))
                 .token,
             QString("t"));
}

void TestLinkCodec::tokenInTheFirstBytes()
{
    // A 64-character token and a 1 MiB file filled with a varying byte pattern; only the first
    // 1024 bytes of the compressed body are inflated.
    const QString token(64, QLatin1Char('e'));
    QByteArray file(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < file.size(); ++i)
        file[i] = char((i * 7919) >> 3);
    const QByteArray body = LinkMessages::EncodeRequest({100, file, token});
    // The first kilobyte of the compressed body is enough.
    const QByteArray start = LinkCodec::InflatePrefix(body.left(1024), 1024);
    // LooksLikeRequest and PeekToken work on a partial document, so a server can read the token
    // without inflating the whole body.
    QVERIFY(LinkMessages::LooksLikeRequest(start));
    QCOMPARE(LinkMessages::PeekToken(start), token);
    QCOMPARE(
        LinkMessages::PeekToken(LinkCodec::Decompress(LinkMessages::EncodeRequest({1, QString("x"), {}}))),
        QString());
    // Only before the data: a token after it is not looked for.
    QCOMPARE(LinkMessages::PeekToken(
                 QByteArray::fromHex("81a3636d6483a5696e646578fea464617461a0a5746f6b656ea174")),
             QString());
    QVERIFY(!LinkMessages::LooksLikeRequest(QByteArray::fromHex("dd00010000c0c0c0")));
    // Unlike Decompress, InflatePrefix returns an empty result for bad input instead of throwing.
    QVERIFY(LinkCodec::InflatePrefix("not zlib", 1024).isEmpty());
}

void TestLinkCodec::documentShape_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<bool>("request");
    // [[nil x 3] x 3]: 13 values; a request may hold 4096.
    QTest::newRow("small nesting") << QByteArray("9393c0c0c093c0c0c093c0c0c0") << true;
    QTest::newRow("truncated") << QByteArray("93c0c0") << false;
    // Length fields that claim far more than the remaining bytes must throw rather than read past
    // the end.
    QTest::newRow("array promising more than its bytes") << QByteArray("ddffffffffc0") << false;
    QTest::newRow("str promising more than its bytes") << QByteArray("dbffffffff61") << false;
    QTest::newRow("unknown type") << QByteArray("91c1") << false;
    // Extension types are refused under the request limits.
    QTest::newRow("extension in a request") << QByteArray("d40102") << false;
}

void TestLinkCodec::documentShape()
{
    QFETCH(QByteArray, hex);
    QFETCH(bool, request);
    const QByteArray doc = QByteArray::fromHex(hex);
    if (request)
        QVERIFY(MsgPack::Decode(doc, MsgPack::RequestLimits()).isValid());
    else
        QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError, MsgPack::Decode(doc, MsgPack::RequestLimits()));
}

void TestLinkCodec::documentTotals()
{
    // 4097 values: one array of 4096 nils is past the per-array limit; 5 arrays of 1000 are not,
    // yet together past the total.
    QByteArray many = QByteArray::fromHex("95");
    for (int i = 0; i < 5; ++i)
        many += QByteArray::fromHex("dc03e8") + QByteArray(1000, char(0xc0));
    QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError, MsgPack::Decode(many, MsgPack::RequestLimits()));
    // Decode without limits accepts the same bytes, so only RequestLimits imposes these totals.
    QCOMPARE(MsgPack::Decode(many).toList().size(), 5);
    // Bytes of texts and binaries in all.
    MsgPack::Limits limits = MsgPack::RequestLimits();
    // The byte budget counts all text and binary bytes in the document: texts of 2 and 3 bytes fit
    // a budget of 5, while 3 and 3 exceed it.
    limits.bytes = 5;
    QVERIFY(MsgPack::Decode(QByteArray::fromHex("92a26162a3636465"), limits).isValid());
    QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError,
                             MsgPack::Decode(QByteArray::fromHex("92a3616263a3646566"), limits));
}

void TestLinkCodec::valueEncoding_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("nil") << QVariant() << QByteArray("c0");
    QTest::newRow("true") << QVariant(true) << QByteArray("c3");
    QTest::newRow("false") << QVariant(false) << QByteArray("c2");
    QTest::newRow("fixint") << QVariant(5) << QByteArray("05");
    QTest::newRow("negative fixint") << QVariant(-1) << QByteArray("ff");
    QTest::newRow("uint16") << QVariant(8181) << QByteArray("cd1ff5");
    QTest::newRow("int32") << QVariant(-100000) << QByteArray("d2fffe7960");
    QTest::newRow("float64") << QVariant(1.5) << QByteArray("cb3ff8000000000000");
    // Strings travel as GB18030 bytes, so the fixstr length counts encoded bytes (2 for 中), not
    // characters.
    QTest::newRow("str as GB18030") << QVariant(QString("中")) << QByteArray("a2d6d0");
    // A character outside the Basic Multilingual Plane encodes to four bytes and decodes back to
    // the same string.
    QTest::newRow("emoji kept") << QVariant(QString::fromUtf8("😀")) << QByteArray("a49439fc36");
    QTest::newRow("bin") << QVariant(QByteArray("\x01\x02")) << QByteArray("c4020102");
    QTest::newRow("array") << QVariant(QVariantList {1, QString("a")}) << QByteArray("9201a161");
}

void TestLinkCodec::valueEncoding()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, hex);
    QCOMPARE(MsgPack::Encode(value).toHex(), hex);
    const QVariant back = MsgPack::Decode(QByteArray::fromHex(hex));
    // An int may come back in a wider integer type, so only the value is compared; nil must come
    // back as an invalid QVariant.
    if (value.typeId() == QMetaType::Int)
        QCOMPARE(back.toInt(), value.toInt());
    else if (value.isValid())
        QCOMPARE(back, value);
    else
        QVERIFY(!back.isValid());
}

void TestLinkCodec::answerWithMixedCaseKeys()
{
    // {"__RESULT": {"Result": false, "MSG": "错", "Data": nil}}, keys in any case.
    const QByteArray doc =
        QByteArray::fromHex("81a85f5f524553554c5483a6526573756c74c2a34d5347a2b4eda444617461c0");
    // Keys are matched whatever their case: __RESULT, Result, MSG and Data are all found.
    const LinkMessages::Answer a = LinkMessages::DecodeAnswer(LinkCodec::Compress(doc));
    QCOMPARE(a.result, false);
    QCOMPARE(a.msg, QString("错"));
    QVERIFY(!a.data.isValid());
    // Our own answer: {"__result": {"result": true, "msg": "", "data": 7}}.
    QCOMPARE(LinkCodec::Decompress(LinkMessages::EncodeAnswer({true, QString(), 7})).toHex(),
             QByteArray("81a85f5f726573756c7483a6726573756c74c3a36d7367a0a46461746107"));
    // 0x92 announces a two-element array with nothing after it, so decoding must throw.
    QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError, MsgPack::Decode(QByteArray::fromHex("92")));
}

void TestLinkCodec::dayCount()
{
    // The day count starts at 1899-12-30 midnight and the fraction is the time of day, so noon on
    // 2024-01-01 is 45292.5.
    QCOMPARE(MsgPack::ToDayCount(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    QCOMPARE(MsgPack::ToDayCount(QDateTime(QDate(2024, 1, 1), QTime(12, 0))), 45292.5);
    QCOMPARE(MsgPack::FromDayCount(45292.5), QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    // A date-time travels as a float 64 day count.
    QCOMPARE(MsgPack::Encode(QDateTime(QDate(2024, 1, 1), QTime(12, 0))).toHex(),
             QByteArray("cb40e61d9000000000"));
}

void TestLinkCodec::dataPacketRoundTrip()
{
    RemoteDataSet ds;
    // One row holding each column type: the text has an apostrophe and an emoji, the bytes include
    // a NUL, and note is null.
    ds.columns = {{"Uniqid", RemoteDataSet::Type::Integer},  {"name", RemoteDataSet::Type::Text},
                  {"amount", RemoteDataSet::Type::Float},    {"created", RemoteDataSet::Type::DateTime},
                  {"enabled", RemoteDataSet::Type::Boolean}, {"photo", RemoteDataSet::Type::Bytes},
                  {"note", RemoteDataSet::Type::Text}};
    const QDateTime when(QDate(2026, 12, 12), QTime(8, 30, 15));
    ds.rows << QVariantList {qlonglong(42), QString::fromUtf8("张三 O'Neil 😀"), 12.5,      when,
                             true,          QByteArray("\x00\x01", 2),          QVariant()};
    const RemoteDataSet back = RemoteDataSet::fromPacket(ds.toPacket());
    QCOMPARE(back.columns.size(), 7);
    // Column lookup ignores case and gives -1 for an unknown name; text() formats a DateTime as
    // "yyyy-MM-dd HH:mm:ss".
    QCOMPARE(back.columnIndex("UNIQID"), 0);
    QCOMPARE(back.columnIndex("missing"), -1);
    QCOMPARE(back.integer(0, "uniqid"), 42);
    QCOMPARE(back.text(0, "NAME"), QString::fromUtf8("张三 O'Neil 😀"));
    QCOMPARE(back.value(0, "amount").toDouble(), 12.5);
    QCOMPARE(back.dateTime(0, "created"), when);
    QCOMPARE(back.text(0, "created"), QString("2026-12-12 08:30:15"));
    QCOMPARE(back.value(0, "enabled").toBool(), true);
    QCOMPARE(back.value(0, "photo").toByteArray(), QByteArray("\x00\x01", 2));
    QVERIFY(back.value(0, "note").isNull());
    // A lone 0xc1, the code listed as an unknown type in documentShape, must throw instead of
    // yielding an empty set.
    QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError, RemoteDataSet::fromPacket("\xc1"));
}

void TestLinkCodec::iniFile()
{
    IniFile ini;
    // Section and key names match in any case; a value is everything after the first '=', with
    // commas, further '=' signs and trailing spaces kept.
    ini.parse("[ServerConfig]\r\nServerName=.\r\nServerPWD=a,b=c \r\n; comment\r\n[Other]\r\nKey=1\r\n");
    QCOMPARE(ini.value("serverconfig", "SERVERNAME"), QString("."));
    QCOMPARE(ini.value("ServerConfig", "ServerPWD"), QString("a,b=c ")); // verbatim, no list splitting
    QCOMPARE(ini.value("ServerConfig", "Missing", "x"), QString("x"));
    // A new key keeps the spelling given and goes after the section's last key line, before the
    // comment. Setting an existing key keeps the file's spelling and position of that key.
    ini.setValue("SERVERCONFIG", "database", "WXData");
    ini.setValue("ServerConfig", "SERVERNAME", "db1");
    QCOMPARE(
        ini.text(),
        QString("[ServerConfig]\r\nServerName=db1\r\nServerPWD=a,b=c \r\ndatabase=WXData\r\n; comment\r\n"
                "[Other]\r\nKey=1\r\n"));
}

void TestLinkCodec::iniFileKeepsNotes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // after ServerName is set to "db1"
    QTest::newRow("comments and blank lines")
        << "; written by hand\r\n\r\n[ServerConfig]\r\n; the database host\r\nServerName=.\r\n\r\n"
           "[Other]\r\n# kept too\r\nUnknownKey=1\r\n"
        << "; written by hand\r\n\r\n[ServerConfig]\r\n; the database host\r\nServerName=db1\r\n\r\n"
           "[Other]\r\n# kept too\r\nUnknownKey=1\r\n";
    QTest::newRow("new key before trailing notes")
        << "[ServerConfig]\r\nDatabase=WXData\r\n; end of the server's part\r\n"
        << "[ServerConfig]\r\nDatabase=WXData\r\nServerName=db1\r\n; end of the server's part\r\n";
    // A missing section is appended at the end, after a blank line.
    QTest::newRow("new section set apart") << "[Other]\r\nKey=1\r\n"
                                           << "[Other]\r\nKey=1\r\n\r\n[ServerConfig]\r\nServerName=db1\r\n";
}

void TestLinkCodec::iniFileKeepsNotes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    IniFile ini;
    ini.parse(text);
    ini.setValue("ServerConfig", "ServerName", "db1");
    QCOMPARE(ini.text(), expected);
    IniFile again; // and reading it back gives the same file
    again.parse(ini.text());
    // A second parse and write reproduces the text exactly, so notes and blank lines survive
    // repeated saves.
    QCOMPARE(again.text(), expected);
}

QTEST_GUILESS_MAIN(TestLinkCodec)
#include "tst_linkcodec.moc"
