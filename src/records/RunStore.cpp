/*
 * Keeps one SendRun row per send run and works out what each run came to. begin inserts the row
 * with an empty Ended, zero counts and this process's pid and host, and finish writes the counts
 * and the end time. closeFromRows and closeAbandoned close runs from their rows: recipients in
 * SendSMS still marked in flight (Status 3, Tag not 0) become unknown SendRunOutcome lines, and
 * the totals come from History, SendRunOutcome and those marks through countsFromRows. The read
 * side loads runs, receipts and CSV text for the history views.
 */
#include "records/RunStore.h"

#include "data/Csv.h"
#include "data/SqlHelpers.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>

#include <cerrno>
#include <csignal>

RunStore::RunStore(const QSqlDatabase &db)
    : m_db(db)
{
}

// Ended starts as '' and the counts at 0, which is what closeAbandoned looks for. The pid and host
// stored here let it tell whether the process that began the run is still alive. Answers the new
// Uniqid.
int RunStore::begin(const RunRecord &r)
{
    QSqlQuery q(m_db);
    ExecSql(
        q,
        QStringLiteral("insert into SendRun (Project,ProjectName,MessageId,Message,Started,Ended,Sent,Failed,"
                       "Unknown,RunBy,Mode,Origin,Pid,Host) values (?,?,?,?,?,'',0,0,0,?,?,?,?,?)"),
        {r.project, r.projectName, r.messageId, r.message, r.started, r.runBy, r.mode, r.origin,
         QCoreApplication::applicationPid(), QSysInfo::machineHostName()});
    return q.lastInsertId().toInt();
}

RunCounts RunStore::countsFromRows(int id) const
{
    RunCounts c;
    // Each History row naming the run is one delivered message; outcome rows with Status 1 add to
    // the same sent count.
    c.sent = QueryScalar(m_db, QStringLiteral("select count(*) from History where RunId=?"), {id}).toInt();
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(q, QStringLiteral("select Status,count(*) from SendRunOutcome where RunId=? group by Status"),
            {id});
    while (q.next()) {
        const int n = q.value(1).toInt();
        // Status 1 is sent, 3 is unknown, and every other value counts as failed. Example: 4
        // history rows plus outcome rows with statuses 1, 1, 2 and 3 give sent 6, failed 1,
        // unknown 1.
        switch (q.value(0).toInt()) {
        case 1:
            c.sent += n;
            break;
        case 3:
            c.unknown += n;
            break;
        default:
            c.failed += n;
            break;
        }
    }
    // Marked in flight and never given an outcome (an outcome leaves an unknown one unchecked).
    c.unknown +=
        QueryScalar(
            m_db, QStringLiteral("select count(*) from SendSMS where RunId=? and Status=3 and Tag<>0"), {id})
            .toInt();
    return c;
}

RunCounts RunStore::closeFromRows(int id, const QString &ended)
{
    RunCounts c;
    InTransaction(m_db, [&] {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        ExecSql(
            q,
            QStringLiteral("select Uniqid,Name,FxUserId,SendTime,PartsDone,MsgId from SendSMS where RunId=? "
                           "and Status=3 and Tag<>0 order by Uniqid"),
            {id});
        // The in-flight rows are copied out first, so the select is done before the same
        // connection inserts and updates in the loop below.
        struct Flight
        {
            int id;
            QString name, userId, time, msgid;
        };
        QList<Flight> flights;
        while (q.next())
            flights.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString(),
                            q.value(3).toString(),
                            // The parts delivered before, which a recall of the run takes back too.
                            q.value(4).toInt() > 0 ? q.value(5).toString() : QString()});
        // Ends the read before the writes that touch SendSMS.
        q.finish();
        // Each in-flight recipient gets an unknown outcome line and its Tag is cleared to 0.
        // Without the clearing, countsFromRows would count it twice: once from the outcome row and
        // once from the SendSMS mark.
        for (const Flight &f : std::as_const(flights)) {
            ExecSql(m_db,
                    QStringLiteral("insert into SendRunOutcome (RunId,Name,UserId,Status,Time,Reason,MsgId) "
                                   "values (?,?,?,3,?,?,?)"),
                    {id, f.name, f.userId, f.time,
                     tr("发送过程中程序结束,请求可能已发出,结果未知(不会自动重发)"), f.msgid});
            ExecSql(m_db, QStringLiteral("update SendSMS set Tag=0 where Uniqid=?"), {f.id});
        }
        // Counted after the loop and inside the same transaction, so the totals include the
        // outcome lines just written and are stored together with them.
        c = countsFromRows(id);
        finish(id, c.sent, c.failed, c.unknown, ended);
    });
    return c;
}

QList<int> RunStore::closeAbandoned(const QString &ended)
{
    // The select lives in its own block, so it is gone before closeFromRows starts writing.
    QList<int> gone;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        ExecSql(q, QStringLiteral("select Uniqid,Pid,Host from SendRun where Ended='' or Ended is null"));
        const QString host = QSysInfo::machineHostName();
        while (q.next()) {
            const qint64 pid = q.value(1).toLongLong();
            // A run of a process that still runs here goes on; one from another machine sharing the
            // folder cannot be asked, and is left to it.
            if (pid > 0 && q.value(2).toString() != host)
                continue;
            // kill with signal 0 only tests the pid. Success, or EPERM (the process exists but is
            // not ours), means the process lives; any other failure lets the run be closed. The
            // pid > 0 check keeps 0 and negative values, which kill treats as process groups, away
            // from it, and such runs are closed. Example: a row with Pid 0 is always closed,
            // whatever its host.
            if (pid > 0
                && (pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0
                    || errno == EPERM))
                continue;
            gone << q.value(0).toInt();
        }
    }
    QList<int> closed;
    for (const int id : std::as_const(gone)) {
        closeFromRows(id, ended);
        closed << id;
    }
    return closed;
}

// Overwrites the stored counts and end time; an empty ended leaves the run looking open to
// closeAbandoned.
void RunStore::finish(int id, int sent, int failed, int unknown, const QString &ended)
{
    ExecSql(m_db, QStringLiteral("update SendRun set Sent=?,Failed=?,Unknown=?,Ended=? where Uniqid=?"),
            {sent, failed, unknown, ended, id});
}

namespace {
// The column order here is the index order ReadRuns reads by, so the two must change together.
const char *const kRunColumns =
    "select Uniqid,Project,ProjectName,MessageId,Message,Started,Ended,Sent,Failed,Unknown,RunBy,Mode,Origin "
    "from SendRun";

QList<RunRecord> ReadRuns(QSqlQuery &q)
{
    QList<RunRecord> out;
    while (q.next()) {
        RunRecord r;
        r.id = q.value(0).toInt();
        r.project = q.value(1).toInt();
        r.projectName = q.value(2).toString();
        r.messageId = q.value(3).toInt();
        r.message = q.value(4).toString();
        r.started = q.value(5).toString();
        r.ended = q.value(6).toString();
        r.sent = q.value(7).toInt();
        r.failed = q.value(8).toInt();
        r.unknown = q.value(9).toInt();
        r.runBy = q.value(10).toString();
        r.mode = q.value(11).toInt();
        r.origin = q.value(12).toString();
        out << r;
    }
    return out;
}
} // namespace

RunRecord RunStore::run(int id) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(q, QLatin1String(kRunColumns) + QStringLiteral(" where Uniqid=?"), {id});
    const QList<RunRecord> runs = ReadRuns(q);
    // value(0) gives a default RunRecord, with id 0, when no row matched.
    return runs.value(0);
}

QList<RunRecord> RunStore::list(const QString &projectName) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // An empty name drops the filter; it does not match runs that have no project name.
    if (projectName.isEmpty())
        ExecSql(q, QLatin1String(kRunColumns) + QStringLiteral(" order by Uniqid desc"));
    else
        ExecSql(q, QLatin1String(kRunColumns) + QStringLiteral(" where ProjectName=? order by Uniqid desc"),
                {projectName});
    return ReadRuns(q);
}

int RunStore::lastRunOf(int project) const
{
    // max over no rows is NULL, which toInt turns into 0.
    return QueryScalar(m_db, QStringLiteral("select max(Uniqid) from SendRun where Project=?"), {project})
        .toInt();
}

QList<ReceiptRow> RunStore::receipt(int id) const
{
    QList<ReceiptRow> rows;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Delivered messages come first, from History, then the undelivered recipients from
    // SendRunOutcome. Outcome lines keep historyId 0.
    ExecSql(
        q,
        QStringLiteral("select uniqid,toname,UserId,ddatetime,MsgId,RecallState,RecallReason from History "
                       "where RunId=? order by uniqid"),
        {id});
    while (q.next()) {
        ReceiptRow r;
        r.historyId = q.value(0).toInt();
        r.name = q.value(1).toString();
        r.userId = q.value(2).toString();
        // A stored time such as yyyy-MM-ddThh:mm:ss.zzz becomes yyyy-MM-dd hh:mm:ss.
        r.time = q.value(3).toString().replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
        r.msgid = q.value(4).toString();
        const int state = q.value(5).toInt();
        // RecallState 1 marks a recalled message; every other value shows as sent.
        r.status = state == 1 ? tr("已撤回") : tr("已发送");
        r.reason = q.value(6).toString();
        rows << r;
    }
    // Reusing q runs the second query in place of the first, whose rows have all been read by now.
    ExecSql(q,
            QStringLiteral("select Name,UserId,Status,Time,Reason,MsgId,RecallState from SendRunOutcome "
                           "where RunId=? order by "
                           "Uniqid"),
            {id});
    while (q.next()) {
        ReceiptRow r;
        r.name = q.value(0).toString();
        r.userId = q.value(1).toString();
        const int status = q.value(2).toInt();
        // Same status codes as countsFromRows: 1 is sent, 3 is unknown, anything else is failed.
        r.status = status == 1 ? tr("已发送") : status == 3 ? tr("结果未知") : tr("发送失败");
        r.time = q.value(3).toString();
        r.reason = q.value(4).toString();
        r.msgid = q.value(5).toString();
        // The parts that did arrive were taken back.
        if (q.value(6).toInt() == 1)
            r.reason += tr(" (已送达的部分已撤回)");
        rows << r;
    }
    return rows;
}

QString RunStore::listCsv(const QList<RunRecord> &runs)
{
    QString text = CsvLine({QStringLiteral("id"), QStringLiteral("project"), QStringLiteral("message"),
                            QStringLiteral("started"), QStringLiteral("ended"), QStringLiteral("sent"),
                            QStringLiteral("failed"), QStringLiteral("unknown")});
    // The field order must match the header line above.
    for (const RunRecord &r : runs)
        text += CsvLine({QString::number(r.id), r.projectName, r.message, r.started, r.ended,
                         QString::number(r.sent), QString::number(r.failed), QString::number(r.unknown)});
    return text;
}

QString RunStore::receiptCsv(const QList<ReceiptRow> &rows)
{
    QString text = CsvLine({QStringLiteral("name"), QStringLiteral("userid"), QStringLiteral("status"),
                            QStringLiteral("time"), QStringLiteral("msgid"), QStringLiteral("reason")});
    for (const ReceiptRow &r : rows)
        text += CsvLine({r.name, r.userId, r.status, r.time, r.msgid, r.reason});
    return text;
}

QString RunStore::describe(int msgType, const QString &title, const QString &content)
{
    static const char *const kinds[] = {QT_TR_NOOP("文本"), QT_TR_NOOP("图文"), QT_TR_NOOP("图文(HTML)"),
                                        QT_TR_NOOP("图片"), QT_TR_NOOP("文件")};
    // A blank title falls back to the content. simplified collapses line breaks and runs of
    // spaces, so the text fits one line.
    QString text = (title.trimmed().isEmpty() ? content : title).simplified();
    // Example: a 50-character text keeps its first 40 characters plus an ellipsis.
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("…");
    // msgType is clamped to the five labels, so -1 shows the first and 9 the last. The labels are
    // marked with QT_TR_NOOP and translated here by tr.
    return QStringLiteral("[%1] %2").arg(tr(kinds[qBound(0, msgType, 4)]), text);
}
