/*
 * A table model for one recipient list, pending or sent, kept in a QList<RecipientItem> and shown
 * in status, name and extra-content columns; only the pending list's status cells have check
 * boxes. The methods that change the checked flag or the status of unknown recipients write
 * SendSMS through the model's own database handle first, then change the items and signal the
 * view. Run-progress setters (setState, setOutcome), row moves, sorting and the in-memory extra
 * setters touch only memory. ReadRecipients builds a project's items, joining each recipient's
 * extra-content rows. LoadRecipientLists splits those items into the two models by status.
 */
#include "messaging/RecipientListModel.h"

#include "data/ActionGuard.h"
#include "data/SqlHelpers.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

RecipientListModel::RecipientListModel(const QSqlDatabase &db, Kind kind, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_kind(kind)
{
}

// A full reset, so views drop their selection; the items are moved in, not copied.
void RecipientListModel::setItems(QList<RecipientItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int RecipientListModel::checkedCount() const
{
    int n = 0;
    for (const RecipientItem &i : m_items)
        n += i.checked ? 1 : 0;
    return n;
}

void RecipientListModel::setAllChecked(bool checked)
{
    // Does nothing for the sent list or an empty list.
    if (m_kind != Kind::Pending || m_items.isEmpty())
        return;
    // Failed recipients (status 2) stand in the pending list too: all but the sent ones.
    QStringList ids;
    ids.reserve(m_items.size());
    // When checking, items of status 3 (unknown outcome) are left as they are; when unchecking,
    // every item is included. For statuses 0, 2 and 3, checking touches only the first two.
    for (const RecipientItem &i : std::as_const(m_items))
        if (!checked || i.status != 3)
            ids << QString::number(i.id);
    // Happens when checking a list whose items are all of status 3; nothing is written.
    if (ids.isEmpty())
        return;
    ExecSql(m_db,
            QStringLiteral("Update SendSMS set Tag=? where Uniqid in (%1)").arg(ids.join(QLatin1Char(','))),
            {checked ? 1 : 0});
    // Memory follows the same condition as the ids written above, so the stored and shown Tags
    // agree.
    for (RecipientItem &i : m_items)
        if (!checked || i.status != 3)
            i.checked = checked;
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int RecipientListModel::unknownCount() const
{
    return int(std::count_if(m_items.cbegin(), m_items.cend(),
                             [](const RecipientItem &i) { return i.status == 3; }));
}

// Turns every unknown recipient back into unsent and checked, both stored and in memory, and
// returns how many. checkAll calls this only after the user agrees.
int RecipientListModel::checkUnknown()
{
    QStringList ids;
    for (const RecipientItem &i : std::as_const(m_items))
        if (i.status == 3)
            ids << QString::number(i.id);
    if (ids.isEmpty())
        return 0;
    ExecSql(m_db,
            QStringLiteral("Update SendSMS set Tag=1,Status=0 where Uniqid in (%1)")
                .arg(ids.join(QLatin1Char(','))));
    for (RecipientItem &i : m_items)
        if (i.status == 3) {
            i.status = 0;
            i.checked = true;
        }
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    return int(ids.size());
}

void RecipientListModel::moveFirstToEnd()
{
    if (m_items.size() < 2)
        return;
    // A destination of rowCount() means after the last row. A list of fewer than 2 rows has
    // nothing to rotate.
    beginMoveRows(QModelIndex(), 0, 0, QModelIndex(), rowCount());
    m_items.append(m_items.takeFirst());
    endMoveRows();
}

// Memory only, for showing a run's progress; a row out of range is ignored.
void RecipientListModel::setState(int row, int status, bool sending)
{
    if (row < 0 || row >= m_items.size())
        return;
    m_items[row].status = status;
    m_items[row].sending = sending;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void RecipientListModel::setOutcome(int row, int status, bool checked)
{
    if (row < 0 || row >= m_items.size())
        return;
    // Records a row's final outcome; sending is always cleared here.
    m_items[row].status = status;
    m_items[row].checked = checked;
    m_items[row].sending = false;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void RecipientListModel::setCheckedStored(int row, bool checked)
{
    if (row < 0 || row >= m_items.size())
        return;
    // A single-row Tag write, made before the in-memory flag changes.
    ExecSql(m_db, QStringLiteral("Update SendSMS Set Tag=? where uniqid=?"),
            {checked ? 1 : 0, m_items[row].id});
    m_items[row].checked = checked;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

RecipientItem RecipientListModel::takeRow(int row)
{
    // No bounds check: row must be a valid index.
    beginRemoveRows(QModelIndex(), row, row);
    RecipientItem item = m_items.takeAt(row);
    endRemoveRows();
    return item;
}

void RecipientListModel::moveRow(int from, int to)
{
    if (from < 0 || from >= m_items.size() || to < 0 || to >= m_items.size() || from == to)
        return;
    // Qt's destination is the position before the move, so moving down needs to+1. From 1 to 3
    // gives destination 4, while QList::move(1, 3) uses 3. Invalid indexes or from == to do
    // nothing.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    m_items.move(from, to);
    endMoveRows();
}

void RecipientListModel::appendItems(const QList<RecipientItem> &items)
{
    if (items.isEmpty())
        return;
    // Inserts the new rows after the last one, at rows rowCount() to rowCount()+n−1.
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(items.size()) - 1);
    m_items.append(items);
    endInsertRows();
}

void RecipientListModel::removeIds(const QSet<int> &ids)
{
    if (ids.isEmpty())
        return;
    // A few (a run's sent recipient, usually the first row) are removed as rows, so views keep
    // their selection and scroll position; many at once are one reset.
    if (ids.size() <= 8) {
        // Each id is looked up again after the previous removal, because rows shift. Ids not in
        // the list are skipped.
        for (int id : ids) {
            const int row = rowOfId(id);
            if (row < 0)
                continue;
            beginRemoveRows(QModelIndex(), row, row);
            m_items.removeAt(row);
            endRemoveRows();
        }
        return;
    }
    beginResetModel();
    m_items.removeIf([&](const RecipientItem &i) { return ids.contains(i.id); });
    endResetModel();
}

void RecipientListModel::setName(int row, const QString &name)
{
    // No bounds check: row must be valid.
    m_items[row].name = name;
    emit dataChanged(index(row, NameColumn), index(row, NameColumn));
}

void RecipientListModel::setExtra(int row, const QString &extra)
{
    // extra is the trimmed text that is displayed and sorted on; extraRaw keeps the text as given.
    m_items[row].extra = extra.trimmed();
    m_items[row].extraRaw = extra;
    emit dataChanged(index(row, ExtraColumn), index(row, ExtraColumn));
}

// Memory only; callers delete the stored rows themselves.
void RecipientListModel::clearAllExtra()
{
    if (m_items.isEmpty())
        return;
    for (RecipientItem &i : m_items) {
        i.extra.clear();
        i.extraRaw.clear();
    }
    emit dataChanged(index(0, ExtraColumn), index(rowCount() - 1, ExtraColumn));
}

void RecipientListModel::sortByColumn(int column, bool ascending)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as a view's selection and current item, are remembered by item id.
    // After sorting they are pointed at the rows where those ids now stand.
    const QModelIndexList before = persistentIndexList();
    QList<int> beforeIds;
    for (const QModelIndex &i : before)
        beforeIds << m_items[i.row()].id;
    // Any column other than status or name sorts by the trimmed extra content.
    auto key = [column](const RecipientItem &i) {
        return column == StatusColumn ? statusText(i) : column == NameColumn ? i.name : i.extra;
    };
    // stable_sort keeps items with equal keys in their earlier order. The comparison is
    // case-insensitive, and descending uses c > 0, which is still a strict ordering.
    std::stable_sort(m_items.begin(), m_items.end(), [&](const RecipientItem &a, const RecipientItem &b) {
        const int c = key(a).compare(key(b), Qt::CaseInsensitive);
        return ascending ? c < 0 : c > 0;
    });
    if (!before.isEmpty()) {
        QHash<int, int> rowOf;
        for (int r = 0; r < m_items.size(); ++r)
            rowOf.insert(m_items[r].id, r);
        QModelIndexList after;
        for (int k = 0; k < before.size(); ++k)
            after << index(rowOf.value(beforeIds[k]), before[k].column());
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int RecipientListModel::rowOfId(int id) const
{
    // A run works at the top of the pending list and appends to the sent list: look there first.
    if (!m_items.isEmpty() && m_items.first().id == id)
        return 0;
    if (!m_items.isEmpty() && m_items.last().id == id)
        return int(m_items.size()) - 1;
    for (int r = 0; r < m_items.size(); ++r)
        if (m_items[r].id == id)
            return r;
    // -1 when the id is not in this list.
    return -1;
}

QString RecipientListModel::statusText(const RecipientItem &item)
{
    // While a row is being sent, that text takes the place of the status. Status 3 adds the send
    // time when one is stored, and any value other than 1 to 3 reads as unsent.
    if (item.sending)
        return tr("正在发送");
    switch (item.status) {
    case 1:
        return tr("已发送");
    case 2:
        return tr("发送失败");
    case 3:
        return tr("结果未知") + (item.sendTime.isEmpty() ? QString() : QLatin1Char(' ') + item.sendTime);
    default:
        return tr("未发送");
    }
}

int RecipientListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no rows or columns under it.
    return parent.isValid() ? 0 : int(m_items.size());
}

int RecipientListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecipientListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const RecipientItem &item = m_items.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case StatusColumn:
            return statusText(item);
        case NameColumn:
            return item.name;
        case ExtraColumn:
            // One line in the list (a payslip has many); the whole text on hover and in the viewer.
            if (role == Qt::DisplayRole) {
                // Every run of line breaks, together with the whitespace around it, becomes two
                // spaces: "a \r\n b" shows as "a  b".
                static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
                return QString(item.extra).replace(lineBreaks, QStringLiteral("  ")).trimmed();
            }
            return item.extra;
        }
    }
    // The icon callback gets 3 while the row is being sent, and otherwise the status.
    if (role == Qt::DecorationRole && index.column() == StatusColumn && m_icons)
        return m_icons(item.sending ? 3 : item.status);
    if (role == Qt::CheckStateRole && index.column() == StatusColumn && m_kind == Kind::Pending)
        return item.checked ? Qt::Checked : Qt::Unchecked;
    // The id is returned for any column.
    if (role == Qt::UserRole)
        return item.id;
    return QVariant();
}

QVariant RecipientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case StatusColumn:
        return tr("状态");
    case NameColumn:
        return tr("收信人名称");
    case ExtraColumn:
        return tr("附加消息内容");
    }
    return QVariant();
}

Qt::ItemFlags RecipientListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_kind == Kind::Pending && index.column() == StatusColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool RecipientListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only check-state edits in the pending list's status column are accepted.
    if (role != Qt::CheckStateRole || m_kind != Kind::Pending || index.column() != StatusColumn
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    RecipientItem &item = m_items[index.row()];
    const bool checked = value.toInt() == Qt::Checked;
    // An unchanged state returns true without writing.
    if (checked == item.checked)
        return true;
    // Called from a view's event handler: a store that fails is shown, and the item keeps its state.
    if (!RunGuarded([&] {
            // Checking a recipient of unknown outcome is the user's decision to send it again.
            if (checked && item.status == 3)
                ExecSql(m_db, QStringLiteral("Update SendSMS Set Tag=1,Status=0 where uniqid=?"), {item.id});
            else
                ExecSql(m_db, QStringLiteral("Update SendSMS Set Tag=? where uniqid=?"),
                        {checked ? 1 : 0, item.id});
        }))
        return false;
    // Memory changes only after the write succeeded. The whole row is signalled, because the
    // status text and icon can change too.
    item.checked = checked;
    if (checked && item.status == 3)
        item.status = 0;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}

QList<RecipientItem> ReadRecipients(const QSqlDatabase &db, int project)
{
    QSqlQuery q(db);
    // Grouping relies on the ORDER BY. Rows are consumed once, so a forward-only query is enough.
    q.setForwardOnly(true);
    // Ordered by recipient, then by extra-content row: a recipient's rows come together and are
    // joined into its one item (the preview and the send read them joined the same way).
    ExecSql(q,
            QStringLiteral(
                "Select a.Tag,a.Status,a.Name,a.FxUserId,a.PhoneNumber,a.Uniqid,b.ExcelText,a.SendTime\r\n"
                "From SendSMS a\r\n"
                "Left join SendSMS_Content_Excel b on a.Uniqid=b.uSendSMS\r\n"
                "where a.uSendProject=?\r\n"
                "order by a.Uniqid,b.Uniqid"),
            {project});
    QList<RecipientItem> out;
    while (q.next()) {
        const int id = q.value(5).toInt();
        // A further row of the same recipient appends its text with no separator: id 7 with rows
        // "A" and "B" gives "AB". A recipient with no extra rows gets an empty string from the
        // NULL of the left join.
        if (!out.isEmpty() && out.last().id == id) {
            out.last().extra += q.value(6).toString();
            continue;
        }
        RecipientItem item;
        item.status = q.value(1).toInt();
        item.checked = q.value(0).toInt() != 0;
        item.name = q.value(2).toString().trimmed();
        item.fxUserId = q.value(3).toString().trimmed();
        item.address = q.value(4).toString().trimmed();
        item.id = id;
        item.extra = q.value(6).toString();
        item.sendTime = q.value(7).toString();
        out << std::move(item);
    }
    // Trimming waits until all rows are joined, so extraRaw keeps the joined text exactly.
    for (RecipientItem &i : out) {
        i.extraRaw = i.extra;
        i.extra = i.extra.trimmed();
    }
    return out;
}

void LoadRecipientLists(const QSqlDatabase &db, int project, RecipientListModel &pending,
                        RecipientListModel &sent)
{
    QList<RecipientItem> waiting;
    QList<RecipientItem> done;
    for (RecipientItem &item : ReadRecipients(db, project)) {
        // Unknown outcomes are loaded unchecked, so they are not resent unless the user checks
        // them.
        if (item.status == 3)
            item.checked = false;
        // Status 1 goes to the sent list and 0, 2 and 3 go to pending. Rows with any other status
        // are in neither model. Both lists keep Uniqid order.
        if (item.status >= 0 && item.status <= 3)
            (item.status == 1 ? done : waiting).append(std::move(item));
    }
    pending.setItems(std::move(waiting));
    sent.setItems(std::move(done));
}
