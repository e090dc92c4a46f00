#pragma once

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

// Failed logins per user id and per address, shared by every connection: each failure in a row
// makes the next answer wait longer (up to a few seconds); a success clears the user's count.
class LoginThrottle
{
public:
    // How long to wait before answering this failure (it is counted).
    int failed(const QString &userId, const QString &address);
    void succeeded(const QString &userId, const QString &address);

    // Changed while workers count failures (a configuration reload).
    void setDelays(int baseMs, int maxMs);

    int baseDelayMs = 200;
    int maxDelayMs = 4000;

private:
    int delayFor(int failures) const;
    QMutex m_mutex;
    QHash<QString, int> m_failures; // "u:" + user or "a:" + address
};
