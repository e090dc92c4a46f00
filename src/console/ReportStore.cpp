/*
 * Reads and changes business reports on the server as whole units. List reads every report with
 * the counts of its controls and grants, and the delete statements remove a report together with
 * its controls and grants. Grant and Revoke add and remove w_reportauth rows for one report. Grant
 * hands its pairs to GrantReports; the other functions send their own SQL through remote_query or
 * remote_exec.
 */
#include "console/ReportStore.h"

#include "console/RemoteError.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "console/ReportGrants.h"

namespace ReportStore {

QList<Report> List()
{
    // The two count subqueries are read by position as columns 6 and 7, so the select order must
    // match the Report fields filled below.
    const std::optional<RemoteDataSet> ds = remote_query(
        QStringLiteral("select r.reportid, r.reportname, r.agentid, r.groupid, r.fcategory, r.status, "
                       "(select count(*) from w_reportdet d where d.reportid=r.reportid), "
                       "(select count(*) from w_reportauth a where a.reportid=r.reportid) "
                       "from w_report r order by r.groupidsort, r.groupid, r.fcatesort, r.fcategory, "
                       "r.reportname, r.reportid"));
    // A failed query throws instead of answering an empty list, so an empty list means there are
    // no reports.
    if (!ds)
        throw RemoteError(QStringLiteral("读取报表失败."));
    QList<Report> reports;
    for (int r = 0; r < ds->rowCount(); ++r)
        reports << Report {ds->integer(r, 0),      ds->text(r, 1),        int(ds->integer(r, 2)),
                           ds->text(r, 3),         ds->text(r, 4),        int(ds->integer(r, 5)),
                           int(ds->integer(r, 6)), int(ds->integer(r, 7))};
    return reports;
}

QString DeleteStatement(qint64 reportId)
{
    return DeleteStatement(QList<qint64> {reportId});
}

QString DeleteStatement(const QList<qint64> &reportIds)
{
    // One text, one transaction on the server: nothing of a report outlives a failed part.
    const QString ids = JoinIds(reportIds);
    // Controls and grants are deleted before the reports that own them, and all three statements
    // use the same id list.
    return QStringLiteral("delete from w_reportdet where reportid in (%1);\n"
                          "delete from w_reportauth where reportid in (%1);\n"
                          "delete from w_report where reportid in (%1)")
        .arg(ids);
}

bool Delete(qint64 reportId)
{
    return remote_exec(DeleteStatement(reportId)) > 0;
}

qint64 Grant(qint64 reportId, const QStringList &userIds)
{
    QList<QPair<qint64, QString>> pairs;
    for (const QString &u : userIds)
        pairs << qMakePair(reportId, u);
    return GrantReports(pairs);
}

qint64 Revoke(qint64 reportId, const QStringList &userIds)
{
    // An empty list returns 0 without a server call, since "in ()" is not valid SQL.
    if (userIds.isEmpty())
        return 0;
    QStringList texts;
    for (const QString &u : userIds)
        texts << SqlText(u);
    return remote_exec(QStringLiteral("delete from w_reportauth where reportid=%1 and userid in (%2)")
                           .arg(reportId)
                           .arg(texts.join(QLatin1Char(','))));
}

} // namespace ReportStore
