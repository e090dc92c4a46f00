#include "StandardJobs.h"

#include "JobSchedule.h"

namespace StandardJobs {

QString Name(Kind kind)
{
    return kind == Kind::Token ? QStringLiteral("令牌刷新") : QStringLiteral("通讯录同步");
}

QString DefaultDocument(Kind kind, bool enabled, const QDate &from)
{
    JobSchedule s;
    s.datatag = QString::number(kStandardJob);
    s.name = Name(kind);
    s.enable = enabled ? QStringLiteral("1") : QStringLiteral("0");
    s.type = QStringLiteral("0");
    s.interval = QStringLiteral("1");
    s.freqTime = QStringLiteral("02:00:00");
    s.freqIntervalTag = QStringLiteral("1");
    s.freqIntervalValue = QStringLiteral("5");
    s.beginTime = QStringLiteral("00:00:00");
    s.endTime = QStringLiteral("23:59:59");
    // Only freqType differs by kind: "1" repeats every 5 minutes over the whole day, and "0" runs
    // once at 02:00:00. endDate stays empty, so the job has no end.
    s.freqType = kind == Kind::Token ? QStringLiteral("1") : QStringLiteral("0");
    s.beginDate = from.toString(QStringLiteral("yyyy-MM-dd"));
    return s.toDocument();
}

} // namespace StandardJobs
