#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Reads one HTTP/1.x answer from the bytes as they arrive, each byte looked at once, and stops at
// the cap on the body: a chunked answer that never ends, or one whose length says more than the
// cap, is refused as soon as that is known rather than after it was read.
class HttpAnswerReader
{
public:
    enum class State { More, Done, Broken, TooLarge };

    explicit HttpAnswerReader(qint64 maxBody = 32 * 1024 * 1024, bool headRequest = false);

    State feed(const QByteArray &bytes);
    // The connection ended: an answer whose body runs to the end of the connection is whole.
    State closed();
    State state() const { return m_state; }

    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    // Names in lower case, in the order they came.
    const QList<QPair<QByteArray, QByteArray>> &headers() const { return m_headers; }
    QByteArray header(const QByteArray &lowerName) const;
    QList<QByteArray> setCookies() const;
    QByteArray takeBody() { return std::exchange(m_body, QByteArray()); }
    // The connection may carry the next request.
    bool keepAlive() const { return m_keepAlive; }
    // Something of this answer came: a connection closed before that never saw the request.
    bool started() const { return m_started; }
    QByteArray brokenText() const { return m_broken; }

private:
    enum class Part { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, ToClose };
    State fail(const char *why);
    State parseHead(qsizetype end);
    State step();

    qint64 m_maxBody;
    bool m_head;
    State m_state = State::More;
    Part m_part = Part::Head;
    QByteArray m_pending; // bytes not consumed yet (a head, a chunk size line, a trailer)
    QByteArray m_body;
    qint64 m_left = 0; // of the body, or of the current chunk
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    bool m_keepAlive = true;
    bool m_started = false;
    QByteArray m_broken;
};
