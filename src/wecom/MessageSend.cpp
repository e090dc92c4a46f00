/*
 * Builds the JSON bodies of WeCom message-send calls and reads the answers to sends and media
 * uploads into SendAnswer and UploadAnswer values. Every body builder places the recipients
 * through PutTarget, and BodyBytes serialises a body compactly for posting. SendResult and
 * ParseUploadAnswer judge an HttpOutcome already received. MessageCentreSend runs a whole send: it
 * builds the body, waits for a token from TokenService, posts, and reports through its callback.
 * FileCrc32 and FileKey derive a content key for a local file.
 */
#include "wecom/MessageSend.h"

#include "wecom/AsyncHttp.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"

#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <array>

namespace {
// Example: {"a", ""} gives touser "a"; {"", "2"} gives only toparty "2"; {"a", "2"} gives both;
// {"", ""} still writes an empty touser.
void PutTarget(QJsonObject &body, const SendTarget &to)
{
    // A call to members and departments names both, as WeCom allows.
    if (!to.userId.isEmpty() || to.partyId.isEmpty())
        body.insert(QStringLiteral("touser"), to.userId);
    if (!to.partyId.isEmpty())
        body.insert(QStringLiteral("toparty"), to.partyId);
}

// Numbers become integer text, truncated (40014 gives "40014", 1.9 gives "1"); strings pass
// through, and any other type, a missing member included, gives "".
QString JsonText(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    return v.toString();
}
} // namespace

QJsonObject TextBody(const SendTarget &to, const QString &agentId, const QString &content, bool safe)
{
    QJsonObject body;
    PutTarget(body, to);
    QString text = content;
    // Every straight double quote in the content becomes U+201C, so say "hi" is sent as say “hi“.
    text.replace(QLatin1Char('"'), QChar(0x201C));
    body.insert(QStringLiteral("msgtype"), QStringLiteral("text"));
    body.insert(QStringLiteral("agentid"), agentId);
    body.insert(QStringLiteral("text"), QJsonObject {{QStringLiteral("content"), text}});
    body.insert(QStringLiteral("safe"), safe ? QStringLiteral("1") : QStringLiteral("0"));
    return body;
}

QJsonObject NewsBody(const SendTarget &to, const QString &agentId, const QString &title,
                     const QString &description, const QString &url, const QString &picurl)
{
    QJsonObject body;
    PutTarget(body, to);
    body.insert(QStringLiteral("msgtype"), QStringLiteral("news"));
    body.insert(QStringLiteral("agentid"), agentId);
    const QJsonObject article {{QStringLiteral("title"), title},
                               {QStringLiteral("description"), description},
                               {QStringLiteral("url"), url},
                               {QStringLiteral("picurl"), picurl}};
    body.insert(QStringLiteral("news"), QJsonObject {{QStringLiteral("articles"), QJsonArray {article}}});
    return body;
}

QJsonObject MpnewsBody(const SendTarget &to, const QString &agentId, const QString &title,
                       const QString &thumbMediaId, const QString &author, const QString &sourceUrl,
                       const QString &content, const QString &digest, bool safe)
{
    QJsonObject body;
    PutTarget(body, to);
    body.insert(QStringLiteral("msgtype"), QStringLiteral("mpnews"));
    body.insert(QStringLiteral("agentid"), agentId);
    const QJsonObject article {
        {QStringLiteral("title"), title},     {QStringLiteral("thumb_media_id"), thumbMediaId},
        {QStringLiteral("author"), author},   {QStringLiteral("content_source_url"), sourceUrl},
        {QStringLiteral("content"), content}, {QStringLiteral("digest"), digest}};
    body.insert(QStringLiteral("mpnews"), QJsonObject {{QStringLiteral("articles"), QJsonArray {article}}});
    body.insert(QStringLiteral("safe"), safe ? QStringLiteral("1") : QStringLiteral("0"));
    return body;
}

QJsonObject MediaBody(const SendTarget &to, const QString &agentId, const QString &kind,
                      const QString &mediaId, bool safe)
{
    QJsonObject body;
    PutTarget(body, to);
    body.insert(QStringLiteral("msgtype"), kind);
    body.insert(QStringLiteral("agentid"), agentId);
    // kind names both msgtype and the member that carries media_id, e.g. "image" gives
    // {"msgtype":"image","image":{"media_id":...}}.
    body.insert(kind, QJsonObject {{QStringLiteral("media_id"), mediaId}});
    // Unlike TextBody and MpnewsBody, safe is written here as the number 1 or 0, not as a string.
    body.insert(QStringLiteral("safe"), safe ? 1 : 0);
    return body;
}

QByteArray BodyBytes(const QJsonObject &body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

SendAnswer SendResult(const HttpOutcome &answer, const QByteArray &sentBody, const QString &kind)
{
    const QString prefix = QStringLiteral("[wxapi_message_send_%1]网络异常.错误原因:").arg(kind);
    const auto refusal = [](const QString &why) { return SendAnswer {false, QString(), why}; };
    // Checks run from coarse to fine: no body at all, a body that is not a JSON object, then an
    // object without errcode, each reported with the prefix naming kind. A failed HTTP status
    // whose body is JSON still falls through and is read.
    if (!answer.ok && answer.body.isEmpty())
        return refusal(prefix
                       + (answer.errorText.isEmpty() ? QStringLiteral("no answer") : answer.errorText));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return refusal(prefix
                       + (answer.errorText.isEmpty() ? QString() : answer.errorText + QStringLiteral(" "))
                       + QString::fromUtf8(answer.body.left(500)));
    const QJsonObject o = doc.object();
    if (!o.contains(QLatin1String("errcode")))
        return refusal(prefix + QString::fromUtf8(answer.body.left(500)));
    const QString errcode = JsonText(o.value(QLatin1String("errcode")));
    QString errmsg = JsonText(o.value(QLatin1String("errmsg")));
    // A recipient WeCom could not reach is a failure, however the answer's code reads.
    QStringList refused;
    // Example: {"errcode":0,"errmsg":"ok","invaliduser":"u1|u2"} collects "invaliduser:u1|u2", so
    // the send fails and that text replaces "ok" as the message.
    for (const char *member : {"invaliduser", "invalidparty", "unlicenseduser"}) {
        const QString v = JsonText(o.value(QLatin1String(member)));
        if (!v.isEmpty())
            refused << QString::fromLatin1(member) + QLatin1Char(':') + v;
    }
    if (errcode == QLatin1String("0") && refused.isEmpty())
        return SendAnswer {true, QString::fromUtf8(sentBody), QString()};
    if (!refused.isEmpty() && (errmsg.isEmpty() || errmsg == QLatin1String("ok")))
        errmsg = refused.join(QLatin1Char(' '));
    // Reached for a non-zero errcode or any refused recipient; an errmsg other than empty or "ok"
    // is kept even when recipients were refused.
    return refusal(wxapi_errcode_text(errcode, errmsg));
}

// member names the string the answer must carry; the upload succeeds only when that member is
// present and non-empty, whatever errcode says.
UploadAnswer ParseUploadAnswer(const HttpOutcome &answer, const QString &file, const char *member)
{
    UploadAnswer u;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    if (!doc.isObject()) {
        // Not JSON: errcode and errmsg stay blank, and the reply shown is the first 500 bytes of
        // the body, or the transport's error text when no body came.
        u.error = QStringLiteral("errcode: errmsg:\r\nlocafile:") + file + QStringLiteral("\r\nrsp:")
            + (answer.body.isEmpty() ? answer.errorText : QString::fromUtf8(answer.body.left(500)));
        return u;
    }
    const QJsonObject o = doc.object();
    u.value = o.value(QLatin1String(member)).toString();
    u.ok = !u.value.isEmpty();
    if (!u.ok)
        u.error = wxapi_errcode_text(JsonText(o.value(QLatin1String("errcode"))),
                                     JsonText(o.value(QLatin1String("errmsg"))))
            + QStringLiteral("\r\nlocafile:") + file;
    return u;
}

quint32 FileCrc32(const QString &file, qint64 *size)
{
    // The 256-entry byte table is built once, on the first call, and reused by every later call.
    static const auto table = [] {
        std::array<quint32, 256> t {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    QFile in(file);
    // size is zeroed first so that a file that cannot be opened reports 0 bytes along with a
    // result of 0.
    if (size)
        *size = 0;
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    quint32 crc = 0xFFFFFFFFu;
    qint64 total = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        total += chunk.size();
        for (char ch : chunk)
            crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    }
    if (size)
        *size = total;
    return crc ^ 0xFFFFFFFFu;
}

QString FileKey(const QString &file)
{
    qint64 size = 0;
    const quint32 crc = FileCrc32(file, &size);
    // A result of 0 is treated as an unreadable file and gives an empty key.
    if (crc == 0)
        return QString();
    // The hex CRC is padded to at least six digits and upper-cased before the size goes in: a CRC
    // of 0x1a2b on a 10-byte file gives "001A2B-10".
    return QStringLiteral("%1-%2").arg(crc, 6, 16, QLatin1Char('0')).toUpper().arg(size);
}

void MessageCentreSend(const QString &agentId, const QString &userId, const QString &kind,
                       const QString &content, bool safe, QObject *context,
                       std::function<void(const SendAnswer &answer)> done)
{
    const SendTarget to {userId, QString()};
    // An empty agentId falls back to the current corp's agent; for any kind other than "text",
    // content is the media id.
    const QString agent = agentId.isEmpty() ? CurrentCorp().AgentId : agentId;
    const QByteArray body =
        BodyBytes(kind == QLatin1String("text") ? TextBody(to, agent, content, safe)
                                                : MediaBody(to, agent, kind, content, safe));
    // The body is built before the token is fetched; the guard drops the whole send, without
    // calling done, if context is gone when the token arrives.
    QPointer<QObject> guard(context);
    TokenService::instance().withToken([body, guard, done](const QString &token, const QString &error) {
        if (!guard)
            return;
        // Without a token, the token service's error is reported as is and nothing is posted.
        if (token.isEmpty())
            return done(SendAnswer {false, QString(), error});
        HttpPostAsync(
            CurrentCorp().ApiBase + QStringLiteral("/cgi-bin/message/send?access_token=") + token, body,
            "application/json", 15000, guard, [body, done](const HttpOutcome &out) {
                // A body that is not a JSON object gives an empty object here. On this path only
                // errcode decides success; the recipient lists that SendResult checks are not
                // looked at.
                const QJsonObject o = QJsonDocument::fromJson(out.body).object();
                if (!o.isEmpty() && JsonText(o.value(QLatin1String("errcode"))) == QLatin1String("0"))
                    return done(SendAnswer {true, QString::fromUtf8(body), QString()});
                // Failure text for a non-object answer is the transport error, or the raw body
                // when there is none; otherwise it is errcode and errmsg through
                // wxapi_errcode_text.
                done(SendAnswer {false, QString(),
                                 o.isEmpty()
                                     ? (out.errorText.isEmpty() ? QString::fromUtf8(out.body) : out.errorText)
                                     : wxapi_errcode_text(JsonText(o.value(QLatin1String("errcode"))),
                                                          JsonText(o.value(QLatin1String("errmsg"))))});
            });
    });
}
