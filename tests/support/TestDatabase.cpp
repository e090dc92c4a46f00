/*
 * Opens the folder's database at construction and records whether it opened; count() counts a
 * query's rows by wrapping it as a subquery.
 */
#include "TestDatabase.h"

#include "data/SqlHelpers.h"

TestDatabase::TestDatabase()
    : m_data(std::make_unique<TADOMain>(m_folder.paths()))
{
    m_open = m_data->open();
}

int TestDatabase::count(const QString &sql) const
{
    return QueryScalar(db(), QStringLiteral("select count(*) from (") + sql + QStringLiteral(")")).toInt();
}

QVariant TestDatabase::scalar(const QString &sql) const
{
    return QueryScalar(db(), sql);
}
