#include "PgPool.h"

#include <QDeadlineTimer>

#include <poll.h>

PgPool::PgPool(const PgConnection::Params &params, int size)
    : m_params(params)
    , m_size(qMax(1, size))
{
}

PgPool::~PgPool()
{
    QMutexLocker lock(&m_mutex);
    qDeleteAll(m_idle);
    m_idle.clear();
}

int PgPool::opened() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_idle.size() + m_out.size()) + m_opening;
}

namespace {
// An idle connection is sent nothing by the database until it asks: anything waiting to be read is
// the notice of its end (a restart, a terminated backend) or the closed socket.
bool StillAlive(PgConnection *c)
{
    PGconn *h = c->handle();
    if (!h || PQstatus(h) != CONNECTION_OK)
        return false;
    pollfd p {PQsocket(h), POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
}

// Between tries of a database that refused a connection.
constexpr int kRetryMs = 200;
} // namespace

PgPool::OpenFailure PgPool::Classify(const QString &error)
{
    // libpq gives no error code for a failed opening: its words it is.
    static const char *const refused[] = {"too many clients already",
                                          "too many connections for database",
                                          "remaining connection slots are reserved",
                                          "the database system is starting up",
                                          "the database system is shutting down",
                                          "the database system is in recovery mode",
                                          "the database system is not yet accepting connections",
                                          "Connection refused"};
    static const char *const role[] = {"password authentication failed", "is not permitted to log in",
                                       "too many connections for role",  "does not have CONNECT privilege",
                                       "permission denied for database", "role \""};
    for (const char *text : role)
        if (error.contains(QLatin1String(text), Qt::CaseInsensitive))
            return OpenFailure::Role;
    for (const char *text : refused)
        if (error.contains(QLatin1String(text), Qt::CaseInsensitive))
            return OpenFailure::Refused;
    return OpenFailure::Other;
}

PgConnection *PgPool::acquire(int waitMs, QString *error, bool *busy, bool *fresh)
{
    const QDeadlineTimer deadline(waitMs);
    if (busy)
        *busy = false;
    if (fresh)
        *fresh = false;
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (!m_idle.isEmpty()) {
            PgConnection *c = m_idle.takeLast(); // the most recently used: its caches are warm
            m_out.insert(c);
            lock.unlock();
            if (StillAlive(c))
                return c;
            lock.relock();
            m_out.remove(c);
            delete c;
            continue;
        }
        if (int(m_out.size()) + m_opening < m_size) {
            // Opening takes a round trip or more: not under the lock.
            ++m_opening;
            lock.unlock();
            auto *c = new PgConnection;
            QString why;
            bool roleCause = false;
            const auto openChecked = [&] {
                if (!c->open(m_params, &why)) {
                    roleCause = Classify(why) == OpenFailure::Role;
                    return false;
                }
                const QString problem = m_check ? m_check(*c) : QString();
                if (problem.isEmpty())
                    return true;
                why = problem;
                // A check that failed because the connection broke says nothing about the role.
                roleCause = PQstatus(c->handle()) == CONNECTION_OK;
                c->close();
                return false;
            };
            bool ok = openChecked();
            if (!ok && roleCause && m_repair) {
                QString repairError;
                if (m_repair(&repairError))
                    ok = openChecked();
                else
                    why = repairError;
            }
            lock.relock();
            --m_opening;
            if (ok) {
                m_out.insert(c);
                if (fresh)
                    *fresh = true;
                return c;
            }
            delete c;
            m_returned.wakeOne();
            if (error)
                *error = why;
            if (Classify(why) != OpenFailure::Refused)
                return nullptr;
            // The database is full, starting or stopping: wait as for a full pool, trying again
            // now and then, unless a connection comes back first.
            if (deadline.hasExpired()) {
                if (busy)
                    *busy = true;
                return nullptr;
            }
            m_returned.wait(&m_mutex, QDeadlineTimer(qMin<qint64>(kRetryMs, deadline.remainingTime())));
            continue;
        }
        if (!m_returned.wait(&m_mutex, deadline)) {
            if (error)
                *error = QStringLiteral("all %1 database connections are in use").arg(m_size);
            if (busy)
                *busy = true;
            return nullptr;
        }
    }
}

void PgPool::release(PgConnection *c)
{
    if (!c)
        return;
    bool keep = c->isOpen();
    if (keep && PQtransactionStatus(c->handle()) != PQTRANS_IDLE)
        keep = c->exec(QStringLiteral("rollback")).ok;
    // Back to the settings the connection was opened with (its options are what RESET returns to).
    if (keep)
        keep = c->exec(QStringLiteral("discard all")).ok;
    QMutexLocker lock(&m_mutex);
    m_out.remove(c);
    if (keep)
        m_idle.append(c);
    else
        delete c;
    m_returned.wakeOne();
}

void PgPool::cancelRunning()
{
    QMutexLocker lock(&m_mutex);
    for (PgConnection *c : std::as_const(m_out)) {
        if (!c->handle())
            continue;
        if (PGcancel *cancel = PQgetCancel(c->handle())) {
            char error[256];
            PQcancel(cancel, error, sizeof error);
            PQfreeCancel(cancel);
        }
    }
}
