#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Grants of reports to members (w_reportauth): one statement for every pair, a pair granted already
// (or granted by someone else at the same moment) left as it is, and a user id that is no member of
// the current corporation left out.
QString ReportGrantStatement(const QList<QPair<qint64, QString>> &reportUserPairs);
// Sends the grants: how many were added. Link errors are thrown.
qint64 GrantReports(const QList<QPair<qint64, QString>> &reportUserPairs);
