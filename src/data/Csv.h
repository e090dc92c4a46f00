#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// How the bytes of a CSV file are read: decided from the whole file, or as chosen.
enum class CsvCharset { Auto, Utf8, Gb18030 };

// A CSV file as read. Quoting (RFC 4180) applies to a field that starts with a quote; a quote
// anywhere else is an ordinary character. Rows end at CR LF, LF or a lone CR; lines that hold
// nothing at all are not rows, a line of bare commas is (all its fields empty).
struct CsvTable
{
    Q_DECLARE_TR_FUNCTIONS(CsvTable)
public:
    enum class Fault {
        None,
        Unclosed, // the file ends inside a quoted value that starts on faultLine
        NotUtf8, // chosen UTF-8, or a UTF-8 file (byte-order mark, or mostly UTF-8) with a bad byte
        NotGb18030, // chosen GB18030 and a byte sequence that it is not
        Neither, // neither UTF-8 nor GB18030
    };

    QList<QStringList> rows;
    QList<int> lines; // the line of the file each row starts on, from 1
    CsvCharset requested = CsvCharset::Auto; // what ReadCsv was asked for
    CsvCharset charset = CsvCharset::Auto; // what the bytes were read as (Utf8 or Gb18030)
    bool byteOrderMark = false;
    Fault fault = Fault::None;
    int faultLine = 0;
    quint8 faultByte = 0; // the first byte that does not decode (encoding faults)

    bool ok() const { return fault == Fault::None; }
    // "UTF-8 (BOM)", "UTF-8", "GB18030".
    QString encodingName() const;
    // What went wrong, for the user, with the line; "" when read.
    QString faultText() const;
    // Rows whose fields are all empty after trimming (a bare-commas row, or "" only).
    static bool isBlank(const QStringList &row);
    // Rows with line numbers in their order (1, 2, …), for rows made in code.
    static CsvTable of(const QList<QStringList> &rows);
};

// Reads a CSV file. A file whose encoding is in doubt, or that ends inside quotes, gives no rows
// and a fault.
CsvTable ReadCsv(const QByteArray &bytes, CsvCharset charset = CsvCharset::Auto);
// The rows of ReadCsv (none when it faults).
QList<QStringList> ParseCsv(const QByteArray &bytes);
// "utf-8" / "gb18030" (also "gbk", what exports are named) to a charset; false for others.
bool CsvCharsetOfName(const QString &name, CsvCharset &charset);

QString CsvField(const QString &value);
QString CsvLine(const QStringList &values); // fields joined by ",", ended by CR LF
QByteArray CsvBytes(const QString &text); // with the byte-order mark

enum class CsvEncoding { Utf8Bom, Gbk };
// The file's bytes: UTF-8 with a byte-order mark, or GBK (GB18030, which writes GBK's characters as
// GBK does and keeps the others).
QByteArray EncodeCsv(const QString &text, CsvEncoding encoding);
