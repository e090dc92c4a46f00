/*
 * Two HTTP helpers over the transport layer. wxapi_request sends a POST through the retrying call
 * and wraps the answer in a text envelope of a response part and a cookie part. HttpGetText makes
 * one GET and returns either the body or an "error2:" text. Secrets are masked in the log lines
 * and in every error text both of them return.
 */
#include "wecom/WxApi.h"

#include "wecom/HttpEnvelope.h"
#include "wecom/HttpTransport.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcApi, "corvane.wecom", QtInfoMsg)

QString wxapi_request(const QString &url, const QByteArray &body, const QString &cookieMode,
                      const QString &cookies, int timeoutMs)
{
    HttpCall call;
    call.method = "POST";
    call.url = url;
    call.body = body;
    call.userAgent = kUserAgentDefault;
    call.timeoutMs = timeoutMs;
    // What Qt would assume for an empty body, said out loud so it does not warn on every call.
    call.headers << qMakePair(QByteArray("Content-Type"),
                              body.isEmpty() ? QByteArray("application/x-www-form-urlencoded")
                                             : QByteArray("application/json; charset=utf-8"));
    // The envelope echoes the given cookies unless the mode is "GET" in any letter case; then it
    // carries the answer's Set-Cookie values instead.
    QString cookieText = cookies;
    if (cookieMode.toUpper() == QLatin1String("SET"))
        SetCookieHeaders(call, cookies);
    qCDebug(lcApi) << "POST" << HttpEnvelope::MaskSecrets(url)
                   << HttpEnvelope::MaskSecrets(QString::fromUtf8(body));
    const HttpOutcome out = PerformHttpWithRetry(call, 0);
    // On failure the masked error text and address take the body's place inside the same response
    // part, so callers always parse one shape.
    const QString text = out.ok
        ? QString::fromUtf8(out.body)
        : QStringLiteral("<error_response>") + HttpEnvelope::MaskSecrets(out.errorText)
            + HttpEnvelope::MaskSecrets(url) + QStringLiteral("</error_response>");
    // A failed call in "GET" mode yields an empty cookie text, so no cookie part is added.
    if (cookieMode.toUpper() == QLatin1String("GET"))
        cookieText = out.ok ? HttpEnvelope::GatherCookies(out.setCookies, false) : QString();
    // The log keeps only the first 2000 characters of the masked answer.
    qCDebug(lcApi) << "answer" << HttpEnvelope::MaskSecrets(text).left(2000);
    return QStringLiteral("<response>") + text + QStringLiteral("</response>")
        + HttpEnvelope::CookiePart(cookieText);
}

QString HttpGetText(const QString &url, const QString &query)
{
    HttpCall call;
    // An empty query leaves the address as it is, with no trailing "?".
    call.url = query.isEmpty() ? url : url + QLatin1Char('?') + query;
    call.timeoutMs = 3500;
    const HttpOutcome out = PerformHttp(call);
    if (out.ok)
        return QString::fromUtf8(out.body);
    return QStringLiteral("error2:") + HttpEnvelope::MaskSecrets(out.errorText) + QLatin1Char('\n')
        + HttpEnvelope::MaskSecrets(call.url);
}
