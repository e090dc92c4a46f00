/*
 * Shows the navigation tree as a one-column QTreeWidget in which each item carries a copy of its
 * node record under a private data role. load builds the whole tree, ReloadInterFace_SELF rebuilds
 * only the server branch (found by absolute position), and fillBranch keeps the project and
 * message branches in step with lists of (id, caption) pairs. Lookups walk every item in
 * pre-order, so positions from GetTreeIndex and itemAtIndex agree. Double-click and Enter both
 * surface as nodeActivated.
 */
#include "app/ui/NavigationTreeWidget.h"

#include "ui/Theme.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
// One above Qt::UserRole. Every item made by makeItem stores its node record under this role;
// items without it, such as the no-access placeholder, fail hasData.
constexpr int kDataRole = Qt::UserRole + 1;
}

NavigationTreeWidget::NavigationTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIndentation(16);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Keep the selection visible when the tree loses the focus.
    QPalette pal = palette();
    // Copies the active highlight colours into the inactive group; without this, the current node
    // would fade to the inactive colours when focus moves to another widget.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { emit nodeActivated(item); });
}

void NavigationTreeWidget::keyPressEvent(QKeyEvent *event)
{
    // Enter outside editing activates the current node and is consumed; it emits nullptr when no
    // item is current. While an item is being edited, the key goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        emit nodeActivated(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QTreeWidgetItem *NavigationTreeWidget::makeItem(const STRUMENU_NODE_DATA &data) const
{
    auto *item = new QTreeWidgetItem(QStringList {data.caption});
    item->setData(0, kDataRole, QVariant::fromValue(data));
    item->setIcon(0, NavigationIcon(data.imageIndex));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Children are linked in a second pass because a node's children list holds indexes into
// tree.nodes that may point past it; items[i] always matches tree.nodes[i]. Updates stay off until
// the end, so the view repaints once.
void NavigationTreeWidget::load(const NavigationTree &tree)
{
    setUpdatesEnabled(false);
    clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(tree.nodes.size());
    for (const NavigationTree::Node &node : tree.nodes)
        items << makeItem(node.data);
    for (int i = 0; i < tree.nodes.size(); ++i)
        for (int child : tree.nodes[i].children)
            items[i]->addChild(items[child]);
    for (int root : tree.roots)
        addTopLevelItem(items[root]);
    expandAll();
    setUpdatesEnabled(true);
}

// index uses the same pre-order numbering as GetTreeIndex; an out-of-range index leaves the tree
// untouched.
void NavigationTreeWidget::ReloadInterFace_SELF(int index, const QList<MenuRow> &rows)
{
    QTreeWidgetItem *server = itemAtIndex(index);
    if (!server)
        return;
    setUpdatesEnabled(false);
    qDeleteAll(server->takeChildren());
    // With no rows, the branch shows one placeholder item that carries no node record, so hasData,
    // nodeOfCode and the type checks all skip it.
    if (rows.isEmpty()) {
        STRUMENU_NODE_DATA none;
        none.caption = tr("没有权限访问.");
        auto *item = new QTreeWidgetItem(QStringList {none.caption});
        server->addChild(item);
        server->setExpanded(true);
        setUpdatesEnabled(true);
        return;
    }
    // The server node stands first under code 10, so rows naming 10 as parent go under it.
    QList<MenuRow> all {
        MenuRow {NavigationCodes::Server, -1, QString(), NavigationCodes::ImageServer, 0, false, {}}};
    all += rows;
    const NavigationTree tree = BuildNavigationTree(all, QString());
    // items[0] is the existing server item, standing for the prepended server row, so the new
    // children attach to it instead of to a duplicate; every other root becomes a new top-level
    // item.
    QList<QTreeWidgetItem *> items(tree.nodes.size(), nullptr);
    items[0] = server;
    for (int i = 1; i < tree.nodes.size(); ++i)
        items[i] = makeItem(tree.nodes[i].data);
    for (int i = 0; i < tree.nodes.size(); ++i)
        for (int child : tree.nodes[i].children)
            items[i]->addChild(items[child]);
    for (int root : tree.roots)
        if (root != 0)
            addTopLevelItem(items[root]);
    server->setExpanded(true);
    setUpdatesEnabled(true);
}

// Counts items in pre-order over the whole tree, collapsed branches included: index 0 is the first
// top-level item and 1 is its first child. Negative or too-large indexes give nullptr.
QTreeWidgetItem *NavigationTreeWidget::itemAtIndex(int index) const
{
    if (index < 0)
        return nullptr;
    int i = 0;
    for (QTreeWidgetItemIterator it(const_cast<NavigationTreeWidget *>(this)); *it; ++it, ++i)
        if (i == index)
            return *it;
    return nullptr;
}

// Finds the first item whose image marks the server, connected or not; the result uses
// itemAtIndex's numbering and can be passed to ReloadInterFace_SELF.
int NavigationTreeWidget::GetTreeIndex() const
{
    int i = 0;
    for (QTreeWidgetItemIterator it(const_cast<NavigationTreeWidget *>(this)); *it; ++it, ++i) {
        if (hasData(*it)) {
            const int image = nodeData(*it).imageIndex;
            if (image == NavigationCodes::ImageServer || image == NavigationCodes::ImageServerConnected)
                return i;
        }
    }
    return -1;
}

// Project and message nodes are skipped because fillBranch sets their code to an entry id, which
// could equal a menu code.
QTreeWidgetItem *NavigationTreeWidget::nodeOfCode(int code) const
{
    for (QTreeWidgetItemIterator it(const_cast<NavigationTreeWidget *>(this)); *it; ++it)
        if (hasData(*it) && nodeData(*it).code == code && !isProjectNode(*it) && !isMessageNode(*it))
            return *it;
    return nullptr;
}

bool NavigationTreeWidget::hasData(const QTreeWidgetItem *item)
{
    return item && item->data(0, kDataRole).canConvert<STRUMENU_NODE_DATA>();
}

STRUMENU_NODE_DATA NavigationTreeWidget::nodeData(const QTreeWidgetItem *item)
{
    return item ? item->data(0, kDataRole).value<STRUMENU_NODE_DATA>() : STRUMENU_NODE_DATA();
}

// The record lives in the item as a QVariant copy, so it is read, changed and written back before
// the icon is updated.
void NavigationTreeWidget::setNodeImage(QTreeWidgetItem *item, int image)
{
    STRUMENU_NODE_DATA data = nodeData(item);
    data.imageIndex = image;
    setNodeData(item, data);
    item->setIcon(0, NavigationIcon(image));
}

void NavigationTreeWidget::setNodeData(QTreeWidgetItem *item, const STRUMENU_NODE_DATA &data)
{
    item->setData(0, kDataRole, QVariant::fromValue(data));
}

int NavigationTreeWidget::parentCode(const QTreeWidgetItem *item)
{
    return item && item->parent() && hasData(item->parent()) ? nodeData(item->parent()).code : -1;
}

bool NavigationTreeWidget::isProjectNode(const QTreeWidgetItem *item)
{
    // nodeData of a null item yields a default record and hasData is false for it, so a null item
    // is never a project node.
    const int image = nodeData(item).imageIndex;
    return hasData(item) && (image == NavigationCodes::ImageOther || image == NavigationCodes::ImageCurrent)
        && parentCode(item) == NavigationCodes::Projects;
}

bool NavigationTreeWidget::isMessageNode(const QTreeWidgetItem *item)
{
    const int image = nodeData(item).imageIndex;
    return hasData(item) && (image == NavigationCodes::ImageOther || image == NavigationCodes::ImageCurrent)
        && parentCode(item) == NavigationCodes::Messages;
}

void NavigationTreeWidget::fillBranch(QTreeWidgetItem *branch, const QList<QPair<int, QString>> &entries,
                                      int currentId, bool editable)
{
    if (!branch)
        return;
    // Blocks the tree's signals while captions, images and children change, so updates driven by
    // the data do not come back as item-change signals.
    const QSignalBlocker block(this);
    // The same entries in the same order are updated in place: a node being renamed in place
    // (whose own change signal brought us here) must outlive the update.
    bool same = branch->childCount() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = nodeData(branch->child(i)).code == entries.at(i).first;
    if (same) {
        for (int i = 0; i < entries.size(); ++i) {
            QTreeWidgetItem *item = branch->child(i);
            STRUMENU_NODE_DATA data = nodeData(item);
            data.caption = entries.at(i).second;
            setNodeData(item, data);
            item->setText(0, data.caption);
            setNodeImage(
                item, data.code == currentId ? NavigationCodes::ImageCurrent : NavigationCodes::ImageOther);
        }
        return;
    }
    qDeleteAll(branch->takeChildren());
    for (const auto &[id, caption] : entries) {
        STRUMENU_NODE_DATA data;
        data.code = id;
        data.caption = caption;
        data.imageIndex = id == currentId ? NavigationCodes::ImageCurrent : NavigationCodes::ImageOther;
        data.stateImageIndex = data.imageIndex;
        QTreeWidgetItem *item = makeItem(data);
        if (editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        branch->addChild(item);
    }
    branch->setExpanded(true);
}

void NavigationTreeWidget::setProjects(const QList<ProjectEntry> &projects, int currentId)
{
    QList<QPair<int, QString>> entries;
    for (const ProjectEntry &p : projects)
        entries << qMakePair(p.id, p.name);
    fillBranch(nodeOfCode(NavigationCodes::Projects), entries, currentId, true);
}

void NavigationTreeWidget::setMessages(const QList<MessageEntry> &messages, int currentId)
{
    QList<QPair<int, QString>> entries;
    for (const MessageEntry &m : messages)
        entries << qMakePair(m.id, m.caption);
    fillBranch(nodeOfCode(NavigationCodes::Messages), entries, currentId, false);
}

// Changes only images: the child whose code equals currentId gets the current image and every
// other child the plain one; a null or empty branch is a no-op.
void NavigationTreeWidget::markCurrent(QTreeWidgetItem *branch, int currentId)
{
    if (!branch)
        return;
    const QSignalBlocker block(this);
    for (int i = 0; i < branch->childCount(); ++i) {
        QTreeWidgetItem *child = branch->child(i);
        setNodeImage(child,
                     nodeData(child).code == currentId ? NavigationCodes::ImageCurrent
                                                       : NavigationCodes::ImageOther);
    }
}
