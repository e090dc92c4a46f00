#pragma once

#include <QString>
#include <QStringList>

// The keywords every message text may hold.
namespace Keywords {
inline const QString RecipientName = QStringLiteral("{收信人名称}");
inline const QString ExtraContent = QStringLiteral("{附加消息内容}");
inline const QString ListSeparator = QStringLiteral("{/}");
} // namespace Keywords

// One recipient's copy of a template: with a keyword list as extra content ("{key}value{/}…")
// "{附加消息内容}" is dropped, the name filled in, then each "{key}" replaced by its value; with
// plain extra content it replaces "{附加消息内容}" before the name is filled in (so a name keyword
// inside it becomes the name too). Every occurrence, case-sensitive; nothing trimmed.
QString Compose(const QString &templateText, const QString &name, const QString &extra);

// The keys a keyword list offers for insertion, as "{key}", in order; empty for plain text.
QStringList CustomKeywords(const QString &extra);
