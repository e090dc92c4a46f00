#pragma once

#include "guides/ExcelGuideCore.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Workbook;

namespace ExcelGuide {

// The payslip guide's import mode: which workbook column fills which business-data field
// (0: none). Every other chosen column goes into the content, laid out as a payslip's fields are.
struct ImportColumns
{
    int start = 0;
    int expire = 0;
    int tag = 0;
    int title = 0;
    int userId = 0;
    int userName = 0;
    QList<int> all() const { return {start, expire, tag, title, userId, userName}; }
};

// One data row for the import's preview.
struct ImportedRow
{
    int row = 0; // sheet row
    QString start;
    QString expire;
    QString tag;
    QString title;
    QString userId;
    QString userName;
    QString content;
};

class ImportFields
{
    Q_DECLARE_TR_FUNCTIONS(ImportFields)
public:
    // The fields' captions in the order of ImportColumns, as the import's preview names them.
    static QStringList captions();
    // The columns whose row-1 titles name a field (its caption, or a short form such as "开始时间").
    static ImportColumns suggest(const QStringList &titles);
};

// Reads the rows from sheet row 2 up to the first row whose column 1 is empty. progress(done,
// total) is called before each row and returns false to stop: the rows read so far are returned.
QList<ImportedRow> ReadImportRows(const Workbook &book, const ImportColumns &fields,
                                  const QList<int> &columns, const FieldOptions &o,
                                  const std::function<bool(int, int)> &progress = {});

} // namespace ExcelGuide
