#include "contacts/AddressBookCsv.h"

#include "data/Csv.h"
#include "data/SqlHelpers.h"
#include "link/TextError.h"

#include <QSqlQuery>
#include <QStringEncoder>
#include <QVariant>

const QList<AddressField> &AddressFields()
{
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
    for (int f : fields) {
        captions << QString::fromUtf8(AddressFields().at(f).caption);
        columns << QString::fromLatin1(AddressFields().at(f).column);
    }
    QString text = CsvLine(captions);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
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
        mapping[i] = field;
    }
    return mapping;
}

AddressBookCsv::ImportResult AddressBookCsv::import(const QList<QStringList> &lines,
                                                    const QList<int> &mapping,
                                                    const std::function<bool(int)> &stop) const
{
    ImportResult result;
    QStringList columns;
    QList<int> sources;
    for (int i = 0; i < mapping.size(); ++i)
        if (mapping.at(i) >= 0) {
            columns << QString::fromLatin1(AddressFields().at(mapping.at(i)).column);
            sources << i;
        }
    if (columns.isEmpty()) {
        result.error = tr("请映射字段.");
        return result;
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("Insert Into AddressBook (%1) values (%2)")
                            .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    BeginTransaction(m_db);
    QSqlQuery q(m_db);
    for (qsizetype n = 1; n < lines.size(); ++n) {
        if (stop && stop(result.imported)) {
            result.stopped = true;
            break;
        }
        QVariantList values;
        for (int source : std::as_const(sources))
            values << lines.at(n).value(source); // a short line leaves the rest empty
        try {
            ExecPrepared(q, sql, values);
        } catch (const TextError &e) {
            result.error = e.text();
            break;
        }
        ++result.imported;
    }
    CommitTransaction(m_db);
    return result;
}
