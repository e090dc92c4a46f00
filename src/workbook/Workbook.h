#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

// A workbook that cannot be read, or a cell whose value cannot be given as text. The message of a
// cell failure is the conversion text the guides extend with ExcelErrorText.
class WorkbookError : public std::runtime_error
{
public:
    explicit WorkbookError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One cell as read: where its text lies (in the sheet's text arena, or a shared string), the index
// of its number format in the sheet's format table, and whether it holds an error value (its text
// is then the error, e.g. "#DIV/0!"). Kept small: a sheet of a million cells is common.
struct WorkbookCell
{
    quint32 offset = 0; // arena offset, or shared-string index
    quint32 length = 0;
    quint16 format = 0;
    quint8 kind = 0; // 0 empty, 1 arena, 2 shared string
    bool error = false;
};

// The active sheet of a workbook, read once into memory. Rows and columns are 1-based.
class Workbook
{
public:
    virtual ~Workbook() = default;

    QString sheetName() const { return m_sheetName; }
    int rowCount() const { return int(m_rows.size()); }
    // The cell's value as text; empty for a cell never written. Throws WorkbookError for an error value.
    QString value(int row, int column) const { return valueView(row, column).toString(); }
    // The same without a copy; valid while the workbook lives.
    QStringView valueView(int row, int column) const;
    // The cell's local number-format text ("G/通用格式" for the general format).
    QString numberFormat(int row, int column) const;
    bool isError(int row, int column) const;

    // Opens FILE read-only by its content (.xlsx zip or .xls compound file), whatever its name ends in.
    static std::unique_ptr<Workbook> open(const QString &path);

protected:
    const WorkbookCell *cell(int row, int column) const;
    WorkbookCell &put(int row, int column);
    quint16 formatIndex(const QString &formatText);
    void setText(WorkbookCell &cell, QStringView text);
    void setLatin1(WorkbookCell &cell, const char *text, qsizetype size);
    void setShared(WorkbookCell &cell, qsizetype index);
    void setNumber(WorkbookCell &cell, double v, bool date, bool date1904);
    QStringView textOf(const WorkbookCell &cell) const;

    QString m_sheetName;
    std::vector<std::vector<WorkbookCell>> m_rows;
    QStringList m_formats {QStringLiteral("G/通用格式")};
    QString m_arena;
    QStringList m_shared;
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
