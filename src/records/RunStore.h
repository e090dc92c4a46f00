#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One start of a send, from the project view or the command line.
struct RunRecord
{
    int id = 0;
    int project = 0;
    QString projectName;
    int messageId = 0;
    QString message; // a short text naming the message
    QString started; // "yyyy-MM-dd hh:mm:ss"
    QString ended; // empty while it runs (or when it never ended)
    int sent = 0;
    int failed = 0;
    int unknown = 0;
    QString runBy;
    int mode = 1; // the operating mode it sent in
    QString origin; // "window" or "cli"
};

// What a run came to, counted from its rows.
struct RunCounts
{
    int sent = 0;
    int failed = 0;
    int unknown = 0;
};

// One recipient's outcome in a run's receipt.
struct ReceiptRow
{
    int historyId = 0; // 0: no history row (not delivered)
    QString name;
    QString userId;
    QString status; // 已发送, 已撤回, 发送失败, 结果未知
    QString time;
    QString msgid;
    QString reason;
};

// The runs as records, and what each came to: its delivered messages are history rows naming it,
// the others are outcome rows of their own.
class RunStore
{
    Q_DECLARE_TR_FUNCTIONS(RunStore)
public:
    explicit RunStore(const QSqlDatabase &db);

    // Records the run as this process's: while the process lives, the run is not taken for one
    // left open.
    int begin(const RunRecord &run);
    void finish(int id, int sent, int failed, int unknown, const QString &ended);
    // The counts the run's rows give: delivered messages (history rows, or sent lines in server
    // mode), failed and unknown lines, and recipients still marked in flight for it (unknown).
    RunCounts countsFromRows(int id) const;
    // Ends the run with the counts of its rows, in one transaction: a recipient still marked in
    // flight for it (its process ended while the request was out) gets an unknown line in the
    // receipt and stays unchecked. Answers the counts.
    RunCounts closeFromRows(int id, const QString &ended);
    // Closes every run left open by a process that is gone (killed, crashed, a failed write at its
    // end); runs of a live process are left alone. Answers the ids closed.
    QList<int> closeAbandoned(const QString &ended);

    RunRecord run(int id) const; // id 0 when there is none
    // Newest first; projectName empty: every project.
    QList<RunRecord> list(const QString &projectName = QString()) const;
    // The project's newest run; 0 when it has none.
    int lastRunOf(int project) const;
    QList<ReceiptRow> receipt(int id) const;

    // "id,project,message,started,ended,sent,failed,unknown" then a line per run.
    static QString listCsv(const QList<RunRecord> &runs);
    // "name,userid,status,time,msgid,reason" then a line per recipient.
    static QString receiptCsv(const QList<ReceiptRow> &rows);
    // A message named in one short line: its kind and the start of its title or text.
    static QString describe(int msgType, const QString &title, const QString &content);

private:
    QSqlDatabase m_db;
};
