#pragma once

#include "console/GridSource.h"

#include <QCoreApplication>

// "业务报表管理" in the console grid: the reports with the counts of their query controls and
// grants. The stored SQL is shown as text; this console never runs it.
class ReportGrid : public GridSource
{
    Q_DECLARE_TR_FUNCTIONS(ReportGrid)
public:
    enum Column { Name, AgentId, Group, Category, Status, Controls, Grants, UpdateEmp, UpdateDate, TxtSql, ColumnCount };

    QString table() const override { return QStringLiteral("w_report"); }
    QString baseCondition() const override { return QStringLiteral("1=1"); }
    int treeCode() const override { return 0; }
    QString kindColumn() const override { return QString(); }
    QString columnList() const override;
    QString orderKey() const override { return QStringLiteral("groupidsort, groupid, fcatesort, fcategory, reportname, reportid"); }
    QString subject() const override { return tr("报表"); }
    QList<GridColumn> columns() const override;
    QList<GridSearchField> searchFields() const override;
    GridRow mapRow(const RemoteDataSet &ds, int row) const override;
};
