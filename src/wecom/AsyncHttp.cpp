#include "wecom/AsyncHttp.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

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
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, done] {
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
