/*
 * Counts, pages, exports and deletes rows of the local history table, filtered by a whole-day date
 * range and an optional literal keyword in one column. where builds the shared condition and its
 * bound values, so count, page and all select the same rows. ReadRows turns each result into
 * HistoryRow values, using one fixed column order. remove deletes the rows in a transaction and
 * only afterwards deletes the picture files those rows named, limited to files inside the
 * store-data folder.
 */
#include "records/HistoryStore.h"

#include "data/Csv.h"
#include "data/SqlHelpers.h"
#include "data/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

HistoryStore::HistoryStore(const QSqlDatabase &db, const QString &storeDataFolder)
    : m_db(db)
    , m_storeData(storeDataFolder)
{
}

QString HistoryStore::where(const HistoryFilter &f, QVariantList &values) const
{
    // The range runs from the begin day at 00:00:00 to the end day at 23:59:59, compared as text,
    // so both days are included in full.
    QString sql = QStringLiteral(" where ddatetime between ? and ?");
    values << f.begin.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")
           << f.end.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59");
    if (!f.keyword.isEmpty()) {
        static const char *const columns[] = {"fromname", "toname", "content"};
        QString literal = f.keyword;
        literal.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        // The field is clamped to 0..2, so a value above 2 searches content and one below 0
        // searches the sender. Only the column name is spliced into the SQL; the keyword is bound.
        sql += QStringLiteral(" and %1 like ? escape '\\'")
                   .arg(QLatin1String(columns[qBound(0, int(f.field), 2)]));
        values << QLatin1Char('%') + literal + QLatin1Char('%');
    }
    return sql;
}

int HistoryStore::count(const HistoryFilter &filter) const
{
    QVariantList values;
    const QString w = where(filter, values);
    return QueryScalar(m_db, QStringLiteral("select count(*) from history") + w, values).toInt();
}

namespace {
QList<HistoryRow> ReadRows(QSqlQuery &q)
{
    QList<HistoryRow> rows;
    while (q.next()) {
        HistoryRow r;
        r.id = q.value(0).toInt();
        // Rows written by older versions may carry a "T" or milliseconds.
        r.time = q.value(1).toString().replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
        r.from = q.value(2).toString();
        r.to = q.value(3).toString();
        r.content = q.value(4).toString();
        r.runId = q.value(5).toInt();
        r.msgid = q.value(6).toString();
        r.recallState = q.value(7).toInt();
        r.recallReason = q.value(8).toString();
        rows << r;
    }
    return rows;
}
} // namespace

QList<HistoryRow> HistoryStore::page(const HistoryFilter &filter, int page) const
{
    QVariantList values;
    const QString w = where(filter, values);
    // Pages below 1 count as the first. Ordering by time and then id keeps paging stable when
    // several rows share a time.
    values << kPageSize << (qMax(1, page) - 1) * kPageSize;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(
        q,
        QStringLiteral("select uniqid,ddatetime,fromname,toname,content,RunId,MsgId,RecallState,RecallReason "
                       "from history")
            + w + QStringLiteral(" order by ddatetime, uniqid limit ? offset ?"),
        values);
    return ReadRows(q);
}

QList<HistoryRow> HistoryStore::all(const HistoryFilter &filter) const
{
    QVariantList values;
    const QString w = where(filter, values);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(
        q,
        QStringLiteral("select uniqid,ddatetime,fromname,toname,content,RunId,MsgId,RecallState,RecallReason "
                       "from history")
            + w + QStringLiteral(" order by ddatetime, uniqid"),
        values);
    return ReadRows(q);
}

int HistoryStore::remove(const QSet<int> &ids)
{
    QStringList files;
    InTransaction(m_db, [&] {
        for (int id : ids) {
            // The content is read before the delete because the picture path comes from it. A
            // missing id gives empty content, and its delete removes nothing.
            const QString content =
                QueryScalar(m_db, QStringLiteral("select content from history where uniqid=?"), {id})
                    .toString();
            ExecSql(m_db, QStringLiteral("delete from history where uniqid=?"), {id});
            if (content.contains(QStringLiteral("#图片消息#")))
                files << Between(content, QStringLiteral("<image>"), QStringLiteral("</image>")).trimmed();
        }
    });
    // Only after the rows are gone, and only what lies inside StoreData.
    const QString store = QDir(m_storeData).canonicalPath();
    int removed = 0;
    for (const QString &f : std::as_const(files)) {
        const QFileInfo info(f);
        // Empty paths, an unresolvable store folder and files already gone are skipped.
        if (f.isEmpty() || store.isEmpty() || !info.exists())
            continue;
        // Canonical paths resolve links and "..". The added slash stops a sibling folder whose
        // name merely starts with the store folder's name from matching.
        const QString path = info.canonicalFilePath();
        if (path.startsWith(store + QLatin1Char('/')) && QFile::remove(path))
            ++removed;
    }
    return removed;
}

QString HistoryStore::csv(const QList<HistoryRow> &rows)
{
    QString text = CsvLine({tr("日期"), tr("发信人"), tr("收信人"), tr("消息内容"), tr("编号")});
    for (const HistoryRow &r : rows)
        text += CsvLine({r.time, r.from, r.to, r.content, QString::number(r.id)});
    return text;
}

QString HistoryStore::details(const HistoryRow &row)
{
    // Every line ends in CRLF, the last one included.
    const QString crlf = QStringLiteral("\r\n");
    return tr("[日    期]：") + row.time + crlf + tr("[发 信 人]：") + row.from + crlf + tr("[收 信 人]：")
        + row.to + crlf + tr("[消息内容]：") + row.content + crlf;
}
