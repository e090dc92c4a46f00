/*
 * Holds one worksheet's cells, read by XlsxReader or XlsReader, and answers lookups by row and
 * column. A reader calls put for each cell and one of the set… methods for its value, then calls
 * finish. finish sorts the cells, drops duplicates and builds m_rowStart, the per-row index that
 * cell() and every lookup rely on. Cell text lives in two buffers, m_arena for text written by the
 * reader and m_sharedText for the workbook's shared strings, and cells hold offsets into them.
 * Limits on counts and sizes throw WorkbookError, and the WorkbookText functions render numbers,
 * dates and error codes as text.
 */
#include "workbook/Workbook.h"

#include "workbook/XlsReader.h"
#include "workbook/XlsxReader.h"

#include "data/Settings.h"
#include "link/TextError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// The reader's messages, gathered by lupdate under the context "Workbook".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Workbook)
};

// These are the largest row and column a cell may have; put refuses anything beyond them.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
} // namespace

const WorkbookCell *Workbook::cell(int row, int column) const
{
    // This needs finish to have built m_rowStart first.
    if (row < 1 || column < 1 || row > rowCount() || column > kMaxColumns)
        return nullptr;
    // Row r's cells run from m_rowStart[r-1] up to m_rowStart[r], sorted by column.
    const auto first = m_cells.begin() + m_rowStart[size_t(row - 1)];
    const auto last = m_cells.begin() + m_rowStart[size_t(row)];
    // Most rows hold every column from the first: the cell is then where its number says.
    if (last - first >= column && first[column - 1].column == column)
        return &first[column - 1];
    // When the direct slot does not hold the column, a binary search runs over the row. For
    // example, a row holding columns 1 to 5 finds column 3 directly at first[2], while a row with
    // gaps comes here.
    const auto at =
        std::lower_bound(first, last, column, [](const WorkbookCell &c, int col) { return c.column < col; });
    return at != last && at->column == column ? &*at : nullptr;
}

WorkbookCell &Workbook::put(int row, int column)
{
    if (row < 1 || column < 1 || row > kMaxRows || column > kMaxColumns)
        throw WorkbookError(Texts::tr("单元格位置超出工作表范围 (第%1行, 第%2列).").arg(row).arg(column));
    // Keeps the cell count within quint32, the type in which m_rowStart stores positions.
    if (m_cells.size() >= size_t(0xFFFFFFF0u))
        throw WorkbookError(Texts::tr("工作表内容过大."));
    if (!m_cells.empty()) {
        const WorkbookCell &back = m_cells.back();
        // A cell at or before the previous cell's position clears m_ordered, so finish knows it
        // must sort; a reader that writes in order skips the sort.
        if (back.row > quint32(row) || (back.row == quint32(row) && back.column >= column))
            m_ordered = false;
    }
    WorkbookCell &c = m_cells.emplace_back();
    c.row = quint32(row);
    c.column = quint16(column);
    return c;
}

void Workbook::finish()
{
    if (!m_ordered) {
        // Cells written out of order, or twice: the last one written at a place counts.
        std::stable_sort(m_cells.begin(), m_cells.end(), [](const WorkbookCell &a, const WorkbookCell &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        // stable_sort keeps cells at one position in writing order, so skipping every cell that is
        // followed by one at the same place keeps the last one written.
        size_t kept = 0;
        for (size_t i = 0; i < m_cells.size(); ++i) {
            if (i + 1 < m_cells.size() && m_cells[i + 1].row == m_cells[i].row
                && m_cells[i + 1].column == m_cells[i].column)
                continue;
            m_cells[kept++] = m_cells[i];
        }
        m_cells.resize(kept);
        m_ordered = true;
    }
    // This count lets requireFormulaResults return at once when no cell lacks a value.
    m_noValueCount = 0;
    for (const WorkbookCell &c : m_cells)
        if (c.flags & WorkbookCell::NoValue)
            ++m_noValueCount;
    // The row count is the last cell's row, so empty rows get equal start and end entries. For
    // example, cells in rows 1, 1 and 3 give m_rowStart [0, 2, 2, 3], and no cells at all give
    // [0].
    const size_t rows = m_cells.empty() ? 0 : m_cells.back().row;
    m_rowStart.assign(rows + 1, 0);
    size_t at = 0;
    for (size_t r = 1; r <= rows; ++r) {
        m_rowStart[r - 1] = quint32(at);
        while (at < m_cells.size() && m_cells[at].row == r)
            ++at;
    }
    if (rows > 0)
        m_rowStart[rows] = quint32(at);
}

quint16 Workbook::formatIndex(const QString &formatText)
{
    // Each distinct format text is stored once, and since the index is a quint16 there is a limit
    // of 65535.
    const int at = m_formats.indexOf(formatText);
    if (at >= 0)
        return quint16(at);
    if (m_formats.size() >= 65535)
        throw WorkbookError(Texts::tr("数字格式过多."));
    m_formats << formatText;
    return quint16(m_formats.size() - 1);
}

namespace {
[[noreturn]] void CellTooLong(const WorkbookCell &cell, qint64 limit)
{
    throw WorkbookError(Texts::tr("单元格 %1 的内容超过 %2 个字符, 无法读取.")
                            .arg(Workbook::cellName(int(cell.row), cell.column))
                            .arg(limit));
}
} // namespace

void Workbook::setText(WorkbookCell &cell, QStringView text)
{
    // The length must fit both the quint16 length field and the configured cellChars limit.
    if (text.size() > m_limits.cellChars || text.size() > 0xFFFF)
        CellTooLong(cell, m_limits.cellChars);
    // Arena offsets are quint32, so the arena may not grow past that range.
    if (m_arena.size() + text.size() > qsizetype(0xFFFFFFF0u))
        throw WorkbookError(Texts::tr("工作表内容过大."));
    cell.kind = 1;
    cell.offset = quint32(m_arena.size());
    cell.length = quint16(text.size());
    m_arena.append(text);
}

void Workbook::setLatin1(WorkbookCell &cell, const char *text, qsizetype size)
{
    if (size > m_limits.cellChars || size > 0xFFFF)
        CellTooLong(cell, m_limits.cellChars);
    if (m_arena.size() + size > qsizetype(0xFFFFFFF0u))
        throw WorkbookError(Texts::tr("工作表内容过大."));
    cell.kind = 1;
    cell.offset = quint32(m_arena.size());
    cell.length = quint16(size);
    m_arena.append(QLatin1StringView(text, size));
}

void Workbook::setNumber(WorkbookCell &cell, double v, bool date, bool date1904)
{
    if (date || !std::isfinite(v)) {
        setText(cell, date ? WorkbookText::DateText(v, date1904) : WorkbookText::NumberText(v));
        return;
    }
    char buf[40];
    // A finite number that is not a date is written as Latin-1 from a char buffer, while dates and
    // non-finite values take the QString path.
    setLatin1(cell, buf, WorkbookText::NumberChars(v, buf));
}

void Workbook::setShared(WorkbookCell &cell, qsizetype index)
{
    cell.kind = 2;
    // For a shared cell, offset holds the string's index into m_sharedEnd rather than a position
    // in a buffer.
    cell.offset = quint32(index);
    cell.length = 0;
    cell.flags |= WorkbookCell::Text;
}

void Workbook::setNoValue(WorkbookCell &cell)
{
    cell.kind = 0;
    // Assigning the flags instead of or-ing them drops any earlier Text or Error flag, and finish
    // counts these cells in m_noValueCount.
    cell.flags = WorkbookCell::NoValue;
}

void Workbook::addShared(QStringView text)
{
    if (qint64(m_sharedEnd.size()) >= m_limits.sharedStrings)
        throw WorkbookError(
            Texts::tr("工作簿的共享字符串表超过 %1 个字符串, 无法读取.").arg(m_limits.sharedStrings));
    if (text.size() > m_limits.cellChars)
        throw WorkbookError(
            Texts::tr("工作簿的共享字符串表中有超过 %1 个字符的字符串, 无法读取.").arg(m_limits.cellChars));
    // The second test caps the shared strings' UTF-16 size at twice partBytes.
    if (m_sharedText.size() + text.size() > qsizetype(0xFFFFFFF0u)
        || (m_sharedText.size() + text.size()) * qint64(sizeof(QChar)) > m_limits.partBytes * 2)
        throw WorkbookError(Texts::tr("工作簿的共享字符串表过大, 无法读取."));
    m_sharedText.append(text);
    // m_sharedEnd holds each string's end offset, and its start is the previous entry. For
    // example, "ab" then "cde" give [2, 5], and index 1 reads 3 characters from offset 2.
    m_sharedEnd.push_back(quint32(m_sharedText.size()));
}

QStringView Workbook::textOf(const WorkbookCell &cell) const
{
    if (cell.kind == 1)
        return QStringView(m_arena).mid(cell.offset, cell.length);
    if (cell.kind == 2) {
        const quint32 from = cell.offset == 0 ? 0 : m_sharedEnd[cell.offset - 1];
        return QStringView(m_sharedText).mid(from, m_sharedEnd[cell.offset] - from);
    }
    return {};
}

void CheckPartSize(const QString &name, qint64 bytes, qint64 cap)
{
    // Sizes are reported in MB, with the part rounded up and the cap rounded down; 70,000,000
    // bytes against a 64 MB cap read "67" and "64".
    if (bytes > cap)
        throw WorkbookError(Texts::tr("工作簿部件 %1 解压后有 %2 MB, 超过上限 %3 MB, 无法读取. "
                                      "上限是设置 2014 (单位 MB), 也可把工作表拆成较小的文件.")
                                .arg(name)
                                .arg((bytes + (1 << 20) - 1) >> 20)
                                .arg(cap >> 20));
}

QStringView Workbook::valueView(int row, int column) const
{
    const WorkbookCell *c = cell(row, column);
    if (!c)
        return {};
    // An error cell is refused instead of being read as text, and the message carries the cell's
    // stored text.
    if (c->flags & WorkbookCell::Error)
        throw WorkbookError(QStringLiteral("Could not convert variant of type (Error) into type (OleStr) %1")
                                .arg(textOf(*c)));
    return textOf(*c);
}

QString Workbook::numberFormat(int row, int column) const
{
    const WorkbookCell *c = cell(row, column);
    // A missing cell uses format index 0, and an index beyond m_formats gives "".
    return m_formats.value(c ? c->format : 0);
}

bool Workbook::isError(int row, int column) const
{
    const WorkbookCell *c = cell(row, column);
    return c && (c->flags & WorkbookCell::Error);
}

bool Workbook::isText(int row, int column) const
{
    const WorkbookCell *c = cell(row, column);
    return c && (c->flags & WorkbookCell::Text);
}

bool Workbook::hasNoValue(int row, int column) const
{
    const WorkbookCell *c = cell(row, column);
    return c && (c->flags & WorkbookCell::NoValue);
}

void Workbook::requireFormulaResults(int stopColumn, const QList<int> &columns) const
{
    if (m_noValueCount == 0)
        return;
    int stopRow = 2;
    // The data ends at the first row, counting from 2, whose stopColumn value is empty; with rows
    // 2 to 4 filled there, stopRow is 5, and that row is checked only in stopColumn. An error cell
    // in stopColumn throws from valueView here.
    while (stopRow <= rowCount() && !valueView(stopRow, stopColumn).isEmpty())
        ++stopRow;
    QSet<int> read(columns.begin(), columns.end());
    read.insert(stopColumn);
    QStringList names;
    int count = 0;
    for (const WorkbookCell &c : m_cells) {
        const int row = int(c.row);
        if (!(c.flags & WorkbookCell::NoValue) || row < 2 || row > stopRow)
            continue;
        if (row == stopRow ? c.column != stopColumn : !read.contains(c.column))
            continue;
        // Every cell without a result is counted, but only the first ten are named, and the
        // message then adds a trailing word.
        if (++count <= 10)
            names << cellName(row, c.column);
    }
    if (count == 0)
        return;
    throw WorkbookError(
        Texts::tr("工作表中有%1个公式单元格没有保存计算结果 (%2%3), 无法读出它们的值. "
                  "请先用Excel或WPS等表格程序打开并保存该工作簿, 然后再试. 未写入任何内容.")
            .arg(count)
            .arg(names.join(QStringLiteral(", ")), count > names.size() ? Texts::tr(" 等") : QString()));
}

QString Workbook::cellName(int row, int column)
{
    QString letters;
    // Column numbers become letters in bijective base 26: column 28 takes 'B' from (28-1)%26 and
    // then 'A' from 1, giving "AB", so row 3 becomes "AB3".
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

WorkbookLimits Workbook::limitsFrom(const QSqlDatabase &db)
{
    WorkbookLimits limits;
    if (!db.isOpen())
        return limits;
    try {
        QSqlQuery q(db);
        // The setting is in MB and is shifted into bytes; a closed database or an unreadable table
        // keeps the default limits.
        limits.partBytes = qint64(GetIntParameter(q, SettingNo::WorkbookPartCap)) << 20;
    } catch (const TextError &) {
        // A settings table that cannot be read leaves the default cap.
    }
    return limits;
}

std::unique_ptr<Workbook> Workbook::open(const QString &path, const WorkbookLimits &limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(Texts::tr("无法打开文件: %1 (%2)").arg(path, file.errorString()));
    // Only the first eight bytes are read to pick the reader, and the chosen reader is given the
    // path rather than this handle.
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("PK\x03\x04"))
        return std::make_unique<XlsxReader>(path, limits);
    if (magic == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return std::make_unique<XlsReader>(path, limits);
    throw WorkbookError(Texts::tr("文件不是Excel工作簿: %1").arg(path));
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
    // Built-in date ids are recognised by number alone, and any other id below 164 is never a
    // date, whatever its text.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (id < 164)
        return false;
    // A custom format is a date when a date or time letter stands outside quotes and brackets.
    bool quoted = false;
    int bracket = 0;
    // A quote toggles quoted mode, a \, _ or * skips the next character, and brackets nest. For
    // example, yyyy-mm-dd is a date at its first y, while 0.00"d" and [Red]0 are not dates, and
    // [h]:mm is a date because of its m.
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
    // Whole numbers below 1e15 print as integers ("3", not "3.0"), and all others use up to 15
    // significant digits, so 1e20 gives "1E+20" after the uppercasing below.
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
    // setNumber gets this same "#NUM!" text for infinities and NaN.
    if (!std::isfinite(v))
        return QStringLiteral("#NUM!");
    char buf[40];
    return QString::fromLatin1(buf, NumberChars(v, buf));
}

QString DateText(double serial, bool date1904)
{
    // A serial outside 0 to 2958466 is shown as a plain number instead of a date.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return NumberText(serial);
    // Serial 60 is Excel's 1900-02-29, a day that never was; serials past it are one day late.
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 31);
    // Counting days from the base makes serial 1 the first day of 1900 in the 1900 system.
    qint64 days = qint64(std::floor(serial));
    if (!date1904 && days >= 60)
        --days;
    // The fraction of a day becomes milliseconds; for example, serial 61.5 becomes day 60 after
    // the shift, with 43200 seconds printed as 12:00:00 after the date.
    qint64 ms = qint64(std::llround((serial - std::floor(serial)) * 86400000.0));
    // Rounding to the millisecond can reach a full day, and that day carries into the date.
    if (ms >= 86400000) {
        ++days;
        ms = 0;
    }
    const QDate date = base.addDays(days);
    const qint64 secs = (ms + 500) / 1000;
    QString out;
    // A pure time in the 1900 system (a serial below 1) prints without a date, so 0.25 gives
    // "6:00:00"; hours are not zero-padded.
    if (days > 0 || date1904)
        out = QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
    if (secs > 0) {
        const QString time = QStringLiteral("%1:%2:%3")
                                 .arg(secs / 3600)
                                 .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
                                 .arg(secs % 60, 2, 10, QLatin1Char('0'));
        out = out.isEmpty() ? time : out + QLatin1Char(' ') + time;
    }
    // Serial 0 in the 1900 system has neither a date nor a time part, so it gets this fixed text.
    return out.isEmpty() ? QStringLiteral("1899/12/30") : out;
}

QString ErrorText(int code)
{
    // Codes that are not listed give "#ERROR!".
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

void Workbook::hideColumns(int first, int last)
{
    // A hidden range may run to the sheet's end (16,384 columns): only the columns with titles
    // matter, and a sheet has few, so the range is kept short.
    constexpr int kLastColumn = 16384;
    first = qMax(1, first);
    // For example, a first of 5 and a last of 16384 hide columns 5 to 1029, and a first beyond the
    // last hides nothing.
    last = qMin(qMin(last, kLastColumn), first + 1024);
    for (int c = first; c <= last; ++c)
        m_hiddenColumns.insert(c);
}
