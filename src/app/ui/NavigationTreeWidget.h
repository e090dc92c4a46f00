#pragma once

#include "app/NavigationTree.h"
#include "messaging/ProjectStore.h"

#include <QTreeWidget>

// The navigation tree: menu nodes from the menu table, project and message nodes, and the
// server branch. Every node carries its STRUMENU_NODE_DATA.
class NavigationTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit NavigationTreeWidget(QWidget *parent = nullptr);

    // Replaces the whole tree, inside one update bracket, and expands every node.
    void load(const NavigationTree &tree);
    // Replaces the children of the node at absolute position index by the server's rows.
    void ReloadInterFace_SELF(int index, const QList<MenuRow> &rows);
    // Absolute position of the first node whose image is 46 or 47 (the server node), -1 when none.
    int GetTreeIndex() const;
    QTreeWidgetItem *itemAtIndex(int index) const;
    QTreeWidgetItem *nodeOfCode(int code) const;

    static bool hasData(const QTreeWidgetItem *item);
    static STRUMENU_NODE_DATA nodeData(const QTreeWidgetItem *item);
    static void setNodeImage(QTreeWidgetItem *item, int image);
    static void setNodeData(QTreeWidgetItem *item, const STRUMENU_NODE_DATA &data);
    static int parentCode(const QTreeWidgetItem *item);
    // Project or message nodes: image 5 or 6 under the projects or messages branch.
    static bool isProjectNode(const QTreeWidgetItem *item);
    static bool isMessageNode(const QTreeWidgetItem *item);

    void setProjects(const QList<ProjectEntry> &projects, int currentId);
    void setMessages(const QList<MessageEntry> &messages, int currentId);
    void markCurrent(QTreeWidgetItem *branch, int currentId);

signals:
    void nodeActivated(QTreeWidgetItem *item);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTreeWidgetItem *makeItem(const STRUMENU_NODE_DATA &data) const;
    void fillBranch(QTreeWidgetItem *branch, const QList<QPair<int, QString>> &entries, int currentId,
                    bool editable);
};

Q_DECLARE_METATYPE(STRUMENU_NODE_DATA)
