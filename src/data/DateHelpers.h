#pragma once

#include <QDateTime>
#include <QString>

// Reads "yyyy-mm-dd hh:nn:ss" whatever the user's locale; an invalid date-time when it is not one.
QDateTime ParseDateTime(const QString &s);
// Seconds since 1970-01-01 00:00:00, taking the wall-clock time as it stands (no time-zone correction).
qint64 ToUnixTime(const QDateTime &dt);
// "yyyy-mm-dd hh:nn:ss" of those seconds; 0 gives "".
QString FromUnixTime(qint64 seconds);
// Current time in seconds, with three digits of milliseconds appended when asked.
QString UnixNowText(bool withMilliseconds);
