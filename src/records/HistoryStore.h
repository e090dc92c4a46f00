#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

class Prompt;

// One row of the local sending history.
struct HistoryRow
{
    int id = 0;
    QString time; // "yyyy-MM-dd hh:mm:ss"
    QString from;
    QString to;
    QString content;
    int runId = 0; // the send run that delivered it (0: older rows)
    QString msgid;
    int recallState = 0; // 0 none, 1 recalled, 2 a recall was refused (recallReason says why)
    QString recallReason;
};

// What the history window lists: a date range (whole days) and a keyword in one field.
struct HistoryFilter
{
    enum Field { From = 0, To = 1, Content = 2 };
    QDate begin;
    QDate end;
    Field field = To;
    QString keyword; // literal: quotes, "%" and "_" match themselves
};

// The history rows, a page at a time (the table can hold hundreds of thousands), deletion with
// the pictures Corvane rendered, and the CSV export.
class HistoryStore
{
    Q_DECLARE_TR_FUNCTIONS(HistoryStore)
public:
    static constexpr int kPageSize = 50;

    HistoryStore(const QSqlDatabase &db, const QString &storeDataFolder);
    const QSqlDatabase &database() const { return m_db; }

    int count(const HistoryFilter &filter) const;
    static int pages(int total) { return total / kPageSize + (total % kPageSize ? 1 : 0); }
    // Page 1 is the first; rows in the order they were sent (time, then row id).
    QList<HistoryRow> page(const HistoryFilter &filter, int page) const;
    // Every matching row (the command line's listing).
    QList<HistoryRow> all(const HistoryFilter &filter) const;

    // Deletes the rows in one transaction; a picture record's file goes too, but only a file in
    // the StoreData folder (pictures Corvane rendered): a picture the user chose is theirs.
    // Answers the number of files removed.
    int remove(const QSet<int> &ids);

    // "日期,发信人,收信人,消息内容,编号" then one CSV line per row.
    static QString csv(const QList<HistoryRow> &rows);
    // "[日    期]：…" lines of the content viewer.
    static QString details(const HistoryRow &row);

private:
    QString where(const HistoryFilter &filter, QVariantList &values) const;

    QSqlDatabase m_db;
    QString m_storeData;
};
