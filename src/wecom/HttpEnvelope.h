#pragma once

#include "data/SecretMask.h"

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
// The masking every log and screen uses, under the name the HTTP code knows it by.
using ::MaskSecrets;
} // namespace HttpEnvelope
