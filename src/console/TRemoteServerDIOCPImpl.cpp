/*
 * Sends one request on a new connection and reads back one answer. Execute encodes the request
 * with the stored token, then connects in one of three ways: TLS checked against the CA file's
 * certificates, TLS checked against a pinned fingerprint, or plain TCP. It then writes the frame,
 * reads a fixed-size header and then a body of the length that header gives, and decodes the
 * answer. Every link, socket and lookup failure reaches the caller as RemoteError. m_seen keeps
 * the fingerprint of the last pinned-mode handshake for seenFingerprint().
 */
#include "console/TRemoteServerDIOCPImpl.h"

#include "console/RemoteError.h"
#include "link/LinkCodec.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// Writes the frame in chunks of at most 8192 bytes and waits after each one until the socket's
// buffer drains, so little is queued at any time. For example, a 20000-byte frame goes out as
// 8192, 8192 and 3616. A write error, or a wait that times out, throws with the socket's message.
void WriteAll(QTcpSocket &socket, const QByteArray &frame, int timeoutMs)
{
    qint64 sent = 0;
    while (sent < frame.size()) {
        const qint64 n = socket.write(frame.constData() + sent, qMin<qint64>(8192, frame.size() - sent));
        if (n < 0)
            throw RemoteError(socket.errorString());
        sent += n;
        while (socket.bytesToWrite() > 0)
            if (!socket.waitForBytesWritten(timeoutMs))
                throw RemoteError(socket.errorString());
    }
}

// Blocks until exactly size bytes have arrived and waits only when nothing is buffered. Each read
// asks for no more than the remainder, so it never takes bytes of anything that follows. A timeout
// or a closed connection throws.
QByteArray ReadExactly(QTcpSocket &socket, qint64 size, int timeoutMs)
{
    QByteArray out;
    out.reserve(size);
    while (out.size() < size) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs))
            throw RemoteError(socket.errorString());
        out += socket.read(size - out.size());
    }
    return out;
}

} // namespace

QString TRemoteServerDIOCPImpl::FingerprintChangedText(const QString &seen)
{
    return QStringLiteral("服务器证书与此连接保存的指纹不符,已拒绝连接(服务器现在的指纹: %1)。"
                          "如服务器确已更换证书,请在连接管理中删除并重新建立此连接.")
        .arg(seen);
}

QString TRemoteServerDIOCPImpl::NoAnswerText(const QString &socketError)
{
    return QStringLiteral("服务器未应答此请求: %1").arg(socketError);
}

TRemoteServerDIOCPImpl::TRemoteServerDIOCPImpl(const QString &host, quint16 port, const QString &token)
    : m_host(host)
    , m_port(port)
    , m_token(token)
{
}

bool TRemoteServerDIOCPImpl::Execute(int index, QVariant &data)
{
    QByteArray frame;
    try {
        // Encoding errors become RemoteError before any connection is opened, so callers catch a
        // single type.
        frame = LinkCodec::EncodeFrame(LinkMessages::EncodeRequest({index, data, m_token}));
    } catch (const LinkCodec::LinkError &e) {
        throw RemoteError(e.text());
    }

    // A literal IP address is used as it is. A host name is resolved, and the first IPv4 address
    // found is taken, so a host with only IPv6 addresses fails with the lookup's error or with
    // "Host not found".
    QHostAddress address(m_host);
    if (address.isNull()) {
        const QHostInfo info = QHostInfo::fromName(m_host);
        for (const QHostAddress &a : info.addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                address = a;
                break;
            }
        if (address.isNull())
            throw RemoteError(info.errorString().isEmpty() ? QStringLiteral("Host not found")
                                                           : info.errorString());
    }

    QSslSocket socket;
    if (m_tls && !m_caFile.isEmpty()) {
        const QList<QSslCertificate> cas = QSslCertificate::fromPath(m_caFile, QSsl::Pem);
        if (cas.isEmpty())
            throw RemoteError(QStringLiteral("无法读取CA证书文件: ") + m_caFile);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates(cas);
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        config.setProtocol(QSsl::TlsV1_2OrLater);
        socket.setSslConfiguration(config);
        // Connects by the configured name rather than the resolved address, so the certificate's
        // host name is compared with that name.
        socket.connectToHostEncrypted(m_host, m_port);
        if (!socket.waitForEncrypted(connectTimeoutMs))
            throw RemoteError(socket.errorString());
    } else if (m_tls) {
        // The server's certificate is self-made: it is trusted by its pinned fingerprint, not by a CA.
        socket.setPeerVerifyMode(QSslSocket::QueryPeer);
        socket.setProtocol(QSsl::TlsV1_2OrLater);
        // QueryPeer asks for the server's certificate without failing the handshake over it, so
        // the fingerprint comparison below is the only check the certificate gets.
        socket.connectToHostEncrypted(address.toString(), m_port);
        if (!socket.waitForEncrypted(connectTimeoutMs))
            throw RemoteError(socket.errorString());
        // A SHA-256 digest is 32 bytes, which gives 64 uppercase hex digits, joined here as 32
        // pairs with 31 colons, the same "AB:CD:…" form as the pin.
        const QByteArray hex = socket.peerCertificate().digest(QCryptographicHash::Sha256).toHex().toUpper();
        QStringList pairs;
        for (int i = 0; i < hex.size(); i += 2)
            pairs << QString::fromLatin1(hex.mid(i, 2));
        m_seen = pairs.join(QLatin1Char(':'));
        // An empty pin accepts any certificate. m_seen is set before this comparison, so
        // seenFingerprint() also reports a fingerprint that was rejected.
        if (!m_pin.isEmpty() && m_pin.compare(m_seen, Qt::CaseInsensitive) != 0) {
            socket.abort();
            throw RemoteError(FingerprintChangedText(m_seen));
        }
    } else {
        socket.connectToHost(address, m_port);
        if (!socket.waitForConnected(connectTimeoutMs))
            throw RemoteError(socket.errorString());
    }
    // A server that refuses a frame answers why and closes: the answer is read even when it stopped
    // the sending half way.
    QString sendError;
    try {
        // A failed send is recorded instead of thrown, because the server may already have written
        // why it refused the frame.
        WriteAll(socket, frame, receiveTimeoutMs);
    } catch (const RemoteError &e) {
        sendError = e.text();
    }

    LinkMessages::Answer answer;
    try {
        QByteArray head;
        try {
            // After a failed send the reply is given only 5000 ms, since the connection is
            // probably closing; otherwise receiveTimeoutMs applies.
            head = ReadExactly(socket, LinkCodec::HeaderSize, sendError.isEmpty() ? receiveTimeoutMs : 5000);
        } catch (const RemoteError &e) {
            // The send error, when there was one, is reported ahead of the read error because it
            // happened first.
            throw RemoteError(NoAnswerText(sendError.isEmpty() ? e.text() : sendError));
        }
        const LinkCodec::FrameHeader header = LinkCodec::ParseHeader(head);
        try {
            LinkCodec::CheckHeader(header);
        } catch (const LinkCodec::LinkError &) {
            // Once a header is rejected, the stream cannot be trusted to line up with the next
            // frame, so the connection is dropped. The rethrown LinkError becomes a RemoteError at
            // the outer catch.
            socket.abort();
            throw;
        }
        // The body is read only after CheckHeader has accepted the header's length.
        const QByteArray body = ReadExactly(socket, header.length, receiveTimeoutMs);
        LinkCodec::CheckBody(header, body);
        answer = LinkMessages::DecodeAnswer(body);
    } catch (const LinkCodec::LinkError &e) {
        throw RemoteError(e.text());
    }
    socket.disconnectFromHost();
    // A false answer that carries no message returns false without throwing, and data still
    // receives the answer's data.
    if (!answer.result && !answer.msg.isEmpty())
        throw RemoteError(answer.msg);
    data = answer.data;
    return answer.result;
}
