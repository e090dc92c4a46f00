#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The local database's tables: the base tables a new file starts with, and the upgrade steps that
// bring a file of any earlier version to the current schema. Errors are thrown as SqlError.
class LocalSchema
{
public:
    static bool isNew(const QSqlDatabase &db);
    static void createBaseTables(const QSqlDatabase &db);
    static void upgrade(const QSqlDatabase &db);

    static bool tableExists(const QSqlDatabase &db, const QString &table);
    static bool columnExists(const QSqlDatabase &db, const QString &table, const QString &column);
    // "Create Table" + lines, closed by the identity column every program-made table ends with.
    static QString createTable(const QString &table, const QStringList &columnLines);

    // The greeting categories seeded with the greeting tables, in their display order.
    static QStringList greetingCategories();
};
