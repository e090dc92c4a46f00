/*
 * Calls the WeCom token and application-list endpoints and reads their JSON answers.
 * wxapi_gettoken fetches the raw answer, and wxapi_access_token and wxapi_expires_in read two of
 * its members. Given the token, wxapi_agent_list replaces the stored application rows of the
 * CorpID and Secret and picks the application to send with. Both requests go through wxapi_request
 * and keep only the text between "<response>" and "</response>" of its envelope.
 */
#include "wecom/WxToken.h"

#include "data/TextHelpers.h"
#include "wecom/AgentList.h"
#include "wecom/WxApi.h"
#include "wecom/WxErrorText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
QJsonObject ParseObject(const QString &text, bool *ok)
{
    QJsonParseError err;
    // ok is false after a parse error and also for valid JSON whose top level is not an object;
    // the returned object is then empty.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
    *ok = err.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

QString JsonText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    // Numbers are truncated to whole numbers through double, so an agentid of 1000002 reads
    // "1000002".
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    return QString();
}
} // namespace

QString wxapi_gettoken(const QString &apiBase, const QString &corpId, const QString &corpSecret)
{
    // CorpID and Secret are percent-encoded so that reserved characters keep their meaning in the
    // query string.
    const QString url = apiBase + QStringLiteral("/cgi-bin/gettoken?") + QStringLiteral("corpid=")
        + QString::fromLatin1(QUrl::toPercentEncoding(corpId)) + QStringLiteral("&corpsecret=")
        + QString::fromLatin1(QUrl::toPercentEncoding(corpSecret));
    const QString envelope = wxapi_request(url, QByteArray(), QStringLiteral("GET"), QString(), 15000);
    return Between(envelope, QStringLiteral("<response>"), QStringLiteral("</response>"));
}

QString wxapi_access_token(const QString &text)
{
    bool ok = false;
    const QJsonObject o = ParseObject(text, &ok);
    return ok ? JsonText(o.value(QStringLiteral("access_token"))) : QString();
}

QString wxapi_expires_in(const QString &text)
{
    bool ok = false;
    const QJsonObject o = ParseObject(text, &ok);
    const QString v = ok ? JsonText(o.value(QStringLiteral("expires_in"))) : QString();
    // An answer that lacks expires_in, or is not JSON, still yields a usable lifetime.
    return v.isEmpty() ? QStringLiteral("7200") : v;
}

AgentListAnswer wxapi_agent_list(const QString &apiBase, const QString &corpId, const QString &corpSecret,
                                 const QString &accessToken, const QString &agentId, AgentListStore &store)
{
    const QString envelope =
        wxapi_request(apiBase + QStringLiteral("/cgi-bin/agent/list?access_token=") + accessToken,
                      QByteArray(), QStringLiteral("GET"), QString(), 15000);
    const QString text = Between(envelope, QStringLiteral("<response>"), QStringLiteral("</response>"));
    bool ok = false;
    const QJsonObject o = ParseObject(text, &ok);
    const QString errcode = ok ? JsonText(o.value(QStringLiteral("errcode"))) : QString();
    AgentListAnswer answer;
    // Only an errcode of exactly "0" counts as success; text that is not a JSON object gives ""
    // and is reported through wxapi_errtext.
    if (errcode != QLatin1String("0")) {
        answer.error = wxapi_errtext(text);
        return answer;
    }

    // The old rows of this CorpID and Secret are deleted before the new ones are inserted, so an
    // empty agentlist leaves no rows and chosen stays "".
    store.deleteCorp(corpId, corpSecret);
    const QJsonArray list = o.value(QStringLiteral("agentlist")).toArray();
    QString chosen, last;
    for (const QJsonValue &v : list) {
        const QJsonObject a = v.toObject();
        AgentRow row;
        row.corpId = corpId;
        row.agentId = JsonText(a.value(QStringLiteral("agentid")));
        // An agentid that is not a whole number is stored as "0".
        if (!IsNumeric(row.agentId) || row.agentId.contains(QLatin1Char('.')))
            row.agentId = QStringLiteral("0");
        row.name = a.value(QStringLiteral("name")).toString();
        row.squareLogoUrl = a.value(QStringLiteral("square_logo_url")).toString();
        row.roundLogoUrl = a.value(QStringLiteral("round_logo_url")).toString();
        row.corpSecret = corpSecret;
        row.accessToken = accessToken;
        const qint64 affected = store.insert(row);
        last = row.agentId + QLatin1Char(',') + row.name;
        // The named application is chosen only when the list has more than one entry and, on a
        // server store, only when the insert touched a row. For example, with 5 "A" and 7 "B"
        // listed, agentId "5" gives "5,A", while agentId "9" falls back to the last entry, "7,B".
        if (list.size() > 1 && row.agentId == agentId && (!store.isServer() || affected >= 1))
            chosen = last;
    }
    answer.ok = true;
    answer.chosen = chosen.isEmpty() ? last : chosen;
    return answer;
}
