// The answer reader on whole answers fed at once and a byte at a time: the framing an HTTP server
// may choose, and what a broken or oversized answer ends as.
#include "wecom/HttpAnswerReader.h"

#include <QtTest>

using State = HttpAnswerReader::State;
// Registers State with the meta-type system, so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(HttpAnswerReader::State)

class TestHttpAnswer : public QObject
{
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void tooLargeBeforeReading();
};

void TestHttpAnswer::framing_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<bool>("closeAfter"); // the server closes the connection after the bytes
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("keepAlive");

    // keepAlive is true only for complete HTTP/1.1 answers without Connection: close. Answers read
    // to the close, and every broken or oversized one, give false.
    QTest::newRow("length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello") << false
                            << State::Done << 200 << QByteArray("hello") << true;
    QTest::newRow("length, zero") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << false
                                  << State::Done << 200 << QByteArray() << true;
    // Chunk sizes are hex: "3" then "A" give 3 + 10 = 13 bytes, under the reader's 20-byte cap.
    // The ";x=1" extension and the X-Sum trailer are not part of the body.
    QTest::newRow("chunked, extension and trailer")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=1\r\nabc\r\n"
                      "A\r\n0123456789\r\n0\r\nX-Sum: 1\r\n\r\n")
        << false << State::Done << 200 << QByteArray("abc0123456789") << true;
    // The interim 100 answer is skipped; the status and body come from the 404 that follows.
    QTest::newRow("interim answer first")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno")
        << false << State::Done << 404 << QByteArray("no") << true;
    QTest::newRow("to the close") << QByteArray("HTTP/1.0 200 OK\r\n\r\nall of it") << true << State::Done
                                  << 200 << QByteArray("all of it") << false;
    QTest::newRow("connection: close")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx") << false
        << State::Done << 200 << QByteArray("x") << false;
    // Only 4 of the 9 promised bytes arrive before the close: Broken, with no partial body, though
    // the status of 200 is kept.
    QTest::newRow("length, cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf")
                                       << true << State::Broken << 200 << QByteArray() << false;
    QTest::newRow("chunked, cut short")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab") << true << State::Broken
        << 200 << QByteArray() << false;
    QTest::newRow("chunked, bad size")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab") << false
        << State::Broken << 200 << QByteArray() << false;
    QTest::newRow("chunked, no line end after data")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabXY0\r\n\r\n") << false
        << State::Broken << 200 << QByteArray() << false;
    // A first line that is not an HTTP status line leaves the status at 0.
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << false << State::Broken << 0
                              << QByteArray() << false;
    // Hex 10 is 16 bytes; the next announced 16 would bring the body to 32, past the cap of 20, so
    // the reader stops before that data arrives.
    QTest::newRow("chunked past the cap")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n0123456789abcdef\r\n10\r\n")
        << false << State::TooLarge << 200 << QByteArray() << false;
    // 40 body bytes with a cap of 20 reach TooLarge on their own, before any close.
    QTest::newRow("to the close, past the cap") << QByteArray("HTTP/1.1 200 OK\r\n\r\n") + QByteArray(40, 'z')
                                                << false << State::TooLarge << 200 << QByteArray() << false;
}

void TestHttpAnswer::framing()
{
    QFETCH(QByteArray, wire);
    QFETCH(bool, closeAfter);
    QFETCH(State, state);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, keepAlive);
    // Each wire is fed whole, one byte at a time, and in 7-byte pieces, so the result must not
    // depend on where reads split. Feeding stops once the state leaves More.
    for (const qsizetype piece : {wire.size(), qsizetype(1), qsizetype(7)}) {
        HttpAnswerReader reader(20);
        for (qsizetype at = 0; at < wire.size() && reader.state() == State::More; at += piece)
            reader.feed(wire.mid(at, piece));
        // Only answers read to the close, or cut short, need the end of connection to settle their
        // state.
        if (closeAfter)
            reader.closed();
        QCOMPARE(reader.state(), state);
        QCOMPARE(reader.status(), status);
        QCOMPARE(reader.takeBody(), body);
        QCOMPARE(reader.keepAlive(), keepAlive);
    }
}

void TestHttpAnswer::tooLargeBeforeReading()
{
    // A length over the cap is refused at the header, before any of the body is waited for.
    HttpAnswerReader reader(1000);
    // The length is refused as soon as the header ends; it is far above the 1000-byte cap and
    // above the 32-bit range.
    QCOMPARE(reader.feed("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n"), State::TooLarge);
    // An endless header is not kept either.
    HttpAnswerReader head;
    State s = State::More;
    // At most 2000 lines of 110 bytes, about 220,000 bytes. Reaching Broken within the loop shows
    // the default reader limits header size below that.
    for (int i = 0; i < 2000 && s == State::More; ++i)
        s = head.feed("X-Long: " + QByteArray(100, 'h') + "\r\n");
    QCOMPARE(s, State::Broken);
}

QTEST_GUILESS_MAIN(TestHttpAnswer)
#include "tst_httpanswer.moc"
