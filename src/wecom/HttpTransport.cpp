#include "wecom/HttpTransport.h"

#include "wecom/ReplyGuard.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

namespace {
// Keeps no cookies: for the paths that must not handle cookies on the client side.
class NoCookies : public QNetworkCookieJar
{
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};
} // namespace

const QByteArray kUserAgentDefault =
    "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/58.0.3029.110 Safari/537.36";
const QByteArray kUserAgentPost =
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/41.0.2272.118 Safari/537.36";

void SetCookieHeaders(HttpCall &call, const QString &cookieHeaderText)
{
    call.headerText = cookieHeaderText;
    call.headers << qMakePair(QByteArray("X-AjaxPro-Method"), QByteArray("xhs"));
}

HttpOutcome PerformHttp(const HttpCall &call)
{
    HttpOutcome out;
    const QUrl url(call.url);
    if (!url.isValid() || url.scheme().isEmpty()) {
        out.errorText = QStringLiteral("Invalid URL: ") + call.url;
        return out;
    }
    QNetworkAccessManager manager;
    if (!call.cookieJar)
        manager.setCookieJar(new NoCookies(&manager));
    // Redirects stay on the same scheme or move to https; certificates are verified (Qt's default).
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkRequest request(url);
    request.setTransferTimeout(call.timeoutMs);
    if (!call.userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, call.userAgent);
    for (const auto &[name, value] : call.headers)
        request.setRawHeader(name, value);
    for (const QString &line : call.headerText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            request.setRawHeader(line.left(colon).trimmed().toUtf8(), line.mid(colon + 1).trimmed().toUtf8());
    }

    QNetworkReply *reply = call.method == "POST" ? manager.post(request, call.body) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // One deadline for the whole exchange (the transfer timeout alone restarts with every byte),
    // and a cap on what an answer may bring, both checked as the answer is read.
    auto *guard = new ReplyGuard(reply, call.maxBytes, call.timeoutMs);
    if (!reply->isFinished())
        loop.exec(); // user input stays live: a stop button may be pressed meanwhile

    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = guard->takeBody();
    const bool tooLarge = guard->tooLarge();
    out.timedOut = guard->timedOut();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
            for (const QByteArray &line : value.split('\n'))
                out.setCookies << line;
    if (tooLarge) {
        out.errorText = QStringLiteral("应答超过 %1 字节,已中止").arg(call.maxBytes);
    } else if (out.timedOut) {
        out.errorText = QStringLiteral("请求超时(%1 ms)").arg(call.timeoutMs);
    } else if (reply->error() != QNetworkReply::NoError) {
        out.errorText = reply->errorString();
        // An error status is the answer; a good status with a broken transfer is a transport failure.
        if (out.status >= 400)
            out.errorText = QStringLiteral("HTTP/1.1 %1 %2")
                                .arg(out.status)
                                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        else if (out.status > 0)
            out.errorText = QStringLiteral("连接在应答完成前中断: ") + reply->errorString();
    } else {
        out.ok = true;
    }
    delete reply;
    return out;
}

HttpOutcome PerformHttpWithRetry(const HttpCall &call, int pauseMs)
{
    HttpOutcome out = PerformHttp(call);
    // A call that used up its time is not given the same time again.
    if (out.ok || out.timedOut)
        return out;
    if (pauseMs > 0)
        QThread::msleep(pauseMs);
    return PerformHttp(call);
}
