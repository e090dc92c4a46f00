// The personal WeChat web session against the fake web service of the in-process wecom-sim: the
// QR login through the phone's two steps, contacts in pages and groups, sending and its failures.
#include "WeChatWebSim.h"
#include "WeComSim.h"
#include "wecom/HttpTransport.h"
#include "wecom/WebSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

class TestWebSession : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loginThroughScanAndConfirm();
    void textArrivesExactly();
    void unknownAndAmbiguousNamesSendNothing();
    void sessionEndDuringASendLogsOut();
    void pollsEndAtTheCap();
    void secondWebHostAndUnconfiguredHosts();

private:
    QJsonObject control(const QString &path, const QByteArray &body = "{}");
    WebHosts hosts() const;
    // Logs in through the phone's steps; the session is ready when it returns true.
    bool logIn(WebSession &s);
    int requestsTo(const QString &suffix) const { return int(m_sim->requestsTo(suffix).size()); }

    std::unique_ptr<WeComSim> m_sim;
    QJsonArray m_contacts;
};

void TestWebSession::init()
{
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
    h.login = h.web = h.webIntl = h.push = h.push2 = m_sim->baseUrl();
    h.web2 = QStringLiteral("http://localhost:%1").arg(m_sim->port());
    h.appId = QStringLiteral("wxsim");
    return h;
}

bool TestWebSession::logIn(WebSession &s)
{
    QSignalSpy qr(&s, &WebSession::qrCode);
    s.login();
    if (!qr.wait(10000))
        return false;
    if (control("/sim/wechat/scan").value("errcode").toInt() != 0)
        return false;
    const auto reaches = [&s](WebSession::State wanted) {
        QDeadlineTimer until(10000);
        while (s.state() != wanted && !until.hasExpired())
            QTest::qWait(20);
        return s.state() == wanted;
    };
    if (!reaches(WebSession::State::Scanned))
        return false;
    if (control("/sim/wechat/confirm").value("errcode").toInt() != 0)
        return false;
    return reaches(WebSession::State::Ready);
}

void TestWebSession::loginThroughScanAndConfirm()
{
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QSignalSpy qr(&s, &WebSession::qrCode);
    QVERIFY(logIn(s));
    QVERIFY(qr.first().first().toByteArray().startsWith("\xFF\xD8"));
    QCOMPARE(s.nickName(), QStringLiteral("模拟用户"));
    // Three pages; the recent chats of the init answer head the tree.
    QCOMPARE(requestsTo("webwxgetcontact"), 3);
    QMap<int, int> groups;
    for (const WebContact &c : s.contacts())
        ++groups[c.group];
    const int publicAccounts = 120 / 7;
    QCOMPARE(groups.value(WebContact::Chats), 3);
    QCOMPARE(groups.value(WebContact::Public), publicAccounts);
    QCOMPARE(groups.value(WebContact::Contacts), 120 - publicAccounts + 1); // and the account itself
    QVERIFY(s.ownHint().startsWith(QStringLiteral("昵称：模拟用户\r\n性别：男")));
    // Names as shown: span markup gone, a remark name in place of the nickname.
    QStringList shown;
    for (const WebContact &c : s.contacts())
        shown << c.display();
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
    const QString text = QStringLiteral("第一行\n第二行 \\ 反斜杠 \"引号\" {\"json\":1}");
    std::optional<WebSendResult> got;
    s.send(QStringLiteral("联系人001"), text, [&](const WebSendResult &r) { got = r; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->kind, WebSendResult::Sent);
    const QString to = m_contacts.at(0).toObject().value("UserName").toString();
    HttpCall inboxCall;
    inboxCall.url = m_sim->baseUrl() + "/sim/wechat/inbox?to=" + to;
    const QJsonArray inbox =
        QJsonDocument::fromJson(PerformHttp(inboxCall).body).object().value("messages").toArray();
    QCOMPARE(inbox.size(), 1);
    QCOMPARE(inbox.at(0).toObject().value("Content").toString(), text);
}

void TestWebSession::unknownAndAmbiguousNamesSendNothing()
{
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QVERIFY(logIn(s));
    std::optional<WebSendResult> got;
    s.send(QStringLiteral("无此人"), QStringLiteral("x"), [&](const WebSendResult &r) { got = r; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->kind, WebSendResult::Failed);
    QCOMPARE(got->text, QStringLiteral("[ERR001].微信中找不到联系人：无此人"));
    // A second contact gets the first one's name as its remark: the name now means two people.
    QString remarkError = QStringLiteral("pending");
    s.setRemark(m_contacts.at(1).toObject().value("UserName").toString(), QStringLiteral("联系人001"),
                [&](const QString &e) { remarkError = e; });
    QTRY_VERIFY(remarkError != QLatin1String("pending"));
    QCOMPARE(remarkError, QString());
    got.reset();
    s.send(QStringLiteral("联系人001"), QStringLiteral("x"), [&](const WebSendResult &r) { got = r; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->kind, WebSendResult::Failed);
    QVERIFY2(got->text.startsWith(QStringLiteral("[ERR002]")), qPrintable(got->text));
    QCOMPARE(requestsTo("webwxsendmsg"), 0);
}

void TestWebSession::sessionEndDuringASendLogsOut()
{
    WebSession s(hosts());
    s.setPollLimits(0, 50);
    QVERIFY(logIn(s));
    WeComSim::Script ended;
    ended.rawBody = R"({"BaseResponse":{"Ret":1101,"ErrMsg":""}})";
    m_sim->script("webwxsendmsg", ended);
    QSignalSpy failed(&s, &WebSession::failed);
    std::optional<WebSendResult> got;
    s.send(QStringLiteral("联系人002"), QStringLiteral("x"), [&](const WebSendResult &r) { got = r; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->kind, WebSendResult::Failed);
    QCOMPARE(got->text, QStringLiteral("ret: 1101 与服务器会话失效，请重新登录微信."));
    QCOMPARE(failed.size(), 1);
    // Logged out, and a new QR login begins.
    QTRY_COMPARE(requestsTo("webwxlogout"), 1);
    QCOMPARE(s.state(), WebSession::State::WaitingForScan);
    got.reset();
    s.send(QStringLiteral("联系人002"), QStringLiteral("x"), [&](const WebSendResult &r) { got = r; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->kind, WebSendResult::Failed);
}

void TestWebSession::pollsEndAtTheCap()
{
    WebSession s(hosts());
    s.setPollLimits(0, 3);
    QSignalSpy failed(&s, &WebSession::failed);
    s.login(); // nobody scans: every poll answers 408
    QVERIFY(failed.wait(20000));
    QVERIFY2(failed.first().first().toString().contains(QStringLiteral("超时")),
             qPrintable(failed.first().first().toString()));
    QCOMPARE(s.state(), WebSession::State::LoggedOut);
    QCOMPARE(requestsTo("/cgi-bin/mmwebwx-bin/login"), 3);
}

void TestWebSession::secondWebHostAndUnconfiguredHosts()
{
    // The login names the second web host: later steps use it, and its contact list is a POST.
    for (const bool configured : {true, false}) {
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
            QVERIFY(failed.first().first().toString().contains(QStringLiteral("127.0.0.2")));
            QCOMPARE(requestsTo("webwxnewloginpage"), 0);
        }
    }
}

QTEST_GUILESS_MAIN(TestWebSession)
#include "tst_websession.moc"
