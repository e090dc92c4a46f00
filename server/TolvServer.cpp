#include "TolvServer.h"

#include "CommandHandler.h"
#include "ConsoleRole.h"
#include "PgConnection.h"
#include "link/LinkCodec.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSslSocket>
#include <QTcpSocket>

#include <QThread>
#include <memory>

#include <sys/socket.h>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

namespace {

// Frames before a session are small: a login, the server information, a connection test.
constexpr qint64 kPreSessionMax = 64 * 1024;

int WaitMs(qint64 left)
{
    return left < 0 ? INT_MAX : int(qMin<qint64>(left, INT_MAX));
}

// Reads size bytes before the deadline; the first wait (for a frame's first byte) may be longer.
bool ReadExactly(QTcpSocket &socket, qint64 size, QDeadlineTimer deadline, QByteArray *out)
{
    out->clear();
    while (out->size() < size) {
        if (socket.bytesAvailable() == 0) {
            const qint64 left = deadline.remainingTime();
            if (left == 0 || !socket.waitForReadyRead(WaitMs(left)))
                return false;
        }
        out->append(socket.read(size - out->size()));
    }
    return true;
}

bool WriteAll(QTcpSocket &socket, const QByteArray &frame, QDeadlineTimer deadline)
{
    qint64 sent = 0;
    while (sent < frame.size()) {
        const qint64 n = socket.write(frame.constData() + sent, qMin<qint64>(8192, frame.size() - sent));
        if (n < 0)
            return false;
        sent += n;
        while (socket.bytesToWrite() > 0) {
            const qint64 left = deadline.remainingTime();
            if (left == 0 || !socket.waitForBytesWritten(WaitMs(left)))
                return false;
        }
    }
    return true;
}

// Bad frames are logged once a minute per address, with how many there were: a flood of them
// must not flood the log.
void LogBadFrame(const QString &address, const QString &text)
{
    static QMutex mutex;
    static QHash<QString, QPair<qint64, int>> seen; // address -> (last logged, suppressed since)
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&mutex);
    if (seen.size() > 10000)
        seen.clear();
    auto &entry = seen[address];
    if (entry.first != 0 && now - entry.first < 60000) {
        ++entry.second;
        return;
    }
    const int suppressed = entry.second;
    entry = qMakePair(now, 0);
    lock.unlock();
    if (suppressed > 0)
        qCWarning(lcServer) << "closing a connection from" << address << ":" << text << "(and" << suppressed
                            << "more since the last report)";
    else
        qCWarning(lcServer) << "closing a connection from" << address << ":" << text;
}

} // namespace

void TolvServer::registerWorker(quintptr id, const Worker &w)
{
    QMutexLocker lock(&m_workersMutex);
    m_workers.insert(id, w);
}

void TolvServer::unregisterWorker(quintptr id)
{
    QMutexLocker lock(&m_workersMutex);
    m_workers.remove(id);
}

// Serves one connection until the peer closes it, it idles too long, a frame takes too long or
// it sends a bad frame. The database connection opens with the first valid frame.
static void Serve(TolvServer &server, qintptr descriptor, const ServerConfig &config, SessionStore &sessions,
                  LoginThrottle &throttle)
{
    std::unique_ptr<QTcpSocket> owned;
    if (config.linkTls) {
        auto *tls = new QSslSocket;
        owned.reset(tls);
        if (!tls->setSocketDescriptor(descriptor))
            return;
        tls->setLocalCertificate(server.certificate());
        tls->setPrivateKey(server.key());
        tls->setProtocol(QSsl::TlsV1_2OrLater);
        tls->setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->startServerEncryption();
        if (!tls->waitForEncrypted(config.frameTimeoutSeconds * 1000)) {
            LogBadFrame(tls->peerAddress().toString(),
                        QStringLiteral("TLS handshake failed: ") + tls->errorString());
            return;
        }
    } else {
        owned = std::make_unique<QTcpSocket>();
        if (!owned->setSocketDescriptor(descriptor))
            return;
    }
    QTcpSocket &socket = *owned;
    const quintptr id = quintptr(&socket);
    PgConnection db;
    PgConnection console;
    server.registerWorker(id, {descriptor, nullptr, nullptr});
    QString dbError;
    bool dbTried = false;
    CommandHandler handler(db, console, sessions, config);
    handler.setThrottle(&throttle, socket.peerAddress().toString());
    const int idleMs = config.idleTimeoutSeconds * 1000;
    const qint64 frameMs = qint64(config.frameTimeoutSeconds) * 1000;
    for (;;) {
        QByteArray first, header, body;
        if (!ReadExactly(socket, 1, QDeadlineTimer(idleMs), &first))
            break;
        // One deadline for the whole frame from its first byte: trickling cannot hold a slot.
        const QDeadlineTimer frameDeadline(frameMs);
        if (!ReadExactly(socket, LinkCodec::HeaderSize - 1, frameDeadline, &header))
            break;
        header.prepend(first);
        LinkMessages::Answer answer;
        try {
            const LinkCodec::FrameHeader h = LinkCodec::ParseHeader(header);
            LinkCodec::CheckHeader(h);
            const qint64 limit = handler.hadSession() ? LinkCodec::MaxBody : kPreSessionMax;
            if (h.length > limit)
                throw LinkCodec::LinkError(LinkCodec::BadLengthText());
            if (!ReadExactly(socket, h.length, frameDeadline, &body))
                break;
            LinkCodec::CheckBody(h, body);
            const LinkMessages::Request request = LinkMessages::DecodeRequest(body, limit);
            if (!dbTried) {
                dbTried = true;
                if (db.open(config.db, &dbError) && OpenConsoleConnection(console, db, config, &dbError)) {
                    const QString setup =
                        QStringLiteral("set search_path to dbo, public; set statement_timeout = %1")
                            .arg(qint64(config.statementTimeoutSeconds) * 1000);
                    db.exec(setup);
                    console.exec(setup);
                    server.registerWorker(id, {descriptor, &db, &console});
                } else {
                    qCWarning(lcServer) << "database connection failed:" << dbError;
                }
            }
            // The database's own words (host, port, user) stay in the server's log.
            answer = db.isOpen() && console.isOpen()
                ? handler.handle(request)
                : LinkMessages::Answer {false, QStringLiteral("数据库连接失败"), QVariant()};
        } catch (const LinkCodec::LinkError &e) {
            LogBadFrame(socket.peerAddress().toString(), e.text());
            break;
        }
        QByteArray frame;
        try {
            frame = LinkCodec::EncodeFrame(LinkMessages::EncodeAnswer(answer));
        } catch (const LinkCodec::LinkError &e) {
            frame = LinkCodec::EncodeFrame(LinkMessages::EncodeAnswer({false, e.text(), QVariant()}));
        }
        if (!WriteAll(socket, frame, QDeadlineTimer(frameMs)))
            break;
    }
    server.unregisterWorker(id);
    socket.abort();
}

TolvServer::TolvServer(const ServerConfig &config, QObject *parent)
    : QTcpServer(parent)
    , m_config(config)
{
    setMaxPendingConnections(m_config.maxConnections);
    m_throttle.baseDelayMs = m_config.loginThrottleMs;
    m_throttle.maxDelayMs = m_config.loginThrottleMs * 20;
}

TolvServer::~TolvServer()
{
    stopAll(10000);
}

bool TolvServer::stopAll(int waitMs)
{
    m_stopping = true;
    close();
    {
        QMutexLocker lock(&m_workersMutex);
        for (const Worker &w : std::as_const(m_workers)) {
            // Safe from this thread: the worker's blocking wait returns, its statement stops.
            ::shutdown(int(w.descriptor), SHUT_RDWR);
            for (PgConnection *c : {w.db, w.console}) {
                if (!c || !c->handle())
                    continue;
                if (PGcancel *cancel = PQgetCancel(c->handle())) {
                    char error[256];
                    PQcancel(cancel, error, sizeof error);
                    PQfreeCancel(cancel);
                }
            }
        }
    }
    QDeadlineTimer deadline(waitMs);
    while (m_active.load() > 0 && !deadline.hasExpired())
        QThread::msleep(10);
    return m_active.load() == 0;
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
    if (m_stopping || m_active.load() >= m_config.maxConnections) {
        QTcpSocket refused;
        if (refused.setSocketDescriptor(socketDescriptor))
            refused.abort();
        qCWarning(lcServer) << "connection refused: the limit of" << m_config.maxConnections << "is reached";
        return;
    }
    ++m_active;
    QThread *worker = QThread::create([this, socketDescriptor] {
        Serve(*this, socketDescriptor, m_config, m_sessions, m_throttle);
        --m_active;
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}
