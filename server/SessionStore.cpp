#include "SessionStore.h"

#include <QRandomGenerator>

QString SessionStore::open(qint64 uniqid, const QString &userId)
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    const QString token = QString::fromLatin1(bytes.toHex());
    QMutexLocker lock(&m_mutex);
    m_sessions.insert(token, Session {uniqid, userId.toUpper(), QDateTime::currentDateTimeUtc()});
    return token;
}

bool SessionStore::find(const QString &token, Session *session)
{
    if (token.isEmpty())
        return false;
    QMutexLocker lock(&m_mutex);
    auto it = m_sessions.find(token);
    if (it == m_sessions.end())
        return false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (it->lastUse.secsTo(now) > qint64(idleHours) * 3600) {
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

void SessionStore::closeUser(qint64 uniqid)
{
    QMutexLocker lock(&m_mutex);
    m_sessions.removeIf(
        [uniqid](const QHash<QString, Session>::iterator it) { return it->uniqid == uniqid; });
}
