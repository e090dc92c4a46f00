#pragma once

#include "console/GridSource.h"

#include <QCoreApplication>
#include <QDate>

// "系统日志" in the console grid: the server's log rows, newest first, filtered by log kind; rows
// whose errcode is not 0 are marked.
class SystemLogGrid : public GridSource
{
    Q_DECLARE_TR_FUNCTIONS(SystemLogGrid)
public:
    enum Column { CreateTime, DataTag, KindText, ErrCode, Remark, ColumnCount };

    QString table() const override { return QStringLiteral("systemlogs"); }
    QString baseCondition() const override { return QStringLiteral("1=1"); }
    int treeCode() const override { return 100; }
    QString kindColumn() const override { return QStringLiteral("datatag"); }
    QString orderKey() const override { return QStringLiteral("createtime desc, uniqid desc"); }
    QString subject() const override { return tr("日志类型"); }
    QList<GridColumn> columns() const override;
    QList<GridSearchField> searchFields() const override;
    QString searchCondition(int field, const QString &keyword) const override;
    GridRow mapRow(const RemoteDataSet &ds, int row) const override;
    // The rows written on the days from..to, both whole.
    static QString dateCondition(const QDate &from, const QDate &to);
    // "详细信息": every column of the row, "[caption]:text" a line.
    QString details(const GridRow &row) const;
};
