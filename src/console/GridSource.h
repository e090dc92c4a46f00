#pragma once

#include "link/RemoteDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

// One column of a console grid: caption and width (0: kept, not shown).
struct GridColumn
{
    QString caption;
    int width = 80;
};

// A searchable column: the list caption the user picks and the server column it searches.
struct GridSearchField
{
    QString caption;
    QString column;
};

// One row as a grid shows it: the cells by column and the row's key.
struct GridRow
{
    QStringList cells;
    qint64 id = 0;
    bool alert = false; // shown in red (a failure the row records)
};

// What one console list window supplies to the shared grid: its table and columns, its filter tree,
// its searches and how a record becomes a row. Everything else (paging, the tree filter, checks,
// the busy and status texts) is RemoteGridModel's.
class GridSource
{
public:
    virtual ~GridSource() = default;

    virtual QString table() const = 0;
    virtual QString baseCondition() const = 0;
    // The _mainmenu family of the filter tree (codeid); 0 for a window without one.
    virtual int treeCode() const = 0;
    // The column the tree's checked NM numbers filter.
    virtual QString kindColumn() const = 0;
    virtual QString columnList() const { return QStringLiteral("*"); }
    virtual QString orderKey() const = 0;
    // What the tree holds, for the caption of its check box and the warning when nothing is checked.
    virtual QString subject() const = 0;
    virtual QList<GridColumn> columns() const = 0;
    virtual QList<GridSearchField> searchFields() const = 0;
    // The condition (beginning " and ") for a keyword, already trimmed, in the given search field.
    // The default finds rows whose column contains the keyword as typed.
    virtual QString searchCondition(int field, const QString &keyword) const;
    // Lookup lists the rows are shown with; loaded before the first page of every show.
    virtual void loadLookups() { }
    virtual GridRow mapRow(const RemoteDataSet &ds, int row) const = 0;
};
