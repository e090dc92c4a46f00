/*
 * Runs one HTTP GET or POST on a worker thread and turns the outcome into a text envelope: a
 * tag/value head, the body inside <response>, an <error_response> on failure, and a cookie part.
 * run() picks the method from Method, keeps the envelope in m_result and emits windowMessage to
 * TargetWindow, which Resume() connected as a blocking queued call before starting the thread. The
 * server merge and the default Referer are process-wide: every worker reads them, from its own
 * thread, under one mutex.
 */
#include "wecom/TThreadHttpWX.h"

#include "wecom/HttpEnvelope.h"
#include "wecom/HttpTransport.h"

#include <QLoggingCategory>
#include <QMutex>

Q_LOGGING_CATEGORY(lcHttp, "corvane.wecom.http", QtInfoMsg)

namespace {
// Guards g_merge and g_defaultReferer, which the static setters write while workers may be reading
// them on other threads.
QMutex g_mutex;
TThreadHttpWX::ServerMerge g_merge;
QString g_defaultReferer;
} // namespace

TThreadHttpWX::TThreadHttpWX(QObject *parent)
    : QThread(parent)
{
}

void TThreadHttpWX::setServerMerge(ServerMerge merge)
{
    QMutexLocker lock(&g_mutex);
    g_merge = std::move(merge);
}

void TThreadHttpWX::setDefaultReferer(const QString &referer)
{
    QMutexLocker lock(&g_mutex);
    g_defaultReferer = referer;
}

quint32 TThreadHttpWX::messageNumber() const
{
    // A MessageId of 0 falls back to the default window message number.
    return MessageId ? MessageId : WindowMessage::UWM_HTTP_MESSAGE_WX;
}

void TThreadHttpWX::Resume()
{
    // The string-based connection is checked at run time, so a window without the slot only logs a
    // warning and the request still runs. With BlockingQueuedConnection the emit in run() waits
    // for the slot, so the window must live in a thread other than the worker's.
    if (TargetWindow
        && !connect(this, SIGNAL(windowMessage(quint32, QString)), TargetWindow.data(),
                    SLOT(wmHttpMessage(quint32, QString)), Qt::BlockingQueuedConnection))
        qCWarning(lcHttp) << "the target window has no wmHttpMessage slot:"
                          << TargetWindow->metaObject()->className();
    // The worker deletes itself once run() returns; the blocking emit is what lets the window see
    // the envelope before that happens.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
}

QString TThreadHttpWX::head() const
{
    // Example: Tag "7" and Value "x" give "<tag>7</tag><value>x</value>".
    return QStringLiteral("<tag>") + Tag + QStringLiteral("</tag><value>") + Value
        + QStringLiteral("</value>");
}

void TThreadHttpWX::run()
{
    // Method is compared case-insensitively, and anything but "POST", an empty Method included,
    // runs as a GET.
    m_result = Method.toUpper() == QLatin1String("POST") ? runPost() : runGet();
    if (TargetWindow)
        emit windowMessage(messageNumber(), m_result);
}

QString TThreadHttpWX::runGet()
{
    HttpCall call;
    call.url = Url;
    call.userAgent = kUserAgentDefault;
    // CookieMode "SET" sends Cookies as raw header text, "GET" replaces Cookies with what the
    // answer set (empty on failure), and any other value does neither.
    if (CookieMode.toUpper() == QLatin1String("SET"))
        call.headerText = Cookies;
    qCDebug(lcHttp) << "GET" << HttpEnvelope::MaskSecrets(Url);
    // A GET is retried after RetryPauseMs; a POST is retried with no pause.
    const HttpOutcome out = PerformHttpWithRetry(call, RetryPauseMs);
    const QString body = out.ok ? QString::fromUtf8(out.body)
                                : QStringLiteral("<error_response>")
            + HttpEnvelope::MaskSecrets(out.errorText) + QStringLiteral("\r\n-retry</error_response>");
    // Cookies come from whichever attempt succeeded.
    if (CookieMode.toUpper() == QLatin1String("GET"))
        Cookies = out.ok ? HttpEnvelope::GatherCookies(out.setCookies, true) : QString();

    // With CheckErrcode 1, a body counts as successful only when its errcode text is "0"; any
    // other CheckErrcode accepts every body.
    const bool success = CheckErrcode != 1 || HttpEnvelope::ErrcodeText(body) == QLatin1String("0");
    QString envelope = head()
        + (success ? QStringLiteral("<response>") + body + QStringLiteral("</response>")
                   : QStringLiteral("<response><error_response>") + body
                   + QStringLiteral("</error_response></response>"));
    // The contains test catches both a failed transfer and an errcode refusal, so only clean
    // results reach the merge.
    if (TagMode > 0 && !envelope.contains(QLatin1String("<error_response>"))) {
        // The merge function is copied under the lock and called outside it, so a slow merge holds
        // up neither the setters nor other workers.
        ServerMerge merge;
        {
            QMutexLocker lock(&g_mutex);
            merge = g_merge;
        }
        const QString merged = merge ? merge(envelope, Tag)
                                     : QStringLiteral("<error_response>未配置服务器合并</error_response>");
        // TagMode 1 keeps the head in front of the merged text, while TagMode 2 returns the merged
        // text alone.
        if (TagMode == 1)
            envelope = head() + merged;
        else if (TagMode == 2)
            envelope = merged;
    }
    return envelope + HttpEnvelope::CookiePart(Cookies);
}

QString TThreadHttpWX::runPost()
{
    HttpCall call;
    call.method = "POST";
    call.url = Url;
    call.body = PostData;
    call.userAgent = kUserAgentPost;
    // The cookie jar is off: cookies travel only through SetCookieHeaders, and only in "SET" mode.
    call.cookieJar = false;
    if (CookieMode.toUpper() == QLatin1String("SET"))
        SetCookieHeaders(call, Cookies);
    call.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/javascript; charset=utf-8"));
    // An empty Referer is filled once from the process-wide default, and the filled value stays in
    // the member.
    if (Referer.isEmpty()) {
        QMutexLocker lock(&g_mutex);
        Referer = g_defaultReferer;
    }
    if (!Referer.isEmpty())
        call.headers << qMakePair(QByteArray("Referer"), Referer.toUtf8());
    if (!Host.isEmpty())
        call.headers << qMakePair(QByteArray("Host"), Host.toUtf8());
    qCDebug(lcHttp) << "POST" << HttpEnvelope::MaskSecrets(Url)
                    << HttpEnvelope::MaskSecrets(QString::fromUtf8(PostData));
    const HttpOutcome out = PerformHttpWithRetry(call, 0);
    // A failed POST names the masked URL in the error instead of the "-retry" marker that the GET
    // adds.
    const QString body = out.ok
        ? QString::fromUtf8(out.body)
        : QStringLiteral("<error_response>") + HttpEnvelope::MaskSecrets(out.errorText)
            + QStringLiteral("\r\n") + HttpEnvelope::MaskSecrets(Url) + QStringLiteral("</error_response>");
    if (CookieMode.toUpper() == QLatin1String("GET"))
        Cookies = out.ok ? HttpEnvelope::GatherCookies(out.setCookies, false) : QString();
    // POST results are never checked for an errcode and never pass through the server merge.
    QString envelope = head() + QStringLiteral("<response>") + body + QStringLiteral("</response>");
    return envelope + HttpEnvelope::CookiePart(Cookies);
}
