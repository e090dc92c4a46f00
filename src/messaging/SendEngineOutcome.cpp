// What one recipient's message came to: the journal's outcome, the history or the server's
// record, the lists, and what a failure does to the run. Recipients looked up in the tree.
#include "contacts/ContactTreeModel.h"
#include "contacts/RecipientResolve.h"
#include "data/Prompt.h"
#include "data/SqlHelpers.h"
#include "messaging/SendEngineRecipient.h"
#include "messaging/ServerRecordQueue.h"
#include "wecom/KeepAliveHttp.h"
#include "wecom/WxCorp.h"

namespace {
// The texts of this file, gathered by lupdate under the context "SendEngine".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SendEngine)
};
} // namespace

// Sorts the current recipient's batch into sent, failed and unknown lists for one call result and
// hands them to complete(). With no recipient in progress it returns without doing anything.
void SendEngine::finishRecipient(Result result, const QString &text)
{
    if (!m_current)
        return;
    Recipient &r = *m_current;
    // A message sent again says which of its parts went in this run.
    QString note;
    // The note appears only when a delivered message resumed past its first part. With 5 parts and
    // firstPart 2, it pairs rangeText(2, 5, 5) for this run with rangeText(0, 2, 5) for the parts
    // that arrived at earlierWhen.
    if (result == Result::Delivered && r.firstPart > 0) {
        const int count = int(r.parts.parts.size());
        note = Texts::tr("本次发送") + MessageParts::rangeText(r.firstPart, count, count) + Texts::tr(",")
            + MessageParts::rangeText(0, r.firstPart, count) + Texts::tr("已于 %1 送达").arg(r.earlierWhen);
    }
    QList<RecipientItem> sent, unknown;
    QList<QPair<RecipientItem, QString>> failed;
    for (int k = 0; k < r.batch.size(); ++k) {
        const RecipientItem &i = r.batch.at(k);
        // A single send has no targets, so its one batch entry falls back to r.to. In a batch,
        // target k belongs to batch entry k.
        const SendTarget t = k < r.targets.size() ? r.targets.at(k) : r.to;
        // Departments are looked up as "party:" plus their id and members by lower-cased user id,
        // the two forms that invalid holds.
        const bool refused = !t.partyId.isEmpty() ? r.invalid.contains(QStringLiteral("party:") + t.partyId)
                                                  : r.invalid.contains(t.userId.toLower());
        // The call's result outranks a per-target refusal. Unknown or Failed puts the whole batch
        // in that list; only a delivered call splits refused targets off as failed with
        // invalidReason.
        if (result == Result::Unknown)
            unknown << i;
        else if (result == Result::Failed)
            failed.append({i, text.isEmpty() ? Texts::tr("未知错误(没有结果)") : text});
        else if (refused)
            failed.append({i, r.invalidReason});
        else
            sent << i;
    }
    complete(sent, failed, unknown, text, note);
}

// Builds one wx_messages insert per sent recipient, with each value passed through QuoteSql inside
// single quotes. msgType is clamped to 0..4 to index kinds, so a type of 7 is written as "file".
// An AgentId that is not a number is written as 0.
QStringList SendEngine::serverRecords(const QList<RecipientItem> &sent, const QString &body) const
{
    const Recipient &r = *m_current;
    static const char *const kinds[] = {"text", "news", "mpnews", "image", "file"};
    const QString corp = CurrentCorp().CorpId;
    bool numeric = false;
    const int agent = CurrentCorp().AgentId.toInt(&numeric);
    const auto quoted = [](const QString &v) { return QLatin1Char('\'') + QuoteSql(v) + QLatin1Char('\''); };
    // Maps each batch id to its target, so that sent, which may hold only some of the batch, finds
    // each recipient's userId.
    QHash<int, SendTarget> targetOf;
    for (int k = 0; k < r.batch.size(); ++k)
        targetOf.insert(r.batch.at(k).id, k < r.targets.size() ? r.targets.at(k) : r.to);
    QStringList out;
    for (const RecipientItem &i : sent) {
        const SendTarget t = targetOf.value(i.id);
        out << QStringLiteral("Insert Into wx_messages (corpid,DataTag,CreateTime,FromUserName,ToUserName,"
                              "AgentID,Content,MsgType,Id,XMLData) select ")
                + quoted(corp) + QStringLiteral(",9820,dbo.UNIX_TIMESTAMP(),") + quoted(corp)
                + QLatin1Char(',') + quoted(t.userId) + QLatin1Char(',')
                + QString::number(numeric ? agent : 0) + QLatin1Char(',') + quoted(r.copy.content)
                + QLatin1Char(',') + quoted(QString::fromLatin1(kinds[qBound(0, m_job.message.msgType, 4)]))
                + QLatin1Char(',') + quoted(r.linkGuid) + QLatin1Char(',') + quoted(body);
    }
    return out;
}

// Records the outcome in the journal, commits it when needed, and updates the lists and summary.
// It then drops the current recipient, emits one signal per recipient and either moves on or hands
// the failures to afterFailure.
void SendEngine::complete(const QList<RecipientItem> &sent,
                          const QList<QPair<RecipientItem, QString>> &failed,
                          const QList<RecipientItem> &unknown, const QString &text, const QString &note)
{
    Recipient &r = *m_current;
    SendJournal::Outcome o;
    o.time = r.sentAt;
    o.msgid = r.msgids.join(QLatin1Char(' '));
    // Names each id in receipts and history by its fxUserId when set. Otherwise a department
    // becomes "dept." plus its party id, and a member becomes its userId.
    QHash<int, QString> userOf;
    for (int k = 0; k < r.batch.size(); ++k) {
        const SendTarget t = k < r.targets.size() ? r.targets.at(k) : r.to;
        const QString &item = r.batch.at(k).fxUserId;
        userOf.insert(r.batch.at(k).id,
                      !item.isEmpty()            ? item
                          : !t.partyId.isEmpty() ? QStringLiteral("dept.") + t.partyId
                                                 : t.userId);
    }
    for (const RecipientItem &i : sent)
        o.sent << i.id;
    // One WeCom refused inside a delivered batch got none of its messages: nothing to recall.
    QSet<int> refusedInBatch;
    // Only batches have targets, so a single send never marks anyone here. The loop stops at the
    // shorter of the two lists.
    for (int k = 0; k < r.batch.size() && k < r.targets.size(); ++k) {
        const SendTarget &t = r.targets.at(k);
        if (!t.partyId.isEmpty() ? r.invalid.contains(QStringLiteral("party:") + t.partyId)
                                 : r.invalid.contains(t.userId.toLower()))
            refusedInBatch.insert(r.batch.at(k).id);
    }
    for (const auto &[i, reason] : failed) {
        o.failed << i.id;
        // Status 2 is a failure. A refused batch member gets an empty msgid because nothing
        // reached it; other failures keep the msgids of parts delivered before the failure.
        o.receipt.append({i.name.trimmed(), userOf.value(i.id), 2, reason,
                          refusedInBatch.contains(i.id) ? QString() : o.msgid});
    }
    for (const RecipientItem &i : unknown) {
        o.unknown << i.id;
        o.receipt.append({i.name.trimmed(), userOf.value(i.id), 3, text, o.msgid});
    }
    // Server mode queues statements and writes receipt lines with status 1 instead of history.
    // Other modes write a history row per recipient.
    if (!sent.isEmpty()) {
        if (m_job.mode == OperatingMode::CorporateServer) {
            o.serverRecords = serverRecords(sent, text);
            for (const RecipientItem &i : sent)
                o.receipt.append({i.name.trimmed(), userOf.value(i.id), 1, QString(), o.msgid});
        } else {
            // The news title, link and description are changed on a copy, so r.copy keeps what was
            // sent.
            MessageTemplates shown = r.copy;
            if (m_job.message.msgType == int(MessageKind::News)) {
                shown.title = NewsTitle(r.copy.title);
                shown.url = r.link;
                shown.description = m_job.message.isdescription ? r.copy.description : r.copy.content;
            }
            const QString record =
                HistoryText(m_job.message, shown, r.pictureAddress, r.coverMediaId, r.sentPaths);
            // Personal WeChat mode leaves the sender empty; the other modes name the corp id.
            const QString sender = m_job.mode == OperatingMode::PersonalWeChat
                ? QString()
                : QStringLiteral("企业号ID-") + CurrentCorp().CorpId;
            for (const RecipientItem &i : sent)
                o.history.append({r.sentAt, sender, i.name.trimmed(), record, userOf.value(i.id), o.msgid});
        }
    }
    // Read before o is moved into the journal.
    const bool records = !o.serverRecords.isEmpty();
    m_journal->record(std::move(o));
    // Anything but a plain success is written at once: a failure may end the run or ask the user,
    // and a server record is written from the queue.
    if (!failed.isEmpty() || !unknown.isEmpty() || records)
        m_journal->commit();
    // The flush runs only after the commit above has written the statements into
    // ServerRecordQueue.
    if (records)
        m_serverRecords->flush();
    // The lists follow: the sent ones move, the failed ones show it.
    QSet<int> sentIds;
    QList<RecipientItem> moved;
    // Items are copied so that status 1 and sending false apply to the rows appended to m_sent.
    // m_pending loses them by id.
    for (RecipientItem i : sent) {
        sentIds.insert(i.id);
        i.status = 1;
        i.sending = false;
        moved << i;
    }
    m_pending.removeIds(sentIds);
    m_sent.appendItems(moved);
    m_summary.sent += int(sent.size());
    for (const auto &[i, reason] : failed) {
        // Failed and unknown recipients stay in m_pending with status 2 or 3 and enter
        // m_attempted. Only failures count in the summary's failure list.
        m_pending.setOutcome(m_pending.rowOfId(i.id), 2, true);
        m_summary.failures.append({i.id, i.name.trimmed(), i.fxUserId, reason});
        m_attempted.insert(i.id);
    }
    for (const RecipientItem &i : unknown) {
        m_pending.setOutcome(m_pending.rowOfId(i.id), 3, false);
        m_attempted.insert(i.id);
    }
    m_summary.failed += int(failed.size());
    m_summary.unknown += int(unknown.size());
    // True when nothing failed or stayed unknown, which includes an empty batch.
    m_lastSucceeded = failed.isEmpty() && unknown.isEmpty();
    // Copied because m_current.reset() destroys the Recipient that r refers to. Nothing may use r
    // after the next line.
    const bool wentOut = r.wentOut;
    m_current.reset();
    for (const RecipientItem &i : sent)
        emit recipientFinished(i.id, i.name.trimmed(), true, note);
    for (const auto &[i, reason] : failed)
        emit recipientFinished(i.id, i.name.trimmed(), false, reason);
    for (const RecipientItem &i : unknown)
        emit recipientFinished(i.id, i.name.trimmed(), false,
                               Texts::tr("结果未知(请求已发出,没有得到回答;可能已送达,不会自动重发): ")
                                   + text);
    // Only a full success passes wentOut on to nextRecipient.
    if (failed.isEmpty() && unknown.isEmpty())
        return nextRecipient(true, wentOut);
    afterFailure(failed);
}

void SendEngine::afterFailure(const QList<QPair<RecipientItem, QString>> &failed)
{
    // An unknown outcome is no failure to retry: the run goes on with the others.
    if (failed.isEmpty())
        return nextRecipient(true);
    // One failure keeps its own text. Three failures give "3 位收信人发送失败,第一位(A):" followed by the
    // first one's reason.
    const QString reason = failed.size() == 1 ? failed.first().second
                                              : Texts::tr("%1 位收信人发送失败,第一位(%2):")
                                                    .arg(failed.size())
                                                    .arg(failed.first().first.name.trimmed())
            + failed.first().second;
    switch (m_job.policy) {
    case FailurePolicy::Continue:
        return nextRecipient(false);
    // Unchecks each failed row and moves it to the end of the list. If no checked row is left, the
    // run ends instead of counting down.
    case FailurePolicy::Countdown: {
        for (const auto &[i, why] : failed) {
            const int row = m_pending.rowOfId(i.id);
            m_pending.setCheckedStored(row, false);
            m_pending.moveRow(row, m_pending.rowCount() - 1);
        }
        if (m_pending.checkedCount() == 0)
            return endRun();
        m_countdown = m_job.options.resendSeconds;
        m_countdownReason = Texts::tr("发送消息失败.\r\n\r\n原因:") + reason;
        ++m_generation;
        if (m_http)
            m_http->close();
        setState(State::Countdown);
        emit countdownTick(m_countdown, m_countdownReason);
        // The countdown starts at resendSeconds and advances once a second through countdownStep.
        after(1000, [this] { countdownStep(); });
        return;
    }
    // Stop ends the run at once. The warning appears only with a prompt and reportEnd set, while
    // finished is emitted either way.
    case FailurePolicy::Stop:
        ++m_generation;
        if (m_http)
            m_http->close();
        setState(State::Idle);
        if (m_prompt && m_job.reportEnd)
            m_prompt->warning(Texts::tr("提示"), Texts::tr("发送消息失败.\r\n原因:") + reason);
        emit finished();
        return;
    }
}

// Each tick lowers m_countdown and re-arms itself. With resendSeconds 3, the ticks are 3 from
// afterFailure, then 2 and 1, then 0, after which the engine goes idle and restarts with a copy of
// the job; if start refuses, it emits finished.
void SendEngine::countdownStep()
{
    if (--m_countdown > 0) {
        emit countdownTick(m_countdown, m_countdownReason);
        return after(1000, [this] { countdownStep(); });
    }
    emit countdownTick(0, m_countdownReason);
    setState(State::Idle);
    const SendJob job = m_job;
    Prompt *prompt = m_prompt;
    if (!start(job, *prompt, true))
        emit finished();
}

// Resolves a recipient by trimmed name and fxUserId. A department targets its DepartmentId, and a
// member targets its UserId only when its status or follow text allows it.
ResolvedTarget TargetFromTree(const ContactTreeModel &tree, const RecipientItem &item)
{
    ResolvedTarget t;
    const ResolvedRecipient r = ResolveRecipient(tree, item.name.trimmed(), item.fxUserId);
    if (r.node < 0) {
        t.error = r.error;
        return t;
    }
    const ContactNode &node = tree.node(r.node);
    if (node.IsDepartment) {
        t.ok = true;
        t.target.partyId = node.DepartmentId;
        return t;
    }
    const QString &status = node.StatusText;
    const QString &follow = node.FollowText;
    // A member passes with an empty status, status "1" or "已激活", or follow "1" or "已关注". Status
    // "2" with follow "0" fails with "[ERR000]." and the member's name.
    if (!(status.isEmpty() || status == QLatin1String("1") || status == QStringLiteral("已激活")
          || follow == QLatin1String("1") || follow == QStringLiteral("已关注"))) {
        t.error = QStringLiteral("[ERR00") + follow + Texts::tr("].企业微信成员未关注或已被禁用(")
            + item.name.trimmed() + QLatin1Char(')');
        return t;
    }
    t.ok = true;
    t.target.userId = node.UserId;
    return t;
}
