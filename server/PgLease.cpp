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

bool PgLease::take(QString *failure)
{
    if (m_connection)
        return true;
    QString error;
    bool busy = false;
    m_connection = m_pool.acquire(m_waitMs, &error, &busy);
    if (m_connection)
        return true;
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

PgConnection::Result PgLease::exec(const QString &sql)
{
    QString failure;
    if (!take(&failure))
        return PgConnection::Result {false, failure, {}, 0};
    return m_connection->exec(sql);
}

PgConnection::Result PgLease::execParams(const QString &sql, const QStringList &params)
{
    QString failure;
    if (!take(&failure))
        return PgConnection::Result {false, failure, {}, 0};
    return m_connection->execParams(sql, params);
}

PGconn *PgLease::handle()
{
    return take(nullptr) ? m_connection->handle() : nullptr;
}

void PgLease::release()
{
    if (m_connection)
        m_pool.release(m_connection);
    m_connection = nullptr;
}
