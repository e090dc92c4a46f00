#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// WeCom's delivery limits as the run keeps to them: what each member received in the last hour,
// and the growing wait after a 45009/45033 answer. Times come from the Clock.
class SendPacer
{
    Q_DECLARE_TR_FUNCTIONS(SendPacer)
public:
    static constexpr int kPerMemberPerMinute = 30;
    static constexpr int kPerMemberPerHour = 1000;
    static constexpr int kBackoffBaseMs = 1000;
    static constexpr int kBackoffCapMs = 60000;
    static constexpr int kMaxBackoffs = 30;

    void reset();
    // How long to wait before members may receive one more message (0: none); why says who.
    qint64 memberWait(const QStringList &members, QString *why);
    void delivered(const QStringList &members);
    // After a "too fast" answer: the wait before the same call goes again, or -1 when the run
    // has waited long enough for this message. consecutive counts the answers in a row.
    int backoffDelay(int consecutive);
    void backedOff() { ++m_total; }
    int backoffs() const { return m_total; }

private:
    QHash<QString, QList<qint64>> m_sentAt; // member -> when messages reached them (ms), the last hour
    int m_total = 0;
};
