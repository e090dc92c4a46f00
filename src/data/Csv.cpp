/*
 * Turns CSV bytes into rows, and rows back into CSV bytes. ReadCsv strips a UTF-8 byte-order mark,
 * then scans the whole file with a UTF-8 or GB18030 sequence-length function to settle the
 * charset. When neither fits, it records a fault with the line and the first bad byte. Only then
 * does it decode the text and hand it to Split, which fills the rows and their starting lines in
 * the same CsvTable. The writing side quotes fields where needed, ends lines with CR LF and
 * encodes the text as UTF-8 with a mark or as GB18030.
 */
#include "data/Csv.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The length of the UTF-8 sequence at i, 0 when the bytes there are not one (overlong forms,
// surrogates and values past U+10FFFF included).
int Utf8Length(const QByteArray &b, qsizetype i)
{
    // Reading past the end yields 0, which no continuation check accepts, so a sequence cut off by
    // the end of the data counts as bad.
    const auto at = [&](qsizetype k) { return k < b.size() ? quint8(b[k]) : 0; };
    const quint8 c = at(i);
    const auto tail = [&](qsizetype k) { return at(k) >= 0x80 && at(k) <= 0xBF; };
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return tail(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // The second-byte limits reject overlong forms after E0 (which needs A0..BF) and UTF-16
        // surrogates after ED (which needs 80..9F).
        const quint8 lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return at(i + 1) >= lo && at(i + 1) <= hi && tail(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // After F0 the second byte must be 90..BF (no overlong form), and after F4 it must be
        // 80..8F (nothing past U+10FFFF). F5 and above, C0, C1 and lone continuation bytes fall
        // through to the final 0.
        const quint8 lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return at(i + 1) >= lo && at(i + 1) <= hi && tail(i + 2) && tail(i + 3) ? 4 : 0;
    }
    return 0;
}

// The length of the GB18030 sequence at i (one, two or four bytes), 0 when there is none.
int Gb18030Length(const QByteArray &b, qsizetype i)
{
    const auto at = [&](qsizetype k) { return k < b.size() ? quint8(b[k]) : 0; };
    const quint8 c = at(i);
    if (c < 0x80)
        return 1;
    // Lead bytes are therefore 81..FE.
    if (c == 0x80 || c == 0xFF)
        return 0;
    const quint8 c1 = at(i + 1);
    // A second byte in 40..7E or 80..FE makes a two-byte character. A digit there instead opens
    // the four-byte form: digit, 81..FE, digit.
    if ((c1 >= 0x40 && c1 <= 0x7E) || (c1 >= 0x80 && c1 <= 0xFE))
        return 2;
    const auto digit = [](quint8 d) { return d >= 0x30 && d <= 0x39; };
    if (digit(c1) && at(i + 2) >= 0x81 && at(i + 2) <= 0xFE && digit(at(i + 3)))
        return 4;
    return 0;
}

struct Scan
{
    qsizetype firstBad = -1;
    qsizetype bad = 0; // bytes that start no sequence
    qsizetype multi = 0; // sequences of more than one byte
};

Scan ScanBytes(const QByteArray &b, int (*length)(const QByteArray &, qsizetype))
{
    Scan s;
    // A bad byte advances by one, so the scan resynchronises on the next byte. For example, C3 41
    // counts one bad byte at offset 0 and then reads A as a one-byte sequence.
    for (qsizetype i = 0; i < b.size();) {
        const int n = length(b, i);
        if (n == 0) {
            if (s.firstBad < 0)
                s.firstBad = i;
            ++s.bad;
            ++i;
            continue;
        }
        if (n > 1)
            ++s.multi;
        i += n;
    }
    return s;
}

// The line (from 1) of a byte: CR LF, LF and a lone CR each end one.
int LineOfByte(const QByteArray &b, qsizetype offset)
{
    int line = 1;
    for (qsizetype i = 0; i < offset && i < b.size(); ++i)
        if (b[i] == '\n' || (b[i] == '\r' && (i + 1 >= b.size() || b[i + 1] != '\n')))
            ++line;
    return line;
}

// A state machine over the decoded text. Outside quotes, a comma ends a field and a line end ends
// the row. A quote opens quoting only as the first character of a field. Rows are appended to t
// together with the line they started on.
void Split(const QString &text, CsvTable &t)
{
    QStringList row;
    QString field;
    bool inQuotes = false;
    bool fieldStart = true; // nothing of the field read yet
    bool rowStarted = false; // a character or a separator read on this row
    int line = 1, rowLine = 1, quoteLine = 0;
    // A line end before any character leaves rowStarted false, so empty lines add no row. A row of
    // bare commas keeps its empty fields.
    const auto endRow = [&] {
        if (rowStarted) {
            row << field;
            t.rows << row;
            t.lines << rowLine;
        }
        row.clear();
        field.clear();
        fieldStart = true;
        rowStarted = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const bool lineEnd = c == QLatin1Char('\n')
            || (c == QLatin1Char('\r') && (i + 1 >= n || text[i + 1] != QLatin1Char('\n')));
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote is one literal quote and a single quote closes
                // the quoting. Anything after the closing quote, up to the next comma, is appended
                // to the same field, so "a"b reads as ab.
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c; // line breaks inside quotes are kept as they are
                // Line ends inside quotes still advance the counter, so later rows and faults
                // report file lines. A CR LF counts once, through its LF.
                if (lineEnd)
                    ++line;
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && !lineEnd)
                ++i; // CR LF
            endRow();
            // The next row starts on the following line. After a multi-line quoted value, line has
            // already moved past the lines inside it.
            rowLine = ++line;
            continue;
        }
        rowStarted = true;
        if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            fieldStart = true;
        } else if (c == QLatin1Char('"') && fieldStart) {
            inQuotes = true;
            quoteLine = line;
            fieldStart = false;
        } else {
            field += c;
            fieldStart = false;
        }
    }
    // An unclosed quote discards every row read so far, so no partial table is returned. faultLine
    // is the line on which the quote opened.
    if (inQuotes) {
        t.rows.clear();
        t.lines.clear();
        t.fault = CsvTable::Fault::Unclosed;
        t.faultLine = quoteLine;
        return;
    }
    // Emits the last row when the text does not end with a line break. A trailing break leaves
    // rowStarted false and adds nothing.
    endRow();
}

} // namespace

QString CsvTable::encodingName() const
{
    if (charset == CsvCharset::Gb18030)
        return QStringLiteral("GB18030");
    return byteOrderMark ? QStringLiteral("UTF-8 (BOM)") : QStringLiteral("UTF-8");
}

QString CsvTable::faultText() const
{
    // Always two uppercase hex digits: 0x8 prints as 0x08 and 0xfe as 0xFE.
    const QString byte =
        QStringLiteral("0x") + QString::number(faultByte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
    switch (fault) {
    case Fault::None:
        return QString();
    case Fault::Unclosed:
        return tr("第 %1 行开始的带引号的值直到文件末尾都没有结束引号，文件未导入。").arg(faultLine);
    case Fault::NotUtf8:
        // There are two wordings: one when the user chose UTF-8, another when Auto decided the
        // file is UTF-8 (from a mark, or from more multi-byte sequences than bad bytes).
        if (requested == CsvCharset::Utf8)
            return tr("第 %1 行有不属于 UTF-8 的字节 (%2)。请选择 GB18030 编码或检查文件。")
                .arg(faultLine)
                .arg(byte);
        return tr("文件是 UTF-8 编码，但第 %1 行有不属于 UTF-8 的字节 (%2)。请修正该行，或选择 GB18030 "
                  "编码。")
            .arg(faultLine)
            .arg(byte);
    case Fault::NotGb18030:
        return tr("第 %1 行有不属于 GB18030 (GBK) 的字节 (%2)。请选择 UTF-8 编码或检查文件。")
            .arg(faultLine)
            .arg(byte);
    case Fault::Neither:
        return tr("文件既不是 UTF-8 也不是 GB18030 (GBK) 编码 (第 %1 行的字节 %2)。请用 UTF-8 或 GBK "
                  "保存后再导入。")
            .arg(faultLine)
            .arg(byte);
    }
    return QString();
}

bool CsvTable::isBlank(const QStringList &row)
{
    // An empty row counts as blank, because all_of holds when there are no fields.
    return std::all_of(row.cbegin(), row.cend(), [](const QString &f) { return f.trimmed().isEmpty(); });
}

CsvTable CsvTable::of(const QList<QStringList> &rows)
{
    CsvTable t;
    t.rows = rows;
    // Numbers the rows 1..n as though each were one file line; requested stays Auto.
    for (int i = 0; i < rows.size(); ++i)
        t.lines << i + 1;
    t.charset = CsvCharset::Utf8;
    return t;
}

CsvTable ReadCsv(const QByteArray &bytes, CsvCharset charset)
{
    CsvTable t;
    t.requested = charset;
    QByteArray data = bytes;
    // The mark is dropped before any scan, so its bytes never count. Under a GB18030 request it is
    // still removed but not recorded, so encodingName reports plain GB18030.
    if (data.startsWith("\xEF\xBB\xBF")) {
        data.remove(0, 3);
        t.byteOrderMark = charset != CsvCharset::Gb18030;
    }
    // Returns t as it stands, so a faulted table carries no rows. at always names a byte inside
    // data, because it comes from a scan's firstBad.
    const auto fail = [&](CsvTable::Fault fault, qsizetype at) {
        t.fault = fault;
        t.faultLine = LineOfByte(data, at);
        t.faultByte = quint8(data.at(at));
        return t;
    };
    // Auto and Utf8 check UTF-8 first. Under Auto, a failing scan is decisive only with a mark or
    // when multi exceeds bad. So 40 valid multi-byte sequences and 1 stray byte give NotUtf8,
    // while 3 bad bytes against 2 sequences fall through to the GB18030 check.
    if (charset != CsvCharset::Gb18030) {
        const Scan utf8 = ScanBytes(data, Utf8Length);
        if (utf8.bad == 0) {
            charset = CsvCharset::Utf8;
        } else if (charset == CsvCharset::Utf8 || t.byteOrderMark || utf8.multi > utf8.bad) {
            // Declared UTF-8, or UTF-8 but for a stray byte: reading it as GB18030 would garble it.
            return fail(CsvTable::Fault::NotUtf8, utf8.firstBad);
        }
    }
    // Reached by GB18030 requests and by Auto files that the UTF-8 check left undecided. A failure
    // here is NotGb18030 when the user chose GB18030, and Neither under Auto.
    if (charset != CsvCharset::Utf8) {
        const Scan gb = ScanBytes(data, Gb18030Length);
        if (gb.bad)
            return fail(charset == CsvCharset::Gb18030 ? CsvTable::Fault::NotGb18030
                                                       : CsvTable::Fault::Neither,
                        gb.firstBad);
        charset = CsvCharset::Gb18030;
    }
    // From here on, charset is Utf8 or Gb18030, never Auto.
    t.charset = charset;
    QString text;
    if (charset == CsvCharset::Utf8) {
        text = QString::fromUtf8(data);
    } else {
        QStringDecoder gb("GB18030");
        text = gb.decode(data);
    }
    Split(text, t);
    return t;
}

QList<QStringList> ParseCsv(const QByteArray &bytes)
{
    // Uses Auto detection and drops the fault, so a bad file yields an empty list, just as an
    // empty file does.
    return ReadCsv(bytes).rows;
}

bool CsvCharsetOfName(const QString &name, CsvCharset &charset)
{
    // Case and surrounding spaces are ignored. On false, charset is left untouched; Auto has no
    // name here.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("utf-8") || n == QLatin1String("utf8"))
        charset = CsvCharset::Utf8;
    else if (n == QLatin1String("gb18030") || n == QLatin1String("gbk"))
        charset = CsvCharset::Gb18030;
    else
        return false;
    return true;
}

QString CsvField(const QString &s)
{
    // Only a comma, quote, CR or LF triggers quoting, so leading spaces stay bare. For example,
    // say "hi" becomes "say ""hi""": the quotes are doubled, then the whole is wrapped.
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))
        && !s.contains(QLatin1Char('\r')))
        return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString CsvLine(const QStringList &values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString &v : values)
        fields << CsvField(v);
    // Every line, the last one included, ends in CR LF.
    return fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QByteArray CsvBytes(const QString &text)
{
    // Prepends the same three-byte mark that ReadCsv strips.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray EncodeCsv(const QString &text, CsvEncoding encoding)
{
    // Anything other than Utf8Bom goes through the GB18030 encoder, without a mark.
    if (encoding == CsvEncoding::Utf8Bom)
        return CsvBytes(text);
    QStringEncoder gb("GB18030");
    return gb.encode(text);
}
