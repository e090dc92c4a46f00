#include "console/TRemoteServerDIOCPImpl.h"

#include "console/RemoteError.h"
#include "link/LinkCodec.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

namespace {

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
        frame = LinkCodec::EncodeFrame(LinkMessages::EncodeRequest({index, data, m_token}));
    } catch (const LinkCodec::LinkError &e) {
        throw RemoteError(e.text());
    }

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

    QTcpSocket socket;
    socket.connectToHost(address, m_port);
    if (!socket.waitForConnected(connectTimeoutMs))
        throw RemoteError(socket.errorString());
    WriteAll(socket, frame, receiveTimeoutMs);

    LinkMessages::Answer answer;
    try {
        const LinkCodec::FrameHeader header =
            LinkCodec::ParseHeader(ReadExactly(socket, LinkCodec::HeaderSize, receiveTimeoutMs));
        try {
            LinkCodec::CheckHeader(header);
        } catch (const LinkCodec::LinkError &) {
            socket.abort();
            throw;
        }
        const QByteArray body = ReadExactly(socket, header.length, receiveTimeoutMs);
        LinkCodec::CheckBody(header, body);
        answer = LinkMessages::DecodeAnswer(body);
    } catch (const LinkCodec::LinkError &e) {
        throw RemoteError(e.text());
    }
    socket.disconnectFromHost();
    if (!answer.result && !answer.msg.isEmpty())
        throw RemoteError(answer.msg);
    data = answer.data;
    return answer.result;
}
