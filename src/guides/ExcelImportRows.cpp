/*
 * Maps a sheet's row-1 titles to the import's business-data fields and reads each data row into an
 * ImportedRow for the import preview. Each ImportedRow takes its content from PayslipComposer,
 * built from the columns chosen for the content. ReadImportRows first checks that every cell it
 * will read has a formula result, then walks the data rows in sheet order.
 */
#include "guides/ExcelImportRows.h"

#include "workbook/Workbook.h"

namespace ExcelGuide {

QStringList ImportFields::captions()
{
    return {tr("有效开始日期"), tr("有效结束日期"),       tr("交互标签"),
            tr("标题"),         tr("数据归属ID(成员ID)"), tr("数据归属(成员姓名)")};
}

// Each field takes the first column whose trimmed title equals one of its words, ignoring case,
// and stays 0 when none does; for example titles {"姓名", "开始时间"} give userName 1 and start 2.
ImportColumns ImportFields::suggest(const QStringList &titles)
{
    // The captions, and the words a sheet made by hand is likely to use instead.
    const QList<QStringList> words = {
        {tr("有效开始日期"), tr("有效开始时间"), tr("开始日期"), tr("开始时间"), tr("开始")},
        {tr("有效结束日期"), tr("有效结束时间"), tr("结束日期"), tr("结束时间"), tr("结束")},
        {tr("交互标签"), tr("标签")},
        {tr("标题")},
        {tr("数据归属ID(成员ID)"), tr("成员ID"), tr("帐号"), tr("账号"), QStringLiteral("userid")},
        {tr("数据归属(成员姓名)"), tr("成员姓名"), tr("姓名")}};
    // Columns are stored as c + 1, so a 0 left here means no column; the inner loop stops at a
    // field's first match.
    int found[6] = {0, 0, 0, 0, 0, 0};
    for (int f = 0; f < 6; ++f)
        for (int c = 0; c < titles.size() && !found[f]; ++c)
            if (words[f].contains(titles[c].trimmed(), Qt::CaseInsensitive))
                found[f] = c + 1;
    ImportColumns out;
    out.start = found[0];
    out.expire = found[1];
    out.tag = found[2];
    out.title = found[3];
    out.userId = found[4];
    out.userName = found[5];
    return out;
}

QList<ImportedRow> ReadImportRows(const Workbook &book, const ImportColumns &fields,
                                  const QList<int> &columns, const FieldOptions &o,
                                  const std::function<bool(int, int)> &progress)
{
    // The content columns plus every mapped field column are checked in one call, before any row
    // is read, so a formula saved without its result stops the read before anything is returned.
    QList<int> read = columns;
    for (int c : fields.all())
        if (c > 0)
            read << c;
    book.requireFormulaResults(1, read);
    PayslipComposer composer(book, columns, o);
    // An unmapped field (column 0) reads as an empty string.
    const auto cell = [&book](int row, int column) {
        return column > 0 ? book.value(row, column).trimmed() : QString();
    };
    QList<ImportedRow> rows;
    // total counts the rows below the title row, 0 for an empty sheet; progress is given the
    // number of rows already read.
    const int total = qMax(0, book.rowCount() - 1);
    for (int r = 2; r <= book.rowCount(); ++r) {
        if (progress && !progress(r - 2, total))
            break;
        // The first empty column 1 ends the read, even when later rows hold data.
        if (book.valueView(r, 1).isEmpty())
            break;
        ImportedRow row;
        row.row = r;
        row.start = cell(r, fields.start);
        row.expire = cell(r, fields.expire);
        row.tag = cell(r, fields.tag);
        row.title = cell(r, fields.title);
        row.userId = cell(r, fields.userId);
        row.userName = cell(r, fields.userName);
        row.content = composer.text(r);
        rows << row;
    }
    return rows;
}

} // namespace ExcelGuide
