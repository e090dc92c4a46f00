#pragma once

#include "link/TextError.h"

#include <QSet>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

// A workbook that cannot be read, or a cell whose value cannot be given as text. The message of a
// cell failure is the conversion text the guides extend with ExcelErrorText.
class WorkbookError : public TextError
{
public:
    explicit WorkbookError(const QString &message)
        : TextError(message)
    {
    }
    QString message() const { return text(); }
};

// Refuses a workbook part or stream of BYTES uncompressed past CAP, naming it.
void CheckPartSize(const QString &name, qint64 bytes, qint64 cap);

// One cell as read: its place, where its text lies (in the sheet's text arena, or a shared string),
// the index of its number format in the sheet's format table, and what kind of value it holds. Only
// the cells present are kept, so a sheet costs what it holds, not the grid it spans.
struct WorkbookCell
{
    enum Flag : quint8 {
        Error = 1, // the text is an error value, e.g. "#DIV/0!"
        Text = 2, // a text value (never a number, whatever it looks like)
        NoValue = 4, // a formula saved without its result
    };
    quint32 row = 0;
    quint32 offset = 0; // arena offset, or shared-string index
    quint16 length = 0;
    quint16 column = 0;
    quint16 format = 0;
    quint8 kind = 0; // 0 empty, 1 arena, 2 shared string
    quint8 flags = 0;
};

// What a workbook may take before it is refused: a zip part or .xls stream, one cell's text, and
// the shared-string table.
struct WorkbookLimits
{
    static constexpr qint64 kDefaultPartBytes = qint64(256) << 20;
    qint64 partBytes = kDefaultPartBytes; // uncompressed
    qint64 cellChars = 32767; // the most a spreadsheet program puts into one cell
    qint64 sharedStrings = qint64(1) << 24;
};

// The active sheet of a workbook, read once into memory. Rows and columns are 1-based.
class Workbook
{
public:
    virtual ~Workbook() = default;

    QString sheetName() const { return m_sheetName; }
    int rowCount() const { return int(m_rowStart.empty() ? 0 : m_rowStart.size() - 1); }
    // The cell's value as text; empty for a cell never written. Throws WorkbookError for an error value.
    QString value(int row, int column) const { return valueView(row, column).toString(); }
    // The same without a copy; valid while the workbook lives.
    QStringView valueView(int row, int column) const;
    // The cell's local number-format text ("G/通用格式" for the general format).
    QString numberFormat(int row, int column) const;
    bool isError(int row, int column) const;
    // Whether the cell holds text, as opposed to a number, date or truth value.
    bool isText(int row, int column) const;
    // Whether the cell holds a formula whose result was never saved (it reads as empty).
    bool hasNoValue(int row, int column) const;
    int noValueCount() const { return m_noValueCount; }
    // A column the workbook hides (a payslip leaves it out unless it is named).
    bool columnHidden(int column) const { return m_hiddenColumns.contains(column); }
    // Refuses (WorkbookError) a sheet whose data rows, read from row 2 up to the first empty cell of
    // stopColumn, hold in COLUMNS or stopColumn formulas saved without their results: they read as
    // empty, and a run must not go on as if they were. The message names the cells.
    void requireFormulaResults(int stopColumn, const QList<int> &columns) const;

    // Opens FILE read-only by its content (.xlsx zip or .xls compound file), whatever its name ends in.
    static std::unique_ptr<Workbook> open(const QString &path, const WorkbookLimits &limits = {});
    // The limits the settings give (the part cap); the defaults when they cannot be read.
    static WorkbookLimits limitsFrom(const QSqlDatabase &db);
    // "C12" for row 12, column 3.
    static QString cellName(int row, int column);

protected:
    explicit Workbook(const WorkbookLimits &limits)
        : m_limits(limits)
    {
    }
    const WorkbookCell *cell(int row, int column) const;
    // A new cell at the place; a later one at the same place replaces it. The reference is valid
    // until the next put.
    WorkbookCell &put(int row, int column);
    // Orders the cells and indexes the rows; every reader calls it once, last.
    void finish();
    quint16 formatIndex(const QString &formatText);
    void setText(WorkbookCell &cell, QStringView text);
    void setLatin1(WorkbookCell &cell, const char *text, qsizetype size);
    void setShared(WorkbookCell &cell, qsizetype index);
    void setNumber(WorkbookCell &cell, double v, bool date, bool date1904);
    void setNoValue(WorkbookCell &cell);
    void addShared(QStringView text);
    QStringView textOf(const WorkbookCell &cell) const;
    qsizetype sharedCount() const { return qsizetype(m_sharedEnd.size()); }
    // Columns first..last (1-based) are hidden; beyond the last column a sheet may have is ignored.
    void hideColumns(int first, int last);

    QString m_sheetName;
    WorkbookLimits m_limits;
    std::vector<WorkbookCell> m_cells;
    QStringList m_formats {QStringLiteral("G/通用格式")};
    QString m_arena;
    // The shared strings, one after the other, and where each ends.
    QString m_sharedText;
    std::vector<quint32> m_sharedEnd;

private:
    std::vector<quint32> m_rowStart; // m_cells index of each row's first cell, and one past the last
    bool m_ordered = true;
    int m_noValueCount = 0;
    QSet<int> m_hiddenColumns;
};

namespace WorkbookText {
// Built-in number formats by id, as the local format text shows them; empty when unknown.
QString BuiltinFormat(int id);
// Whether a number format shows a date or time.
bool IsDateFormat(int id, const QString &formatText);
// A number as Excel gives its value as text (at most 15 significant digits).
QString NumberText(double v);
// The same into buf (40 bytes) for a finite v; the length written.
int NumberChars(double v, char *buf);
// A serial date as text (yyyy/M/d, with H:mm:ss when there is a time of day).
QString DateText(double serial, bool date1904);
// Excel's texts of its error codes.
QString ErrorText(int code);
} // namespace WorkbookText
