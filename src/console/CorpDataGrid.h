#pragma once

#include "console/CorpDataLookups.h"
#include "console/CorpDataStore.h"
#include "console/GridSource.h"

#include <QCoreApplication>
#include <QDate>

// The business data centre's part of the console grid: the live rows of corpdata of the current
// corporation, by start time, filtered by data kind.
class CorpDataGrid : public GridSource
{
    Q_DECLARE_TR_FUNCTIONS(CorpDataGrid)
public:
    // Columns of a row: cells by position.
    enum Column {
        CreateTime,
        StartTime,
        ExpireTime,
        DataTag,
        KindText,
        Keyword,
        AgentId,
        AgentName,
        UserId,
        UserName,
        Title,
        TemplateId,
        TemplateName,
        Content,
        ColumnCount
    };
    // The date kinds of the range box.
    enum DateKind { Created, Starts, Expires, NeverExpires };

    QString table() const override { return QStringLiteral("corpdata"); }
    QString baseCondition() const override;
    int treeCode() const override { return 10; }
    QString kindColumn() const override { return QStringLiteral("datatag"); }
    QString orderKey() const override { return QStringLiteral("starttime desc, uniqid desc"); }
    QString subject() const override { return tr("业务数据"); }
    QList<GridColumn> columns() const override;
    QList<GridSearchField> searchFields() const override;
    QString searchCondition(int field, const QString &keyword) const override;
    void loadLookups() override { m_lookups.load(); }
    GridRow mapRow(const RemoteDataSet &ds, int row) const override;

    // " and …" for the date kind and the whole days from..to.
    static QString dateCondition(int kind, const QDate &from, const QDate &to);

    // A saved record as a row of the list, and back.
    GridRow rowOf(const CorpDataRecord &record, qint64 createTime) const;
    static CorpDataRecord recordOf(const GridRow &row);

    const CorpDataLookups &lookups() const { return m_lookups; }
    CorpDataLookups &lookups() { return m_lookups; }

private:
    CorpDataLookups m_lookups;
};
