#include "PgPool.h"

#include <QDeadlineTimer>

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

PgConnection *PgPool::acquire(int waitMs, QString *error, bool *busy)
{
    const QDeadlineTimer deadline(waitMs);
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (!m_idle.isEmpty()) {
            PgConnection *c = m_idle.takeLast(); // the most recently used: its caches are warm
            m_out.insert(c);
            return c;
        }
        if (int(m_out.size()) + m_opening < m_size)
            break;
        if (!m_returned.wait(&m_mutex, deadline)) {
            if (error)
                *error = QStringLiteral("all %1 database connections are in use").arg(m_size);
            if (busy)
                *busy = true;
            return nullptr;
        }
    }
    // Opening takes a round trip or more: not under the lock.
    ++m_opening;
    lock.unlock();
    auto *c = new PgConnection;
    const auto openChecked = [&] {
        if (!c->open(m_params, error))
            return false;
        const QString why = m_check ? m_check(*c) : QString();
        if (why.isEmpty())
            return true;
        if (error)
            *error = why;
        c->close();
        return false;
    };
    bool ok = openChecked();
    if (!ok && m_repair && m_repair(error))
        ok = openChecked();
    lock.relock();
    --m_opening;
    if (!ok) {
        delete c;
        m_returned.wakeOne();
        if (busy)
            *busy = false;
        return nullptr;
    }
    m_out.insert(c);
    return c;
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
