// The personal WeChat web session against the fake web service of the in-process wecom-sim: the
// QR login through the phone's two steps, contacts in pages and groups, sending and its failures.
#include "WeChatWebSim.h"
#include "WeComSim.h"
#include "wecom/HttpTransport.h"
#include "wecom/WebSession.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

// Each test builds its own WebSession against m_sim. Qt Test runs init() before every test
// function, so the sim's scripts and recorded request counts start afresh in each test.
class TestWebSession : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loginThroughScanAndConfirm();
    void textArrivesExactly();
    void unknownAndAmbiguousNamesSendNothing();
    void sessionEndDuringASendLogsOut();
    void sentOnlyOnRetZero_data();
    void sentOnlyOnRetZero();
    void lostAnswerIsUnknown_data();
    void lostAnswerIsUnknown();
    void keepAliveEndEndsTheSession();
    void pollsEndAtTheCap();
    void everyPollPathHasTheCap_data();
    void everyPollPathHasTheCap();
    void secretsNeverReachTheLog();
    void secondWebHostAndUnconfiguredHosts();

private:
    // Posts the body to one of the sim's control paths and returns the parsed JSON object.
    // PerformHttp hands back the answer directly, so the call blocks until the sim replies.
    QJsonObject control(const QString &path, const QByteArray &body = "{}");
    // All hosts share the sim's base URL except web2. web2 names the same port under localhost, so
    // a redirect to localhost counts as a configured host and any other address does not.
    WebHosts hosts() const;
    // Logs in through the phone's steps; the session is ready when it returns true.
    bool logIn(WebSession &s);
    // Counts the requests the sim has recorded for the given path text since this test's init().
    int requestsTo(const QString &suffix) const { return int(m_sim->requestsTo(suffix).size()); }
    // One send, waited for.
    static WebSendResult sendNow(WebSession &s, const QString &key, const QString &text);
    // Reads what the fake web service has received for the contact at that index of m_contacts,
    // looked up by its UserName.
    QJsonArray inbox(int contact) const;

    // Recreated by init() for every test function, so nothing scripted in one test reaches the
    // next.
    std::unique_ptr<WeComSim> m_sim;
    // The generated contacts in the sim's order. Index i is the contact the tests name with number
    // i+1, so 联系人006 is index 5.
    QJsonArray m_contacts;
};

void TestWebSession::init()
{
    // A fresh sim per test. If start() fails, the test stops here.
    m_sim = std::make_unique<WeComSim>();
    QVERIFY(m_sim->start());
    // 120 contacts: three pages of 50 (every 7th a public account, every 5th a remark name).
    m_contacts = control("/sim/wechat/contacts", R"({"count":120})").value("contacts").toArray();
    QCOMPARE(m_contacts.size(), 120);
}

QJsonObject TestWebSession::control(const QString &path, const QByteArray &body)
{
    HttpCall call;
    call.method = "POST";
    call.url = m_sim->baseUrl() + path;
    call.body = body;
    return QJsonDocument::fromJson(PerformHttp(call).body).object();
}

WebHosts TestWebSession::hosts() const
{
    WebHosts h;
    // Every host except web2 points at the same in-process server, so every step lands in m_sim's
    // request log.
    h.login = h.web = h.webIntl = h.push = h.push2 = m_sim->baseUrl();
    h.web2 = QStringLiteral("http://localhost:%1").arg(m_sim->port());
    h.appId = QStringLiteral("wxsim");
    return h;
}

bool TestWebSession::logIn(WebSession &s)
{
    // The spy must exist before login() is called, or a QR code emitted early would be missed.
    QSignalSpy qr(&s, &WebSession::qrCode);
    s.login();
    // Waits up to 10 s for the first QR code; without one there is nothing for the phone to scan.
    if (!qr.wait(10000))
        return false;
    // The fake phone scans the code. Any errcode other than 0 means the sim refused, and the login
    // attempt ends there.
    if (control("/sim/wechat/scan").value("errcode").toInt() != 0)
        return false;
    // Polls the session's state every 20 ms while the event loop runs, for at most 10 s, and
    // returns whether the wanted state was reached.
    const auto reaches = [&s](WebSession::State wanted) {
        QDeadlineTimer until(10000);
        while (s.state() != wanted && !until.hasExpired())
            QTest::qWait(20);
        return s.state() == wanted;
    };
    if (!reaches(WebSession::State::Scanned))
        return false;
    // Confirm is sent only after Scanned is seen, so the two phone steps reach the session in
    // order.
    if (control("/sim/wechat/confirm").value("errcode").toInt() != 0)
        return false;
    return reaches(WebSession::State::Ready);
}

WebSendResult TestWebSession::sendNow(WebSession &s, const QString &key, const QString &text)
{
    // The callback may run later from the event loop, so the result is held in an optional and
    // checked every 10 ms for up to 20 s.
    std::optional<WebSendResult> got;
    s.send(key, text, [&](const WebSendResult &r) { got = r; });
    QDeadlineTimer until(20000);
    while (!got && !until.hasExpired())
        QTest::qWait(10);
    // A send that never answers turns into a Failed result with a test-only text, so a hang shows
    // up as a failed comparison.
    return got.value_or(WebSendResult {WebSendResult::Failed, QStringLiteral("no answer in the test")});
}

QJsonArray TestWebSession::inbox(int contact) const
{
    HttpCall call;
    // The inbox is addressed by the contact's UserName, not by its displayed name.
    call.url = m_sim->baseUrl()
        + "/sim/wechat/inbox?to=" + m_contacts.at(contact).toObject().value("UserName").toString();
    return QJsonDocument::fromJson(PerformHttp(call).body).object().value("messages").toArray();
}

void TestWebSession::loginThroughScanAndConfirm()
{
    WebSession s(hosts());
    // The first limit is the wait between QR polls in ms and the second is the poll cap: here
    // there is no wait and at most 50 polls.
    s.setPollLimits(0, 50);
    // A second spy next to the one inside logIn, so the QR payload can be read after logIn
    // returns.
    QSignalSpy qr(&s, &WebSession::qrCode);
    QVERIFY(logIn(s));
    // The first argument of the first qrCode signal carries the image bytes; only their leading
    // two bytes are checked.
    QVERIFY(qr.first().first().toByteArray().startsWith("\xFF\xD8"));
    QCOMPARE(s.nickName(), QStringLiteral("模拟用户"));
    // Three pages; the recent chats of the init answer head the tree.
    QCOMPARE(requestsTo("webwxgetcontact"), 3);
    QMap<int, int> groups;
    for (const WebContact &c : s.contacts())
        ++groups[c.group];
    // Every 7th of the 120 contacts is public: 120 / 7 = 17 in integer division.
    const int publicAccounts = 120 / 7;
    QCOMPARE(groups.value(WebContact::Chats), 3);
    QCOMPARE(groups.value(WebContact::Public), publicAccounts);
    // Worked through: 120 − 17 = 103 ordinary contacts, plus the logged-in account, gives 104.
    QCOMPARE(groups.value(WebContact::Contacts), 120 - publicAccounts + 1); // and the account itself
    QVERIFY(s.ownHint().startsWith(QStringLiteral("昵称：模拟用户\r\n性别：男")));
    // Names as shown: span markup gone, a remark name in place of the nickname.
    QStringList shown;
    for (const WebContact &c : s.contacts())
        shown << c.display();
    // Number 9 is neither a multiple of 5 nor of 7, so it shows its nickname. 005 shows its remark
    // and 007 is listed as a public account.
    QVERIFY(shown.contains(QStringLiteral("联系人009")));
    QVERIFY(shown.contains(QStringLiteral("备注005")));
    QVERIFY(shown.contains(QStringLiteral("公众号007")));
    // The session's keys are masked in what it reports.
    for (const WeComSim::Request &r : m_sim->requestsTo("webwxgetcontact"))
        if (r.query.contains(QStringLiteral("skey")))
            QCOMPARE(s.mask(r.query.value("skey") + "|" + r.query.value("pass_ticket")),
                     QStringLiteral("****|****"));
}

void TestWebSession::textArrivesExactly()
{
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QVERIFY(logIn(s));
    // The text holds a newline, spaces, a backslash, quotes and JSON-like braces. All of them must
    // survive the request's JSON encoding byte for byte.
    const QString text = QStringLiteral("第一行\n第二行 \\ 反斜杠 \"引号\" {\"json\":1}");
    std::optional<WebSendResult> got;
    // 联系人001 is m_contacts[0], whose UserName is used below to read the inbox.
    s.send(QStringLiteral("联系人001"), text, [&](const WebSendResult &r) { got = r; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->kind, WebSendResult::Sent);
    const QString to = m_contacts.at(0).toObject().value("UserName").toString();
    HttpCall inboxCall;
    inboxCall.url = m_sim->baseUrl() + "/sim/wechat/inbox?to=" + to;
    const QJsonArray inbox =
        QJsonDocument::fromJson(PerformHttp(inboxCall).body).object().value("messages").toArray();
    // Exactly one message shows that the send went out once.
    QCOMPARE(inbox.size(), 1);
    QCOMPARE(inbox.at(0).toObject().value("Content").toString(), text);
}

void TestWebSession::unknownAndAmbiguousNamesSendNothing()
{
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QVERIFY(logIn(s));
    std::optional<WebSendResult> got;
    // A name no contact carries fails with the ERR001 text.
    s.send(QStringLiteral("无此人"), QStringLiteral("x"), [&](const WebSendResult &r) { got = r; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->kind, WebSendResult::Failed);
    QCOMPARE(got->text, QStringLiteral("[ERR001].微信中找不到联系人：无此人"));
    // A second contact gets the first one's name as its remark: the name now means two people.
    QString remarkError = QStringLiteral("pending");
    // Gives contact index 1 the remark 联系人001, so that name now matches index 0's nickname and
    // index 1's remark.
    s.setRemark(m_contacts.at(1).toObject().value("UserName").toString(), QStringLiteral("联系人001"),
                [&](const QString &e) { remarkError = e; });
    // The sentinel tells "not called yet" apart from the empty string that a successful setRemark
    // reports.
    QTRY_VERIFY(remarkError != QLatin1String("pending"));
    QCOMPARE(remarkError, QString());
    // Cleared so the wait below sees only the second send's answer.
    got.reset();
    s.send(QStringLiteral("联系人001"), QStringLiteral("x"), [&](const WebSendResult &r) { got = r; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->kind, WebSendResult::Failed);
    QVERIFY2(got->text.startsWith(QStringLiteral("[ERR002]")), qPrintable(got->text));
    // Neither the unknown nor the ambiguous name produced a request to the send endpoint.
    QCOMPARE(requestsTo("webwxsendmsg"), 0);
}

void TestWebSession::sessionEndDuringASendLogsOut()
{
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QVERIFY(logIn(s));
    WeComSim::Script ended;
    // Ret 1101 in the send's answer is what ends the session in this test.
    ended.rawBody = R"({"BaseResponse":{"Ret":1101,"ErrMsg":""}})";
    m_sim->script("webwxsendmsg", ended);
    QSignalSpy failed(&s, &WebSession::failed);
    QSignalSpy sessionEnded(&s, &WebSession::sessionEnded);
    QSignalSpy qr(&s, &WebSession::qrCode);
    const QString loggedOut = QStringLiteral("ret: 1101 与服务器会话失效，请重新登录微信.");
    const WebSendResult first = sendNow(s, QStringLiteral("联系人002"), QStringLiteral("x"));
    QCOMPARE(first.kind, WebSendResult::Failed);
    QCOMPARE(first.text, loggedOut);
    // One failed signal, whose second argument marks it as a Status notice.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).value<WebSession::Notice>(), WebSession::Notice::Status);
    QCOMPARE(sessionEnded.size(), 1);
    // QTRY because the logout request can go out after the send's callback has already run.
    QTRY_COMPARE(requestsTo("webwxlogout"), 1);
    // Logged out, and no new QR code while a run may still be going on: the front end starts one.
    QCOMPARE(s.state(), WebSession::State::LoggedOut);
    // The next recipients are not attempted, with the session's word, not "not found".
    const WebSendResult next = sendNow(s, QStringLiteral("联系人003"), QStringLiteral("x"));
    // NotSent rather than Failed, and no request is made: the send count below stays at 1.
    QCOMPARE(next.kind, WebSendResult::NotSent);
    QCOMPARE(next.text, loggedOut);
    // Gives any unwanted QR request time to appear before the counts are checked.
    QTest::qWait(200);
    QCOMPARE(qr.size(), 0);
    // One /jslogin only, the one made by logIn: ending the session started no new login.
    QCOMPARE(requestsTo("/jslogin"), 1);
    QCOMPARE(requestsTo("webwxsendmsg"), 1);
    QCOMPARE(s.endedText(), loggedOut);
    // A login the user starts begins afresh.
    s.login();
    // A new login emits a QR code again and clears the ended text.
    QVERIFY(qr.wait(10000));
    QCOMPARE(s.endedText(), QString());
}

void TestWebSession::sentOnlyOnRetZero_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("why");
    // Only Ret 0 counts as Sent, whether it comes as the number or as the text "0". The why column
    // holds the text each failure must start with.
    const int failed = WebSendResult::Failed;
    QTest::newRow("no Ret") << QByteArray(R"({"BaseResponse":{"ErrMsg":""},"MsgID":"1"})") << failed
                            << "无法识别的应答";
    QTest::newRow("no BaseResponse") << QByteArray(R"({"MsgID":"1"})") << failed << "无法识别的应答";
    // Ret as the text "1101" is still read as the session-end code, not as an unrecognised answer.
    QTest::newRow("Ret 1101 as text") << QByteArray(R"({"BaseResponse":{"Ret":"1101","ErrMsg":""}})")
                                      << failed << "ret: 1101 与服务器会话失效";
    QTest::newRow("Ret null") << QByteArray(R"({"BaseResponse":{"Ret":null}})") << failed << "无法识别的应答";
    QTest::newRow("Ret false") << QByteArray(R"({"BaseResponse":{"Ret":false}})") << failed
                               << "无法识别的应答";
    // A fractional Ret, like null, false or a word, is not taken as a code.
    QTest::newRow("Ret 0.5") << QByteArray(R"({"BaseResponse":{"Ret":0.5}})") << failed << "无法识别的应答";
    QTest::newRow("Ret word") << QByteArray(R"({"BaseResponse":{"Ret":"ok"}})") << failed << "无法识别的应答";
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << failed << "无法识别的应答";
    QTest::newRow("Ret 0") << QByteArray(R"({"BaseResponse":{"Ret":0,"ErrMsg":""},"MsgID":"7"})")
                           << int(WebSendResult::Sent) << "";
    QTest::newRow("Ret 0 as text") << QByteArray(R"({"BaseResponse":{"Ret":"0","ErrMsg":""}})")
                                   << int(WebSendResult::Sent) << "";
}

void TestWebSession::sentOnlyOnRetZero()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, kind);
    QFETCH(QString, why);
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QVERIFY(logIn(s));
    WeComSim::Script script;
    // rawBody replaces the sim's normal answer to the next send.
    script.rawBody = answer;
    m_sim->script("webwxsendmsg", script);
    const WebSendResult got = sendNow(s, QStringLiteral("联系人004"), QStringLiteral("x"));
    QVERIFY2(got.kind == kind, qPrintable(got.text));
    // Sent carries an empty text; every failure's text must start with why.
    if (kind == WebSendResult::Sent)
        QCOMPARE(got.text, QString());
    else
        QVERIFY2(got.text.startsWith(why), qPrintable(got.text));
}

void TestWebSession::lostAnswerIsUnknown_data()
{
    QTest::addColumn<bool>("drop");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<int>("kind");
    // The answer's head came, then the connection was cut: the service may have delivered it.
    QTest::newRow("cut after the head") << true << 0 << int(WebSendResult::Unknown);
    // A whole answer that refuses: nothing was delivered.
    QTest::newRow("complete refusal") << false << 503 << int(WebSendResult::Failed);
}

void TestWebSession::lostAnswerIsUnknown()
{
    QFETCH(bool, drop);
    QFETCH(int, httpStatus);
    QFETCH(int, kind);
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QVERIFY(logIn(s));
    WeComSim::Script script;
    script.drop = drop;
    // Status 0 goes with the drop row; the refusal row answers a whole 503.
    script.httpStatus = httpStatus;
    m_sim->script("webwxsendmsg", script);
    const WebSendResult got = sendNow(s, QStringLiteral("联系人006"), QStringLiteral("x"));
    QVERIFY2(got.kind == kind, qPrintable(got.text));
    if (kind == WebSendResult::Unknown)
        QVERIFY2(got.text.startsWith(QStringLiteral("结果未知")), qPrintable(got.text));
    // Sent once, never again on its own; the session goes on.
    QTest::qWait(100);
    // One send request in both rows: the session made no retry on its own.
    QCOMPARE(requestsTo("webwxsendmsg"), 1);
    QCOMPARE(s.state(), WebSession::State::Ready);
    // The second send succeeds, so the script answered only the first request.
    QCOMPARE(sendNow(s, QStringLiteral("联系人006"), QStringLiteral("y")).kind, WebSendResult::Sent);
    // inbox(5) is 联系人006. Only the second send's message is stored there.
    QCOMPARE(inbox(5).size(), 1);
}

void TestWebSession::keepAliveEndEndsTheSession()
{
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QVERIFY(logIn(s));
    QSignalSpy ended(&s, &WebSession::sessionEnded);
    WeComSim::Script script;
    // synccheck answers in script form, not JSON, here with retcode 1101.
    script.rawBody = R"(window.synccheck={retcode:"1101",selector:"0"})";
    m_sim->script("synccheck", script);
    // 20 ms between sync checks, so the ending answer arrives quickly.
    s.setSyncInterval(20);
    QVERIFY(ended.wait(5000));
    QCOMPARE(ended.first().first().toString(), QStringLiteral("ret: 1101 与服务器会话失效，请重新登录微信."));
    QCOMPARE(s.state(), WebSession::State::LoggedOut);
    QTRY_COMPARE(requestsTo("webwxlogout"), 1);
    // After the session ends, a send is NotSent and no send request reaches the service.
    QCOMPARE(sendNow(s, QStringLiteral("联系人001"), QStringLiteral("x")).kind, WebSendResult::NotSent);
    QCOMPARE(requestsTo("webwxsendmsg"), 0);
}

void TestWebSession::pollsEndAtTheCap()
{
    WebSession s(hosts());
    // No wait between polls and a cap of 3, so the unscanned login gives up quickly.
    s.setPollLimits(0, 3);
    QSignalSpy failed(&s, &WebSession::failed);
    s.login(); // nobody scans: every poll answers 408
    QVERIFY(failed.wait(20000));
    QVERIFY2(failed.first().first().toString().contains(QStringLiteral("超时")),
             qPrintable(failed.first().first().toString()));
    QCOMPARE(s.state(), WebSession::State::LoggedOut);
    // Exactly three login polls, the cap, and none after the failure.
    QCOMPARE(requestsTo("/cgi-bin/mmwebwx-bin/login"), 3);
}

void TestWebSession::everyPollPathHasTheCap_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("400 code expired") << QByteArray("window.code=400;");
    QTest::newRow("201 scanned") << QByteArray("window.code=201;");
    QTest::newRow("408 timed out") << QByteArray("window.code=408;");
}

void TestWebSession::everyPollPathHasTheCap()
{
    QFETCH(QByteArray, answer);
    WebSession s(hosts());
    // 100 ms between polls with a cap of 4: three waits make at least 300 ms in all.
    s.setPollLimits(100, 4);
    WeComSim::Script script;
    script.rawBody = answer;
    // A count of 100000 keeps the scripted code in place for every poll.
    m_sim->script("/cgi-bin/mmwebwx-bin/login", script, 100000);
    QSignalSpy failed(&s, &WebSession::failed);
    QElapsedTimer clock;
    clock.start();
    s.login(); // the service answers at once, for ever
    // On failure, the message shows how many /jslogin requests were made.
    QVERIFY2(failed.wait(5000), qPrintable(QString::number(requestsTo("/jslogin"))));
    QVERIFY2(failed.first().first().toString().contains(QStringLiteral("超时")),
             qPrintable(failed.first().first().toString()));
    // Waits longer, to show that no fifth poll follows the failure.
    QTest::qWait(300);
    QCOMPARE(requestsTo("/cgi-bin/mmwebwx-bin/login"), 4);
    // A code such as 400 may lead to a fresh /jslogin and QR fetch, but these stay within the four
    // polls.
    QVERIFY(requestsTo("/jslogin") <= 4);
    QVERIFY(requestsTo("/qrcode/") <= 4);
    // Three waits between four polls.
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(s.state(), WebSession::State::LoggedOut);
}

void TestWebSession::secretsNeverReachTheLog()
{
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QStringList log;
    // Both step lines and failure lines are gathered, since either one could leak a key.
    connect(&s, &WebSession::step, this, [&log](const QString &line) { log << line; });
    connect(&s, &WebSession::failed, this, [&log](const QString &line) { log << line; });
    QVERIFY(logIn(s));
    // A short sync interval makes sure a synccheck request, with its keys, happens before the log
    // is checked.
    s.setSyncInterval(20);
    QTRY_VERIFY(requestsTo("synccheck") >= 1);
    QCOMPARE(sendNow(s, QStringLiteral("联系人001"), QStringLiteral("x")).kind, WebSendResult::Sent);
    // stop() logs out, and the logout request's query supplies the skey to search for.
    s.stop();
    QTRY_COMPARE(requestsTo("webwxlogout"), 1);
    // The keys as the service handed them out, and as the session used them.
    const WeComSim::Request logout = m_sim->requestsTo("webwxlogout").first();
    const WeComSim::Request sync = m_sim->requestsTo("synccheck").first();
    const QString skey = logout.query.value("skey");
    // The skey raw, percent-encoded, and percent-encoded in lower case, plus sid, uin and
    // pass_ticket as the sync check sent them.
    const QStringList secrets {skey,
                               QString::fromLatin1(QUrl::toPercentEncoding(skey)),
                               QString::fromLatin1(QUrl::toPercentEncoding(skey)).toLower(),
                               sync.query.value("sid"),
                               sync.query.value("uin"),
                               sync.query.value("pass_ticket")};
    // The skey starts with '@', so its percent-encoded forms differ from the raw one and are
    // checked separately.
    QVERIFY(skey.startsWith('@'));
    QVERIFY(!log.isEmpty());
    const QString all = log.join('\n');
    QVERIFY(all.contains(QStringLiteral("synccheck")));
    QVERIFY(all.contains(QStringLiteral("webwxlogout")));
    // These steps must appear in the log, so an empty or silent log cannot pass the secret checks
    // below.
    QVERIFY(all.contains(QStringLiteral("3:init")));
    for (const QString &secret : secrets) {
        // Each secret has at least 3 characters, so a very short value cannot make the contains
        // check meaningless.
        QVERIFY(secret.size() >= 3);
        QVERIFY2(!all.contains(secret), qPrintable(secret + " in:\n" + all));
    }
    // The cookie values too.
    for (const QString &line : log)
        QVERIFY2(!line.contains(QRegularExpression(QStringLiteral("wxsid=sid|webwx_data_ticket=dt"))),
                 qPrintable(line));
}

void TestWebSession::secondWebHostAndUnconfiguredHosts()
{
    // The login names the second web host: later steps use it, and its contact list is a POST.
    for (const bool configured : {true, false}) {
        // init() runs once for this whole function, so the sim's records are cleared between the
        // two rounds.
        m_sim->reset();
        WebSession s(hosts());
        s.setPollLimits(0, 50);
        QSignalSpy qr(&s, &WebSession::qrCode);
        QSignalSpy failed(&s, &WebSession::failed);
        s.login();
        QVERIFY(qr.wait(10000));
        QList<WeComSim::Request> qrs;
        for (const WeComSim::Request &r : m_sim->requests())
            if (r.path.startsWith(QLatin1String("/qrcode/")))
                qrs << r;
        QVERIFY(!qrs.isEmpty());
        // The uuid of the last QR request, taken from its path after the 8-character "/qrcode/"
        // prefix. The scripted redirect must carry it.
        const QString id = qrs.last().path.mid(8);
        const QString host = configured ? QStringLiteral("localhost") : QStringLiteral("127.0.0.2");
        WeComSim::Script redirect;
        redirect.rawBody =
            QStringLiteral("window.code=200;\nwindow.redirect_uri=\"http://%1:%2/cgi-bin/mmwebwx-bin/"
                           "webwxnewloginpage?ticket=T%3&uuid=%3&lang=zh_CN\";")
                .arg(host)
                .arg(m_sim->port())
                .arg(id)
                .toUtf8();
        // The next login poll gets this scripted redirect instead of the fake's own answer.
        m_sim->script("/cgi-bin/mmwebwx-bin/login", redirect);
        control("/sim/wechat/scan"); // the fake's own login ends here; the scripted answer leads on
        if (configured) {
            QTRY_COMPARE_WITH_TIMEOUT(s.state(), WebSession::State::Ready, 10000);
            bool posted = false;
            for (const WeComSim::Request &r : m_sim->requestsTo("webwxgetcontact"))
                posted = posted || r.method == "POST";
            QVERIFY(posted);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 10000);
            // The failure names the unconfigured host, and the session never follows the redirect
            // to its login page.
            QVERIFY(failed.first().first().toString().contains(QStringLiteral("127.0.0.2")));
            QCOMPARE(requestsTo("webwxnewloginpage"), 0);
        }
    }
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestWebSession)
#include "tst_websession.moc"
