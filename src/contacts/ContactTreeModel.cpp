/*
 * Holds the contact tree as a flat vector of nodes and serves it as a one-column Qt item model.
 * Loaders call beginBuild, add records in any order with addNode, then call arrange. arrange links
 * nodes by NodeKey and ParentKey, sets rows, counts members and rebuilds the depth-first order;
 * rowCount answers 0 until then, so views never see a half-built tree. A model index carries the
 * node's position in m_nodes as its internal id. Lookups by key, caption, name and user id are
 * hash tables built lazily from the order and marked stale whenever the order or the captions
 * change.
 */
#include "contacts/ContactTreeModel.h"

#include <QCoreApplication>
#include <QHash>

// Any mode other than 1 to 4 shows the name; mode 4 falls back to the name when the alias is
// empty.
QString MemberCaption(const ContactNode &n, int mode)
{
    switch (mode) {
    case 1:
        return n.UserId;
    case 2:
        return n.UserId + n.Name;
    case 3:
        return n.Mobile;
    case 4:
        return n.Alias.isEmpty() ? n.Name : n.Alias;
    default:
        return n.Name;
    }
}

ContactNode MakeMemberNode(const QString &userid, const QString &name, const QString &alias,
                           const QString &departments, const QString &position, const QString &mobile,
                           const QString &gender, const QString &email, const QString &weixinid,
                           const QString &avatar, const QString &status, const QString &extattr,
                           int displayMode)
{
    ContactNode n;
    // A member's key is its user id, so the copies of a member in several departments share one
    // key.
    n.NodeKey = n.UserId = userid;
    n.Name = name;
    n.Alias = alias;
    n.Departments = departments;
    n.Position = position;
    n.Mobile = mobile;
    n.Email = email;
    n.WeixinId = weixinid;
    n.Avatar = avatar;
    n.ExtAttr = extattr;
    const QString g = gender.trimmed();
    // The trimmed value decides: "1" is male, "2" female, anything else undefined; " 2 " counts as
    // female.
    n.Gender = g == QLatin1String("1") ? QStringLiteral("男")
        : g == QLatin1String("2")      ? QStringLiteral("女")
                                       : QStringLiteral("未定义");
    const QString s = status.trimmed();
    // Known status codes are mapped to text and any other value is kept unchanged. Only status "1"
    // counts as followed, which picks the icon: for example, status "4" and female give 39.
    n.StatusText = s == QLatin1String("1") ? QStringLiteral("已激活")
        : s == QLatin1String("2")          ? QStringLiteral("禁用")
        : s == QLatin1String("4")          ? QStringLiteral("未激活")
                                           : s;
    const bool followed = s == QLatin1String("1");
    n.FollowText = followed ? QStringLiteral("已关注") : QStringLiteral("未关注");
    const bool female = g == QLatin1String("2");
    n.ImageIndex = followed ? (female ? 40 : 42) : (female ? 39 : 41);
    n.IsDepartment = 0;
    // The caption is fixed for the display mode at build time; setDisplayMode recomputes it later.
    n.Caption = MemberCaption(n, displayMode);
    return n;
}

ContactNode MakeDepartmentNode(const QString &id, const QString &name, const QString &parentId,
                               const QString &order)
{
    ContactNode n;
    n.DepartmentId = id;
    n.NodeKey = QStringLiteral("dept.") + id;
    n.Caption = name;
    n.Name = name;
    // A department whose parent id names no loaded department finds no parent in arrange and stays
    // a root.
    n.ParentKey = QStringLiteral("dept.") + parentId;
    n.OrderText = order;
    n.IsDepartment = 1;
    n.ImageIndex = 1;
    return n;
}

ContactTreeModel::ContactTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

void ContactTreeModel::setIconProvider(std::function<QIcon(int)> provider)
{
    m_icons = std::move(provider);
}

void ContactTreeModel::clear()
{
    // clear reuses beginBuild only to open the reset and empty the lists. It then drops the
    // building state, so rowCount answers 0 from the empty lists rather than from the build check.
    beginBuild();
    m_building = false;
    m_lookupsBuilt = false;
    endResetModel();
}

void ContactTreeModel::showLoading()
{
    beginBuild();
    ContactNode n;
    n.Caption = QCoreApplication::translate("ContactTreeModel", "正在加载中...");
    // A negative image marks the placeholder: it gets no icon, is not counted as a member, and the
    // copy commands skip it.
    n.ImageIndex = -1;
    addNode(n);
    arrange(false);
}

void ContactTreeModel::beginBuild()
{
    beginResetModel();
    m_nodes.clear();
    m_roots.clear();
    m_order.clear();
    m_memberCount = 0;
    m_countOnFirst = false;
    m_building = true;
}

void ContactTreeModel::reserve(int nodes)
{
    m_nodes.reserve(nodes);
}

void ContactTreeModel::addNode(ContactNode node)
{
    m_nodes.push_back(Node {std::move(node), -1, 0, {}});
}

void ContactTreeModel::arrange(bool countMembers)
{
    // Inside a build the reset opened by beginBuild is still pending; arrange opens its own reset
    // only when called on a finished tree.
    if (!m_building)
        beginResetModel();
    QHash<QString, int> byKey;
    byKey.reserve(m_nodes.size());
    // The first node wins for a key held twice.
    for (int i = 0; i < int(m_nodes.size()); ++i)
        if (!m_nodes[i].rec.NodeKey.isEmpty())
            if (!byKey.contains(m_nodes[i].rec.NodeKey))
                byKey.insert(m_nodes[i].rec.NodeKey, i);
    m_roots.clear();
    for (Node &n : m_nodes) {
        n.parent = -1;
        n.children.clear();
    }
    m_memberCount = 0;
    for (int i = 0; i < int(m_nodes.size()); ++i) {
        Node &n = m_nodes[i];
        if (!n.rec.IsDepartment && n.rec.ImageIndex >= 0)
            ++m_memberCount;
        // An empty or unknown ParentKey leaves the node as a root.
        const int p = n.rec.ParentKey.isEmpty() ? -1 : byKey.value(n.rec.ParentKey, -1);
        // A parent that is the node itself or lies under it would make a loop: the node stays on top.
        bool loop = p == i;
        // Walks up the parents assigned so far. Example: A names B as parent and B names A. For A
        // (index 0), B has no parent yet, so A goes under B. For B, the walk from A reaches B
        // itself, so B stays a root.
        for (int a = p; a >= 0 && !loop; a = m_nodes[a].parent)
            loop = a == i;
        if (p >= 0 && !loop) {
            n.parent = p;
            m_nodes[p].children << i;
        } else {
            m_roots << i;
        }
    }
    // A parent placed under its own parent later keeps its children: rows are positions in lists.
    for (int i = 0; i < m_roots.size(); ++i)
        m_nodes[m_roots[i]].row = i;
    for (Node &n : m_nodes)
        for (int r = 0; r < n.children.size(); ++r)
            m_nodes[n.children[r]].row = r;
    // The member count is shown only when requested, when there is at least one member, and when a
    // root exists to carry it.
    m_countOnFirst = countMembers && m_memberCount > 0 && !m_roots.isEmpty();
    rebuildOrder();
    m_building = false;
    endResetModel();
}

QList<int> ContactTreeModel::nodesWithKey(const QString &key) const
{
    // The tables are built once per order from m_order and cached in mutable members. Captions are
    // keyed upper-cased, names trimmed and user ids lower-cased, and departments are kept out of
    // the user-id table. Every key table entry holds all nodes with that key, in tree order.
    if (!m_lookupsBuilt) {
        m_byKey.clear();
        m_byCaption.clear();
        m_byName.clear();
        m_byUserId.clear();
        for (int n : m_order) {
            const ContactNode &r = m_nodes[n].rec;
            m_byKey[r.NodeKey] << n;
            m_byCaption[caption(n).toUpper()] << n;
            if (!r.Name.trimmed().isEmpty())
                m_byName[r.Name.trimmed()] << n;
            if (!r.IsDepartment && !r.UserId.isEmpty())
                m_byUserId[r.UserId.toLower()] << n;
        }
        m_lookupsBuilt = true;
    }
    return m_byKey.value(key);
}

QList<int> ContactTreeModel::nodesWithCaption(const QString &text) const
{
    // The empty-key call only makes sure the tables are built.
    nodesWithKey(QString());
    return m_byCaption.value(text.toUpper());
}

QList<int> ContactTreeModel::nodesWithName(const QString &text) const
{
    nodesWithKey(QString());
    return m_byName.value(text.trimmed());
}

QList<int> ContactTreeModel::nodesWithUserId(const QString &text) const
{
    nodesWithKey(QString());
    return m_byUserId.value(text.trimmed().toLower());
}

void ContactTreeModel::rebuildOrder()
{
    m_lookupsBuilt = false;
    m_order.clear();
    m_order.reserve(m_nodes.size());
    QList<int> stack;
    // Roots are pushed in reverse so the first root is taken first, which gives a pre-order walk.
    // Example: root R with children A and B, and A with child C, give R, A, C, B.
    for (int i = int(m_roots.size()) - 1; i >= 0; --i)
        stack << m_roots[i];
    while (!stack.isEmpty()) {
        const int n = stack.takeLast();
        m_order << n;
        const QList<int> &c = m_nodes[n].children;
        for (int i = int(c.size()) - 1; i >= 0; --i)
            stack << c[i];
    }
}

void ContactTreeModel::setDisplayMode(int mode)
{
    // Only member captions change, so layout signals are enough and views keep their expanded
    // nodes.
    m_displayMode = mode;
    m_lookupsBuilt = false;
    for (Node &n : m_nodes)
        if (!n.rec.IsDepartment && n.rec.ImageIndex >= 0)
            n.rec.Caption = MemberCaption(n.rec, mode);
    // Captions only: views re-read what they show and keep what is expanded.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QString ContactTreeModel::caption(int n) const
{
    QString c = m_nodes[n].rec.Caption;
    // Only the first root gets the count suffix, for example "Corp(120)".
    if (m_countOnFirst && n == m_roots.value(0, -1))
        c += QLatin1Char('(') + QString::number(m_memberCount) + QLatin1Char(')');
    return c;
}

QModelIndex ContactTreeModel::indexOf(int n) const
{
    if (n < 0 || n >= int(m_nodes.size()))
        return {};
    return createIndex(m_nodes[n].row, 0, quintptr(n));
}

int ContactTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? int(index.internalId()) : -1;
}

// Case is ignored and the search starts at position in the depth-first order. A match moves
// position past it, wrapping to 0 after the last node. When nothing matches from position to the
// end, the earlier nodes are not searched; position becomes 0 and -1 is answered.
int ContactTreeModel::search(const QString &keyword, int &position) const
{
    const QString key = keyword.toUpper();
    if (key.isEmpty())
        return -1;
    for (int i = qMax(0, position); i < m_order.size(); ++i) {
        if (caption(m_order[i]).toUpper().contains(key)) {
            position = i + 1 < m_order.size() ? i + 1 : 0;
            return m_order[i];
        }
    }
    position = 0;
    return -1;
}

QString ContactTreeModel::departmentPath(int n) const
{
    QStringList parts;
    // Up to three nearest ancestors are kept, the highest first. Example: a member under Team,
    // inside East, inside Sales, inside Corp gives "Sales -> East -> Team".
    for (int p = m_nodes[n].parent; p >= 0 && parts.size() < 3; p = m_nodes[p].parent)
        parts.prepend(caption(p));
    return parts.join(QStringLiteral(" -> "));
}

QString ContactTreeModel::details(int n, QString *heading) const
{
    const ContactNode &r = m_nodes[n].rec;
    QString t;
    auto line = [&](const char *label, const QString &value) {
        t += QCoreApplication::translate("ContactTreeModel", label) + value + QStringLiteral("\r\n");
    };
    if (r.IsDepartment) {
        *heading = QCoreApplication::translate("ContactTreeModel", "部门：") + caption(n);
        line(QT_TRANSLATE_NOOP("ContactTreeModel", "[部 门 ID]："), r.DepartmentId);
        line(QT_TRANSLATE_NOOP("ContactTreeModel", "[部    门]："), caption(n));
        if (m_nodes[n].parent >= 0)
            line(QT_TRANSLATE_NOOP("ContactTreeModel", "[上级部门]："), departmentPath(n));
        return t;
    }
    *heading = QCoreApplication::translate("ContactTreeModel", "成员：") + caption(n);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[姓    名]："), r.Name);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[帐    号]："), r.NodeKey);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[别    名]："), r.Alias);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[性    别]："), r.Gender);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[手 机 号]："), r.Mobile);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[微 信 号]："), r.WeixinId);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[邮    箱]："), r.Email);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[所在部门]："), departmentPath(n));
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[职    位]："), r.Position);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[激活状态]："), r.StatusText);
    line(QT_TRANSLATE_NOOP("ContactTreeModel", "[微信插件状态]："), r.FollowText);
    return t;
}

QModelIndex ContactTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    // A parent index's internal id selects that node's children; an invalid parent means the
    // roots.
    const QList<int> &list = parent.isValid() ? m_nodes[nodeOf(parent)].children : m_roots;
    if (row >= list.size())
        return {};
    return createIndex(row, 0, quintptr(list[row]));
}

QModelIndex ContactTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOf(m_nodes[nodeOf(child)].parent);
}

int ContactTreeModel::rowCount(const QModelIndex &parent) const
{
    // While a build is open no node has rows, so views see an empty tree until arrange ends the
    // reset.
    if (m_building)
        return 0;
    if (!parent.isValid())
        return int(m_roots.size());
    if (parent.column() != 0)
        return 0;
    return int(m_nodes[nodeOf(parent)].children.size());
}

int ContactTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ContactTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int n = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return caption(n);
    case Qt::DecorationRole:
        // An icon is given only when a provider is set and the image index is not negative.
        return m_icons && m_nodes[n].rec.ImageIndex >= 0 ? QVariant(m_icons(m_nodes[n].rec.ImageIndex))
                                                         : QVariant();
    case NodeRole:
        return n;
    case ImageRole:
        return m_nodes[n].rec.ImageIndex;
    default:
        return {};
    }
}
