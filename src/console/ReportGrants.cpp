#include "console/ReportGrants.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"

#include <QStringList>

QString ReportGrantStatement(const QList<QPair<qint64, QString>> &pairs)
{
    if (pairs.isEmpty())
        return QString();
    QStringList values;
    for (const auto &[report, user] : pairs)
        values << QLatin1Char('(') + QString::number(report) + QLatin1Char(',') + SqlText(user)
                + QLatin1Char(')');
    // The unique key on (reportid, userid) makes a second grant, or a concurrent one, a no-op.
    return QStringLiteral("insert into w_reportauth(reportid,userid) values ") + values.join(QLatin1Char(','))
        + QStringLiteral(" on conflict (reportid, userid) do nothing");
}

qint64 GrantReports(const QList<QPair<qint64, QString>> &pairs)
{
    const QString sql = ReportGrantStatement(pairs);
    return sql.isEmpty() ? 0 : remote_exec(sql);
}
