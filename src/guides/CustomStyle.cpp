#include "guides/CustomStyle.h"

#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "messaging/Keywords.h"
#include "workbook/Workbook.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace ExcelGuide {

namespace {
// The texts of this file, gathered by lupdate under the context "ExcelGuide".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ExcelGuide)
};

// What a "{/}" inside a value becomes: it would end the entry early and make the rest a new key.
const QString EscapedSeparator = QStringLiteral("{\uFF0F}");
} // namespace

QStringList CustomTitles(const Workbook &book)
{
    QStringList titles;
    for (int c = 1;; ++c) {
        // A title's keyword is the title trimmed, as the editor offers it and the substitution reads it.
        const QString title = book.value(1, c).trimmed();
        if (title.isEmpty())
            break;
        titles << title;
    }
    return titles;
}

QString CustomTitleProblem(const QStringList &titles)
{
    if (titles.isEmpty())
        return Texts::tr("标题行:第1行第1列不能为空,请检查Excel内容.");
    QSet<QString> seen;
    for (int i = 0; i < titles.size(); ++i) {
        const QString t = titles[i].trimmed();
        if (seen.contains(t))
            return Texts::tr("标题名不能重复,请检查一下Excel内容.重复值:") + t;
        seen.insert(t);
        // "{a}b" as a key would end at its first "}", and "/" alone is the entries' separator.
        if (t.contains(QLatin1Char('{')) || t.contains(QLatin1Char('}')) || t.trimmed() == QLatin1String("/"))
            return Texts::tr(
                       "标题不能含有\"{\"或\"}\", 也不能是\"/\", 它们不能作为关键字.请修改第%1列的标题:")
                       .arg(i + 1)
                + t;
    }
    return {};
}

QString CustomValue(const QString &value, const QString &format, bool fixDigits, int digits, bool isText)
{
    FieldOptions o;
    o.fixDigits = fixDigits;
    o.digits = digits;
    const bool special =
        format.contains(QLatin1Char('%')) || format.contains(QChar(0xFFE5)) || format.contains(QChar(0x00A5));
    // An integer format ("0", "#,##0") leaves a whole number whole in this style.
    if (fixDigits && !special && !value.contains(QLatin1Char('.')) && !format.contains(QLatin1Char('.')))
        return value;
    bool skip = false;
    return FieldValue(value, format, o, &skip, isText);
}

CustomPlan PlanCustom(const Workbook &book, int nameColumn, bool fixDigits, int digits,
                      const QSqlDatabase &db, const QString &corpId)
{
    const QStringList titles = CustomTitles(book);
    if (const QString problem = CustomTitleProblem(titles); !problem.isEmpty())
        throw TextError(problem);
    if (nameColumn < 1 || nameColumn > titles.size())
        throw TextError(Texts::tr("请先选择\"收信人名称所在列\""));
    QList<int> columns;
    for (int c = 1; c <= titles.size(); ++c)
        columns << c;
    CustomPlan plan;
    plan.rows = PlanPayslips(book, nameColumn, columns, FieldOptions {}, db, corpId, false);
    // Without a directory a blank name is nobody's duplicate: it still names nobody.
    for (qsizetype i = plan.rows.slips.size() - 1; i >= 0; --i)
        if (plan.rows.slips[i].name.trimmed().isEmpty()) {
            plan.rows.refused.append(
                {plan.rows.slips[i].row, plan.rows.slips[i].name, Texts::tr("没有收信人名称")});
            plan.rows.slips.removeAt(i);
        }
    std::sort(plan.rows.refused.begin(), plan.rows.refused.end(),
              [](const RefusedRow &a, const RefusedRow &b) { return a.row < b.row; });
    for (Payslip &p : plan.rows.slips) {
        QString text;
        for (int c = 1; c <= titles.size(); ++c) {
            QString v = CustomValue(book.value(p.row, c), book.numberFormat(p.row, c), fixDigits, digits,
                                    book.isText(p.row, c));
            if (v.contains(Keywords::ListSeparator)) {
                v.replace(Keywords::ListSeparator, EscapedSeparator);
                plan.escaped << Texts::tr("第%1行 %2").arg(p.row).arg(titles[c - 1]);
            }
            text.append(QLatin1Char('{')).append(titles[c - 1]).append(QLatin1Char('}')).append(v);
            text.append(Keywords::ListSeparator);
        }
        p.text = std::move(text);
    }
    return plan;
}

} // namespace ExcelGuide
