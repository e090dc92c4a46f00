/*
 * Presents one page of HistoryRow values as five columns: date, sender, recipient, content and
 * recall state. Check marks are kept as a set of row ids, not row numbers. setRows therefore
 * clears them together with the reset, and checkedIds reports only what was ticked on the current
 * page.
 */
#include "records/HistoryPageModel.h"

#include <QColor>

void HistoryPageModel::setRows(QList<HistoryRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_checked.clear();
    endResetModel();
}

void HistoryPageModel::setAllChecked(bool checked)
{
    m_checked.clear();
    if (checked)
        for (const HistoryRow &r : std::as_const(m_rows))
            m_checked.insert(r.id);
    // A single dataChanged over column 0 of every row refreshes all check boxes. An empty page
    // emits nothing, because index(-1, 0) would be invalid.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

int HistoryPageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryPageModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant HistoryPageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const HistoryRow &r = m_rows.at(index.row());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked.contains(r.id) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ForegroundRole && index.column() == 4 && r.recallState)
        return QColor(r.recallState == 1 ? Qt::darkGreen : Qt::darkRed);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case 0:
            return r.time;
        case 1:
            return r.from;
        case 2:
            return r.to;
        case 4:
            // Example: state 2 with reason R shows "未撤回: R"; state 0 shows an empty cell.
            return r.recallState == 1 ? tr("已撤回")
                : r.recallState == 2  ? tr("未撤回: ") + r.recallReason
                                      : QString();
        // Column 3 is the content. simplified folds line breaks and runs of spaces into single
        // spaces, and the tooltip stops at 500 characters.
        default:
            // One line in the list; the whole text in the viewer.
            return role == Qt::ToolTipRole ? r.content.left(500) : QString(r.content).simplified();
        }
    }
    return {};
}

QVariant HistoryPageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const captions[] = {QT_TR_NOOP("日期"), QT_TR_NOOP("发信人"), QT_TR_NOOP("收信人"),
                                           QT_TR_NOOP("消息内容"), QT_TR_NOOP("撤回状态")};
    return section >= 0 && section < 5 ? tr(captions[section]) : QVariant();
}

Qt::ItemFlags HistoryPageModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool HistoryPageModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= m_rows.size())
        return false;
    const int id = m_rows.at(index.row()).id;
    // A value of Checked adds the id and any other value removes it; checking twice is harmless,
    // because the set holds each id once.
    if (value.toInt() == Qt::Checked)
        m_checked.insert(id);
    else
        m_checked.remove(id);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}
