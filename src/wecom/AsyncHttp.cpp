/*
 * Runs GET, POST and multipart upload requests without blocking, and reports each result as an
 * HttpOutcome through a callback on the event loop. GET uses the caller's QNetworkAccessManager,
 * and Track ties a ReplyGuard's size cap and deadline to the reply. POST and upload hand an
 * HttpCall to a KeepAliveHttp that the context owns. An invalid URL or an unreadable file fails
 * through a queued call, so the callback never runs inside the caller's own call.
 */
#include "wecom/AsyncHttp.h"

#include "wecom/KeepAliveHttp.h"
#include "wecom/ReplyGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUuid>

namespace {
constexpr qint64 kMaxAnswerBytes = HttpAnswerCap;

// One deadline for the whole exchange, a cap on the answer's size, and the outcome on the loop.
void Track(QNetworkReply *reply, int timeoutMs, QObject *context,
           std::function<void(const HttpOutcome &)> done, qint64 maxBytes = kMaxAnswerBytes)
{
    // A guarded pointer: if the context is destroyed before the reply finishes, the lambda returns
    // without calling done.
    QPointer<QObject> alive(context);
    auto *limits = new ReplyGuard(reply, maxBytes, timeoutMs);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, limits, alive, done, maxBytes] {
        // The reply is deleted later, not at once, because it is still emitting finished.
        reply->deleteLater();
        if (!alive)
            return;
        HttpOutcome out;
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.body = limits->takeBody();
        out.timedOut = limits->timedOut();
        if (limits->tooLarge()) {
            out.tooLarge = true;
            // The message uses MB only for whole megabytes: the 32 MB cap gives "larger than 32
            // MB", while a cap of 1500000 gives "larger than 1500000 bytes".
            out.errorText = maxBytes % (1024 * 1024) == 0
                ? QStringLiteral("the answer is larger than %1 MB").arg(maxBytes / (1024 * 1024))
                : QStringLiteral("the answer is larger than %1 bytes").arg(maxBytes);
        } else if (reply->error() != QNetworkReply::NoError) {
            // The order of blame is a timeout first, then an HTTP status such as "HTTP/1.1 404",
            // then Qt's own error text when no status came back.
            out.errorText = out.timedOut ? QStringLiteral("Read timed out")
                : out.status > 0         ? QStringLiteral("HTTP/1.1 %1").arg(out.status)
                                         : reply->errorString();
        } else {
            out.ok = true;
        }
        done(out);
    });
}

bool Refuse(const QUrl &u, const QString &url, QObject *context,
            const std::function<void(const HttpOutcome &)> &done)
{
    // Returns false, letting the request go ahead, only for a valid URL with a scheme;
    // "example.com" without one is refused.
    if (u.isValid() && !u.scheme().isEmpty())
        return false;
    HttpOutcome out;
    out.errorText = QStringLiteral("Invalid URL: ") + url;
    // Queued so that done runs after the caller has returned, just as it would with a real answer.
    QMetaObject::invokeMethod(
        context, [done, out] { done(out); }, Qt::QueuedConnection);
    return true;
}

QNetworkRequest Request(const QUrl &u, int timeoutMs)
{
    QNetworkRequest request(u);
    request.setTransferTimeout(timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, kUserAgentDefault);
    return request;
}
} // namespace

void HttpGetAsync(QNetworkAccessManager &manager, const QString &url, int timeoutMs, QObject *context,
                  std::function<void(const HttpOutcome &)> done, qint64 maxBytes)
{
    const QUrl u(url);
    if (Refuse(u, url, context, done))
        return;
    // Redirects are followed except from HTTPS to HTTP.
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    Track(manager.get(Request(u, timeoutMs)), timeoutMs, context, std::move(done), maxBytes);
}

void HttpPostAsync(const QString &url, const QByteArray &body, const QByteArray &contentType, int timeoutMs,
                   QObject *context, std::function<void(const HttpOutcome &)> done)
{
    HttpCall call;
    call.method = "POST";
    call.url = url;
    call.body = body;
    call.userAgent = kUserAgentDefault;
    call.headers << qMakePair(QByteArray("Content-Type"), contentType);
    call.timeoutMs = timeoutMs;
    call.maxBytes = kMaxAnswerBytes;
    // The client belongs to the context: when that goes first, so does the request.
    auto *client = new KeepAliveHttp(context);
    client->request(call, [client, done = std::move(done)](const HttpOutcome &out) {
        // The client is deleted only after it has delivered its answer, as a later event.
        client->deleteLater();
        done(out);
    });
}

void HttpUploadAsync(const QString &url, const QString &file, const QByteArray &partType, int timeoutMs,
                     QObject *context, std::function<void(const HttpOutcome &)> done)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        HttpOutcome out;
        out.errorText = QStringLiteral("cannot read ") + file + QStringLiteral(": ") + in.errorString();
        QMetaObject::invokeMethod(
            context, [done, out] { done(out); }, Qt::QueuedConnection);
        return;
    }
    const QByteArray bytes = in.readAll();
    // The part header WeCom documents for its uploads, with the file's length.
    QByteArray name = QFileInfo(file).fileName().toUtf8();
    // Quotes and line breaks in the file name are percent-encoded so they cannot end the filename
    // field or the part header.
    name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    // A random boundary keeps the file's bytes from matching it by chance.
    const QByteArray boundary = "corvane-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray body = "--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"media\"; filename=\"" + name
        + "\"; filelength=" + QByteArray::number(bytes.size()) + "\r\nContent-Type: " + partType + "\r\n\r\n"
        + bytes + "\r\n--" + boundary + "--\r\n";
    HttpPostAsync(url, body, "multipart/form-data; boundary=" + boundary, timeoutMs, context,
                  std::move(done));
}
