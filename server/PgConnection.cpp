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
        return QVariant(text == "t");
    case RemoteDataSet::Type::DateTime: {
        QString s = QString::fromLatin1(text);
        s.replace(QLatin1Char(' '), QLatin1Char('T'));
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(s.left(19), Qt::ISODate);
        return dt.isValid() ? QVariant(dt.toLocalTime()) : QVariant(QString::fromLatin1(text));
    }
    case RemoteDataSet::Type::Bytes: {
        size_t len = 0;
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
    m_conn = nullptr;
}

bool PgConnection::open(const Params &params, QString *error)
{
    QList<QByteArray> keys {"dbname", "application_name", "client_encoding", "connect_timeout", "options"};
    QList<QByteArray> values {params.database.toUtf8(), "TolvServer", "UTF8", "10",
                              ("-c client_min_messages=warning " + params.options).trimmed().toUtf8()};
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
    QVector<const char *> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k << keys[i].constData();
        v << values[i].constData();
    }
    k << nullptr;
    v << nullptr;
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
    return take(PQexec(m_conn, sql.toUtf8().constData()));
}

PgConnection::Result PgConnection::execParams(const QString &sql, const QStringList &params)
{
    if (!isOpen())
        return Result {false, QStringLiteral("数据库未连接"), {}, 0};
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
    return ExecOne(m_conn, sql, deadlineMs, timedOut);
}

PgConnection::Result PgConnection::ExecOne(PGconn *conn, const QString &sql, int deadlineMs, bool *timedOut)
{
    if (timedOut)
        *timedOut = false;
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return Result {false, QStringLiteral("数据库未连接"), {}, 0};
    // No parameters, yet the extended protocol: a second statement in the text is an error of the
    // database's own, not something a pattern has to find.
    if (!PQsendQueryParams(conn, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        return Result {false, QString::fromUtf8(PQerrorMessage(conn)).trimmed(), {}, 0};
    QDeadlineTimer deadline(qMax(1, deadlineMs));
    bool cancelled = false;
    QDeadlineTimer nextCancel;
    const auto cancel = [&] {
        if (PGcancel *c = PQgetCancel(conn)) {
            char error[256];
            PQcancel(c, error, sizeof error);
            PQfreeCancel(c);
        }
        cancelled = true;
        // Should the request be lost on its way, it is sent again.
        nextCancel.setRemainingTime(1000);
    };
    while (PQisBusy(conn)) {
        if (!cancelled && deadline.hasExpired())
            cancel();
        else if (cancelled && nextCancel.hasExpired())
            cancel();
        pollfd pfd {PQsocket(conn), POLLIN, 0};
        const qint64 wait = cancelled ? nextCancel.remainingTime() : deadline.remainingTime();
        const int n = ::poll(&pfd, 1, int(qBound(qint64(0), qint64(wait), qint64(1000))));
        if (n < 0 && errno != EINTR)
            break;
        if (!PQconsumeInput(conn))
            break;
    }
    Result out;
    bool first = true;
    while (PGresult *res = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(res);
        if (status == PGRES_COPY_OUT || status == PGRES_COPY_IN || status == PGRES_COPY_BOTH) {
            // The console has no use for COPY: whatever it began ends here.
            PQclear(res);
            if (status == PGRES_COPY_IN || status == PGRES_COPY_BOTH)
                PQputCopyEnd(conn, "COPY is not served");
            if (status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
                char *buffer = nullptr;
                while (PQgetCopyData(conn, &buffer, 0) > 0)
                    PQfreemem(buffer);
            }
            if (first)
                out = Result {false, QStringLiteral("不支持COPY语句"), {}, 0};
            first = false;
            continue;
        }
        Result r = Take(conn, res);
        if (first)
            out = std::move(r);
        first = false;
    }
    if (first)
        out = Result {false, QString::fromUtf8(PQerrorMessage(conn)).trimmed(), {}, 0};
    if (cancelled && !out.ok) {
        if (timedOut)
            *timedOut = true;
    }
    return out;
}
