#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class Workbook;

namespace ExcelGuide {

// How each participating field is laid out (styles 0-6 of the guides' style list).
struct FieldOptions
{
    int style = 0;
    QString separator = QStringLiteral(";"); // "<换行>" stands for a line break
    bool dropZero = false;
    bool fixDigits = false;
    int digits = 2;
};

// The header of the active sheet: titles of row 1 up to the first empty one, with row 2 as sample.
struct SheetHeader
{
    QString sheetName;
    QStringList titles;
    QStringList sampleValues;
    QStringList sampleFormats;
    QList<bool> sampleIsText;
};

struct Field
{
    QString title;
    QString value;
    QString format;
    bool isText = false; // a text cell: shown as written, whatever its format
};

QString SeparatorText(const QString &choice);
// A value after the decimal and percentage rule; the field is dropped when *skip comes back true.
// A text cell's value (isText) is never reformatted: digits in text are no number.
QString FieldValue(const QString &value, const QString &format, const FieldOptions &o, bool *skip,
                   bool isText = false);
// The text of one row's fields (style 5 ends with the separator once).
QString FieldsText(const QList<Field> &fields, const FieldOptions &o);

SheetHeader ReadHeader(const Workbook &book);
QString PreviewText(const SheetHeader &header, const QList<int> &columns, const FieldOptions &o);

// Payslips: one recipient per data row, named by the name column.
struct Payslip
{
    int row = 0; // sheet row
    QString name;
    QString fxUserId; // the member the name stands for, when the directory knows it
    QString text;
};

struct PayslipPlan
{
    QList<Payslip> slips;
    QStringList ambiguous; // names refused because two rows or two members share them, each once
    int refusedRows = 0;
};

// The empty names of the rows the check reads (the run's rows up to the first blank column 1),
// at most ten, as the guide lists them.
QStringList CheckNames(const Workbook &book, int nameColumn, int *errors);

// Plans every row: a name on two rows, or one that two members of the directory of corpId share,
// makes no payslip and is reported; a name that is a member's user id is that member. A formula
// saved without its result in a cell the plan reads stops it (requireFormulaResults). Without
// composeTexts the texts stay empty, for a caller that composes each as it goes (PayslipComposer).
PayslipPlan PlanPayslips(const Workbook &book, int nameColumn, const QList<int> &columns,
                         const FieldOptions &o, const QSqlDatabase &db, const QString &corpId,
                         bool composeTexts = true);

// The text of one sheet row's fields, the titles read once.
class PayslipComposer
{
public:
    PayslipComposer(const Workbook &book, const QList<int> &columns, const FieldOptions &o);
    QString text(int row);

private:
    const Workbook &m_book;
    QList<int> m_columns;
    FieldOptions m_options;
    QList<Field> m_fields;
};

// Writes the payslips as new recipients of the project with their extra content, in one
// transaction. progress(n) is called before each one and returns false to stop: what was
// written before it stays. Returns the number written.
int WritePayslips(const QSqlDatabase &db, int project, const QList<Payslip> &slips,
                  const std::function<bool(int)> &progress = {});

} // namespace ExcelGuide

namespace ExcelGuide {
// Appends "{附加消息内容}" to the project's current message when it is a text message without
// it, and saves it; true when it did.
bool AppendExtraKeyword(const QSqlDatabase &db, int project);
} // namespace ExcelGuide

namespace ExcelGuide {

// The content-distribution run: rows matched against candidates from the pending list (source
// 0) or from the member tree's Temp_SendSMS (source 1, restricted to members, departments or all).
struct DistributionOptions
{
    int keyColumn = 1;
    QList<int> columns;
    FieldOptions fields;
    int rule = 0; // 0 等于, 1 包含, 2 不包含, 3 包含(反向), 4 不包含(反向)
    int source = 1; // 0 待发列表, 1 成员列表
    int restriction = 0; // source 1: 0 成员, 1 部门, 2 所有
    bool append = false;
};

struct DistributionResult
{
    int written = 0;
    int added = 0; // recipients the member source added to the project
    QStringList ambiguous; // names two recipients or two members share, assigned to nobody
    bool stopped = false;
};

int PendingCount(const QSqlDatabase &db, int project);
// The pending list's duplicate name, or "".
QString DuplicatePendingName(const QSqlDatabase &db, int project);

// Runs the distribution over the sheet read once. progress(done, total) returns false to stop;
// what was written before stays. One transaction.
DistributionResult Distribute(const Workbook &book, const DistributionOptions &o, const QSqlDatabase &db,
                              int project, const QString &corpId,
                              const std::function<bool(int, int)> &progress = {});

} // namespace ExcelGuide
