#include "console/ReportGrid.h"

QString ReportGrid::columnList() const
{
    return QStringLiteral(
        "reportid, reportname, agentid, groupid, fcategory, status, updateemp, updatedate, txtsql, "
        "(select count(*) from w_reportdet d where d.reportid=w_report.reportid) as controls, "
        "(select count(*) from w_reportauth a where a.reportid=w_report.reportid) as grants");
}

QList<GridColumn> ReportGrid::columns() const
{
    return {{tr("报表名称"), 140}, {tr("应用ID"), 70},    {tr("报表分组"), 90},  {tr("报表分类"), 80},
            {tr("状态"), 50},      {tr("查询控件"), 70},  {tr("授权成员"), 70},  {tr("修改人"), 70},
            {tr("修改时间"), 170}, {tr("报表SQL"), 320}};
}

QList<GridSearchField> ReportGrid::searchFields() const
{
    return {{tr("报表名称"), QStringLiteral("reportname")}, {tr("报表分组"), QStringLiteral("groupid")},
            {tr("报表分类"), QStringLiteral("fcategory")}};
}

GridRow ReportGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("reportid"));
    QString time = ds.text(row, QStringLiteral("updatedate"));
    time.replace(QLatin1Char('T'), QLatin1Char(' '));
    QString sql = ds.text(row, QStringLiteral("txtsql"));
    sql.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool enabled = ds.integer(row, QStringLiteral("status")) == 1;
    r.cells = QStringList {ds.text(row, QStringLiteral("reportname")), ds.text(row, QStringLiteral("agentid")),
                           ds.text(row, QStringLiteral("groupid")),    ds.text(row, QStringLiteral("fcategory")),
                           enabled ? tr("启用") : tr("停用"),          ds.text(row, QStringLiteral("controls")),
                           ds.text(row, QStringLiteral("grants")),     ds.text(row, QStringLiteral("updateemp")),
                           time.left(19),                              sql};
    return r;
}
