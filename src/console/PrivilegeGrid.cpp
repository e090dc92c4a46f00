/*
 * Reads the console's users by column position, and describes the privilege list to the grid as a
 * derived table of menu functions joined with the chosen user's grants.
 */
#include "console/PrivilegeGrid.h"

#include "console/RemoteError.h"
#include "console/RemoteHelpers.h"

QList<ConsoleUser> PrivilegeGrid::users()
{
    // The password column is not the console's to read.
    const std::optional<RemoteDataSet> ds = remote_query(QStringLiteral(
        "select uniqid, userid, username, status, createtime from users where isdel=0 order by "
        "uniqid"));
    // No result set is turned into a thrown RemoteError, so callers never see a partial list.
    if (!ds)
        throw RemoteError(tr("读取用户失败."));
    QList<ConsoleUser> list;
    for (int r = 0; r < ds->rowCount(); ++r) {
        // Cells are read by position and follow the select's column order. The timestamp's "T"
        // becomes a space, and the text is cut to 19 characters.
        QString time = ds->text(r, 4);
        time.replace(QLatin1Char('T'), QLatin1Char(' '));
        list << ConsoleUser {ds->integer(r, 0), ds->text(r, 1), ds->text(r, 2), ds->integer(r, 3) == 0,
                             time.left(19)};
    }
    return list;
}

QString PrivilegeGrid::table() const
{
    // The %1>0 clause makes the list empty while no user is chosen, since m_user starts at -1. For
    // a user with no grants, coalesce gives 0 for every function.
    return QStringLiteral(
               "(select m.nm, m.caption, m.orderid, coalesce((select max(p.enable) from userprivileges p "
               "where p.nm=m.nm and p.uusers=%1 and p.isdel=0), 0) as enable from _mainmenu m where "
               "m.codeid=5 and m.isdel=0 and %1>0) f")
        .arg(m_user);
}

QList<GridColumn> PrivilegeGrid::columns() const
{
    return {{tr("功能ID"), 90}, {tr("功能名称"), 200}, {tr("是否授权"), 90}};
}

GridRow PrivilegeGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("nm"));
    // Only an enable value of exactly 1 counts as granted.
    const bool granted = ds.integer(row, QStringLiteral("enable")) == 1;
    r.cells = QStringList {QString::number(r.id), ds.text(row, QStringLiteral("caption")),
                           granted ? tr("是") : tr("否")};
    return r;
}
