#include "guides/ExcelGuideCore.h"

#include "data/SqlHelpers.h"
#include "data/TextHelpers.h"
#include "workbook/Workbook.h"

#include <QHash>
#include <QSet>

#include <QSqlQuery>
#include <algorithm>

namespace ExcelGuide {

QString SeparatorText(const QString &choice)
{
    return choice == QStringLiteral("<换行>") ? QStringLiteral("\r\n") : choice;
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

namespace {

// The directory's members by user id and by name (a name maps to every user id carrying it).
struct Directory
{
    QHash<QString, QString> byUserId; // lower-cased user id -> user id
    QHash<QString, QStringList> byName;
};

Directory LoadDirectory(const QSqlDatabase &db, const QString &corpId)
{
    Directory d;
    if (corpId.isEmpty())
        return d;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ExecSql(q, QStringLiteral("select userid,name from wx_userlist where isdel=0 and corpid=?"), {corpId});
    while (q.next()) {
        const QString id = q.value(0).toString();
        d.byUserId.insert(id.toLower(), id);
        QStringList &ids = d.byName[q.value(1).toString().trimmed()];
        if (!ids.contains(id))
            ids << id;
    }
    return d;
}

} // namespace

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
    const Directory dir = LoadDirectory(db, corpId);
    PayslipComposer composer(book, columns, o);
    PayslipPlan plan;
    plan.slips.reserve(book.rowCount());
    QHash<QString, int> rowsOfName;
    rowsOfName.reserve(book.rowCount());
    for (int r = 2; r <= book.rowCount(); ++r) {
        if (book.valueView(r, 1).isEmpty())
            break;
        Payslip p;
        p.row = r;
        p.name = book.value(r, nameColumn);
        if (composeTexts)
            p.text = composer.text(r);
        const QString key = p.name.trimmed();
        if (!dir.byUserId.isEmpty()) {
            if (const auto id = dir.byUserId.constFind(key.toLower()); id != dir.byUserId.constEnd())
                p.fxUserId = *id;
            else if (const auto ids = dir.byName.constFind(key);
                     ids != dir.byName.constEnd() && ids->size() == 1)
                p.fxUserId = ids->first();
        }
        ++rowsOfName[key];
        plan.slips.append(std::move(p));
    }
    QSet<QString> reported;
    const auto refused = [&](const Payslip &p) {
        const QString key = p.name.trimmed();
        const bool sharedRow = rowsOfName.value(key) > 1;
        const bool sharedMember = p.fxUserId.isEmpty() && dir.byName.value(key).size() > 1;
        if (!sharedRow && !sharedMember)
            return false;
        ++plan.refusedRows;
        if (!reported.contains(key)) {
            reported.insert(key);
            plan.ambiguous << key;
        }
        return true;
    };
    plan.slips.erase(std::remove_if(plan.slips.begin(), plan.slips.end(), refused), plan.slips.end());
    return plan;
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
                         {id, p.text});
            ++written;
        }
    });
    return written;
}

} // namespace ExcelGuide

#include "messaging/Keywords.h"
#include "messaging/MessageContent.h"

bool ExcelGuide::AppendExtraKeyword(const QSqlDatabase &db, int project)
{
    const int id = QueryScalar(db,
                               QStringLiteral("select uCurrentSendSMS_Content from _SMSConfig where "
                                              "uCurrentProject=? order by IsCurrent desc, Uniqid"),
                               {project})
                       .toInt();
    MessageFields m = LoadMessage(db, project, id);
    if (!m.id || m.msgType != 0 || m.content.contains(Keywords::ExtraContent))
        return false;
    m.content += Keywords::ExtraContent;
    SaveMessage(db, project, m);
    return true;
}

namespace ExcelGuide {

int PendingCount(const QSqlDatabase &db, int project)
{
    return QueryScalar(db, QStringLiteral("Select count(*) From SendSMS where uSendProject=? and Status<>1"),
                       {project})
        .toInt();
}

QString DuplicatePendingName(const QSqlDatabase &db, int project)
{
    return QueryScalar(
               db,
               QStringLiteral("Select name From SendSMS where uSendProject=? and Status<>1 group by name "
                              "having count(*)>1"),
               {project})
        .toString();
}

namespace {

struct Candidate
{
    QString key; // the name as the list shows it
    QString compare; // upper-cased, trimmed
    QString userId; // upper-cased; empty when unknown
    int sendSmsId = 0;
};

bool RuleMatches(int rule, const QString &cell, const QString &compare)
{
    switch (rule) {
    case 1:
        return cell.contains(compare);
    case 2:
        return !cell.contains(compare);
    case 3:
        return compare.contains(cell);
    case 4:
        return !compare.contains(cell);
    default:
        return cell == compare;
    }
}

} // namespace

DistributionResult Distribute(const Workbook &book, const DistributionOptions &o, const QSqlDatabase &db,
                              int project, const QString &corpId,
                              const std::function<bool(int, int)> &progress)
{
    book.requireFormulaResults(o.keyColumn, o.columns);
    const QString dept = QStringLiteral("${DEPT}");
    // The sheet, once: each row's upper-cased key and its text, up to the first empty key.
    QStringList titles;
    for (int c : o.columns)
        titles << book.value(1, c);
    QStringList keys;
    QStringList texts;
    QHash<QString, QList<int>> rowsOfKey;
    QList<Field> fields(o.columns.size());
    for (int i = 0; i < o.columns.size(); ++i)
        fields[i].title = titles[i];
    for (int r = 2; r <= book.rowCount(); ++r) {
        const QString key = book.value(r, o.keyColumn);
        if (key.isEmpty())
            break;
        for (int i = 0; i < o.columns.size(); ++i) {
            const QStringView v = book.valueView(r, o.columns[i]);
            fields[i].value = QString::fromRawData(v.data(), v.size());
            fields[i].format = book.numberFormat(r, o.columns[i]);
            fields[i].isText = book.isText(r, o.columns[i]);
        }
        rowsOfKey[key.toUpper()] << int(keys.size());
        keys << key.toUpper();
        texts << FieldsText(fields, o.fields);
    }

    const Directory dir = LoadDirectory(db, corpId);
    // The project's pending recipients by trimmed name (several when names repeat).
    QHash<QString, QList<int>> pendingByName;
    QList<Candidate> candidates;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        ExecSql(q,
                QStringLiteral("Select Name,Uniqid,FxUserId from SendSMS where uSendProject=? and Status<>1 "
                               "order by Uniqid"),
                {project});
        while (q.next()) {
            const QString name = q.value(0).toString().trimmed();
            pendingByName[name] << q.value(1).toInt();
            if (o.source == 0)
                candidates.append(
                    {name, name.toUpper(), q.value(2).toString().toUpper(), q.value(1).toInt()});
        }
    }
    if (o.source == 1) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const QString where = o.restriction == 0 ? QStringLiteral(" where Name not like '${DEPT}%'")
            : o.restriction == 1                 ? QStringLiteral(" where Name like '${DEPT}%'")
                                                 : QString();
        ExecSql(q, QStringLiteral("Select Name from Temp_SendSMS") + where);
        while (q.next()) {
            const QString raw = q.value(0).toString();
            const bool isDept = raw.contains(dept);
            QString name = raw.trimmed();
            name.remove(dept);
            QString userId;
            if (!isDept) {
                const QStringList ids = dir.byName.value(name);
                if (ids.size() == 1)
                    userId = ids.first().toUpper();
            }
            candidates.append({name, name.toUpper(), userId, 0});
        }
    }

    // A name is shared when two recipients of the project or two members of the directory carry it.
    QHash<QString, int> candidateNames;
    for (const Candidate &c : std::as_const(candidates))
        ++candidateNames[c.compare];
    const auto shared = [&](const Candidate &c) {
        return (o.source == 0 && candidateNames.value(c.compare) > 1) || pendingByName.value(c.key).size() > 1
            || dir.byName.value(c.key).size() > 1;
    };

    DistributionResult result;
    QSet<QString> reported;
    InTransaction(db, [&] {
        QSqlQuery del(db);
        QSqlQuery ins(db);
        for (int i = 0; i < candidates.size(); ++i) {
            if (progress && !progress(i, int(candidates.size()))) {
                result.stopped = true;
                break;
            }
            const Candidate &c = candidates[i];
            if (c.compare.isEmpty())
                continue;
            const bool ambiguous = shared(c);
            // Rows by user id always count; rows by name only for a name nobody else carries.
            QList<int> rows;
            if (!c.userId.isEmpty())
                rows = rowsOfKey.value(c.userId);
            if (!ambiguous) {
                if (o.rule == 0) {
                    rows += rowsOfKey.value(c.compare);
                } else {
                    for (int r = 0; r < keys.size(); ++r)
                        if (RuleMatches(o.rule, keys[r], c.compare))
                            rows << r;
                }
            }
            if (rows.isEmpty()) {
                if (ambiguous && !reported.contains(c.key)) {
                    reported.insert(c.key);
                    result.ambiguous << c.key;
                }
                continue;
            }
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            QString text;
            for (int r : std::as_const(rows))
                text += texts[r];

            int id = c.sendSmsId;
            if (!id) {
                const QList<int> ids = pendingByName.value(c.key);
                if (!ids.isEmpty()) {
                    id = ids.first();
                } else {
                    QSqlQuery add(db);
                    ExecSql(add,
                            QStringLiteral(
                                "Insert Into SendSMS(uSendProject,Name,FxUserId,PhoneNumber,CurrentType,"
                                "Tag,Status) values (?,?,?,?,0,1,0)"),
                            {project, c.key,
                             c.userId.isEmpty() ? QString() : dir.byUserId.value(c.userId.toLower()), c.key});
                    id = add.lastInsertId().toInt();
                    pendingByName[c.key] << id;
                    ++result.added;
                }
            }
            if (o.append) {
                QString before;
                QSqlQuery again(db);
                ExecSql(again,
                        QStringLiteral(
                            "Select ExcelText from SendSMS_Content_Excel Where uSendSMS=? order by Uniqid"),
                        {id});
                while (again.next())
                    before += again.value(0).toString();
                text = before + text;
            }
            ExecPrepared(del, QStringLiteral("Delete from SendSMS_Content_Excel where uSendSMS=?"), {id});
            ExecPrepared(ins,
                         QStringLiteral("Insert Into SendSMS_Content_Excel(uSendSMS,ExcelText) values (?,?)"),
                         {id, text});
            ++result.written;
        }
    });
    return result;
}

} // namespace ExcelGuide
