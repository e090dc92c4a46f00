#pragma once

#include "console/CorpDataLookups.h"
#include "console/GridSource.h"

#include <QCoreApplication>
#include <QDate>

// The message centre's log page on the console grid: the live wx_messages rows of the current
// corporation, newest first, filtered by message kind and creation day.
class MessageLogGrid : public GridSource
{
    Q_DECLARE_TR_FUNCTIONS(MessageLogGrid)
public:
    QString table() const override { return QStringLiteral("wx_messages"); }
    QString baseCondition() const override;
    int treeCode() const override { return 20; }
    QString kindColumn() const override { return QStringLiteral("datatag"); }
    QString orderKey() const override { return QStringLiteral("createtime desc, uniqid desc"); }
    QString subject() const override { return tr("消息中心"); }
    QList<GridColumn> columns() const override;
    QList<GridSearchField> searchFields() const override;
    QString searchCondition(int field, const QString &keyword) const override;
    void loadLookups() override { m_lookups.load(); }
    GridRow mapRow(const RemoteDataSet &ds, int row) const override;

    // The viewer's text of a row: "[caption ]:cell" for every list column.
    QString details(const GridRow &row) const;

    // " and createtime between …" for the whole days from..to.
    static QString dateCondition(const QDate &from, const QDate &to);

private:
    CorpDataLookups m_lookups;
};
