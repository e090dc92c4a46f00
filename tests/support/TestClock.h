#pragma once

#include "data/Clock.h"

// A clock whose time the test sets and whose waits return at once, moving time forward.
class TestClock : public Clock
{
public:
    explicit TestClock(const QDateTime &start = QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    ~TestClock() override;

    QDateTime now() const override { return m_now; }
    void wait(int ms) override;

    void setNow(const QDateTime &now) { m_now = now; }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }
    qint64 waitedMs() const { return m_waited; }

private:
    QDateTime m_now;
    qint64 m_waited = 0;
};
