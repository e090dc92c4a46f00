#pragma once

#include "JobSchedule.h"

#include <QDateTime>
#include <QString>

namespace ScheduleRules {

// "未计划": the answer for a job that will not run again.
QString NotPlanned();
// The start of the result of a run that succeeded ("成功: …"); a failed one starts "失败: ".
QString SucceededPrefix();
QString FailedPrefix();

// The next run at or after now as "yyyy-MM-dd HH:mm:ss", or NotPlanned().
QString GetNextime(const QString &document, const QDateTime &now);
// As GetNextime, but a disabled job is never planned (enable comes from its column).
QString NextRun(const QString &document, bool enabled, const QDateTime &now);
// The next run as a time; invalid when not planned.
QDateTime NextRunTime(const QString &document, bool enabled, const QDateTime &now);

// Why a schedule cannot be run (a repeat under its unit's minimum, a time or date that is none),
// or "" when it can. A document without a frequency is not planned and is no fault.
QString Problem(const JobSchedule &schedule);
// The smallest repeat value of a unit tag: 10 for seconds, 1 for hours and minutes.
int MinimumRepeat(const QString &tag);

// The summary text of a schedule ("在每天的 08:00:00 执行。将从 2020-01-01 开始使用计划。").
QString TranslateRemark(const JobSchedule &schedule);
// Caption of a repeat unit: "小时", "分钟", "秒".
QString UnitCaption(const QString &tag);

} // namespace ScheduleRules
