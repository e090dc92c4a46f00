#pragma once

#include "link/RemoteDataSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

// One libpq connection, used by one thread only.
class PgConnection
{
public:
    struct Params
    {
        QString host; // empty: the local socket
        QString port;
        QString database;
        QString user;
        QString password;
        QString options; // further "-c name=value" settings; RESET returns to these
    };

    PgConnection() = default;
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    bool open(const Params &params, QString *error);
    void close();
    bool isOpen() const { return m_conn && PQstatus(m_conn) == CONNECTION_OK; }
    PGconn *handle() const { return m_conn; }

    // The outcome of one statement or batch (a batch runs as one transaction).
    struct Result
    {
        bool ok = false;
        QString error;
        RemoteDataSet rows; // of the last statement
        qint64 affected = 0; // rows of the last statement
    };
    Result exec(const QString &sql);
    Result execParams(const QString &sql, const QStringList &params);

    // What one statement's answer may hold (0: no limit): its rows are read one at a time, and a
    // statement that goes past either is cancelled and fails with a message saying so.
    struct Limits
    {
        qint64 rows = 0;
        qint64 bytes = 0;
    };
    void setLimits(const Limits &limits) { m_limits = limits; }
    static QString TooManyRowsText(qint64 rows);
    static QString TooManyBytesText(qint64 bytes);
    // Runs one statement of text that is not the server's own: through the extended query protocol,
    // so that the text is one statement and nothing can follow it. Past deadlineMs the statement is
    // cancelled, whatever it set for itself; *timedOut tells so. Its answer is held to limits.
    Result execOne(const QString &sql, int deadlineMs, bool *timedOut = nullptr);
    static Result ExecOne(PGconn *conn, const QString &sql, int deadlineMs, bool *timedOut = nullptr);
    static Result ExecOne(PGconn *conn, const QString &sql, int deadlineMs, bool *timedOut,
                          const Limits &limits);

    static RemoteDataSet ToDataSet(PGresult *res);

private:
    Result take(PGresult *res);
    // exec() under limits: the answer read row by row.
    Result takeLimited();
    static Result Take(PGconn *conn, PGresult *res);
    PGconn *m_conn = nullptr;
    Limits m_limits;
};
