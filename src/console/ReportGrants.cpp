#include "console/ReportGrants.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "wecom/WxCorp.h"

#include <QStringList>

QString ReportGrantStatement(const QList<QPair<qint64, QString>> &pairs)
{
    if (pairs.isEmpty())
        return QString();
    QStringList values;
    for (const auto &[report, user] : pairs)
        values << QLatin1Char('(') + QString::number(report) + QLatin1Char(',') + SqlText(user)
                + QLatin1Char(')');
    // The unique key on (reportid, userid) makes a second grant, or a concurrent one, a no-op. Only
    // members of the corporation are granted: a grant to anyone else could never be seen or revoked.
    // "returning" makes the server answer the count of rows added instead of the last new key.
    return QStringLiteral("insert into w_reportauth(reportid,userid) select v.r, v.u from (values ")
        + values.join(QLatin1Char(','))
        + QStringLiteral(") v(r,u) where exists (select 1 from wx_userlist m where m.isdel=0 and m.corpid=")
        + SqlText(CurrentCorp().CorpId)
        + QStringLiteral(" and m.userid=v.u) on conflict (reportid, userid) do nothing returning reportid");
}

qint64 GrantReports(const QList<QPair<qint64, QString>> &pairs)
{
    const QString sql = ReportGrantStatement(pairs);
    return sql.isEmpty() ? 0 : remote_exec(sql);
}
