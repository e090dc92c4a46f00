#include "wecom/KeepAliveHttp.h"

#include "wecom/HttpAnswerReader.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <cerrno>
#include <sys/socket.h>

namespace {
constexpr qint64 kMaxAnswerBytes = 32 * 1024 * 1024;
constexpr int kMaxRedirects = 5;

bool IsWebScheme(const QUrl &u)
{
    return u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https");
}

// A header that would end the line it is on and start another is not sent.
bool SafeHeader(const QByteArray &name, const QByteArray &value)
{
    return !name.isEmpty() && !name.contains('\r') && !name.contains('\n') && !name.contains(':')
        && !value.contains('\r') && !value.contains('\n');
}

void Fail(QObject *context, const KeepAliveHttp::Done &done, const QString &error)
{
    HttpOutcome out;
    out.errorText = error;
    QMetaObject::invokeMethod(
        context, [done, out] { done(out); }, Qt::QueuedConnection);
}
} // namespace

KeepAliveHttp::KeepAliveHttp(QObject *parent)
    : QObject(parent)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail(QStringLiteral("Read timed out"), true); });
}

KeepAliveHttp::~KeepAliveHttp()
{
    dropSocket();
}

void KeepAliveHttp::post(const QString &url, const QByteArray &body, const QByteArray &contentType,
                         int timeoutMs, Done done)
{
    HttpCall call;
    call.method = "POST";
    call.url = url;
    call.body = body;
    call.userAgent = kUserAgentDefault;
    call.headers << qMakePair(QByteArray("Content-Type"), contentType);
    call.timeoutMs = timeoutMs;
    call.maxBytes = kMaxAnswerBytes;
    call.followRedirects = false; // a message is posted once, to the address it was given
    request(call, std::move(done));
}

void KeepAliveHttp::request(const HttpCall &call, Done done)
{
    const QUrl u(call.url);
    if (m_busy)
        return Fail(this, done, QStringLiteral("a request is already in flight"));
    if (!u.isValid() || !IsWebScheme(u) || u.host().isEmpty())
        return Fail(this, done, QStringLiteral("Invalid URL: ") + call.url);
    m_busy = true;
    m_left = 0;
    m_retried = false;
    m_call = call;
    m_done = std::move(done);
    m_hops = 0;
    m_cookies.clear();
    m_clock.start();
    m_deadline.start(call.timeoutMs);
    start(u);
}

bool KeepAliveHttp::start(const QUrl &u)
{
    m_url = u;
    QByteArray target = u.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (u.hasQuery())
        target += '?' + u.query(QUrl::FullyEncoded).toLatin1();
    const bool tls = u.scheme() == QLatin1String("https");
    const int port = u.port(tls ? 443 : 80);
    QByteArray host = u.host(QUrl::FullyEncoded).toLatin1();
    if (u.port() > 0)
        host += ':' + QByteArray::number(port);

    QList<QPair<QByteArray, QByteArray>> headers = m_call.headers;
    for (const QString &line : m_call.headerText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            headers << qMakePair(line.left(colon).trimmed().toUtf8(), line.mid(colon + 1).trimmed().toUtf8());
    }
    QByteArray head = m_call.method + ' ' + target + " HTTP/1.1\r\n";
    bool hostGiven = false;
    bool cookieGiven = false;
    QByteArray lines;
    for (const auto &[name, value] : headers) {
        if (!SafeHeader(name, value))
            continue;
        const QByteArray lower = name.toLower();
        if (lower == "content-length" || lower == "connection" || lower == "transfer-encoding")
            continue; // this client frames the request itself
        hostGiven = hostGiven || lower == "host";
        cookieGiven = cookieGiven || lower == "cookie";
        lines += name + ": " + value + "\r\n";
    }
    if (!hostGiven)
        head += "Host: " + host + "\r\n";
    if (!m_call.userAgent.isEmpty() && SafeHeader("User-Agent", m_call.userAgent))
        head += "User-Agent: " + m_call.userAgent + "\r\n";
    head += lines;
    // Cookies an earlier answer of this exchange set, for the host that set them.
    if (m_call.cookieJar && !cookieGiven) {
        QByteArray jar;
        for (const QByteArray &line : std::as_const(m_cookies)) {
            const QByteArray pair = line.split(';').value(0).trimmed();
            if (pair.contains('=') && SafeHeader("Cookie", pair))
                jar += (jar.isEmpty() ? "" : "; ") + pair;
        }
        if (!jar.isEmpty())
            head += "Cookie: " + jar + "\r\n";
    }
    if (m_call.method != "GET" || !m_call.body.isEmpty())
        head += "Content-Length: " + QByteArray::number(m_call.body.size()) + "\r\n";
    head += "Accept-Encoding: identity\r\nConnection: keep-alive\r\n\r\n";
    m_request = head + m_call.body;

    QUrl origin;
    origin.setScheme(u.scheme());
    origin.setHost(u.host());
    origin.setPort(port);
    if (m_socket && (origin != m_origin || m_socket->state() != QAbstractSocket::ConnectedState || stale()))
        dropSocket();
    m_origin = origin;
    if (m_socket)
        send();
    else
        open();
    return true;
}

bool KeepAliveHttp::stale() const
{
    // Anything waiting on an idle connection, or its end, means the server is done with it.
    if (m_socket->bytesAvailable() > 0)
        return true;
    const qintptr fd = m_socket->socketDescriptor();
    if (fd < 0)
        return true;
    char byte = 0;
    const ssize_t n = ::recv(int(fd), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0)
        return true; // the server closed it
    if (n < 0)
        return errno != EAGAIN && errno != EWOULDBLOCK;
    // Bytes from the server before a request: a plain connection is out of step, and over TLS they
    // are the closing alert (the socket reads the session's own records as they come).
    return true;
}

void KeepAliveHttp::open()
{
    ++m_opened;
    const bool tls = m_origin.scheme() == QLatin1String("https");
    QTcpSocket *socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // What the socket may hold before this side has looked at it.
    socket->setReadBufferSize(256 * 1024);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (socket == m_socket)
            readAnswer();
    });
    // From the first byte the system took, the server may have the request.
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket](qint64 n) {
        if (socket == m_socket && m_busy && m_answer) // not the TLS handshake
            m_left += n;
    });
    if (tls)
        connect(static_cast<QSslSocket *>(socket), &QSslSocket::encryptedBytesWritten, this,
                [this, socket](qint64 n) {
                    if (socket == m_socket && m_busy && m_answer)
                        m_left += n;
                });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket != m_socket)
            return;
        if (!m_busy || !m_answer) {
            // Closed while idle: the next request opens a new one.
            if (!m_busy)
                dropSocket();
            else
                fail(QStringLiteral("Connection closed"));
            return;
        }
        readAnswer();
        if (!m_busy || !m_answer)
            return;
        if (m_answer->closed() == HttpAnswerReader::State::Done)
            answered();
        else
            fail(m_answer->started() ? QString::fromLatin1(m_answer->brokenText())
                                     : QStringLiteral("Connection closed"));
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError e) {
        if (socket != m_socket || !m_busy || e == QAbstractSocket::RemoteHostClosedError)
            return;
        fail(socket->errorString());
    });
    if (tls) {
        auto *ssl = static_cast<QSslSocket *>(socket);
        connect(ssl, &QSslSocket::encrypted, this, [this, socket] {
            if (socket == m_socket && m_busy)
                send();
        });
        ssl->connectToHostEncrypted(m_origin.host(), quint16(m_origin.port()));
    } else {
        connect(socket, &QTcpSocket::connected, this, [this, socket] {
            if (socket == m_socket && m_busy)
                send();
        });
        socket->connectToHost(m_origin.host(), quint16(m_origin.port()));
    }
}

void KeepAliveHttp::dropSocket()
{
    // Forgotten first: closing it emits signals that must find it gone.
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void KeepAliveHttp::send()
{
    m_answer = std::make_unique<HttpAnswerReader>(m_call.maxBytes, m_call.method == "HEAD");
    m_socket->write(m_request);
}

void KeepAliveHttp::readAnswer()
{
    if (!m_busy || !m_socket || !m_answer)
        return;
    // However busy an answer keeps the loop, its time is up when the clock says so.
    if (m_clock.hasExpired(m_call.timeoutMs))
        return fail(QStringLiteral("Read timed out"), true);
    switch (m_answer->feed(m_socket->readAll())) {
    case HttpAnswerReader::State::More:
        return;
    case HttpAnswerReader::State::Done:
        return answered();
    case HttpAnswerReader::State::TooLarge:
        return fail(
            m_call.maxBytes % (1024 * 1024) == 0
                ? QStringLiteral("the answer is larger than %1 MB").arg(m_call.maxBytes / (1024 * 1024))
                : QStringLiteral("the answer is larger than %1 bytes").arg(m_call.maxBytes));
    case HttpAnswerReader::State::Broken:
        return fail(QString::fromLatin1(m_answer->brokenText()));
    }
}

void KeepAliveHttp::answered()
{
    const int status = m_answer->status();
    const bool keep = m_answer->keepAlive();
    const QList<QByteArray> cookies = m_answer->setCookies();
    m_cookies += cookies;
    const QByteArray location = m_answer->header("location");
    if (m_call.followRedirects && !location.isEmpty()
        && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)) {
        const QUrl next = m_url.resolved(QUrl::fromEncoded(location));
        if (++m_hops > kMaxRedirects)
            return fail(QStringLiteral("too many redirects"));
        if (!next.isValid() || !IsWebScheme(next) || next.host().isEmpty()
            || (m_url.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https")))
            return fail(QStringLiteral("Insecure redirect"));
        if (status == 303 || (m_call.method == "POST" && status != 307 && status != 308)) {
            m_call.method = "GET";
            m_call.body.clear();
            m_call.headers.removeIf([](const auto &h) { return h.first.toLower() == "content-type"; });
        }
        if (!keep)
            dropSocket();
        m_answer.reset();
        start(next);
        return;
    }
    HttpOutcome out;
    out.status = status;
    out.body = m_answer->takeBody();
    out.setCookies = cookies;
    out.requestSent = true;
    out.ok = status < 400;
    if (!out.ok)
        out.errorText = QStringLiteral("HTTP/1.1 %1 %2")
                            .arg(status)
                            .arg(QString::fromLatin1(m_answer->reason()))
                            .trimmed();
    finish(out, keep);
}

void KeepAliveHttp::fail(const QString &error, bool timedOut)
{
    if (!m_busy)
        return;
    // Only a request that provably never left goes again (once, on a new connection): not a byte
    // of it was taken by the system. A connection that closes with no answer after the request
    // left may have delivered it; sending it again could deliver it twice.
    const bool neverLeft = m_left == 0 && (!m_socket || m_socket->bytesToWrite() >= m_request.size());
    if (!timedOut && neverLeft && !m_retried && m_socket && m_answer && m_hops == 0) {
        m_retried = true;
        dropSocket();
        open();
        return;
    }
    HttpOutcome out;
    out.status = m_answer ? m_answer->status() : 0;
    out.errorText = error;
    out.timedOut = timedOut;
    out.tooLarge = m_answer && m_answer->state() == HttpAnswerReader::State::TooLarge;
    out.requestSent = m_left > 0 || (m_socket && m_answer && m_socket->bytesToWrite() < m_request.size());
    finish(out, false);
}

void KeepAliveHttp::finish(HttpOutcome out, bool keep)
{
    m_deadline.stop();
    if (!keep)
        dropSocket();
    m_answer.reset();
    m_busy = false;
    Done done = std::move(m_done);
    m_done = nullptr;
    // Never inside the socket's own signal: what the caller does next (a message box with its
    // own event loop, the end of a run) must not find the socket half way through an emit.
    if (done)
        QMetaObject::invokeMethod(
            this, [done = std::move(done), out = std::move(out)] { done(out); }, Qt::QueuedConnection);
}

void KeepAliveHttp::close()
{
    if (m_busy) {
        m_retried = true; // no second try on a new connection
        fail(QStringLiteral("Connection closed"));
    }
    dropSocket();
}
