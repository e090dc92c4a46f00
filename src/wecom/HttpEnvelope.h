#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Window message numbers that route a worker's result to its handler.
namespace WindowMessage {
constexpr quint32 UWM_HTTP_MESSAGE_WX = 2224; // WM_USER + 1200: the project view
constexpr quint32 UWM_HTTP_MESSAGE_CONTACTS = 2234; // WM_USER + 1210: the two contacts windows
} // namespace WindowMessage

namespace HttpEnvelope {
// The cookies of a response: each Set-Cookie line's name=value (cut before its first ";"),
// joined by "; ". With the wxloadtime rule a "wxloadtime=" cookie gets "_expired" appended.
QString GatherCookies(const QList<QByteArray> &setCookieLines, bool wxloadtimeRule);
// "<cookie>" cookies "</cookie>", or nothing when there are none.
QString CookiePart(const QString &cookies);
// The JSON member errcode as text; "" when the body is not JSON or has none.
QString ErrcodeText(const QString &body);
// Hides access tokens, secrets, session ids and passwords in addresses and bodies meant for a
// screen or a log: "access_token=****", "\"corpsecret\":\"****\"".
QString MaskSecrets(const QString &text);
} // namespace HttpEnvelope
