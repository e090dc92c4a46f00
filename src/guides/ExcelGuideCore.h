#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class MemberIndex;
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
    QList<bool> hidden; // columns the workbook hides
};

struct Field
{
    QString title;
    QString value;
    QString format;
    bool isText = false; // a text cell: shown as written, whatever its format
};

QString SeparatorText(const QString &choice);
// A number as the spreadsheet shows it with DECIMALS decimals: the value taken to 15 significant
// digits, then rounded half away from zero on those decimal digits (1.005 shows 1.01); SHIFT moves
// the point right (2 for a percentage), groupThousands puts a comma between each three digits.
QString ShownNumber(double v, int decimals, bool groupThousands = false, int shift = 0);
// A value after the decimal and percentage rule, shown as the spreadsheet shows it (ShownNumber; a
// negative value too, and the format's thousands separator); the field is dropped when *skip comes
// back true. A text cell's value (isText) is never reformatted: digits in text are no number.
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
    QString memberName; // that member's name in the directory
    QString text;
};

// A sheet row that gets nothing, and why.
struct RefusedRow
{
    int row = 0;
    QString name;
    QString reason;
};

struct PayslipPlan
{
    QList<Payslip> slips;
    QList<RefusedRow> refused; // in row order
    int stopRow = 0; // the row whose empty column 1 ended the run; 0 when the sheet ran out first
    int rowsAfterStop = 0; // rows from the stop on that hold something: never read
};

// The lines a summary names the refused rows and an early stop with; empty when there is nothing to say.
QStringList RefusedLines(const QList<RefusedRow> &refused);
QString StopText(int stopRow, int column, int rowsAfterStop);

// The empty names of the rows the check reads (the run's rows up to the first blank column 1),
// at most ten, as the guide lists them.
QStringList CheckNames(const Workbook &book, int nameColumn, int *errors);

// Plans every row up to the first empty column 1. With a directory (members of corpId) each name
// is turned into a member by the one rule (MatchMember): a name that stands for nobody, or for
// several, makes no payslip and is reported with why; so are all rows that come to one member,
// however spelled. Without one, rows of the same trimmed name are the duplicates. A formula saved
// without its result in a cell the plan reads stops it (requireFormulaResults). Without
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

// The recipients a project already holds, by whom each stands for (the member, or the name the
// directory does not know), so that a guide run gives nobody a second row.
struct ProjectRows
{
    QHash<QString, QList<int>> untried; // who -> rows never tried (Status 0), oldest first
    QHash<QString, int> tried; // who -> the status of a row sent (1), failed (2) or unknown (3)
    // Who a row or a planned recipient stands for: its member, else its name (trimmed, without case).
    static QString who(const QString &userId, const QString &name);
};
ProjectRows LoadProjectRows(const QSqlDatabase &db, int project, const MemberIndex &dir);
// Why a member with a tried row gets no new one, naming that row's state.
QString AlreadyHasText(int status);

// What a guide's write did.
struct WriteOutcome
{
    int written = 0; // rows written, new or replaced
    int replaced = 0; // of them, rows an earlier run left never tried, given the new content
    QList<RefusedRow> skipped; // recipients that already had a tried row: nothing written for them
};

// Writes the payslips as recipients of the project with their extra content, in one transaction.
// A member (or unknown name) with a row never tried gets that row replaced, extra rows of theirs
// never tried removed; one with a row sent, failed or of unknown outcome is skipped and named,
// unless again asks for a deliberate second copy. Existing rows are read with the directory of
// corpId, as the plan was made. progress(n) is called before each one and returns false to stop:
// what was written before it stays.
WriteOutcome WriteRecipients(const QSqlDatabase &db, int project, const QString &corpId,
                             const QList<Payslip> &slips, const std::function<bool(int)> &progress = {},
                             bool again = false);
// The same without a directory and without a second copy; the number written.
int WritePayslips(const QSqlDatabase &db, int project, const QList<Payslip> &slips,
                  const std::function<bool(int)> &progress = {});

} // namespace ExcelGuide

namespace ExcelGuide {
// What became of the keyword "{附加消息内容}" after a guide wrote extra content.
struct KeywordAppend
{
    bool appended = false; // the message was changed and saved
    QString refusal; // why the message cannot carry it; empty when it does (or now does)
};
// Appends "{附加消息内容}" to the content of the project's current message when its kind sends that
// content and it lacks the keyword, and saves it; says why not when the message cannot carry it.
KeywordAppend AppendExtraKeyword(const QSqlDatabase &db, int project);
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
    bool again = false; // a member whose row was tried gets a second row (else skipped and named)
};

struct DistributionResult
{
    int written = 0;
    int added = 0; // recipients the member source added to the project
    QList<RefusedRow> refused; // recipients and sheet rows assigned to nobody, with why
    QList<RefusedRow> skipped; // members the project already has a tried row for
    int stopRow = 0; // as in PayslipPlan
    int rowsAfterStop = 0;
    bool stopped = false;
};

// One recipient the guides compare with: from the pending list or from the member tree.
struct Candidate
{
    QString key; // the name as the list shows it
    QString compare; // upper-cased, trimmed
    QString userId; // the member it is; empty for a department or a name the directory does not know
    int sendSmsId = 0;
    QString refusal; // why it gets nothing: a name that stands for several members
};

struct Candidates
{
    QList<Candidate> list;
    QHash<QString, QList<int>> pendingByName; // the pending list's row ids by trimmed name
};

// The candidates of source 0 (the pending list) or 1 (Temp_SendSMS, restricted to members 0,
// departments 1 or all 2). The pending list is every row not sent, or with unsentOnly the rows
// never tried (status 0).
Candidates LoadCandidates(const QSqlDatabase &db, int project, int source, int restriction,
                          const MemberIndex &dir, bool unsentOnly = false);

int PendingCount(const QSqlDatabase &db, int project);
// The pending list's duplicate name, or "".
QString DuplicatePendingName(const QSqlDatabase &db, int project);

// Runs the distribution over the sheet read once. progress(done, total) returns false to stop;
// what was written before stays. One transaction.
DistributionResult Distribute(const Workbook &book, const DistributionOptions &o, const QSqlDatabase &db,
                              int project, const QString &corpId,
                              const std::function<bool(int, int)> &progress = {});

} // namespace ExcelGuide
