/*
 * Computes a job's next run from its schedule document, and checks and describes schedules, all as
 * text. Times are compared as "yyyy-MM-dd HH:mm:ss" strings, whose order matches time order for
 * well-formed, zero-padded values. GetNextime first handles the not-yet-started and ended cases.
 * For a repeating job it then picks the next step inside today's window, and DayRule moves the run
 * onto the next day the day interval allows. NextRun and NextRunTime add the enable flag and a
 * parse to QDateTime.
 */
#include "ScheduleRules.h"

#include <QCoreApplication>
#include <QTime>

namespace {

const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDay = QStringLiteral("yyyy-MM-dd");

// The texts of this file, gathered by lupdate under the context "ScheduleRules".
struct Texts
{
    // Gives Texts a static tr() with the context ScheduleRules, so the free functions below can
    // translate.
    Q_DECLARE_TR_FUNCTIONS(ScheduleRules)
};

// The next run on the interval's days for a run time t, from the begin date on (the caller has
// already handled a "now" before the first day).
QString DayRule(const JobSchedule &s, const QString &t, const QString &repeatBegin, const QDateTime &now)
{
    const QString n = now.toString(kStamp);
    const QDate today = now.date();
    const int interval = s.intervalDays();
    auto todayRule = [&](const QString &time) {
        // The candidate is today at the given time; if that has already passed, the run moves a
        // whole interval ahead. Example: interval 1, time 08:00:00, now 09:00 gives tomorrow at
        // 08:00:00.
        const QString candidate = today.toString(kDay) + QLatin1Char(' ') + time;
        if (candidate < n)
            return today.addDays(interval).toString(kDay) + QLatin1Char(' ') + time;
        return candidate;
    };
    if (interval != 1) {
        const QDate begin = QDate::fromString(s.beginDate, kDay);
        // d counts days since the begin date; an unreadable begin date gives 0, which counts as an
        // interval day. Example: interval 3, begin on the 1st, today the 5th: d is 4, and 4 % 3 is
        // 1, so the next run is the 1st plus 6 days, the 7th.
        const qint64 d = begin.isValid() ? begin.daysTo(today) : 0;
        if (d % interval != 0) {
            const QDate next = begin.addDays((d / interval + 1) * interval);
            // Between interval days a repeating job next runs at the start of its window.
            const QString time = repeatBegin.isEmpty() ? t : repeatBegin;
            return next.toString(kDay) + QLatin1Char(' ') + time;
        }
    }
    return todayRule(t);
}

} // namespace

namespace ScheduleRules {

QString NotPlanned()
{
    return Texts::tr("未计划");
}

QString SucceededPrefix()
{
    return Texts::tr("成功: ");
}

QString FailedPrefix()
{
    return Texts::tr("失败: ");
}

QString GetNextime(const QString &document, const QDateTime &now)
{
    const JobSchedule s = JobSchedule::Read(document);
    if (s.freqType.isEmpty())
        return NotPlanned();
    const QString n = now.toString(kStamp);
    const bool repeat = s.freqType == QLatin1String("1");
    // The job has ended once the end date's last run time lies before now; that time is endTime
    // for a repeating job and freqTime otherwise.
    if (!s.endDate.isEmpty() && s.endDate + QLatin1Char(' ') + (repeat ? s.endTime : s.freqTime) < n)
        return NotPlanned();
    if (!repeat) {
        const QString first = s.beginDate + QLatin1Char(' ') + s.freqTime;
        if (n < first)
            return first;
        return DayRule(s, s.freqTime, QString(), now);
    }
    const QString first = s.beginDate + QLatin1Char(' ') + s.beginTime;
    if (n < first)
        return first;
    const QString clock = now.time().toString(QStringLiteral("HH:mm:ss"));
    QString t = s.beginTime;
    // Inside today's window the next step after the begin time is searched. Outside it, t stays at
    // the window start, which DayRule then places today or on a later day.
    if (!(clock < s.beginTime || clock > s.endTime)) {
        const QTime begin = QTime::fromString(s.beginTime, QStringLiteral("HH:mm:ss"));
        const qint64 step = s.stepSeconds();
        const qint64 c = begin.isValid() ? begin.secsTo(now.time()) : 0;
        // k is the step count rounded up, so the result is at or after now, and it is at least 1.
        // Example: begin 08:00:00, step 300, now 08:07:10: c is 430, k is 2, and secs gives
        // 08:10:00.
        const qint64 k = qMax<qint64>(1, (c + step - 1) / step);
        const qint64 secs = (begin.isValid() ? begin.msecsSinceStartOfDay() / 1000 : 0) + k * step;
        // A step past midnight or past endTime is dropped, leaving t at the window start. DayRule
        // then finds today's start already passed and adds the interval.
        if (secs < 86400) {
            const QString st =
                QTime::fromMSecsSinceStartOfDay(int(secs * 1000)).toString(QStringLiteral("HH:mm:ss"));
            if (!(st > s.endTime))
                t = st;
        }
    }
    const QString result = DayRule(s, t, s.beginTime, now);
    // The result is checked again, because a step or a day move can land after the last allowed
    // run.
    if (!s.endDate.isEmpty() && s.endDate + QLatin1Char(' ') + s.endTime < result)
        return NotPlanned();
    return result;
}

QString NextRun(const QString &document, bool enabled, const QDateTime &now)
{
    return enabled ? GetNextime(document, now) : NotPlanned();
}

QDateTime NextRunTime(const QString &document, bool enabled, const QDateTime &now)
{
    const QString next = NextRun(document, enabled, now);
    QDateTime t = QDateTime::fromString(next, kStamp);
    return t;
}

int MinimumRepeat(const QString &tag)
{
    return tag == QLatin1String("2") ? 10 : 1;
}

QString Problem(const JobSchedule &s)
{
    const auto isTime = [](const QString &t) {
        return t.size() == 8 && QTime::fromString(t, QStringLiteral("HH:mm:ss")).isValid();
    };
    const auto isDay = [](const QString &d) {
        return d.size() == 10 && QDate::fromString(d, kDay).isValid();
    };
    const auto isWhole = [](const QString &v) {
        bool ok = false;
        const int n = v.toInt(&ok);
        // Accepts at most six characters that toInt reads as a non-negative number, refusing a
        // leading '+' and any space.
        return ok && v.size() <= 6 && n >= 0 && !v.startsWith(QLatin1Char('+'))
            && !v.contains(QLatin1Char(' '));
    };
    if (s.freqType.isEmpty())
        return {};
    if (s.freqType != QLatin1String("0") && s.freqType != QLatin1String("1"))
        return Texts::tr("频率类型 \"%1\" 无效").arg(s.freqType);
    if (!s.interval.isEmpty() && (!isWhole(s.interval) || s.interval.toInt() < 1))
        return Texts::tr("执行间隔 \"%1\" 天无效, 最少为 1 天").arg(s.interval);
    if (s.freqType == QLatin1String("0")) {
        if (!isTime(s.freqTime))
            return Texts::tr("执行时间 \"%1\" 无效").arg(s.freqTime);
    } else {
        const QString &tag = s.freqIntervalTag;
        if (tag != QLatin1String("0") && tag != QLatin1String("1") && tag != QLatin1String("2"))
            return Texts::tr("重复间隔的单位 \"%1\" 无效").arg(tag);
        const int minimum = MinimumRepeat(tag);
        // Example: tag "2" with value "5" fails, since seconds need at least 10.
        if (!isWhole(s.freqIntervalValue) || s.freqIntervalValue.toInt() < minimum)
            return Texts::tr("重复间隔 \"%1\" %2 无效, 最少为 %3 %2")
                .arg(s.freqIntervalValue, UnitCaption(tag))
                .arg(minimum);
        if (!isTime(s.beginTime))
            return Texts::tr("开始时间 \"%1\" 无效").arg(s.beginTime);
        if (!isTime(s.endTime))
            return Texts::tr("结束时间 \"%1\" 无效").arg(s.endTime);
        // Comparing the times as strings works because isTime has already required the exact
        // eight-character form.
        if (s.beginTime > s.endTime)
            return Texts::tr("结束时间不能小于开始时间");
    }
    if (!isDay(s.beginDate))
        return Texts::tr("开始日期 \"%1\" 无效").arg(s.beginDate);
    if (!s.endDate.isEmpty() && !isDay(s.endDate))
        return Texts::tr("结束日期 \"%1\" 无效").arg(s.endDate);
    if (!s.endDate.isEmpty() && s.endDate < s.beginDate)
        return Texts::tr("结束日期不能小于开始日期");
    return {};
}

QString UnitCaption(const QString &tag)
{
    if (tag == QLatin1String("0"))
        return Texts::tr("小时");
    if (tag == QLatin1String("1"))
        return Texts::tr("分钟");
    return Texts::tr("秒");
}

QString TranslateRemark(const JobSchedule &s)
{
    const bool repeat = s.freqType == QLatin1String("1");
    const QString unit = UnitCaption(s.freqIntervalTag);
    QString text;
    // The sentence shape depends on whether interval is exactly "1" and on the frequency type; the
    // date-range sentence is appended afterwards.
    if (s.interval != QLatin1String("1")) {
        if (!repeat)
            text = Texts::tr("每 ") + s.interval + Texts::tr(" 天的 ") + s.freqTime + Texts::tr(" 执行。");
        else
            text = Texts::tr("每 ") + s.interval + Texts::tr(" 天在 ") + s.beginTime + Texts::tr(" 和 ")
                + s.endTime + Texts::tr(" 之间、") + Texts::tr("每 ") + s.freqIntervalValue + QLatin1Char(' ')
                + unit + Texts::tr(" 执行。");
    } else if (!repeat) {
        text = Texts::tr("在每天的 ") + s.freqTime + Texts::tr(" 执行。");
    } else {
        text = Texts::tr("每天在 ") + s.beginTime + Texts::tr(" 和 ") + s.endTime + Texts::tr(" 之间、")
            + Texts::tr("每 ") + s.freqIntervalValue + QLatin1Char(' ') + unit + Texts::tr(" 执行。");
    }
    if (!s.endDate.isEmpty())
        text +=
            Texts::tr("将在 ") + s.beginDate + Texts::tr(" 到 ") + s.endDate + Texts::tr("之间使用计划。");
    else
        text += Texts::tr("将从 ") + s.beginDate + Texts::tr(" 开始使用计划。");
    return text;
}

} // namespace ScheduleRules
