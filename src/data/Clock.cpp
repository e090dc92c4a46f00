/*
 * Holds the process-wide clock as a pointer that starts at a built-in system clock. setInstance
 * swaps that pointer, and a null pointer restores the default. Wait and every instance() caller go
 * through whichever clock is installed.
 */
#include "data/Clock.h"

#include <QEventLoop>
#include <QTimer>

namespace {
Clock g_systemClock;
Clock *g_clock = &g_systemClock;
} // namespace

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 Clock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void Clock::wait(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Clock::singleShot(int ms, QObject *context, std::function<void()> fn)
{
    QTimer::singleShot(qMax(0, ms), context, std::move(fn));
}

Clock &Clock::instance()
{
    return *g_clock;
}

void Clock::setInstance(Clock *clock)
{
    g_clock = clock ? clock : &g_systemClock;
}

void Wait(int ms)
{
    Clock::instance().wait(ms);
}
