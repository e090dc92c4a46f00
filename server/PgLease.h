#pragma once

#include "PgConnection.h"

#include <functional>

class PgPool;

// A connection of a pool for one request: taken at its first statement, handed back by release()
// (or at the end). Offers what a PgConnection offers, so the request's code need not know.
class PgLease
{
public:
    PgLease(PgPool &pool, int waitMs);
    ~PgLease();
    PgLease(const PgLease &) = delete;
    PgLease &operator=(const PgLease &) = delete;

    PgConnection::Result exec(const QString &sql);
    PgConnection::Result execParams(const QString &sql, const QStringList &params);
    // nullptr when no connection could be had.
    PGconn *handle();
    bool isOpen() { return handle() != nullptr; }
    void release();
    // What a statement's answer may hold on this lease's connections.
    void setLimits(const PgConnection::Limits &limits)
    {
        m_limits = limits;
        if (m_connection)
            m_connection->setLimits(limits);
    }

    static QString UnavailableText();
    static QString BusyText();

private:
    bool take(QString *failure);

    PgConnection::Result run(const std::function<PgConnection::Result(PgConnection &)> &statement);

    PgPool &m_pool;
    int m_waitMs;
    PgConnection *m_connection = nullptr;
    PgConnection::Limits m_limits;
    bool m_fresh = false; // the connection was opened for this lease
    bool m_used = false; // a statement ran on it
    QString m_failure; // no connection could be had: the request's later statements fail at once
};
