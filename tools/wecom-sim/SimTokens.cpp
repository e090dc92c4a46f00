// Access tokens: gettoken, the check every call makes, and their expiry.
#include "WeComSimImpl.h"

using SimJson::Error;

QJsonObject WeComSim::Impl::getToken(const Request &r)
{
    if (r.query.value("corpid") != options.corpId)
        return Error(40013, QStringLiteral("invalid corpid"));
    if (r.query.value("corpsecret") != options.secret)
        return Error(40001, QStringLiteral("invalid credential"));
    std::lock_guard<std::mutex> lock(mutex);
    // As WeCom does: the same token while it is valid, with the seconds it has left.
    if (!tokenValid(currentToken))
        currentToken = mintToken();
    // expires_in counts down from the token's mint time: with a lifetime of 7200, a token minted
    // at 1000 and asked for at 1600 gives 6600.
    const qint64 left = options.tokenLifetime - (now() - tokens.value(currentToken));
    return QJsonObject {
        {"errcode", 0}, {"errmsg", "ok"}, {"access_token", currentToken}, {"expires_in", left}};
}

// Returns an empty object when the token is good, which callers test with isEmpty. It takes the
// mutex itself, so callers invoke it before they lock, as sendMessage and upload do.
QJsonObject WeComSim::Impl::checkToken(const Request &r) const
{
    const QString token = r.query.value(QStringLiteral("access_token"));
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = tokens.constFind(token);
    if (token.isEmpty() || it == tokens.cend())
        return Error(40014, QStringLiteral("invalid access_token"));
    if (now() - it.value() >= options.tokenLifetime)
        return Error(42001, QStringLiteral("access_token expired"));
    return {};
}

// The counter and time keep tokens distinct within one second, and the map records when each was
// minted.
QString WeComSim::Impl::mintToken()
{
    const QString token = QStringLiteral("simtoken-%1-%2").arg(++counter).arg(now());
    tokens.insert(token, now());
    return token;
}

bool WeComSim::Impl::tokenValid(const QString &token) const
{
    const auto it = tokens.constFind(token);
    return !token.isEmpty() && it != tokens.cend() && now() - it.value() < options.tokenLifetime;
}

// Backdating every mint time makes each token's age equal the lifetime, so checkToken answers
// 42001 rather than 40014. Clearing currentToken makes the next getToken mint a new token.
// ExpireTokens calls this with the mutex held.
void WeComSim::Impl::expireAllTokens()
{
    for (auto it = tokens.begin(); it != tokens.end(); ++it)
        it.value() = now() - options.tokenLifetime;
    currentToken.clear();
}
