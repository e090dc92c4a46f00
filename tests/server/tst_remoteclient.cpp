/*
 * Tests the console's remote client helpers against FakePeer, a one-shot TCP peer on 127.0.0.1.
 * FakePeer runs on its own thread, records the request it decoded and replies with exactly the
 * bytes a test's function returns, whether good frames or damaged ones. Each test starts a peer,
 * points the helpers at its port with SetRemoteServer and calls one helper. It then checks the
 * error text thrown, the returned value or peer.received. Two tests need no peer: one checks the
 * SQL that RemoteParamSetSql builds, the other how SplitStatements cuts a batch into statements. A
 * closed port and an unresolvable host show that connection failures throw as well.
 */
#include "RemoteTestHelpers.h"
#include "console/RemoteError.h"
#include "console/RemoteHelpers.h"
#include "link/LinkCodec.h"
#include "link/LinkMessages.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <thread>

namespace {

// A peer on 127.0.0.1 that reads one request and answers it with the bytes a function makes.
class FakePeer
{
public:
    using Reply = std::function<QByteArray(const LinkMessages::Request &)>;

    // Finds a free port by listening on port 0 and closing again, then has the thread listen on
    // it; the loop spins until the thread has called listen, so a client connecting right after
    // construction finds a listener.
    explicit FakePeer(Reply reply)
        : m_reply(std::move(reply))
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        m_port = probe.serverPort();
        probe.close();
        m_thread = std::thread([this] { run(); });
        while (!m_ready.load())
            std::this_thread::yield();
    }
    // Joining means a peer going out of scope waits for its thread, up to the 10 s connection wait
    // if no client came.
    ~FakePeer() { m_thread.join(); }
    quint16 port() const { return m_port; }
    // Written by the peer thread before it sends the reply, so a test may read it once the helper
    // call has returned.
    LinkMessages::Request received;

private:
    // Serves one connection and one request, then ends.
    void run()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, m_port);
        m_ready = true;
        if (!server.waitForNewConnection(10000))
            return;
        QTcpSocket *s = server.nextPendingConnection();
        QByteArray in;
        // Reads until the fixed-size header is in, then until the header plus the body length it
        // declares; each wait gives up after 5 s of silence.
        while (in.size() < LinkCodec::HeaderSize && s->waitForReadyRead(5000))
            in += s->readAll();
        const LinkCodec::FrameHeader h = LinkCodec::ParseHeader(in.left(LinkCodec::HeaderSize));
        while (in.size() < LinkCodec::HeaderSize + qint64(h.length) && s->waitForReadyRead(5000))
            in += s->readAll();
        // The body after the header is decoded as a request.
        received = LinkMessages::DecodeRequest(in.mid(LinkCodec::HeaderSize));
        s->write(m_reply(received));
        s->waitForBytesWritten(5000);
        // Gives the client up to 2 s to hang up before the socket is deleted.
        s->waitForDisconnected(2000);
        delete s;
    }

    Reply m_reply;
    quint16 m_port = 0;
    // Set on the peer thread and polled by the constructor on the test thread, hence atomic.
    std::atomic<bool> m_ready {false};
    std::thread m_thread;
};

// Builds a whole reply frame: the answer is encoded, then framed by LinkCodec.
QByteArray Frame(const LinkMessages::Answer &a)
{
    return LinkCodec::EncodeFrame(LinkMessages::EncodeAnswer(a));
}

} // namespace

class TestRemoteClient : public QObject
{
    Q_OBJECT
private slots:
    void requestCarriesCommandDataAndToken();
    void receiveErrors_data();
    void receiveErrors();
    void falseAnswerWithMessageThrows();
    void falseAnswerWithoutMessageGivesFallbacks_data();
    void falseAnswerWithoutMessageGivesFallbacks();
    void countStatement();
    void paramSetStatement();
    void batchesTravelAsTheirStatements_data();
    void batchesTravelAsTheirStatements();
    void refusedConnection();
};

void TestRemoteClient::requestCarriesCommandDataAndToken()
{
    FakePeer peer([](const LinkMessages::Request &) {
        return Frame({true, QString(), QString("TolvServer x")});
    });
    SetRemoteServer("127.0.0.1", peer.port());
    SetRemoteToken("tok");
    // Command -2 carries no SQL; the answer's data comes back as the returned string.
    QCOMPARE(remote_command(-2), QString("TolvServer x"));
    // Cleared straight away, so later tests in this binary send no token.
    SetRemoteToken(QString());
    QCOMPARE(peer.received.index, -2);
    QCOMPARE(peer.received.token, QString("tok"));
}

void TestRemoteClient::receiveErrors_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("error");
    // One well-formed frame, damaged two ways: its first two bytes are overwritten, or byte 2 is
    // incremented. The row names call these swapped flag bytes and a checksum mismatch.
    const QByteArray good = Frame({true, QString(), 1});
    QByteArray badFlag = good;
    badFlag[0] = 0x0D;
    badFlag[1] = 0x12;
    QByteArray badSum = good;
    badSum[2] = char(badSum[2] + 1);
    QTest::newRow("flag bytes swapped") << badFlag << "错误的包头数据,断开与服务器的连接";
    QTest::newRow("length over the limit")
        << QByteArray::fromHex("120d0000000006400001") << "错误的数据,断开与服务器的连接";
    QTest::newRow("checksum mismatch") << badSum << "错误的数据包，校验失败!";
}

void TestRemoteClient::receiveErrors()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, error);
    // reply is captured by reference; peer is declared after it, so peer is destroyed, joining its
    // thread, before reply goes away.
    FakePeer peer([&](const LinkMessages::Request &) { return reply; });
    SetRemoteServer("127.0.0.1", peer.port());
    // ErrorOf gives the text the call failed with, which must be the message for that kind of
    // damage.
    QCOMPARE(ErrorOf([] { remote_scalar("select 1"); }), error);
}

void TestRemoteClient::falseAnswerWithMessageThrows()
{
    FakePeer peer([](const LinkMessages::Request &) {
        return Frame({false, QString("关系不存在"), QVariant()});
    });
    SetRemoteServer("127.0.0.1", peer.port());
    // A failed answer that carries text throws exactly that text.
    QCOMPARE(ErrorOf([] { remote_query("select * from x"); }), QString("关系不存在"));
}

void TestRemoteClient::falseAnswerWithoutMessageGivesFallbacks_data()
{
    QTest::addColumn<QString>("helper");
    QTest::newRow("query") << "query";
    QTest::newRow("count") << "count";
    QTest::newRow("exec") << "exec";
    QTest::newRow("scalar") << "scalar";
    QTest::newRow("put") << "put";
}

void TestRemoteClient::falseAnswerWithoutMessageGivesFallbacks()
{
    QFETCH(QString, helper);
    FakePeer peer([](const LinkMessages::Request &) { return Frame({false, QString(), QVariant()}); });
    SetRemoteServer("127.0.0.1", peer.port());
    // A failed answer with no text throws nothing; each helper returns its own fallback: no data
    // set for query, -1 for count, 0 for exec, and an empty string for scalar and put_file.
    if (helper == "query")
        QVERIFY(!remote_query("select 1").has_value());
    else if (helper == "count")
        QCOMPARE(remote_count("users", ""), -1);
    else if (helper == "exec")
        QCOMPARE(remote_exec("delete from x"), 0);
    else if (helper == "scalar")
        QCOMPARE(remote_scalar("select 1"), QString());
    else
        QCOMPARE(remote_put_file("bytes!"), QString());
}

void TestRemoteClient::countStatement()
{
    // A one-row, one-column data set holding 3 stands in for the server's count result.
    RemoteDataSet one;
    one.columns << RemoteDataSet::Column {"count", RemoteDataSet::Type::Integer};
    one.rows << QVariantList {qlonglong(3)};
    {
        // Inner scope: this peer is joined before the second one starts and the server is
        // repointed.
        FakePeer peer([&](const LinkMessages::Request &) {
            return Frame({true, QString(), one.toPacket()});
        });
        SetRemoteServer("127.0.0.1", peer.port());
        QCOMPARE(remote_count("users", "status=0"), 3);
        // Counting goes out as command 1, with the statement as its data.
        QCOMPARE(peer.received.index, 1);
        QCOMPARE(peer.received.data.toString(), QString("select count(*) from users where status=0"));
    }
    FakePeer peer([&](const LinkMessages::Request &) { return Frame({true, QString(), one.toPacket()}); });
    SetRemoteServer("127.0.0.1", peer.port());
    // An empty condition leaves out the where clause entirely.
    remote_count("users", "");
    QCOMPARE(peer.received.data.toString(), QString("select count(*) from users"));
}

void TestRemoteClient::paramSetStatement()
{
    // The value's single quote is doubled; the update runs first and the insert adds a row only
    // when none with NM=81 exists, so setting a number twice keeps one row.
    QCOMPARE(
        RemoteParamSetSql(81, "it's"),
        QString(
            "update _parameter set ParaValue='it''s' where NM=81;\r\n insert into _parameter(ParaValue,NM) "
            "select 'it''s',81 where not exists(select * from _parameter where NM=81)"));
}

void TestRemoteClient::batchesTravelAsTheirStatements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("statements");
    // Statements end at semicolons outside quotes and comments. The semicolon is dropped, and what
    // follows it, leading whitespace included, starts the next piece. A tail of only whitespace is
    // no statement.
    QTest::newRow("one") << "select 1" << QStringList {"select 1"};
    QTest::newRow("one with its semicolon") << "select 1;\r\n" << QStringList {"select 1"};
    QTest::newRow("two") << "delete from a;\r\n insert into a select 1"
                         << QStringList {"delete from a", "\r\n insert into a select 1"};
    // Semicolons inside single quotes, doubled quotes included, or inside double quotes do not
    // split.
    QTest::newRow("in quotes") << "select ';''', \"a;b\"; select 2"
                               << QStringList {"select ';''', \"a;b\"", " select 2"};
    // In an E'' string a backslash escapes the quote, so the string ends only at the next
    // unescaped quote.
    QTest::newRow("escaped quote") << "select E'\\';'; select 2"
                                   << QStringList {"select E'\\';'", " select 2"};
    QTest::newRow("comments") << "select 1 -- a; b\n/* c; /* d; */ e; */; select 2"
                              << QStringList {"select 1 -- a; b\n/* c; /* d; */ e; */", " select 2"};
    // A $x$ tag quotes up to the same tag again; $1 on its own opens nothing.
    QTest::newRow("dollar quoted") << "do $x$ begin perform 1; end $x$; select $1"
                                   << QStringList {"do $x$ begin perform 1; end $x$", " select $1"};
}

void TestRemoteClient::batchesTravelAsTheirStatements()
{
    QFETCH(QString, text);
    QFETCH(QStringList, statements);
    QCOMPARE(SplitStatements(text), statements);
}

void TestRemoteClient::refusedConnection()
{
    // A port that was free a moment ago has no listener, so the connection is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    SetRemoteServer("127.0.0.1", port);
    QVERIFY(!ErrorOf([] { remote_command(-2); }).isEmpty());
    // A host under .invalid never resolves; both failures throw some text.
    SetRemoteServer("no-such-host.invalid", 8181);
    QVERIFY(!ErrorOf([] { remote_command(-2); }).isEmpty());
}

QTEST_GUILESS_MAIN(TestRemoteClient)
#include "tst_remoteclient.moc"
