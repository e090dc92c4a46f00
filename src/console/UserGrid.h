#pragma once

#include "console/GridSource.h"

#include <QCoreApplication>

// "权限管理" in the console grid: the console's users (read through the console's SQL, without the
// password) with the functions each holds.
class UserGrid : public GridSource
{
    Q_DECLARE_TR_FUNCTIONS(UserGrid)
public:
    enum Column { UserId, UserName, Status, CreateTime, Functions, ColumnCount };

    QString table() const override { return QStringLiteral("users"); }
    QString baseCondition() const override { return QStringLiteral("isdel=0"); }
    int treeCode() const override { return 0; }
    QString kindColumn() const override { return QString(); }
    QString columnList() const override;
    QString orderKey() const override { return QStringLiteral("uniqid"); }
    QString subject() const override { return tr("用户"); }
    QList<GridColumn> columns() const override;
    QList<GridSearchField> searchFields() const override;
    GridRow mapRow(const RemoteDataSet &ds, int row) const override;
};
