/*
 * Wraps one libpq connection and turns its results into RemoteDataSet tables, typing columns by
 * OID and converting each cell from its text form. exec sends text as is, buffered whole or, when
 * row or byte limits are set, row by row through takeLimited. execParams binds string parameters.
 * ExecOne sends one statement over the extended protocol, polls the socket against a deadline and
 * cancels when it passes. Each path returns a Result with ok, an error text, rows and the affected
 * count, and clears every PGresult it reads.
 */
#include "PgConnection.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QVector>

#include <cerrno>
#include <poll.h>

namespace {
// Type OIDs of pg_type that map to typed columns; every other type travels as text.
RemoteDataSet::Type TypeOf(Oid oid)
{
    switch (oid) {
    case 20:
    case 21:
    case 23:
    case 26:
        return RemoteDataSet::Type::Integer;
    case 700:
    case 701:
    case 1700:
        return RemoteDataSet::Type::Float;
    case 16:
        return RemoteDataSet::Type::Boolean;
    case 1082:
    case 1114:
    case 1184:
        return RemoteDataSet::Type::DateTime;
    case 17:
        return RemoteDataSet::Type::Bytes;
    default:
        return RemoteDataSet::Type::Text;
    }
}

// Converts one cell from its text form to the column's type; SQL NULL becomes an invalid QVariant.
QVariant Value(PGresult *res, int row, int col, RemoteDataSet::Type type)
{
    if (PQgetisnull(res, row, col))
        return QVariant();
    const char *raw = PQgetvalue(res, row, col);
    const QByteArray text(raw, PQgetlength(res, row, col));
    switch (type) {
    case RemoteDataSet::Type::Integer:
        return QVariant(text.toLongLong());
    case RemoteDataSet::Type::Float:
        return QVariant(text.toDouble());
    case RemoteDataSet::Type::Boolean:
        // Text-format booleans arrive as "t" or "f".
        return QVariant(text == "t");
    case RemoteDataSet::Type::DateTime: {
        QString s = QString::fromLatin1(text);
        // The space between date and time becomes "T" for ISO parsing. If that fails, the first 19
        // characters (date and time to the second, without fraction or zone) are tried. A value
        // that still fails is kept as text.
        s.replace(QLatin1Char(' '), QLatin1Char('T'));
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s.left(19), Qt::ISODate);
        return dt.isValid() ? QVariant(dt.toLocalTime()) : QVariant(QString::fromLatin1(text));
    }
    case RemoteDataSet::Type::Bytes: {
        size_t len = 0;
        // Text-format bytea arrives escaped; PQunescapeBytea allocates the decoded bytes, which
        // are copied into the QByteArray and then freed with PQfreemem.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(raw), &len);
        const QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(len));
        PQfreemem(bytes);
        return QVariant(out);
    }
    default:
        return QVariant(QString::fromUtf8(text));
    }
}
} // namespace

PgConnection::~PgConnection()
{
    if (m_conn)
        PQfinish(m_conn);
}

void PgConnection::close()
{
    if (m_conn)
        PQfinish(m_conn);
    // Reset to null so a later close, open or the destructor does not finish the same connection
    // again.
    m_conn = nullptr;
}

bool PgConnection::open(const Params &params, QString *error)
{
    // The caller's options are appended after client_min_messages=warning and trimmed, so empty
    // options give just "-c client_min_messages=warning".
    QList<QByteArray> keys {"dbname", "application_name", "client_encoding", "connect_timeout", "options"};
    QList<QByteArray> values {params.database.toUtf8(), "TolvServer", "UTF8", "10",
                              ("-c client_min_messages=warning " + params.options).trimmed().toUtf8()};
    // Optional settings are added only when non-empty, so libpq falls back to its own defaults for
    // the rest.
    const auto add = [&](const char *key, const QString &value) {
        if (!value.isEmpty()) {
            keys << key;
            values << value.toUtf8();
        }
    };
    add("host", params.host);
    add("port", params.port);
    add("user", params.user);
    add("password", params.password);
    // The pointer arrays point into keys and values, which outlive the connect call; both arrays
    // end with nullptr, as PQconnectdbParams requires.
    QVector<const char *> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k << keys[i].constData();
        v << values[i].constData();
    }
    k << nullptr;
    v << nullptr;
    // An existing connection is finished before the new attempt, and m_conn is left null if the
    // attempt fails.
    if (m_conn)
        PQfinish(m_conn);
    m_conn = PQconnectdbParams(k.constData(), v.constData(), 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        m_conn = nullptr;
        return false;
    }
    return true;
}

// Builds the columns once from the field names and OIDs, then converts every row by those column
// types.
RemoteDataSet PgConnection::ToDataSet(PGresult *res)
{
    RemoteDataSet ds;
    const int cols = PQnfields(res);
    for (int c = 0; c < cols; ++c)
        ds.columns << RemoteDataSet::Column {QString::fromUtf8(PQfname(res, c)), TypeOf(PQftype(res, c))};
    const int rows = PQntuples(res);
    ds.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        row.reserve(cols);
        for (int c = 0; c < cols; ++c)
            row << Value(res, r, c, ds.columns[c].type);
        ds.rows << row;
    }
    return ds;
}

PgConnection::Result PgConnection::take(PGresult *res)
{
    return Take(m_conn, res);
}

// A success status copies the rows and the affected count; PQcmdTuples is empty for statements
// without a count, which gives 0. Any other status takes the primary error message, or the
// connection's message when the result has none.
PgConnection::Result PgConnection::Take(PGconn *conn, PGresult *res)
{
    Result out;
    const ExecStatusType status = PQresultStatus(res);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY) {
        out.ok = true;
        out.rows = ToDataSet(res);
        out.affected = QByteArray(PQcmdTuples(res)).toLongLong();
    } else {
        const char *primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
        out.error = primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    }
    PQclear(res);
    return out;
}

PgConnection::Result PgConnection::exec(const QString &sql)
{
    if (!isOpen())
        return Result {false, QStringLiteral("数据库未连接"), {}, 0};
    // With no limit, PQexec buffers the whole answer; with any limit, the query is sent
    // asynchronously and read in single-row mode.
    if (m_limits.rows <= 0 && m_limits.bytes <= 0)
        return take(PQexec(m_conn, sql.toUtf8().constData()));
    if (!PQsendQuery(m_conn, sql.toUtf8().constData()))
        return Result {false, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed(), {}, 0};
    PQsetSingleRowMode(m_conn);
    return takeLimited();
}

QString PgConnection::TooManyRowsText(qint64 rows)
{
    return QStringLiteral("查询结果超过%1行,请缩小查询范围").arg(rows);
}

QString PgConnection::TooManyBytesText(qint64 bytes)
{
    // A limit of 10485760 bytes shows as 10 MB.
    return QStringLiteral("查询结果超过%1 MB,请缩小查询范围").arg(double(bytes) / (1024 * 1024));
}

PgConnection::Result PgConnection::takeLimited()
{
    // As PQexec: the rows of the last statement, or the first error. Rows arrive one at a time, so
    // an answer past a limit is stopped when it gets there, not after the database sent all of it.
    Result out;
    out.ok = true;
    QString refusal;
    qint64 bytes = 0;
    bool fresh = true; // the next row starts a statement's answer
    while (PGresult *res = PQgetResult(m_conn)) {
        const ExecStatusType status = PQresultStatus(res);
        if (!refusal.isEmpty() || !out.ok) {
            // Draining what follows a refusal or an error.
        } else if (status == PGRES_SINGLE_TUPLE) {
            if (fresh) {
                out.rows = ToDataSet(res); // its columns and this first row
                bytes = 0;
                fresh = false;
            } else {
                QVariantList row;
                row.reserve(out.rows.columns.size());
                for (int c = 0; c < out.rows.columns.size(); ++c)
                    row << Value(res, 0, c, out.rows.columns[c].type);
                out.rows.rows << row;
            }
            // Each value counts as its text length plus 16, so a row of three 5-byte values adds
            // 63.
            const int cols = PQnfields(res);
            for (int c = 0; c < cols; ++c)
                bytes += PQgetlength(res, 0, c) + 16; // and what a value costs beyond its text
            // The first row past the row limit (limit + 1 rows held), or past the byte limit,
            // refuses the answer. The partial table is dropped and a cancel asks the server to
            // stop, while the loop keeps reading until PQgetResult returns null.
            if (m_limits.rows > 0 && out.rows.rows.size() > m_limits.rows)
                refusal = TooManyRowsText(m_limits.rows);
            else if (m_limits.bytes > 0 && bytes > m_limits.bytes)
                refusal = TooManyBytesText(m_limits.bytes);
            if (!refusal.isEmpty()) {
                out.rows = RemoteDataSet();
                if (PGcancel *cancel = PQgetCancel(m_conn)) {
                    char error[256];
                    PQcancel(cancel, error, sizeof error);
                    PQfreeCancel(cancel);
                }
            }
        } else if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY) {
            // Reaching a final status while fresh is still true means no single rows came for this
            // statement. The affected count keeps the last statement's, and resetting fresh makes
            // the next statement's first row start a new table.
            if (fresh && m_limits.rows > 0 && PQntuples(res) > m_limits.rows)
                refusal = TooManyRowsText(m_limits.rows); // read whole after all
            else if (fresh)
                out.rows = ToDataSet(res); // a statement without rows, or with none
            out.affected = QByteArray(PQcmdTuples(res)).toLongLong();
            fresh = true;
        } else {
            // An error ends row taking, but the loop still drains every remaining result so the
            // connection is ready for the next query.
            const char *primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            out.ok = false;
            out.rows = RemoteDataSet();
            out.error =
                primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        }
        PQclear(res);
    }
    // A refusal and an error never both occur, since each stops processing; a refusal turns the
    // result into a failure with its text.
    if (!refusal.isEmpty()) {
        out.ok = false;
        out.error = refusal;
    }
    return out;
}

PgConnection::Result PgConnection::execParams(const QString &sql, const QStringList &params)
{
    if (!isOpen())
        return Result {false, QStringLiteral("数据库未连接"), {}, 0};
    // The UTF-8 copies live in bytes while values points into them; with null lengths and formats,
    // every parameter goes as text.
    QList<QByteArray> bytes;
    QVector<const char *> values;
    for (const QString &p : params)
        bytes << p.toUtf8();
    for (const QByteArray &b : bytes)
        values << b.constData();
    return take(PQexecParams(m_conn, sql.toUtf8().constData(), int(values.size()), nullptr,
                             values.constData(), nullptr, nullptr, 0));
}

PgConnection::Result PgConnection::execOne(const QString &sql, int deadlineMs, bool *timedOut)
{
    if (!isOpen())
        return Result {false, QStringLiteral("数据库未连接"), {}, 0};
    // This overload applies the connection's limits; the static overload without limits reads
    // answers whole.
    return ExecOne(m_conn, sql, deadlineMs, timedOut, m_limits);
}

PgConnection::Result PgConnection::ExecOne(PGconn *conn, const QString &sql, int deadlineMs, bool *timedOut)
{
    return ExecOne(conn, sql, deadlineMs, timedOut, Limits());
}

PgConnection::Result PgConnection::ExecOne(PGconn *conn, const QString &sql, int deadlineMs, bool *timedOut,
                                           const Limits &limits)
{
    if (timedOut)
        *timedOut = false;
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return Result {false, QStringLiteral("数据库未连接"), {}, 0};
    // No parameters, yet the extended protocol: a second statement in the text is an error of the
    // database's own, not something a pattern has to find.
    if (!PQsendQueryParams(conn, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        return Result {false, QString::fromUtf8(PQerrorMessage(conn)).trimmed(), {}, 0};
    const bool limited = limits.rows > 0 || limits.bytes > 0;
    // Rows one at a time under limits: an answer past them is stopped when it gets there.
    if (limited)
        PQsetSingleRowMode(conn);
    // At least 1 ms, so a zero or negative deadline expires at once instead of meaning forever.
    QDeadlineTimer deadline(qMax(1, deadlineMs));
    bool cancelled = false;
    QDeadlineTimer nextCancel;
    const auto sendCancel = [conn] {
        if (PGcancel *c = PQgetCancel(conn)) {
            char error[256];
            PQcancel(c, error, sizeof error);
            PQfreeCancel(c);
        }
    };
    const auto cancel = [&] {
        sendCancel();
        cancelled = true;
        // Should the request be lost on its way, it is sent again.
        nextCancel.setRemainingTime(1000);
    };
    // Returns once libpq can hand out a result without blocking. The first cancel goes when the
    // deadline passes, then again each second. Returns false when poll or reading the socket
    // fails.
    const auto waitReady = [&] {
        while (PQisBusy(conn)) {
            if (!cancelled && deadline.hasExpired())
                cancel();
            else if (cancelled && nextCancel.hasExpired())
                cancel();
            pollfd pfd {PQsocket(conn), POLLIN, 0};
            const qint64 wait = cancelled ? nextCancel.remainingTime() : deadline.remainingTime();
            // Waits at most a second per round. With 2500 ms left it waits 1000 ms and loops; an
            // expired timer leaves 0, so poll returns at once.
            const int n = ::poll(&pfd, 1, int(qBound(qint64(0), qint64(wait), qint64(1000))));
            if (n < 0 && errno != EINTR)
                return false;
            if (!PQconsumeInput(conn))
                return false;
        }
        return true;
    };
    Result out;
    out.ok = true;
    bool any = false;
    bool failed = false;
    bool fresh = true; // the next row starts the answer
    qint64 bytes = 0;
    QString refusal;
    // A false from waitReady ends the loop with what was gathered so far.
    while (waitReady()) {
        PGresult *res = PQgetResult(conn);
        if (!res)
            break;
        any = true;
        const ExecStatusType status = PQresultStatus(res);
        if (status == PGRES_COPY_OUT || status == PGRES_COPY_IN || status == PGRES_COPY_BOTH) {
            // The console has no use for COPY: whatever it began ends here.
            PQclear(res);
            // COPY IN is ended with an error message, and COPY OUT data is read and thrown away,
            // so the connection leaves copy mode and later results can still arrive.
            if (status == PGRES_COPY_IN || status == PGRES_COPY_BOTH)
                PQputCopyEnd(conn, "COPY is not served");
            if (status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
                char *buffer = nullptr;
                while (PQgetCopyData(conn, &buffer, 0) > 0)
                    PQfreemem(buffer);
            }
            // Only the first failure's text is kept.
            if (!failed)
                out = Result {false, QStringLiteral("不支持COPY语句"), {}, 0};
            failed = true;
            continue;
        }
        if (failed || !refusal.isEmpty()) {
            // Draining what follows an error or a refusal.
        } else if (status == PGRES_SINGLE_TUPLE) {
            if (fresh) {
                out.rows = ToDataSet(res); // its columns and this first row
                fresh = false;
            } else {
                QVariantList row;
                row.reserve(out.rows.columns.size());
                for (int c = 0; c < out.rows.columns.size(); ++c)
                    row << Value(res, 0, c, out.rows.columns[c].type);
                out.rows.rows << row;
            }
            for (int c = 0; c < PQnfields(res); ++c)
                bytes += PQgetlength(res, 0, c) + 16; // and what a value costs beyond its text
            if (limits.rows > 0 && out.rows.rows.size() > limits.rows)
                refusal = TooManyRowsText(limits.rows);
            else if (limits.bytes > 0 && bytes > limits.bytes)
                refusal = TooManyBytesText(limits.bytes);
            if (!refusal.isEmpty()) {
                out.rows = RemoteDataSet();
                // Sent once, and it does not count as the deadline cancel, so timedOut stays false
                // for a refusal.
                sendCancel();
            }
        } else if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK || status == PGRES_EMPTY_QUERY) {
            if (fresh && limits.rows > 0 && PQntuples(res) > limits.rows)
                refusal = TooManyRowsText(limits.rows);
            else if (fresh)
                out.rows = ToDataSet(res); // a statement without rows, or with none
            // Each completed statement overwrites the count, so the last one's remains.
            out.affected = QByteArray(PQcmdTuples(res)).toLongLong();
        } else {
            const char *primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            out = Result {false,
                          primary ? QString::fromUtf8(primary)
                                  : QString::fromUtf8(PQerrorMessage(conn)).trimmed(),
                          {},
                          0};
            failed = true;
        }
        PQclear(res);
    }
    // No result at all means sending or reading failed before any answer arrived.
    if (!any)
        return Result {false, QString::fromUtf8(PQerrorMessage(conn)).trimmed(), {}, 0};
    if (!refusal.isEmpty())
        return Result {false, refusal, {}, 0};
    // timedOut is set only when the deadline cancel was sent and the answer ended in an error.
    if (cancelled && !out.ok && timedOut)
        *timedOut = true;
    return out;
}
