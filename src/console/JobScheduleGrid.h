#pragma once

#include "console/CorpDataLookups.h"
#include "console/GridSource.h"

#include <QCoreApplication>

// The job schedule on the console grid: the live jobschedule rows by job kind. The next run is the
// one the server's job runner reckons on its own clock (its nexttime column), never this computer's.
class JobScheduleGrid : public GridSource
{
    Q_DECLARE_TR_FUNCTIONS(JobScheduleGrid)
public:
    // Cells of a row, in list order; the last two are kept but not shown.
    enum Column {
        No,
        DataTag,
        KindText,
        Name,
        Enabled,
        Status,
        Result,
        LastTime,
        NextTime,
        Document,
        JobTag
    };

    QString table() const override { return QStringLiteral("jobschedule"); }
    QString baseCondition() const override { return QStringLiteral("isdel=0"); }
    int treeCode() const override { return 30; }
    QString kindColumn() const override { return QStringLiteral("datatag"); }
    QString orderKey() const override { return QStringLiteral("uniqid"); }
    QString subject() const override { return tr("作业类型"); }
    QList<GridColumn> columns() const override;
    QList<GridSearchField> searchFields() const override;
    QString searchCondition(int field, const QString &keyword) const override;
    void loadLookups() override;
    GridRow mapRow(const RemoteDataSet &ds, int row) const override;

    // The kinds a job may have (value NM, caption), in menu order.
    const QList<LookupEntry> &kinds() const { return m_kinds; }
    QString kindText(int kind) const;

    static QString statusText(qint64 status);
    static QString enabledText(bool enabled);
    // The viewer's text of a row: "[caption   ]:cell" for the columns from "NO" to the last result.
    QString details(const GridRow &row) const;

private:
    QList<LookupEntry> m_kinds;
};
