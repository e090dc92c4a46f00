/*
 * Drives a web WeChat login by QR code and then keeps the session. jslogin gives a uuid, the QR
 * image is fetched, and the login poll waits for the scan and the confirmation. The login pages
 * then yield sid, uin, skey, pass ticket and cookies, webwxinit gives the user and the sync key,
 * contacts load page by page, and a 10 s synccheck timer watches the session. Each step is an
 * asynchronous callback on one of three KeepAliveHttp clients (steps, sync, sends) that checks
 * m_generation; startLogin, ended and stop bump it, so answers of an abandoned attempt are
 * dropped. Every secret learned is kept so that mask() blanks it in each emitted step line.
 */
#include "wecom/WebSession.h"

#include "data/DateHelpers.h"
#include "data/RandomHelpers.h"
#include "data/Settings.h"
#include "data/TADOMain.h"
#include "data/TextHelpers.h"
#include "wecom/KeepAliveHttp.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>
#include <memory>

namespace {
constexpr int kStepTimeoutMs = 30000;
constexpr int kPollTimeoutMs = 40000; // the service holds a login poll for about 25 s
constexpr int kSendTimeoutMs = 15000;
constexpr int kMaxRedirects = 5;
// Used only as a contact cap: loading stops asking for pages once 1000 × 1000 contacts are held.
constexpr int kMaxContactPages = 1000;
const QString kWeb = QStringLiteral("/cgi-bin/mmwebwx-bin/");

QString Text(const QJsonValue &v)
{
    // Numbers are truncated to integer text (2.0 → "2"); strings pass as they are, and any other
    // value gives "".
    return v.isDouble() ? QString::number(qint64(v.toDouble())) : v.toString();
}

QString Origin(const QString &address)
{
    const QUrl u(address);
    return u.scheme() + QStringLiteral("://") + u.authority();
}

// BaseResponse.Ret as a number: a JSON number without a fraction, or a text of digits. False when
// it is missing or reads as anything else: such an answer proves nothing.
bool RetOf(const QJsonObject &answer, int *ret)
{
    const QJsonValue v = answer.value("BaseResponse").toObject().value("Ret");
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Examples: 0 → 0, 1101.5 → false, 1e10 → false, "-3" → -3, " 12 " → 12, "1e3" → false.
        if (d != std::floor(d) || std::fabs(d) > 1e9)
            return false;
        *ret = int(d);
        return true;
    }
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,9}$"));
    const QString t = v.toString().trimmed();
    if (!v.isString() || !digits.match(t).hasMatch())
        return false;
    *ret = t.toInt();
    return true;
}

// "window.synccheck={retcode:"0",selector:"0"}" or the same as JSON.
QJsonObject SyncAnswer(const QString &body)
{
    // Example: `window.synccheck={retcode:"0",selector:"2"};` loses the 17-character prefix and
    // the ';', fails as JSON, and parses once its bare keys are quoted:
    // {"retcode":"0","selector":"2"}.
    QString text = body.trimmed();
    const qsizetype at = text.indexOf(QLatin1String("window.synccheck="));
    if (at >= 0)
        text = text.mid(at + 17).trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    if (o.isEmpty()) {
        static const QRegularExpression bareKey(QStringLiteral("([{,]\\s*)([A-Za-z_][A-Za-z0-9_]*)\\s*:"));
        text.replace(bareKey, QStringLiteral("\\1\"\\2\":"));
        o = QJsonDocument::fromJson(text.toUtf8()).object();
    }
    return o;
}
} // namespace

WebHosts WebHosts::fromSettings()
{
    WebHosts h;
    QSqlQuery q(TADOMain::connection());
    const auto value = [&q](int nm) {
        const QString v = GetParameter(q, nm).trimmed();
        // A setting that is empty after trimming falls back to its entry's default.
        return v.isEmpty() ? QString::fromLatin1(SettingEntryOf(nm).defaultValue) : v;
    };
    h.login = value(SettingNo::WeChatLoginHost);
    h.web = value(SettingNo::WeChatWebHost);
    h.web2 = value(SettingNo::WeChatWebHost2);
    h.webIntl = value(SettingNo::WeChatWebHostIntl);
    h.push = value(SettingNo::WeChatPushHost);
    h.push2 = value(SettingNo::WeChatPushHost2);
    h.appId = value(SettingNo::WeChatAppId);
    // Like CORVANE_WECOM_API: one address for the login, web and push hosts (the fake's).
    const QString env = qEnvironmentVariable("CORVANE_WECHAT_WEB").trimmed();
    // The variable overrides only the login, web and push hosts; web2, webIntl and push2 keep
    // their settings.
    if (!env.isEmpty())
        h.login = h.web = h.push = env;
    return h;
}

QString WebContact::display() const
{
    const QString remark = remarkName.trimmed();
    // findContact matches recipients against this text: the trimmed remark when one is set,
    // otherwise the nickname without span tags.
    return remark.isEmpty() ? StripSpanTags(nickName) : remark;
}

WebSession::WebSession(const WebHosts &hosts, QObject *parent)
    : QObject(parent)
    , m_hosts(hosts)
    , m_steps(new KeepAliveHttp(this))
    , m_sync(new KeepAliveHttp(this))
    , m_sends(new KeepAliveHttp(this))
{
    // Runs only once the contacts have loaded; every way out of a session stops it.
    m_syncTimer.setInterval(10000);
    connect(&m_syncTimer, &QTimer::timeout, this, &WebSession::syncCheck);
}

WebSession::~WebSession() = default;

void WebSession::setPollLimits(int minIntervalMs, int maxPolls)
{
    // A negative interval becomes 0, and a poll budget below 1 becomes 1.
    m_minPollMs = qMax(0, minIntervalMs);
    m_maxPolls = qMax(1, maxPolls);
}

QString WebSession::retToCaption(int ret)
{
    QString text = QStringLiteral("ret: ") + QString::number(ret);
    // 1101, 1102 and 1203 each get their own text; every other ret gets the disabled-account text.
    // setRemark cuts the "ret: N" prefix off these captions.
    if (ret == 1101)
        return text + tr(" 与服务器会话失效，请重新登录微信.");
    if (ret == 1102)
        return text + tr(" 与服务器会话超时，请重新登录微信.");
    if (ret == 1203)
        return text
            + tr("为了你的帐号安全，新注册的微信号不能登录网页微信。你可以使用Windows微信或Mac微信在电脑端登"
                 "录。");
    return text + tr(" 您的帐号已被微信禁用网页微信，无法正常登录.") + QStringLiteral("\r\n")
        + tr("请在浏览器中打开网页微信,登录后查看原因.") + QStringLiteral("\r\n")
        + tr("如有需要继续使用Corvane，建议使用企业微信模式登录");
}

QString WebSession::mask(const QString &text) const
{
    QString t = text;
    QStringList secrets;
    for (const QString &s : QStringList {m_skey, m_sid, m_passTicket, m_uin} + m_cookieValues) {
        // Values shorter than 3 characters are skipped so that they do not blank ordinary text.
        if (s.size() < 3)
            continue;
        // Each as it appears in an address (percent-encoded, in either case of hex digit), decoded
        // (a pass ticket arrives encoded), and escaped in JSON.
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(s));
        const QString decoded = QUrl::fromPercentEncoding(s.toUtf8());
        QString json = s;
        json.replace(QLatin1Char('/'), QLatin1String("\\/"));
        secrets << s << encoded << decoded << json;
    }
    // Longest first, so that one secret inside another is masked whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &s : std::as_const(secrets))
        if (s.size() >= 3)
            t.replace(s, QStringLiteral("****"), Qt::CaseInsensitive);
    return t;
}

void WebSession::setState(State s)
{
    // stateChanged is emitted only on a real change.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

void WebSession::get(const QString &url, const QString &cookies,
                     std::function<void(const HttpOutcome &)> done)
{
    emit step(mask(url));
    HttpCall call;
    call.url = url;
    call.userAgent = kUserAgentDefault;
    call.headerText = cookies;
    call.cookieJar = false;
    call.followRedirects = false; // a host an answer names gets nothing of the session
    // The service holds a login poll open, so only that request gets the longer timeout.
    call.timeoutMs = url.contains(kWeb + QStringLiteral("login?")) ? kPollTimeoutMs : kStepTimeoutMs;
    // An answer that arrives after the generation has moved on is dropped without calling done.
    const quint64 g = m_generation;
    m_steps->request(call, [this, g, done](const HttpOutcome &out) {
        if (g == m_generation)
            done(out);
    });
}

void WebSession::post(KeepAliveHttp *client, const QString &url, const QByteArray &body, bool withCookies,
                      int timeoutMs, std::function<void(const HttpOutcome &)> done)
{
    emit step(mask(url));
    emit step(mask(QString::fromUtf8(body)));
    HttpCall call;
    call.method = "POST";
    call.url = url;
    call.body = body;
    call.userAgent = kUserAgentPost;
    call.headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    // The Referer is the session's base address plus '/', and is sent only once a base is known.
    if (!m_baseUrl.isEmpty())
        call.headers << qMakePair(QByteArray("Referer"), m_baseUrl.toUtf8() + '/');
    if (withCookies)
        call.headerText = m_cookieHeader;
    call.cookieJar = false;
    call.followRedirects = false;
    call.timeoutMs = timeoutMs;
    client->request(call, std::move(done));
}

QByteArray WebSession::baseRequest(bool uinAsNumber) const
{
    // DeviceID is a new random id on every request. Uin is a number for the contact, send and
    // remark posts and text for webwxinit.
    QJsonObject base {{"Sid", m_sid}, {"Skey", m_skey}, {"DeviceID", RandomId()}};
    base.insert("Uin", uinAsNumber ? QJsonValue(m_uin.toLongLong()) : QJsonValue(m_uin));
    return QJsonDocument(QJsonObject {{"BaseRequest", base}}).toJson(QJsonDocument::Compact);
}

bool WebSession::configuredWebHost(const QUrl &url, QString *base) const
{
    // Only the three configured web hosts are accepted. The host is compared case-insensitively
    // and scheme and port exactly, and the base becomes the configured host's origin, not the
    // redirect's.
    for (const QString &h : {m_hosts.web, m_hosts.web2, m_hosts.webIntl}) {
        const QUrl known(h);
        if (known.host().compare(url.host(), Qt::CaseInsensitive) == 0 && known.scheme() == url.scheme()
            && known.port() == url.port()) {
            *base = Origin(h);
            return true;
        }
    }
    return false;
}

void WebSession::login()
{
    // Only here is the poll budget reset, so the new QR codes that startLogin fetches after an
    // expiry share one budget.
    m_polls = 0;
    startLogin();
}

void WebSession::startLogin()
{
    // The generation is bumped first, so any answer still pending from an earlier attempt is
    // ignored.
    ++m_generation;
    m_syncTimer.stop();
    m_endedText.clear();
    m_uuid.clear();
    m_cookieHeader.clear();
    m_skey.clear();
    m_sid.clear();
    m_uin.clear();
    m_passTicket.clear();
    m_nickName.clear();
    m_userName.clear();
    m_cookieValues.clear();
    m_contacts.clear();
    m_ownHint.clear();
    m_redirects = 0;
    setState(State::WaitingForScan);
    // The jslogin redirect_uri is the new login page on the main web host, percent-encoded.
    const QString newLoginPage = Origin(m_hosts.web) + kWeb + QStringLiteral("webwxnewloginpage");
    const QString url = m_hosts.login + QStringLiteral("/jslogin?appid=") + m_hosts.appId
        + QStringLiteral("&redirect_uri=") + QString::fromLatin1(QUrl::toPercentEncoding(newLoginPage))
        + QStringLiteral("&fun=new&lang=zh_CN&_=") + UnixNowText(true);
    get(url, QString(), [this](const HttpOutcome &out) {
        if (!out.ok)
            return ended(tr("无法登录微信,请检查网络是否正常\r\n") + mask(out.errorText), Notice::Error);
        // A provisional base on the main web host; loginPage replaces it with the origin of the
        // host that the redirect names.
        m_baseUrl = Origin(m_hosts.web);
        m_uuid = Between(QString::fromUtf8(out.body), QStringLiteral("uuid = \""), QStringLiteral("\""));
        if (m_uuid.isEmpty())
            return ended(tr("无法登录微信,请检查网络是否正常\r\n") + QString::fromUtf8(out.body.left(200)),
                         Notice::Error);
        fetchQr();
    });
}

void WebSession::fetchQr()
{
    get(m_hosts.login + QStringLiteral("/qrcode/") + m_uuid, QString(), [this](const HttpOutcome &out) {
        // The body is emitted as the QR image only when it starts with the two bytes checked;
        // polling goes on either way.
        if (out.ok && out.body.startsWith("\xFF\xD8"))
            emit qrCode(out.body);
        else
            emit step(tr("二维码下载失败: ") + out.errorText);
        poll();
    });
}

void WebSession::pollLater(qint64 tookMs, std::function<void()> next)
{
    // Every way back to the service counts, a new QR code too, and none comes sooner than the
    // least interval after the poll before it began.
    if (++m_polls >= m_maxPolls)
        return ended(tr("等待扫描二维码超时,请点击\"刷新\"重新获取二维码."), Notice::Status);
    const quint64 g = m_generation;
    QTimer::singleShot(int(qMax<qint64>(0, m_minPollMs - tookMs)), this, [this, g, next = std::move(next)] {
        if (g == m_generation)
            next();
    });
}

void WebSession::poll()
{
    // Shared by the callback, so pollLater can subtract how long the held poll took.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    get(m_hosts.login + kWeb + QStringLiteral("login?uuid=") + m_uuid + QStringLiteral("&tip=1&_=")
            + UnixNowText(true),
        QString(), [this, clock](const HttpOutcome &out) {
            const qint64 took = clock->elapsed();
            const auto again = [this, took] { pollLater(took, [this] { poll(); }); };
            if (!out.ok && !out.timedOut)
                return ended(tr("无法登录微信,请检查网络是否正常\r\n") + mask(out.errorText), Notice::Error);
            const QString body = QString::fromUtf8(out.body);
            emit step(QStringLiteral("2:init"));
            bool number = false;
            // A timed-out poll counts as code 408 and is polled again; otherwise the code is the
            // text between "window.code=" and ";".
            const int code = out.timedOut
                ? 408
                : Between(body, QStringLiteral("window.code="), QStringLiteral(";")).toInt(&number);
            if (code == 200) {
                QString redirect =
                    Between(body, QStringLiteral("window.redirect_uri=\""), QStringLiteral("\""));
                emit step(QStringLiteral("[2.200]:") + mask(redirect));
                // The redirect is taken verbatim from the answer, and these parameters are
                // appended to it.
                redirect += QStringLiteral("&fun=new&version=v2");
                return loginPage(redirect);
            }
            if (code == 201) {
                setState(State::Scanned);
                return again();
            }
            if (code == 400) // the code expired: a new one, within the same budget
                return pollLater(took, [this] { startLogin(); });
            if (code == 408 || (!number && out.timedOut))
                return again();
            // Any other code ends the attempt as a status notice, and so does a code that cannot
            // be read (it reads as 0).
            ended(tr("微信登录未完成(代码 %1).").arg(code), Notice::Status);
        });
}

void WebSession::loginPage(const QString &url)
{
    QString base;
    const QUrl u(url);
    // A redirect to an unconfigured host is refused before any request reaches it.
    if (!configuredWebHost(u, &base))
        return ended(tr("微信登录跳转到了未配置的地址,已停止: ") + u.host(), Notice::Error);
    m_baseUrl = base;
    setState(State::LoggingIn);
    get(url, QString(), [this](const HttpOutcome &out) {
        const QString body = QString::fromUtf8(out.body);
        // A redirecturl means another hop, so the keys are read only from the final page.
        QString next = Between(body, QStringLiteral("<redirecturl>"), QStringLiteral("</redirecturl>"));
        // The answer's keys and cookies are known to the mask before a byte of it is logged.
        if (next.isEmpty()) {
            m_sid = Between(body, QStringLiteral("<wxsid>"), QStringLiteral("</wxsid>"));
            m_uin = Between(body, QStringLiteral("<wxuin>"), QStringLiteral("</wxuin>"));
            m_passTicket = Between(body, QStringLiteral("<pass_ticket>"), QStringLiteral("</pass_ticket>"));
            m_skey = Between(body, QStringLiteral("<skey>"), QStringLiteral("</skey>"));
        }
        QStringList pairs;
        // pairs is local to this hop, so the Cookie header holds only the final page's cookies,
        // while m_cookieValues keeps every hop's values for mask().
        for (const QByteArray &line : out.setCookies) {
            // Only the name=value part before the first ';' is kept, and the value is everything
            // after the first '='.
            const QString pair = QString::fromUtf8(line.split(';').value(0)).trimmed();
            if (!pair.contains(QLatin1Char('=')))
                continue;
            pairs << pair;
            m_cookieValues << pair.section(QLatin1Char('='), 1);
        }
        emit step(QStringLiteral("3:init\r\n") + mask(body.left(2000)));
        if (!out.ok)
            return ended(tr("无法登录微信,请检查网络是否正常\r\n") + mask(out.errorText), Notice::Error);
        if (!next.isEmpty()) {
            // A sixth hop ends the attempt.
            if (++m_redirects > kMaxRedirects)
                return ended(tr("微信登录跳转次数过多,已停止."), Notice::Error);
            emit step(QStringLiteral("[3.1]:") + next);
            // The address comes from XML, so "&amp;" is unescaped, and fun=old is turned into
            // fun=new.
            next.replace(QLatin1String("&amp;"), QLatin1String("&"))
                .replace(QLatin1String("&fun=old"), QLatin1String("&fun=new"));
            emit step(QStringLiteral("[3.2]:") + next);
            const quint64 g = m_generation;
            QTimer::singleShot(100, this, [this, g, next] {
                if (g == m_generation)
                    loginPage(next);
            });
            return;
        }
        // A final page without sid, uin or skey fails, showing that page's <message> text.
        if (m_sid.isEmpty() || m_uin.isEmpty() || m_skey.isEmpty())
            return ended(tr("微信登录失败: ")
                             + mask(Between(body, QStringLiteral("<message>"), QStringLiteral("</message>"))),
                         Notice::Error);
        m_cookieHeader = QStringLiteral("Cookie: ") + pairs.join(QStringLiteral("; "));
        // init runs from the event loop 10 ms later, outside this callback.
        QTimer::singleShot(10, this, &WebSession::init);
    });
}

void WebSession::init()
{
    const quint64 g = m_generation;
    post(m_steps,
         m_baseUrl + kWeb + QStringLiteral("webwxinit?r=") + UnixNowText(false)
             + QStringLiteral("&pass_ticket=") + m_passTicket,
         baseRequest(false), true, kStepTimeoutMs, [this, g](const HttpOutcome &out) {
             if (g != m_generation)
                 return;
             emit step(QStringLiteral("4:init"));
             const QJsonObject o = QJsonDocument::fromJson(out.body).object();
             // A network error ends the step and waits for the user; an answer that says nothing
             // readable ends the session.
             if (!out.ok)
                 return ended(tr("无法登录微信,请检查网络是否正常\r\n") + mask(out.errorText), Notice::Error);
             int ret = 0;
             if (!RetOf(o, &ret))
                 return endSession(tr("无法登录微信,请检查网络是否正常\r\n")
                                       + mask(QString::fromUtf8(out.body.left(200))),
                                   Notice::Error);
             if (ret != 0)
                 return endSession(retToCaption(ret), Notice::Warning);
             // The init answer is kept because its ContactList is added as chats on the first
             // contact page.
             m_initResponse = out.body;
             QStringList keys;
             // Example: List [{Key:1,Val:100},{Key:2,Val:200}] gives the sync key "1_100|2_200".
             for (const QJsonValue &v : o.value("SyncKey").toObject().value("List").toArray())
                 keys << Text(v.toObject().value("Key")) + QLatin1Char('_') + Text(v.toObject().value("Val"));
             m_syncKey = keys.join(QLatin1Char('|'));
             const QJsonObject user = o.value("User").toObject();
             m_nickName = StripSpanTags(user.value("NickName").toString());
             m_userName = user.value("UserName").toString();
             // Sex "2" gives the female text; any other value gives the male text.
             m_sex = Text(user.value("Sex")) == QLatin1String("2") ? tr("女") : tr("男");
             m_contactSeq = 0;
             m_firstPage = true;
             m_contacts.clear();
             setState(State::LoadingContacts);
             contactPage();
         });
}

void WebSession::contactPage()
{
    const quint64 g = m_generation;
    // The same handler serves both the POST and the GET form of the request.
    const auto answered = [this, g](const HttpOutcome &out) {
        if (g != m_generation)
            return;
        const QJsonObject o = QJsonDocument::fromJson(out.body).object();
        int ret = 0;
        // A failed transfer or an unreadable Ret ends the whole session and logs up to 2000 bytes
        // of the answer.
        if (!out.ok || !RetOf(o, &ret)) {
            emit step(mask(QString::fromUtf8(out.body.left(2000))));
            return endSession(tr("获取通讯录用户列表失败,请稍候重试"), Notice::Error);
        }
        if (ret != 0)
            return endSession(retToCaption(ret), Notice::Warning);
        const auto add = [this](const QJsonObject &e, int group) {
            WebContact c;
            c.group = group;
            c.uin = Text(e.value("Uin"));
            c.userName = e.value("UserName").toString();
            c.nickName = e.value("NickName").toString();
            c.remarkName = e.value("RemarkName").toString();
            c.province = e.value("Province").toString();
            c.city = e.value("City").toString();
            c.signature = e.value("Signature").toString();
            c.contactFlag = Text(e.value("ContactFlag"));
            c.verifyFlag = Text(e.value("VerifyFlag"));
            m_contacts << c;
            return c;
        };
        // The init answer's chats are added only with the first page.
        if (m_firstPage)
            for (const QJsonValue &v :
                 QJsonDocument::fromJson(m_initResponse).object().value("ContactList").toArray())
                add(v.toObject(), WebContact::Chats);
        for (const QJsonValue &v : o.value("MemberList").toArray()) {
            const QJsonObject e = v.toObject();
            const QString flag = Text(e.value("VerifyFlag"));
            // An empty or "0" VerifyFlag files the entry under Contacts; any other flag files it
            // under Public.
            const WebContact c = add(
                e, flag.isEmpty() || flag == QLatin1String("0") ? WebContact::Contacts : WebContact::Public);
            // The user's own entry is recognised by uin, and only it fills the profile hint.
            if (!m_uin.isEmpty() && c.uin == m_uin)
                m_ownHint = tr("昵称：") + StripSpanTags(c.nickName) + QStringLiteral("\r\n") + tr("性别：")
                    + m_sex + QStringLiteral("\r\n") + tr("地区：") + c.province + QLatin1Char(' ') + c.city
                    + QStringLiteral("\r\n") + tr("个性签名：") + c.signature;
        }
        // Example: a MemberCount of 500 with Seq 5 asks for the next page with seq=5. A count of
        // 0, or a Seq that is 0 or missing, finishes loading.
        const int count = o.value("MemberCount").toInt();
        m_contactSeq = o.contains("Seq") ? o.value("Seq").toInt() : 0;
        m_firstPage = false;
        if (count != 0 && m_contactSeq != 0 && m_contacts.size() < kMaxContactPages * 1000)
            return contactPage();
        setState(State::Ready);
        emit contactsLoaded();
        m_syncTimer.start();
    };
    const QString stamp = UnixNowText(true);
    // On the second web host contacts come from a POST that carries the base request; otherwise
    // from a GET that carries pass ticket, skey and the cookie header.
    if (m_baseUrl == Origin(m_hosts.web2)) {
        post(m_steps,
             m_baseUrl + kWeb + QStringLiteral("webwxgetcontact?r=") + stamp + QStringLiteral("&seq=")
                 + QString::number(m_contactSeq),
             baseRequest(true), true, kStepTimeoutMs, answered);
    } else {
        get(m_baseUrl + kWeb + QStringLiteral("webwxgetcontact?r=") + stamp + QStringLiteral("&seq=")
                + QString::number(m_contactSeq) + QStringLiteral("&pass_ticket=") + m_passTicket
                + QStringLiteral("&skey=") + m_skey,
            m_cookieHeader, answered);
    }
}

void WebSession::syncCheck()
{
    // Timer ticks do nothing while the session is not Ready.
    if (m_state != State::Ready)
        return;
    // The second web host is paired with the second push host.
    const QString push = m_baseUrl == Origin(m_hosts.web2) ? m_hosts.push2 : m_hosts.push;
    const QString url = push + kWeb + QStringLiteral("synccheck?r=") + UnixNowText(false)
        + QStringLiteral("&skey=") + QString::fromLatin1(QUrl::toPercentEncoding(m_skey))
        + QStringLiteral("&sid=") + m_sid + QStringLiteral("&uin=") + m_uin + QStringLiteral("&deviceid=")
        + RandomId() + QStringLiteral("&synckey=") + QString::fromLatin1(QUrl::toPercentEncoding(m_syncKey))
        + QStringLiteral("&lang=zh_CN&pass_ticket=") + m_passTicket;
    emit step(mask(url));
    HttpCall call;
    call.url = url;
    call.userAgent = kUserAgentDefault;
    call.headerText = m_cookieHeader;
    call.cookieJar = false;
    call.followRedirects = false;
    call.timeoutMs = kStepTimeoutMs;
    const quint64 g = m_generation;
    m_sync->request(call, [this, g](const HttpOutcome &out) {
        // A failed transfer is ignored; the next tick tries again.
        if (g != m_generation || !out.ok)
            return;
        const QJsonObject o = SyncAnswer(QString::fromUtf8(out.body));
        // An unreadable answer is only logged, and the session stays up.
        if (o.isEmpty()) {
            emit step(QStringLiteral("<tag>88</tag><errmsg>unreadable</errmsg>")
                      + mask(QString::fromUtf8(out.body.left(500))));
            return;
        }
        const QString code = Text(o.value("retcode"));
        if (code != QLatin1String("0")) {
            // The session ended elsewhere (the phone logged out, another login): it is over here too.
            emit step(QStringLiteral("synccheck retcode ") + code);
            // 1101 and 1102 get their own captions; any other nonzero retcode gets the
            // session-invalid text with the code in front.
            const int n = code.toInt();
            endSession(n == 1101 || n == 1102
                           ? retToCaption(n)
                           : QStringLiteral("ret: ") + code + tr(" 与服务器会话失效，请重新登录微信."),
                       Notice::Status);
        }
    });
}

void WebSession::ended(const QString &message, Notice notice)
{
    // Unlike stop(), this neither posts a logout nor clears the keys; the next startLogin clears
    // them.
    ++m_generation; // nothing of this login goes on
    m_syncTimer.stop();
    setState(State::LoggedOut);
    emit failed(message, notice);
}

void WebSession::endSession(const QString &message, Notice notice)
{
    // stop() runs first, so the state is LoggedOut and the keys are cleared before failed and
    // sessionEnded are emitted. m_endedText is kept as the reason send gives from then on.
    stop();
    m_endedText = message;
    emit failed(message, notice);
    emit sessionEnded(message);
}

void WebSession::logout()
{
    stop();
    // The logout is followed by a fresh login with a new QR code and a new poll budget.
    login();
}

void WebSession::stop()
{
    ++m_generation;
    m_syncTimer.stop();
    // A logout is posted only when a sid and a base exist. Its answer is not waited for, and the
    // generation has already moved on.
    if (!m_sid.isEmpty() && !m_baseUrl.isEmpty()) {
        // Fire and forget: the session's keys are cleared at once.
        post(m_sends,
             m_baseUrl + kWeb + QStringLiteral("webwxlogout?redirect=1&type=0&skey=")
                 + QString::fromLatin1(QUrl::toPercentEncoding(m_skey)),
             "sid=" + m_sid.toUtf8() + "&uin=" + m_uin.toUtf8(), true, kStepTimeoutMs,
             [](const HttpOutcome &) {});
    }
    // The cookie header, the cookie values and the contacts stay until the next startLogin.
    m_uuid.clear();
    m_uin.clear();
    m_userName.clear();
    m_passTicket.clear();
    m_skey.clear();
    m_sid.clear();
    m_nickName.clear();
    setState(State::LoggedOut);
}

QString WebSession::findContact(const QString &key, QString *error) const
{
    // Example: two contacts both shown as "Ann" with different user names give ERR002, while the
    // same user name listed twice still matches.
    const QString wanted = key.trimmed().toUpper();
    QString found;
    for (const WebContact &c : m_contacts) {
        if (c.display().trimmed().toUpper() != wanted || c.userName.isEmpty())
            continue;
        if (!found.isEmpty() && found != c.userName) {
            *error = tr("[ERR002].微信中有多个联系人名为：") + key + tr(",未发送(请设置不同的备注)");
            return {};
        }
        found = c.userName;
    }
    if (found.isEmpty())
        *error = tr("[ERR001].微信中找不到联系人：") + key;
    return found;
}

void WebSession::send(const QString &key, const QString &text,
                      std::function<void(const WebSendResult &)> done)
{
    // The answer is queued, so done never runs before send returns, even when nothing is posted.
    const auto answer = [this, done](WebSendResult::Kind kind, const QString &why) {
        QMetaObject::invokeMethod(
            this,
            [done, kind, why] {
                done(WebSendResult {kind, why});
            },
            Qt::QueuedConnection);
    };
    // Without a session nothing leaves: the caller's run ends with the reason.
    if (m_state != State::Ready || m_uin.isEmpty())
        return answer(WebSendResult::NotSent,
                      m_endedText.isEmpty() ? tr("请先登录个人微信号.") : m_endedText);
    QString error;
    const QString to = findContact(key, &error);
    if (to.isEmpty())
        return answer(WebSendResult::Failed, error);
    // One random id serves as both LocalID and ClientMsgId.
    const QString id = RandomDigits17();
    QJsonObject body = QJsonDocument::fromJson(baseRequest(true)).object();
    body.insert("Msg",
                QJsonObject {{"Type", 1},
                             {"Content", text},
                             {"FromUserName", m_userName},
                             {"ToUserName", to},
                             {"LocalID", id},
                             {"ClientMsgId", id}});
    const quint64 g = m_generation;
    post(m_sends, m_baseUrl + kWeb + QStringLiteral("webwxsendmsg?lang=zh_CN&pass_ticket=") + m_passTicket,
         QJsonDocument(body).toJson(QJsonDocument::Compact), true, kSendTimeoutMs,
         [this, g, done](const HttpOutcome &out) {
             if (!out.ok) {
                 // Written and then cut off, timed out or unreadable before a complete refusal came:
                 // the service may have delivered it, so it is not sent again on its own.
                 const bool unknown = out.requestSent && (out.timedOut || out.status < 400);
                 return done(WebSendResult {unknown ? WebSendResult::Unknown : WebSendResult::Failed,
                                            (unknown ? tr("结果未知: ") : QString()) + mask(out.errorText)});
             }
             int ret = 0;
             if (!RetOf(QJsonDocument::fromJson(out.body).object(), &ret))
                 return done(
                     WebSendResult {WebSendResult::Failed,
                                    tr("无法识别的应答: ") + mask(QString::fromUtf8(out.body.left(200)))});
             if (ret == 0)
                 return done(WebSendResult {WebSendResult::Sent, QString()});
             const QString caption = retToCaption(ret);
             // Logged out before the caller hears of it, so that nothing more leaves on this session.
             if (g == m_generation)
                 endSession(caption, Notice::Status);
             done(WebSendResult {WebSendResult::Failed, caption});
         });
}

void WebSession::setRemark(const QString &userName, const QString &remark,
                           std::function<void(const QString &)> done)
{
    // Posted to the main web host's origin, not to m_baseUrl, and the answer is not checked
    // against the generation.
    QJsonObject body = QJsonDocument::fromJson(baseRequest(true)).object();
    body.insert("UserName", userName);
    body.insert("CmdId", 2);
    body.insert("RemarkName", remark);
    post(m_sends,
         Origin(m_hosts.web) + kWeb + QStringLiteral("webwxoplog?lang=zh_CN&pass_ticket=") + m_passTicket,
         QJsonDocument(body).toJson(QJsonDocument::Compact), true, kSendTimeoutMs,
         [this, userName, remark, done](const HttpOutcome &out) {
             if (!out.ok)
                 return done(tr("执行失败，错误:") + mask(out.errorText));
             const QJsonObject answer = QJsonDocument::fromJson(out.body).object();
             const QJsonObject base = answer.value("BaseResponse").toObject();
             int ret = -1;
             // An unreadable Ret counts as -1, so the remark is reported as failed.
             if (!RetOf(answer, &ret))
                 ret = -1;
             if (ret != 0) {
                 // Example: for ret 1102 the tail is the caption without "ret: 1102". Ret 1101
                 // takes the timeout text instead of its own.
                 const QString tail = retToCaption(ret).mid(QStringLiteral("ret: %1").arg(ret).size());
                 return done(QStringLiteral("ret: %1 ErrMsg: ").arg(ret) + base.value("ErrMsg").toString()
                             + QStringLiteral("\r\n\r\n")
                             + (ret == 1101 ? tr(" 与服务器会话超时，请重新登录微信.") : tail));
             }
             // The remark is updated on every contact with that user name, so findContact sees it
             // at once.
             for (WebContact &c : m_contacts)
                 if (c.userName == userName)
                     c.remarkName = remark;
             done(QString());
         });
}
