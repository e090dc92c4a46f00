/*
 * Holds one page of rows from a GridSource together with a parallel list of row check states and a
 * checkable filter tree of _mainmenu nodes. refreshAll loads the lookups, rebuilds the tree and
 * reloads page 1. reload combines the base condition, the kinds from the fixed list or the tree,
 * the extra condition and the search into one condition, counts the rows, then selects the page
 * and resets the rows. The setters only store values for the next reload. m_settingTree is set
 * while the code itself changes check states, so that treeItemChanged does not react to them.
 */
#include "console/RemoteGridModel.h"

#include "console/RemoteHelpers.h"
#include "data/Prompt.h"
#include "data/SqlHelpers.h"

#include <QColor>
#include <QScopeGuard>
#include <QStandardItemModel>

#include <functional>

// The columns are taken once here, so later changes in the source's columns are not seen.
RemoteGridModel::RemoteGridModel(std::unique_ptr<GridSource> source, QObject *parent)
    : QAbstractTableModel(parent)
    , m_source(std::move(source))
    , m_columns(m_source->columns())
    , m_tree(new QStandardItemModel(this))
{
    connect(m_tree, &QStandardItemModel::itemChanged, this, &RemoteGridModel::treeItemChanged);
}

void RemoteGridModel::treeItemChanged(QStandardItem *item)
{
    // setCheckState below fires itemChanged again; without this guard every changed child would
    // start its own pass.
    if (m_settingTree)
        return;
    m_settingTree = true;
    // A node's state goes down to its children, and its parents show whether all, some or none
    // of theirs are checked.
    const Qt::CheckState state = item->checkState();
    // A partial state is never pushed down, since it only describes the children.
    if (state != Qt::PartiallyChecked) {
        std::function<void(QStandardItem *)> down = [&](QStandardItem *node) {
            for (int r = 0; r < node->rowCount(); ++r) {
                node->child(r)->setCheckState(state);
                down(node->child(r));
            }
        };
        down(item);
    }
    // Each ancestor is recomputed from its children, bottom up. With three children, two checked
    // and one unchecked, the parent becomes partly checked.
    for (QStandardItem *p = item->parent(); p; p = p->parent()) {
        int checked = 0, unchecked = 0;
        for (int r = 0; r < p->rowCount(); ++r) {
            const Qt::CheckState s = p->child(r)->checkState();
            checked += s == Qt::Checked;
            unchecked += s == Qt::Unchecked;
        }
        p->setCheckState(checked == p->rowCount()         ? Qt::Checked
                             : unchecked == p->rowCount() ? Qt::Unchecked
                                                          : Qt::PartiallyChecked);
    }
    m_settingTree = false;
}

RemoteGridModel::~RemoteGridModel() = default;

void RemoteGridModel::loadTree()
{
    // A source without a tree keeps its tree as it is.
    if (m_source->treeCode() == 0)
        return;
    const std::optional<RemoteDataSet> ds = remote_query(
        QStringLiteral("select * from _mainmenu where codeid=") + QString::number(m_source->treeCode())
        + QStringLiteral(" and isdel=0 order by orderid"));
    // Clearing comes before the result check, so a failed read leaves an empty tree. checkedKinds
    // then counts no nodes and applies no kind filter.
    m_tree->clear();
    if (!ds)
        return;
    QList<QStandardItem *> items;
    QHash<qint64, QStandardItem *> byNm;
    for (int r = 0; r < ds->rowCount(); ++r) {
        const qint64 nm = ds->integer(r, QStringLiteral("nm"));
        QString caption = ds->text(r, QStringLiteral("caption")).trimmed();
        if (ds->integer(r, QStringLiteral("isshownm")) != 0)
            caption = QString::number(nm) + QLatin1Char(' ') + caption;
        if (nm == 0)
            caption = QCoreApplication::applicationName() + QLatin1Char(' ')
                + QCoreApplication::applicationVersion();
        auto *item = new QStandardItem(caption);
        item->setData(nm, NmRole);
        item->setData(ds->integer(r, QStringLiteral("uppernm")), UpperNmRole);
        item->setEditable(false);
        item->setCheckable(true);
        item->setCheckState(Qt::Checked);
        items << item;
        // When NM values repeat, the first node with that NM becomes the parent for that value.
        if (!byNm.contains(nm))
            byNm.insert(nm, item);
    }
    // Every node goes under the node whose NM is its UpperNM; the others stay at the top.
    for (QStandardItem *item : items) {
        // Every item exists before any is placed, so a parent listed after its child still takes
        // it. The self check keeps a node that names itself as parent at the top.
        QStandardItem *parent = byNm.value(item->data(UpperNmRole).toLongLong());
        if (parent && parent != item)
            parent->appendRow(item);
        else
            m_tree->appendRow(item);
    }
}

void RemoteGridModel::refreshAll()
{
    m_source->loadLookups();
    // The page goes back to 1 before the reload.
    m_page = 1;
    loadTree();
    reload();
}

std::optional<QList<int>> RemoteGridModel::checkedKinds() const
{
    QList<int> kinds;
    int total = 0;
    std::function<void(QStandardItem *)> walk = [&](QStandardItem *item) {
        // total counts every node while kinds holds only the fully checked ones; if they are
        // equal, everything is checked and no kind filter is needed.
        ++total;
        // A partly checked parent does not count.
        if (item->checkState() == Qt::Checked)
            kinds << item->data(NmRole).toInt();
        for (int r = 0; r < item->rowCount(); ++r)
            walk(item->child(r));
    };
    for (int r = 0; r < m_tree->rowCount(); ++r)
        walk(m_tree->item(r));
    if (kinds.size() == total)
        return std::nullopt;
    return kinds;
}

bool RemoteGridModel::reload()
{
    QString condition = m_source->baseCondition();
    // Fixed kinds take the place of the tree completely.
    std::optional<QList<int>> kinds = m_fixedKinds;
    if (!kinds)
        kinds = checkedKinds();
    if (kinds) {
        if (kinds->isEmpty()) {
            Prompt::instance().warning(tr("提示"), tr("请勾选左侧") + m_source->subject() + tr("列表."));
            return false;
        }
        QStringList list;
        // Kinds are quoted as text, so for example the filter reads datatag in ('9810','9820').
        for (int k : *kinds)
            list << QLatin1Char('\'') + QString::number(k) + QLatin1Char('\'');
        condition += QStringLiteral(" and ") + m_source->kindColumn() + QStringLiteral(" in (")
            + list.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    condition += m_extra;
    const QString keyword = m_keyword.trimmed();
    if (!keyword.isEmpty())
        condition += m_source->searchCondition(m_field, keyword);

    // A negative count is read as 0. Pages round up, so 250 rows at 100 per page give 3 pages, and
    // 0 rows give 0 pages.
    const qint64 count = qMax<qint64>(0, remote_count(m_source->table(), condition));
    const int pages = int((count + m_pageSize - 1) / m_pageSize);
    m_lastStatement = BuildPagedSelect(m_source->table(), m_source->columnList(), condition,
                                       m_source->orderKey(), m_page, m_pageSize, QStringLiteral("ROWS_NO"));
    const std::optional<RemoteDataSet> ds = remote_query(m_lastStatement);
    // The counts are set only after both requests, so an exception from either leaves the rows and
    // counts as they were. A missing result set still updates the counts but keeps the old rows.
    m_recordCount = count;
    m_pageCount = pages;
    if (ds) {
        beginResetModel();
        m_rows.clear();
        for (int r = 0; r < ds->rowCount(); ++r)
            m_rows << m_source->mapRow(*ds, r);
        // Every reload starts with all rows unchecked.
        m_checked = QList<bool>(m_rows.size(), false);
        endResetModel();
    }
    emit statusChanged(statusText());
    return true;
}

bool RemoteGridModel::nextPage()
{
    // With 0 pages the clamp still leaves page 1.
    if (m_page + 1 > m_pageCount) {
        m_page = qMax(1, m_pageCount);
        return false;
    }
    ++m_page;
    return reloadOrStay(m_page - 1);
}

bool RemoteGridModel::previousPage()
{
    if (m_page - 1 < 1) {
        m_page = 1;
        return false;
    }
    --m_page;
    return reloadOrStay(m_page + 1);
}

bool RemoteGridModel::reloadOrStay(int previousPage)
{
    // A page that could not be read is not the page shown.
    auto restore = qScopeGuard([this, previousPage] { m_page = previousPage; });
    if (!reload())
        return false;
    restore.dismiss();
    return true;
}

void RemoteGridModel::setSearch(int field, const QString &keyword)
{
    m_field = field;
    m_keyword = keyword;
}

QString RemoteGridModel::statusText() const
{
    // The page count is 0 when there are no records.
    return tr(" 第 ") + QString::number(m_page) + tr(" 页 ") + tr("共 ") + QString::number(m_pageCount)
        + tr(" 页  [总记录数: ") + QString::number(m_recordCount) + QLatin1Char(']');
}

void RemoteGridModel::setTreeChecked(bool checked)
{
    std::function<void(QStandardItem *)> walk = [&](QStandardItem *item) {
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        for (int r = 0; r < item->rowCount(); ++r)
            walk(item->child(r));
    };
    // Every node is set directly, so propagation through treeItemChanged is switched off.
    m_settingTree = true;
    for (int r = 0; r < m_tree->rowCount(); ++r)
        walk(m_tree->item(r));
    m_settingTree = false;
}

void RemoteGridModel::setAllChecked(bool checked)
{
    if (m_rows.isEmpty())
        return;
    m_checked.fill(checked);
    // Only column 0 carries the check box, so only that column is reported as changed.
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::CheckStateRole});
}

void RemoteGridModel::setChecked(int row, bool checked)
{
    // Rows out of range are ignored.
    if (row < 0 || row >= m_checked.size())
        return;
    m_checked[row] = checked;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

QList<qint64> RemoteGridModel::checkedIds() const
{
    QList<qint64> ids;
    // Ids come in row order.
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_checked[r])
            ids << m_rows[r].id;
    return ids;
}

int RemoteGridModel::rowOfId(qint64 id) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].id == id)
            return r;
    return -1;
}

void RemoteGridModel::appendGridRow(const GridRow &row)
{
    const int at = int(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows << row;
    m_checked << false;
    endInsertRows();
    // One more record is counted, but the page count is not recomputed until the next reload.
    ++m_recordCount;
    emit statusChanged(statusText());
}

void RemoteGridModel::replaceGridRow(int row, const GridRow &value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The row's check state is kept.
    m_rows[row] = value;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int RemoteGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RemoteGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RemoteGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_rows[index.row()].cells.value(index.column());
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked[index.row()] ? Qt::Checked : Qt::Unchecked;
    // A row with alert set shows red in every column.
    if (role == Qt::ForegroundRole && m_rows[index.row()].alert)
        return QColor(Qt::red);
    return {};
}

bool RemoteGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= m_rows.size())
        return false;
    // Any state other than Qt::Checked, including partly checked, unchecks the row.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags RemoteGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant RemoteGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columns.value(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}
