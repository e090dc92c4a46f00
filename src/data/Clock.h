#pragma once

#include <QDateTime>

// Now and the pause used by Wait. Tests install a clock whose waits return at once.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
    // Returns after ms milliseconds while the event loop keeps running (stop buttons, timers).
    virtual void wait(int ms);

    static Clock &instance();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void setInstance(Clock *clock);
};

// Waits through the installed clock; the UI stays responsive and callers must tolerate re-entry.
void Wait(int ms);
