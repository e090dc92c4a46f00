#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QNetworkReply;

// Reads a reply's answer as it arrives, against a cap on its size and one deadline for the whole
// exchange, and aborts the reply at the first that is passed. Qt's reply checks neither where
// bytes come in: its network thread reads as fast as the server writes and queues what it read
// for this thread, so a fast endless answer kept the loop busy with data that no size check and
// no timer saw in time. What came is read as each piece is delivered to the reply, so neither
// limit depends on Qt's signals or timers keeping up.
class ReplyGuard : public QObject
{
    Q_OBJECT
public:
    // Becomes the reply's child; the deadline runs from now. Make it before the loop runs.
    ReplyGuard(QNetworkReply *reply, qint64 maxBytes, int timeoutMs);

    // The answer read so far with what the reply still holds; empty once a limit was passed.
    QByteArray takeBody();
    bool tooLarge() const { return m_tooLarge; }
    bool timedOut() const { return m_timedOut; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void read();
    void stop(bool timedOut);

    QNetworkReply *m_reply;
    qint64 m_maxBytes;
    int m_timeoutMs;
    QElapsedTimer m_clock;
    QTimer m_deadline;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_timedOut = false;
};
