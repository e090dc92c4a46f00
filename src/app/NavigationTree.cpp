/*
 * Builds the navigation tree from menu rows read from the local database or through the remote
 * link. Each row becomes a node in row order; parents are then linked by code, cycles in the
 * parent chain are cut so that every node is reachable from a root, and displayOrder walks the
 * result depth-first.
 */
#include "app/NavigationTree.h"

#include "console/RemoteHelpers.h"

#include "data/SqlHelpers.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>

QList<int> NavigationTree::displayOrder() const
{
    // Iterative depth-first walk: children are pushed in reverse so the first child is popped
    // first. Roots [0,3] with node 0 having children [1,2] give stack [3,0], pop 0, push 2,1, then
    // pop 1, 2, 3: order 0,1,2,3.
    QList<int> order;
    order.reserve(nodes.size());
    QList<int> stack;
    for (auto it = roots.crbegin(); it != roots.crend(); ++it)
        stack << *it;
    while (!stack.isEmpty()) {
        const int n = stack.takeLast();
        order << n;
        const QList<int> &kids = nodes[n].children;
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            stack << *it;
    }
    return order;
}

namespace {
// Captions are stored in Chinese (the local seeds, the server's menu); they show in the
// interface's language where a translation exists.
QString ShownCaption(const QString &stored)
{
    const QByteArray text = stored.trimmed().toUtf8();
    // The UTF-8 bytes of the stored text are the lookup key; without a translation the trimmed
    // stored caption comes back unchanged.
    return QCoreApplication::translate("NavigationTree", text.constData());
}
} // namespace

NavigationTree BuildNavigationTree(const QList<MenuRow> &rows, const QString &rootCaption)
{
    NavigationTree tree;
    QHash<int, int> byCode; // first node of each code
    tree.nodes.reserve(rows.size());
    for (const MenuRow &row : rows) {
        NavigationTree::Node node;
        node.data.code = row.nm;
        node.data.parentCode = row.upperNm;
        node.data.imageIndex = row.imageIndex;
        node.data.stateImageIndex = row.stateImageIndex;
        node.data.remark = row.remark.trimmed();
        if (row.nm == NavigationCodes::Root && !rootCaption.isNull())
            node.data.caption = rootCaption;
        else if (row.isShowNm)
            node.data.caption = QString::number(row.nm) + QLatin1Char(' ') + ShownCaption(row.caption);
        else
            node.data.caption = ShownCaption(row.caption);
        // A repeated code still becomes its own node, but children of that code hang under its
        // first node only.
        if (!byCode.contains(row.nm))
            byCode.insert(row.nm, int(tree.nodes.size()));
        tree.nodes << node;
    }

    // parentOf[i]: the node i would hang under, or -1. A node on a cycle of parents stays on top.
    const int n = int(tree.nodes.size());
    QList<int> parentOf(n, -1);
    for (int i = 0; i < n; ++i)
        parentOf[i] = byCode.value(tree.nodes[i].data.parentCode, -1);
    // 0 unvisited, 1 on the current walk, 2 done
    QList<char> state(n, 0);
    QList<bool> onCycle(n, false);
    for (int start = 0; start < n; ++start) {
        QList<int> walk;
        int cur = start;
        // Follows parent links from start, marking each node as on the current walk, until it
        // reaches the top (-1) or a node already seen.
        while (cur >= 0 && state[cur] == 0) {
            state[cur] = 1;
            walk << cur;
            cur = parentOf[cur];
        }
        // Reaching a node of the current walk means a cycle: every node from that one to the end
        // of the walk is on it. Rows A (code 1, parent 2) and B (code 2, parent 1) give walk [0,1]
        // ending at 0, so both become roots.
        if (cur >= 0 && state[cur] == 1) {
            for (qsizetype k = walk.indexOf(cur); k < walk.size(); ++k)
                onCycle[walk[k]] = true;
        }
        // Marked done, so later starts stop here and each node is walked once in all.
        for (int w : walk)
            state[w] = 2;
    }
    for (int i = 0; i < n; ++i) {
        // Only nodes on a cycle are lifted to the top; a node whose parent is on a cycle keeps
        // that parent. A row naming itself as parent is a cycle of one.
        const int p = onCycle[i] ? -1 : parentOf[i];
        tree.nodes[i].parent = p;
        // Children are appended in row order, so siblings keep the OrderID order of the rows.
        if (p >= 0)
            tree.nodes[p].children << i;
        else
            tree.roots << i;
    }
    return tree;
}

QList<MenuRow> ReadLocalMenuRows(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The NM=0 row is read whatever its CodeID or IsDel, so the root is always offered when it
    // exists.
    ExecSql(
        q,
        QStringLiteral("Select NM,UpperNM,Caption,ImageIndex,StateImageIndex,IsShowNM,Remark from _MainMenu  "
                       "Where (CodeID=5 and IsDel=0) Or NM=0 Order by OrderID"));
    QList<MenuRow> rows;
    while (q.next()) {
        MenuRow r;
        r.nm = q.value(0).toInt();
        // A null UpperNM becomes -1, so the row has no parent unless some row has code -1.
        r.upperNm = q.value(1).isNull() ? -1 : q.value(1).toInt();
        r.caption = q.value(2).toString();
        r.imageIndex = q.value(3).toInt();
        r.stateImageIndex = q.value(4).toInt();
        r.isShowNm = q.value(5).toInt() != 0;
        r.remark = q.value(6).toString();
        rows << r;
    }
    return rows;
}

QList<MenuRow> ReadServerMenuRows(qint64 userUniqid)
{
    // The user id is formatted as a number, so only its digits enter the SQL text.
    const std::optional<RemoteDataSet> ds = remote_query(
        QStringLiteral("select * from _mainmenu where codeid=5 and isdel=0 and NM In (Select NM from "
                       "UserPrivileges Where enable=1 and uUsers=")
        + QString::number(userUniqid) + QStringLiteral(") order by orderid"));
    QList<MenuRow> rows;
    // A failed query gives no data set, and then an empty list.
    for (int i = 0; ds && i < ds->rowCount(); ++i) {
        MenuRow r;
        r.nm = int(ds->integer(i, QStringLiteral("nm")));
        r.upperNm = int(ds->integer(i, QStringLiteral("uppernm"), -1));
        r.caption = ds->text(i, QStringLiteral("caption"));
        r.imageIndex = int(ds->integer(i, QStringLiteral("imageindex")));
        r.stateImageIndex = int(ds->integer(i, QStringLiteral("stateimageindex")));
        r.isShowNm = ds->integer(i, QStringLiteral("isshownm")) != 0;
        r.remark = ds->text(i, QStringLiteral("remark"));
        rows << r;
    }
    return rows;
}
