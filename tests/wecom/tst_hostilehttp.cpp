// Every HTTP client of the WeCom side against a server that answers chunked without end: as fast
// as it can, or a byte at a time. Each must stop at its size cap or its deadline.
#include "wecom/AsyncHttp.h"
#include "wecom/HttpTransport.h"
#include "wecom/KeepAliveHttp.h"

#include <QNetworkAccessManager>
#include <QTemporaryFile>
#include <QtConcurrent>
#include <QtTest>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Flood: 64 KB chunks as fast as the socket takes them; Steady: one every 5 ms; Trickle: a byte
// every 50 ms.
enum class Answer { Flood, Steady, Trickle };

// A cpp-httplib server on its own thread whose every answer is an endless chunked body.
class HostileServer
{
public:
    explicit HostileServer(Answer answer)
    {
        const auto handler = [this, answer](const httplib::Request &, httplib::Response &res) {
            ++m_answers;
            // A type the server does not compress: every byte goes on the wire as it is written.
            res.set_chunked_content_provider(
                "application/octet-stream", [this, answer](size_t, httplib::DataSink &sink) {
                    if (m_stop)
                        return false;
                    static const std::string block(64 * 1024, 'x');
                    if (answer != Answer::Flood)
                        std::this_thread::sleep_for(
                            std::chrono::milliseconds(answer == Answer::Steady ? 5 : 50));
                    const size_t n = answer == Answer::Trickle ? 1 : block.size();
                    if (!sink.write(block.data(), n)) {
                        ++m_ended;
                        return false;
                    }
                    m_written += n;
                    return true;
                });
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        // Long enough that a client slowed by a busy machine is not cut off by the server.
        m_server.set_write_timeout(30, 0);
        m_port = m_server.bind_to_any_port("127.0.0.1"); // listening already: connections wait
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~HostileServer() { stop(); }
    // Ends every answer (the client then sees its connection close) and the server.
    void stop()
    {
        m_stop = true;
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/cgi-bin/gettoken").arg(m_port); }
    qint64 written() const { return m_written; }
    // Answers whose client went away while they were being written.
    int ended() const { return m_ended; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_stop {false};
    std::atomic<qint64> m_written {0};
    std::atomic<int> m_ended {0};
    std::atomic<int> m_answers {0};
};

// What a flood may have put into the sockets' buffers on both sides by the time the client stops.
constexpr qint64 kBuffered = 16 * 1024 * 1024;

constexpr int kGuardMs = 60000; // the test's own limit: a client that never stops fails, not hangs

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestHostileHttp : public QObject
{
    Q_OBJECT
private slots:
    void blocking_data();
    void blocking();
    void async_data();
    void async();
};

void TestHostileHttp::blocking_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("error");
    for (const char *name : {"GET", "POST"}) {
        const QByteArray method(name);
        QTest::addRow("%s, flood, stopped by the cap", method.constData())
            << method << Answer::Flood << qint64(1 << 20) << 30000
            << QStringLiteral("应答超过 1048576 字节,已中止");
        QTest::addRow("%s, steady, stopped by the deadline", method.constData())
            << method << Answer::Steady << (qint64(1) << 30) << 1500 << QStringLiteral("请求超时(1500 ms)");
        QTest::addRow("%s, trickle, stopped by the deadline", method.constData())
            << method << Answer::Trickle << qint64(1 << 20) << 1500 << QStringLiteral("请求超时(1500 ms)");
    }
}

void TestHostileHttp::blocking()
{
    QFETCH(QByteArray, method);
    QFETCH(Answer, answer);
    QFETCH(qint64, maxBytes);
    QFETCH(int, timeoutMs);
    QFETCH(QString, error);
    HostileServer server(answer);
    HttpCall call;
    call.method = method;
    call.body = "{}";
    call.url = server.url();
    call.maxBytes = maxBytes;
    call.timeoutMs = timeoutMs;
    QFuture<HttpOutcome> running = QtConcurrent::run([call] { return PerformHttp(call); });
    QDeadlineTimer guard(kGuardMs);
    while (!running.isFinished() && !guard.hasExpired())
        QThread::msleep(20);
    const bool stopped = running.isFinished();
    if (stopped) // the client closed its connection: the server's next write fails
        QTRY_COMPARE_WITH_TIMEOUT(server.ended(), 1, 10000);
    const qint64 wrote = server.written();
    server.stop(); // lets a client that did not stop return
    const HttpOutcome out = running.result();
    QVERIFY2(stopped,
             qPrintable(QStringLiteral("the client was still reading after %1 ms, %2 bytes")
                            .arg(kGuardMs)
                            .arg(server.written())));
    QVERIFY(!out.ok);
    QCOMPARE(out.errorText, error);
    QCOMPARE(out.timedOut, error.startsWith(QStringLiteral("请求超时")));
    QVERIFY(out.body.isEmpty() || answer != Answer::Flood);
    if (answer == Answer::Flood)
        QVERIFY2(wrote <= maxBytes + kBuffered,
                 qPrintable(QStringLiteral("%1 bytes read past a cap of %2").arg(wrote).arg(maxBytes)));
}

void TestHostileHttp::async_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<Answer>("answer");
    for (const char *client : {"get", "post", "upload", "keep-alive"})
        QTest::addRow("%s, trickle", client) << QString::fromLatin1(client) << Answer::Trickle;
    for (const char *client : {"get", "post", "upload", "keep-alive"})
        QTest::addRow("%s, flood", client) << QString::fromLatin1(client) << Answer::Flood;
}

void TestHostileHttp::async()
{
    QFETCH(QString, client);
    QFETCH(Answer, answer);
    // A flood meets the cap long before this deadline; a trickle the deadline long before the cap.
    const int timeoutMs = answer == Answer::Flood ? 30000 : 1500;
    HostileServer server(answer);
    QNetworkAccessManager manager;
    KeepAliveHttp keepAlive;
    QTemporaryFile media;
    QVERIFY(media.open());
    media.write("media");
    media.flush();

    std::optional<HttpOutcome> out;
    const auto done = [&out](const HttpOutcome &o) { out = o; };
    if (client == QLatin1String("get"))
        HttpGetAsync(manager, server.url(), timeoutMs, this, done);
    else if (client == QLatin1String("post"))
        HttpPostAsync(server.url(), "{}", "application/json", timeoutMs, this, done);
    else if (client == QLatin1String("upload"))
        HttpUploadAsync(server.url(), media.fileName(), "application/octet-stream", timeoutMs, this, done);
    else
        keepAlive.post(server.url(), "{}", "application/json", timeoutMs, done);

    QDeadlineTimer guard(kGuardMs);
    while (!out && !guard.hasExpired())
        QTest::qWait(20);
    const qint64 written = server.written();
    // The client closed its connection: the server's next write fails. Qt's network thread may
    // still be reading what it had queued when the reply was aborted.
    if (out)
        QTRY_COMPARE_WITH_TIMEOUT(server.ended(), 1, kGuardMs);
    const qint64 wrote = server.written();
    server.stop();
    QTRY_VERIFY(out.has_value()); // the client sees the end the server made
    QVERIFY2(
        !guard.hasExpired(),
        qPrintable(QStringLiteral("the client was still reading after %1 ms, %2 bytes, and then said: %3")
                       .arg(kGuardMs)
                       .arg(written)
                       .arg(out->errorText)));
    QVERIFY(!out->ok);
    QVERIFY(out->body.isEmpty() || answer == Answer::Trickle);
    if (answer == Answer::Flood) {
        QVERIFY2(!out->timedOut,
                 qPrintable(QStringLiteral("%1 bytes written: %2").arg(written).arg(out->errorText)));
        QCOMPARE(out->errorText, QStringLiteral("the answer is larger than 32 MB"));
        QVERIFY2(wrote <= 32 * 1024 * 1024 + kBuffered,
                 qPrintable(QStringLiteral("%1 bytes read past the cap").arg(wrote)));
    } else {
        QVERIFY(out->timedOut);
        QCOMPARE(out->errorText, QStringLiteral("Read timed out"));
    }
}

QTEST_GUILESS_MAIN(TestHostileHttp)
#include "tst_hostilehttp.moc"
