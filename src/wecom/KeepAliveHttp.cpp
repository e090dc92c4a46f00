#include "wecom/KeepAliveHttp.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace {
constexpr qint64 kMaxAnswerBytes = 32 * 1024 * 1024;
}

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
    const QUrl u(url);
    if (m_busy || !u.isValid()
        || (u.scheme() != QLatin1String("http") && u.scheme() != QLatin1String("https"))) {
        HttpOutcome out;
        out.errorText =
            m_busy ? QStringLiteral("a request is already in flight") : QStringLiteral("Invalid URL: ") + url;
        QMetaObject::invokeMethod(
            this, [done, out] { done(out); }, Qt::QueuedConnection);
        return;
    }
    m_busy = true;
    m_written = false;
    m_url = u;
    m_done = std::move(done);
    m_retried = false;
    QByteArray target = u.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (u.hasQuery())
        target += '?' + u.query(QUrl::FullyEncoded).toLatin1();
    const int port = u.port(u.scheme() == QLatin1String("https") ? 443 : 80);
    QByteArray host = u.host(QUrl::FullyEncoded).toLatin1();
    if (u.port() > 0)
        host += ':' + QByteArray::number(port);
    m_request = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: " + kUserAgentDefault
        + "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nAccept-Encoding: identity\r\nConnection: keep-alive\r\n\r\n" + body;
    m_deadline.start(timeoutMs);
    QUrl origin;
    origin.setScheme(u.scheme());
    origin.setHost(u.host());
    origin.setPort(port);
    if (m_socket && (origin != m_origin || m_socket->state() != QAbstractSocket::ConnectedState))
        dropSocket();
    m_origin = origin;
    if (m_socket) {
        m_reused = true;
        send();
    } else {
        open();
    }
}

void KeepAliveHttp::open()
{
    m_reused = false;
    ++m_opened;
    const bool tls = m_origin.scheme() == QLatin1String("https");
    QTcpSocket *socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (socket == m_socket)
            readAnswer();
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket != m_socket)
            return;
        if (!m_busy) {
            // Closed while idle: the next request opens a new one.
            dropSocket();
            return;
        }
        m_buffer += socket->readAll();
        readAnswer();
        if (m_busy)
            fail(QStringLiteral("Connection closed"));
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
    m_buffer.clear();
    m_status = 0;
    m_headerEnd = -1;
    m_length = -1;
    m_chunked = false;
    m_close = false;
    m_written = true;
    m_socket->write(m_request);
}

void KeepAliveHttp::readAnswer()
{
    if (!m_busy || !m_socket)
        return;
    m_buffer += m_socket->readAll();
    if (m_buffer.size() > kMaxAnswerBytes)
        return fail(QStringLiteral("the answer is larger than 32 MB"));
    if (m_headerEnd < 0) {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        m_headerEnd = end + 4;
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
        m_status = status.value(1).toInt();
        if (!status.value(0).startsWith("HTTP/1.") || m_status < 100)
            return fail(QStringLiteral("not an HTTP answer"));
        m_close = status.value(0) == "HTTP/1.0";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed().toLower();
            if (name == "content-length")
                m_length = value.toLongLong();
            else if (name == "transfer-encoding" && value.contains("chunked"))
                m_chunked = true;
            else if (name == "connection")
                m_close = value.contains("close") || (m_close && !value.contains("keep-alive"));
        }
    }
    HttpOutcome out;
    out.status = m_status;
    if (m_chunked) {
        QByteArray body;
        qsizetype at = m_headerEnd;
        for (;;) {
            const qsizetype lineEnd = m_buffer.indexOf("\r\n", at);
            if (lineEnd < 0)
                return;
            bool ok = false;
            const qint64 size =
                m_buffer.mid(at, lineEnd - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok)
                return fail(QStringLiteral("a broken chunked answer"));
            if (size == 0) {
                if (m_buffer.indexOf("\r\n\r\n", lineEnd) < 0 && !m_buffer.endsWith("\r\n"))
                    return;
                break;
            }
            if (m_buffer.size() < lineEnd + 2 + size + 2)
                return;
            body += m_buffer.mid(lineEnd + 2, size);
            at = lineEnd + 2 + size + 2;
        }
        out.body = body;
    } else if (m_length >= 0) {
        if (m_buffer.size() < m_headerEnd + m_length)
            return;
        out.body = m_buffer.mid(m_headerEnd, m_length);
    } else if (m_socket->state() == QAbstractSocket::ConnectedState) {
        return; // the body runs to the end of the connection
    } else {
        out.body = m_buffer.mid(m_headerEnd);
        m_close = true;
    }
    out.ok = m_status < 400;
    if (!out.ok)
        out.errorText = QStringLiteral("HTTP/1.1 %1").arg(m_status);
    finish(out, !m_close);
}

void KeepAliveHttp::fail(const QString &error, bool timedOut)
{
    if (!m_busy)
        return;
    // A connection kept from an earlier answer that closes before a single byte of this one came
    // was closed by the server while idle: the request did not reach it, so it goes once more.
    if (!timedOut && m_reused && !m_retried && m_buffer.isEmpty()) {
        m_retried = true;
        dropSocket();
        open();
        return;
    }
    HttpOutcome out;
    out.status = m_status;
    out.errorText = error;
    out.timedOut = timedOut;
    out.requestSent = m_written;
    finish(out, false);
}

void KeepAliveHttp::finish(HttpOutcome out, bool keep)
{
    m_deadline.stop();
    if (!keep)
        dropSocket();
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
