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
    };

    QString open(qint64 uniqid, const QString &userId);
    // The session of a token that is still valid; refreshes its last use.
    bool find(const QString &token, Session *session);
    void close(const QString &token);
    // Every session of the user's row ends.
    void closeUser(qint64 uniqid);

    int idleHours = 12;

private:
    QMutex m_mutex;
    QHash<QString, Session> m_sessions;
};
