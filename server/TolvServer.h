#pragma once

#include "LoginThrottle.h"
#include "OncePerMinute.h"
#include "PgPool.h"
#include "ServerConfig.h"
#include "SessionStore.h"

#include <QHash>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QThreadPool>

#include <atomic>

// Listens for console connections; each is served on a worker thread, taking database connections
// from the pools of the two roles for each request. Connections beyond the limits (in all, and from
// one address) are closed at once; a quarter of the slots is kept for addresses that logged in before.
class TolvServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit TolvServer(const ServerConfig &config, QObject *parent = nullptr);
    ~TolvServer() override;

    bool start(QString *error);
    // Takes over the settings that can change while serving: the connection limits, the
    // timeouts of a connection, the login throttle, the sizes of requests, answers and files. Called on the
    // thread that accepts.
    void applyLiveSettings(const ServerConfig &fresh);
    // The link is served over TLS with this certificate (LinkTls=1).
    void setCertificate(const QSslCertificate &certificate, const QSslKey &key)
    {
        m_certificate = certificate;
        m_key = key;
    }
    const QSslCertificate &certificate() const { return m_certificate; }
    const QSslKey &key() const { return m_key; }
    int activeConnections() const { return m_active.load(); }
    // Stops listening, ends every connection (its socket shut, its running statement cancelled)
    // and waits for the workers, at most waitMs; false when some did not end in time.
    bool stopAll(int waitMs);

    // What a worker registers so that a shutdown can reach it from another thread.
    struct Worker
    {
        qintptr descriptor = -1;
    };
    void registerWorker(quintptr id, const Worker &w);
    void unregisterWorker(quintptr id);
    PgPool &dbPool() { return m_dbPool; }
    PgPool &consolePool() { return m_consolePool; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    ServerConfig m_config;
    QSslCertificate m_certificate;
    QSslKey m_key;
    SessionStore m_sessions;
    LoginThrottle m_throttle;
    std::atomic<int> m_active {0};
    std::atomic<bool> m_stopping {false};
    QMutex m_workersMutex;
    QHash<quintptr, Worker> m_workers;
    QHash<QString, int> m_perAddress; // open connections by peer address, under m_workersMutex
    OncePerMinute m_refusals;
    PgPool m_dbPool;
    PgPool m_consolePool;
    // Threads are kept for the next connection: starting one per connection costs more than most
    // requests. Last, so that it ends (waiting for its workers) before what they use.
    QThreadPool m_threads;
};
