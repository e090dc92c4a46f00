/*
 * Fills a template for one recipient and lists the keys a keyword list offers. Both treat extra
 * content that holds "{/}" as a keyword list and anything else as plain text.
 */
#include "messaging/Keywords.h"

#include "data/TextHelpers.h"

QString Compose(const QString &templateText, const QString &name, const QString &extra)
{
    QString t = templateText;
    if (extra.contains(Keywords::ListSeparator)) {
        t.remove(Keywords::ExtraContent);
        t.replace(Keywords::RecipientName, name);
        return ApplyKeywordValues(t, extra);
    }
    t.replace(Keywords::ExtraContent, extra);
    t.replace(Keywords::RecipientName, name);
    return t;
}

QStringList CustomKeywords(const QString &extra)
{
    QStringList keys;
    if (!extra.contains(Keywords::ListSeparator))
        return keys;
    for (const QString &piece : extra.split(Keywords::ListSeparator)) {
        const QString p = piece.trimmed();
        const qsizetype open = p.indexOf(QLatin1Char('{'));
        // A piece with no "{", or no "}" after it, is skipped; for " {city}Paris " the key is
        // "{city}".
        const qsizetype close = open < 0 ? -1 : p.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            continue;
        const QString key = p.mid(open + 1, close - open - 1).trimmed();
        if (!key.isEmpty())
            keys << QLatin1Char('{') + key + QLatin1Char('}');
    }
    return keys;
}
