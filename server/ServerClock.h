#pragma once

#include <QDateTime>
#include <QString>

// The server's own clock for its schedule. Tests set it: when TOLV_TEST_CLOCK_FILE names a file
// holding seconds since 1970, the clock stands at that time (read on every call).
class ServerClock
{
public:
    ServerClock();
    QDateTime now() const;

private:
    QString m_testFile;
};
