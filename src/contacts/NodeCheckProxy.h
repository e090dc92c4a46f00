#pragma once

#include <QIdentityProxyModel>
#include <QSet>

class ContactTreeModel;

// Check boxes over the contact tree for the dialogs that pick several members; the tree itself
// keeps no check state. Checks are kept by node number and dropped when the tree is rebuilt.
class NodeCheckProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit NodeCheckProxy(ContactTreeModel *tree, QObject *parent = nullptr);

    bool isChecked(int node) const { return m_checked.contains(node); }
    void setAllUnchecked();

    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ContactTreeModel *m_tree;
    QSet<int> m_checked;
};
