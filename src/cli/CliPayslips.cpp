// corvane-cli payslips: one recipient of a project per workbook row, with the row as its payslip.
#include "cli/CliCommon.h"
#include "cli/CliContext.h"
#include "cli/CliGroups.h"
#include "cli/CliProjectCommand.h"
#include "cli/CliRun.h"

#include "cli/CliWorkbookRows.h"
#include "data/TextHelpers.h"
#include "guides/ExcelGuideCore.h"
#include "link/TextError.h"
#include "wecom/WxCorp.h"
#include "workbook/Workbook.h"

#include <QIODevice>

using namespace Cli;

namespace {

using C = CliCommand;

// The payslips command uses openFolder and findProject apart rather than open(), so the workbook
// and the column options are read and checked between the two calls.
class PayslipsCommand : public CliProjectCommand
{
public:
    // Declares the accepted options: the single-valued ones with their placeholder, and the flags
    // --drop-zero, --again and --dry-run.
    PayslipsCommand()
        : CliProjectCommand("payslips", "", "one recipient per workbook row",
                            {C::one("project", "NAME"), C::one("workbook", "FILE"),
                             C::one("name-column", "N"), C::one("style", "S"), C::one("separator", "X"),
                             C::one("columns", "LIST"), C::one("digits", "N"), C::flag("drop-zero"),
                             C::flag("again"), C::flag("dry-run")})
    {
    }

    // Prints the usage to standard output and returns CliExit::Ok, so asking for help is never a
    // failure.
    int help() const override
    {
        Out() << "Usage: corvane-cli payslips --project NAME --workbook FILE --name-column N [--style S]\n"
                 "                            [--separator X] [--columns LIST] [--digits N] [--drop-zero]\n"
                 "                            [--again] [--dry-run]\n"
                 "Every data row of the workbook's active sheet, up to the first row whose column 1 is\n"
                 "empty, becomes a recipient of the project, named by column N (1-based), with the row's\n"
                 "fields as its extra content. --columns names the fields in order (1-based, comma\n"
                 "separated, e.g. 1,3,4); without it every visible column takes part (a column the\n"
                 "workbook hides only when named). Styles: 0 标题:数据,\n"
                 "1 <标题>:数据, 2 [标题]:数据, 3 标题数据, 4 数据(列), 5 数据(行); the separator is a\n"
                 "line break unless given ('newline' or a literal text). --digits N writes numbers\n"
                 "with N decimals (0 to 6; percentages keep their own), --drop-zero leaves out fields\n"
                 "that are empty or zero.\n"
                 "A name is a member's exact name or a member's user id (without case). A row whose\n"
                 "name stands for nobody (no member, the name of several members, or the name of one\n"
                 "and the user id of another) makes no payslip, nor do rows that come to one member;\n"
                 "each is named on standard error with why, and so are rows left after an early stop.\n"
                 "A member the project already has a recipient for is not added again: a recipient never\n"
                 "tried gets this run's text instead; one sent, failed or of unknown outcome is skipped\n"
                 "and named, unless --again asks for a deliberate second copy.\n"
                 "--dry-run prints each text block and writes nothing.\n"
              << Qt::flush;
        return CliExit::Ok;
    }

    int run(const QStringList &args) const override;
};

// Checks run in order: the option values first, then the folder and the workbook header, then the
// columns, then the project, then the names in the name column. Only after all of these pass does
// it plan, and then print or write.
int PayslipsCommand::run(const QStringList &args) const
{
    QString projectText, file, columnText, styleText, separator = QStringLiteral("newline");
    QString columnsText, digitsText;
    // The || chain stops at the first refused option. Only --workbook and --name-column are passed
    // true, matching the usage, which lists them as mandatory. A refusal is already reported
    // inside SingleValue, so only the exit code is returned here.
    if (!projectName(args, projectText) || !SingleValue(args, QStringLiteral("--workbook"), file, true)
        || !SingleValue(args, QStringLiteral("--name-column"), columnText, true)
        || !SingleValue(args, QStringLiteral("--style"), styleText, false)
        || !SingleValue(args, QStringLiteral("--separator"), separator, false)
        || !SingleValue(args, QStringLiteral("--columns"), columnsText, false)
        || !SingleValue(args, QStringLiteral("--digits"), digitsText, false))
        return CliExit::Usage;
    bool ok = false;
    const int nameColumn = columnText.toInt(&ok);
    // For example, "0", "-2" or "B" are refused: the column is 1-based and given as a number.
    if (!ok || nameColumn < 1)
        return Fail(CliExit::Usage, QStringLiteral("--name-column takes a column number from 1"));
    ExcelGuide::FieldOptions options;
    // With no --style, ok keeps the true value from the name-column parse, and the check below is
    // skipped.
    options.style = styleText.isEmpty() ? 0 : styleText.toInt(&ok);
    if (!styleText.isEmpty() && (!ok || options.style < 0 || options.style > 5))
        return Fail(CliExit::Usage, QStringLiteral("--style takes 0 to 5"));
    // A --separator value of exactly "newline", which is also the default from the declaration
    // above, becomes the token <换行>; any other text is passed to the options unchanged.
    options.separator = separator == QLatin1String("newline") ? QStringLiteral("<换行>") : separator;
    // Fixed decimals are set only when --digits is given; otherwise fixDigits keeps its default.
    if (!digitsText.isEmpty()) {
        options.fixDigits = true;
        options.digits = digitsText.toInt(&ok);
        if (!ok || options.digits < 0 || options.digits > 6)
            return Fail(CliExit::Usage, QStringLiteral("--digits takes 0 to 6"));
    }
    options.dropZero = args.contains(QStringLiteral("--drop-zero"));
    const bool dryRun = args.contains(QStringLiteral("--dry-run"));

    Scope scope;
    // A dry run writes nothing, so it opens the folder without the run lock; a real run takes it.
    if (const int rc = openFolder(!dryRun, scope))
        return rc;
    const QSqlDatabase &db = scope.db;
    std::unique_ptr<Workbook> book;
    ExcelGuide::SheetHeader header;
    try {
        // Both the open and the header read can throw WorkbookError; its message goes through
        // ExcelErrorText and ends the run as Failed.
        book = Workbook::open(file, Workbook::limitsFrom(db));
        header = ExcelGuide::ReadHeader(*book);
    } catch (const WorkbookError &e) {
        return Fail(CliExit::Failed, ExcelErrorText(e.message()));
    }
    if (header.titles.isEmpty())
        return Fail(CliExit::Failed,
                    QStringLiteral("the first row of sheet '%1' holds no titles").arg(header.sheetName));
    // For example, a header of 5 titles refuses --name-column 6 with "(5 columns)".
    if (nameColumn > header.titles.size())
        return Fail(CliExit::Usage,
                    QStringLiteral("--name-column %1 is past the last title (%2 columns)")
                        .arg(nameColumn)
                        .arg(header.titles.size()));
    QList<int> columns;
    // hidden.value(c - 1) yields false past the end of the list, so a column with no hidden entry
    // counts as visible.
    if (columnsText.isEmpty()) {
        // Every visible column: a hidden one goes only when --columns names it.
        for (int c = 1; c <= header.titles.size(); ++c)
            if (!header.hidden.value(c - 1))
                columns << c;
    }
    // With --columns absent, the split yields no parts and this loop does nothing. When given, the
    // columns keep the order written and a repeated number is kept twice. For example, " 1, 3,4"
    // gives 1,3,4, while "1,x" or "0" is refused with the offending part quoted.
    for (const QString &part : columnsText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int c = part.trimmed().toInt(&ok);
        if (!ok || c < 1 || c > header.titles.size())
            return Fail(CliExit::Usage,
                        QStringLiteral("--columns takes column numbers from 1 to %1, comma "
                                       "separated: '%2'")
                            .arg(header.titles.size())
                            .arg(part));
        columns << c;
    }
    // Reached when every column is hidden and --columns is absent, or when --columns holds only
    // commas, such as ",,".
    if (columns.isEmpty())
        return Fail(CliExit::Usage, QStringLiteral("--columns names no column"));

    // The workbook is read before the project is looked for.
    if (const int rc = findProject(projectText, scope))
        return rc;
    // From here on, a WorkbookError or a TextError from planning or writing ends the run as Failed
    // through the two catch clauses.
    const int project = scope.project;
    try {
        int errors = 0;
        // Any row without a name stops the whole run before planning, so nothing is written for a
        // sheet that might have the wrong name column.
        ExcelGuide::CheckNames(*book, nameColumn, &errors);
        if (errors > 0)
            return Fail(CliExit::Failed,
                        QStringLiteral("%1 row(s) have no name in column %2: is it the name column?")
                            .arg(errors)
                            .arg(nameColumn));
        // The plan splits the rows into slips (the rows with one member each) and refused rows,
        // which are reported after the summary.
        const ExcelGuide::PayslipPlan plan =
            ExcelGuide::PlanPayslips(*book, nameColumn, columns, options, db, CurrentCorp().CorpId, !dryRun);
        int written = 0, replaced = 0;
        QList<ExcelGuide::RefusedRow> skipped;
        // written and replaced stay 0 and skipped stays empty on a dry run, so the summary and
        // reports below work for both paths.
        if (dryRun) {
            // Composed and printed one at a time: a large sheet's texts are never all held.
            ExcelGuide::PayslipComposer composer(*book, columns, options);
            // Buffered text on Out() is flushed first, so it comes out before the raw UTF-8 bytes
            // written straight to the device.
            Out().flush();
            for (const ExcelGuide::Payslip &p : plan.slips)
                CliContext::current().rawOut().write(
                    (RowHead(p) + QLatin1Char('\n') + composer.text(p.row) + QLatin1Char('\n')).toUtf8());
        } else {
            // --again is passed through as a flag. The outcome counts new recipients, never-tried
            // recipients whose text was replaced, and members skipped because of an earlier send.
            const ExcelGuide::WriteOutcome out = ExcelGuide::WriteRecipients(
                db, project, CurrentCorp().CorpId, plan.slips, {}, args.contains(QStringLiteral("--again")));
            written = out.written;
            replaced = out.replaced;
            skipped = out.skipped;
            const ExcelGuide::KeywordAppend keyword = ExcelGuide::AppendExtraKeyword(db, project);
            // A refused keyword append is reported on standard error but does not change the exit
            // code.
            if (!keyword.refusal.isEmpty())
                Err() << "corvane-cli: " << OneLine(keyword.refusal) << Qt::endl;
        }
        // The counts go to standard error. On a dry run the first count is the planned slips;
        // otherwise it is the recipients actually written.
        Err() << (dryRun ? "payslips " : "written ") << (dryRun ? int(plan.slips.size()) : written)
              << ", refused rows " << plan.refused.size() << Qt::endl;
        if (replaced)
            Err() << "replaced " << replaced << " recipients an earlier run left never tried" << Qt::endl;
        ReportRows(plan);
        ReportSkipped(skipped);
        // Refused and skipped rows still end with CliExit::Ok; they are only named on standard
        // error.
        return CliExit::Ok;
    } catch (const WorkbookError &e) {
        return Fail(CliExit::Failed, ExcelErrorText(e.message()));
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

} // namespace

// Registers the single payslips command in the command list.
void AddPayslipsCommands(CliCommandList &list)
{
    list.push_back(std::make_unique<PayslipsCommand>());
}
