/*
 * Plans and runs recalls of delivered WeCom messages. planRun and planRows read History rows and
 * SendRunOutcome receipt lines into RecallRows, and Arrange sorts them into recalled before,
 * refused (no msgid, or sent more than the window ago) and to recall, with the distinct msgids to
 * call. start marks the refused rows, sets a counter of parts per row and queues next; next, call
 * and answered then loop, calling message/recall once per msgid and writing each answer to the
 * rows it reaches before the next call. A generation counter, bumped by start and by finish, makes
 * callbacks of an ended run return without effect, and stop only sets a flag that is checked
 * between calls.
 */
#include "messaging/RecallEngine.h"

#include "data/Clock.h"
#include "data/Prompt.h"
#include "data/SqlHelpers.h"
#include "link/TextError.h"
#include "wecom/KeepAliveHttp.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcRecall, "corvane.recall")

namespace {
// The texts of this file, gathered by lupdate under the context "RecallEngine".
struct Texts
{
    // Gives tr() the RecallEngine context for these texts, since this code sits in an anonymous
    // namespace.
    Q_DECLARE_TR_FUNCTIONS(RecallEngine)
};

// The time limit of each recall HTTP call, 15 seconds.
constexpr int kTimeoutMs = 15000;
const char *const kColumns = "select uniqid,RunId,toname,UserId,ddatetime,MsgId,RecallState from History";

// Receipt lines of recipients whose message did not arrive whole but some of whose parts did.
const char *const kOutcomeColumns =
    "select Uniqid,RunId,Name,UserId,Time,MsgId,RecallState from SendRunOutcome";

QList<RecallRow> ReadRows(QSqlQuery &q, bool outcome = false)
{
    QList<RecallRow> rows;
    while (q.next()) {
        RecallRow r;
        (outcome ? r.outcomeId : r.historyId) = q.value(0).toInt();
        r.runId = q.value(1).toInt();
        r.name = q.value(2).toString();
        r.userId = q.value(3).toString();
        // A value whose date and time are joined by T gets a space and is cut to 19 characters,
        // the yyyy-MM-dd hh:mm:ss form that Arrange parses.
        r.time = q.value(4).toString().replace(QLatin1Char('T'), QLatin1Char(' ')).left(19);
        // A split message stores one msgid per part, separated by blanks.
        r.msgids = q.value(5).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        r.state = q.value(6).toInt();
        rows << r;
    }
    return rows;
}

// Sorts rows into the plan: recalled before, refused now, or to recall.
RecallPlan Arrange(const QList<RecallRow> &rows, int asked)
{
    RecallPlan plan;
    plan.asked = asked;
    const QDateTime now = Clock::instance().now();
    QSet<QString> seen;
    for (const RecallRow &r : rows) {
        if (r.state == 1) {
            plan.alreadyRecalled << r;
            continue;
        }
        if (r.msgids.isEmpty()) {
            plan.refused.append({r, Texts::tr("没有消息ID(个人微信发送或旧记录),无法撤回")});
            continue;
        }
        const QDateTime sent = QDateTime::fromString(r.time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // A time that cannot be parsed is not refused; the row goes on to be recalled. Example: a
        // message sent 86401 seconds ago is over the 86400-second window and refused.
        if (sent.isValid() && sent.secsTo(now) > RecallEngine::kWindowSeconds) {
            plan.refused.append({r, Texts::tr("发送已超过24小时,无法撤回")});
            continue;
        }
        plan.rows << r;
        // Recipients of one batch call share a msgid; seen keeps it to a single entry, so WeCom is
        // called once for all of them.
        for (const QString &id : r.msgids)
            if (!seen.contains(id)) {
                seen.insert(id);
                plan.msgids << id;
            }
    }
    return plan;
}
} // namespace

int RecallPlan::messages() const
{
    int n = 0;
    for (const RecallRow &r : rows)
        n += int(r.msgids.size());
    return n;
}

int RecallPlan::people() const
{
    QSet<QString> who;
    for (const RecallRow &r : rows)
        who.insert(r.userId.isEmpty() ? r.name : r.userId);
    return int(who.size());
}

RecallEngine::RecallEngine(const QSqlDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
}

RecallEngine::~RecallEngine() = default;

RecallPlan RecallEngine::planRun(const QSqlDatabase &db, int runId)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ExecSql(q, QLatin1String(kColumns) + QStringLiteral(" where RunId=? order by uniqid"), {runId});
    QList<RecallRow> rows = ReadRows(q);
    // Every message the run delivered: the parts that reached a recipient before a later part
    // failed (or went unanswered) too.
    ExecSql(q,
            QLatin1String(kOutcomeColumns) + QStringLiteral(" where RunId=? and MsgId<>'' order by Uniqid"),
            {runId});
    rows += ReadRows(q, true);
    // asked counts every row read, receipt lines included, so no companions are reported for a
    // run.
    return Arrange(rows, int(rows.size()));
}

RecallPlan RecallEngine::planRows(const QSqlDatabase &db, const QSet<int> &historyIds)
{
    // Ascending ids make the rows come out in a fixed order.
    QList<int> ids(historyIds.cbegin(), historyIds.cend());
    std::sort(ids.begin(), ids.end());
    QList<RecallRow> rows;
    QSet<int> taken;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    for (const int id : std::as_const(ids)) {
        // taken holds row keys; a History id already pulled in as a companion of an earlier row is
        // not read again.
        if (taken.contains(id))
            continue;
        ExecSql(q, QLatin1String(kColumns) + QStringLiteral(" where uniqid=?"), {id});
        const QList<RecallRow> one = ReadRows(q);
        if (one.isEmpty())
            continue;
        const RecallRow &row = one.first();
        QList<RecallRow> with {row};
        // One call's msgid reaches everyone it was sent to: they are recalled together.
        if (!row.msgids.isEmpty() && row.runId) {
            ExecSql(q,
                    QLatin1String(kColumns) + QStringLiteral(" where RunId=? and uniqid<>? order by uniqid"),
                    {row.runId, row.historyId});
            QList<RecallRow> others = ReadRows(q);
            ExecSql(q,
                    QLatin1String(kOutcomeColumns)
                        + QStringLiteral(" where RunId=? and MsgId<>'' order by Uniqid"),
                    {row.runId});
            others += ReadRows(q, true);
            // A companion joins when any one of its msgids is one of the asked row's.
            for (const RecallRow &other : std::as_const(others))
                for (const QString &m : other.msgids)
                    if (row.msgids.contains(m)) {
                        with << other;
                        break;
                    }
        }
        for (const RecallRow &r : std::as_const(with))
            if (!taken.contains(r.key())) {
                taken.insert(r.key());
                rows << r;
            }
    }
    // History rows in order, then the receipt's lines.
    std::sort(rows.begin(), rows.end(), [](const RecallRow &a, const RecallRow &b) {
        // History rows come first in ascending id, then receipt lines (historyId 0) by outcomeId.
        // Example: ids 5 and 0 compare 5 > 0, so 5 goes first.
        return a.historyId && b.historyId ? a.historyId < b.historyId
            : a.historyId != b.historyId  ? a.historyId > b.historyId
                                          : a.outcomeId < b.outcomeId;
    });
    // asked is the number of ids asked for, ids not found included, so confirmText can report the
    // companions.
    return Arrange(rows, int(ids.size()));
}

QString RecallEngine::confirmText(const RecallPlan &plan)
{
    QString text = Texts::tr("将撤回 %1 条消息(%2 位收信人,企业微信调用 %3 次).")
                       .arg(plan.messages())
                       .arg(plan.people())
                       .arg(plan.msgids.size());
    // Example: 2 rows asked for and 5 in the plan means 3 companions.
    if (plan.rows.size() > plan.asked && plan.asked > 0)
        text += Texts::tr("\r\n其中 %1 条与勾选的消息是同一次调用发出的,将一并撤回.")
                    .arg(plan.rows.size() - plan.asked);
    if (!plan.refused.isEmpty())
        text += Texts::tr("\r\n另有 %1 条无法撤回(超过24小时或没有消息ID).").arg(plan.refused.size());
    if (!plan.alreadyRecalled.isEmpty())
        text += Texts::tr("\r\n%1 条此前已撤回,将跳过.").arg(plan.alreadyRecalled.size());
    return text + Texts::tr("\r\n撤回后不可恢复,是否撤回?");
}

QString RecallEngine::reasonOf(int errcode, const QString &errmsg)
{
    if (errcode == kExpired)
        return Texts::tr("发送已超过24小时,无法撤回");
    if (errcode == kAlreadyRecalled)
        return Texts::tr("此前已撤回");
    if (errcode == kInvalidMsgid)
        return Texts::tr("企业微信找不到这条消息(msgid无效)");
    return Texts::tr("接口错误: ") + wxapi_errcode_text(QString::number(errcode), errmsg).simplified();
}

bool RecallEngine::start(const RecallPlan &plan, Prompt &prompt, bool confirm, bool sendRunning)
{
    // A second start during a run is ignored without a warning.
    if (m_running)
        return false;
    if (sendRunning) {
        prompt.warning(Texts::tr("提示"), Texts::tr("正在发送消息,请先停止发送."));
        return false;
    }
    if (plan.msgids.isEmpty()) {
        // Nothing to call WeCom for: the refused rows still get their reason.
        for (const auto &[r, why] : plan.refused)
            mark({r}, 2, why);
        // The summary is reset and refilled so that summary() describes this attempt, although no
        // run starts and finished is not emitted.
        m_summary = RecallSummary();
        summarizePlan(plan);
        prompt.warning(Texts::tr("提示"),
                       plan.refused.isEmpty() && !plan.alreadyRecalled.isEmpty()
                           ? Texts::tr("所选消息均已撤回.")
                           : Texts::tr("没有可撤回的消息(只能撤回24小时内经企业微信发送的消息)."));
        return false;
    }
    // Declining here returns before the refused rows are marked.
    if (confirm && !prompt.question(Texts::tr("提示"), confirmText(plan)))
        return false;
    m_plan = plan;
    m_summary = RecallSummary();
    summarizePlan(plan);
    for (const auto &[r, why] : plan.refused)
        mark({r}, 2, why);
    m_partsLeft.clear();
    m_refusedRows.clear();
    for (const RecallRow &r : std::as_const(m_plan.rows))
        m_partsLeft.insert(r.key(), int(r.msgids.size()));
    m_next = 0;
    m_stop = false;
    m_running = true;
    // Callbacks of an earlier run carry the old generation and are dropped.
    ++m_generation;
    m_http = std::make_unique<KeepAliveHttp>();
    emit runningChanged(true);
    emit progress(0, int(m_plan.msgids.size()));
    // Queued, so start returns and the signals above reach their receivers before the first call
    // is made.
    QMetaObject::invokeMethod(
        this,
        [this, g = m_generation] {
            if (g == m_generation)
                next();
        },
        Qt::QueuedConnection);
    return true;
}

void RecallEngine::stop()
{
    m_stop = true;
}

void RecallEngine::next()
{
    if (m_stop || m_next >= m_plan.msgids.size()) {
        // Stopped only counts when msgids were still left.
        m_summary.stopped = m_stop && m_next < m_plan.msgids.size();
        return finish();
    }
    call(m_plan.msgids.at(m_next), false);
}

void RecallEngine::call(const QString &msgid, bool repeated)
{
    const quint64 g = m_generation;
    TokenService::instance().withToken([=, this](const QString &token, const QString &error) {
        if (g != m_generation)
            return;
        // Without a token the answer is recorded as an error for this msgid, and the loop goes on
        // to the next one.
        if (token.isEmpty()) {
            HttpOutcome out;
            out.errorText = error.isEmpty() ? Texts::tr("无法获取access_token") : error;
            return answered(msgid, out);
        }
        const QString url =
            CurrentCorp().ApiBase + QStringLiteral("/cgi-bin/message/recall?access_token=") + token;
        const QByteArray body =
            QJsonDocument(QJsonObject {{QStringLiteral("msgid"), msgid}}).toJson(QJsonDocument::Compact);
        m_http->post(url, body, "application/json", kTimeoutMs, [=, this](const HttpOutcome &out) {
            if (g != m_generation)
                return;
            // An expired or refused token is renewed once for everyone and the call repeated once.
            if (!repeated && TokenService::isTokenError(QString::fromUtf8(out.body))) {
                TokenService::instance().renewAfterFailure(token,
                                                           [=, this](const QString &fresh, const QString &) {
                                                               if (g != m_generation)
                                                                   return;
                                                               // A failed renewal records the first answer.
                                                               if (fresh.isEmpty())
                                                                   return answered(msgid, out);
                                                               call(msgid, true);
                                                           });
                return;
            }
            answered(msgid, out);
        });
    });
}

void RecallEngine::answered(const QString &msgid, const HttpOutcome &out)
{
    const QJsonObject answer = QJsonDocument::fromJson(out.body).object();
    const QJsonValue code = answer.value(QLatin1String("errcode"));
    QString reason;
    // Gone when WeCom says so, or says it was recalled before (from here or elsewhere).
    bool gone = false;
    // No numeric errcode means a transport failure or a body that is not JSON; the reason then
    // shows the error text or the first 200 bytes of the body.
    if (!code.isDouble())
        reason = Texts::tr("接口错误: ")
            + (out.errorText.isEmpty() ? QString::fromUtf8(out.body.left(200)) : out.errorText).simplified();
    else if (code.toInt() == 0)
        gone = true;
    else {
        reason = reasonOf(code.toInt(), answer.value(QLatin1String("errmsg")).toString());
        // "Already recalled" counts as gone, with its reason; every other code refuses the rows.
        gone = code.toInt() == kAlreadyRecalled;
    }
    ++m_summary.calls;
    // A row of several parts is recalled when every part is; one refused part names the reason.
    // Each recipient the message reached counts it once.
    QList<RecallRow> recalled, refused;
    // Example: a row with parts a and b. a gone takes its counter from 2 to 1 and marks nothing; b
    // gone reaches 0 and marks the row 1. Had a been refused, the row would be marked 2 at once
    // and b's answer would only be counted.
    for (const RecallRow &r : std::as_const(m_plan.rows)) {
        if (!r.msgids.contains(msgid))
            continue;
        if (gone)
            ++m_summary.recalled;
        else
            ++m_summary.failed;
        if (m_refusedRows.contains(r.key()))
            continue;
        if (!gone) {
            m_refusedRows.insert(r.key());
            refused << r;
        } else if (--m_partsLeft[r.key()] == 0) {
            recalled << r;
        }
    }
    try {
        // A plain success writes an empty reason; "already recalled" writes its reason.
        mark(recalled, 1, gone ? reason : QString());
        mark(refused, 2, reason);
    } catch (const TextError &e) {
        qCWarning(lcRecall) << "a recall's outcome could not be written:" << e.text();
        reason = e.text();
        m_stop = true;
    }
    for (const RecallRow &r : std::as_const(refused))
        m_summary.failures.append({r, reason});
    // Advances even after a failed answer, so every msgid is tried once.
    ++m_next;
    emit progress(m_next, int(m_plan.msgids.size()));
    next();
}

void RecallEngine::mark(const QList<RecallRow> &rows, int state, const QString &reason)
{
    if (rows.isEmpty())
        return;
    const QString when = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    InTransaction(m_db, [&] {
        for (const RecallRow &r : rows)
            ExecSql(m_db,
                    r.historyId ? QStringLiteral(
                        "update History set RecallState=?,RecallReason=?,RecallTime=? where uniqid=?")
                                : QStringLiteral("update SendRunOutcome set RecallState=?,RecallReason=?,"
                                                 "RecallTime=? where Uniqid=?"),
                    {state, reason, when, r.historyId ? r.historyId : r.outcomeId});
    });
}

void RecallEngine::summarizePlan(const RecallPlan &plan)
{
    for (const RecallRow &r : plan.alreadyRecalled)
        m_summary.alreadyRecalled += qMax(1, int(r.msgids.size()));
    for (const auto &[r, why] : plan.refused)
        m_summary.failed += qMax(1, int(r.msgids.size()));
    m_summary.failures = plan.refused;
}

void RecallEngine::finish()
{
    // Bumped so that any callback still arriving for this run is dropped.
    ++m_generation;
    m_running = false;
    if (m_http)
        m_http->close();
    emit runningChanged(false);
    emit finished();
}
