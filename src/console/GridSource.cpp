#include "console/GridSource.h"

#include "console/RemoteSql.h"

QString GridSource::searchCondition(int field, const QString &keyword) const
{
    const QList<GridSearchField> fields = searchFields();
    if (field < 0 || field >= fields.size())
        return QString();
    // Integer columns are compared as text, so every column searches alike.
    return QStringLiteral(" and cast(") + fields[field].column + QStringLiteral(" as text) like ")
        + SqlLikeContains(keyword);
}
