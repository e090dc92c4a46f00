#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// What the database knows of a run while it goes on. Before a request leaves, its recipients are
// marked in flight (SendSMS.Status 3 with the time) and that mark is committed: a crash from then
// on leaves them "结果未知", never sent twice on their own and never lost. The outcome of one
// recipient is committed together with the mark of the next, so a run costs one commit per
// recipient; the parts of a message already delivered are committed as each one arrives.
class SendJournal
{
public:
    explicit SendJournal(const QSqlDatabase &db);
    // The run whose rows these are (0: none recorded).
    void setRun(int run) { m_run = run; }

    struct HistoryRow
    {
        QString time;
        QString from;
        QString to;
        QString content;
        QString userId;
        QString msgid; // what WeCom answered; a batch's recipients share it, parts are space-separated
    };
    // A recipient's line in the run's receipt when it has no history row: not delivered, or
    // delivered in server mode (whose history is the server's).
    struct ReceiptLine
    {
        QString name;
        QString userId;
        int status = 2; // 1 sent, 2 failed, 3 unknown
        QString reason;
        QString msgid; // parts delivered before a failure keep theirs
    };
    // One recipient's (or one batch's) outcome, written with the next mark or by commit().
    struct Outcome
    {
        QList<int> sent;
        QList<int> failed; // stay pending, checked, marked failed
        QList<int> unknown; // stay "结果未知", unchecked
        QList<int> restored; // never left: back to the status they had (ids with their status)
        QList<int> restoredStatus;
        QList<HistoryRow> history;
        QList<ReceiptLine> receipt;
        QString msgid; // of the sent ones
        QStringList serverRecords; // statements for the corporate server, queued locally
        QString time; // when the request left
    };

    // The parts of a copy a recipient already got, when its parts key is still the same.
    struct Progress
    {
        int done = 0;
        QString when;
    };
    Progress progress(int id, const QString &partsKey);

    // Marks ids in flight at time and commits, together with the outcome recorded before.
    void markInFlight(const QList<int> &ids, const QString &time);
    // Parts [0, done) of the copy partsKey reached ids; committed at once with the msgids this run
    // got for them, so that a run that ends before the rest still recalls them.
    void partsDelivered(const QList<int> &ids, const QString &partsKey, int done, const QString &time,
                        const QString &msgids);
    void record(Outcome outcome);
    // Writes what was recorded (at the end of a run, or before a long pause).
    void commit();
    bool hasRecorded() const { return !m_recorded.isEmpty(); }

private:
    void writeRecorded();

    QSqlDatabase m_db;
    int m_run = 0;
    QList<Outcome> m_recorded;
    QSqlQuery m_mark;
    QSqlQuery m_sent;
    QSqlQuery m_failed;
    QSqlQuery m_unknown;
    QSqlQuery m_restore;
    QSqlQuery m_history;
    QSqlQuery m_parts;
    QSqlQuery m_progress;
    QSqlQuery m_queue;
    QSqlQuery m_receipt;
};
