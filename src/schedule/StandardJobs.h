#pragma once

#include <QDate>
#include <QString>

// The built-in standard jobs the server knows by name, and the schedules a new one starts with:
// the token refresh every 5 minutes (a token is renewed 10 minutes before it expires) and the
// directory sync once a day at 02:00.
namespace StandardJobs {

enum class Kind { Token, Sync };

constexpr int kStandardJob = 6810;
constexpr int kCustomJob = 6820;

QString Name(Kind kind); // "令牌刷新", "通讯录同步"
// The schedule document of a new job of this kind, starting on the given day.
QString DefaultDocument(Kind kind, bool enabled, const QDate &from);

} // namespace StandardJobs
