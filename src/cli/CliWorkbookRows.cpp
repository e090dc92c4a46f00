/*
 * Turns the planned and refused rows of a workbook command into text: a heading for each planned
 * row, and one standard-error line for each refused row, early stop or skipped recipient. Names
 * are trimmed and reasons flattened by OneLine.
 */
#include "cli/CliWorkbookRows.h"

#include "cli/CliCommon.h"

namespace Cli {

QString RowHead(const ExcelGuide::Payslip &p)
{
    QString head = QStringLiteral("== %1 (row %2)").arg(p.name.trimmed()).arg(p.row);
    if (!p.fxUserId.isEmpty())
        head += QStringLiteral(" -> %1 (%2)").arg(p.fxUserId, p.memberName);
    return head;
}

void ReportRows(const ExcelGuide::PayslipPlan &plan)
{
    for (const ExcelGuide::RefusedRow &r : plan.refused)
        Err() << "refused row " << r.row << " (" << r.name.trimmed() << "): " << OneLine(r.reason)
              << Qt::endl;
    // Said only when rows past the stop hold data; a stop with nothing after it is silent.
    if (plan.rowsAfterStop > 0)
        Err() << "stopped at row " << plan.stopRow << " (column 1 is empty): " << plan.rowsAfterStop
              << " rows from there on hold data and were not read" << Qt::endl;
}

void ReportSkipped(const QList<ExcelGuide::RefusedRow> &skipped)
{
    for (const ExcelGuide::RefusedRow &r : skipped)
        Err() << "skipped " << (r.row > 0 ? QStringLiteral("row %1 ").arg(r.row) : QString()) << "("
              << r.name.trimmed() << "): " << OneLine(r.reason) << Qt::endl;
}

} // namespace Cli
