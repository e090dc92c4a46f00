#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Grants of reports to members (w_reportauth): one statement for every pair, a pair granted already
// (or granted by someone else at the same moment) left as it is.
QString ReportGrantStatement(const QList<QPair<qint64, QString>> &reportUserPairs);
// Sends the grants: nonzero when one of them was new. Link errors are thrown.
qint64 GrantReports(const QList<QPair<qint64, QString>> &reportUserPairs);
