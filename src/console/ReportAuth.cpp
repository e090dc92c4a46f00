/*
 * Builds the SELECT texts that list reports, grants and members for report grants, runs them
 * through remote_query, and deletes grants by their uniqid. Strings are quoted with SqlText and
 * numbers formatted with QString::number; Query turns a missing answer into an empty set.
 */
#include "console/ReportAuth.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"

namespace ReportAuth {

// For corp wx1, name Sales and agent 5 this gives wx1:Sales(5).
QString Agent::caption() const
{
    return corpId + QLatin1Char(':') + name + QLatin1Char('(') + QString::number(agentId) + QLatin1Char(')');
}

QList<Agent> Agents()
{
    QList<Agent> out;
    // Only rows with isdel=0, with duplicates removed, sorted by corporation and then name.
    const RemoteDataSet ds = Query(QStringLiteral("select distinct corpid, agentid, name from wx_agentlist "
                                                  "where isdel=0 order by corpid, name, agentid"));
    for (int i = 0; i < ds.rowCount(); ++i)
        out << Agent {ds.text(i, 0), int(ds.integer(i, 1)), ds.text(i, 2)};
    return out;
}

QString ReportsStatement(const QString &corpId, int agentId)
{
    return QStringLiteral("select groupid,fcategory,reportid,reportname,status from w_report where corpid=")
        + SqlText(corpId) + QStringLiteral(" and agentid=") + QString::number(agentId)
        + QStringLiteral(" order by groupidsort,groupid,fcatesort,reportid");
}

QString UngrantedStatement(const QString &corpId, int agentId, const QString &userId)
{
    // The not in subquery drops the reports this user already holds; the order is the same as in
    // ReportsStatement.
    return QStringLiteral("select groupid,fcategory,reportid,reportname,status from w_report where corpid=")
        + SqlText(corpId) + QStringLiteral(" and agentid=") + QString::number(agentId)
        + QStringLiteral(" and reportid not in (select reportid from w_reportauth where userid=")
        + SqlText(userId) + QStringLiteral(") order by groupidsort,groupid,fcatesort,reportid");
}

QString MembersStatement(qint64 reportId)
{
    // The join through w_report keeps only undeleted members of the report's own corporation.
    // a.uniqid is the grant key that Revoke takes.
    return QStringLiteral("select b.userid,b.name,b.gender,b.status,a.uniqid from w_reportauth a "
                          "join w_report r on r.reportid=a.reportid "
                          "join wx_userlist b on b.userid=a.userid and b.corpid=r.corpid and b.isdel=0 "
                          "where a.reportid=")
        + QString::number(reportId) + QStringLiteral(" order by b.userid");
}

QString MemberReportsStatement(const QString &corpId, const QString &userId)
{
    return QStringLiteral(
               "select b.groupid,b.fcategory,b.reportid,b.reportname,b.status,a.uniqid from w_reportauth a "
               "join w_report b on a.reportid=b.reportid where a.userid=")
        + SqlText(userId) + QStringLiteral(" and b.corpid=") + SqlText(corpId)
        + QStringLiteral(" order by b.groupidsort,b.groupid,b.fcatesort,b.reportid");
}

RemoteDataSet Query(const QString &statement)
{
    const std::optional<RemoteDataSet> ds = remote_query(statement);
    // A false answer without an error becomes an empty set; errors still throw RemoteError.
    return ds ? *ds : RemoteDataSet();
}

qint64 Revoke(const QList<qint64> &grantIds)
{
    // An empty list returns 0 without a request, because "in ()" would not be valid SQL.
    if (grantIds.isEmpty())
        return 0;
    return remote_exec(
        QStringLiteral("delete from w_reportauth where uniqid in (%1)").arg(JoinIds(grantIds)));
}

} // namespace ReportAuth
