#include "workbook/Workbook.h"

#include "workbook/XlsReader.h"
#include "workbook/XlsxReader.h"

#include <QDateTime>
#include <QFile>

#include <charconv>
#include <cmath>

namespace {
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
} // namespace

const WorkbookCell *Workbook::cell(int row, int column) const
{
    if (row < 1 || column < 1 || row > int(m_rows.size()))
        return nullptr;
    const auto &r = m_rows[size_t(row - 1)];
    return column <= int(r.size()) ? &r[size_t(column - 1)] : nullptr;
}

WorkbookCell &Workbook::put(int row, int column)
{
    if (row < 1 || column < 1 || row > kMaxRows || column > kMaxColumns)
        throw WorkbookError(
            QStringLiteral("单元格位置超出工作表范围 (第%1行, 第%2列).").arg(row).arg(column));
    if (row > int(m_rows.size())) {
        if (size_t(row) > m_rows.capacity())
            m_rows.reserve(qMax<size_t>(size_t(row), m_rows.capacity() * 2));
        m_rows.resize(size_t(row));
    }
    auto &r = m_rows[size_t(row - 1)];
    if (column > int(r.size())) {
        // Rows of a sheet are mostly as wide as the one before.
        if (r.capacity() == 0 && row > 1)
            r.reserve(qMax<size_t>(size_t(column), m_rows[size_t(row - 2)].size()));
        r.resize(size_t(column));
    }
    return r[size_t(column - 1)];
}

quint16 Workbook::formatIndex(const QString &formatText)
{
    const int at = m_formats.indexOf(formatText);
    if (at >= 0)
        return quint16(at);
    if (m_formats.size() >= 65535)
        throw WorkbookError(QStringLiteral("数字格式过多."));
    m_formats << formatText;
    return quint16(m_formats.size() - 1);
}

void Workbook::setText(WorkbookCell &cell, QStringView text)
{
    if (m_arena.size() + text.size() > qsizetype(0xFFFFFFF0u))
        throw WorkbookError(QStringLiteral("工作表内容过大."));
    cell.kind = 1;
    cell.offset = quint32(m_arena.size());
    cell.length = quint32(text.size());
    m_arena.append(text);
}

void Workbook::setLatin1(WorkbookCell &cell, const char *text, qsizetype size)
{
    if (m_arena.size() + size > qsizetype(0xFFFFFFF0u))
        throw WorkbookError(QStringLiteral("工作表内容过大."));
    cell.kind = 1;
    cell.offset = quint32(m_arena.size());
    cell.length = quint32(size);
    m_arena.append(QLatin1StringView(text, size));
}

void Workbook::setNumber(WorkbookCell &cell, double v, bool date, bool date1904)
{
    if (date || !std::isfinite(v)) {
        setText(cell, date ? WorkbookText::DateText(v, date1904) : WorkbookText::NumberText(v));
        return;
    }
    char buf[40];
    setLatin1(cell, buf, WorkbookText::NumberChars(v, buf));
}

void Workbook::setShared(WorkbookCell &cell, qsizetype index)
{
    cell.kind = 2;
    cell.offset = quint32(index);
    cell.length = 0;
}

QStringView Workbook::textOf(const WorkbookCell &cell) const
{
    if (cell.kind == 1)
        return QStringView(m_arena).mid(cell.offset, cell.length);
    if (cell.kind == 2)
        return QStringView(m_shared.at(cell.offset));
    return {};
}

QStringView Workbook::valueView(int row, int column) const
{
    const WorkbookCell *c = cell(row, column);
    if (!c)
        return {};
    if (c->error)
        throw WorkbookError(QStringLiteral("Could not convert variant of type (Error) into type (OleStr) %1")
                                .arg(textOf(*c)));
    return textOf(*c);
}

QString Workbook::numberFormat(int row, int column) const
{
    const WorkbookCell *c = cell(row, column);
    return m_formats.value(c ? c->format : 0);
}

bool Workbook::isError(int row, int column) const
{
    const WorkbookCell *c = cell(row, column);
    return c && c->error;
}

std::unique_ptr<Workbook> Workbook::open(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("无法打开文件: %1 (%2)").arg(path, file.errorString()));
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("PK\x03\x04"))
        return std::make_unique<XlsxReader>(path);
    if (magic == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return std::make_unique<XlsReader>(path);
    throw WorkbookError(QStringLiteral("文件不是Excel工作簿: %1").arg(path));
}

namespace WorkbookText {

QString BuiltinFormat(int id)
{
    switch (id) {
    case 0:
        return QStringLiteral("G/通用格式");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 5:
        return QStringLiteral("￥#,##0;￥-#,##0");
    case 6:
        return QStringLiteral("￥#,##0;[红色]￥-#,##0");
    case 7:
        return QStringLiteral("￥#,##0.00;￥-#,##0.00");
    case 8:
        return QStringLiteral("￥#,##0.00;[红色]￥-#,##0.00");
    case 9:
        return QStringLiteral("0%");
    case 10:
        return QStringLiteral("0.00%");
    case 11:
        return QStringLiteral("0.00E+00");
    case 12:
        return QStringLiteral("# ?/?");
    case 13:
        return QStringLiteral("# ?\?/?\?");
    case 14:
        return QStringLiteral("yyyy/m/d");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("yyyy/m/d h:mm");
    case 37:
        return QStringLiteral("#,##0 ;(#,##0)");
    case 38:
        return QStringLiteral("#,##0 ;[红色](#,##0)");
    case 39:
        return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40:
        return QStringLiteral("#,##0.00;[红色](#,##0.00)");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss.0");
    case 48:
        return QStringLiteral("##0.0E+0");
    case 49:
        return QStringLiteral("@");
    default:
        return {};
    }
}

bool IsDateFormat(int id, const QString &formatText)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (id < 164)
        return false;
    // A custom format is a date when a date or time letter stands outside quotes and brackets.
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < formatText.size(); ++i) {
        const QChar c = formatText.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (c == QLatin1Char('['))
            ++bracket;
        else if (c == QLatin1Char(']'))
            bracket = qMax(0, bracket - 1);
        else if (bracket == 0 && QStringLiteral("yYmMdDhHsS").contains(c))
            return true;
    }
    return false;
}

int NumberChars(double v, char *buf)
{
    std::to_chars_result r;
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        r = std::to_chars(buf, buf + 40, qint64(v));
    else
        r = std::to_chars(buf, buf + 40, v, std::chars_format::general, 15);
    for (char *p = buf; p < r.ptr; ++p)
        if (*p == 'e')
            *p = 'E';
    return int(r.ptr - buf);
}

QString NumberText(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral("#NUM!");
    char buf[40];
    return QString::fromLatin1(buf, NumberChars(v, buf));
}

QString DateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return NumberText(serial);
    // Serial 60 is Excel's 1900-02-29, a day that never was; serials past it are one day late.
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 31);
    qint64 days = qint64(std::floor(serial));
    if (!date1904 && days >= 60)
        --days;
    qint64 ms = qint64(std::llround((serial - std::floor(serial)) * 86400000.0));
    if (ms >= 86400000) {
        ++days;
        ms = 0;
    }
    const QDate date = base.addDays(days);
    const qint64 secs = (ms + 500) / 1000;
    QString out;
    if (days > 0 || date1904)
        out = QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
    if (secs > 0) {
        const QString time = QStringLiteral("%1:%2:%3")
                                 .arg(secs / 3600)
                                 .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
                                 .arg(secs % 60, 2, 10, QLatin1Char('0'));
        out = out.isEmpty() ? time : out + QLatin1Char(' ') + time;
    }
    return out.isEmpty() ? QStringLiteral("1899/12/30") : out;
}

QString ErrorText(int code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        return QStringLiteral("#ERROR!");
    }
}

} // namespace WorkbookText
