#pragma once

#include <functional>

#include "PgConnection.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

// Database connections of one role, shared by every link connection: opened when none is idle and
// the pool is not full, handed back after each request. A connection comes back as a fresh one
// would be: an open transaction rolled back, role, settings, temporary tables, prepared statements
// and locks of the last user discarded.
class PgPool
{
public:
    PgPool(const PgConnection::Params &params, int size);
    ~PgPool();
    PgPool(const PgPool &) = delete;
    PgPool &operator=(const PgPool &) = delete;

    // A connection, waiting at most waitMs for one to come back when all are out, or for the
    // database to take one more (it refuses while full, starting or stopping); nullptr with the
    // reason when there is none (busy: either wait ran out; else the database failed). An idle
    // connection the database has ended meanwhile is not handed out. fresh: opened for this call.
    PgConnection *acquire(int waitMs, QString *error, bool *busy = nullptr, bool *fresh = nullptr);
    void release(PgConnection *connection);
    // Cancels the statements running on the connections that are out (a stop).
    void cancelRunning();

    // A connection just opened is checked (a reason when it may not be used); when it fails the
    // check, or cannot be opened because of its role (its password, login, limit or rights), repair
    // is run once and the opening tried again.
    void setGuard(std::function<QString(PgConnection &)> check, std::function<bool(QString *)> repair)
    {
        m_check = std::move(check);
        m_repair = std::move(repair);
    }

    int size() const { return m_size; }
    int opened() const;

    // What a failed opening says about its cause.
    enum class OpenFailure { Other, Refused, Role };
    static OpenFailure Classify(const QString &error);

private:
    PgConnection::Params m_params;
    int m_size;
    mutable QMutex m_mutex;
    QWaitCondition m_returned;
    QList<PgConnection *> m_idle;
    QSet<PgConnection *> m_out;
    int m_opening = 0;
    std::function<QString(PgConnection &)> m_check;
    std::function<bool(QString *)> m_repair;
};
