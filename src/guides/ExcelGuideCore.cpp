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

#include <QSqlQuery>
#include <algorithm>

namespace ExcelGuide {

namespace {
// The texts of this file, gathered by lupdate under the context "ExcelGuide".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ExcelGuide)
};
} // namespace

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
    for (const QChar c : format)
        if (c == QChar(0xFFE5) || c == QChar(0x00A5))
            return c;
    return {};
}
} // namespace

QString FieldValue(const QString &value, const QString &format, const FieldOptions &o, bool *skip,
                   bool isText)
{
    *skip = false;
    if (o.dropZero && (value.isEmpty() || (IsNumeric(value) && value.toDouble() == 0))) {
        *skip = true;
        return {};
    }
    if (!o.fixDigits || isText || !IsNumeric(value))
        return value;
    if (!value.contains(QLatin1Char('.')) && !format.contains(QLatin1Char('#'))
        && !format.contains(QLatin1Char('.')) && !format.contains(QLatin1Char('0')))
        return value;
    const double v = value.toDouble();
    if (format.contains(QLatin1Char('%'))) {
        const int dot = format.indexOf(QLatin1Char('.'));
        const int percent = format.indexOf(QLatin1Char('%'), qMax(dot, 0));
        const int decimals = dot < 0 || percent < 0 ? 0 : percent - dot - 1;
        return QString::number(v * 100, 'f', decimals) + QLatin1Char('%');
    }
    if (const QChar yuan = YuanSign(format); !yuan.isNull())
        return yuan + QString::number(v, 'f', o.digits);
    return QString::number(v, 'f', o.digits);
}

QString FieldsText(const QList<Field> &fields, const FieldOptions &o)
{
    const QString sep = SeparatorText(o.separator);
    QString out;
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

QString PreviewText(const SheetHeader &header, const QList<int> &columns, const FieldOptions &o)
{
    QList<Field> fields;
    for (int c : columns)
        if (c >= 1 && c <= header.titles.size())
            fields.append({header.titles[c - 1], header.sampleValues[c - 1], header.sampleFormats[c - 1],
                           header.sampleIsText.value(c - 1)});
    return FieldsText(fields, o);
}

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
        if (book.valueView(r, 1).isEmpty())
            break;
        Payslip p;
        p.row = r;
        p.name = book.value(r, nameColumn);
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
        if (composeTexts)
            p.text = composer.text(r);
        plan.slips.append(std::move(p));
    }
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
        for (int i = 0; i < qMin(int(rows.size()), 10); ++i)
            numbers << QString::number(rows[i]);
        if (rows.size() > 10)
            numbers << Texts::tr("…共%1行").arg(rows.size());
        const Payslip &first = plan.slips[rows.first() - 2];
        const QString member = first.fxUserId.isEmpty()
            ? first.name.trimmed()
            : QStringLiteral("%1 (%2)").arg(first.fxUserId, first.memberName);
        const QString why = first.fxUserId.isEmpty()
            ? Texts::tr("同名: 第%1行都是\"%2\"").arg(numbers.join(QStringLiteral(", ")), member)
            : Texts::tr("重复: 第%1行都是成员 %2").arg(numbers.join(QStringLiteral(", ")), member);
        for (int row : rows)
            refusal.insert(row, why);
    }
    if (refusal.isEmpty())
        return plan;
    QList<Payslip> kept;
    kept.reserve(plan.slips.size() - refusal.size());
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
    if (stopRow <= 0 || rowsAfterStop <= 0)
        return {};
    return Texts::tr("第%1行第%2列为空, 处理到此结束: 自第%1行起还有%3行有内容, 未处理.")
        .arg(stopRow)
        .arg(column)
        .arg(rowsAfterStop);
}

int WritePayslips(const QSqlDatabase &db, int project, const QList<Payslip> &slips,
                  const std::function<bool(int)> &progress)
{
    int written = 0;
    InTransaction(db, [&] {
        QSqlQuery add(db);
        QSqlQuery extra(db);
        for (const Payslip &p : slips) {
            if (progress && !progress(written))
                break;
            ExecPrepared(
                add,
                QStringLiteral("Insert Into SendSMS(uSendProject,Name,FxUserId,PhoneNumber,CurrentType,Tag,"
                               "Status) values (?,?,?,?,0,1,0)"),
                {project, p.name.trimmed(), p.fxUserId, p.name});
            const QVariant id = QueryScalar(db, QStringLiteral("select last_insert_rowid()"));
            ExecPrepared(extra,
                         QStringLiteral("Insert Into SendSMS_Content_Excel(uSendSMS,ExcelText) values (?,?)"),
                         {id, InertTags(p.text)});
            ++written;
        }
    });
    return written;
}

} // namespace ExcelGuide

ExcelGuide::KeywordAppend ExcelGuide::AppendExtraKeyword(const QSqlDatabase &db, int project)
{
    KeywordAppend result;
    const int id = QueryScalar(db,
                               QStringLiteral("select uCurrentSendSMS_Content from _SMSConfig where "
                                              "uCurrentProject=? order by IsCurrent desc, Uniqid"),
                               {project})
                       .toInt();
    MessageFields m = LoadMessage(db, project, id);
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
    const int limit = kind == MessageKind::MPNews ? 8000 : 800;
    if (m.content.size() + Keywords::ExtraContent.size() > limit) {
        result.refusal =
            Texts::tr("消息正文已有%1字 (最多%2字), 无法追加{附加消息内容}: 请缩短正文后自行加入.")
                .arg(m.content.size())
                .arg(limit);
        return result;
    }
    m.content += Keywords::ExtraContent;
    SaveMessage(db, project, m);
    result.appended = true;
    return result;
}
