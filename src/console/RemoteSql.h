#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Literals for SQL sent to the corporate server (PostgreSQL, standard strings): typed text never
// leaves its quotes, and a LIKE pattern matches the typed text itself, wildcards included.
QString SqlText(const QString &s); // 'text' with single quotes doubled
// A LIKE pattern literal: the text with \, % and _ escaped (backslash is PostgreSQL's default escape).
QString SqlLikeContains(const QString &s); // '%text%'
QString SqlLikePrefix(const QString &s); // 'text%'
// Ids typed or passed on as texts, each a whole integer; nullopt when one is not.
std::optional<QList<qint64>> ParseIds(const QStringList &texts);
QString JoinIds(const QList<qint64> &ids); // "1,2,3"

// Times on the server are seconds since 1970 of the local clock time, 0 for none.
qint64 LocalSeconds(const QDateTime &t);
QString SecondsText(qint64 seconds); // "yyyy-MM-dd HH:mm:ss", "" for 0
