#pragma once

#include "wecom/HttpTransport.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A small HTTP/1.1 client that keeps one connection open and reads whole buffers. The send engine
// posts its messages through it: Qt's access manager reads an answer's header a byte at a time
// (one system call each), which cost more per message than the round trip itself. One request at
// a time; a connection the server closed is reopened before the next request.
class KeepAliveHttp : public QObject
{
    Q_OBJECT
public:
    explicit KeepAliveHttp(QObject *parent = nullptr);
    ~KeepAliveHttp() override;

    using Done = std::function<void(const HttpOutcome &)>;
    // done runs on the event loop, never inside this call.
    void post(const QString &url, const QByteArray &body, const QByteArray &contentType, int timeoutMs,
              Done done);
    // How many connections were opened (the tests check that a run reuses one).
    int connectionsOpened() const { return m_opened; }
    // Closes the kept connection (the end of a run); a request in flight fails.
    void close();

private:
    void open();
    void dropSocket();
    void send();
    void readAnswer();
    void finish(HttpOutcome out, bool keep);
    void fail(const QString &error, bool timedOut = false);

    QTcpSocket *m_socket = nullptr;
    QUrl m_origin; // scheme, host and port of the open connection
    bool m_reused = false; // the request went out on a connection an earlier answer came through
    bool m_retried = false;
    QTimer m_deadline;
    int m_opened = 0;

    // The request in flight.
    QUrl m_url;
    QByteArray m_request;
    Done m_done;
    bool m_busy = false;
    bool m_written = false; // the request went out on a connection
    // Its answer as it arrives.
    QByteArray m_buffer;
    int m_status = 0;
    qint64 m_headerEnd = -1;
    qint64 m_length = -1; // Content-Length; -1 chunked or unknown
    bool m_chunked = false;
    bool m_close = false;
};
