#pragma once

#include "data/Clock.h"

#include <QList>
#include <QPointer>

// A clock whose time the test sets and whose waits return at once, moving time forward.
class TestClock : public Clock
{
public:
    explicit TestClock(const QDateTime &start = QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    ~TestClock() override;

    QDateTime now() const override { return m_now; }
    qint64 nowMs() const override { return m_now.toMSecsSinceEpoch(); }
    void wait(int ms) override;
    // Due at once (on the next pass of the event loop), time moving on by ms; in held mode, due
    // when advance() reaches it.
    void singleShot(int ms, QObject *context, std::function<void()> fn) override;

    // Held: one-shot delays wait for advance() instead of running at once.
    void setHeld(bool held) { m_held = held; }
    void setNow(const QDateTime &now) { m_now = now; }
    // Moves time on and runs the held delays that fall due, in their order.
    void advance(qint64 ms);
    qint64 waitedMs() const { return m_waited; }

private:
    struct Pending
    {
        QDateTime due;
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    QDateTime m_now;
    QList<Pending> m_pending;
    bool m_held = false;
    qint64 m_waited = 0;
};
