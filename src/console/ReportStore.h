#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Business reports on the server: the list, their deletion and the members' grants. A report's
// stored SQL is kept and shown, never run here.
namespace ReportStore {
struct Report
{
    qint64 id = 0;
    QString name;
    int agentId = 0;
    QString group;
    QString category;
    int status = 0;
    int controls = 0; // query controls
    int grants = 0; // members granted
};
QList<Report> List(); // by group, category and name
// The report, its query controls and its grants go in one transaction; false when it did not exist.
bool Delete(qint64 reportId);
// Grants the members the report (a grant held already stays one row); the count of new grants.
qint64 Grant(qint64 reportId, const QStringList &userIds);
// Ends the members' grants; the count ended.
qint64 Revoke(qint64 reportId, const QStringList &userIds);
// The statement Delete sends.
QString DeleteStatement(qint64 reportId);
QString DeleteStatement(const QList<qint64> &reportIds);
} // namespace ReportStore
