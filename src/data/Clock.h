#pragma once

#include <QDateTime>

#include <functional>

class QObject;

// Now and the pause used by Wait. Tests install a clock whose waits return at once.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
    // Milliseconds since 1970 without a time-zone lookup (now() costs one: hot paths use this).
    virtual qint64 nowMs() const;
    // Returns after ms milliseconds while the event loop keeps running (stop buttons, timers).
    virtual void wait(int ms);
    // Runs fn once on the event loop after ms milliseconds, unless context is gone by then. The
    // one-shot delays of windows (start-up steps, first loads) go through here.
    virtual void singleShot(int ms, QObject *context, std::function<void()> fn);

    static Clock &instance();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void setInstance(Clock *clock);
};

// Waits through the installed clock; the UI stays responsive and callers must tolerate re-entry.
void Wait(int ms);
