#pragma once

#include "PgConnection.h"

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

    static QString UnavailableText();
    static QString BusyText();

private:
    bool take(QString *failure);

    PgPool &m_pool;
    int m_waitMs;
    PgConnection *m_connection = nullptr;
};
