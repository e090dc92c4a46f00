#pragma once

#include "guides/ExcelGuideCore.h"

#include <QString>

// What the workbook commands (payslips, custom) say about the rows they read.
namespace Cli {

// "== NAME (row N)", with " -> USERID (MEMBER)" when the name stands for a member.
QString RowHead(const ExcelGuide::Payslip &p);
// The refused rows and an early stop, one line each on standard error.
void ReportRows(const ExcelGuide::PayslipPlan &plan);
// The recipients a write skipped (the project has a tried row for them), one line each.
void ReportSkipped(const QList<ExcelGuide::RefusedRow> &skipped);

} // namespace Cli
