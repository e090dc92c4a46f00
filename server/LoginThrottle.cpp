#include "LoginThrottle.h"

#include "link/PasswordHash.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

namespace {
// A flood of made-up names or addresses must not grow the tables without end.
constexpr int kMaxEntries = 100000;
constexpr int kMaxKnown = 10000;
constexpr int kMaxQueued = 1024;
constexpr int kChecksPerNewAddress = 2;
} // namespace

LoginThrottle::LoginThrottle()
{
    m_clock.start();
    m_workers = qMax(2, QThread::idealThreadCount());
    for (int i = 0; i < m_workers; ++i)
        m_threads.emplace_back([this] { work(); });
}

LoginThrottle::~LoginThrottle()
{
    {
        QMutexLocker lock(&m_jobsMutex);
        m_stopping = true;
        m_jobsReady.wakeAll();
    }
    for (std::thread &t : m_threads)
        t.join();
}

int LoginThrottle::delayFor(int failures) const
{
    if (failures <= 1)
        return 0;
    const int shift = qMin(failures - 2, 10);
    return qMin(maxDelayMs, baseDelayMs << shift);
}

int LoginThrottle::admit(const QString &userId, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    const qint64 now = m_clock.elapsed();
    QStringList keys {QStringLiteral("a:") + address};
    // Someone guessing this user's password does not hold back the addresses it logged in from.
    if (!m_known.contains(address))
        keys << QStringLiteral("u:") + userId.toUpper();
    qint64 start = now;
    for (const QString &key : keys) {
        const auto it = m_entries.constFind(key);
        if (it != m_entries.constEnd())
            start = qMax(start, it->nextMs);
    }
    if (start - now > maxDelayMs)
        return -1;
    // The turn is taken: attempts of a penalised key come one after the other.
    for (const QString &key : keys) {
        const auto it = m_entries.find(key);
        if (it != m_entries.end() && it->failures > 0)
            it->nextMs = start + delayFor(it->failures + 1);
    }
    return int(start - now);
}

void LoginThrottle::failed(const QString &userId, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    if (m_entries.size() > kMaxEntries)
        m_entries.clear();
    const qint64 now = m_clock.elapsed();
    for (const QString &key : {QStringLiteral("u:") + userId.toUpper(), QStringLiteral("a:") + address}) {
        Entry &e = m_entries[key];
        ++e.failures;
        // The next attempt waits what the failure of that attempt would earn.
        e.nextMs = qMax(e.nextMs, now + delayFor(e.failures + 1));
    }
}

void LoginThrottle::succeeded(const QString &userId, const QString &address)
{
    QMutexLocker lock(&m_mutex);
    m_entries.remove(QStringLiteral("u:") + userId.toUpper());
    m_entries.remove(QStringLiteral("a:") + address);
    if (m_known.size() >= kMaxKnown)
        m_known.clear();
    m_known.insert(address, true);
    m_turn.wakeAll(); // its other logins need not wait their turn any more
}

bool LoginThrottle::known(const QString &address) const
{
    QMutexLocker lock(&m_mutex);
    return m_known.contains(address);
}

bool LoginThrottle::enter(const QString &address)
{
    QMutexLocker lock(&m_mutex);
    if (maxDelayMs > 0) {
        const QDeadlineTimer deadline(maxDelayMs);
        while (!m_known.contains(address) && m_checking.value(address) >= kChecksPerNewAddress)
            if (!m_turn.wait(&m_mutex, deadline))
                return false;
    }
    ++m_checking[address];
    return true;
}

void LoginThrottle::leave(const QString &address)
{
    QMutexLocker lock(&m_mutex);
    if (--m_checking[address] <= 0)
        m_checking.remove(address);
    m_turn.wakeAll();
}

int LoginThrottle::longestDelay() const
{
    QMutexLocker lock(&m_mutex);
    return maxDelayMs;
}

void LoginThrottle::setDelays(int baseMs, int maxMs)
{
    QMutexLocker lock(&m_mutex);
    baseDelayMs = baseMs;
    maxDelayMs = maxMs;
}

LoginThrottle::Check LoginThrottle::verify(const QString &password, const QString &hash,
                                           const QString &address)
{
    const bool fromKnown = known(address);
    auto job = std::make_shared<Job>();
    job->password = password;
    job->hash = hash;
    QMutexLocker lock(&m_jobsMutex);
    if (fromKnown) {
        m_knownJobs << job;
    } else {
        // Each connection waits for one check at most, so the queue stays within the connection
        // limit; this bound is only a guard. A burst of logins from one office waits its turn.
        if (m_otherJobs.size() >= kMaxQueued)
            return Check::Busy;
        m_otherJobs << job;
    }
    m_jobsReady.wakeAll();
    while (!job->done)
        m_jobsDone.wait(&m_jobsMutex);
    return job->matches ? Check::Matches : Check::Differs;
}

void LoginThrottle::work()
{
    // One worker in four (at least one) is kept for addresses that logged in before.
    const int forOthers = m_workers - qMax(1, m_workers / 4);
    QMutexLocker lock(&m_jobsMutex);
    for (;;) {
        std::shared_ptr<Job> job;
        bool other = false;
        if (!m_knownJobs.isEmpty()) {
            job = m_knownJobs.takeFirst();
        } else if (!m_otherJobs.isEmpty() && m_runningOthers < forOthers) {
            job = m_otherJobs.takeFirst();
            other = true;
            ++m_runningOthers;
        } else if (m_stopping) {
            return;
        } else {
            m_jobsReady.wait(&m_jobsMutex);
            continue;
        }
        lock.unlock();
        const bool matches = PasswordHash::Verify(job->password, job->hash);
        lock.relock();
        if (other) {
            --m_runningOthers;
            m_jobsReady.wakeAll(); // an unknown address's check may start now
        }
        job->matches = matches;
        job->done = true;
        m_jobsDone.wakeAll();
    }
}
