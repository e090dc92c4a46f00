#pragma once

#include "guides/ExcelGuideCore.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Workbook;

// The custom style: every column of a row becomes a keyword of the row's recipient, stored as
// "{title}value{/}" for each column in order, so the message may use "{title}" anywhere.
namespace ExcelGuide {

// The titles of row 1, trimmed (each is its keyword), from column 1 up to the first blank one.
QStringList CustomTitles(const Workbook &book);

// Why these titles cannot become keywords; "" when they can. An empty first title, a title twice,
// and a title the stored form would misread ("{", "}" or "/" alone) are refused.
QString CustomTitleProblem(const QStringList &titles);

// A value after the decimals rule of the custom style: a percentage format keeps its own decimals,
// a yuan format gets the sign, other numbers get the decimals only when the value or the format
// shows a decimal point. A text cell is never reformatted.
QString CustomValue(const QString &value, const QString &format, bool fixDigits, int digits, bool isText);

struct CustomPlan
{
    PayslipPlan rows; // one per recipient, with the stored form as text
    QStringList escaped; // the cells whose "{/}" was written as "{／}", as "第3行 备注"
};

// Plans one recipient per row up to the first empty column 1, named by nameColumn, by the rule
// the payslips follow (namesakes and rows of one member get nothing and are reported). Throws
// TextError when the titles are refused (CustomTitleProblem).
CustomPlan PlanCustom(const Workbook &book, int nameColumn, bool fixDigits, int digits,
                      const QSqlDatabase &db, const QString &corpId);

} // namespace ExcelGuide
