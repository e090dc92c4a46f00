/*
 * Turns worksheet rows into recipient texts and writes them as SendSMS rows of a project. Cell
 * values are shown by FieldValue and ShownNumber after their number format and the decimals
 * options, then joined by FieldsText in one of several styles; ReadHeader and PreviewText use row
 * 2 as a sample. PlanPayslips reads rows from 2 until column 1 is empty, resolves each name
 * through the member directory and refuses unknown, ambiguous or repeated recipients.
 * WriteRecipients then writes the kept rows in one transaction, reusing untried rows that
 * LoadProjectRows found and skipping tried recipients unless again. AppendExtraKeyword adds the
 * extra-content keyword to the current message.
 */
#include "guides/ExcelGuideCore.h"

#include "contacts/MemberMatch.h"
#include "data/SqlHelpers.h"
#include "data/TextHelpers.h"
#include "messaging/Keywords.h"
#include "messaging/MessageContent.h"
#include "workbook/Workbook.h"

#include <QCoreApplication>

#include <QHash>
#include <QSet>

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ExcelGuide {

namespace {
// The texts of this file, gathered by lupdate under the context "ExcelGuide".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ExcelGuide)
};
} // namespace

// Any choice other than the line break is used literally, e.g. ";" stays ";".
QString SeparatorText(const QString &choice)
{
    // The guide window offers the line break in the language shown.
    const bool lineBreak = choice == QStringLiteral("<换行>")
        || choice == QCoreApplication::translate("ExcelGuideWindow", "<换行>");
    return lineBreak ? QStringLiteral("\r\n") : choice;
}

namespace {
// The yuan sign the format shows: the full-width one of the local built-in formats, or the one
// real files carry ("¥"#,##0.00, [$¥-804]#,##0.00); null when it shows none.
QChar YuanSign(const QString &format)
{
    // The first yuan character in the format wins, whichever section it is in.
    for (const QChar c : format)
        if (c == QChar(0xFFE5) || c == QChar(0x00A5))
            return c;
    return {};
}

// Numeric text as the cells give it: digits with at most one point, an optional minus first.
bool NumericText(const QString &value)
{
    // A lone "-" is refused by the size test; "-3.5" passes when "3.5" does.
    return IsNumeric(value)
        || (value.size() > 1 && value.startsWith(QLatin1Char('-')) && IsNumeric(value.mid(1)));
}

// The section of a format a value is shown by: the second one for a negative value when there is one.
QString SectionFor(const QString &format, bool negative)
{
    const QStringList sections = format.split(QLatin1Char(';'));
    // Only the first two sections are ever chosen; a third (zero) section is never used.
    return negative && sections.size() > 1 ? sections[1] : sections[0];
}

// A comma between two digit placeholders ("#,##0") groups the thousands.
bool GroupsThousands(const QString &section)
{
    // Example: "#,##0.00" groups, "0.00" does not.
    static const QRegularExpression comma(QStringLiteral("[#0?],[#0?]"));
    return section.contains(comma);
}
} // namespace

// Renders |v| from its 15-significant-digit decimal form, moves the point by shift places (2 for a
// percentage), rounds half away from zero at decimals places and restores the sign. Example:
// 1234.5 with 0 decimals gives digits "123450000000000", point 4, and digit '5' at keep rounds up
// to "1235".
QString ShownNumber(double v, int decimals, bool groupThousands, int shift)
{
    // Infinity and NaN bypass the digit work and come back as QString::number writes them.
    if (!std::isfinite(v))
        return QString::number(v);
    // The value as the spreadsheet holds it for display: 15 significant digits, in decimal.
    char buf[48];
    // One digit before the point and 14 after make the 15 significant digits; the sign is dropped
    // here and restored at the end.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    QByteArray digits;
    const char *p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    // Example: 0.005 as a percentage has exponent -3, so point = -3 + 1 + 2 = 0.
    int point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1 + shift; // digits before the decimal point
    // Values below one get leading zeros: for point 0, one '0' is prepended and point becomes 1,
    // so 0.005% at 0 decimals reads "05…" and rounds to "1".
    if (point <= 0) {
        digits.prepend(QByteArray(1 - point, '0'));
        point = 1;
    }
    // Values of more than 15 whole digits are padded with zeros, e.g. 1e20 gives point 21 and six
    // trailing zeros.
    if (point > digits.size())
        digits.append(QByteArray(point - digits.size(), '0'));
    // Half away from zero at the shown decimals, on the decimal digits, never on the binary value.
    const int keep = point + decimals;
    if (keep < digits.size()) {
        const bool up = digits[keep] >= '5';
        digits.truncate(keep);
        // The carry runs left through nines. Example: 9.995 at 2 decimals truncates to "999",
        // carries to "000", prepends '1' and moves the point to 2, giving "10.00".
        for (int i = keep - 1; up && i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
                if (i == 0) {
                    digits.prepend('1');
                    ++point;
                }
            } else {
                ++digits[i];
                break;
            }
        }
    } else {
        // Fewer digits than needed are padded, so 2 decimals always show two.
        digits.append(QByteArray(keep - digits.size(), '0'));
    }
    QByteArray whole = digits.left(point);
    // Leading zeros go, but one is kept, so 0.5 shows "0.5".
    while (whole.size() > 1 && whole[0] == '0')
        whole.remove(0, 1);
    // Commas go in from the right every three digits: "1234567" becomes "1,234,567".
    if (groupThousands)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, ',');
    const QByteArray fraction = digits.mid(point);
    // A value that rounds to zero shows no sign.
    const bool zero = std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c == '0'; });
    QString out = QString::fromLatin1(whole);
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + QString::fromLatin1(fraction);
    return v < 0 && !zero ? QLatin1Char('-') + out : out;
}

QString FieldValue(const QString &value, const QString &format, const FieldOptions &o, bool *skip,
                   bool isText)
{
    *skip = false;
    // Checked before anything else and regardless of isText: an empty cell or any numeric zero
    // such as "0" or "-0.0" makes the caller drop the field.
    if (o.dropZero && (value.isEmpty() || (NumericText(value) && value.toDouble() == 0))) {
        *skip = true;
        return {};
    }
    // Without fixDigits, for a text cell or for a non-numeric value, the cell is returned as read.
    if (!o.fixDigits || isText || !NumericText(value))
        return value;
    // A whole number under a format with no '#', '.' or '0' (a general format) stays as read.
    if (!value.contains(QLatin1Char('.')) && !format.contains(QLatin1Char('#'))
        && !format.contains(QLatin1Char('.')) && !format.contains(QLatin1Char('0')))
        return value;
    const double v = value.toDouble();
    const QString section = SectionFor(format, v < 0);
    const bool group = GroupsThousands(section);
    if (format.contains(QLatin1Char('%'))) {
        const int dot = format.indexOf(QLatin1Char('.'));
        const int percent = format.indexOf(QLatin1Char('%'), qMax(dot, 0));
        // A percentage keeps the format's own decimals, the characters between the first '.' and
        // the '%' after it, not o.digits: "0.00%" gives 2, "0%" gives 0, so 0.1234 becomes
        // "12.34%" or "12%".
        const int decimals = dot < 0 || percent < 0 ? 0 : percent - dot - 1;
        return ShownNumber(v, decimals, group, 2) + QLatin1Char('%');
    }
    const QString number = ShownNumber(v, o.digits, group);
    if (const QChar yuan = YuanSign(format); !yuan.isNull()) {
        // "-¥12.00", unless the negative section writes its minus after the sign ("￥-#,##0.00").
        if (number.startsWith(QLatin1Char('-'))) {
            const qsizetype sign = section.indexOf(yuan);
            const qsizetype minus = section.indexOf(QLatin1Char('-'));
            if (sign >= 0 && minus > sign)
                return yuan + number;
            return QLatin1Char('-') + yuan + number.mid(1);
        }
        return yuan + number;
    }
    return number;
}

// Styles 0 to 4 end each field with the separator; style 5 puts a space before each value and the
// separator once at the end; any other style writes "{title}value{/}". A skipped field leaves no
// trace. Example: style 0, title "Pay", value "1200" and separator "\r\n" give "Pay:1200\r\n".
QString FieldsText(const QList<Field> &fields, const FieldOptions &o)
{
    const QString sep = SeparatorText(o.separator);
    QString out;
    // Only a size hint; the text grows past it as needed.
    out.reserve(fields.size() * 16);
    for (const Field &f : fields) {
        bool skip = false;
        const QString v = FieldValue(f.value, f.format, o, &skip, f.isText);
        if (skip)
            continue;
        switch (o.style) {
        case 0:
            out.append(f.title).append(QLatin1Char(':')).append(v).append(sep);
            break;
        case 1:
            out.append(QLatin1Char('<')).append(f.title).append(QLatin1String(">:")).append(v).append(sep);
            break;
        case 2:
            out.append(QLatin1Char('[')).append(f.title).append(QLatin1String("]:")).append(v).append(sep);
            break;
        case 3:
            out.append(f.title).append(v).append(sep);
            break;
        case 4:
            out.append(v).append(sep);
            break;
        case 5:
            out.append(QLatin1Char(' ')).append(v);
            break;
        default:
            out.append(QLatin1Char('{'))
                .append(f.title)
                .append(QLatin1Char('}'))
                .append(v)
                .append(QLatin1String("{/}"));
            break;
        }
    }
    if (o.style == 5)
        out += sep;
    return out;
}

// Titles are kept untrimmed from row 1 up to the first empty one; the row 2 samples and the hidden
// flags are parallel lists indexed by column - 1.
SheetHeader ReadHeader(const Workbook &book)
{
    SheetHeader h;
    h.sheetName = book.sheetName();
    for (int c = 1;; ++c) {
        const QString title = book.value(1, c);
        if (title.isEmpty())
            break;
        h.titles << title;
        h.sampleValues << book.value(2, c);
        h.sampleFormats << book.numberFormat(2, c);
        h.sampleIsText << book.isText(2, c);
        h.hidden << book.columnHidden(c);
    }
    return h;
}

// Columns outside the titles are dropped; sampleIsText.value yields false past its end.
QString PreviewText(const SheetHeader &header, const QList<int> &columns, const FieldOptions &o)
{
    QList<Field> fields;
    for (int c : columns)
        if (c >= 1 && c <= header.titles.size())
            fields.append({header.titles[c - 1], header.sampleValues[c - 1], header.sampleFormats[c - 1],
                           header.sampleIsText.value(c - 1)});
    return FieldsText(fields, o);
}

// Walks rows from 2 while column 1 is not blank; each blank name adds an empty string, so the
// list's length equals *errors, and the walk stops at 10 of them.
QStringList CheckNames(const Workbook &book, int nameColumn, int *errors)
{
    QStringList list;
    *errors = 0;
    for (int r = 2; r <= book.rowCount(); ++r) {
        if (book.value(r, 1).trimmed().isEmpty())
            break;
        const QString name = book.value(r, nameColumn).trimmed();
        if (name.isEmpty()) {
            list << name;
            if (++*errors >= 10)
                break;
        }
    }
    return list;
}

// Titles are read once here; the same fields are overwritten by each text call.
PayslipComposer::PayslipComposer(const Workbook &book, const QList<int> &columns, const FieldOptions &o)
    : m_book(book)
    , m_columns(columns)
    , m_options(o)
    , m_fields(columns.size())
{
    for (int i = 0; i < columns.size(); ++i)
        m_fields[i].title = book.value(1, columns[i]);
}

QString PayslipComposer::text(int row)
{
    // The cells are read in place: the book outlives the fields.
    for (int i = 0; i < m_columns.size(); ++i) {
        const QStringView v = m_book.valueView(row, m_columns[i]);
        m_fields[i].value = QString::fromRawData(v.data(), v.size());
        m_fields[i].format = m_book.numberFormat(row, m_columns[i]);
        m_fields[i].isText = m_book.isText(row, m_columns[i]);
    }
    return FieldsText(m_fields, m_options);
}

PayslipPlan PlanPayslips(const Workbook &book, int nameColumn, const QList<int> &columns,
                         const FieldOptions &o, const QSqlDatabase &db, const QString &corpId,
                         bool composeTexts)
{
    // Required before any reading: column 1, the chosen columns and the name column.
    book.requireFormulaResults(1, QList<int>(columns) << nameColumn);
    const MemberIndex dir = MemberIndex::Load(db, corpId);
    PayslipComposer composer(book, columns, o);
    PayslipPlan plan;
    plan.slips.reserve(book.rowCount());
    // Who each row stands for: a member's user id, or without a directory the trimmed name.
    QHash<QString, QList<int>> rowsOf;
    rowsOf.reserve(book.rowCount());
    QHash<int, QString> refusal; // row -> why
    int r = 2;
    for (; r <= book.rowCount(); ++r) {
        // An empty column 1, not trimmed, ends the rows.
        if (book.valueView(r, 1).isEmpty())
            break;
        Payslip p;
        p.row = r;
        p.name = book.value(r, nameColumn);
        // Without a directory the trimmed name is the recipient; with one, a refused row gets an
        // empty who and so is never counted among the duplicates.
        QString who = p.name.trimmed();
        if (!dir.isEmpty()) {
            const MemberMatch m = dir.match(p.name);
            if (!m.userId.isEmpty()) {
                p.fxUserId = m.userId;
                p.memberName = dir.nameOf(m.userId);
                who = m.userId;
            } else {
                refusal.insert(r, RefusalText(m, p.name));
                who.clear();
            }
        }
        if (!who.isEmpty())
            rowsOf[who] << r;
        // With composeTexts false the texts stay empty for the caller to fill.
        if (composeTexts)
            p.text = composer.text(r);
        plan.slips.append(std::move(p));
    }
    // The same stop report as in the distribution: rows with content in columns 1 to the widest
    // column read.
    if (r <= book.rowCount()) {
        plan.stopRow = r;
        int width = nameColumn;
        for (int c : columns)
            width = qMax(width, c);
        for (int after = r; after <= book.rowCount(); ++after)
            for (int c = 1; c <= width; ++c)
                if (!book.valueView(after, c).trimmed().isEmpty()) {
                    ++plan.rowsAfterStop;
                    break;
                }
    }
    for (const QList<int> &rows : std::as_const(rowsOf)) {
        if (rows.size() < 2)
            continue;
        // A member on a thousand rows is named with a few of them, not a thousand on each.
        QStringList numbers;
        // At most ten row numbers are named, then the total.
        for (int i = 0; i < qMin(int(rows.size()), 10); ++i)
            numbers << QString::number(rows[i]);
        if (rows.size() > 10)
            numbers << Texts::tr("…共%1行").arg(rows.size());
        // Every row from 2 was appended in order, so row r sits at slips[r - 2].
        const Payslip &first = plan.slips[rows.first() - 2];
        const QString member = first.fxUserId.isEmpty()
            ? first.name.trimmed()
            : QStringLiteral("%1 (%2)").arg(first.fxUserId, first.memberName);
        // Without a user id the rows share a name; with one they are the same member.
        const QString why = first.fxUserId.isEmpty()
            ? Texts::tr("同名: 第%1行都是\"%2\"").arg(numbers.join(QStringLiteral(", ")), member)
            : Texts::tr("重复: 第%1行都是成员 %2").arg(numbers.join(QStringLiteral(", ")), member);
        // Every row of the group is refused, the first as well.
        for (int row : rows)
            refusal.insert(row, why);
    }
    if (refusal.isEmpty())
        return plan;
    QList<Payslip> kept;
    kept.reserve(plan.slips.size() - refusal.size());
    // Both refused and kept rows stay in sheet order.
    for (Payslip &p : plan.slips) {
        if (const auto why = refusal.constFind(p.row); why != refusal.constEnd())
            plan.refused.append({p.row, p.name, *why});
        else
            kept.append(std::move(p));
    }
    plan.slips = std::move(kept);
    return plan;
}

QStringList RefusedLines(const QList<RefusedRow> &refused)
{
    QStringList lines;
    lines.reserve(refused.size());
    for (const RefusedRow &r : refused)
        lines << (r.row > 0 ? Texts::tr("第%1行 %2: %3").arg(r.row).arg(r.name.trimmed(), r.reason)
                            : Texts::tr("%1: %2").arg(r.name.trimmed(), r.reason));
    return lines;
}

QString StopText(int stopRow, int column, int rowsAfterStop)
{
    // No text when reading did not stop early or nothing follows the stop.
    if (stopRow <= 0 || rowsAfterStop <= 0)
        return {};
    return Texts::tr("第%1行第%2列为空, 处理到此结束: 自第%1行起还有%3行有内容, 未处理.")
        .arg(stopRow)
        .arg(column)
        .arg(rowsAfterStop);
}

QString ProjectRows::who(const QString &userId, const QString &name)
{
    // Members are keyed "@" plus the lower-cased user id, others "#" plus the trimmed, upper-cased
    // name, so an id never collides with a name: "Li " becomes "#LI".
    return userId.isEmpty() ? QLatin1Char('#') + name.trimmed().toUpper()
                            : QLatin1Char('@') + userId.toLower();
}

ProjectRows LoadProjectRows(const QSqlDatabase &db, int project, const MemberIndex &dir)
{
    ProjectRows rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ExecSql(q,
            QStringLiteral(
                "select Uniqid,Name,FxUserId,Status from SendSMS where uSendProject=? order by Uniqid"),
            {project});
    while (q.next()) {
        const QString name = q.value(1).toString();
        const QString stored = q.value(2).toString();
        // A stored member is that member; a row added by name is whom a send would take it for.
        QString userId = stored.isEmpty() ? dir.match(name).userId : dir.userId(stored);
        if (userId.isEmpty())
            userId = stored;
        const QString who = ProjectRows::who(userId, name);
        const int status = q.value(3).toInt();
        // Status 0 rows collect under untried in Uniqid order; any other status goes to tried,
        // where 1 replaces an earlier status and otherwise the first one seen stays (2 then 1
        // gives 1; 1 then 2 gives 1).
        if (status == 0)
            rows.untried[who] << q.value(0).toInt();
        else if (!rows.tried.contains(who) || status == 1)
            rows.tried.insert(who, status);
    }
    return rows;
}

QString AlreadyHasText(int status)
{
    // Status 1 and 3 have their own words; every other status is reported as a failed send.
    const QString state = status == 1 ? Texts::tr("已发送")
        : status == 3                 ? Texts::tr("结果未知")
                                      : Texts::tr("发送失败");
    return Texts::tr("已有收信人(%1), 未再添加: 如需再发一份, 请选择\"再发一份\"").arg(state);
}

int WritePayslips(const QSqlDatabase &db, int project, const QList<Payslip> &slips,
                  const std::function<bool(int)> &progress)
{
    // An empty corpId and again false; only the count written comes back.
    return WriteRecipients(db, project, QString(), slips, progress, false).written;
}

WriteOutcome WriteRecipients(const QSqlDatabase &db, int project, const QString &corpId,
                             const QList<Payslip> &slips, const std::function<bool(int)> &progress,
                             bool again)
{
    WriteOutcome out;
    const MemberIndex dir = MemberIndex::Load(db, corpId);
    InTransaction(db, [&] {
        // Read once, inside the transaction, before any write of this call.
        const ProjectRows existing = LoadProjectRows(db, project, dir);
        QSqlQuery add(db);
        QSqlQuery update(db);
        QSqlQuery del(db);
        QSqlQuery extra(db);
        for (const Payslip &p : slips) {
            // progress gets the count written so far, so skipped slips do not advance it.
            if (progress && !progress(out.written))
                break;
            const QString who = ProjectRows::who(p.fxUserId, p.name);
            const QList<int> untried = existing.untried.value(who);
            QVariant id;
            if (!untried.isEmpty()) {
                // An earlier run's row never tried: this run's content replaces it, and rows of the
                // same recipient it left twice go.
                id = untried.first();
                // Name is stored trimmed and PhoneNumber as the cell gave it, as on insert.
                ExecPrepared(
                    update,
                    QStringLiteral("Update SendSMS set Name=?,FxUserId=?,PhoneNumber=? where Uniqid=?"),
                    {p.name.trimmed(), p.fxUserId, p.name, id});
                for (int i = 0; i < untried.size(); ++i) {
                    ExecPrepared(del, QStringLiteral("Delete from SendSMS_Content_Excel where uSendSMS=?"),
                                 {untried[i]});
                    // The first untried row is kept; the others are deleted only while still at
                    // Status 0.
                    if (i > 0)
                        ExecSql(db, QStringLiteral("Delete from SendSMS where Uniqid=? and Status=0"),
                                {untried[i]});
                }
                ++out.replaced;
            } else if (existing.tried.contains(who) && !again) {
                out.skipped.append({p.row, p.name, AlreadyHasText(existing.tried.value(who))});
                continue;
            } else {
                ExecPrepared(add,
                             QStringLiteral("Insert Into SendSMS(uSendProject,Name,FxUserId,PhoneNumber,"
                                            "CurrentType,Tag,Status) values (?,?,?,?,0,1,0)"),
                             {project, p.name.trimmed(), p.fxUserId, p.name});
                // SQLite's last_insert_rowid on the same connection gives the id of the row just
                // inserted.
                id = QueryScalar(db, QStringLiteral("select last_insert_rowid()"));
            }
            // Each written slip gets exactly one content row, its text passed through InertTags.
            ExecPrepared(extra,
                         QStringLiteral("Insert Into SendSMS_Content_Excel(uSendSMS,ExcelText) values (?,?)"),
                         {id, InertTags(p.text)});
            ++out.written;
        }
    });
    return out;
}

} // namespace ExcelGuide

// Outcomes: no message gives a refusal; a picture drawn from the text needs nothing; a file or
// guide-picture message (imageType 2) gives a refusal; a keyword already in any of the five
// template texts needs nothing; content over the limit gives a refusal; otherwise the keyword is
// appended and saved.
ExcelGuide::KeywordAppend ExcelGuide::AppendExtraKeyword(const QSqlDatabase &db, int project)
{
    KeywordAppend result;
    // The current configuration row comes first, otherwise the earliest one.
    const int id = QueryScalar(db,
                               QStringLiteral("select uCurrentSendSMS_Content from _SMSConfig where "
                                              "uCurrentProject=? order by IsCurrent desc, Uniqid"),
                               {project})
                       .toInt();
    MessageFields m = LoadMessage(db, project, id);
    // An id of 0 is taken as no message.
    if (!m.id) {
        result.refusal = Texts::tr("当前方案没有消息: 请新建文本消息并在正文中加入{附加消息内容}.");
        return result;
    }
    const MessageKind kind = MessageKind(m.msgType);
    // A picture drawn from the text shows the extra content itself.
    if (kind == MessageKind::Image && m.imageType == 0)
        return result;
    // Guide pictures and files take their attachments' paths from the extra content.
    if (kind == MessageKind::File || kind == MessageKind::Image) {
        // Only imageType 2 among picture messages is refused; other picture types go on to the
        // keyword check.
        if (m.imageType == 2 || kind == MessageKind::File) {
            result.refusal =
                Texts::tr("当前消息是%1: 其附加消息内容是附件的位置, 不能带文本; "
                          "请新建文本消息并在正文中加入{附加消息内容}.")
                    .arg(kind == MessageKind::File ? Texts::tr("文件消息") : Texts::tr("向导图片消息"));
            return result;
        }
    }
    const MessageTemplates t = TemplatesOf(m);
    for (const QString *text : {&t.content, &t.title, &t.description, &t.author, &t.sourceUrl})
        if (text->contains(Keywords::ExtraContent))
            return result;
    // The limit counts the content plus the keyword: 8000 for MPNews, 800 for others, so content
    // already at the limit is always refused.
    const int limit = kind == MessageKind::MPNews ? 8000 : 800;
    if (m.content.size() + Keywords::ExtraContent.size() > limit) {
        result.refusal =
            Texts::tr("消息正文已有%1字 (最多%2字), 无法追加{附加消息内容}: 请缩短正文后自行加入.")
                .arg(m.content.size())
                .arg(limit);
        return result;
    }
    // Appended at the end of the content only, never to the title or other templates.
    m.content += Keywords::ExtraContent;
    SaveMessage(db, project, m);
    result.appended = true;
    return result;
}
