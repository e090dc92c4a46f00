#pragma once

#include "contacts/ContactNode.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>

#include <functional>
#include <vector>

// The contact tree of the main window. Nodes are added at the top level in source order, then
// arranged once: a node whose parent key names another node moves under it as its last child, so
// siblings keep the order they were added in. A member of several departments has one node under
// each. Building, arranging, a display-mode change and a search each cost linear time.
class ContactTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role { NodeRole = Qt::UserRole + 1, ImageRole };

    explicit ContactTreeModel(QObject *parent = nullptr);

    // Icons for the image indexes (the UI provides them; without one nodes show none).
    void setIconProvider(std::function<QIcon(int imageIndex)> provider);

    void clear();
    // The single node "正在加载中..." of a load under way.
    void showLoading();

    // Building: add nodes, then arrange. countMembers appends "(" + member nodes + ")" to the first
    // node's caption when there is a member.
    void beginBuild();
    void reserve(int nodes);
    void addNode(ContactNode node);
    void arrange(bool countMembers);
    int memberCount() const { return m_memberCount; }

    int displayMode() const { return m_displayMode; }
    // Recomputes every member caption.
    void setDisplayMode(int mode);

    int nodeCount() const { return int(m_nodes.size()); }
    // Nodes in tree order (depth first, as shown).
    const QList<int> &treeOrder() const { return m_order; }
    const ContactNode &node(int n) const { return m_nodes[n].rec; }
    ContactNode &editableNode(int n) { return m_nodes[n].rec; }
    int parentOf(int n) const { return m_nodes[n].parent; }
    QString caption(int n) const; // as shown, with the count on the first node
    QModelIndex indexOf(int n) const;
    int nodeOf(const QModelIndex &index) const; // -1 for the root

    // Finds the first node from position (in tree order) whose caption contains keyword (case
    // ignored); position moves past the hit, or back to 0 when there is none.
    int search(const QString &keyword, int &position) const;

    // Nodes whose key is this (a member listed in several departments has several).
    QList<int> nodesWithKey(const QString &key) const;
    // Nodes whose caption as shown equals text, case ignored, in tree order.
    QList<int> nodesWithCaption(const QString &text) const;
    // Member and department nodes whose name, trimmed, is exactly text (trimmed).
    QList<int> nodesWithName(const QString &text) const;
    // Member nodes whose user id is text, case ignored.
    QList<int> nodesWithUserId(const QString &text) const;

    // The department path of a node: the parent's caption preceded by up to two ancestors, " -> ".
    QString departmentPath(int n) const;
    // The text of the details view of a node (WeCom and server modes) and its heading.
    QString details(int n, QString *heading) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Node
    {
        ContactNode rec;
        int parent = -1;
        int row = 0;
        QList<int> children;
    };
    void rebuildOrder();

    std::vector<Node> m_nodes; // moves, not copies, when it grows
    QList<int> m_roots;
    QList<int> m_order;
    int m_displayMode = 0;
    int m_memberCount = 0;
    bool m_countOnFirst = false;
    bool m_building = false;
    std::function<QIcon(int)> m_icons;
    mutable QHash<QString, QList<int>> m_byKey; // built on first use after a change
    mutable QHash<QString, QList<int>> m_byCaption;
    mutable QHash<QString, QList<int>> m_byName;
    mutable QHash<QString, QList<int>> m_byUserId; // lower-cased
    mutable bool m_lookupsBuilt = false;
};
