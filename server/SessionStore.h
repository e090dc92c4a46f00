#pragma once

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

// Logged-in sessions, shared by every connection: token -> user.
class SessionStore
{
public:
    struct Session
    {
        qint64 uniqid = 0;
        QString userId; // upper-cased
        QDateTime lastUse;
        QDateTime created;
        QString token;
    };

    QString open(qint64 uniqid, const QString &userId);
    // The session of a token that is still valid; refreshes its last use. A session ends after
    // idleHours without use, and lifetimeSeconds after its login however much it is used.
    bool find(const QString &token, Session *session, qint64 lifetimeSeconds = 12 * 3600);
    void close(const QString &token);
    // Every session of the user's row ends, but the one of keepToken (when given).
    void closeUser(qint64 uniqid, const QString &keepToken = QString());

    // Statements running at once: one more for the session and its user, unless that passes either
    // bound; false then. Each successful enter() is followed by one leave().
    bool enter(const QString &token, qint64 uniqid, int perSession, int perUser);
    void leave(const QString &token, qint64 uniqid);

    int idleHours = 12;

private:
    QMutex m_mutex;
    QHash<QString, Session> m_sessions;
    QHash<QString, int> m_runningBySession;
    QHash<qint64, int> m_runningByUser;
};
