/*
 * Moves address-book contacts between the AddressBook table and CSV text, with AddressFields() as
 * the shared list of thirteen column/caption pairs whose positions serve as field indexes. Export
 * selects the chosen columns ordered by Uniqid and writes a caption line followed by one CsvLine
 * per contact. Import depends on a mapping from file columns to field indexes, which mapHeader
 * builds by matching captions. It then inserts every data row through one prepared statement
 * inside a single transaction and collects counts. summary turns that result into the text shown
 * to the user.
 */
#include "contacts/AddressBookCsv.h"

#include "data/Csv.h"
#include "data/SqlHelpers.h"
#include "link/TextError.h"

#include <QSqlQuery>
#include <QStringEncoder>
#include <QVariant>

const QList<AddressField> &AddressFields()
{
    // Position is the field index used by import, export and AddressBookStore: index 0 must stay
    // Name, which import requires, and index 3 is the address that AddressContact::address()
    // reads.
    static const QList<AddressField> fields {
        {"Name", QT_TRANSLATE_NOOP("AddressBookCsv", "名称")},
        {"Aliasname", QT_TRANSLATE_NOOP("AddressBookCsv", "别名")},
        {"Gender", QT_TRANSLATE_NOOP("AddressBookCsv", "性别")},
        {"EmailAddress", QT_TRANSLATE_NOOP("AddressBookCsv", "手机号码")},
        {"CountryRegion", QT_TRANSLATE_NOOP("AddressBookCsv", "国家/地区")},
        {"StateProvince", QT_TRANSLATE_NOOP("AddressBookCsv", "省/市")},
        {"City", QT_TRANSLATE_NOOP("AddressBookCsv", "市/县")},
        {"Post", QT_TRANSLATE_NOOP("AddressBookCsv", "职位")},
        {"Company", QT_TRANSLATE_NOOP("AddressBookCsv", "公司")},
        {"Department", QT_TRANSLATE_NOOP("AddressBookCsv", "部门")},
        {"office", QT_TRANSLATE_NOOP("AddressBookCsv", "办公室")},
        {"Tel", QT_TRANSLATE_NOOP("AddressBookCsv", "电话")},
        {"Password", QT_TRANSLATE_NOOP("AddressBookCsv", "密码")},
    };
    return fields;
}

int AddressFieldOfCaption(const QString &caption)
{
    // Captions compare exactly against the untranslated UTF-8 source text, ignoring only
    // surrounding whitespace: " 名称 " gives 0, while "Name" gives -1.
    const QString c = caption.trimmed();
    for (int i = 0; i < AddressFields().size(); ++i)
        if (c == QString::fromUtf8(AddressFields().at(i).caption))
            return i;
    return -1;
}

AddressBookCsv::AddressBookCsv(const QSqlDatabase &db)
    : m_db(db)
{
}

QString AddressBookCsv::exportText(const QList<int> &fields) const
{
    QStringList captions, columns;
    // Each index must lie within AddressFields(); captions and columns stay in the caller's order,
    // so the header and each value line line up.
    for (int f : fields) {
        captions << QString::fromUtf8(AddressFields().at(f).caption);
        columns << QString::fromLatin1(AddressFields().at(f).column);
    }
    // The caption line is written even when the table is empty, giving a one-line file.
    QString text = CsvLine(captions);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Column names come from AddressFields rather than from the caller, so only indexes choose
    // what reaches the SQL text.
    ExecSql(q,
            QStringLiteral("select %1 from AddressBook order by Uniqid").arg(columns.join(QLatin1Char(','))));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << q.value(i).toString();
        text += CsvLine(values);
    }
    return text;
}

QList<int> AddressBookCsv::mapHeader(const QStringList &header, QStringList *ignored)
{
    QList<int> mapping(header.size(), -1);
    for (int i = 0; i < header.size(); ++i) {
        const int field = AddressFieldOfCaption(header.at(i));
        if (field < 0) {
            if (ignored)
                *ignored << header.at(i);
            continue;
        }
        // The later column naming the same field takes it.
        for (int &m : mapping)
            if (m == field)
                m = -1;
        // Header {"名称", "X", "名称"} traces to mapping {-1, -1, 0}, with "X" added to ignored.
        mapping[i] = field;
    }
    return mapping;
}

AddressBookCsv::ImportResult AddressBookCsv::import(const CsvTable &table, const QList<int> &mapping,
                                                    const std::function<bool(int)> &stop) const
{
    ImportResult result;
    QStringList columns;
    QList<int> sources;
    int nameSource = -1;
    // Only mapped columns enter the insert; sources records which file column feeds each one, and
    // nameSource the column mapped to field 0.
    for (int i = 0; i < mapping.size(); ++i)
        if (mapping.at(i) >= 0) {
            columns << QString::fromLatin1(AddressFields().at(mapping.at(i)).column);
            sources << i;
            if (mapping.at(i) == 0)
                nameSource = i;
        }
    // Both checks return before the transaction opens, so a bad mapping writes nothing.
    if (columns.isEmpty()) {
        result.error = tr("请映射字段.");
        return result;
    }
    if (nameSource < 0) {
        result.error = tr("请映射\"名称\"字段: 每个联系人都需要名称.");
        return result;
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("Insert Into AddressBook (%1) values (%2)")
                            .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    BeginTransaction(m_db);
    QSqlQuery q(m_db);
    // Row 0 is the header line, so data starts at index 1.
    for (qsizetype n = 1; n < table.rows.size(); ++n) {
        // stop receives the number imported so far and is asked before every row, so answering
        // true at 0 imports nothing.
        if (stop && stop(result.imported)) {
            result.stopped = true;
            break;
        }
        const QStringList &row = table.rows.at(n);
        if (CsvTable::isBlank(row)) {
            ++result.skipped;
            continue;
        }
        if (row.value(nameSource).trimmed().isEmpty()) {
            result.refused << table.lines.value(n, int(n) + 1);
            continue;
        }
        QVariantList values;
        for (int source : std::as_const(sources))
            values << row.value(source); // a short line leaves the rest empty
        try {
            ExecPrepared(q, sql, values);
        } catch (const TextError &e) {
            // The failing line is named and the loop ends; rows inserted before it still get
            // committed below.
            result.error = tr("第 %1 行: ").arg(table.lines.value(n, int(n) + 1)) + e.text();
            break;
        }
        ++result.imported;
    }
    // The commit also runs after a stop or an error, which is why earlier rows stay.
    CommitTransaction(m_db);
    return result;
}

QString AddressBookCsv::summary(const ImportResult &r)
{
    QString text = tr("共成功导入") + QString::number(r.imported) + tr(" 条记录");
    if (r.skipped)
        text += tr("，跳过 %1 个空行").arg(r.skipped);
    if (!r.refused.isEmpty()) {
        QStringList lines;
        // At most twenty line numbers are listed: with 25 refused rows, the text counts 25 and
        // lists twenty numbers followed by "…".
        for (int line : r.refused.mid(0, 20))
            lines << QString::number(line);
        if (r.refused.size() > 20)
            lines << QStringLiteral("…");
        text += tr("，拒绝 %1 行 (没有名称: 第 %2 行)")
                    .arg(r.refused.size())
                    .arg(lines.join(QStringLiteral(", ")));
    }
    return text;
}
