#pragma once

#include "ServerConfig.h"
#include "SessionStore.h"

#include <QTcpServer>

#include <atomic>

// Listens for console connections; each is served on a worker thread with its own database
// connection. Connections beyond the limit are closed at once.
class TolvServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit TolvServer(const ServerConfig &config, QObject *parent = nullptr);
    ~TolvServer() override;

    bool start(QString *error);
    int activeConnections() const { return m_active.load(); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    ServerConfig m_config;
    SessionStore m_sessions;
    std::atomic<int> m_active {0};
};
