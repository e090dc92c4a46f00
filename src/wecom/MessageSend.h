#pragma once

#include "wecom/HttpTransport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// Who a message goes to: a member (touser) or a department (toparty).
struct SendTarget
{
    QString userId;
    QString partyId;
};

// The message/send bodies. Values go through the JSON serializer, so no content can break a body;
// the text kind still shows a double quote as the full-width "“", as users have always seen it.
QJsonObject TextBody(const SendTarget &to, const QString &agentId, const QString &content, bool safe);
QJsonObject NewsBody(const SendTarget &to, const QString &agentId, const QString &title,
                     const QString &description, const QString &url, const QString &picurl);
QJsonObject MpnewsBody(const SendTarget &to, const QString &agentId, const QString &title,
                       const QString &thumbMediaId, const QString &author, const QString &sourceUrl,
                       const QString &content, const QString &digest, bool safe);
// kind: "image" or "file"; safe is a bare digit in these bodies.
QJsonObject MediaBody(const SendTarget &to, const QString &agentId, const QString &kind,
                      const QString &mediaId, bool safe);
QByteArray BodyBytes(const QJsonObject &body);

// What a send answered: sent, with the body that was posted, when WeCom accepted it for every
// recipient; otherwise the explanation (an invalid user, party or unlicensed user is a failure, and
// so is an answer that is not JSON).
struct SendAnswer
{
    bool sent = false;
    QString body; // the posted body, when sent
    QString explanation; // why not, when not sent
};
// kind names the call in a transport error's prefix.
SendAnswer SendResult(const HttpOutcome &answer, const QByteArray &sentBody, const QString &kind);

// The answer of an upload: the media id (or the picture address for uploadimg) or an error text.
struct UploadAnswer
{
    bool ok = false;
    QString value; // media_id or url
    QString error;
};
UploadAnswer ParseUploadAnswer(const HttpOutcome &answer, const QString &file, const char *member);

// CRC-32 (IEEE 802.3) of a file's bytes; 0 also when it cannot be read.
quint32 FileCrc32(const QString &file, qint64 *size = nullptr);
// The key a picture or media is known by: CRC-32 and size ("" for an unreadable or zero-CRC file).
QString FileKey(const QString &file);

class QObject;
// The message centre's sends to one member: kind "text" (content), "image" or "file" (a media id);
// agentId "" means the current application's. No recipient check: WeCom's answer decides.
void MessageCentreSend(const QString &agentId, const QString &userId, const QString &kind,
                       const QString &content, bool safe, QObject *context,
                       std::function<void(const SendAnswer &answer)> done);
