#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// CSV as the program reads and writes it: RFC 4180 quoting, line breaks inside quoted values kept
// exactly. Files are read as UTF-8 when they are valid UTF-8 (a byte-order mark is dropped) and as
// GB18030 otherwise; they are written as UTF-8 with a byte-order mark.
QList<QStringList> ParseCsv(const QByteArray &bytes);
QString CsvField(const QString &value);
QString CsvLine(const QStringList &values); // fields joined by ",", ended by CR LF
QByteArray CsvBytes(const QString &text); // with the byte-order mark

enum class CsvEncoding { Utf8Bom, Gbk };
// The file's bytes: UTF-8 with a byte-order mark, or GBK (GB18030, which writes GBK's characters as
// GBK does and keeps the others).
QByteArray EncodeCsv(const QString &text, CsvEncoding encoding);
