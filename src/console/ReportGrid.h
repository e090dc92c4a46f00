#pragma once

#include "console/GridSource.h"

#include <QCoreApplication>

#include <optional>

// "业务报表管理" in the console grid: the reports of one application with the counts of their query
// controls and grants. The stored SQL is shown as text; this console never runs it.
class ReportGrid : public GridSource
{
    Q_DECLARE_TR_FUNCTIONS(ReportGrid)
public:
    enum Column {
        Status,
        ReportId,
        GroupSort,
        Group,
        CategorySort,
        Category,
        Name,
        AuthType,
        Memo,
        Controls,
        Grants,
        UpdateEmp,
        UpdateDate,
        TxtSql,
        ColumnCount
    };

    QString table() const override { return QStringLiteral("w_report"); }
    QString baseCondition() const override { return QStringLiteral("1=1"); }
    int treeCode() const override { return 0; }
    QString kindColumn() const override { return QString(); }
    QString columnList() const override;
    QString orderKey() const override { return QStringLiteral("groupid, groupidsort, fcatesort, reportid"); }
    QString subject() const override { return tr("报表"); }
    QList<GridColumn> columns() const override;
    QList<GridSearchField> searchFields() const override;
    QString searchCondition(int field, const QString &keyword) const override;
    GridRow mapRow(const RemoteDataSet &ds, int row) const override;
    // The application whose reports are listed: " and corpid=… and agentid=…".
    static QString ApplicationCondition(const QString &corpId, int agentId);
    // One report's row as the server has it now (its editor stamped), nullopt when it is gone.
    std::optional<GridRow> fetch(qint64 reportId) const;
};
