#include "wecom/AsyncHttp.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {
constexpr qint64 kMaxAnswerBytes = 32 * 1024 * 1024;
}

void HttpGetAsync(QNetworkAccessManager &manager, const QString &url, int timeoutMs, QObject *context,
                  std::function<void(const HttpOutcome &)> done)
{
    const QUrl u(url);
    if (!u.isValid() || u.scheme().isEmpty()) {
        HttpOutcome out;
        out.errorText = QStringLiteral("Invalid URL: ") + url;
        QMetaObject::invokeMethod(
            context, [done, out] { done(out); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(u);
    request.setTransferTimeout(timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, kUserAgentDefault);
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = manager.get(request);
    QPointer<QObject> guard(context);
    // One deadline for the whole exchange and a cap on the answer's size.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        reply->setProperty("corvaneTimedOut", true);
        reply->abort();
    });
    deadline->start(timeoutMs);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxAnswerBytes && !reply->property("corvaneTooLarge").toBool()) {
            reply->setProperty("corvaneTooLarge", true);
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, done, timeoutMs] {
        reply->deleteLater();
        if (!guard)
            return;
        HttpOutcome out;
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError) {
            out.errorText =
                out.status > 0 ? QStringLiteral("HTTP/1.1 %1").arg(out.status) : reply->errorString();
        } else {
            out.ok = true;
        }
        done(out);
    });
}
