/*
 * Builds SQL literal text for the server: quoted strings, escaped LIKE patterns and comma-joined
 * integer ids. It also converts between wall-clock times and the server's second counts.
 */
#include "console/RemoteSql.h"

#include <QDateTime>

namespace {
// Backslashes are doubled first, so the ones added before % and _ are not doubled again: 50%_a
// becomes 50\%\_a.
QString EscapeLike(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return s;
}
} // namespace

QString SqlText(const QString &s)
{
    QString q = s;
    // O'Neil becomes 'O''Neil'.
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString SqlLikeContains(const QString &s)
{
    return SqlText(QLatin1Char('%') + EscapeLike(s) + QLatin1Char('%'));
}

QString SqlLikePrefix(const QString &s)
{
    return SqlText(EscapeLike(s) + QLatin1Char('%'));
}

std::optional<QList<qint64>> ParseIds(const QStringList &texts)
{
    QList<qint64> ids;
    for (const QString &t : texts) {
        bool ok = false;
        // Surrounding spaces are allowed, and one bad text rejects the whole list. An empty list
        // gives an empty list.
        const qint64 id = t.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        ids << id;
    }
    return ids;
}

QString JoinIds(const QList<qint64> &ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

qint64 LocalSeconds(const QDateTime &t)
{
    // The wall-clock time itself, counted as if it were UTC: the server's dbo.unix_timestamp does the same.
    return QDateTime(t.date(), t.time(), Qt::UTC).toSecsSinceEpoch();
}

QString SecondsText(qint64 seconds)
{
    // 0 stands for no time, so it gives an empty text, not the epoch.
    if (seconds == 0)
        return QString();
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
