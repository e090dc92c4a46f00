#include "messaging/RecipientListModel.h"

#include "data/ActionGuard.h"
#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QVariant>

RecipientListModel::RecipientListModel(const QSqlDatabase &db, Kind kind, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_kind(kind)
{
}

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
    if (m_kind != Kind::Pending || m_items.isEmpty())
        return;
    // Failed recipients (status 2) stand in the pending list too: all but the sent ones.
    InTransaction(m_db, [&] {
        QStringList ids;
        ids.reserve(m_items.size());
        for (const RecipientItem &i : std::as_const(m_items))
            ids << QString::number(i.id);
        ExecSql(
            m_db,
            QStringLiteral("Update SendSMS set Tag=? where Uniqid in (%1)").arg(ids.join(QLatin1Char(','))),
            {checked ? 1 : 0});
    });
    for (RecipientItem &i : m_items)
        i.checked = checked;
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::CheckStateRole});
}

void RecipientListModel::moveFirstToEnd()
{
    if (m_items.size() < 2)
        return;
    beginMoveRows(QModelIndex(), 0, 0, QModelIndex(), rowCount());
    m_items.append(m_items.takeFirst());
    endMoveRows();
}

QString RecipientListModel::statusText(const RecipientItem &item)
{
    if (item.sending)
        return tr("正在发送");
    switch (item.status) {
    case 1:
        return tr("已发送");
    case 2:
        return tr("发送失败");
    default:
        return tr("未发送");
    }
}

int RecipientListModel::rowCount(const QModelIndex &parent) const
{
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
            return item.extra;
        }
    }
    if (role == Qt::CheckStateRole && index.column() == StatusColumn && m_kind == Kind::Pending)
        return item.checked ? Qt::Checked : Qt::Unchecked;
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
    if (role != Qt::CheckStateRole || m_kind != Kind::Pending || index.column() != StatusColumn
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    RecipientItem &item = m_items[index.row()];
    const bool checked = value.toInt() == Qt::Checked;
    if (checked == item.checked)
        return true;
    // Called from a view's event handler: a store that fails is shown, and the item keeps its state.
    if (!RunGuarded([&] {
            ExecSql(m_db, QStringLiteral("Update SendSMS Set Tag=? where uniqid=?"),
                    {checked ? 1 : 0, item.id});
        }))
        return false;
    item.checked = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

void LoadRecipientLists(const QSqlDatabase &db, int project, RecipientListModel &pending,
                        RecipientListModel &sent)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ExecSql(q,
            QStringLiteral("Select a.Tag,a.Status,a.Name,a.FxUserId,a.PhoneNumber,a.Uniqid,b.ExcelText\r\n"
                           "From SendSMS a\r\n"
                           "Left join SendSMS_Content_Excel b on a.Uniqid=b.uSendSMS\r\n"
                           "where a.uSendProject=?"),
            {project});
    QList<RecipientItem> waiting;
    QList<RecipientItem> done;
    while (q.next()) {
        RecipientItem item;
        item.status = q.value(1).toInt();
        if (item.status < 0 || item.status > 2)
            continue;
        item.checked = q.value(0).toInt() != 0;
        item.name = q.value(2).toString().trimmed();
        item.address = q.value(4).toString().trimmed();
        item.id = q.value(5).toInt();
        item.extra = q.value(6).toString().trimmed();
        (item.status == 1 ? done : waiting).append(std::move(item));
    }
    pending.setItems(std::move(waiting));
    sent.setItems(std::move(done));
}
