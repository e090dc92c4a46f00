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

// One cell as read: its text as Excel gives it, the index of its number format in the sheet's
// format table, and whether it holds an error value (its text is then the error, e.g. "#DIV/0!").
struct WorkbookCell
{
    QString text;
    quint16 format = 0;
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
    QString value(int row, int column) const;
    // The cell's local number-format text ("G/通用格式" for the general format).
    QString numberFormat(int row, int column) const;
    bool isError(int row, int column) const;

    // Opens FILE read-only by its content (.xlsx zip or .xls compound file), whatever its name ends in.
    static std::unique_ptr<Workbook> open(const QString &path);

protected:
    const WorkbookCell *cell(int row, int column) const;
    WorkbookCell &put(int row, int column);
    quint16 formatIndex(const QString &formatText);

    QString m_sheetName;
    std::vector<std::vector<WorkbookCell>> m_rows;
    QStringList m_formats {QStringLiteral("G/通用格式")};
};

namespace WorkbookText {
// Built-in number formats by id, as the local format text shows them; empty when unknown.
QString BuiltinFormat(int id);
// Whether a number format shows a date or time.
bool IsDateFormat(int id, const QString &formatText);
// A number as Excel gives its value as text.
QString NumberText(double v);
// A serial date as text (yyyy/M/d, with H:mm:ss when there is a time of day).
QString DateText(double serial, bool date1904);
// Excel's texts of its error codes.
QString ErrorText(int code);
} // namespace WorkbookText
