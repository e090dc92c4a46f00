/*
 * Tests the WeCom HTTP layer against a local simulator (WeComSim). It covers the threaded worker
 * TThreadHttpWX, the blocking wxapi_request, the lower-level PerformHttp calls, secret masking,
 * loading a CA file, HttpGetText and the asynchronous upload. Most worker tests script the
 * simulator's answer for one path, build a TThreadHttpWX and hand it to run(), which points it at
 * a Receiver, starts it and waits for one message and for the worker to delete itself. One
 * simulator serves every test. cleanup clears its recorded requests, the receiver's messages and
 * the static server-merge hook, so no test sees another's state.
 */
#include "TestDatabase.h"
#include "WeComSim.h"
#include "data/Settings.h"
#include "data/TextHelpers.h"
#include "wecom/ApiAddress.h"
#include "wecom/AsyncHttp.h"
#include "wecom/HttpEnvelope.h"
#include "wecom/HttpTransport.h"
#include "wecom/MessageSend.h"
#include "wecom/TThreadHttpWX.h"
#include "wecom/WxApi.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Stands for a window that handles the worker's window messages.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Each (message id, envelope) pair in arrival order. run reads the entry at the index the list
    // had before its worker started, so earlier messages never count.
    QList<QPair<quint32, QString>> messages;
public slots:
    void wmHttpMessage(quint32 message, const QString &envelope) { messages << qMakePair(message, envelope); }
};

// An address on which nothing listens.
QString DeadAddress()
{
    // Asks the system for a free loopback port, then closes the listener before returning.
    // Connecting to the address fails, which lets tests force transport errors without a scripted
    // drop.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace

class TestHttp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void classification_data();
    void classification();
    void getFailingTwice();
    void getRetriedOnceSucceeds();
    void cookies_data();
    void cookies();
    void postPath();
    void schemeCase_data();
    void schemeCase();
    void messageRouting_data();
    void messageRouting();
    void serverMerge_data();
    void serverMerge();
    void wxapiRequest();
    void secretsAreMasked();
    void answersHaveLimits();
    void privateCaFile();
    void httpGetText();
    void uploadGoesWholeAndNamesItsFailure();

private:
    // Runs one worker to its end and returns what the receiver got.
    QPair<quint32, QString> run(TThreadHttpWX *worker);

    // Created once in initTestCase and shared by every test, so per-test state has to be reset in
    // cleanup rather than by restarting the simulator.
    std::unique_ptr<WeComSim> m_sim;
    Receiver m_receiver;
};

void TestHttp::initTestCase()
{
    m_sim = std::make_unique<WeComSim>();
    QVERIFY(m_sim->start());
}

void TestHttp::cleanup()
{
    m_sim->clearRequests();
    m_receiver.messages.clear();
    // The hook is static, and tests install lambdas that capture their own locals by reference.
    // Resetting it here stops a later worker from calling into a finished test's stack frame.
    TThreadHttpWX::setServerMerge({});
}

QPair<quint32, QString> TestHttp::run(TThreadHttpWX *worker)
{
    // The receiver's slot is where the worker's message lands. A short retry pause keeps the tests
    // that go through two attempts quick.
    worker->TargetWindow = &m_receiver;
    worker->RetryPauseMs = 20;
    // Counted before the start, so both the wait and the returned entry concern only this worker's
    // message.
    const qsizetype before = m_receiver.messages.size();
    // QPointer turns null when the worker deletes itself, so the test can wait for that without
    // touching a dangling pointer.
    QPointer<TThreadHttpWX> alive(worker);
    worker->Resume();
    // QTRY macros return from the function they sit in on failure. Wrapping them in lambdas lets
    // run still return a value; after a failed wait the failure is recorded and run goes on.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(m_receiver.messages.size() > before, 20000); }();
    // The worker frees itself once it has delivered.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 5000); }();
    // value() rather than at(): if no message arrived this gives id 0 and an empty envelope
    // instead of reading past the list.
    return m_receiver.messages.value(before);
}

void TestHttp::classification_data()
{
    QTest::addColumn<quint32>("check");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    // check 1 makes the worker judge errcode; with 0 any body counts as a response. Rows show that
    // a nonzero errcode or a non-JSON body is an error only when checked, and that errcode given
    // as the text "0" still succeeds.
    QTest::newRow("errcode 0, checked") << 1u << QByteArray("{\"errcode\":0,\"errmsg\":\"ok\"}") << true;
    QTest::newRow("errcode 40014, checked")
        << 1u << QByteArray("{\"errcode\":40014,\"errmsg\":\"invalid\"}") << false;
    QTest::newRow("errcode as text") << 1u << QByteArray("{\"errcode\":\"0\"}") << true;
    QTest::newRow("not JSON, checked") << 1u << QByteArray("<html>busy</html>") << false;
    QTest::newRow("not JSON, unchecked") << 0u << QByteArray("<html>busy</html>") << true;
    QTest::newRow("errcode 40014, unchecked") << 0u << QByteArray("{\"errcode\":40014}") << true;
}

void TestHttp::classification()
{
    QFETCH(quint32, check);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    WeComSim::Script s;
    s.rawBody = body;
    m_sim->script("/cgi-bin/department/list", s);
    // Allocated with new and never deleted here; run waits until the worker frees itself.
    auto *w = new TThreadHttpWX;
    w->Url = m_sim->baseUrl() + "/cgi-bin/department/list?access_token=x";
    w->Tag = "1000";
    w->Value = "7";
    w->CheckErrcode = check;
    const QString text = QString::fromUtf8(body);
    // Tag and Value always head the envelope. A success wraps the body in response alone; a
    // failure nests it in error_response inside response, as in the "errcode 40014, checked" row.
    const QString expected = "<tag>1000</tag><value>7</value>"
        + (success ? "<response>" + text + "</response>"
                   : "<response><error_response>" + text + "</error_response></response>");
    QCOMPARE(run(w).second, expected);
}

void TestHttp::getFailingTwice()
{
    WeComSim::Script drop;
    drop.drop = true;
    // The count of 2 makes both the first attempt and its one retry fail. The final check of two
    // requests shows that no third attempt is made.
    m_sim->script("/cgi-bin/user/list", drop, 2);
    bool merged = false;
    // This hook records whether it was called. A request that failed both times must skip the
    // merge, even with TagMode 1.
    TThreadHttpWX::setServerMerge([&](const QString &, const QString &) {
        merged = true;
        return QStringLiteral("<sucess>成功</sucess>");
    });
    auto *w = new TThreadHttpWX;
    w->Url = m_sim->baseUrl() + "/cgi-bin/user/list?access_token=x&department_id=1";
    w->Tag = "1001";
    w->TagMode = 1;
    const QString envelope = run(w).second;
    // A failed TagMode 1 request still keeps the tag head, with an empty value, and its error text
    // ends in a "-retry" line.
    QVERIFY2(envelope.startsWith("<tag>1001</tag><value></value><response><error_response>"),
             qPrintable(envelope));
    QVERIFY(envelope.endsWith("\r\n-retry</error_response></response>"));
    QVERIFY(!merged);
    QCOMPARE(m_sim->requestsTo("/cgi-bin/user/list").size(), 2);
}

void TestHttp::getRetriedOnceSucceeds()
{
    WeComSim::Script drop;
    drop.drop = true;
    WeComSim::Script second;
    second.rawBody = "{\"errcode\":0}";
    second.cookies = {"second=2; Path=/"};
    // Two scripts queued on one path in order: a dropped attempt that would set first=1, then a
    // success setting second=2; the "; Path=/" attribute is expected to be stripped from the
    // result.
    WeComSim::Script first = drop;
    first.cookies = {"first=1"};
    m_sim->script("/cgi-bin/agent/list", first);
    m_sim->script("/cgi-bin/agent/list", second);
    auto *w = new TThreadHttpWX;
    w->Url = m_sim->baseUrl() + "/cgi-bin/agent/list";
    w->CookieMode = "GET";
    w->CheckErrcode = 1;
    const QString envelope = run(w).second;
    QCOMPARE(Between(envelope, "<response>", "</response>"), QString("{\"errcode\":0}"));
    // The cookies are those of the attempt that succeeded.
    QCOMPARE(Between(envelope, "<cookie>", "</cookie>"), QString("second=2"));
}

void TestHttp::cookies_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // Cookie attributes (Domain, Path, Expires) are dropped and the pairs joined with "; ". Only
    // the worker's GET path adds "_expired" to wxloadtime; POST and the blocking request return it
    // as sent.
    QTest::newRow("GET path") << "GET"
                              << "webwxuvid=ab12; wxloadtime=1700000000_expired; plain=1";
    QTest::newRow("POST path") << "POST"
                               << "webwxuvid=ab12; wxloadtime=1700000000; plain=1";
    QTest::newRow("blocking request") << "REQUEST"
                                      << "webwxuvid=ab12; wxloadtime=1700000000; plain=1";
}

void TestHttp::cookies()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    WeComSim::Script s;
    s.rawBody = "window.code=200;";
    s.cookies = {"webwxuvid=ab12; Domain=127.0.0.1; Path=/; Expires=Sun, 01 Jan 2040 00:00:00 GMT",
                 "wxloadtime=1700000000; Path=/", "plain=1"};
    m_sim->script("/web/login", s);
    const QString url = m_sim->baseUrl() + "/web/login?uuid=1";
    QString envelope;
    if (path == "REQUEST") {
        // The blocking call returns its envelope directly, with no worker, receiver or event wait.
        envelope = wxapi_request(url, QByteArray(), "GET", QString(), 15000);
    } else {
        auto *w = new TThreadHttpWX;
        w->Url = url;
        // "post" and "get" are given in lower case; the POST row expecting a different result from
        // GET shows the method is matched regardless of case.
        w->Method = path == "POST" ? "post" : "GET";
        w->CookieMode = "get";
        envelope = run(w).second;
    }
    QCOMPARE(Between(envelope, "<response>", "</response>"), QString("window.code=200;"));
    QCOMPARE(Between(envelope, "<cookie>", "</cookie>"), expected);
}

void TestHttp::postPath()
{
    WeComSim::Script s;
    s.rawBody = "{\"BaseResponse\":{\"Ret\":0}}";
    m_sim->script("/web/send", s);
    auto *w = new TThreadHttpWX;
    w->Url = m_sim->baseUrl() + "/web/send?r=1";
    w->Method = "POST";
    w->Tag = "12";
    w->PostData = QString("{\"Msg\":\"你好 \\\"x\\\"\"}").toUtf8();
    w->CookieMode = "SET";
    // With CookieMode "SET" the request's Cookie header carries this text without its "Cookie: "
    // prefix, while the envelope's cookie section repeats it exactly as given.
    w->Cookies = "Cookie: wxsid=abc; wxuin=123";
    w->Referer = m_sim->baseUrl() + "/";
    const QString envelope = run(w).second;
    QCOMPARE(envelope,
             QString("<tag>12</tag><value></value><response>{\"BaseResponse\":{\"Ret\":0}}</response>"
                     "<cookie>Cookie: wxsid=abc; wxuin=123</cookie>"));
    const WeComSim::Request r = m_sim->requestsTo("/web/send").value(0);
    QCOMPARE(r.method, QByteArray("POST"));
    // The UTF-8 text and the escaped quotes must arrive byte for byte, with no re-encoding of the
    // post data.
    QCOMPARE(r.body, QString("{\"Msg\":\"你好 \\\"x\\\"\"}").toUtf8());
    QCOMPARE(r.headers.value("cookie"), QByteArray("wxsid=abc; wxuin=123"));
    // Fixed headers the worker adds to a POST on its own, checked alongside the caller-given
    // Referer.
    QCOMPARE(r.headers.value("x-ajaxpro-method"), QByteArray("xhs"));
    QCOMPARE(r.headers.value("content-type"), QByteArray("text/javascript; charset=utf-8"));
    QCOMPARE(r.headers.value("referer"), (m_sim->baseUrl() + "/").toUtf8());
    QVERIFY(r.headers.value("user-agent").contains("Chrome/41.0.2272.118"));
}

void TestHttp::schemeCase_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("secure");
    QTest::newRow("http") << "http" << false;
    QTest::newRow("HTTP") << "HTTP" << false;
    QTest::newRow("https") << "https" << true;
    QTest::newRow("HTTPS") << "HTTPS" << true;
    QTest::newRow("HttpS") << "HttpS" << true;
}

void TestHttp::schemeCase()
{
    QFETCH(QString, scheme);
    QFETCH(bool, secure);
    // The fake speaks plain HTTP: a secure request fails in its handshake, a plain one goes through.
    auto *w = new TThreadHttpWX;
    // Uses the simulator's real corpId and secret, so a plain request gets a genuine token back
    // and secure ones differ only by scheme.
    w->Url = scheme
        + QStringLiteral("://127.0.0.1:%1/cgi-bin/gettoken?corpid=%2&corpsecret=%3")
              .arg(m_sim->port())
              .arg(m_sim->options().corpId, m_sim->options().secret);
    w->CheckErrcode = 1;
    const QString envelope = run(w).second;
    QCOMPARE(envelope.contains("<error_response>"), secure);
    if (!secure)
        QVERIFY(envelope.contains("access_token"));
}

void TestHttp::messageRouting_data()
{
    QTest::addColumn<quint32>("messageId");
    QTest::addColumn<quint32>("delivered");
    // Ids 0 and 2234 are replaced by fixed WindowMessage ids; any other id, such as 12224, is
    // delivered unchanged.
    QTest::newRow("0 is the project view's") << 0u << WindowMessage::UWM_HTTP_MESSAGE_WX;
    QTest::newRow("2234 the contacts windows'") << 2234u << WindowMessage::UWM_HTTP_MESSAGE_CONTACTS;
    QTest::newRow("any other number as set") << 12224u << 12224u;
}

void TestHttp::messageRouting()
{
    QFETCH(quint32, messageId);
    QFETCH(quint32, delivered);
    auto *w = new TThreadHttpWX;
    w->Url = m_sim->baseUrl()
        + QStringLiteral("/cgi-bin/gettoken?corpid=%1&corpsecret=%2")
              .arg(m_sim->options().corpId, m_sim->options().secret);
    w->MessageId = messageId;
    const auto [id, envelope] = run(w);
    QCOMPARE(id, delivered);
    // The handler gets this request's own answer.
    QVERIFY2(envelope.contains("access_token"), qPrintable(envelope));
}

void TestHttp::serverMerge_data()
{
    QTest::addColumn<int>("tagMode");
    QTest::addColumn<QString>("expected");
    // TagMode 0 leaves the hook out; 1 keeps the tag and value head and replaces the response with
    // the hook's text; 2 returns the hook's text alone.
    QTest::newRow("0 plain") << 0 << "<tag>1000</tag><value></value><response>{\"errcode\":0}</response>";
    QTest::newRow("1 head and merge") << 1 << "<tag>1000</tag><value></value><sucess>成功</sucess>";
    QTest::newRow("2 merge alone") << 2 << "<sucess>成功</sucess>";
}

void TestHttp::serverMerge()
{
    QFETCH(int, tagMode);
    QFETCH(QString, expected);
    WeComSim::Script s;
    s.rawBody = "{\"errcode\":0}";
    m_sim->script("/cgi-bin/department/list", s);
    QString seenTag;
    // Answers success only when the response section holds errcode 0, so the expected strings also
    // prove that the hook saw the real answer. seenTag shows the hook got Tag only when TagMode is
    // nonzero.
    TThreadHttpWX::setServerMerge([&](const QString &envelope, const QString &tag) {
        seenTag = tag;
        return envelope.contains("<response>{\"errcode\":0}</response>")
            ? QStringLiteral("<sucess>成功</sucess>")
            : QStringLiteral("<error_response>?</error_response>");
    });
    auto *w = new TThreadHttpWX;
    w->Url = m_sim->baseUrl() + "/cgi-bin/department/list";
    w->Tag = "1000";
    w->TagMode = tagMode;
    w->CheckErrcode = 1;
    QCOMPARE(run(w).second, expected);
    QCOMPARE(seenTag, tagMode ? QString("1000") : QString());
}

void TestHttp::wxapiRequest()
{
    const QString url = m_sim->baseUrl()
        + QStringLiteral("/cgi-bin/gettoken?corpid=%1&corpsecret=%2")
              .arg(m_sim->options().corpId, m_sim->options().secret);
    const QString envelope = wxapi_request(url, QByteArray(), "GET", QString(), 15000);
    QVERIFY(envelope.startsWith("<response>{"));
    QVERIFY(envelope.endsWith("}</response>"));
    // The simulator records this call as a POST even though "GET" is passed.
    QCOMPARE(m_sim->requestsTo("/cgi-bin/gettoken").value(0).method, QByteArray("POST"));

    // A POST that fails is tried once more at once; then the error section names the address.
    const QString dead = DeadAddress() + "/cgi-bin/message/send?access_token=abc";
    // A short 3000 ms limit against a dead address, so the failure and its single immediate retry
    // stay quick.
    const QString failed = wxapi_request(dead, "{}", QString(), QString(), 3000);
    QVERIFY2(failed.startsWith("<response><error_response>"), qPrintable(failed));
    QVERIFY(failed.endsWith("/cgi-bin/message/send?access_token=****</error_response></response>"));
}

void TestHttp::secretsAreMasked()
{
    // Only the values of secret-bearing keys become "****"; other parameters such as corpid and x
    // stay. In the JSON case the space after the colon is also lost.
    QCOMPARE(HttpEnvelope::MaskSecrets("http://h/cgi-bin/gettoken?corpid=ww1&corpsecret=S3cr3t&x=1"),
             QString("http://h/cgi-bin/gettoken?corpid=ww1&corpsecret=****&x=1"));
    QCOMPARE(HttpEnvelope::MaskSecrets("send?access_token=tok123 failed"),
             QString("send?access_token=**** failed"));
    QCOMPARE(HttpEnvelope::MaskSecrets("{\"access_token\": \"tok\",\"expires_in\":7200}"),
             QString("{\"access_token\":\"****\",\"expires_in\":7200}"));
    QCOMPARE(HttpEnvelope::MaskSecrets("?skey=@crypt_1&pass_ticket=p%2B"),
             QString("?skey=****&pass_ticket=****"));
    // JSON quoted inside a text, and a query URL-encoded inside a value.
    const QString quoted = QStringLiteral("{\"body\":\"{\\\"access_token\\\":\\\"tok123\\\"}\"}");
    const QString quotedMasked = QStringLiteral("{\"body\":\"{\\\"access_token\\\":\\\"****\\\"}\"}");
    QCOMPARE(HttpEnvelope::MaskSecrets(quoted), quotedMasked);
    QCOMPARE(HttpEnvelope::MaskSecrets("?redirect=https%3A%2F%2Fh%2Fx%3Faccess_token%3Dtok123%26a%3D1"),
             QString("?redirect=https%3A%2F%2Fh%2Fx%3Faccess_token%3D****%26a%3D1"));
    // Masked before a text is cut: no half of a token at the cut.
    const QString long_ = QString(1990, 'x') + "access_token=ABCDEFGHIJKLMNOP";
    QVERIFY(!HttpEnvelope::MaskSecrets(long_).left(2000).contains("ABCDEFGH"));
    // Words that merely end in a key name stay.
    QCOMPARE(HttpEnvelope::MaskSecrets("?department_id=2"), QString("?department_id=2"));

    auto *w = new TThreadHttpWX;
    // The failure text repeats the URL, which must come back with the token value masked.
    w->Url = DeadAddress() + "/cgi-bin/agent/list?access_token=VERYSECRET";
    w->Method = "POST";
    const QString envelope = run(w).second;
    QVERIFY(envelope.contains("<error_response>"));
    QVERIFY(!envelope.contains("VERYSECRET"));
    QVERIFY(envelope.contains("access_token=****"));
}

void TestHttp::answersHaveLimits()
{
    // A server that trickles: the whole call ends at its deadline, and is not tried again.
    WeComSim::Script slow;
    slow.rawBody = QByteArray(40, 'x');
    slow.trickleMs = 200;
    // Scripted for two requests, so a retry would have been answered and counted; the single
    // recorded request proves there was none.
    m_sim->script("/slow", slow, 2);
    HttpCall call;
    call.url = m_sim->baseUrl() + "/slow";
    call.timeoutMs = 1000;
    QElapsedTimer t;
    t.start();
    HttpOutcome out = PerformHttpWithRetry(call, 0);
    QVERIFY(!out.ok && out.timedOut);
    // A 2500 ms bound leaves room above the 1000 ms deadline but fails if a second attempt ran
    // another full deadline.
    QVERIFY2(t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(out.errorText, QString("请求超时(1000 ms)"));
    QCOMPARE(m_sim->requestsTo("/slow").size(), 1);

    // An answer beyond the cap is a failure, not read whole.
    WeComSim::Script big;
    big.rawBody = QByteArray(50000, 'y');
    m_sim->script("/big", big);
    call.url = m_sim->baseUrl() + "/big";
    call.timeoutMs = 5000;
    // The 50000-byte body is far over the 1000-byte cap. The call fails, and no partial body is
    // handed back.
    call.maxBytes = 1000;
    out = PerformHttp(call);
    QVERIFY(!out.ok);
    QVERIFY(out.body.isEmpty());
    QVERIFY(out.errorText.startsWith("应答超过 1000 字节"));

    // A connection dropped after a good status line is a transport failure, not "200 OK".
    WeComSim::Script drop;
    drop.drop = true;
    m_sim->script("/dropped", drop);
    call.url = m_sim->baseUrl() + "/dropped";
    // The cap is raised to 1 MiB on the reused call, so only the dropped connection can explain
    // the failure.
    call.maxBytes = 1 << 20;
    out = PerformHttp(call);
    QVERIFY(!out.ok);
    QVERIFY2(out.errorText.startsWith("连接在应答完成前中断"), qPrintable(out.errorText));
}

void TestHttp::privateCaFile()
{
    // A CA file adds to what is trusted; a file without a certificate is reported, nothing added.
    TestDatabase t;
    // ApplyApiCaFile changes the process-wide default configuration, so the count taken here is
    // what the later size must exceed by exactly one.
    const int before = int(QSslConfiguration::defaultConfiguration().caCertificates().size());
    QSqlQuery q(t.db());
    // A path in the test database's folder that holds no file: the call reports failure and adds
    // nothing.
    SetParameter(q, SettingNo::ApiCaFile, t.folder().path() + "/none.pem");
    QVERIFY(!ApplyApiCaFile(q));
    SetParameter(q, SettingNo::ApiCaFile, QFINDTESTDATA("data/test-ca.pem"));
    QVERIFY(ApplyApiCaFile(q));
    const QList<QSslCertificate> cas = QSslConfiguration::defaultConfiguration().caCertificates();
    QCOMPARE(int(cas.size()), before + 1);
    // The new certificate is expected last, after the ones already trusted.
    QCOMPARE(cas.last().subjectInfo(QSslCertificate::CommonName).value(0), QString("corvane-test-ca"));
}

void TestHttp::httpGetText()
{
    WeComSim::Script s;
    s.rawBody = "tip line";
    m_sim->script("/Tips.asp", s);
    // The second argument becomes the query string, as the recorded query with v=1 shows.
    QCOMPARE(HttpGetText(m_sim->baseUrl() + "/Tips.asp", "v=1"), QString("tip line"));
    QCOMPARE(m_sim->requestsTo("/Tips.asp").value(0).query.value("v"), QString("1"));
    const QString failed = HttpGetText(DeadAddress() + "/Tips.asp", "token=abc");
    QVERIFY2(failed.startsWith("error2:"), qPrintable(failed));
    // A failure yields text starting with "error2:" and ending in the URL with its token masked.
    QVERIFY(failed.endsWith("/Tips.asp?token=****"));
}

void TestHttp::uploadGoesWholeAndNamesItsFailure()
{
    // The upload is streamed from the file: what arrives must still be the file, byte for byte.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Writes the bytes to a file whose name has a space and non-ASCII characters, then uploads it.
    // Because the answer comes through the event loop, it pumps events with qWait for up to 20 s.
    // A failed write or no answer gives a default HttpOutcome, which fails the ok check.
    const auto upload = [&](const QByteArray &bytes) {
        const QString file = dir.filePath(QStringLiteral("图 %1.png").arg(bytes.size()));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return qMakePair(file, HttpOutcome());
        out.close();
        std::optional<HttpOutcome> answer;
        HttpUploadAsync(m_sim->baseUrl() + QStringLiteral("/ext/uploadimg.aspx?access_token=x"), file,
                        "image/jpg", 20000, this, [&answer](const HttpOutcome &o) { answer = o; });
        QDeadlineTimer deadline(20000);
        while (!answer && !deadline.hasExpired())
            QTest::qWait(10);
        return qMakePair(file, answer.value_or(HttpOutcome()));
    };
    // 1.5 MiB of random bytes with a fixed seed: repeatable between runs, yet any changed byte
    // alters the simulator's pictureUrl.
    QByteArray bytes(1536 * 1024, Qt::Uninitialized);
    QRandomGenerator gen(42);
    for (char &c : bytes)
        c = char(gen.bounded(256));
    const auto [file, answer] = upload(bytes);
    QVERIFY2(answer.ok, qPrintable(answer.errorText));
    const UploadAnswer url = ParseUploadAnswer(answer, file, "url");
    QVERIFY2(url.ok, qPrintable(url.error));
    QCOMPARE(url.value, m_sim->pictureUrl(bytes));
    // Over the limit: WeCom's words and the file's name stay apart.
    const auto [big, refused] = upload(QByteArray(3 * 1024 * 1024, 'x'));
    const UploadAnswer failed = ParseUploadAnswer(refused, big, "url");
    QVERIFY(!failed.ok);
    QVERIFY2(failed.error.contains(QStringLiteral("invalid file size\r\nlocafile:") + big),
             qPrintable(failed.error));
}

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
