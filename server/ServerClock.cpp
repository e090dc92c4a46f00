/*
 * Gives the current local time or, when the test variable names a file holding a whole number,
 * that many seconds since 1970.
 */
#include "ServerClock.h"

#include <QFile>

ServerClock::ServerClock()
    : m_testFile(qEnvironmentVariable("TOLV_TEST_CLOCK_FILE"))
{
}

QDateTime ServerClock::now() const
{
    if (!m_testFile.isEmpty()) {
        QFile f(m_testFile);
        bool ok = false;
        // An unreadable file or non-numeric text falls back to the real clock.
        const qint64 secs = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong(&ok) : 0;
        if (ok)
            return QDateTime::fromSecsSinceEpoch(secs);
    }
    return QDateTime::currentDateTime();
}
