/*
 * Keeps the application's access token in CurrentCorp() and hands it to callers. The token is
 * renewed through gettoken when it is missing, when it is within kMarginSeconds of expiry, or when
 * a request is refused with it. Callers that arrive during a renewal join m_waiting, and the one
 * finishRenewal answers them all: it stores the new token on the settings side, recomputes the
 * expiry with adoptCurrent and re-arms the single-shot refresh timer. Expiry is known only when
 * the token, its time and a positive lifetime are all valid; without it a held token is used until
 * it is refused.
 */
#include "wecom/TokenService.h"

#include "data/Clock.h"
#include "data/Settings.h"
#include "wecom/ApiAnswer.h"
#include "wecom/AsyncHttp.h"
#include "wecom/HttpEnvelope.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"
#include "wecom/WxToken.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcApi)

namespace {
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";
}

TokenService &TokenService::instance()
{
    // Created on first use and never deleted, so it outlives every caller.
    static TokenService *service = new TokenService;
    return *service;
}

TokenService::TokenService(QObject *parent)
    : QObject(parent)
    , m_side(std::make_shared<LocalCorpSettings>())
{
    m_refresh.setSingleShot(true);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        // A background renewal with no waiting caller; it is skipped while a renewal is under way
        // or no corp id is set.
        if (!renewing() && !CurrentCorp().CorpId.isEmpty())
            startRenewal(nullptr);
    });
}

void TokenService::setSettingsSide(std::shared_ptr<CorpSettingsSide> side)
{
    m_side = std::move(side);
}

void TokenService::adoptCurrent(bool justFetched)
{
    const TWXCORPData &c = CurrentCorp();
    m_expiresAt = QDateTime();
    // Example: an ExpiresIn of "7200" with a just-fetched token expires 7200 s from now, while a
    // TokenTime that does not parse leaves the expiry invalid.
    const QDateTime obtained = justFetched ? Clock::instance().now()
                                           : QDateTime::fromString(c.TokenTime, QLatin1String(kTimeFormat));
    bool ok = false;
    const int lifetime = c.ExpiresIn.toInt(&ok);
    if (!c.AccessToken.isEmpty() && obtained.isValid() && ok && lifetime > 0)
        m_expiresAt = obtained.addSecs(lifetime);
    m_expiresAtMs = m_expiresAt.isValid() ? m_expiresAt.toMSecsSinceEpoch() : 0;
    scheduleRefresh();
}

bool TokenService::isStale() const
{
    if (CurrentCorp().AccessToken.isEmpty())
        return true;
    // With no known expiry, a held token is never stale. With one, a token that has 150 s left is
    // stale, because 150 ≤ 200.
    return m_expiresAt.isValid()
        && m_expiresAtMs - Clock::instance().nowMs() <= qint64(kMarginSeconds) * 1000;
}

void TokenService::scheduleRefresh()
{
    m_refresh.stop();
    if (!m_expiresAt.isValid())
        return;
    // Example: with 7200 s left, the timer fires after 7000 s. A token already inside the margin,
    // or a delay too large for int milliseconds, starts no timer.
    const qint64 secs = Clock::instance().now().secsTo(m_expiresAt) - kMarginSeconds;
    if (secs > 0 && secs < qint64(INT_MAX / 1000))
        m_refresh.start(int(secs * 1000));
}

bool TokenService::isTokenError(const QString &answer)
{
    const QString code = HttpEnvelope::ErrcodeText(answer);
    return code == QLatin1String("40014") || code == QLatin1String("42001");
}

void TokenService::withToken(Done done)
{
    // During a renewal even a fresh token waits, so that every caller gets the renewed one.
    if (!isStale() && !renewing()) {
        done(CurrentCorp().AccessToken, QString());
        return;
    }
    startRenewal(std::move(done));
}

void TokenService::renewAfterFailure(const QString &failedToken, Done done)
{
    const QString current = CurrentCorp().AccessToken;
    // A different, non-empty token with no renewal running must have been fetched after
    // failedToken was handed out.
    if (!renewing() && !current.isEmpty() && current != failedToken) {
        done(current, QString()); // another caller renewed meanwhile
        return;
    }
    startRenewal(std::move(done));
}

void TokenService::startRenewal(Done done)
{
    // Only the first waiter sends the request. A null callback is stored as a no-op, so the
    // timer's renewal still shows as under way to renewing().
    const bool first = m_waiting.isEmpty();
    m_waiting << (done ? std::move(done) : Done([](const QString &, const QString &) {}));
    if (!first)
        return; // joins the renewal under way
    ++m_renewals;
    const TWXCORPData &c = CurrentCorp();
    // Corp id and secret are percent-encoded; the request has a 15 s timeout.
    const QString url = c.ApiBase + QStringLiteral("/cgi-bin/gettoken?corpid=")
        + QString::fromLatin1(QUrl::toPercentEncoding(c.CorpId)) + QStringLiteral("&corpsecret=")
        + QString::fromLatin1(QUrl::toPercentEncoding(c.CorpSecret));
    HttpGetAsync(m_manager, url, 15000, this,
                 [this](const HttpOutcome &out) { finishRenewal(ApiAnswer::fromOutcome(out)); });
}

void TokenService::finishRenewal(const ApiAnswer &answer)
{
    TWXCORPData &c = CurrentCorp();
    // Kept as text: the settings window shows it, and explains it later.
    c.TokenResponse = answer.taggedText();
    // On failure the held token stays in CurrentCorp(), and waiters get an empty token with the
    // service's errmsg or the transport error.
    const QString token = answer.ok ? wxapi_access_token(answer.body) : QString();
    QString error;
    if (token.isEmpty()) {
        error = answer.ok ? wxapi_errtext(answer.body) : answer.errorText;
        qCWarning(lcApi) << "token renewal failed:" << HttpEnvelope::MaskSecrets(error);
    } else {
        // TokenTime moves only when the token changes or has no time yet; adoptCurrent(true) still
        // counts the lifetime from now.
        if (token != c.AccessToken || c.TokenTime.isEmpty())
            c.TokenTime = Clock::instance().now().toString(QLatin1String(kTimeFormat));
        c.AccessToken = token;
        c.ExpiresIn = wxapi_expires_in(answer.body);
        try {
            m_side->store(SettingNo::AccessToken, c.AccessToken);
            m_side->store(SettingNo::TokenLifetime, c.ExpiresIn);
            m_side->store(SettingNo::TokenTime, c.TokenTime);
        } catch (...) {
            // The token is good for this run even when it could not be kept for the next one.
            qCWarning(lcApi) << "the renewed token could not be stored";
        }
        adoptCurrent(true);
    }
    // The list is emptied before any callback runs, so a callback that asks again starts or joins
    // a new renewal instead of this finished one.
    const QList<Done> waiting = std::exchange(m_waiting, {});
    for (const Done &d : waiting)
        d(token, error);
    if (!token.isEmpty())
        emit tokenChanged();
}
