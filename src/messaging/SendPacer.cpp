/*
 * Records when each member received a message and works out how long to wait so that no member
 * gets more than 30 messages a minute or 1,000 an hour. It also gives a doubling backoff delay
 * after "too fast" answers. memberWait is asked before a send and delivered is called after it,
 * and memberWait drops times older than an hour. reset clears both the times and the backoff
 * count.
 */
#include "messaging/SendPacer.h"

#include "data/Clock.h"
#include "data/RandomHelpers.h"

#include <algorithm>

void SendPacer::reset()
{
    m_sentAt.clear();
    m_total = 0;
}

qint64 SendPacer::memberWait(const QStringList &members, QString *why)
{
    // WeCom drops what one application sends one member beyond 30 a minute and 1,000 an hour.
    const qint64 now = Clock::instance().nowMs();
    qint64 wait = 0;
    for (const QString &m : members) {
        const auto found = m_sentAt.find(m);
        if (found == m_sentAt.end())
            continue;
        QList<qint64> &times = *found;
        // Times are appended in clock order, so the first one inside the last hour marks the end
        // of the expired prefix, and erasing that prefix keeps each list to one hour.
        const auto expired =
            std::find_if(times.cbegin(), times.cend(), [now](qint64 t) { return t > now - 3600000; });
        times.erase(times.cbegin(), expired);
        const qint64 inMinute =
            std::count_if(times.cbegin(), times.cend(), [now](qint64 t) { return t > now - 60000; });
        if (inMinute >= kPerMemberPerMinute) {
            // Waits until the 30th most recent delivery leaves the minute window. With the oldest
            // of those at now-50000, w = 60000 - 50000 + 1 = 10001 ms.
            const qint64 w = times.at(times.size() - kPerMemberPerMinute) + 60000 - now + 1;
            if (w > wait && why)
                *why = tr("等待中: 成员 %1 每分钟最多接收 %2 条消息").arg(m).arg(kPerMemberPerMinute);
            wait = qMax(wait, w);
        }
        if (times.size() >= kPerMemberPerHour) {
            const qint64 w = times.at(times.size() - kPerMemberPerHour) + 3600000 - now + 1;
            if (w > wait && why)
                *why = tr("等待中: 成员 %1 每小时最多接收 %2 条消息").arg(m).arg(kPerMemberPerHour);
            wait = qMax(wait, w);
        }
    }
    return wait;
}

void SendPacer::delivered(const QStringList &members)
{
    const qint64 now = Clock::instance().nowMs();
    for (const QString &m : members)
        m_sentAt[m].append(now);
}

int SendPacer::backoffDelay(int consecutive)
{
    if (consecutive >= kMaxBackoffs)
        return -1;
    // The delay doubles from 1000 ms with each answer in a row and is capped at 60000 ms, plus up
    // to 250 ms of jitter; 3 in a row gives 8000 ms. The shift stops at 10 so it cannot overflow,
    // and 30 in a row gives -1.
    return qMin(kBackoffCapMs, kBackoffBaseMs << qMin(consecutive, 10)) + RandomInt(0, 250);
}
