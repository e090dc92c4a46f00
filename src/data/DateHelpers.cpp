/*
 * Converts between typed date-time text, wall-clock QDateTimes and Unix seconds. Every wall-clock
 * value is treated as if it were UTC, so no time-zone shift enters.
 */
#include "data/DateHelpers.h"

#include "data/Clock.h"

#include <QRegularExpression>
#include <QTimeZone>

QDateTime ParseDateTime(const QString &s)
{
    // Accepts one- or two-digit month, day, hour and minute, optional seconds, and spaces or a T
    // between the date and the time.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(s);
    if (!m.hasMatch())
        return QDateTime();
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Missing time parts capture as empty, which toInt turns into 0, so a date alone reads as
    // midnight. An impossible date such as month 13 fails isValid.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

qint64 ToUnixTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0;
    // Keeps the same date and time but labels them UTC. So one minute past midnight on the epoch's
    // date gives 60, whatever the local zone.
    return QDateTime(dt.date(), dt.time(), QTimeZone::utc()).toSecsSinceEpoch();
}

QString FromUnixTime(qint64 seconds)
{
    if (seconds == 0)
        return QString();
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString UnixNowText(bool withMilliseconds)
{
    const qint64 ms = Clock::instance().now().toMSecsSinceEpoch();
    QString out = QString::number(ms / 1000);
    if (withMilliseconds)
        out += QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return out;
}
