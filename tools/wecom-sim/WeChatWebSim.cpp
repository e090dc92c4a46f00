/*
 * Simulates the web WeChat login, contact and message endpoints, with control calls under
 * /sim/wechat/ to drive them. A login starts at /jslogin, which issues a uuid and waits. The scan
 * and confirm control calls advance its state, and the login poll reports each step and finally
 * hands over a ticket, which webwxnewloginpage trades for session values and cookies. Every later
 * web call needs that session's wxsid cookie. Contacts come from seed, and messages sent to them
 * are kept per contact for /sim/wechat/inbox. All state sits behind m_mutex, and m_changed wakes a
 * waiting login poll whenever a control call is handled.
 */
#include "WeChatWebSim.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

#include <httplib.h>

#include <chrono>

namespace {
constexpr auto kPollWait = std::chrono::milliseconds(1000); // a long poll, shortened for tests

QByteArray Compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The envelope each JSON answer starts with: Ret is 0 for success, 1101 without a session, 1204
// for an unknown contact, and -1 for a body that is not JSON.
QJsonObject Base(int ret)
{
    return QJsonObject {{"BaseResponse", QJsonObject {{"Ret", ret}, {"ErrMsg", ""}}}};
}

// A picture that looks like a QR code: cells drawn from the hash of the login id.
QByteArray QrPicture(const QString &uuid)
{
    // Two SHA-256 digests give 64 bytes, enough for one bit per cell of the 21 by 21 grid, so the
    // same uuid always gives the same picture.
    const QByteArray bits = QCryptographicHash::hash(uuid.toUtf8(), QCryptographicHash::Sha256)
        + QCryptographicHash::hash(uuid.toUtf8() + "2", QCryptographicHash::Sha256);
    // 21 cells of 8 pixels, plus 16-pixel margins on each side, make a 200 by 200 image.
    constexpr int cells = 21, cell = 8, margin = 16;
    QImage image(cells * cell + 2 * margin, cells * cell + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const int n = y * cells + x;
            // The three corner squares follow a fixed pattern, and every other cell takes bit n %
            // 8 of byte n / 8.
            const bool finder = (x < 7 && y < 7) || (x >= cells - 7 && y < 7) || (x < 7 && y >= cells - 7);
            const bool on = finder ? (x % 6 == 0 || y % 6 == 0 || x % (cells - 7) == 6
                                      || (x % 7 >= 2 && x % 7 <= 4 && y % 7 >= 2 && y % 7 <= 4))
                                   : (bits.at((n / 8) % bits.size()) >> (n % 8)) & 1;
            if (on)
                p.fillRect(margin + x * cell, margin + y * cell, cell, cell, Qt::black);
        }
    p.end();
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "JPG", 95);
    return jpeg;
}
} // namespace

// Clears only the delivered messages; contacts and the login state stay.
void WeChatWebSim::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inbox.clear();
}

// Replaces all contacts, so remarks set through webwxoplog are lost. It takes no lock; control
// calls it with m_mutex held.
void WeChatWebSim::seed(int count)
{
    m_contacts.clear();
    for (int i = 1; i <= count; ++i) {
        Contact c;
        c.uin = 200000 + i;
        // The user name is @ followed by the MD5 hex of the decimal number, so the same number
        // gets the same name on every seed.
        c.userName = QStringLiteral("@%1").arg(QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Md5).toHex()));
        c.nickName = QStringLiteral("联系人%1").arg(i, 3, 10, QLatin1Char('0'));
        if (i % 9 == 0) // an emoji picture in the name, as the service marks them
            c.nickName += QStringLiteral("<span class=\"emoji emoji1f600\"></span>");
        if (i % 5 == 0)
            c.remarkName = QStringLiteral("备注%1").arg(i, 3, 10, QLatin1Char('0'));
        // Multiples of 7 become official accounts with VerifyFlag 8, a new name and no remark,
        // overriding the rules above: contact 35 loses its remark, and contact 63 gets the account
        // name instead of its first emoji name.
        if (i % 7 == 0) {
            c.verifyFlag = 8;
            c.nickName = QStringLiteral("公众号<span class=\"emoji emoji2600\"></span>%1")
                             .arg(i, 3, 10, QLatin1Char('0'));
            c.remarkName.clear();
        }
        m_contacts << c;
    }
}

QJsonObject WeChatWebSim::contactJson(const Contact &c) const
{
    return QJsonObject {{"Uin", c.uin},
                        {"UserName", c.userName},
                        {"NickName", c.nickName},
                        {"RemarkName", c.remarkName},
                        {"Province", QStringLiteral("广东")},
                        {"City", QStringLiteral("深圳")},
                        {"Signature", QString()},
                        {"VerifyFlag", c.verifyFlag},
                        {"ContactFlag", 1}};
}

// A session exists only from webwxnewloginpage until webwxlogout, and the request's cookie header
// must carry wxsid with that session's id.
bool WeChatWebSim::sessionCookie(const WeComSim::Request &r) const
{
    return !m_sid.isEmpty() && r.headers.value("cookie").contains("wxsid=" + m_sid.toUtf8());
}

// Handles only paths under /sim/wechat/. Other subpaths and wrong methods return false so the
// caller can go on routing.
bool WeChatWebSim::control(const WeComSim::Request &r, httplib::Response &res)
{
    const QString &p = r.path;
    if (!p.startsWith(QLatin1String("/sim/wechat/")))
        return false;
    const QJsonObject in = QJsonDocument::fromJson(r.body).object();
    QJsonObject out {{"errcode", 0}, {"errmsg", "ok"}};
    std::unique_lock<std::mutex> lock(m_mutex);
    // scan is accepted only while a login waits, and confirm only after a scan, whether or not the
    // poll has reported it yet; otherwise the call answers errcode 1 and nothing changes.
    if (p == QLatin1String("/sim/wechat/scan") && r.method == "POST") {
        if (m_login == Login::Waiting) {
            m_login = Login::Scanned;
            out.insert("uuid", m_uuid);
        } else {
            out = QJsonObject {{"errcode", 1}, {"errmsg", "no login is waiting for a scan"}};
        }
    } else if (p == QLatin1String("/sim/wechat/confirm") && r.method == "POST") {
        if (m_login == Login::Scanned || m_login == Login::ScanTold) {
            m_login = Login::Confirmed;
            out.insert("uuid", m_uuid);
        } else {
            out = QJsonObject {{"errcode", 1}, {"errmsg", "no scanned login is waiting"}};
        }
    } else if (p == QLatin1String("/sim/wechat/contacts") && r.method == "POST") {
        // count is clamped to 0..100000 and replaces every contact, and the answer lists the new
        // ones.
        seed(qBound(0, in.value("count").toInt(), 100000));
        QJsonArray list;
        for (const Contact &c : std::as_const(m_contacts))
            list << QJsonObject {{"UserName", c.userName},
                                 {"NickName", c.nickName},
                                 {"RemarkName", c.remarkName},
                                 {"VerifyFlag", c.verifyFlag}};
        out = QJsonObject {{"contacts", list}};
    } else if (p == QLatin1String("/sim/wechat/inbox") && r.method == "GET") {
        QJsonArray list;
        // to is a contact's user name, the same key webwxsendmsg uses for the inbox.
        for (const Message &m : m_inbox.value(r.query.value("to")))
            list << QJsonObject {{"Content", m.content}, {"time", m.time}};
        out = QJsonObject {{"messages", list}};
    } else {
        return false;
    }
    // Unlocking before notifying lets a woken login poll take the mutex at once. Every handled
    // call notifies, whether or not it changed the login.
    lock.unlock();
    m_changed.notify_all();
    res.set_content(Compact(out).toStdString(), "application/json; charset=utf-8");
    return true;
}

// answer clears the content type for paths it doesn't serve, which is how a false return is told
// apart from an empty body such as webwxlogout's. The cookies it collects become Set-Cookie
// headers.
bool WeChatWebSim::handle(const WeComSim::Request &r, httplib::Response &res, const QString &base)
{
    QByteArray type = "text/plain; charset=utf-8";
    QList<QByteArray> cookies;
    const QByteArray body = answer(r, base, &type, &cookies);
    if (type.isEmpty())
        return false;
    for (const QByteArray &c : std::as_const(cookies))
        res.headers.emplace("Set-Cookie", c.toStdString());
    res.set_content(body.toStdString(), type.toStdString());
    return true;
}

QByteArray WeChatWebSim::answer(const WeComSim::Request &r, const QString &base, QByteArray *type,
                                QList<QByteArray> *cookies)
{
    const QString &p = r.path;
    const QString web = QStringLiteral("/cgi-bin/mmwebwx-bin/");
    std::unique_lock<std::mutex> lock(m_mutex);
    // Each jslogin starts a fresh login with a new uuid, replacing any earlier one. Without
    // redirect_uri, the redirect points at this simulator's webwxnewloginpage.
    if (p == QLatin1String("/jslogin")) {
        m_uuid = QStringLiteral("sim%1uuid").arg(++m_counter);
        m_redirect = r.query.value("redirect_uri");
        if (m_redirect.isEmpty())
            m_redirect = base + web + QStringLiteral("webwxnewloginpage");
        m_login = Login::Waiting;
        return "window.QRLogin.code = 200; window.QRLogin.uuid = \"" + m_uuid.toUtf8() + "\";";
    }
    if (p.startsWith(QLatin1String("/qrcode/"))) {
        *type = "image/jpeg";
        // The uuid in the path only seeds the drawing, so an unknown uuid still gets a picture.
        return QrPicture(p.mid(8));
    }
    if (!p.startsWith(web)) {
        type->clear();
        return {};
    }
    const QString step = p.mid(web.size());
    if (step == QLatin1String("login")) {
        // A stale uuid or a finished login answers 400.
        if (r.query.value("uuid") != m_uuid || m_login == Login::None)
            return "window.code=400;";
        // While a login is waiting, or after a scan has been reported, the poll blocks up to
        // kPollWait for the state to change; Scanned and Confirmed answer at once. For example,
        // Waiting plus a scan gives Scanned, so this poll answers 201 and moves to ScanTold; a
        // confirm then gives Confirmed, so the poll answers 200 with the redirect and moves to
        // None.
        if (m_login == Login::Waiting || m_login == Login::ScanTold)
            m_changed.wait_for(lock, kPollWait, [this, before = m_login] { return m_login != before; });
        switch (m_login) {
        case Login::Scanned:
            m_login = Login::ScanTold;
            return "window.code=201;window.userAvatar = 'data:img/jpg;base64,';";
        case Login::Confirmed:
            m_login = Login::None;
            return "window.code=200;\nwindow.redirect_uri=\"" + m_redirect.toUtf8() + "?ticket=T"
                + m_uuid.toUtf8() + "&uuid=" + m_uuid.toUtf8()
                + "&lang=zh_CN&scan=" + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + "\";";
        // No change within the wait answers 408 and leaves the state as it was.
        default:
            return "window.code=408;";
        }
    }
    *type = "application/json; charset=utf-8";
    if (step == QLatin1String("webwxnewloginpage")) {
        *type = "text/plain; charset=utf-8";
        // The ticket is T followed by the uuid. The uuid is cleared once it is used, and the
        // isEmpty test stops a bare T from matching afterwards, so each ticket works only once.
        if (r.query.value("ticket") != QLatin1Char('T') + m_uuid || m_uuid.isEmpty())
            return "<error><ret>1</ret><message>ticket invalid</message></error>";
        // One counter numbers the sid, skey, pass ticket and uin, so each login gets fresh values:
        // counter 5 gives sid5 and uin 100005.
        ++m_counter;
        m_sid = QStringLiteral("sid%1").arg(m_counter);
        m_skey = QStringLiteral("@crypt_%1").arg(m_counter);
        m_passTicket = QStringLiteral("pt%1").arg(m_counter);
        m_uin = 100000 + m_counter;
        m_uuid.clear();
        *cookies << "wxsid=" + m_sid.toUtf8() + "; Path=/"
                 << "wxuin=" + QByteArray::number(m_uin) + "; Path=/"
                 << "webwx_data_ticket=dt" + QByteArray::number(m_counter) + "; Path=/";
        return "<error><ret>0</ret><message></message><skey>" + m_skey.toUtf8() + "</skey><wxsid>"
            + m_sid.toUtf8() + "</wxsid><wxuin>" + QByteArray::number(m_uin) + "</wxuin><pass_ticket>"
            + m_passTicket.toUtf8() + "</pass_ticket><isgrayscale>1</isgrayscale></error>";
    }
    if (step == QLatin1String("synccheck")) {
        *type = "text/javascript";
        // synccheck answers without a session too, with retcode 1101 instead of 0.
        return QByteArray("window.synccheck={retcode:\"") + (sessionCookie(r) ? "0" : "1101")
            + "\",selector:\"0\"}";
    }
    // Every step below needs the session cookie.
    if (!sessionCookie(r))
        return Compact(Base(1101));
    if (step == QLatin1String("webwxinit")) {
        QJsonObject o = Base(0);
        o.insert(
            "User",
            QJsonObject {
                {"Uin", m_uin}, {"UserName", "@self"}, {"NickName", QStringLiteral("模拟用户")}, {"Sex", 1}});
        o.insert("SyncKey",
                 QJsonObject {{"Count", 2},
                              {"List",
                               QJsonArray {QJsonObject {{"Key", 1}, {"Val", 100}},
                                           QJsonObject {{"Key", 2}, {"Val", 200}}}}});
        QJsonArray recent;
        // The first three contacts stand in as recent chats, and the sync key is fixed.
        for (int i = 0; i < qMin(3, int(m_contacts.size())); ++i)
            recent << contactJson(m_contacts.at(i));
        o.insert("ContactList", recent);
        o.insert("Count", recent.size());
        return Compact(o);
    }
    if (step == QLatin1String("webwxgetcontact")) {
        // seq is the index to start at. The first page also carries the account itself, and the
        // answer's Seq is the next start, or 0 after the last page.
        const int from = qMax(0, r.query.value("seq").toInt());
        QJsonArray page;
        QJsonObject self =
            contactJson(Contact {QStringLiteral("@self"), QStringLiteral("模拟用户"), QString(), 0, m_uin});
        if (from == 0)
            page << self;
        for (int i = from; i < qMin(from + kPageSize, int(m_contacts.size())); ++i)
            page << contactJson(m_contacts.at(i));
        QJsonObject o = Base(0);
        o.insert("MemberCount", page.size());
        o.insert("MemberList", page);
        o.insert("Seq", from + kPageSize < m_contacts.size() ? from + kPageSize : 0);
        return Compact(o);
    }
    if (step == QLatin1String("webwxsendmsg")) {
        QJsonParseError error;
        const QJsonObject in = QJsonDocument::fromJson(r.body, &error).object();
        if (error.error != QJsonParseError::NoError)
            return Compact(Base(-1));
        const QJsonObject msg = in.value("Msg").toObject();
        const QString to = msg.value("ToUserName").toString();
        // Only seeded contacts can receive. The message is stored under the recipient's user name
        // with the wall-clock time.
        const bool known = std::any_of(m_contacts.cbegin(), m_contacts.cend(),
                                       [&to](const Contact &c) { return c.userName == to; });
        if (!known)
            return Compact(Base(1204));
        m_inbox[to] << Message {msg.value("Content").toString(), QDateTime::currentSecsSinceEpoch()};
        QJsonObject o = Base(0);
        // MsgID shares the login counter, and LocalID is echoed back as it was sent.
        o.insert("MsgID", QString::number(++m_counter));
        o.insert("LocalID", msg.value("LocalID"));
        return Compact(o);
    }
    if (step == QLatin1String("webwxoplog")) {
        const QJsonObject in = QJsonDocument::fromJson(r.body).object();
        // Sets the remark of the named contact; an unknown name gives 1204.
        for (Contact &c : m_contacts)
            if (c.userName == in.value("UserName").toString()) {
                c.remarkName = in.value("RemarkName").toString();
                return Compact(Base(0));
            }
        return Compact(Base(1204));
    }
    if (step == QLatin1String("webwxlogout")) {
        // Clearing the session makes synccheck answer 1101, and every other step answer Ret 1101,
        // until the next login.
        m_sid.clear();
        m_skey.clear();
        m_passTicket.clear();
        *type = "text/plain; charset=utf-8";
        return {};
    }
    *type = "text/plain";
    return "not found";
}
