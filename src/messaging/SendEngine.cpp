#include "messaging/SendEngine.h"

#include "console/RemoteHelpers.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/RecipientResolve.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "data/SqlHelpers.h"
#include "link/TextError.h"
#include "messaging/SendEngineRecipient.h"
#include "messaging/ServerRecordQueue.h"
#include "records/RunStore.h"
#include "wecom/KeepAliveHttp.h"
#include "wecom/WxCorp.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcSendRun, "corvane.send")

namespace {
// The texts of this file, gathered by lupdate under the context "SendEngine".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(SendEngine)
};
} // namespace

SendEngine::SendEngine(const QSqlDatabase &db, RecipientListModel &pending, RecipientListModel &sent,
                       QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_pending(pending)
    , m_sent(sent)
    , m_serverRecords(std::make_unique<ServerRecordQueue>(db))
{
    m_serverRecords->setWriter([](const QString &sql) { remote_exec(sql); });
}

SendEngine::~SendEngine() = default;

QString SendEngine::countsText() const
{
    return Texts::tr("本次发送: 成功 %1 位, 失败 %2 位, 结果未知 %3 位.")
        .arg(m_chain.sent)
        .arg(m_chain.failed)
        .arg(m_chain.unknown);
}

void SendEngine::setResolver(Resolver resolver, bool hasDirectory)
{
    m_resolver = std::move(resolver);
    m_hasDirectory = hasDirectory;
}

void SendEngine::setServerRecorder(std::function<void(const QString &)> recorder)
{
    m_serverRecords->setWriter(std::move(recorder));
}

void SendEngine::setState(State s)
{
    if (m_state == s)
        return;
    // A run's record is closed when it stops sending (a countdown restart is a run of its own).
    if (m_state == State::Sending && m_runId)
        closeRun();
    m_state = s;
    emit stateChanged(s);
}

void SendEngine::closeRun()
{
    // The summary says what the rows say: an outcome the database did not take is not counted as
    // it was meant, but as the row stands (a recipient still marked in flight is unknown).
    RunStore store(m_db);
    RunCounts counts;
    try {
        counts = store.closeFromRows(m_runId, now());
    } catch (const TextError &e) {
        // Left open; the next start closes it from its rows.
        qCWarning(lcSendRun) << "the run's record could not be closed:" << e.text();
        try {
            counts = store.countsFromRows(m_runId);
        } catch (const TextError &) {
            return;
        }
    }
    m_summary.sent = counts.sent;
    m_summary.failed = counts.failed;
    m_summary.unknown = counts.unknown;
    m_chain.sent += counts.sent;
    m_chain.failed += counts.failed;
    m_chain.unknown += counts.unknown;
    m_chain.failures += m_summary.failures;
}

QString SendEngine::now() const
{
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void SendEngine::after(int ms, std::function<void()> fn)
{
    const quint64 generation = m_generation;
    const auto run = [this, generation, fn = std::move(fn)] {
        if (generation == m_generation)
            guarded(fn);
    };
    if (ms <= 0)
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
    else
        Clock::instance().singleShot(ms, this, run);
}

void SendEngine::waitThen(int ms, std::function<void()> fn)
{
    m_waiting = true;
    after(ms, [this, fn = std::move(fn)] {
        m_waiting = false;
        fn();
    });
}

void SendEngine::guarded(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const TextError &e) {
        fail(e.text());
    } catch (const std::exception &e) {
        fail(QString::fromLocal8Bit(e.what()));
    }
}

void SendEngine::fail(const QString &text)
{
    // A database or formatting error inside the run (a full disk, a locked database): the
    // recipient in flight keeps its journal mark, so it shows as "结果未知" rather than being
    // taken for sent or for never tried; the ones not reached are counted.
    qCWarning(lcSendRun) << "send run ended by an error:" << text;
    if (m_current)
        for (const RecipientItem &i : std::as_const(m_current->batch)) {
            const int row = m_pending.rowOfId(i.id);
            if (row < 0)
                continue;
            if (!m_current->marked) {
                m_pending.setOutcome(row, i.status, i.checked); // it never left
                continue;
            }
            m_pending.setOutcome(row, 3, false);
            ++m_summary.unknown;
            m_attempted.insert(i.id);
        }
    m_summary.error = text;
    m_current.reset();
    ++m_generation;
    try {
        if (m_journal)
            m_journal->commit();
    } catch (const TextError &e) {
        qCWarning(lcSendRun) << "the journal could not be written:" << e.text();
    }
    for (const RecipientItem &i : m_pending.items())
        if (i.checked && !m_attempted.contains(i.id))
            ++m_summary.notAttempted;
    if (m_http)
        m_http->close();
    setState(State::Idle);
    if (m_prompt)
        m_prompt->error(Texts::tr("错误"),
                        text
                            + (m_summary.notAttempted
                                   ? Texts::tr("\r\n\r\n发送已中止,%1 位勾选的收信人尚未发送.")
                                         .arg(m_summary.notAttempted)
                                   : QString()));
    emit finished();
}

bool SendEngine::start(const SendJob &job, Prompt &prompt, bool autoResendRun)
{
    if (m_state == State::Sending)
        return false;
    const MessageTemplates &t = job.templates;
    const int kind = job.message.msgType;
    // 1. The content of the shown page.
    QString empty;
    if (kind == int(MessageKind::Text) && t.content.trimmed().isEmpty())
        empty = Texts::tr("不允许发送空消息，请新建或编辑消息内容");
    else if (kind == int(MessageKind::News)) {
        if (t.title.isEmpty())
            empty = Texts::tr("图文消息标题不能为空.");
        else if (job.message.isdescription && t.description.isEmpty())
            empty = Texts::tr("摘要不能为空．请取消指定摘要或输入摘要内容.");
        else if (!job.message.isdescription && t.content.isEmpty())
            empty = Texts::tr("正文不能为空.请输入正文内容或指定摘要.");
    } else if (kind == int(MessageKind::MPNews)) {
        if (t.title.isEmpty())
            empty = Texts::tr("标题不能为空.");
        else if (t.description.isEmpty())
            empty = Texts::tr("摘要不能为空．请输入摘要内容.");
        else if (t.content.isEmpty())
            empty = Texts::tr("正文(HTML)不能为空.请输入正文内容.");
    }
    if (!empty.isEmpty()) {
        prompt.warning(Texts::tr("提示"), empty);
        return false;
    }
    // 2. A transport to send through. A missing token is fetched by the token service.
    if (job.mode == OperatingMode::PersonalWeChat) {
        if (!m_web) {
            prompt.warning(Texts::tr("提示"), Texts::tr("请先登录个人微信号.      "));
            return false;
        }
    } else if (CurrentCorp().CorpId.isEmpty() || CurrentCorp().CorpSecret.isEmpty()
               || CurrentCorp().AgentId.isEmpty()) {
        prompt.warning(Texts::tr("提示"), Texts::tr("企业微信尚未配置."));
        return false;
    }
    // 3. The directory the recipients are found in.
    if (!m_hasDirectory) {
        prompt.warning(Texts::tr("提示"), Texts::tr("尚未获取微信成员列表，请从左侧列表中获取."));
        return false;
    }
    // 4. Someone to send to.
    if (m_pending.checkedCount() == 0) {
        if (autoResendRun) {
            if (job.reportEnd)
                prompt.information(Texts::tr("提示"), Texts::tr("完成消息发送，请确认."));
            return false;
        }
        prompt.warning(Texts::tr("提示"), Texts::tr("待发列表中没有勾选的收信人,请先添加或勾选收信人."));
        return false;
    }
    // WeCom delivers at most seats x 200 messages a day: a run that would pass today's rest asks.
    if (job.options.seatLimit > 0 && job.quota != QuotaCheck::Ignore) {
        const int quota = job.options.seatLimit * 200;
        const QDateTime today(Clock::instance().now().date(), QTime(0, 0));
        const int used = QueryScalar(m_db, QStringLiteral("select count(*) from history where ddatetime>=?"),
                                     {today.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))})
                             .toInt();
        const int planned = m_pending.checkedCount();
        if (planned > quota - used) {
            const QString text =
                Texts::tr("今日发送配额剩余 %1 条(座席数 %2 × 200,今日已发送 %3 条),本次将发送 %4 位收信人,"
                          "超出的部分企业微信不会送达.")
                    .arg(qMax(0, quota - used))
                    .arg(job.options.seatLimit)
                    .arg(used)
                    .arg(planned);
            if (job.quota == QuotaCheck::Refuse) {
                prompt.warning(Texts::tr("提示"), text);
                return false;
            }
            if (!prompt.question(Texts::tr("提示"), text + Texts::tr("是否继续发送?")))
                return false;
        }
    }
    // 5. The user's go.
    if (!autoResendRun && job.confirm && !prompt.question(Texts::tr("提示"), Texts::tr("是否开始发送消息?")))
        return false;

    m_job = job;
    m_prompt = &prompt;
    m_autoResend = autoResendRun;
    m_stopRequested = false;
    m_lastSucceeded = false;
    m_requests = 0;
    m_waiting = false;
    m_summary = RunSummary();
    if (!autoResendRun)
        m_chain = RunSummary();
    m_summary.skipped = m_pending.rowCount() - m_pending.checkedCount();
    m_attempted.clear();
    m_mediaCache.clear();
    m_pacer.reset();
    ++m_generation;
    // One connection for the run's messages; it is closed when the run ends.
    m_http = std::make_unique<KeepAliveHttp>();
    m_journal = std::make_unique<SendJournal>(m_db);
    RunRecord run;
    run.project = job.project;
    run.projectName =
        QueryScalar(m_db, QStringLiteral("select Tagname from SendProject_SMS where Uniqid=?"), {job.project})
            .toString();
    run.messageId = job.message.id;
    run.message = RunStore::describe(job.message.msgType, t.title, t.content);
    run.started = now();
    run.runBy = job.runBy;
    for (const char *name : {"USER", "LOGNAME", "USERNAME"})
        if (run.runBy.isEmpty())
            run.runBy = qEnvironmentVariable(name);
    if (run.runBy.isEmpty())
        run.runBy = QDir::home().dirName();
    run.mode = int(job.mode);
    run.origin = job.origin;
    // A run an earlier process left open (killed, or stopped by a failed write) is closed first.
    try {
        RunStore store(m_db);
        store.closeAbandoned(now());
        // This engine's own last run, when a failed write left it open.
        if (m_runId && store.run(m_runId).id && store.run(m_runId).ended.isEmpty())
            store.closeFromRows(m_runId, now());
    } catch (const TextError &e) {
        qCWarning(lcSendRun) << "runs left open could not be closed:" << e.text();
    }
    m_runId = RunStore(m_db).begin(run);
    m_journal->setRun(m_runId);
    // Records an earlier run left for the server go first.
    if (m_job.mode == OperatingMode::CorporateServer)
        m_serverRecords->flush();
    setState(State::Sending);
    nextRecipient(true);
    return true;
}

void SendEngine::stop(bool quiet)
{
    m_stopRequested = true;
    if (quiet)
        m_job.reportEnd = false;
    // Nothing on the wire: a pause, a back-off or a per-member wait ends now.
    if (m_state == State::Sending && m_waiting && m_requests == 0)
        abortWait();
}

void SendEngine::abortWait()
{
    ++m_generation; // the wait's callback finds itself outdated
    m_waiting = false;
    if (m_current) {
        // It never left in this wait: it goes back to what it was, with the parts it already got.
        Recipient &r = *m_current;
        SendJournal::Outcome o;
        o.time = r.sentAt;
        for (const RecipientItem &i : std::as_const(r.batch)) {
            o.restored << i.id;
            o.restoredStatus << i.status;
            if (const int row = m_pending.rowOfId(i.id); row >= 0)
                m_pending.setOutcome(row, i.status, i.checked);
            // Parts that reached it in this run stay in the run's receipt, where a recall finds them.
            if (!r.msgids.isEmpty())
                o.receipt.append({i.name.trimmed(), i.fxUserId, 2,
                                  MessageParts::rangeText(0, r.part, int(r.parts.parts.size()))
                                      + Texts::tr("已送达,发送已停止,其余部分未发出"),
                                  r.msgids.join(QLatin1Char(' '))});
        }
        m_journal->record(o);
        m_current.reset();
    }
    endRun();
}

SendEngine::CloseAnswer SendEngine::stopForClose(Prompt &prompt)
{
    if (m_state == State::Idle)
        return CloseAnswer::None;
    if (!prompt.question(
            Texts::tr("提示"),
            Texts::tr(
                "正在发送消息.\r\n退出将停止发送:已发出的请求会等待其结果,尚未发送的收信人留在待发列表中."
                "\r\n是否停止发送并退出?")))
        return CloseAnswer::Refused;
    if (m_state == State::Countdown) {
        cancelCountdown();
        return CloseAnswer::None;
    }
    stop(true);
    return m_state == State::Idle ? CloseAnswer::None : CloseAnswer::Stopping;
}

void SendEngine::cancelCountdown()
{
    if (m_state != State::Countdown)
        return;
    m_stopRequested = true;
    ++m_generation;
    if (m_pending.rowCount() && m_pending.item(0).checked)
        m_pending.setState(0, 2, false);
    setState(State::Idle);
    emit finished();
}

bool SendEngine::eligibleForBatch(const RecipientItem &item, const QString &partsKey)
{
    // The same copy for everyone: no extra content of its own, and no part of it delivered before.
    return item.extraRaw.isEmpty() && item.checked && item.status != 3 && !m_attempted.contains(item.id)
        && m_journal->progress(item.id, partsKey).done == 0;
}

void SendEngine::nextRecipient(bool pause, bool direct)
{
    if (m_stopRequested)
        return endRun();
    bool any = false;
    for (const RecipientItem &i : m_pending.items())
        if (i.checked && !m_attempted.contains(i.id)) {
            any = true;
            break;
        }
    if (!any)
        return endRun();
    const int wait = pause ? m_job.options.pauseSeconds * 1000 : 0;
    // An outcome waits for the next mark to share its commit, unless a long pause comes first.
    if (wait > 0)
        m_journal->commit();
    if (wait == 0 && direct)
        return checkTop();
    waitThen(wait, [this] { checkTop(); });
}

void SendEngine::checkTop()
{
    if (m_pending.rowCount() == 0)
        return endRun();
    emit processing(Texts::tr("正在检查待发列表..."));
    const RecipientItem &top = m_pending.item(0);
    if (!top.checked || m_attempted.contains(top.id)) {
        // An unchecked item goes to the end and the pause is taken again; one this run already
        // tried (the command line goes on past failures) goes there at once.
        const bool unchecked = !top.checked;
        m_pending.moveFirstToEnd();
        return nextRecipient(unchecked);
    }
    emit processing(QString());
    if (m_stopRequested)
        return endRun();
    SendBatcher::Group group;
    group.items << top;
    const bool canBatch = m_job.options.batch && m_job.mode != OperatingMode::PersonalWeChat
        && SendBatcher::copiesAlike(m_job.message, m_job.templates);
    if (canBatch) {
        const MessageTemplates copy =
            ComposeCopy(m_job.message, m_job.templates, top.name.trimmed(), QString());
        const QString key =
            MessageParts::of(m_job.message, copy, QString(), m_job.options.split, m_job.options.splitLength)
                .key;
        group = SendBatcher::group(
            top, m_pending, [this, &key](const RecipientItem &i) { return eligibleForBatch(i, key); },
            m_resolver);
    }
    sendRecipient(group);
}

void SendEngine::sendRecipient(const SendBatcher::Group &group)
{
    m_current = std::make_unique<Recipient>();
    Recipient &r = *m_current;
    r.item = group.items.first();
    r.batch = group.items;
    r.targets = group.targets;
    r.key = r.item.name.trimmed();
    r.extra = r.item.extraRaw; // as stored, rows joined (as the preview reads it)
    r.copy = ComposeCopy(m_job.message, m_job.templates, r.key, r.extra);
    const bool web = m_job.mode == OperatingMode::PersonalWeChat;
    if (web) {
        // The web session carries text only: every kind goes as its composed content.
        MessageFields text;
        r.parts = MessageParts::of(text, r.copy, QString(), m_job.options.split, m_job.options.splitLength);
    } else {
        r.parts =
            MessageParts::of(m_job.message, r.copy, r.extra, m_job.options.split, m_job.options.splitLength);
    }
    for (const RecipientItem &i : std::as_const(r.batch))
        emit recipientStarted(i.id, i.name.trimmed());
    // Who it goes to and whether everything it needs is there, before anything leaves.
    QString refused;
    if (!web) {
        if (r.batch.size() > 1) {
            r.to = SendBatcher::combined(r.targets);
        } else {
            const ResolvedTarget t = m_resolver ? m_resolver(r.item) : ResolvedTarget();
            if (t.ok)
                r.to = t.target;
            else
                refused = t.error.isEmpty()
                    ? Texts::tr("[ERR00].企业微信通讯簿中找不到成员或部门(") + r.key + QLatin1Char(')')
                    : t.error;
        }
    }
    if (refused.isEmpty())
        refused = r.parts.error;
    if (!refused.isEmpty())
        return finishRecipient(Result::Failed, refused);
    if (r.batch.size() == 1) {
        const SendJournal::Progress p = m_journal->progress(r.item.id, r.parts.key);
        r.part = r.firstPart = qBound(0, p.done, int(r.parts.parts.size()) - 1);
        r.earlierWhen = p.when;
    }
    // The journal: in flight, committed before any request leaves. A crash from here on leaves
    // these recipients "结果未知", never sent twice and never lost.
    r.sentAt = now();
    QList<int> ids;
    for (const RecipientItem &i : std::as_const(r.batch))
        ids << i.id;
    m_journal->markInFlight(ids, r.sentAt);
    r.marked = true;
    for (const RecipientItem &i : std::as_const(r.batch))
        m_pending.setState(m_pending.rowOfId(i.id), i.status, true);
    // Without a pace the request leaves now: the mark is committed and the call itself waits on
    // the network, so nothing nests.
    if (m_job.options.paceMs <= 0)
        return sendPart();
    // A stop during the pace sends nothing more: the recipient never left and goes back.
    waitThen(m_job.options.paceMs, [this] { sendPart(); });
}

void SendEngine::sendPart()
{
    Recipient &r = *m_current;
    r.wentOut = true;
    const MessagePart &p = r.parts.parts.at(r.part);
    const Next done = [this](Result result, const QString &text) { partDone(result, text); };
    switch (p.kind) {
    case MessagePart::Kind::News:
        return sendNews(done);
    case MessagePart::Kind::MPNews:
        return sendMpnews(done);
    case MessagePart::Kind::Media:
        return sendMedia(p.path, p.media, done);
    case MessagePart::Kind::RenderedPicture:
        return sendRenderedPicture(done);
    case MessagePart::Kind::Text:
        if (m_job.mode == OperatingMode::PersonalWeChat)
            return sendWebText(p.text, done);
        return postMessage(TextBody(r.to, CurrentCorp().AgentId, p.text, m_job.options.safe),
                           QStringLiteral("text"), done);
    }
}

void SendEngine::partDone(Result result, const QString &text)
{
    Recipient &r = *m_current;
    const int count = int(r.parts.parts.size());
    if (result != Result::Delivered) {
        QString why = text;
        if (count > 1) {
            why = r.parts.parts.at(r.part).kind == MessagePart::Kind::Text
                ? Texts::tr("第%1段(共%2段)发送失败: ").arg(r.part + 1).arg(count) + text
                : MessageParts::rangeText(r.part, r.part + 1, count) + Texts::tr("发送失败: ") + text;
            if (r.part > 0)
                why += QStringLiteral("\r\n") + MessageParts::rangeText(0, r.part, count)
                    + Texts::tr("已送达,再次发送时不会重复.");
        }
        return finishRecipient(result, why);
    }
    r.lastResult = text;
    if (++r.part == count)
        return finishRecipient(Result::Delivered, text);
    // Committed before the next part leaves: sent again, the recipient gets only the rest.
    QList<int> ids;
    for (const RecipientItem &i : std::as_const(r.batch))
        ids << i.id;
    m_journal->partsDelivered(ids, r.parts.key, r.part, r.sentAt, r.msgids.join(QLatin1Char(' ')));
    const int pace = r.parts.parts.at(r.part).kind == MessagePart::Kind::Text ? 5 * m_job.options.paceMs
                                                                              : 2 * m_job.options.paceMs;
    waitThen(pace, [this] { sendPart(); });
}

void SendEngine::endRun()
{
    ++m_generation;
    m_current.reset();
    m_journal->commit();
    // The run's connection goes with it: an idle close by the server later finds nothing.
    if (m_http)
        m_http->close();
    emit processing(QString());
    // Checked recipients the run never reached: a stop left them waiting.
    int left = 0;
    for (const RecipientItem &i : m_pending.items())
        left += i.checked && !m_attempted.contains(i.id) ? 1 : 0;
    m_summary.notAttempted = left;
    setState(State::Idle);
    if (m_prompt && m_job.reportEnd && m_stopRequested && left > 0) {
        // Stopped by the user: not a completion.
        m_prompt->information(Texts::tr("提示"),
                              Texts::tr("发送已停止,%1 位勾选的收信人尚未发送.").arg(left)
                                  + QStringLiteral("\r\n") + countsText());
    } else if (m_prompt && m_job.reportEnd && (m_lastSucceeded || m_autoResend)) {
        if (m_autoResend && m_chain.failed > 0) {
            // A resend that ends with failures (its own or the runs' before it that handed over to
            // the countdown) says so instead of reporting completion.
            QStringList lines;
            for (const RunFailure &f : std::as_const(m_chain.failures)) {
                if (lines.size() == 20) {
                    lines << QStringLiteral("...");
                    break;
                }
                lines << f.name + QStringLiteral(": ") + f.reason.left(200);
            }
            m_prompt->warning(Texts::tr("提示"),
                              Texts::tr("重新发送结束,以下 %1 位收信人发送失败:\r\n").arg(m_chain.failed)
                                  + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                                  + countsText());
        } else {
            m_prompt->information(Texts::tr("提示"),
                                  Texts::tr("完成消息发送，请确认.") + QStringLiteral("\r\n") + countsText());
        }
    } else if (m_prompt && m_job.reportEnd && m_summary.unknown > 0) {
        m_prompt->warning(
            Texts::tr("提示"),
            Texts::tr("发送结束,%1 位收信人的结果未知(请求已发出但没有得到回答,可能已送达).\r\n"
                      "它们在待发列表中显示为\"结果未知\"且未勾选;确认未收到后勾选即可重新发送.")
                    .arg(m_summary.unknown)
                + QStringLiteral("\r\n") + countsText());
    }
    emit finished();
}
