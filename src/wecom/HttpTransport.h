#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One HTTP exchange.
struct HttpCall
{
    QByteArray method = "GET"; // "GET" or "POST"
    QString url;
    QByteArray body;
    // Header lines as "Name: value", one per line (the cookie text of the "SET" mode).
    QString headerText;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray userAgent;
    int timeoutMs = 30000; // the whole exchange, however slowly the answer trickles in
    qint64 maxBytes = 32 * 1024 * 1024; // a larger answer is a failure
    bool cookieJar = true; // client-side cookie handling across redirects
    bool followRedirects = true; // never from https to http
};

struct HttpOutcome
{
    bool ok = false;
    int status = 0;
    QByteArray body;
    QList<QByteArray> setCookies; // every Set-Cookie line, in order
    QString errorText; // what the transport reported, when not ok
    bool timedOut = false;
    bool tooLarge = false; // the answer passed the cap and was not read further
    // The request was written to a connection before the exchange failed: the peer may have
    // acted on it.
    bool requestSent = false;
};

// The browser identities the requests present: most calls, and the POST path of the workers.
extern const QByteArray kUserAgentDefault;
extern const QByteArray kUserAgentPost;

// The "SET" cookie mode: the caller's cookie header text plus the header the web service expects.
void SetCookieHeaders(HttpCall &call, const QString &cookieHeaderText);

// Runs one exchange to its end on the calling thread with a local event loop.
HttpOutcome PerformHttp(const HttpCall &call);
// A failed exchange is tried once more, after pauseMs (0: at once); the outcome of the last try.
HttpOutcome PerformHttpWithRetry(const HttpCall &call, int pauseMs);
