/*
 * Masks the values of sensitive keys in four shapes of text: query pairs, JSON members, JSON
 * escaped inside a string, and query pairs URL-encoded inside another value. All four patterns
 * share one key list and ignore case. Each pattern runs on the result of the one before it.
 */
#include "link/SecretMask.h"

#include <QRegularExpression>

QString MaskSecrets(const QString &text)
{
    static const QString keys = QStringLiteral(
        "access_token|corpsecret|secret|password|passwd|pwd|pass_ticket|skey|wxsid|wxuin|sid|token|ticket");
    // The lookbehind keeps "mysid=1" whole while "sid=1" becomes "sid=****".
    static const QRegularExpression query(QStringLiteral("(?<![A-Za-z0-9_])(%1)=([^&\\s\"'<>;]*)").arg(keys),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression json(QStringLiteral("\"(%1)\"\\s*:\\s*\"[^\"]*\"").arg(keys),
                                         QRegularExpression::CaseInsensitiveOption);
    // JSON inside a JSON string: \"access_token\":\"…\".
    static const QRegularExpression escaped(
        QStringLiteral("\\\\\"(%1)\\\\\"\\s*:\\s*\\\\\"(?:[^\\\\\"]|\\\\(?!\"))*\\\\\"").arg(keys),
        QRegularExpression::CaseInsensitiveOption);
    // A query inside a URL-encoded value: access_token%3D….
    static const QRegularExpression encoded(
        QStringLiteral("(?:(?<![A-Za-z0-9_])|(?<=%3F)|(?<=%26))(%1)%3D([^&%\\s\"'<>;]|%(?!26))*").arg(keys),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(query, QStringLiteral("\\1=****"));
    out.replace(json, QStringLiteral("\"\\1\":\"****\""));
    out.replace(escaped, QStringLiteral("\\\"\\1\\\":\\\"****\\\""));
    // An encoded value ends at a literal & or at %26, the encoded separator, so the pairs that
    // follow it survive.
    out.replace(encoded, QStringLiteral("\\1%3D****"));
    return out;
}
