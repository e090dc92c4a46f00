#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text after the first startMark up to the next endMark; "" when startMark is missing or nothing lies
// between.
QString Between(const QString &s, const QString &startMark, const QString &endMark);
QByteArray Between(const QByteArray &s, const QByteArray &startMark, const QByteArray &endMark);

// Every piece between delimiters, the last included; "" gives one empty piece.
QStringList Split(const QString &s, const QString &delimiter);
// As Split, but at most maxSplits cuts when maxSplits > 0; keeps the UI responsive on long texts.
QStringList SplitLimited(const QString &s, const QString &delimiter, int maxSplits);
// Consecutive pieces of n characters (code points, so a surrogate pair is never cut).
QStringList SplitChunks(const QString &text, int n);

// Bytes the text takes in code page 936 (GBK); characters outside it count as their GB18030 length.
int GbkByteLength(const QString &s);
// The longest prefix that fits in n GBK bytes; a double-byte character is never cut in half.
QString SafeLeft(const QString &s, int n);
// Pads to one character past width, counting GBK bytes; longer texts stay as they are.
QString PadRight(const QString &s, int width);

QString StripSpanTags(const QString &s);
// The text of a result envelope or an error as a user reads it: the envelope's section tags
// ("<error_response>", "<response>", "<tag>", ...) removed, their contents kept, and a lone
// "-retry" marker dropped. Text without them comes back unchanged.
QString WithoutEnvelopeTags(const QString &s);
// Replaces "{key}" by its value for each "{key}value" entry of a "{/}"-separated block, the key
// trimmed, in one pass: what a value holds is text and is never expanded again.
QString ApplyKeywordValues(const QString &text, const QString &block);

bool IsNumeric(const QString &s);
QString ExcelErrorText(const QString &message);
