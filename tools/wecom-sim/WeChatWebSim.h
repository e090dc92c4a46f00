#pragma once

#include "WeComSim.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <condition_variable>
#include <mutex>

namespace httplib {
struct Response;
}

// The fake of the WeChat web service, on the same port as the WeCom fake (its paths do not
// collide): the QR login with its long poll, the session cookie, contacts in pages, sending, the
// remark, the sync check and the logout. The phone's steps are the control calls under /sim/wechat/.
class WeChatWebSim
{
public:
    struct Contact
    {
        QString userName; // "@…"
        QString nickName;
        QString remarkName;
        int verifyFlag = 0; // non-zero: a public account
        qint64 uin = 0;
    };
    struct Message
    {
        QString content;
        qint64 time = 0;
    };

    // Answers a path of the web service; false when the path is not one.
    bool handle(const WeComSim::Request &r, httplib::Response &res, const QString &base);
    // The control calls under /sim/wechat/; false when the path is not one.
    bool control(const WeComSim::Request &r, httplib::Response &res);
    void reset();

    static constexpr int kPageSize = 50;

private:
    enum class Login { None, Waiting, Scanned, ScanTold, Confirmed };
    QByteArray answer(const WeComSim::Request &r, const QString &base, QByteArray *type,
                      QList<QByteArray> *cookies);
    bool sessionCookie(const WeComSim::Request &r) const; // caller holds the mutex
    QJsonObject contactJson(const Contact &c) const;
    void seed(int count); // caller holds the mutex

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_uuid; // the login waiting now
    QString m_redirect; // where the confirmed login goes
    Login m_login = Login::None;
    int m_counter = 0;
    QString m_sid, m_skey, m_passTicket;
    qint64 m_uin = 0;
    QList<Contact> m_contacts;
    QHash<QString, QList<Message>> m_inbox;
};
