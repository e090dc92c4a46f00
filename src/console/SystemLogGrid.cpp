#include "console/SystemLogGrid.h"

QList<GridColumn> SystemLogGrid::columns() const
{
    return {{tr("时间"), 170},
            {tr("DataTag"), 0},
            {tr("日志类型"), 80},
            {tr("错误码"), 60},
            {tr("日志内容"), 420}};
}

QList<GridSearchField> SystemLogGrid::searchFields() const
{
    return {{tr("日志内容"), QStringLiteral("remark")}, {tr("错误码"), QStringLiteral("errcode")}};
}

GridRow SystemLogGrid::mapRow(const RemoteDataSet &ds, int row) const
{
    GridRow r;
    r.id = ds.integer(row, QStringLiteral("uniqid"));
    const qint64 tag = ds.integer(row, QStringLiteral("datatag"));
    const qint64 errcode = ds.integer(row, QStringLiteral("errcode"));
    QString time = ds.text(row, QStringLiteral("createtime"));
    time.replace(QLatin1Char('T'), QLatin1Char(' '));
    r.cells = QStringList {time.left(19), QString::number(tag),
                           tag == 10020       ? tr("作业日志")
                               : tag == 10030 ? tr("系统日志")
                                              : QString::number(tag),
                           QString::number(errcode), ds.text(row, QStringLiteral("remark"))};
    r.alert = errcode != 0;
    return r;
}
