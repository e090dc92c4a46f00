#include "wecom/HttpTransport.h"

#include "wecom/KeepAliveHttp.h"

#include <QEventLoop>
#include <QThread>

#include <optional>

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
    KeepAliveHttp client;
    std::optional<HttpOutcome> answer;
    QEventLoop loop;
    client.request(call, [&answer, &loop](const HttpOutcome &o) {
        answer = o;
        loop.quit();
    });
    if (!answer)
        loop.exec(); // user input stays live: a stop button may be pressed meanwhile
    HttpOutcome out = std::move(*answer);
    if (out.tooLarge)
        out.errorText = QStringLiteral("应答超过 %1 字节,已中止").arg(call.maxBytes);
    else if (out.timedOut)
        out.errorText = QStringLiteral("请求超时(%1 ms)").arg(call.timeoutMs);
    else if (!out.ok && out.status > 0 && out.status < 400)
        // A good status with a broken transfer is a transport failure, not the answer.
        out.errorText = QStringLiteral("连接在应答完成前中断: ") + out.errorText;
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
