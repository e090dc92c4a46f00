#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class KeepAliveHttp;
struct HttpOutcome;

// The addresses of the WeChat web service. Settings hold them, so tests point them at the fake.
struct WebHosts
{
    QString login, web, web2, webIntl, push, push2, appId;
    // The local settings, each empty one its default; CORVANE_WECHAT_WEB, when set, is the login,
    // web and push host.
    static WebHosts fromSettings();
};

// One contact of the web session, as the contact tree shows it.
struct WebContact
{
    enum Group { Chats = -10, Contacts = -9, Public = -8 };
    int group = Contacts;
    QString uin, userName, nickName, remarkName, province, city, signature, contactFlag, verifyFlag;
    // The remark name, else the nickname without its span markup.
    QString display() const;
};

struct WebSendResult
{
    // Unknown: the request left and no answer said what became of it. NotSent: the session had
    // ended, so nothing left; the run ends there.
    enum Kind { Sent, Failed, Unknown, NotSent } kind = Failed;
    QString text; // why, when not sent
};

// The personal WeChat web session: the QR login and its long poll, the session's keys and
// cookies, the contact pages, the sync check every 10 s, sending a text, setting a remark and the
// logout. No widgets: the project view and `corvane-cli wechat send` show what it reports.
// Cookies and keys go only to the configured hosts; they are masked in everything it reports.
class WebSession : public QObject
{
    Q_OBJECT
public:
    enum class State { LoggedOut, WaitingForScan, Scanned, LoggingIn, LoadingContacts, Ready };
    // How a failure is shown: an error box, a warning box, or only the login page's status line.
    enum class Notice { Error, Warning, Status };
    Q_ENUM(Notice)

    explicit WebSession(const WebHosts &hosts, QObject *parent = nullptr);
    ~WebSession() override;

    // Login polls: the least time between two, and how many polls (each answer that polls again or
    // fetches a new QR code counts) end the wait. One budget for a login the user started.
    void setPollLimits(int minIntervalMs, int maxPolls);
    // The keep-alive check's period (10 s).
    void setSyncInterval(int ms) { m_syncTimer.setInterval(ms); }

    void login(); // a new QR code (also "切换账号" and "刷新")
    void logout(); // then a new login starts, as the service expects
    void stop(); // ends everything without a new login (the program or the command ends)
    // Why the last session ended by the service's word; "" while none did since the last login.
    QString endedText() const { return m_endedText; }
    State state() const { return m_state; }
    QString nickName() const { return m_nickName; }
    QString ownHint() const { return m_ownHint; }
    const QList<WebContact> &contacts() const { return m_contacts; }

    // The contact a recipient's name means: compared upper-cased with the shown names; empty and
    // an error text when there is none or more than one.
    QString findContact(const QString &key, QString *error) const;
    // Sends a text as the logged-in account; done runs on the event loop.
    void send(const QString &key, const QString &text, std::function<void(const WebSendResult &)> done);
    // Sets a contact's remark; done gets "" or the error text.
    void setRemark(const QString &userName, const QString &remark, std::function<void(const QString &)> done);

    // Session keys and cookie values replaced by "****".
    QString mask(const QString &text) const;
    static QString retToCaption(int ret);

signals:
    void qrCode(const QByteArray &jpeg);
    void stateChanged(WebSession::State state);
    void contactsLoaded();
    void step(const QString &line); // the step log, masked
    // The session ended or a step failed: what to tell the user (masked), and how.
    void failed(const QString &message, WebSession::Notice notice);
    // A logged-in session ended by the service's word (a Ret error, the keep-alive check). No new
    // login starts on its own: the front end starts one when no run is going on.
    void sessionEnded(const QString &message);

private:
    void get(const QString &url, const QString &cookies, std::function<void(const HttpOutcome &)> done);
    void post(KeepAliveHttp *client, const QString &url, const QByteArray &body, bool withCookies,
              int timeoutMs, std::function<void(const HttpOutcome &)> done);
    void setState(State s);
    void fetchQr();
    void poll();
    void polled(const HttpOutcome &out);
    void loginPage(const QString &url);
    void init();
    void contactPage();
    void syncCheck();
    void ended(const QString &message, Notice notice);
    // The service ended a logged-in session: logged out, later sends are refused with message.
    void endSession(const QString &message, Notice notice);
    void startLogin();
    // Counts one poll against the cap; false (and the login ended) when the cap is reached.
    bool pollBudget();
    void pollLater(qint64 tookMs, std::function<void()> next);
    bool configuredWebHost(const QUrl &url, QString *base) const;
    QByteArray baseRequest(bool uinAsNumber) const;

    WebHosts m_hosts;
    KeepAliveHttp *m_steps; // login, init, contacts, logout: one at a time
    KeepAliveHttp *m_sync;
    KeepAliveHttp *m_sends;
    QTimer m_syncTimer;
    State m_state = State::LoggedOut;
    int m_minPollMs = 1000;
    int m_maxPolls = 120;
    int m_polls = 0; // polls and QR renewals of this login
    int m_redirects = 0;
    quint64 m_generation = 0; // answers of an earlier login are dropped

    QString m_baseUrl, m_uuid, m_cookieHeader, m_skey, m_sid, m_uin, m_passTicket;
    QString m_userName, m_nickName, m_sex, m_ownHint, m_syncKey;
    QByteArray m_initResponse;
    int m_contactSeq = 0;
    bool m_firstPage = true;
    QList<WebContact> m_contacts;
    QList<QString> m_cookieValues; // for the mask
    QString m_endedText;
};
