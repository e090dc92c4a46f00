/*
 * Registers itself as the Clock instance while alive; waits only move the fake time forward, and
 * one-shot delays either run on the next event-loop pass or queue until advance() reaches them.
 */
#include "TestClock.h"

#include <QTimer>

TestClock::TestClock(const QDateTime &start)
    : m_now(start)
{
    Clock::setInstance(this);
}

TestClock::~TestClock()
{
    Clock::setInstance(nullptr);
}

void TestClock::wait(int ms)
{
    if (ms > 0) {
        m_now = m_now.addMSecs(ms);
        m_waited += ms;
    }
}

void TestClock::advance(qint64 ms)
{
    const QDateTime until = m_now.addMSecs(ms);
    for (;;) {
        int next = -1;
        // Picks the earliest queued delay due by until, rescanning each pass so a delay queued by
        // a callback also runs if due.
        for (int i = 0; i < m_pending.size(); ++i)
            if (m_pending[i].due <= until && (next < 0 || m_pending[i].due < m_pending[next].due))
                next = i;
        if (next < 0)
            break;
        Pending p = m_pending.takeAt(next);
        m_now = qMax(m_now, p.due);
        // A delay whose context object was destroyed is dropped unrun.
        if (p.context)
            p.fn();
    }
    m_now = until;
}

void TestClock::singleShot(int ms, QObject *context, std::function<void()> fn)
{
    if (m_held) {
        m_pending.append({m_now.addMSecs(qMax(0, ms)), context, std::move(fn)});
        return;
    }
    QTimer::singleShot(0, context, [this, ms, fn = std::move(fn)] {
        if (ms > 0)
            m_now = m_now.addMSecs(ms);
        fn();
    });
}
