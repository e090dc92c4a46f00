#pragma once

#include "console/GridSource.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QList>

#include <memory>
#include <optional>

class QStandardItemModel;
class QStandardItem;

// The console grid: one page of a server table through the remote link, with a check box per row,
// the filter tree of _mainmenu nodes, a field-and-keyword search and further conditions of the
// window. Paging clamps without reloading. Link errors are thrown (RemoteError) and leave the rows
// as they were; the window shows them.
class RemoteGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int NmRole = Qt::UserRole + 1;
    static constexpr int UpperNmRole = Qt::UserRole + 2;
    static constexpr int DefaultPageSize = 100;
    static constexpr int AllRowsPageSize = 100000; // "无": every row on one page

    explicit RemoteGridModel(std::unique_ptr<GridSource> source, QObject *parent = nullptr);
    ~RemoteGridModel() override;

    GridSource &source() const { return *m_source; }
    QStandardItemModel *filterTree() const { return m_tree; }

    // The tree of the source's _mainmenu family, every node checked.
    void loadTree();
    // Page 1 of the lookups, the tree and the list.
    void refreshAll();
    // The current page again with the current filter and search. False when nothing of the tree is
    // checked (after the warning) and the rows stay as they were.
    bool reload();
    // The next or previous page; past either end the page is clamped and nothing is loaded. True
    // when it loaded.
    bool nextPage();
    bool previousPage();

    // Conditions of the next reload.
    void setSearch(int field, const QString &keyword);
    void setExtraCondition(const QString &condition) { m_extra = condition; }
    // Instead of the tree (the command line): only these kinds; nullopt goes back to the tree.
    void setFixedKinds(const std::optional<QList<int>> &kinds) { m_fixedKinds = kinds; }
    void setPage(int page) { m_page = qMax(1, page); }
    void setPageSize(int rows) { m_pageSize = qMax(1, rows); }

    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    int pageCount() const { return m_pageCount; }
    qint64 recordCount() const { return m_recordCount; }
    // " 第 p 页 共 n 页  [总记录数: r]"
    QString statusText() const;
    QString lastStatement() const { return m_lastStatement; }

    void setTreeChecked(bool checked);
    void setAllChecked(bool checked);
    void setChecked(int row, bool checked);
    bool isChecked(int row) const { return m_checked.value(row); }
    QList<qint64> checkedIds() const;
    const GridRow &gridRow(int row) const { return m_rows[row]; }
    int rowOfId(qint64 id) const;

    // A row saved by the window: added at the end (one more record), or rewritten in place.
    void appendGridRow(const GridRow &row);
    void replaceGridRow(int row, const GridRow &value);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void statusChanged(const QString &text);

private:
    // The NM list of the fully checked nodes; nullopt when every node is checked.
    std::optional<QList<int>> checkedKinds() const;
    void treeItemChanged(QStandardItem *item);
    bool reloadOrStay(int previousPage);

    std::unique_ptr<GridSource> m_source;
    QList<GridColumn> m_columns;
    QStandardItemModel *m_tree;
    QList<GridRow> m_rows;
    QList<bool> m_checked;
    int m_page = 1;
    int m_pageSize = DefaultPageSize;
    int m_pageCount = 0;
    qint64 m_recordCount = 0;
    int m_field = 0;
    QString m_keyword;
    QString m_extra;
    std::optional<QList<int>> m_fixedKinds;
    QString m_lastStatement;
    bool m_settingTree = false;
};
