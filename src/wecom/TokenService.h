#pragma once

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

struct ApiAnswer;
class CorpSettingsSide;

// The one keeper of the current application's access token (in CurrentCorp()). Every WeCom call
// asks it for the token; it renews before expiry (by the Clock) and after 40014/42001, once for
// all callers waiting at that moment, and stores each new token on the side in use (83, 90, 91).
class TokenService : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QString &token, const QString &error)>;

    static TokenService &instance();

    // Where renewed tokens are stored; the local settings until told otherwise.
    void setSettingsSide(std::shared_ptr<CorpSettingsSide> side);
    // Recomputes the expiry from CurrentCorp(): from its token time when loaded from settings; from
    // now when the token was just fetched (WeCom may hand back a token it issued earlier, with the
    // seconds it has left).
    void adoptCurrent(bool justFetched = false);

    // The token at once when one is held and not within the renewal margin; else after a renewal.
    void withToken(Done done);
    // A request made with failedToken was refused as expired or invalid: a renewal (shared by
    // every caller that reports the same token) unless a newer token is already held.
    void renewAfterFailure(const QString &failedToken, Done done);

    static bool isTokenError(const QString &answer); // errcode 40014 or 42001
    static constexpr int kMarginSeconds = 200;

    int renewals() const { return m_renewals; }
    bool renewing() const { return !m_waiting.isEmpty(); }

signals:
    void tokenChanged();

private:
    explicit TokenService(QObject *parent = nullptr);
    void startRenewal(Done done);
    void finishRenewal(const ApiAnswer &answer);
    bool isStale() const;
    void scheduleRefresh();

    QNetworkAccessManager m_manager;
    std::shared_ptr<CorpSettingsSide> m_side;
    QList<Done> m_waiting;
    QDateTime m_expiresAt;
    qint64 m_expiresAtMs = 0; // the same, read on every call without a time-zone lookup
    QTimer m_refresh;
    int m_renewals = 0;
};
