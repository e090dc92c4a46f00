/*
 * Turns pieces of an HTTP answer into the text its callers store and log: the cookie string built
 * from Set-Cookie lines, its <cookie> wrapper, and the errcode member of a JSON body.
 */
#include "wecom/HttpEnvelope.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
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
        // Example: "sid=abc; Path=/" keeps "sid=abc"; a blank line, or one starting with ";",
        // leaves nothing and adds no entry.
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
    // A numeric 40001 comes back as "40001"; a string code is passed through and any other type
    // gives "".
    if (v.isDouble())
        return QString::number(v.toInteger());
    return v.isString() ? v.toString() : QString();
}
