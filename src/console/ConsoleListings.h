#pragma once

#include "link/RemoteDataSet.h"

#include <QDate>
#include <QStringList>

#include <optional>

// Listings of the server's console data the command line prints, over the logged-in connection.
namespace ConsoleListings {

// userid, name, enabled (1/0), the function numbers granted (space separated); nullopt when unread.
std::optional<RemoteDataSet> UsersWithFunctions();
// id, time, kind, errcode, remark, newest first: the days from..to, or the latest 1000 without them.
std::optional<RemoteDataSet> SystemLog(const QDate &from, const QDate &to);
bool ReportExists(qint64 reportId);
// Those of these user ids that are no member of the current corporation, in the order given.
QStringList NonMembers(const QStringList &userIds);

} // namespace ConsoleListings
