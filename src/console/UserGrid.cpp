/*
 * Describes the console's users to the generic grid: the SQL column list, the five visible columns
 * with their widths, the two search fields, and how one result row becomes a grid row. mapRow
 * reads the result by the aliases that columnList produces (uniqid, userid, username, status,
 * createtime, functions).
 */
#include "console/UserGrid.h"

// The functions column is a correlated subquery: for each user it joins the user's enabled,
// undeleted privileges to undeleted menu entries and joins their captions with commas, in the
// menus' order; a user holding none gets a null there.
QString UserGrid::columnList() const
{
    // The password column is not the console's to read.
    return QStringLiteral("uniqid, userid, username, status, createtime, (select string_agg(m.caption, ',' "
                          "order by m.orderid, m.nm) "
                          "from userprivileges p join _mainmenu m on m.nm=p.nm and m.codeid=5 and m.isdel=0 "
                          "where p.uusers=users.uniqid "
                          "and p.enable=1 and p.isdel=0) as functions");
}

QList<GridColumn> UserGrid::columns() const
{
    // The order must match UserGrid::Column and the cells built in mapRow; the window sizes its
    // header sections from these widths and hides any column of width 0.
    return {{tr("用户ID"), 100},
            {tr("用户名称"), 110},
            {tr("状态"), 60},
            {tr("创建时间"), 170},
            {tr("功能权限"), 420}};
}

QList<GridSearchField> UserGrid::searchFields() const
{
    return {{tr("用户ID"), QStringLiteral("userid")}, {tr("用户名称"), QStringLiteral("username")}};
}

GridRow UserGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("uniqid"));
    QString time = ds.text(row, QStringLiteral("createtime"));
    // A value of the form yyyy-MM-ddThh:mm:ss.zzz loses its T here and everything past the seconds
    // at left(19), leaving 19 characters.
    time.replace(QLatin1Char('T'), QLatin1Char(' '));
    // Only status 0 counts as enabled; any other value shows the stopped caption and flags the row
    // as an alert.
    const bool enabled = ds.integer(row, QStringLiteral("status")) == 0;
    r.cells = QStringList {ds.text(row, QStringLiteral("userid")), ds.text(row, QStringLiteral("username")),
                           enabled ? tr("启用") : tr("停用"), time.left(19),
                           ds.text(row, QStringLiteral("functions"))};
    r.alert = !enabled;
    return r;
}
