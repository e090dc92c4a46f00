#pragma once

#include "data/Csv.h"

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The address-book fields of import and export, in their order: caption and column.
struct AddressField
{
    const char *column;
    const char *caption;
};
const QList<AddressField> &AddressFields();
// The field of a caption ("名称", "手机号码", …), -1 when none.
int AddressFieldOfCaption(const QString &caption);

// Import and export of the local address book as RFC 4180 CSV (the plain comma-separated files of
// earlier versions are what these rules read for plain values).
class AddressBookCsv
{
    Q_DECLARE_TR_FUNCTIONS(AddressBookCsv)
public:
    explicit AddressBookCsv(const QSqlDatabase &db);

    // The header line and one line per contact, for the chosen fields (indexes into AddressFields).
    QString exportText(const QList<int> &fields) const;

    // Which field each file column goes to (-1: not imported), from the header's captions; a field
    // named by two columns goes to the later one. ignored receives the other captions.
    static QList<int> mapHeader(const QStringList &header, QStringList *ignored = nullptr);

    struct ImportResult
    {
        int imported = 0;
        int skipped = 0; // rows whose fields are all empty
        QList<int> refused; // lines of rows without a name
        bool stopped = false;
        QString error; // empty when every line was read
    };
    // One contact per row after the header; a row whose fields are all empty is skipped, a row
    // without a name is refused (the others go in). stop is asked before each row. What went in
    // before a stop or an error stays.
    ImportResult import(const CsvTable &table, const QList<int> &mapping,
                        const std::function<bool(int done)> &stop = {}) const;
    ImportResult import(const QList<QStringList> &lines, const QList<int> &mapping,
                        const std::function<bool(int done)> &stop = {}) const
    {
        return import(CsvTable::of(lines), mapping, stop);
    }
    // "共成功导入…" with the skipped and refused rows, for the window's summary.
    static QString summary(const ImportResult &result);

private:
    QSqlDatabase m_db;
};
