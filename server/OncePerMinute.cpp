#include "OncePerMinute.h"

#include <QDateTime>

bool OncePerMinute::pass(const QString &key, int *suppressed)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&m_mutex);
    if (m_seen.size() > 10000) {
        // Keep what is recent; many addresses at once must not grow this without bound.
        for (auto it = m_seen.begin(); it != m_seen.end();)
            it = now - it->first >= 60000 ? m_seen.erase(it) : std::next(it);
        if (m_seen.size() > 10000)
            m_seen.clear();
    }
    auto &entry = m_seen[key];
    if (entry.first != 0 && now - entry.first < 60000) {
        ++entry.second;
        return false;
    }
    *suppressed = entry.second;
    entry = qMakePair(now, 0);
    return true;
}
