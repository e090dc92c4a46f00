#include "TolvServer.h"

#include "CommandHandler.h"
#include "ConsoleRole.h"
#include "PgLease.h"
#include "link/LinkCodec.h"
#include "link/SecretMask.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSslSocket>
#include <QTcpSocket>

#include <QThread>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

namespace {

// Frames before a session are small: a login, the server information, a connection test.
constexpr qint64 kPreSessionMax = 64 * 1024;
// What is read of a larger frame before its session token is known: the token is near the start.
constexpr qint64 kPeekBytes = 16 * 1024;
// How long a refused frame's answer may take, and its sender's remaining bytes are dropped.
constexpr int kLingerMs = 2000;

int WaitMs(qint64 left)
{
    return left < 0 ? INT_MAX : int(qMin<qint64>(left, INT_MAX));
}

// Reads until out holds size bytes, before the deadline.
bool ReadExactly(QTcpSocket &socket, qint64 size, QDeadlineTimer deadline, QByteArray *out)
{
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
    static OncePerMinute log;
    int suppressed = 0;
    if (!log.pass(address, &suppressed))
        return;
    if (suppressed > 0)
        qCWarning(lcServer) << "closing a connection from" << address << ":" << text << "(and" << suppressed
                            << "more since the last report)";
    else
        qCWarning(lcServer) << "closing a connection from" << address << ":" << text;
}

// Answers a frame that is refused before its body is read, then reads (and drops) what the peer is
// still sending for a moment, so that the answer is not lost to a reset of the connection.
void Refuse(QTcpSocket &socket, const QString &text, qint64 pending)
{
    const QByteArray frame =
        LinkCodec::EncodeFrame(LinkMessages::EncodeAnswer(LinkMessages::Answer {false, text, QVariant()}));
    if (!WriteAll(socket, frame, QDeadlineTimer(kLingerMs)))
        return;
    ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
    const QDeadlineTimer linger(kLingerMs);
    while (pending > 0 && !linger.hasExpired()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(WaitMs(linger.remainingTime())))
            break;
        pending -= socket.skip(qMin<qint64>(pending, 65536));
    }
}

// What every pooled connection starts with, and what a reset between requests returns to.
PgConnection::Params Pooled(PgConnection::Params params, const ServerConfig &config)
{
    params.options = QStringLiteral("-c search_path=dbo,public -c statement_timeout=%1")
                         .arg(qint64(config.statementTimeoutSeconds) * 1000);
    return params;
}

// The inflated request beyond what one may be: read no further than one byte past it.
bool RequestTooLarge(const QByteArray &body, qint64 maxBytes)
{
    try {
        return LinkCodec::InflatePrefix(body, maxBytes + 1).size() > maxBytes;
    } catch (const LinkCodec::LinkError &) {
        return false; // the decoding says what is wrong with it
    }
}

QString RequestTooLargeText(qint64 maxBytes)
{
    return QStringLiteral("请求数据超过%1 MB,请分批发送").arg(maxBytes / (1024 * 1024));
}

QString PeerOf(qintptr descriptor)
{
    sockaddr_storage address {};
    socklen_t size = sizeof address;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return QString();
    QHostAddress peer(reinterpret_cast<sockaddr *>(&address));
    // An IPv4 peer on a dual-stack socket counts as itself.
    bool v4 = false;
    const quint32 ip4 = peer.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : peer.toString();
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

// Serves one connection until the peer closes it, it idles too long, a frame takes too long, it
// sends a bad frame or it shows no session in time. Database connections come from the pools for
// the time of one request.
static void Serve(TolvServer &server, qintptr descriptor, const QString &peer, const ServerConfig &config,
                  SessionStore &sessions, LoginThrottle &throttle)
{
    const QDeadlineTimer sessionless(qint64(config.sessionlessTimeoutSeconds) * 1000);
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
        // The handshake is part of the life of a connection without a session, from its first byte.
        const qint64 handshakeMs =
            qMin(qint64(config.frameTimeoutSeconds) * 1000, sessionless.remainingTime());
        if (!tls->waitForEncrypted(WaitMs(handshakeMs))) {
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
    server.registerWorker(id, {descriptor});
    const int poolWaitMs = config.poolWaitSeconds * 1000;
    PgLease db(server.dbPool(), poolWaitMs);
    PgLease console(server.consolePool(), poolWaitMs);
    CommandHandler handler(db, console, sessions, config);
    // The address as the slots count it: an IPv4 peer of a dual-stack socket as itself.
    handler.setThrottle(&throttle, peer);
    const qint64 idleMs = qint64(config.idleTimeoutSeconds) * 1000;
    const qint64 frameMs = qint64(config.frameTimeoutSeconds) * 1000;
    for (;;) {
        // Without a session a connection has a short life in all: a login, the server information.
        const bool session = handler.hadSession();
        const auto within = [&](qint64 ms) {
            return session ? QDeadlineTimer(ms) : QDeadlineTimer(qMin(ms, sessionless.remainingTime()));
        };
        QByteArray first, header, body;
        if (!ReadExactly(socket, 1, within(idleMs), &first))
            break;
        // One deadline for the whole frame from its first byte: trickling cannot hold a slot.
        const QDeadlineTimer frameDeadline = within(frameMs);
        if (!ReadExactly(socket, LinkCodec::HeaderSize - 1, frameDeadline, &header))
            break;
        header.prepend(first);
        LinkMessages::Answer answer;
        try {
            const LinkCodec::FrameHeader h = LinkCodec::ParseHeader(header);
            LinkCodec::CheckHeader(h);
            qint64 limit = handler.hadSession() ? LinkCodec::MaxBody : kPreSessionMax;
            if (!handler.hadSession()) {
                // A frame whose first bytes carry a valid session's token gets the session's limits
                // (a client may use a fresh connection for every request); others stay small.
                if (!ReadExactly(socket, qMin<qint64>(h.length, kPeekBytes), frameDeadline, &body))
                    break;
                const QByteArray start = LinkCodec::InflatePrefix(body, 1024);
                const QString token = LinkMessages::PeekToken(start);
                if (!token.isEmpty() && handler.showsSession(token)) {
                    limit = LinkCodec::MaxBody;
                } else if (h.length > limit) {
                    LogBadFrame(socket.peerAddress().toString(),
                                QStringLiteral("a frame of %1 bytes without a session").arg(h.length));
                    if (LinkMessages::LooksLikeRequest(start))
                        Refuse(socket, CommandHandler::NotLoggedInText(), qint64(h.length) - body.size());
                    break;
                }
            }
            if (!ReadExactly(socket, h.length, frameDeadline, &body))
                break;
            LinkCodec::CheckBody(h, body);
            if (limit == kPreSessionMax) {
                // A small frame that inflates beyond the limit of a connection without a session:
                // a client's request is told why, anything else is only closed.
                const QByteArray inflated = LinkCodec::InflatePrefix(body, limit + 1);
                if (inflated.size() > limit) {
                    LogBadFrame(socket.peerAddress().toString(), LinkCodec::BadLengthText());
                    if (LinkMessages::LooksLikeRequest(inflated))
                        Refuse(socket, CommandHandler::NotLoggedInText(), 0);
                    break;
                }
            }
            if (limit == LinkCodec::MaxBody)
                limit = config.maxRequestBytes;
            LinkMessages::Request request;
            bool tooLarge = false;
            try {
                request = LinkMessages::DecodeRequest(body, limit);
            } catch (const LinkCodec::LinkError &) {
                // A logged-in client's request beyond the limit is answered, and the connection
                // goes on; anything else wrong with a frame ends it.
                tooLarge = limit != kPreSessionMax && RequestTooLarge(body, limit);
                if (!tooLarge)
                    throw;
            }
            body.clear();
            // The rows of a query travel back and are capped; a statement's answer is one number,
            // whatever its RETURNING gave the server.
            console.setLimits(request.index == LinkMessages::Execute
                                  ? PgConnection::Limits {}
                                  : PgConnection::Limits {config.maxAnswerRows, config.maxAnswerBytes});
            answer = tooLarge ? LinkMessages::Answer {false, RequestTooLargeText(limit), QVariant()}
                              : handler.handle(request);
            // The database connections go back to the pools between requests.
            db.release();
            console.release();
        } catch (const LinkCodec::LinkError &e) {
            LogBadFrame(socket.peerAddress().toString(), e.text());
            break;
        }
        // Whatever went into the message (a database's words, an address) shows no secret.
        answer.msg = MaskSecrets(answer.msg);
        QByteArray frame;
        try {
            frame = LinkCodec::EncodeFrame(LinkMessages::EncodeAnswer(answer));
        } catch (const LinkCodec::LinkError &e) {
            frame = LinkCodec::EncodeFrame(LinkMessages::EncodeAnswer({false, e.text(), QVariant()}));
        }
        if (!WriteAll(socket, frame, QDeadlineTimer(frameMs)))
            break;
    }
    db.release();
    console.release();
    server.unregisterWorker(id);
    socket.abort();
}

TolvServer::TolvServer(const ServerConfig &config, QObject *parent)
    : QTcpServer(parent)
    , m_config(config)
    , m_dbPool(Pooled(config.db, config), config.serverPoolSize)
    , m_consolePool(Pooled(config.consoleDb(), config), config.consolePoolSize)
{
    // A console connection that cannot log in, or whose login role carries settings, has had its
    // role changed through the console's SQL: the server's own role puts it right, once per opening.
    const ServerConfig restore = config;
    m_consolePool.setGuard([](PgConnection &c) { return ConsoleLoginProblem(c); },
                           [restore](QString *error) {
                               qCWarning(lcServer)
                                   << "console connection refused - restoring the console login role";
                               PgConnection db;
                               return db.open(restore.db, error) && RestoreConsoleLogin(db, restore, error);
                           });
    setMaxPendingConnections(m_config.maxConnections);
    // Every connection it accepts has a thread at once; idle threads end after a minute.
    m_threads.setMaxThreadCount(m_config.maxConnections);
    m_threads.setExpiryTimeout(60000);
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
        // Safe from this thread: the worker's blocking wait returns.
        for (const Worker &w : std::as_const(m_workers))
            ::shutdown(int(w.descriptor), SHUT_RDWR);
    }
    // And its statement stops.
    m_dbPool.cancelRunning();
    m_consolePool.cancelRunning();
    QDeadlineTimer deadline(waitMs);
    while (m_active.load() > 0 && !deadline.hasExpired())
        QThread::msleep(10);
    return m_active.load() == 0;
}

void TolvServer::applyLiveSettings(const ServerConfig &fresh)
{
    m_config.maxConnections = fresh.maxConnections;
    m_config.maxConnectionsPerAddress = fresh.maxConnectionsPerAddress;
    m_config.sessionlessTimeoutSeconds = fresh.sessionlessTimeoutSeconds;
    m_config.idleTimeoutSeconds = fresh.idleTimeoutSeconds;
    m_config.frameTimeoutSeconds = fresh.frameTimeoutSeconds;
    m_config.loginThrottleMs = fresh.loginThrottleMs;
    m_config.maxRequestBytes = fresh.maxRequestBytes;
    m_config.maxAnswerRows = fresh.maxAnswerRows;
    m_config.maxAnswerBytes = fresh.maxAnswerBytes;
    m_config.fileQuotaBytes = fresh.fileQuotaBytes;
    m_config.poolWaitSeconds = fresh.poolWaitSeconds;
    setMaxPendingConnections(m_config.maxConnections);
    m_threads.setMaxThreadCount(m_config.maxConnections);
    m_throttle.setDelays(m_config.loginThrottleMs, m_config.loginThrottleMs * 20);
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
    const QString peer = PeerOf(socketDescriptor);
    QString refusal;
    // A share of the slots is kept for addresses that logged in before: a crowd from elsewhere
    // cannot shut out the users who work here.
    const int kept = m_config.maxConnections >= 8 ? m_config.maxConnections / 4 : 0;
    if (m_stopping || m_active.load() >= m_config.maxConnections) {
        refusal = QStringLiteral("the limit of %1 is reached").arg(m_config.maxConnections);
    } else if (m_active.load() >= m_config.maxConnections - kept && !m_throttle.known(peer)) {
        refusal = QStringLiteral("the limit of %1 for addresses without a login is reached")
                      .arg(m_config.maxConnections - kept);
    } else {
        QMutexLocker lock(&m_workersMutex);
        int &fromPeer = m_perAddress[peer];
        if (fromPeer >= m_config.maxConnectionsPerAddress)
            refusal = QStringLiteral("the limit of %1 from one address is reached")
                          .arg(m_config.maxConnectionsPerAddress);
        else
            ++fromPeer;
    }
    if (!refusal.isEmpty()) {
        QTcpSocket refused;
        if (refused.setSocketDescriptor(socketDescriptor))
            refused.abort();
        int suppressed = 0;
        if (m_refusals.pass(peer, &suppressed))
            qCWarning(lcServer).noquote() << "connection refused: " + refusal
                                          << "(" + peer
                    + (suppressed > 0 ? QStringLiteral(", %1 more since the last report)").arg(suppressed)
                                      : QStringLiteral(")"));
        return;
    }
    ++m_active;
    // Each connection keeps the settings it started with: a reload changes m_config meanwhile.
    m_threads.start([this, socketDescriptor, peer, config = m_config] {
        Serve(*this, socketDescriptor, peer, config, m_sessions, m_throttle);
        {
            QMutexLocker lock(&m_workersMutex);
            if (--m_perAddress[peer] <= 0)
                m_perAddress.remove(peer);
        }
        --m_active;
    });
}
