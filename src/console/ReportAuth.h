#pragma once

#include "link/RemoteDataSet.h"

#include <QList>
#include <QString>

// Grants of business reports to members, seen from either side. Members and departments come from
// the corporation of the chosen application only, live rows only.
namespace ReportAuth {

struct Agent
{
    QString corpId;
    int agentId = 0;
    QString name;
    QString caption() const; // "corp:name(agent)"
};
QList<Agent> Agents(); // every application of the server's corporations, by caption

// groupid, fcategory, reportid, reportname, status: the application's reports.
QString ReportsStatement(const QString &corpId, int agentId);
// The same, without those the member holds already.
QString UngrantedStatement(const QString &corpId, int agentId, const QString &userId);
// userid, name, gender, status, uniqid (of the grant): members of the report's corporation who hold it.
QString MembersStatement(qint64 reportId);
// groupid, fcategory, reportid, reportname, status, uniqid (of the grant): the member's reports in the
// corporation.
QString MemberReportsStatement(const QString &corpId, const QString &userId);

RemoteDataSet Query(const QString &statement); // an empty set for no answer
// Ends grants by their keys; how many ended.
qint64 Revoke(const QList<qint64> &grantIds);

} // namespace ReportAuth
