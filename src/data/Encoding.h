#pragma once

#include <QByteArray>
#include <QString>

// UTF-8 to text; keeps every character, including those outside the BMP.
QString Utf8ToWide(const QByteArray &utf8);
// UTF-8 to the bytes of a code page. 936 is written as GB18030, which is code page 936 for every
// character that page has and loses none of the others; 65001 gives UTF-8 back.
QByteArray Utf8ToCodePage(const QByteArray &utf8, int codePage);

// The program's own reversible encoding: the UTF-8 bytes in 6-bit groups, one alphabet character each.
QString EncodeText(const QString &text);
// Stops at the first character outside the alphabet.
QString DecodeText(const QString &encoded);
