#pragma once

// The simulator's state and its handlers, shared by the files that answer one group of calls
// each: the directory, tokens, messages, media and the /sim/ control calls.
#include "WeComSim.h"

#include "WeChatWebSim.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace SimJson {
inline QByteArray Json(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline QJsonObject Error(int code, const QString &msg)
{
    return QJsonObject {{"errcode", code}, {"errmsg", msg}};
}
} // namespace SimJson

struct WeComSim::Impl
{
    Options options;
    QList<Department> departments;
    QList<Member> members;
    QHash<int, QList<int>> membersOfDepartment; // department id -> member indexes
    QHash<QString, int> memberIndex; // userid -> index
    QHash<int, QList<int>> childrenOf;

    httplib::Server server;
    WeChatWebSim web; // the WeChat web service, on the same port
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    QList<Request> requests;
    struct Scripted
    {
        QString suffix;
        Script answer;
        int remaining;
    };
    QList<Scripted> scripts;
    QHash<QString, qint64> tokens; // token -> time issued (sim clock)
    QString currentToken; // what gettoken hands out while it is valid
    QHash<QString, QList<Delivery>> inboxes;
    QHash<QString, qint64> sentAt; // msgid -> sim time of its send
    QSet<QString> recalledIds;
    QList<Recalled> recalled;
    QHash<QString, QList<qint64>> deliveredAt; // userid -> sim times, for the limits
    QList<qint64> sendCalls; // sim times of message/send calls
    int dropped = 0; // deliveries dropped by the per-member limits
    int duplicates = 0; // deliveries left out by the duplicate check
    Limits limits;
    QSet<QString> mediaIds;
    QHash<QString, QString> mediaNames; // media_id -> the uploaded file's name
    QHash<QString, QByteArray> pictures;
    qint64 clockOffset = 0;
    std::atomic<int> counter {0};

    qint64 now() const { return QDateTime::currentSecsSinceEpoch() + clockOffset; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    // WeComSim.cpp: the request's way through scripts, the web service, the picture host and
    // the API's path table.
    void handle(const httplib::Request &req, httplib::Response &res);
    QJsonObject route(const Request &r, const httplib::Request &req, int *httpStatus);
    // Clears what a run leaves behind (requests, scripts, inboxes); caller holds the mutex.
    void clearRun();

    // SimDirectory.cpp: the corporation, its applications, departments, members and contacts.
    void seed();
    QJsonObject memberJson(const Member &m) const;
    QJsonObject listIds(const Request &r) const;
    QJsonObject agentList(const Request &r) const;
    QJsonObject departmentList(const Request &r) const;
    QJsonObject userList(const Request &r) const;
    QJsonObject followUsers(const Request &r) const;
    QJsonObject externalContacts(const Request &r) const;
    QJsonObject externalContact(const Request &r) const;

    // SimTokens.cpp
    QJsonObject getToken(const Request &r);
    QJsonObject checkToken(const Request &r) const;
    QString mintToken(); // caller holds the mutex
    bool tokenValid(const QString &token) const; // caller holds the mutex
    void expireAllTokens(); // caller holds the mutex

    // SimMessages.cpp: message/send, message/recall and the greeting source.
    QJsonObject sendMessage(const Request &r);
    QJsonObject recallMessage(const Request &r);
    QJsonObject greetings(const Request &r) const;

    // SimMedia.cpp: uploads and the picture host's downloads.
    enum class Upload { Media, Picture, PictureHost };
    QJsonObject upload(const httplib::Request &req, const Request &r, Upload kind);
    void servePicture(const Request &r, httplib::Response &res) const;

    // SimControl.cpp: the /sim/ calls tests and scripts steer the simulator with; false when
    // the path is none of them.
    bool control(const Request &r, httplib::Response &res);
};
