/*
 * Supplies the log grid's columns, search and date filters as SQL fragments for the systemlogs
 * table, and turns each returned row into grid cells. Every condition built here begins with " and
 * ", so it can follow another condition.
 */
#include "console/SystemLogGrid.h"

#include "console/RemoteSql.h"
#include "data/TextHelpers.h"

QList<GridColumn> SystemLogGrid::columns() const
{
    return {
        {tr("日期"), 170}, {tr("DataTag"), 0}, {tr("日志类型"), 80}, {tr("errcode"), 60}, {tr("描述"), 420}};
}

QList<GridSearchField> SystemLogGrid::searchFields() const
{
    return {{tr("日志类型"), QStringLiteral("datatag")},
            {tr("errcode"), QStringLiteral("errcode")},
            {tr("描述"), QStringLiteral("remark")}};
}

QString SystemLogGrid::searchCondition(int field, const QString &keyword) const
{
    // A kind is found by its caption, as the tree shows it.
    if (field == 0)
        return QStringLiteral(
                   " and datatag in (select nm from _mainmenu where uppernm=10000 and caption like ")
            + SqlLikeContains(keyword) + QLatin1Char(')');
    return GridSource::searchCondition(field, keyword);
}

QString SystemLogGrid::dateCondition(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return QString();
    // from becomes ISO text at 00:00:00 and to becomes ISO text at 23:59:59, so both end days are
    // included whole. An invalid date adds no condition at all.
    return QStringLiteral(" and createtime between ")
        + SqlText(from.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")) + QStringLiteral(" and ")
        + SqlText(to.toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
}

QString SystemLogGrid::details(const GridRow &row) const
{
    const QList<GridColumn> list = columns();
    QStringList lines;
    for (int c = 0; c < list.size(); ++c)
        lines << QLatin1Char('[') + PadRight(list[c].caption, 8) + QStringLiteral("]:") + row.cells.value(c);
    return lines.join(QStringLiteral("\r\n"));
}

GridRow SystemLogGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("uniqid"));
    const qint64 tag = ds.integer(row, QStringLiteral("datatag"));
    const qint64 errcode = ds.integer(row, QStringLiteral("errcode"));
    QString time = ds.text(row, QStringLiteral("createtime"));
    // A timestamp such as "yyyy-MM-ddThh:mm:ss.zzz" shows as "yyyy-MM-dd hh:mm:ss": the T becomes
    // a space, and left(19) drops the fraction and any zone.
    time.replace(QLatin1Char('T'), QLatin1Char(' '));
    // Tags 10020 and 10030 get a caption, and any other tag shows its number.
    r.cells = QStringList {time.left(19), QString::number(tag),
                           tag == 10020       ? tr("作业日志")
                               : tag == 10030 ? tr("系统日志")
                                              : QString::number(tag),
                           QString::number(errcode), ds.text(row, QStringLiteral("remark"))};
    r.alert = errcode != 0;
    return r;
}
