#pragma once

#include <QScopeGuard>
#include <QString>
#include <QVariantList>

class QSqlQuery;
class QSqlDatabase;

// Doubles every single quote: the literal escape for SQL text sent to the corporate server.
QString QuoteSql(const QString &s);

// Replaces the query's text and executes it; throws SqlError on failure.
void ExecSql(QSqlQuery &query, const QString &sql);
// As ExecSql, with outside values bound in order to the "?" placeholders.
void ExecSql(QSqlQuery &query, const QString &sql, const QVariantList &values);

// A value ready to bind: an empty (null) text binds as '' rather than NULL.
QVariant BindableValue(const QVariant &v);
// Runs a statement kept prepared in query across calls (prepared on first use): for statements run
// once per item of a long loop. Errors are thrown as SqlError.
void ExecPrepared(QSqlQuery &query, const QString &sql, const QVariantList &values);

// Runs one statement on its own query; throws SqlError on failure.
void ExecSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// A single value of the first row's first column, or an invalid QVariant when no row came back.
QVariant QueryScalar(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// Runs fn inside one transaction; rolls back and rethrows when it throws.
template<typename Fn> void InTransaction(const QSqlDatabase &db, Fn &&fn);

// Paged select for the corporate server (PostgreSQL): rows first..last of the numbered inner select.
QString BuildPagedSelect(const QString &table, const QString &fields, const QString &where,
                         const QString &order, int page, int pageSize, const QString &outerOrder);

QString SqlErrorText(const QSqlQuery &query);

void BeginTransaction(const QSqlDatabase &db);
void CommitTransaction(const QSqlDatabase &db);
void RollbackTransaction(const QSqlDatabase &db);

template<typename Fn> void InTransaction(const QSqlDatabase &db, Fn &&fn)
{
    BeginTransaction(db);
    // Whatever fn throws rolls the transaction back on its way out.
    auto rollback = qScopeGuard([&db] { RollbackTransaction(db); });
    fn();
    rollback.dismiss();
    CommitTransaction(db);
}
