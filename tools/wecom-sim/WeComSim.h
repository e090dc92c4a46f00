#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class WeChatWebSim;

// A fake of the WeCom server API and the picture host, on 127.0.0.1, for tests and demos.
// Answers in WeCom's JSON formats from a corporation seeded deterministically from the options,
// records every request, and lets tests script failures, delays and dropped connections.
class WeComSim
{
public:
    struct Options
    {
        QString corpId = QStringLiteral("ww0123456789abcdef");
        QString secret = QStringLiteral("sim-secret-0001");
        int agentId = 1000002;
        int departments = 4;
        int members = 10;
        int tokenLifetime = 7200; // seconds
        quint16 port = 0; // 0: any free port
        // Answers of user/get and user/list without the fields WeCom no longer gives newly created
        // applications: gender, mobile, email, avatar.
        bool omitPrivateFields = false;
    };

    struct Request
    {
        QByteArray method;
        QString path;
        QMap<QString, QString> query;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
    };

    struct Department
    {
        int id = 0;
        QString name;
        int parentId = 0;
        int order = 0;
    };

    struct Member
    {
        QString userId;
        QString name;
        QList<int> departments;
        int gender = 0; // 1 male, 2 female
        int status = 1; // 1 active, 2 disabled, 4 not activated
        QString mobile;
        QString position;
    };

    // A scripted answer for the next calls of a path.
    struct Script
    {
        int errcode = 0; // non-zero: answer {"errcode":N,"errmsg":...}
        int httpStatus = 0; // non-zero: answer with this HTTP status
        QByteArray rawBody; // non-empty: answer exactly this body
        QList<QByteArray> cookies; // Set-Cookie header values added to the answer
        int delayMs = 0; // wait before answering
        bool drop = false; // close the connection without an answer
        int trickleMs = 0; // send the raw body one byte at a time, this far apart
        QMap<QString, QString> match; // only requests whose query holds every pair
    };

    // What reached a member.
    struct Delivery
    {
        QString msgtype;
        QJsonObject content;
        qint64 time = 0; // sim clock, seconds since 1970
        QString msgid; // what the send answered; one per call
    };

    // A delivery taken back by message/recall.
    struct Recalled
    {
        QString userId;
        Delivery delivery;
        qint64 recalledAt = 0; // sim clock
    };

    // WeCom's answers to message/recall that are not success.
    static constexpr int kRecallInvalidMsgid = 301091; // no message with this msgid
    static constexpr int kRecallRecalled = 301092; // recalled before
    static constexpr int kRecallExpired = 301093; // sent more than 24 hours ago

    struct Limits
    {
        int perMemberPerMinute = 0; // 0: none
        int perMemberPerHour = 0;
        int callsPerSecond = 0;
    };

    WeComSim();
    explicit WeComSim(const Options &options);
    ~WeComSim();
    WeComSim(const WeComSim &) = delete;
    WeComSim &operator=(const WeComSim &) = delete;

    // Starts listening; false when the port could not be bound.
    bool start();
    void stop();
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    const Options &options() const;

    const QList<Department> &departments() const;
    const QList<Member> &members() const;

    // A valid token, as gettoken would hand it out now.
    QString issueToken();
    // Moves the clock that tokens expire by.
    void advanceClock(int seconds);
    // Every token issued so far answers 42001 from now on.
    void expireTokens();
    // Clears scripts, recorded requests and inboxes; keeps the corporation and its tokens.
    void reset();
    QList<Delivery> inbox(const QString &userId) const;
    // What message/recall took back, in the order it did.
    QList<Recalled> recalled() const;
    // Deliveries left out: beyond a member's limits, and by the duplicate check.
    int dropped() const;
    int duplicates() const;
    void setLimits(const Limits &limits);

    // The next `times` calls whose path ends with pathSuffix get this answer.
    void script(const QString &pathSuffix, const Script &answer, int times = 1);
    void failNext(const QString &pathSuffix, int errcode, int times = 1);

    QList<Request> requests() const;
    QList<Request> requestsTo(const QString &pathSuffix) const;
    void clearRequests();

    // The fake WeChat web service on the same port (its control calls are under /sim/wechat/).
    WeChatWebSim &wechat();

    // The URL the picture host hands out for uploaded bytes.
    QString pictureUrl(const QByteArray &bytes) const;

    // The state and handlers, for the simulator's own files (WeComSimImpl.h).
    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
