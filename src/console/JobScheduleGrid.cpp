/*
 * Shows the live jobschedule rows on the shared grid. columns(), the Column enum and the cells
 * from mapRow() all use the same order, so they must change together. loadLookups() fills the kind
 * captions before the first page. kindText() uses them and falls back to the console's own kind
 * names. Searches on the kind and on the enabled state are turned into their own conditions, and
 * details() prints the shown columns up to the last result.
 */
#include "console/JobScheduleGrid.h"

#include "console/ConsoleKinds.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "data/TextHelpers.h"
#include "schedule/ScheduleRules.h"

QList<GridColumn> JobScheduleGrid::columns() const
{
    // The width-0 columns (DataTag, XMLData, JobTag) stay in each row for callers but are hidden.
    return {{tr("NO"), 50},
            {QStringLiteral("DataTag"), 0},
            {tr("作业类型"), 100},
            {tr("作业名称"), 150},
            {tr("已启用"), 60},
            {tr("状态"), 90},
            {tr("上次运行结果"), 260},
            {tr("上次运行时间"), 140},
            {tr("下次运行时间"), 140},
            {QStringLiteral("XMLData"), 0},
            {QStringLiteral("JobTag"), 0}};
}

QList<GridSearchField> JobScheduleGrid::searchFields() const
{
    // searchCondition() switches on these positions: 0 is the kind, 1 the name, 2 the enabled
    // state.
    return {{tr("作业类型"), QStringLiteral("datatag")},
            {tr("作业名称"), QStringLiteral("name")},
            {tr("已启用"), QStringLiteral("enable")}};
}

QString JobScheduleGrid::searchCondition(int field, const QString &keyword) const
{
    switch (field) {
    case 0:
        // The kind is searched by its caption rather than its number, through the menu rows under
        // the job-kind parent.
        return QStringLiteral(
                   " and datatag in (select nm from _mainmenu where uppernm=6800 and caption like ")
            + SqlLikeContains(keyword) + QLatin1Char(')');
    case 2:
        // The keyword must equal the translated yes or no exactly. Anything else becomes -1, which
        // neither SetEnabled nor the job saves ever write, so that search finds no rows.
        return QStringLiteral(" and enable=")
            + (keyword == tr("是")       ? QStringLiteral("1")
                   : keyword == tr("否") ? QStringLiteral("0")
                                         : QStringLiteral("-1"));
    default:
        // This covers the name search, field 1, and makes an out-of-range field return an empty
        // condition.
        return GridSource::searchCondition(field, keyword);
    }
}

void JobScheduleGrid::loadLookups()
{
    // The list is cleared first, so a failed query leaves no stale captions and kindText() falls
    // back.
    m_kinds.clear();
    const auto ds = remote_query(QStringLiteral(
        "select nm, caption from _mainmenu where codeid=30 and uppernm=6800 and isdel=0 order by orderid"));
    if (!ds)
        return;
    for (int r = 0; r < ds->rowCount(); ++r)
        m_kinds << LookupEntry {ds->text(r, QStringLiteral("nm")),
                                ds->text(r, QStringLiteral("caption")).trimmed()};
}

QString JobScheduleGrid::kindText(int kind) const
{
    const QString caption = CorpDataLookups::captionOf(m_kinds, QString::number(kind));
    // An empty caption, either unloaded or for an unknown kind, falls back to ConsoleKindText().
    return caption.isEmpty() ? ConsoleKindText(kind) : caption;
}

QString JobScheduleGrid::statusText(qint64 status)
{
    if (status == 0)
        return tr("空闲");
    if (status == 1)
        return tr("正在运行中");
    // Any status other than 0 or 1 gives an empty cell.
    return QString();
}

QString JobScheduleGrid::enabledText(bool enabled)
{
    return enabled ? tr("是") : tr("否");
}

GridRow JobScheduleGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("uniqid"));
    const int kind = int(ds.integer(row, QStringLiteral("datatag")));
    // Name and state come from their columns: the copies inside the document are not kept up to date.
    const bool enabled = ds.integer(row, QStringLiteral("enable")) == 1;
    QString last = ds.text(row, QStringLiteral("lasttime"));
    // The 'T' between date and time is replaced, and left(19) later keeps just "yyyy-MM-dd
    // HH:mm:ss", dropping any fraction.
    last.replace(QLatin1Char('T'), QLatin1Char(' '));
    const QString result = ds.text(row, QStringLiteral("result"));
    r.cells = QStringList {ds.text(row, QStringLiteral("rows_no")),
                           QString::number(kind),
                           kindText(kind),
                           ds.text(row, QStringLiteral("name")),
                           enabledText(enabled),
                           statusText(ds.integer(row, QStringLiteral("status"))),
                           result,
                           last.left(19),
                           enabled ? ds.text(row, QStringLiteral("nexttime")) : ScheduleRules::NotPlanned(),
                           ds.text(row, QStringLiteral("xmldata")),
                           ds.text(row, QStringLiteral("jobtag"))};
    // The row turns red when the last result starts with the failure prefix.
    r.alert = result.startsWith(ScheduleRules::FailedPrefix());
    return r;
}

QString JobScheduleGrid::details(const GridRow &row) const
{
    const QList<GridColumn> cols = columns();
    QStringList lines;
    // Covers seven cells, No through Result, including the hidden DataTag. cells.value() gives an
    // empty text for a short row instead of failing.
    for (int c = No; c <= Result; ++c)
        lines << QLatin1Char('[') + PadRight(cols[c].caption, 10) + QStringLiteral("]:") + row.cells.value(c);
    return lines.join(QStringLiteral("\r\n"));
}
