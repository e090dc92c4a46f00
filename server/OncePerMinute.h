#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

// Lets a log line through once a minute per key (an address), counting the ones held back, so that
// a flood of connections cannot flood the log.
class OncePerMinute
{
public:
    // True when the line for key may be written now; *suppressed: how many were held back since.
    bool pass(const QString &key, int *suppressed);

private:
    QMutex m_mutex;
    QHash<QString, QPair<qint64, int>> m_seen; // key -> (last written, held back since)
};
