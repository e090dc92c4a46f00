/*
 * Supplies the business-data grid source: the table, base filter, columns, search conditions and
 * row mapping that GridSource uses to list the current corporation's corpdata rows. It also
 * converts between saved records and grid rows. Rows read from the server go through mapRow, and
 * records just saved go through rowOf. Both fill cells in the order of the Column enum, and
 * recordOf reads them back by the same positions. Captions for applications, members and templates
 * come from m_lookups, which loadLookups fills.
 */
#include "console/CorpDataGrid.h"

#include "console/ConsoleKinds.h"
#include "console/RemoteSql.h"
#include "wecom/WxCorp.h"

#include <QDateTime>

QString CorpDataGrid::baseCondition() const
{
    // Deleted rows and other corporations' data are never listed. Every search and date condition
    // starts with " and" and extends this base.
    return QStringLiteral("isdel=0 and corpid=") + SqlText(CurrentCorp().CorpId);
}

QList<GridColumn> CorpDataGrid::columns() const
{
    // The captions' order must match the Column enum, because cells are placed by position.
    // DataTag and TemplateId get width 0.
    return {{tr("创建时间"), 170}, {tr("有效开始时间"), 145}, {tr("有效结束时间"), 145},
            {tr("DataTag"), 0},    {tr("数据类型"), 100},     {tr("交互标签"), 90},
            {tr("应用ID"), 70},    {tr("应用名"), 90},        {tr("数据归属ID"), 90},
            {tr("数据归属"), 80},  {tr("标题"), 140},         {tr("图文模版ID"), 0},
            {tr("图文模版"), 90},  {tr("消息内容"), 240}};
}

QList<GridSearchField> CorpDataGrid::searchFields() const
{
    // searchCondition chooses its case by position in this list, not by column name. Positions 3
    // and 5 share agentid and userid with positions 2 and 4 but search by name instead.
    return {{tr("数据类型"), QStringLiteral("datatag")},  {tr("交互标签"), QStringLiteral("keyword")},
            {tr("应用ID"), QStringLiteral("agentid")},    {tr("应用名"), QStringLiteral("agentid")},
            {tr("数据归属ID"), QStringLiteral("userid")}, {tr("数据归属"), QStringLiteral("userid")},
            {tr("标题"), QStringLiteral("title")},        {tr("消息内容"), QStringLiteral("content")}};
}

QString CorpDataGrid::searchCondition(int field, const QString &keyword) const
{
    const QString corp = SqlText(CurrentCorp().CorpId);
    switch (field) {
    // The data kind is searched by the captions of _mainmenu entries whose uppernm is 7800, not by
    // its number.
    case 0:
        return QStringLiteral(
                   " and datatag in (select nm from _mainmenu where uppernm=7800 and caption like ")
            + SqlLikeContains(keyword) + QLatin1Char(')');
    case 3:
        return QStringLiteral(" and agentid in (select agentid from wx_agentlist where isdel=0 and corpid=")
            + corp + QStringLiteral(" and name like ") + SqlLikeContains(keyword) + QLatin1Char(')');
    case 5:
        return QStringLiteral(" and userid in (select userid from wx_userlist where isdel=0 and corpid=")
            + corp + QStringLiteral(" and name like ") + SqlLikeContains(keyword) + QLatin1Char(')');
    // Every other position falls back to the GridSource default for the column named in
    // searchFields.
    default:
        return GridSource::searchCondition(field, keyword);
    }
}

GridRow CorpDataGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("uniqid"));
    const QString kind = ds.text(row, QStringLiteral("datatag"));
    const QString agent = ds.text(row, QStringLiteral("agentid"));
    const QString user = ds.text(row, QStringLiteral("userid"));
    const QString tpl = ds.text(row, QStringLiteral("utemplate"));
    // Cells follow the Column enum. A template id of "0" leaves the template name empty instead of
    // looking it up.
    r.cells = QStringList {SecondsText(ds.integer(row, QStringLiteral("createtime"))),
                           SecondsText(ds.integer(row, QStringLiteral("starttime"))),
                           SecondsText(ds.integer(row, QStringLiteral("expiretime"))),
                           kind,
                           ConsoleKindText(kind.toInt()),
                           ds.text(row, QStringLiteral("keyword")),
                           agent,
                           CorpDataLookups::captionOf(m_lookups.applications, agent),
                           user,
                           CorpDataLookups::captionOf(m_lookups.members, user),
                           ds.text(row, QStringLiteral("title")),
                           tpl,
                           tpl == QLatin1String("0") ? QString()
                                                     : CorpDataLookups::captionOf(m_lookups.templates, tpl),
                           ds.text(row, QStringLiteral("content"))};
    return r;
}

QString CorpDataGrid::dateCondition(int kind, const QDate &from, const QDate &to)
{
    // NeverExpires is tested before the range check because its value, 3, lies outside the columns
    // table. Kinds 0 to 2 select createtime, starttime or expiretime; any other kind adds no
    // condition.
    if (kind == NeverExpires)
        return QStringLiteral(" and expiretime=0");
    static const char *const columns[] = {"createtime", "starttime", "expiretime"};
    if (kind < 0 || kind > 2)
        return QString();
    // The range covers whole local days inclusively, from `from` at 00:00:00 to `to` at 23:59:59.
    // With `from` equal to `to`, the range is that single day.
    const qint64 first = LocalSeconds(QDateTime(from, QTime(0, 0, 0)));
    const qint64 last = LocalSeconds(QDateTime(to, QTime(23, 59, 59)));
    return QStringLiteral(" and ") + QLatin1String(columns[kind]) + QStringLiteral(" between ")
        + QString::number(first) + QStringLiteral(" and ") + QString::number(last);
}

GridRow CorpDataGrid::rowOf(const CorpDataRecord &r, qint64 createTime) const
{
    GridRow row;
    // The create time is passed apart from the record. The cell layout matches mapRow's, so a
    // just-saved row looks like a loaded one.
    row.id = r.id;
    const QString tpl = QString::number(r.templateId);
    row.cells =
        QStringList {SecondsText(createTime),
                     SecondsText(r.startTime),
                     SecondsText(r.expireTime),
                     QString::number(r.kind),
                     ConsoleKindText(r.kind),
                     r.tag,
                     r.agentId,
                     CorpDataLookups::captionOf(m_lookups.applications, r.agentId),
                     r.userId,
                     CorpDataLookups::captionOf(m_lookups.members, r.userId),
                     r.title,
                     tpl,
                     r.templateId == 0 ? QString() : CorpDataLookups::captionOf(m_lookups.templates, tpl),
                     r.content};
    return row;
}

CorpDataRecord CorpDataGrid::recordOf(const GridRow &row)
{
    // A time cell that does not parse as yyyy-MM-dd HH:mm:ss, such as an empty one, gives 0.
    const auto seconds = [&](int column) {
        const QDateTime t =
            QDateTime::fromString(row.cells.value(column), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return t.isValid() ? LocalSeconds(t) : 0;
    };
    // Only the stored fields are read back; the create time and the caption cells are ignored.
    CorpDataRecord r;
    r.id = row.id;
    r.kind = row.cells.value(DataTag).toInt();
    r.tag = row.cells.value(Keyword);
    r.agentId = row.cells.value(AgentId);
    r.userId = row.cells.value(UserId);
    r.title = row.cells.value(Title);
    r.startTime = seconds(StartTime);
    r.expireTime = seconds(ExpireTime);
    r.templateId = row.cells.value(TemplateId).toLongLong();
    r.content = row.cells.value(Content);
    return r;
}
