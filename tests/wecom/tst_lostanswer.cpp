// The keep-alive client never sends a request twice: an answer lost after the request left is a
// failure whose request may have been acted on; only a request that never left goes again.
#include "DroppingProxy.h"
#include "WeComSim.h"
#include "wecom/KeepAliveHttp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <optional>

namespace {
HttpOutcome PostAndWait(KeepAliveHttp &client, const QString &url, const QByteArray &body)
{
    std::optional<HttpOutcome> out;
    client.post(url, body, "application/json", 5000, [&out](const HttpOutcome &o) { out = o; });
    QDeadlineTimer guard(15000);
    while (!out && !guard.hasExpired())
        QTest::qWait(5);
    return out.value_or(HttpOutcome());
}

QByteArray TextTo(const QString &user, const QString &text, int agent)
{
    return QJsonDocument(QJsonObject {{"touser", user},
                                      {"msgtype", "text"},
                                      {"agentid", agent},
                                      {"text", QJsonObject {{"content", text}}}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

class TestLostAnswer : public QObject
{
    Q_OBJECT
private slots:
    void lostAnswerOnAKeptConnectionIsNotSentAgain_data();
    void lostAnswerOnAKeptConnectionIsNotSentAgain();
    void idleConnectionClosedByTheServerIsReplaced();
};

void TestLostAnswer::lostAnswerOnAKeptConnectionIsNotSentAgain_data()
{
    QTest::addColumn<int>("lost");
    QTest::newRow("second request, a kept connection") << 2;
    QTest::newRow("first request, a new connection") << 1;
}

void TestLostAnswer::lostAnswerOnAKeptConnectionIsNotSentAgain()
{
    QFETCH(int, lost);
    WeComSim sim;
    QVERIFY(sim.start());
    const QString token = sim.issueToken();
    DroppingProxy proxy("127.0.0.1", QUrl(sim.baseUrl()).port());
    proxy.setRule([lost](int n, int, const std::string &) { return n == lost; });
    const QString url = QStringLiteral("http://127.0.0.1:%1/cgi-bin/message/send?access_token=%2")
                            .arg(proxy.port())
                            .arg(token);
    const QString user = sim.members().at(0).userId;
    const int agent = sim.options().agentId;

    KeepAliveHttp client;
    QList<HttpOutcome> outs;
    for (int i = 1; i <= 3; ++i)
        outs << PostAndWait(client, url, TextTo(user, QStringLiteral("第%1条").arg(i), agent));
    for (int i = 1; i <= 3; ++i) {
        const HttpOutcome &o = outs.at(i - 1);
        if (i == lost) {
            // WeCom has it; the client knows only that it left.
            QVERIFY(!o.ok);
            QVERIFY(o.requestSent);
            QVERIFY(!o.timedOut);
        } else {
            QVERIFY2(o.ok, qPrintable(o.errorText));
            QCOMPARE(QJsonDocument::fromJson(o.body).object().value("errcode").toInt(-1), 0);
        }
    }
    // Each message reached the member once: the lost one was not posted again.
    QCOMPARE(proxy.forwarded(), 3);
    QCOMPARE(sim.requestsTo("/cgi-bin/message/send").size(), 3);
    const QList<WeComSim::Delivery> inbox = sim.inbox(user);
    QCOMPARE(inbox.size(), 3);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(inbox.at(i - 1).content.value("content").toString(), QStringLiteral("第%1条").arg(i));
}

void TestLostAnswer::idleConnectionClosedByTheServerIsReplaced()
{
    // A server that closes the kept connection while it is idle, just before the next request and
    // before this side has looked at the socket: the request goes on a new connection, once.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int requests = 0;
    QTcpSocket *last = nullptr;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *s = server.nextPendingConnection();
        last = s;
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, s, [s, buffer, &requests] {
            *buffer += s->readAll();
            if (!buffer->contains("\r\n\r\n{}"))
                return;
            buffer->clear();
            ++requests;
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok");
            s->flush();
        });
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(server.serverPort());
    KeepAliveHttp client;
    QVERIFY(PostAndWait(client, url, "{}").ok);
    QVERIFY(last);
    last->abort();
    QThread::msleep(50); // the end reaches this side's socket; no event is handled meanwhile
    const HttpOutcome second = PostAndWait(client, url, "{}");
    QVERIFY2(second.ok, qPrintable(second.errorText));
    QCOMPARE(requests, 2);
    QCOMPARE(client.connectionsOpened(), 2);
}

QTEST_GUILESS_MAIN(TestLostAnswer)
#include "tst_lostanswer.moc"
