#include "TestClock.h"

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
