/*
 * Describes wx_messages to the console grid: the table, the base condition, twelve list columns,
 * ten search fields, and how each result row becomes cells. Member and application ids are shown
 * with their names through the lookups that loadLookups fills. Field-specific searches turn the
 * name fields into subqueries on the name tables. dateCondition gives an extra condition for whole
 * days that a window can add.
 */
#include "console/MessageLogGrid.h"

#include "console/ConsoleKinds.h"
#include "console/RemoteSql.h"
#include "data/TextHelpers.h"
#include "wecom/WxCorp.h"

#include <QDateTime>

QString MessageLogGrid::baseCondition() const
{
    // The grid appends its further " and …" clauses to this, so it must stay a complete condition
    // on its own.
    return QStringLiteral("isdel=0 and corpid=") + SqlText(CurrentCorp().CorpId);
}

QList<GridColumn> MessageLogGrid::columns() const
{
    // Order matters: mapRow fills cells in exactly this sequence, and details pairs each caption
    // with the cell at the same index.
    return {
        {tr("创建时间"), 165}, {QStringLiteral("DataTag"), 0}, {tr("数据类型"), 60}, {tr("应用ID"), 60},
        {tr("应用名称"), 120}, {tr("消息类型"), 60},           {tr("发方ID"), 80},   {tr("发方名称"), 100},
        {tr("收方ID"), 80},    {tr("收方名称"), 100},          {tr("原始数据"), 0},  {tr("消息内容"), 504}};
}

QList<GridSearchField> MessageLogGrid::searchFields() const
{
    // The indexes of this list are the field numbers that searchCondition switches on: 0 is the
    // kind, 2 the application name, 5 the sender name and 7 the receiver name.
    return {{tr("数据类型"), QStringLiteral("datatag")},    {tr("应用ID"), QStringLiteral("agentid")},
            {tr("应用名称"), QStringLiteral("agentid")},    {tr("消息类型"), QStringLiteral("msgtype")},
            {tr("发方ID"), QStringLiteral("fromusername")}, {tr("发方名称"), QStringLiteral("fromusername")},
            {tr("收方ID"), QStringLiteral("tousername")},   {tr("收方名称"), QStringLiteral("tousername")},
            {tr("原始数据"), QStringLiteral("xmldata")},    {tr("消息内容"), QStringLiteral("content")}};
}

QString MessageLogGrid::searchCondition(int field, const QString &keyword) const
{
    const QString corp = SqlText(CurrentCorp().CorpId);
    const QString like = SqlLikeContains(keyword);
    switch (field) {
    // The kind is searched by the caption of its _mainmenu node rather than by its number.
    case 0:
        return QStringLiteral(
                   " and datatag in (select nm from _mainmenu where uppernm=9800 and caption like ")
            + like + QLatin1Char(')');
    case 2:
        // The application name is matched in wx_agentlist, limited to undeleted rows of the same
        // corporation.
        return QStringLiteral(" and agentid in (select agentid from wx_agentlist where isdel=0 and corpid=")
            + corp + QStringLiteral(" and name like ") + like + QLatin1Char(')');
    case 5:
    case 7:
        // The column comes from searchFields, fromusername for 5 and tousername for 7, so one
        // branch serves both name searches.
        return QStringLiteral(" and ") + searchFields().at(field).column
            + QStringLiteral(" in (select userid from wx_userlist where isdel=0 and corpid=") + corp
            + QStringLiteral(" and name like ") + like + QLatin1Char(')');
    default:
        return GridSource::searchCondition(field, keyword);
    }
}

GridRow MessageLogGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("uniqid"));
    const QString kind = ds.text(row, QStringLiteral("datatag"));
    const QString agent = ds.text(row, QStringLiteral("agentid"));
    const QString from = ds.text(row, QStringLiteral("fromusername"));
    const QString to = ds.text(row, QStringLiteral("tousername"));
    // The kind appears twice, once raw and once as text. 9810 and 9820 get their own labels, and
    // every other kind goes through ConsoleKindText.
    r.cells = QStringList {SecondsText(ds.integer(row, QStringLiteral("createtime"))),
                           kind,
                           kind == QLatin1String("9810")       ? tr("用户消息")
                               : kind == QLatin1String("9820") ? tr("应用消息")
                                                               : ConsoleKindText(kind.toInt()),
                           agent,
                           CorpDataLookups::captionOf(m_lookups.applications, agent),
                           ds.text(row, QStringLiteral("msgtype")),
                           from,
                           CorpDataLookups::captionOf(m_lookups.members, from),
                           to,
                           CorpDataLookups::captionOf(m_lookups.members, to),
                           ds.text(row, QStringLiteral("xmldata")),
                           ds.text(row, QStringLiteral("content"))};
    return r;
}

QString MessageLogGrid::dateCondition(const QDate &from, const QDate &to)
{
    // The span runs from 00:00:00 of from to 23:59:59 of to, inclusive under between, so from
    // equal to to covers one local day. A from after to matches nothing.
    return QStringLiteral(" and createtime between ")
        + QString::number(LocalSeconds(QDateTime(from, QTime(0, 0)))) + QStringLiteral(" and ")
        + QString::number(LocalSeconds(QDateTime(to, QTime(23, 59, 59))));
}

QString MessageLogGrid::details(const GridRow &row) const
{
    const QList<GridColumn> cols = columns();
    QStringList lines;
    for (int c = 0; c < cols.size(); ++c)
        lines << QLatin1Char('[') + PadRight(cols[c].caption, 7) + QStringLiteral("]:") + row.cells.value(c);
    return lines.join(QStringLiteral("\r\n"));
}
