/*
 * Adds a check box to each row of the contact tree. setData fills a set of checked node numbers
 * and data reads it, with nodeOf mapping each proxy index back to its node.
 */
#include "contacts/NodeCheckProxy.h"

#include "contacts/ContactTreeModel.h"

NodeCheckProxy::NodeCheckProxy(ContactTreeModel *tree, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_tree(tree)
{
    setSourceModel(tree);
    // A reset renumbers the tree's nodes, so checks held by number would land on other nodes. They
    // are dropped instead.
    connect(tree, &QAbstractItemModel::modelReset, this, [this] { m_checked.clear(); });
}

void NodeCheckProxy::setAllUnchecked()
{
    beginResetModel();
    m_checked.clear();
    endResetModel();
}

QVariant NodeCheckProxy::data(const QModelIndex &index, int role) const
{
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const int node = m_tree->nodeOf(mapToSource(index));
        // The root (-1) and any node not in the set read as unchecked.
        return node >= 0 && m_checked.contains(node) ? Qt::Checked : Qt::Unchecked;
    }
    return QIdentityProxyModel::data(index, role);
}

bool NodeCheckProxy::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0)
        return QIdentityProxyModel::setData(index, value, role);
    const int node = m_tree->nodeOf(mapToSource(index));
    if (node < 0)
        return false;
    // Any value other than Checked, PartiallyChecked included, removes the check.
    if (value.toInt() == Qt::Checked)
        m_checked.insert(node);
    else
        m_checked.remove(node);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags NodeCheckProxy::flags(const QModelIndex &index) const
{
    // Every column reports checkable, but data and setData only handle column 0.
    return QIdentityProxyModel::flags(index) | Qt::ItemIsUserCheckable;
}
