#include "LoginThrottle.h"

#include <QMutexLocker>

int LoginThrottle::delayFor(int failures) const
{
    if (failures <= 1)
        return 0;
    const int shift = qMin(failures - 2, 10);
    return qMin(maxDelayMs, baseDelayMs << shift);
}

int LoginThrottle::failed(const QString &userId, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    if (m_failures.size() > 100000)
        m_failures.clear(); // a flood of made-up names must not grow this without end
    const int byUser = ++m_failures[QStringLiteral("u:") + userId.toUpper()];
    const int byAddress = ++m_failures[QStringLiteral("a:") + address];
    return delayFor(qMax(byUser, byAddress));
}

void LoginThrottle::succeeded(const QString &userId, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    m_failures.remove(QStringLiteral("u:") + userId.toUpper());
    m_failures.remove(QStringLiteral("a:") + address);
}

void LoginThrottle::setDelays(int baseMs, int maxMs)
{
    QMutexLocker lock(&m_mutex);
    baseDelayMs = baseMs;
    maxDelayMs = maxMs;
}
