/*
 * Wraps Qt SQL calls so that every failure becomes a thrown SqlError carrying the driver's
 * message, and adds transaction helpers and a paged-select builder for the corporate server.
 * Statements run either as literal text or with values bound to placeholders, and null texts are
 * turned into empty ones before binding.
 */
#include "data/SqlHelpers.h"

#include "data/SqlError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString QuoteSql(const QString &s)
{
    QString out = s;
    // For example, it's becomes it''s; the caller still adds the surrounding quotes.
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

QString SqlErrorText(const QSqlQuery &query)
{
    const QSqlError e = query.lastError();
    const QString db = e.databaseText().trimmed();
    // The driver's own message is preferred, and Qt's combined text is used only when the driver
    // gave none.
    return db.isEmpty() ? e.text().trimmed() : db;
}

void ExecSql(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw SqlError(SqlErrorText(query));
}

QVariant BindableValue(const QVariant &v)
{
    // A null QString would bind as SQL NULL; the columns hold texts that are never NULL.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

void ExecSql(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!query.prepare(sql))
        throw SqlError(SqlErrorText(query));
    for (const QVariant &v : values)
        query.addBindValue(BindableValue(v));
    if (!query.exec())
        throw SqlError(SqlErrorText(query));
}

void ExecPrepared(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // Preparing only when the text has changed lets a loop reuse one compiled statement; values
    // are bound by position, so their count must match the placeholders.
    if (query.lastQuery() != sql && !query.prepare(sql))
        throw SqlError(SqlErrorText(query));
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, BindableValue(values.at(i)));
    if (!query.exec())
        throw SqlError(SqlErrorText(query));
    // Reset, not finalized: it holds no lock until its next run.
    query.finish();
}

void ExecSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    if (values.isEmpty())
        ExecSql(query, sql);
    else
        ExecSql(query, sql, values);
}

QVariant QueryScalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (values.isEmpty())
        ExecSql(query, sql);
    else
        ExecSql(query, sql, values);
    // A statement that returns no rows yields an invalid QVariant rather than throwing.
    return query.next() ? query.value(0) : QVariant();
}

void BeginTransaction(const QSqlDatabase &db)
{
    // This is a copy of the handle, because transaction() is not const; the copy shares the same
    // connection.
    QSqlDatabase conn = db;
    if (!conn.transaction())
        throw SqlError(conn.lastError().text());
}

void CommitTransaction(const QSqlDatabase &db)
{
    QSqlDatabase conn = db;
    if (!conn.commit()) {
        const QString text = conn.lastError().text();
        // A failed commit is rolled back before the error is thrown, so the connection is not left
        // inside an open transaction.
        conn.rollback();
        throw SqlError(text);
    }
}

void RollbackTransaction(const QSqlDatabase &db)
{
    QSqlDatabase conn = db;
    conn.rollback();
}

QString BuildPagedSelect(const QString &table, const QString &fields, const QString &where,
                         const QString &order, int page, int pageSize, const QString &outerOrder)
{
    qint64 first = 0;
    qint64 last = pageSize;
    // Row numbers start at 1, so page 0 and page 1 both select rows 1 to pageSize, and page 3 of
    // 20 gives rows 41 to 60. The products are computed in 64 bits so large pages cannot overflow
    // int.
    if (page > 1) {
        first = qint64(page - 1) * pageSize + 1;
        last = qint64(page) * pageSize;
    }
    // The row-number alias stays unquoted: PostgreSQL folds it, and a quoted 'ROWS_NO' is a syntax error
    // there.
    QString sql = QLatin1String("SELECT * FROM (SELECT ") + (fields.isEmpty() ? QStringLiteral("*") : fields)
        + QLatin1String(",ROW_NUMBER() OVER (ORDER BY ") + order + QLatin1String(") AS ROWS_NO ")
        + QLatin1String("FROM ") + table;
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + where;
    sql += QLatin1String(") a \r\nWHERE ROWS_NO BETWEEN ") + QString::number(first) + QLatin1String(" AND ")
        + QString::number(last);
    if (!outerOrder.isEmpty())
        sql += QLatin1String(" order by ") + outerOrder;
    return sql;
}
