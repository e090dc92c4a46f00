#pragma once

#include "wecom/HttpTransport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class HttpAnswerReader;
class QTcpSocket;

// A small HTTP/1.1 client over a socket of its own that keeps its connection open between
// requests. Every HTTP client of the WeCom side goes through it where an answer could be hostile:
// Qt's access manager reads in a thread of its own as fast as a server writes, so a fast endless
// answer outran any cap or deadline checked on this side, and it read an answer's header a byte
// at a time. Here each piece is checked against the cap and the one deadline of the exchange as
// it is read. One request at a time; a connection the server closed is reopened before the next.
// A request of which a byte went out is never sent again by this client, whatever became of the
// connection: the server may have acted on it, so the caller learns that its outcome is unknown.
class KeepAliveHttp : public QObject
{
    Q_OBJECT
public:
    explicit KeepAliveHttp(QObject *parent = nullptr);
    ~KeepAliveHttp() override;

    using Done = std::function<void(const HttpOutcome &)>;
    // done runs on the event loop, never inside this call. Redirects are followed (five at most,
    // never from https to http); a failed outcome says tooLarge or timedOut where one was passed.
    void request(const HttpCall &call, Done done);
    // A POST of body as contentType with the default identity, the answer capped at 32 MB.
    void post(const QString &url, const QByteArray &body, const QByteArray &contentType, int timeoutMs,
              Done done);
    // How many connections were opened (the tests check that a run reuses one).
    int connectionsOpened() const { return m_opened; }
    // Closes the kept connection (the end of a run); a request in flight fails.
    void close();

private:
    bool start(const QUrl &url);
    void open();
    void dropSocket();
    void send();
    void readAnswer();
    void answered();
    void finish(HttpOutcome out, bool keep);
    void fail(const QString &error, bool timedOut = false);
    // A kept connection the server closed (or spoke on) while it was idle; nothing is written to it.
    bool stale() const;

    QTcpSocket *m_socket = nullptr;
    QUrl m_origin; // scheme, host and port of the open connection
    bool m_retried = false; // the exchange already opened a second connection
    QTimer m_deadline;
    QElapsedTimer m_clock;
    int m_opened = 0;

    // The exchange in flight.
    HttpCall m_call;
    QUrl m_url;
    int m_hops = 0;
    QList<QByteArray> m_cookies; // Set-Cookie lines of the answers so far, redirects included
    QByteArray m_request;
    Done m_done;
    bool m_busy = false;
    qint64 m_left = 0; // bytes of the request handed to the system: once any left, never again
    std::unique_ptr<HttpAnswerReader> m_answer;
};
