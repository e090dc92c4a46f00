/*
 * Reads and writes the AddressBook table for the address-book window, passing contacts as
 * AddressContact values in AddressFields() order. Uniqid is selected as one extra column after
 * those fields. where() builds the filter and its bound values for both count() and page(), so the
 * total and the pages agree on what a search matches. Edits go through save, remove and the
 * password methods. mergeDuplicates rebuilds the whole table inside a transaction, keeping one row
 * per trimmed address.
 */
#include "contacts/AddressBookStore.h"

#include "contacts/AddressBookCsv.h"
#include "data/RandomHelpers.h"
#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// Every field column in AddressFields order; the selects append Uniqid after these, which
// ReadContacts relies on.
QString Columns()
{
    QStringList c;
    for (const AddressField &f : AddressFields())
        c << QString::fromLatin1(f.column);
    return c.join(QLatin1Char(','));
}

// Ids are integers joined into an "in" list; the set's arbitrary order does not matter there.
QString Ids(const QSet<int> &ids)
{
    QStringList s;
    for (int id : ids)
        s << QString::number(id);
    return s.join(QLatin1Char(','));
}

QList<AddressContact> ReadContacts(QSqlQuery &q)
{
    QList<AddressContact> out;
    const int n = int(AddressFields().size());
    while (q.next()) {
        AddressContact c;
        // Uniqid sits at index n (13), just after the field columns, because every select here
        // lists Columns() and then Uniqid.
        c.id = q.value(n).toInt();
        for (int i = 0; i < n; ++i)
            c.values << q.value(i).toString();
        out << c;
    }
    return out;
}
} // namespace

AddressBookStore::AddressBookStore(const QSqlDatabase &db)
    : m_db(db)
{
}

QString AddressBookStore::where(const AddressQuery &query, QVariantList &values) const
{
    // The constant true condition lets each filter be appended with " and".
    QString sql = QStringLiteral(" where 1=1");
    // Entries follow the Group enum order, with All at index 0 naming no column.
    static const char *const groups[] = {"", "Company", "Department", "office", "Post"};
    // The column is compared trimmed, so "Sales " and "Sales" both match a checked "Sales".
    if (query.group != AddressQuery::Group::All) {
        QStringList marks;
        for (const QString &v : query.groupValues) {
            marks << QStringLiteral("?");
            values << v;
        }
        // No value checked matches nothing, as an empty "in ()" list would.
        sql += marks.isEmpty()
            ? QStringLiteral(" and 1=0")
            : QStringLiteral(" and trim(%1) in (%2)")
                  .arg(QLatin1String(groups[int(query.group)]), marks.join(QLatin1Char(',')));
    }
    if (!query.keyword.isEmpty()) {
        // The keyword is a prefix. Backslash is escaped first, so the escapes added for % and _
        // are not doubled: "50%" becomes "50\%%".
        QString prefix = query.keyword;
        prefix.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        prefix += QLatin1Char('%');
        // The default scope searches Name and EmailAddress; AllColumns searches every field except
        // Password.
        QStringList columns {QStringLiteral("Name"), QStringLiteral("EmailAddress")};
        if (query.scope == AddressQuery::Scope::AllColumns) {
            columns.clear();
            for (const AddressField &f : AddressFields())
                if (qstrcmp(f.column, "Password") != 0)
                    columns << QString::fromLatin1(f.column);
        }
        // The same prefix is bound once per column, after any group values, matching the order of
        // the marks in the SQL.
        QStringList terms;
        for (const QString &c : columns) {
            terms << c + QStringLiteral(" like ? escape '\\'");
            values << prefix;
        }
        sql += QStringLiteral(" and (") + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    return sql;
}

int AddressBookStore::count(const AddressQuery &query) const
{
    QVariantList values;
    const QString w = where(query, values);
    return QueryScalar(m_db, QStringLiteral("select count(*) from AddressBook") + w, values).toInt();
}

QList<AddressContact> AddressBookStore::page(const AddressQuery &query, int page, int pageSize) const
{
    QVariantList values;
    const QString w = where(query, values);
    // limit and offset are bound last because they come last in the statement; a page below 1
    // counts as 1, and page 3 of 50 gives offset 100.
    values << pageSize << (qMax(1, page) - 1) * pageSize;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(q,
            QStringLiteral("select %1,Uniqid from AddressBook").arg(Columns()) + w
                + QStringLiteral(" order by Uniqid limit ? offset ?"),
            values);
    return ReadContacts(q);
}

QStringList AddressBookStore::groupValues(AddressQuery::Group group) const
{
    // Values are listed trimmed and distinct, matching the trim in where(), so a listed value
    // selects its rows.
    static const char *const groups[] = {"", "company", "department", "office", "post"};
    if (group == AddressQuery::Group::All)
        return {};
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(q,
            QStringLiteral("select distinct trim(%1) from AddressBook order by 1")
                .arg(QLatin1String(groups[int(group)])));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

AddressContact AddressBookStore::contact(int id) const
{
    QSqlQuery q(m_db);
    ExecSql(q, QStringLiteral("select %1,Uniqid from AddressBook where Uniqid=?").arg(Columns()), {id});
    const QList<AddressContact> found = ReadContacts(q);
    // An unknown id yields a default contact with id 0 and no values.
    return found.value(0);
}

int AddressBookStore::save(const AddressContact &c)
{
    QVariantList values;
    QStringList sets, marks;
    // Every field is written, with missing entries of a short list bound as empty strings; only
    // Password is trimmed.
    for (int i = 0; i < AddressFields().size(); ++i) {
        QString v = c.values.value(i);
        if (qstrcmp(AddressFields().at(i).column, "Password") == 0)
            v = v.trimmed();
        values << v;
        sets << QString::fromLatin1(AddressFields().at(i).column) + QStringLiteral("=?");
        marks << QStringLiteral("?");
    }
    // A nonzero id updates that row and is answered unchanged; a zero id inserts a row and answers
    // its lastInsertId.
    if (c.id) {
        values << c.id;
        ExecSql(m_db,
                QStringLiteral("update AddressBook set %1 where Uniqid=?").arg(sets.join(QLatin1Char(','))),
                values);
        return c.id;
    }
    QSqlQuery q(m_db);
    ExecSql(q,
            QStringLiteral("insert into AddressBook (%1) values (%2)")
                .arg(Columns(), marks.join(QLatin1Char(','))),
            values);
    return q.lastInsertId().toInt();
}

void AddressBookStore::remove(const QSet<int> &ids)
{
    // An empty set does nothing rather than running an empty "in ()" list.
    if (!ids.isEmpty())
        ExecSql(m_db, QStringLiteral("delete from AddressBook where Uniqid in (%1)").arg(Ids(ids)));
}

void AddressBookStore::removeAll()
{
    ExecSql(m_db, QStringLiteral("delete from AddressBook"));
}

int AddressBookStore::mergeDuplicates()
{
    int dropped = 0;
    InTransaction(m_db, [&] {
        // The count before the rebuild is needed to work out how many rows were dropped.
        const int before = QueryScalar(m_db, QStringLiteral("select count(*) from AddressBook")).toInt();
        // The new table is made by the statement that made the old one, so it keeps its columns,
        // defaults and its id column.
        const QString create =
            QueryScalar(
                m_db,
                QStringLiteral("select sql from sqlite_master where type='table' and name='AddressBook'"))
                .toString();
        // A table left by an earlier merge is removed first so that the rename can take its name.
        ExecSql(m_db, QStringLiteral("drop table if exists AddressBook_tmp"));
        ExecSql(m_db, QStringLiteral("alter table AddressBook rename to AddressBook_tmp"));
        ExecSql(m_db, create);
        // The first row of every trimmed address, in table order, trimmed; ids renumbered. The
        // column compares without case, and trim() would drop that: the grouping says it again.
        QStringList trimmed;
        for (const AddressField &f : AddressFields())
            trimmed << QStringLiteral("trim(%1)").arg(QLatin1String(f.column));
        // Keeps the lowest Uniqid of each trimmed address and renumbers the survivors 1..n in the
        // old order. With ids 2, 5 and 9, where 5 holds " a@x " like 2, rows 2 and 9 stay as 1 and
        // 2, and one row is dropped. Rows whose trimmed address is empty form a single group too.
        ExecSql(m_db,
                QStringLiteral("insert into AddressBook (%1,Uniqid) select %2,row_number() over (order by "
                               "Uniqid) from AddressBook_tmp where Uniqid in (select min(Uniqid) from "
                               "AddressBook_tmp group by trim(EmailAddress) collate nocase) order by Uniqid")
                    .arg(Columns(), trimmed.join(QLatin1Char(','))));
        dropped = before - QueryScalar(m_db, QStringLiteral("select count(*) from AddressBook")).toInt();
    });
    return dropped;
}

QHash<int, QString> AddressBookStore::generatePasswords(const QSet<int> &ids, int length, bool digits,
                                                        bool lower, bool upper, bool symbols)
{
    QSet<int> targets = ids;
    // An empty set means every contact in the table.
    if (targets.isEmpty()) {
        QSqlQuery q(m_db);
        ExecSql(q, QStringLiteral("select Uniqid from AddressBook"));
        while (q.next())
            targets.insert(q.value(0).toInt());
    }
    QHash<int, QString> out;
    InTransaction(m_db, [&] {
        QSqlQuery q(m_db);
        for (int id : std::as_const(targets)) {
            // The length is clamped to 3..36, so 50 gives 36 and 1 gives 3; each contact gets its
            // own password.
            const QString password = RandomString(qBound(3, length, 36), digits, lower, upper, symbols);
            ExecPrepared(q, QStringLiteral("update AddressBook set Password=? where Uniqid=?"),
                         {password, id});
            out.insert(id, password);
        }
    });
    return out;
}

void AddressBookStore::clearPasswords(const QSet<int> &ids)
{
    // An empty set clears the password of every contact.
    if (ids.isEmpty())
        ExecSql(m_db, QStringLiteral("update AddressBook set Password=''"));
    else
        ExecSql(m_db,
                QStringLiteral("update AddressBook set Password='' where Uniqid in (%1)").arg(Ids(ids)));
}
