#include "wecom/HttpEnvelope.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QStringList>

QString HttpEnvelope::GatherCookies(const QList<QByteArray> &setCookieLines, bool wxloadtimeRule)
{
    QStringList parts;
    for (const QByteArray &line : setCookieLines) {
        QString cookie = QString::fromUtf8(line).trimmed();
        const qsizetype semi = cookie.indexOf(QLatin1Char(';'));
        // A plain "name=value" without attributes is a whole cookie too.
        if (semi >= 0)
            cookie = cookie.left(semi).trimmed();
        if (cookie.isEmpty())
            continue;
        if (wxloadtimeRule && cookie.contains(QLatin1String("wxloadtime=")))
            cookie += QLatin1String("_expired");
        parts << cookie;
    }
    return parts.join(QLatin1String("; "));
}

QString HttpEnvelope::CookiePart(const QString &cookies)
{
    return cookies.isEmpty() ? QString() : QStringLiteral("<cookie>") + cookies + QStringLiteral("</cookie>");
}

QString HttpEnvelope::ErrcodeText(const QString &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body.toUtf8());
    if (!doc.isObject())
        return QString();
    const QJsonValue v = doc.object().value(QLatin1String("errcode"));
    if (v.isDouble())
        return QString::number(v.toInteger());
    return v.isString() ? v.toString() : QString();
}

QString HttpEnvelope::MaskSecrets(const QString &text)
{
    static const QString keys = QStringLiteral(
        "access_token|corpsecret|secret|password|passwd|pwd|pass_ticket|skey|wxsid|wxuin|sid|token|ticket");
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
    out.replace(encoded, QStringLiteral("\\1%3D****"));
    return out;
}
