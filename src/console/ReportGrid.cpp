/*
 * Supplies the console grid with the reports of one application: the select list, the caption and
 * width of each column, the search fields, and the turning of each fetched row into display cells.
 * The overrides answer GridSource; ApplicationCondition narrows the query to one corporation and
 * application, and mapRow builds cells in the same order as columns() and the Column enum. fetch
 * reruns the same select for a single report, so one row can be refreshed after an edit without
 * reloading the grid.
 */
#include "console/ReportGrid.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "console/ReportRecords.h"

// Two correlated subqueries count each report's query controls and grants; mapRow reads them back
// as the controls and grants columns. They refer to w_report.reportid, so the query they go into
// must select from w_report without an alias.
QString ReportGrid::columnList() const
{
    return QStringLiteral(
        "reportid, reportname, agentid, groupidsort, groupid, fcatesort, fcategory, status, authtype, memo, "
        "updateemp, updatedate, txtsql, "
        "(select count(*) from w_reportdet d where d.reportid=w_report.reportid) as controls, "
        "(select count(*) from w_reportauth a where a.reportid=w_report.reportid) as grants");
}

QList<GridColumn> ReportGrid::columns() const
{
    // Caption and width per column, in the order of the Column enum and of the cells mapRow
    // builds; a column added here needs its cell at the same place there.
    return {{tr("启用"), 50},         {tr("报表ID"), 60},   {tr("模块序号"), 64},  {tr("模块分组"), 90},
            {tr("功能分类序号"), 88}, {tr("功能分类"), 90}, {tr("报表名称"), 150}, {tr("身份验证"), 72},
            {tr("描述"), 120},        {tr("查询控件"), 64}, {tr("授权成员"), 64},  {tr("修改人"), 64},
            {tr("修改时间"), 140},    {tr("报表SQL"), 320}};
}

QList<GridSearchField> ReportGrid::searchFields() const
{
    return {{tr("报表名称"), QStringLiteral("reportname")},
            {tr("启用"), QStringLiteral("status")},
            {tr("报表ID"), QStringLiteral("reportid")},
            {tr("模块序号"), QStringLiteral("groupidsort")},
            {tr("模块分组"), QStringLiteral("groupid")},
            {tr("功能分类序号"), QStringLiteral("fcatesort")},
            {tr("功能分类"), QStringLiteral("fcategory")},
            {tr("身份验证"), QStringLiteral("authtype")},
            {tr("描述"), QStringLiteral("memo")}};
}

QString ReportGrid::searchCondition(int field, const QString &keyword) const
{
    // Status is stored as a number, so the caption the user types is mapped to it before
    // comparing. An index outside searchFields gives a default field that is not "status", so it
    // falls through to the generic condition.
    if (searchFields().value(field).column == QLatin1String("status")) {
        // "是" and "否" pick enabled and disabled reports; anything else none.
        const QString value = keyword == tr("是") ? QStringLiteral("1")
            : keyword == tr("否")                 ? QStringLiteral("0")
                                                  : QStringLiteral("-1");
        return QStringLiteral(" and status=") + value;
    }
    return GridSource::searchCondition(field, keyword);
}

QString ReportGrid::ApplicationCondition(const QString &corpId, int agentId)
{
    // Without a corporation the condition matches no row, so an unselected application shows an
    // empty grid rather than every corporation's reports. The corporation goes through SqlText;
    // the agent id is written as a bare number.
    if (corpId.isEmpty())
        return QStringLiteral(" and 1=0");
    return QStringLiteral(" and corpid=") + SqlText(corpId) + QStringLiteral(" and agentid=")
        + QString::number(agentId);
}

GridRow ReportGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("reportid"));
    // The server's timestamp text has a 'T' between date and time. It is replaced for display, and
    // left(19) below keeps only the first 19 characters, which is date and time to the second.
    QString time = ds.text(row, QStringLiteral("updatedate"));
    time.replace(QLatin1Char('T'), QLatin1Char(' '));
    QString sql = ds.text(row, QStringLiteral("txtsql"));
    // Line breaks in the stored SQL are flattened so the statement fits one grid cell.
    sql.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool enabled = ds.integer(row, QStringLiteral("status")) == 1;
    auto t = [&](const char *c) { return ds.text(row, QLatin1String(c)); };
    // An authtype outside the three captions gets an empty cell, because QList::value answers a
    // default string for a bad index.
    r.cells = QStringList {enabled ? tr("是") : tr("否"),
                           t("reportid"),
                           t("groupidsort"),
                           t("groupid"),
                           t("fcatesort"),
                           t("fcategory"),
                           t("reportname"),
                           ReportRecords::AuthTypes().value(int(ds.integer(row, QStringLiteral("authtype")))),
                           t("memo"),
                           t("controls"),
                           t("grants"),
                           t("updateemp"),
                           time.left(19),
                           sql};
    return r;
}

std::optional<GridRow> ReportGrid::fetch(qint64 reportId) const
{
    const std::optional<RemoteDataSet> ds =
        remote_query(QStringLiteral("select ") + columnList()
                     + QStringLiteral(" from w_report where reportid=") + QString::number(reportId));
    // A failed query and a deleted report both answer nullopt; only the first row is mapped.
    if (!ds || ds->isEmpty())
        return std::nullopt;
    return mapRow(*ds, 0);
}
