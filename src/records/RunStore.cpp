#include "records/RunStore.h"

#include "data/Csv.h"
#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QVariant>

RunStore::RunStore(const QSqlDatabase &db)
    : m_db(db)
{
}

int RunStore::begin(const RunRecord &r)
{
    QSqlQuery q(m_db);
    ExecSql(
        q,
        QStringLiteral("insert into SendRun (Project,ProjectName,MessageId,Message,Started,Ended,Sent,Failed,"
                       "Unknown,RunBy,Mode,Origin) values (?,?,?,?,?,'',0,0,0,?,?,?)"),
        {r.project, r.projectName, r.messageId, r.message, r.started, r.runBy, r.mode, r.origin});
    return q.lastInsertId().toInt();
}

void RunStore::finish(int id, int sent, int failed, int unknown, const QString &ended)
{
    ExecSql(m_db, QStringLiteral("update SendRun set Sent=?,Failed=?,Unknown=?,Ended=? where Uniqid=?"),
            {sent, failed, unknown, ended, id});
}

namespace {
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
    return runs.value(0);
}

QList<RunRecord> RunStore::list(const QString &projectName) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (projectName.isEmpty())
        ExecSql(q, QLatin1String(kRunColumns) + QStringLiteral(" order by Uniqid desc"));
    else
        ExecSql(q, QLatin1String(kRunColumns) + QStringLiteral(" where ProjectName=? order by Uniqid desc"),
                {projectName});
    return ReadRuns(q);
}

int RunStore::lastRunOf(int project) const
{
    return QueryScalar(m_db, QStringLiteral("select max(Uniqid) from SendRun where Project=?"), {project})
        .toInt();
}

QList<ReceiptRow> RunStore::receipt(int id) const
{
    QList<ReceiptRow> rows;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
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
        r.time = q.value(3).toString().replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
        r.msgid = q.value(4).toString();
        const int state = q.value(5).toInt();
        r.status = state == 1 ? tr("已撤回") : tr("已发送");
        r.reason = q.value(6).toString();
        rows << r;
    }
    ExecSql(
        q,
        QStringLiteral(
            "select Name,UserId,Status,Time,Reason,MsgId from SendRunOutcome where RunId=? order by Uniqid"),
        {id});
    while (q.next()) {
        ReceiptRow r;
        r.name = q.value(0).toString();
        r.userId = q.value(1).toString();
        const int status = q.value(2).toInt();
        r.status = status == 1 ? tr("已发送") : status == 3 ? tr("结果未知") : tr("发送失败");
        r.time = q.value(3).toString();
        r.reason = q.value(4).toString();
        r.msgid = q.value(5).toString();
        rows << r;
    }
    return rows;
}

QString RunStore::listCsv(const QList<RunRecord> &runs)
{
    QString text = CsvLine({QStringLiteral("id"), QStringLiteral("project"), QStringLiteral("message"),
                            QStringLiteral("started"), QStringLiteral("ended"), QStringLiteral("sent"),
                            QStringLiteral("failed"), QStringLiteral("unknown")});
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
    QString text = (title.trimmed().isEmpty() ? content : title).simplified();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("…");
    return QStringLiteral("[%1] %2").arg(tr(kinds[qBound(0, msgType, 4)]), text);
}
