#include "TolvServer.h"

#include "CommandHandler.h"
#include "PgConnection.h"
#include "link/LinkCodec.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QThread>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

namespace {

bool ReadExactly(QTcpSocket &socket, qint64 size, int timeoutMs, QByteArray *out)
{
    out->clear();
    while (out->size() < size) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs))
            return false;
        out->append(socket.read(size - out->size()));
    }
    return true;
}

bool WriteAll(QTcpSocket &socket, const QByteArray &frame, int timeoutMs)
{
    qint64 sent = 0;
    while (sent < frame.size()) {
        const qint64 n = socket.write(frame.constData() + sent, qMin<qint64>(8192, frame.size() - sent));
        if (n < 0)
            return false;
        sent += n;
        while (socket.bytesToWrite() > 0)
            if (!socket.waitForBytesWritten(timeoutMs))
                return false;
    }
    return true;
}

// Serves one connection until the peer closes it, it idles too long or it sends a bad frame.
void Serve(qintptr descriptor, const ServerConfig &config, SessionStore &sessions)
{
    QTcpSocket socket;
    if (!socket.setSocketDescriptor(descriptor))
        return;
    PgConnection db;
    QString dbError;
    if (db.open(config.db, &dbError))
        db.exec(QStringLiteral("set search_path to dbo, public; set statement_timeout = %1")
                    .arg(qint64(config.statementTimeoutSeconds) * 1000));
    CommandHandler handler(db, sessions, config);
    const int idleMs = config.idleTimeoutSeconds * 1000;
    for (;;) {
        QByteArray header, body;
        if (!ReadExactly(socket, LinkCodec::HeaderSize, idleMs, &header))
            break;
        LinkMessages::Answer answer;
        try {
            const LinkCodec::FrameHeader h = LinkCodec::ParseHeader(header);
            LinkCodec::CheckHeader(h);
            if (!ReadExactly(socket, h.length, idleMs, &body))
                break;
            LinkCodec::CheckBody(h, body);
            const LinkMessages::Request request = LinkMessages::DecodeRequest(body);
            answer = db.isOpen()
                ? handler.handle(request)
                : LinkMessages::Answer {false, QStringLiteral("数据库连接失败:") + dbError, QVariant()};
        } catch (const LinkCodec::LinkError &e) {
            qCWarning(lcServer) << "closing a connection:" << e.text();
            break;
        }
        QByteArray frame;
        try {
            frame = LinkCodec::EncodeFrame(LinkMessages::EncodeAnswer(answer));
        } catch (const LinkCodec::LinkError &e) {
            frame = LinkCodec::EncodeFrame(LinkMessages::EncodeAnswer({false, e.text(), QVariant()}));
        }
        if (!WriteAll(socket, frame, idleMs))
            break;
    }
    socket.abort();
}

} // namespace

TolvServer::TolvServer(const ServerConfig &config, QObject *parent)
    : QTcpServer(parent)
    , m_config(config)
{
    setMaxPendingConnections(m_config.maxConnections);
}

TolvServer::~TolvServer()
{
    close();
    while (m_active.load() > 0)
        QThread::msleep(10);
}

bool TolvServer::start(QString *error)
{
    QHostAddress address(m_config.listenAddress);
    if (address.isNull())
        address = QHostAddress::LocalHost;
    if (!listen(address, m_config.listenPort)) {
        if (error)
            *error = errorString();
        return false;
    }
    return true;
}

void TolvServer::incomingConnection(qintptr socketDescriptor)
{
    if (m_active.load() >= m_config.maxConnections) {
        QTcpSocket refused;
        if (refused.setSocketDescriptor(socketDescriptor))
            refused.abort();
        qCWarning(lcServer) << "connection refused: the limit of" << m_config.maxConnections << "is reached";
        return;
    }
    ++m_active;
    QThread *worker = QThread::create([this, socketDescriptor] {
        Serve(socketDescriptor, m_config, m_sessions);
        --m_active;
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}
