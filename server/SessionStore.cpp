/*
 * Keeps logged-in sessions in a hash keyed by a random token, and counts the statements running
 * per token and per user. One mutex guards every map, so connection threads share a single store.
 * open issues a token, find checks and refreshes it, erasing it once expired, and enter and leave
 * bracket each statement.
 */
#include "SessionStore.h"

#include <QRandomGenerator>

QString SessionStore::open(qint64 uniqid, const QString &userId)
{
    // Fills 32 bytes from the system generator as 8 quint32 values; their hex form is a
    // 64-character token.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    const QString token = QString::fromLatin1(bytes.toHex());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QMutexLocker lock(&m_mutex);
    m_sessions.insert(token, Session {uniqid, userId.toUpper(), now, now, token});
    return token;
}

bool SessionStore::find(const QString &token, Session *session, qint64 lifetimeSeconds)
{
    if (token.isEmpty())
        return false;
    QMutexLocker lock(&m_mutex);
    auto it = m_sessions.find(token);
    if (it == m_sessions.end())
        return false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Use renews the idle limit, never the lifetime: a stolen token does not live for ever.
    if (it->lastUse.secsTo(now) > qint64(idleHours) * 3600
        || it->created.msecsTo(now) > lifetimeSeconds * 1000) {
        m_sessions.erase(it);
        return false;
    }
    it->lastUse = now;
    if (session)
        *session = *it;
    return true;
}

void SessionStore::close(const QString &token)
{
    QMutexLocker lock(&m_mutex);
    m_sessions.remove(token);
}

void SessionStore::closeUser(qint64 uniqid, const QString &keepToken)
{
    QMutexLocker lock(&m_mutex);
    m_sessions.removeIf([uniqid, &keepToken](const QHash<QString, Session>::iterator it) {
        // An empty keepToken closes every session of the user.
        return it->uniqid == uniqid && (keepToken.isEmpty() || it.key() != keepToken);
    });
}

bool SessionStore::enter(const QString &token, qint64 uniqid, int perSession, int perUser)
{
    QMutexLocker lock(&m_mutex);
    // operator[] inserts zero counters, so on refusal any counter still at zero is removed again
    // and refused attempts leave no entries.
    int &bySession = m_runningBySession[token];
    int &byUser = m_runningByUser[uniqid];
    if (bySession >= perSession || byUser >= perUser) {
        if (bySession == 0)
            m_runningBySession.remove(token);
        if (byUser == 0)
            m_runningByUser.remove(uniqid);
        return false;
    }
    ++bySession;
    ++byUser;
    return true;
}

void SessionStore::leave(const QString &token, qint64 uniqid)
{
    QMutexLocker lock(&m_mutex);
    // Counters that reach zero are removed, so the maps hold only tokens and users with statements
    // running.
    if (--m_runningBySession[token] <= 0)
        m_runningBySession.remove(token);
    if (--m_runningByUser[uniqid] <= 0)
        m_runningByUser.remove(uniqid);
}
