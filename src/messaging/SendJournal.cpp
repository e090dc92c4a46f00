/*
 * Keeps a send run's state in the SendSMS, history, SendRunOutcome and ServerRecordQueue tables,
 * with one prepared query per kind of statement. Outcomes given to record() wait in memory until
 * markInFlight writes them in the same transaction as the next in-flight mark, or commit() writes
 * them alone. Delivered parts are committed at once. Every mark, history row and receipt line
 * carries the run set by setRun.
 */
#include "messaging/SendJournal.h"

#include "data/SqlError.h"
#include "data/SqlHelpers.h"

// Every query is built on the same db, so all of them share its connection.
SendJournal::SendJournal(const QSqlDatabase &db)
    : m_db(db)
    , m_mark(db)
    , m_sent(db)
    , m_failed(db)
    , m_unknown(db)
    , m_restore(db)
    , m_history(db)
    , m_parts(db)
    , m_progress(db)
    , m_queue(db)
    , m_receipt(db)
{
}

// Prepares again only when the last statement differs. It returns zeros when no row exists, when
// the stored key differs, or when partsKey is empty; a matching key with PartsDone 3 gives done 3.
SendJournal::Progress SendJournal::progress(int id, const QString &partsKey)
{
    // Prepared once for the run; read before it is reset (ExecPrepared resets at once).
    const QString sql = QStringLiteral("select PartsDone, PartsKey, PartsTime from SendSMS where Uniqid=?");
    if (m_progress.lastQuery() != sql && !m_progress.prepare(sql))
        throw SqlError(SqlErrorText(m_progress));
    m_progress.bindValue(0, id);
    if (!m_progress.exec())
        throw SqlError(SqlErrorText(m_progress));
    Progress p;
    if (m_progress.next() && m_progress.value(1).toString() == partsKey && !partsKey.isEmpty()) {
        p.done = m_progress.value(0).toInt();
        p.when = m_progress.value(2).toString();
    }
    // Releases the result set so the same prepared query can run on the next call.
    m_progress.finish();
    return p;
}

void SendJournal::markInFlight(const QList<int> &ids, const QString &time)
{
    // Writing the recorded outcomes inside the mark's transaction makes one recipient's outcome
    // and the next one's mark a single commit.
    InTransaction(m_db, [&] {
        writeRecorded();
        for (const int id : ids)
            ExecPrepared(
                m_mark,
                QStringLiteral("update SendSMS set Status=3,SendTime=?,RunId=?,MsgId='' where Uniqid=?"),
                {time, m_run, id});
    });
    // Forgotten once written: an outcome whose commit failed is tried again by the next commit.
    m_recorded.clear();
}

// Every id gets the same count, key, time and msgids inside one transaction.
void SendJournal::partsDelivered(const QList<int> &ids, const QString &partsKey, int done,
                                 const QString &time, const QString &msgids)
{
    InTransaction(m_db, [&] {
        for (const int id : ids)
            ExecPrepared(m_parts,
                         QStringLiteral(
                             "update SendSMS set PartsDone=?,PartsKey=?,PartsTime=?,MsgId=? where Uniqid=?"),
                         {done, partsKey, time, msgids, id});
    });
}

void SendJournal::record(Outcome outcome)
{
    m_recorded.append(std::move(outcome));
}

// With nothing recorded, no transaction is opened. The list is cleared only once InTransaction has
// returned.
void SendJournal::commit()
{
    if (m_recorded.isEmpty())
        return;
    InTransaction(m_db, [&] { writeRecorded(); });
    m_recorded.clear();
}

void SendJournal::writeRecorded()
{
    for (const Outcome &o : std::as_const(m_recorded)) {
        // A delivered message starts from its first part if it is ever sent again.
        for (const int id : o.sent)
            ExecPrepared(
                m_sent,
                QStringLiteral("update SendSMS set Status=1,PartsDone=0,PartsKey='',MsgId=? where Uniqid=?"),
                {o.msgid, id});
        // The Status<>1 condition keeps a row already marked delivered from being turned into a
        // failure.
        for (const int id : o.failed)
            ExecPrepared(m_failed,
                         QStringLiteral("update SendSMS set Status=2,Tag=1 where Uniqid=? and Status<>1"),
                         {id});
        for (const int id : o.unknown)
            ExecPrepared(m_unknown, QStringLiteral("update SendSMS set Status=3,Tag=0 where Uniqid=?"), {id});
        // restored and restoredStatus are paired by index, and a missing status reads as 0 through
        // value(k).
        for (qsizetype k = 0; k < o.restored.size(); ++k)
            ExecPrepared(m_restore, QStringLiteral("update SendSMS set Status=? where Uniqid=?"),
                         {o.restoredStatus.value(k), o.restored.at(k)});
        for (const HistoryRow &h : o.history)
            ExecPrepared(
                m_history,
                QStringLiteral("insert into history (ddatetime,fromname,toname,content,RunId,UserId,MsgId) "
                               "values (?,?,?,?,?,?,?)"),
                {h.time, h.from, h.to, h.content, m_run, h.userId, h.msgid});
        // Every receipt line of one outcome takes the outcome's time.
        for (const ReceiptLine &u : o.receipt)
            ExecPrepared(
                m_receipt,
                QStringLiteral("insert into SendRunOutcome (RunId,Name,UserId,Status,Time,Reason,MsgId) "
                               "values (?,?,?,?,?,?,?)"),
                {m_run, u.name, u.userId, u.status, o.time, u.reason, u.msgid});
        // Server statements go into the local queue, stamped with the outcome's time.
        for (const QString &statement : o.serverRecords)
            ExecPrepared(m_queue,
                         QStringLiteral("insert into ServerRecordQueue (Created,Statement) values (?,?)"),
                         {o.time, statement});
    }
}
