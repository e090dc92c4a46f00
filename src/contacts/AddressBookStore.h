#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

class Prompt;

// One contact of the local address book: the thirteen fields in AddressFields() order and its id.
struct AddressContact
{
    int id = 0;
    QStringList values; // Name … Password

    QString name() const { return values.value(0); }
    QString address() const { return values.value(3); }
};

// What the address book lists: a prefix in the name and address (or in every column), within the
// checked values of one grouping column.
struct AddressQuery
{
    enum class Scope { NameAndAddress, AllColumns };
    enum class Group { All, Company, Department, Office, Post };
    QString keyword;
    Scope scope = Scope::NameAndAddress;
    Group group = Group::All;
    QStringList groupValues;
};

// The local address book's data: search with pages, groups, add/edit/delete, merging rows with the
// same address, and random passwords. Values are bound, never pasted into SQL.
class AddressBookStore
{
    Q_DECLARE_TR_FUNCTIONS(AddressBookStore)
public:
    explicit AddressBookStore(const QSqlDatabase &db);

    int count(const AddressQuery &query) const;
    QList<AddressContact> page(const AddressQuery &query, int page, int pageSize) const;
    QStringList groupValues(AddressQuery::Group group) const;

    AddressContact contact(int id) const;
    // A new contact (id 0) or an update; the name must not be empty. Answers the id.
    int save(const AddressContact &contact);
    void remove(const QSet<int> &ids);
    void removeAll();
    // Keeps the first contact of every address (table order) and renumbers; the old table stays
    // as AddressBook_tmp until the next merge. Answers how many rows were dropped.
    int mergeDuplicates();
    // New random passwords for these contacts (all when ids is empty); answers them by id.
    QHash<int, QString> generatePasswords(const QSet<int> &ids, int length, bool digits, bool lower,
                                          bool upper, bool symbols);
    void clearPasswords(const QSet<int> &ids); // all when empty

private:
    QString where(const AddressQuery &query, QVariantList &values) const;

    QSqlDatabase m_db;
};
