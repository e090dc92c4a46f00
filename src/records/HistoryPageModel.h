/*
 * Shows one page of history rows in five columns and remembers check marks by row id, so ticks
 * follow rows rather than positions.
 */
#pragma once

#include "records/HistoryStore.h"

#include <QAbstractTableModel>
#include <QSet>

// One page of the history list: 日期, 发信人, 收信人, 消息内容, with a check mark per row.
class HistoryPageModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<HistoryRow> rows);
    const QList<HistoryRow> &rows() const { return m_rows; }
    // Returns a copy of the checked set, so a caller may keep it after setRows clears the model's
    // own.
    QSet<int> checkedIds() const { return m_checked; }
    void setAllChecked(bool checked);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    // List order is display order. setData only adds ids of rows in m_rows, and setRows empties
    // m_checked.
    QList<HistoryRow> m_rows;
    QSet<int> m_checked;
};
