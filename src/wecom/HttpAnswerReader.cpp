/*
 * Parses an HTTP/1.x answer incrementally. The caller passes each received piece to feed and calls
 * closed when the connection ends. m_part records where the parser is: head, sized body, chunk
 * parts, trailer, or body-until-close. step loops over m_pending until it needs more bytes. More
 * asks for more input; Done, TooLarge and Broken are final, because feed ignores input once the
 * state is no longer More. The body is held to m_maxBody, and the head and chunk lines are held to
 * the limits below.
 */
#include "wecom/HttpAnswerReader.h"

namespace {
constexpr qsizetype kMaxHead = 64 * 1024; // a status line and headers, or a chunk's trailer
constexpr qsizetype kMaxChunkLine = 1024;
} // namespace

HttpAnswerReader::HttpAnswerReader(qint64 maxBody, bool headRequest)
    : m_maxBody(maxBody)
    , m_head(headRequest)
{
}

QByteArray HttpAnswerReader::header(const QByteArray &lowerName) const
{
    // Names are stored lowercase, so callers pass a lowercase name; the first match wins.
    for (const auto &[name, value] : m_headers)
        if (name == lowerName)
            return value;
    return {};
}

QList<QByteArray> HttpAnswerReader::setCookies() const
{
    QList<QByteArray> lines;
    // Set-Cookie may repeat, so every line is collected.
    for (const auto &[name, value] : m_headers)
        if (name == "set-cookie")
            lines << value;
    return lines;
}

HttpAnswerReader::State HttpAnswerReader::fail(const char *why)
{
    // Buffers are dropped and keep-alive cleared so a broken connection is not reused.
    m_broken = why;
    m_body.clear();
    m_pending.clear();
    m_keepAlive = false;
    return m_state = State::Broken;
}

HttpAnswerReader::State HttpAnswerReader::feed(const QByteArray &bytes)
{
    if (m_state != State::More || bytes.isEmpty())
        return m_state;
    m_started = true;
    m_pending += bytes;
    const State s = step();
    // The rest of an oversized answer is still unread on the connection, so it must not be kept
    // alive.
    if (s == State::TooLarge) {
        m_body.clear();
        m_pending.clear();
        m_keepAlive = false;
    }
    return m_state = s;
}

HttpAnswerReader::State HttpAnswerReader::closed()
{
    m_keepAlive = false;
    if (m_state != State::More)
        return m_state;
    // A body without a length ends at close, so close completes it.
    if (m_part == Part::ToClose)
        return m_state = State::Done;
    return fail(m_started ? "the connection closed before the answer was complete"
                          : "the connection closed before an answer came");
}

HttpAnswerReader::State HttpAnswerReader::parseHead(qsizetype end)
{
    // end is where the blank line starts. Splitting on \n and trimming removes the \r of each
    // line.
    const QList<QByteArray> lines = m_pending.left(end).split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    const qsizetype sp = statusLine.indexOf(' ');
    const QByteArray version = statusLine.left(sp);
    bool ok = false;
    // For "HTTP/1.1 200 OK": sp is 8, the version is "HTTP/1.1", mid(9, 3) is "200", and the
    // reason starts at 13 with "OK".
    m_status = statusLine.mid(sp + 1, 3).toInt(&ok);
    if (sp < 0 || !version.startsWith("HTTP/1.") || !ok || m_status < 100 || m_status > 999)
        return fail("not an HTTP answer");
    m_reason = statusLine.mid(sp + 5).trimmed();
    // HTTP/1.1 defaults to keep-alive and 1.0 does not; a Connection header overrides either
    // default.
    m_keepAlive = version != "HTTP/1.0";
    m_headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            m_headers << qMakePair(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const QByteArray connection = header("connection").toLower();
    if (connection.contains("close"))
        m_keepAlive = false;
    else if (connection.contains("keep-alive"))
        m_keepAlive = true;
    // The +4 also drops the "\r\n\r\n" itself.
    m_pending.remove(0, end + 4);

    // m_part stays Head, so step parses the next head from the remaining bytes.
    if (m_status < 200) // an interim answer (100 Continue): the real one follows
        return m_state = State::More;
    // HEAD requests and 204 and 304 answers carry no body, so the answer is done at its head.
    if (m_head || m_status == 204 || m_status == 304) {
        m_part = Part::Head;
        return State::Done;
    }
    // Chunked encoding takes precedence over Content-Length.
    if (header("transfer-encoding").toLower().contains("chunked")) {
        m_part = Part::ChunkSize;
    } else if (const QByteArray length = header("content-length"); !length.isEmpty()) {
        m_left = length.toLongLong(&ok);
        if (!ok || m_left < 0)
            return fail("a broken Content-Length");
        // The declared length is checked before any body byte is read.
        if (m_left > m_maxBody)
            return State::TooLarge;
        m_part = Part::Body;
    } else {
        m_part = Part::ToClose;
        m_keepAlive = false;
    }
    return State::More;
}

HttpAnswerReader::State HttpAnswerReader::step()
{
    // consume drops the used bytes before every return, so m_pending only ever holds unread bytes.
    qsizetype at = 0; // what of m_pending is used up
    const auto consume = [this, &at] {
        m_pending.remove(0, at);
        at = 0;
    };
    for (;;) {
        switch (m_part) {
        case Part::Head: {
            const qsizetype end = m_pending.indexOf("\r\n\r\n");
            if (end < 0)
                return m_pending.size() > kMaxHead ? fail("the answer's header is too large") : State::More;
            if (const State s = parseHead(end); s != State::More)
                return s;
            if (m_status < 200)
                continue;
            // A Content-Length of 0 is done at once, without waiting for another feed.
            if (m_part == Part::Body && m_left == 0)
                return State::Done;
            break;
        }
        case Part::Body: {
            const qint64 n = qMin<qint64>(m_left, m_pending.size() - at);
            m_body.append(m_pending.constData() + at, n);
            at += n;
            m_left -= n;
            consume();
            return m_left == 0 ? State::Done : State::More;
        }
        case Part::ChunkSize: {
            const qsizetype end = m_pending.indexOf("\r\n", at);
            if (end < 0) {
                consume();
                // After consume, a line with no CRLF longer than 1024 bytes cannot be a chunk
                // size.
                return m_pending.size() > kMaxChunkLine ? fail("a broken chunked answer") : State::More;
            }
            bool ok = false;
            // Extensions after ';' are ignored and the size is hex: "1a;x=y" gives 26.
            const qint64 size = m_pending.mid(at, end - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0)
                return fail("a broken chunked answer");
            at = end + 2;
            if (size == 0) {
                m_part = Part::Trailer;
            } else if (m_body.size() + size > m_maxBody) {
                return State::TooLarge;
            } else {
                m_left = size;
                m_part = Part::ChunkData;
            }
            break;
        }
        case Part::ChunkData: {
            const qint64 n = qMin<qint64>(m_left, m_pending.size() - at);
            m_body.append(m_pending.constData() + at, n);
            at += n;
            m_left -= n;
            if (m_left > 0) {
                consume();
                return State::More;
            }
            m_part = Part::ChunkEnd;
            break;
        }
        case Part::ChunkEnd:
            // Both CR and LF must be present before they are checked.
            if (m_pending.size() - at < 2) {
                consume();
                return State::More;
            }
            if (m_pending.mid(at, 2) != "\r\n")
                return fail("a broken chunked answer");
            at += 2;
            m_part = Part::ChunkSize;
            break;
        case Part::Trailer: {
            const qsizetype end = m_pending.indexOf("\r\n", at);
            if (end < 0) {
                consume();
                return m_pending.size() > kMaxHead ? fail("the answer's trailer is too large") : State::More;
            }
            // An empty line ends the trailer; trailer fields are skipped, not stored.
            const bool last = end == at;
            at = end + 2;
            if (last) {
                consume();
                return State::Done;
            }
            break;
        }
        case Part::ToClose:
            // Body-until-close takes everything received; the limit is checked after appending.
            m_body += m_pending;
            m_pending.clear();
            return m_body.size() > m_maxBody ? State::TooLarge : State::More;
        }
    }
}
