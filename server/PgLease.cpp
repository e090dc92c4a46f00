/*
 * Lends one pool connection to a request, taken lazily by the first exec, execParams or handle
 * call through take(). run() sends each statement and retries once when a pooled connection turns
 * out dead. release() or the destructor hands the connection back. A refusal is kept in m_failure,
 * so later statements of the same request fail at once until release() clears it.
 */
#include "PgLease.h"

#include "OncePerMinute.h"
#include "PgPool.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

PgLease::PgLease(PgPool &pool, int waitMs)
    : m_pool(pool)
    , m_waitMs(waitMs)
{
}

PgLease::~PgLease()
{
    release();
}

QString PgLease::UnavailableText()
{
    return QStringLiteral("数据库连接失败");
}

QString PgLease::BusyText()
{
    return QStringLiteral("服务器忙,请稍后再试");
}

// Returns true at once while a connection is held; otherwise asks the pool, waiting up to
// m_waitMs, and gives what it gets the lease's limits.
bool PgLease::take(QString *failure)
{
    if (m_connection)
        return true;
    // Once refused, a request is not made to wait again (a rollback after a failed begin).
    if (!m_failure.isEmpty()) {
        if (failure)
            *failure = m_failure;
        return false;
    }
    QString error;
    bool busy = false;
    m_connection = m_pool.acquire(m_waitMs, &error, &busy, &m_fresh);
    m_used = false;
    if (m_connection) {
        m_connection->setLimits(m_limits);
        return true;
    }
    m_failure = busy ? BusyText() : UnavailableText();
    // The database's own words (host, port, user) stay in the server's log, once a minute.
    static OncePerMinute log;
    int held = 0;
    if (log.pass(busy ? QStringLiteral("busy") : QStringLiteral("failed"), &held))
        qCWarning(lcServer) << (busy ? "no database connection free:" : "database connection failed:")
                            << error << "(" << held << "more since the last report)";
    if (failure)
        *failure = busy ? BusyText() : UnavailableText();
    return false;
}

PgConnection::Result PgLease::run(const std::function<PgConnection::Result(PgConnection &)> &statement)
{
    QString failure;
    if (!take(&failure))
        return PgConnection::Result {false, failure, {}, 0};
    // first holds only for the first statement since this connection was taken; m_fresh is set by
    // the pool when it opened the connection for this call, so a newly opened connection that
    // fails is not retried.
    const bool first = !m_used;
    m_used = true;
    PgConnection::Result r = statement(*m_connection);
    // A pooled connection the database ended while it lay idle fails its first statement before
    // that statement ran: another one takes it, once.
    if (!r.ok && first && !m_fresh && PQstatus(m_connection->handle()) != CONNECTION_OK) {
        static OncePerMinute log;
        int held = 0;
        if (log.pass(QStringLiteral("reopen"), &held))
            qCInfo(lcServer) << "a pooled database connection had ended:" << r.error << "- taking another ("
                             << held << "more since the last report)";
        release();
        if (!take(&failure))
            return PgConnection::Result {false, failure, {}, 0};
        m_used = true;
        r = statement(*m_connection);
    }
    return r;
}

PgConnection::Result PgLease::exec(const QString &sql)
{
    return run([&sql](PgConnection &c) { return c.exec(sql); });
}

PgConnection::Result PgLease::execParams(const QString &sql, const QStringList &params)
{
    return run([&](PgConnection &c) { return c.execParams(sql, params); });
}

PGconn *PgLease::handle()
{
    return take(nullptr) ? m_connection->handle() : nullptr;
}

// Also clears m_failure and m_used, so the next statement after a release asks the pool again and
// counts as a first statement.
void PgLease::release()
{
    if (m_connection)
        m_pool.release(m_connection);
    m_connection = nullptr;
    m_failure.clear();
    m_used = false;
}
