#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <memory>
#include <thread>
#include <vector>

// Failed logins per user id and per address, shared by every connection. Each failure in a row
// puts the next attempt of that user id or address later (up to a few seconds); attempts wait
// their turn before anything is looked up or hashed, one at a time per penalised key, and an
// attempt that would wait longer than the longest delay is refused without a check. A success clears the
// counts and marks the address as one that logged in before: such addresses are not held back by
// the failures of a user id (someone else guessing that user's password), keep a share of the
// connection slots and of the hashing.
class LoginThrottle
{
public:
    LoginThrottle();
    ~LoginThrottle();
    LoginThrottle(const LoginThrottle &) = delete;
    LoginThrottle &operator=(const LoginThrottle &) = delete;

    // How long this attempt waits before it is checked (its turn is taken); -1: refuse it unchecked.
    int admit(const QString &userId, const QString &address);
    void failed(const QString &userId, const QString &address);
    void succeeded(const QString &userId, const QString &address);
    // The address logged in successfully before (since the server started).
    bool known(const QString &address) const;

    // Checks a password against its hash on the bounded workers (a share kept for known
    // addresses, whose checks also go first). Busy when too many checks of unknown addresses wait.
    enum class Check { Matches, Differs, Busy };
    Check verify(const QString &password, const QString &hash, const QString &address);

    int longestDelay() const;

    // An address that never logged in has two checks under way at most: the others wait (no
    // longer than the longest delay; false then). Each true is followed by leave().
    bool enter(const QString &address);
    void leave(const QString &address);

    // Changed while workers count failures (a configuration reload).
    void setDelays(int baseMs, int maxMs);

    int baseDelayMs = 200;
    int maxDelayMs = 4000;

private:
    struct Entry
    {
        int failures = 0;
        qint64 nextMs = 0; // no attempt before this (milliseconds of m_clock)
    };
    struct Job
    {
        QString password;
        QString hash;
        bool done = false;
        bool matches = false;
    };
    int delayFor(int failures) const;
    void work();

    mutable QMutex m_mutex;
    QElapsedTimer m_clock;
    QHash<QString, Entry> m_entries; // "u:" + user or "a:" + address
    QHash<QString, bool> m_known; // addresses that logged in
    QHash<QString, int> m_checking; // checks under way by address
    QWaitCondition m_turn;

    // The hashing workers.
    QMutex m_jobsMutex;
    QWaitCondition m_jobsReady;
    QWaitCondition m_jobsDone;
    QList<std::shared_ptr<Job>> m_knownJobs;
    QList<std::shared_ptr<Job>> m_otherJobs;
    int m_workers = 2;
    int m_runningOthers = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
