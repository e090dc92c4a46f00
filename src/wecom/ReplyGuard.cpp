#include "wecom/ReplyGuard.h"

#include <QEvent>
#include <QNetworkReply>

namespace {
// What the network thread may read ahead of this side.
constexpr qint64 kReadAhead = 256 * 1024;
} // namespace

ReplyGuard::ReplyGuard(QNetworkReply *reply, qint64 maxBytes, int timeoutMs)
    : QObject(reply)
    , m_reply(reply)
    , m_maxBytes(maxBytes)
    , m_timeoutMs(timeoutMs)
{
    reply->setReadBufferSize(kReadAhead);
    m_clock.start();
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { stop(true); });
    m_deadline.start(timeoutMs);
    connect(reply, &QIODevice::readyRead, this, &ReplyGuard::read);
    reply->installEventFilter(this);
    connect(reply, &QNetworkReply::finished, &m_deadline, &QTimer::stop);
}

bool ReplyGuard::eventFilter(QObject *, QEvent *event)
{
    // Each piece of the answer reaches the reply as a queued call from the network thread. While
    // more are queued than this thread has handled, the reply stores them without a readyRead,
    // and timers wait behind them: so the limits are checked as each one comes in.
    if (event->type() == QEvent::MetaCall)
        read();
    return false;
}

void ReplyGuard::read()
{
    if (m_tooLarge || m_timedOut || m_reply->isFinished())
        return;
    // However busy an answer keeps the loop, its time is up when the clock says so.
    if (m_clock.hasExpired(m_timeoutMs))
        return stop(true);
    m_body += m_reply->readAll();
    if (m_body.size() > m_maxBytes)
        stop(false);
}

void ReplyGuard::stop(bool timedOut)
{
    if (m_tooLarge || m_timedOut || m_reply->isFinished())
        return;
    (timedOut ? m_timedOut : m_tooLarge) = true;
    m_body.clear();
    m_body.squeeze();
    m_deadline.stop();
    m_reply->abort();
}

QByteArray ReplyGuard::takeBody()
{
    if (!m_tooLarge && !m_timedOut) {
        m_body += m_reply->readAll();
        if (m_body.size() > m_maxBytes) {
            m_tooLarge = true;
            m_body.clear();
        }
    }
    return std::exchange(m_body, QByteArray());
}
