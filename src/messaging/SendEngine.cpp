#include "messaging/SendEngine.h"

#include "console/RemoteHelpers.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/RecipientResolve.h"
#include "data/AppPaths.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "data/RandomHelpers.h"
#include "data/SqlHelpers.h"
#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "messaging/Keywords.h"
#include "messaging/RecipientStore.h"
#include "messaging/TextPicture.h"
#include "wecom/ApiAddress.h"
#include "wecom/AsyncHttp.h"
#include "wecom/KeepAliveHttp.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSqlQuery>

Q_LOGGING_CATEGORY(lcSend, "corvane.send")

namespace {
constexpr int kApiTimeoutMs = 15000;
constexpr int kHostingTimeoutMs = 60000;
constexpr int kUploadTimeoutMs = 60000;

QString Tr(const char *text)
{
    return QCoreApplication::translate("SendEngine", text);
}
} // namespace

// One recipient's send in progress.
struct SendEngine::Recipient
{
    RecipientItem item; // the first of a batch
    QList<RecipientItem> batch; // every recipient of one call (one for a single send)
    QList<SendTarget> targets; // theirs, in the same order
    QSet<QString> invalid; // lower-cased user ids and party ids WeCom refused in a batch
    QString invalidReason;
    int backoff = 0; // 45009/45033 answers in a row
    QString key; // the trimmed name
    QString extra;
    MessageTemplates copy;
    ResolvedTarget target;
    QString pictureAddress; // news
    QString coverMediaId; // mpnews
    QString link;
    QString linkGuid;
    QStringList sentPaths; // image and file messages, last sent first
    QString sentAt; // when its request left: the journal's time and the history's
};

// The statements every recipient runs, kept prepared for the run.
struct SendEngine::Statements
{
    explicit Statements(const QSqlDatabase &db)
        : mark(db)
        , sent(db)
        , history(db)
    {
    }
    QSqlQuery mark;
    QSqlQuery sent;
    QSqlQuery history;
};

SendOptions LoadSendOptions(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    SendOptions o;
    o.pauseSeconds = GetIntParameter(q, SettingNo::SendPause);
    o.autoResend = GetFlagParameter(q, SettingNo::SkipOnError);
    o.resendSeconds = GetIntParameter(q, SettingNo::SkipOnErrorWait);
    o.safe = GetFlagParameter(q, SettingNo::Confidential);
    o.split = GetFlagParameter(q, SettingNo::SplitText);
    o.splitLength = GetIntParameter(q, SettingNo::SplitLength);
    o.maxLinkLength = GetIntParameter(q, SettingNo::MaxLinkLength);
    o.paceMs = GetIntParameter(q, SettingNo::PaceMs);
    o.duplicateCheck = GetFlagParameter(q, SettingNo::DuplicateCheck);
    o.duplicateInterval = GetIntParameter(q, SettingNo::DuplicateInterval);
    o.seatLimit = GetParameter(q, SettingNo::SeatLimit).trimmed().toInt();
    o.batch = GetFlagParameter(q, SettingNo::BatchSend);
    return o;
}

void StoreSendOptions(const QSqlDatabase &db, const SendOptions &o)
{
    QSqlQuery q(db);
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    SetParameter(q, SettingNo::SendPause, QString::number(o.pauseSeconds));
    SetParameter(q, SettingNo::SkipOnError, flag(o.autoResend));
    SetParameter(q, SettingNo::SkipOnErrorWait, QString::number(o.resendSeconds));
    SetParameter(q, SettingNo::Confidential, flag(o.safe));
    SetParameter(q, SettingNo::SplitText, flag(o.split));
    SetParameter(q, SettingNo::SplitLength, QString::number(o.splitLength));
    SetParameter(q, SettingNo::MaxLinkLength, QString::number(o.maxLinkLength));
    SetParameter(q, SettingNo::PaceMs, QString::number(o.paceMs));
    SetParameter(q, SettingNo::DuplicateCheck, flag(o.duplicateCheck));
    SetParameter(q, SettingNo::DuplicateInterval, QString::number(o.duplicateInterval));
    SetParameter(q, SettingNo::SeatLimit, o.seatLimit > 0 ? QString::number(o.seatLimit) : QString());
    SetParameter(q, SettingNo::BatchSend, flag(o.batch));
}

SendEngine::SendEngine(const QSqlDatabase &db, RecipientListModel &pending, RecipientListModel &sent,
                       QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_pending(pending)
    , m_sent(sent)
    , m_server([](const QString &sql) { remote_exec(sql); })
{
}

SendEngine::~SendEngine() = default;

void SendEngine::setResolver(Resolver resolver, bool hasDirectory)
{
    m_resolver = std::move(resolver);
    m_hasDirectory = hasDirectory;
}

void SendEngine::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

void SendEngine::after(int ms, std::function<void()> fn)
{
    const quint64 generation = m_generation;
    const auto run = [this, generation, fn] {
        if (generation == m_generation)
            guarded(fn);
    };
    if (ms <= 0)
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
    else
        Clock::instance().singleShot(ms, this, run);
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
    // A database or formatting error inside the run: the recipient in flight shows as failed.
    const int row = pendingRow();
    if (row >= 0)
        m_pending.setState(row, 2, false);
    qCWarning(lcSend) << "send run ended by an error:" << text;
    m_current.reset();
    ++m_generation;
    setState(State::Idle);
    if (m_prompt)
        m_prompt->error(Tr("错误"), text);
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
        empty = Tr("不允许发送空消息，请新建或编辑消息内容");
    else if (kind == int(MessageKind::News)) {
        if (t.title.isEmpty())
            empty = Tr("图文消息标题不能为空.");
        else if (job.message.isdescription && t.description.isEmpty())
            empty = Tr("摘要不能为空．请取消指定摘要或输入摘要内容.");
        else if (!job.message.isdescription && t.content.isEmpty())
            empty = Tr("正文不能为空.请输入正文内容或指定摘要.");
    } else if (kind == int(MessageKind::MPNews)) {
        if (t.title.isEmpty())
            empty = Tr("标题不能为空.");
        else if (t.description.isEmpty())
            empty = Tr("摘要不能为空．请输入摘要内容.");
        else if (t.content.isEmpty())
            empty = Tr("正文(HTML)不能为空.请输入正文内容.");
    }
    if (!empty.isEmpty()) {
        prompt.warning(Tr("提示"), empty);
        return false;
    }
    // 2. A transport to send through. A missing token is fetched by the token service.
    if (job.mode == OperatingMode::PersonalWeChat) {
        if (!m_web) {
            prompt.warning(Tr("提示"), Tr("请先登录个人微信号.      "));
            return false;
        }
    } else if (CurrentCorp().CorpId.isEmpty() || CurrentCorp().CorpSecret.isEmpty()
               || CurrentCorp().AgentId.isEmpty()) {
        prompt.warning(Tr("提示"), Tr("企业微信尚未配置."));
        return false;
    }
    // 3. The directory the recipients are found in.
    if (!m_hasDirectory) {
        prompt.warning(Tr("提示"), Tr("尚未获取微信成员列表，请从左侧列表中获取."));
        return false;
    }
    // 4. Someone to send to.
    if (m_pending.checkedCount() == 0) {
        if (autoResendRun) {
            if (job.reportEnd)
                prompt.information(Tr("提示"), Tr("完成消息发送，请确认."));
            return false;
        }
        prompt.warning(Tr("提示"), Tr("待发列表中没有勾选的收信人,请先添加或勾选收信人."));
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
                Tr("今日发送配额剩余 %1 条(座席数 %2 × 200,今日已发送 %3 条),本次将发送 %4 位收信人,"
                   "超出的部分企业微信不会送达.")
                    .arg(qMax(0, quota - used))
                    .arg(job.options.seatLimit)
                    .arg(used)
                    .arg(planned);
            if (job.quota == QuotaCheck::Refuse) {
                prompt.warning(Tr("提示"), text);
                return false;
            }
            if (!prompt.question(Tr("提示"), text + Tr("是否继续发送?")))
                return false;
        }
    }
    // 5. The user's go.
    if (!autoResendRun && job.confirm && !prompt.question(Tr("提示"), Tr("是否开始发送消息?")))
        return false;

    m_job = job;
    m_prompt = &prompt;
    m_autoResend = autoResendRun;
    m_stopRequested = false;
    m_lastSucceeded = false;
    m_summary = RunSummary();
    m_summary.skipped = m_pending.rowCount() - m_pending.checkedCount();
    m_attempted.clear();
    m_mediaCache.clear();
    m_backoffTotal = 0;
    ++m_generation;
    // One access manager per run: every request of the run shares its keep-alive connection.
    m_net = std::make_unique<QNetworkAccessManager>();
    m_http = std::make_unique<KeepAliveHttp>();
    m_statements = std::make_unique<Statements>(m_db);
    setState(State::Sending);
    nextRecipient(true);
    return true;
}

void SendEngine::stop()
{
    m_stopRequested = true;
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

int SendEngine::pendingRow() const
{
    return m_current ? m_pending.rowOfId(m_current->item.id) : -1;
}

bool SendEngine::batchable(const RecipientItem &item) const
{
    // The same copy for everyone: no name keyword in the texts and no extra content of its own.
    return item.extraRaw.isEmpty() && item.checked && !m_attempted.contains(item.id);
}

QList<RecipientItem> SendEngine::batchFrom(const RecipientItem &top, QList<SendTarget> &targets)
{
    QList<RecipientItem> group {top};
    targets.clear();
    const MessageTemplates &t = m_job.templates;
    const int kind = m_job.message.msgType;
    const bool sameCopy =
        !(t.content + t.title + t.description + t.author + t.sourceUrl).contains(Keywords::RecipientName);
    // Kinds whose copy does not depend on the recipient; a hosted or tracked news link does.
    const bool kindAllows = kind == int(MessageKind::Text) || kind == int(MessageKind::MPNews)
        || (kind == int(MessageKind::Image) && m_job.message.imageType == 1)
        || (kind == int(MessageKind::News) && !t.url.contains(QLatin1String("appkey="))
            && !t.url.contains(QLatin1String("?id=")));
    if (!m_job.options.batch || m_job.mode == OperatingMode::PersonalWeChat || !sameCopy || !kindAllows
        || !batchable(top) || !m_resolver)
        return group;
    const ResolvedTarget first = m_resolver(top);
    if (!first.ok)
        return group;
    targets << first.target;
    int members = first.target.userId.isEmpty() ? 0 : 1;
    int parties = first.target.partyId.isEmpty() ? 0 : 1;
    for (int row = 1; row < m_pending.rowCount() && members < 1000; ++row) {
        const RecipientItem &i = m_pending.item(row);
        if (!batchable(i))
            continue;
        const ResolvedTarget r = m_resolver(i);
        if (!r.ok)
            continue;
        if (!r.target.partyId.isEmpty() && parties >= 100)
            continue;
        group << i;
        targets << r.target;
        r.target.partyId.isEmpty() ? ++members : ++parties;
    }
    if (group.size() == 1)
        targets.clear();
    return group;
}

void SendEngine::nextRecipient(bool pause)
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
    after(pause ? m_job.options.pauseSeconds * 1000 : 0, [this] { checkTop(); });
}

void SendEngine::checkTop()
{
    emit processing(Tr("正在检查待发列表..."));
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
    QList<SendTarget> targets;
    const QList<RecipientItem> group = batchFrom(top, targets);
    sendRecipient(group, targets);
}

void SendEngine::sendRecipient(const QList<RecipientItem> &group, const QList<SendTarget> &targets)
{
    m_current = std::make_unique<Recipient>();
    Recipient &r = *m_current;
    const RecipientItem &item = group.first();
    r.item = item;
    r.batch = group;
    r.targets = targets;
    r.key = item.name.trimmed();
    // The journal: in flight, committed before any request leaves. A crash from here on leaves
    // these recipients "结果未知", never sent twice and never lost.
    r.sentAt = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    InTransaction(m_db, [&] {
        for (const RecipientItem &i : group)
            ExecPrepared(m_statements->mark,
                         QStringLiteral("update SendSMS set Status=3,SendTime=? where Uniqid=?"),
                         {r.sentAt, i.id});
    });
    for (const RecipientItem &i : group) {
        const int row = m_pending.rowOfId(i.id);
        m_pending.setState(row, i.status, true);
        emit recipientStarted(i.id, i.name.trimmed());
    }
    // As stored, rows joined (as the preview reads it), so what is sent is what was previewed.
    r.extra = item.extraRaw;
    r.copy = ComposeCopy(m_job.message, m_job.templates, r.key, r.extra);
    after(m_job.options.paceMs, [this] {
        if (m_job.mode == OperatingMode::PersonalWeChat)
            sendWeb();
        else
            sendWeCom();
    });
}

void SendEngine::sendWeb()
{
    // The web session carries text only: every kind goes as its composed content.
    const QString text = m_current->copy.content;
    const QStringList chunks = m_job.options.split && !text.trimmed().isEmpty()
        ? SplitChunks(text, m_job.options.splitLength)
        : QStringList {text};
    auto sendChunk = std::make_shared<std::function<void(int)>>();
    *sendChunk = [this, chunks, sendChunk](int i) {
        m_web(m_current->key, chunks.at(i), [this, chunks, sendChunk, i](const QString &result) {
            const quint64 g = m_generation;
            guarded([&] {
                if (g != m_generation)
                    return;
                const bool ok = result.isEmpty() || IsSendSuccess(result);
                if (!ok || i + 1 == chunks.size())
                    return finishRecipient(ok ? QString() : result);
                after(5 * m_job.options.paceMs, [sendChunk, i] { (*sendChunk)(i + 1); });
            });
        });
    };
    (*sendChunk)(0);
}

void SendEngine::sendWeCom()
{
    Recipient &r = *m_current;
    if (r.batch.size() > 1) {
        r.target.ok = true;
        QStringList users, parties;
        for (const SendTarget &t : std::as_const(r.targets))
            (t.partyId.isEmpty() ? users : parties) << (t.partyId.isEmpty() ? t.userId : t.partyId);
        r.target.target.userId = users.join(QLatin1Char('|'));
        r.target.target.partyId = parties.join(QLatin1Char('|'));
    } else {
        r.target = m_resolver ? m_resolver(r.item) : ResolvedTarget();
    }
    if (!r.target.ok)
        return finishRecipient(r.target.error.isEmpty() ? Tr("[ERR00].企业微信通讯簿中找不到成员或部门(")
                                       + r.key + QLatin1Char(')')
                                                        : r.target.error);
    const Next done = [this](const QString &result) { finishRecipient(result); };
    switch (MessageKind(m_job.message.msgType)) {
    case MessageKind::News:
        return sendNews(done);
    case MessageKind::MPNews:
        return sendMpnews(done);
    case MessageKind::Image:
        return sendImage(done);
    case MessageKind::File:
        return sendFile(done);
    default:
        return sendText(r.copy.content, done);
    }
}

void SendEngine::apiCall(
    const QString &path,
    const std::function<void(const QString &url, std::function<void(const HttpOutcome &)>)> &call,
    std::function<void(const HttpOutcome &)> done, bool repeated)
{
    const quint64 g = m_generation;
    TokenService::instance().withToken([=, this](const QString &token, const QString &error) {
        if (g != m_generation)
            return;
        if (token.isEmpty()) {
            HttpOutcome out;
            out.errorText = error.isEmpty() ? Tr("无法获取access_token") : error;
            out.body = error.toUtf8();
            return guarded([&] { done(out); });
        }
        const QString url = CurrentCorp().ApiBase + path + (path.contains(QLatin1Char('?')) ? "&" : "?")
            + QStringLiteral("access_token=") + token;
        call(url, [=, this](const HttpOutcome &out) {
            if (g != m_generation)
                return;
            // An expired or refused token is renewed once for everyone and the request repeated once.
            if (!repeated && TokenService::isTokenError(QString::fromUtf8(out.body))) {
                TokenService::instance().renewAfterFailure(token,
                                                           [=, this](const QString &fresh, const QString &) {
                                                               if (g != m_generation)
                                                                   return;
                                                               if (fresh.isEmpty())
                                                                   return guarded([&] { done(out); });
                                                               apiCall(path, call, done, true);
                                                           });
                return;
            }
            guarded([&] { done(out); });
        });
    });
}

QStringList SendEngine::membersOf(const SendTarget &to)
{
    return to.userId.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

qint64 SendEngine::memberWait(const QStringList &members, QString *why)
{
    // WeCom drops what one application sends one member beyond 30 a minute and 1,000 an hour.
    const qint64 now = Clock::instance().nowMs();
    qint64 wait = 0;
    for (const QString &m : members) {
        QList<qint64> &times = m_sentAt[m];
        while (!times.isEmpty() && times.first() <= now - 3600000)
            times.removeFirst();
        const qint64 inMinute =
            std::count_if(times.cbegin(), times.cend(), [now](qint64 t) { return t > now - 60000; });
        if (inMinute >= kPerMemberPerMinute) {
            const qint64 w = times.at(times.size() - kPerMemberPerMinute) + 60000 - now + 1;
            if (w > wait && why)
                *why = Tr("等待中: 成员 %1 每分钟最多接收 %2 条消息").arg(m).arg(kPerMemberPerMinute);
            wait = qMax(wait, w);
        }
        if (times.size() >= kPerMemberPerHour) {
            const qint64 w = times.at(times.size() - kPerMemberPerHour) + 3600000 - now + 1;
            if (w > wait && why)
                *why = Tr("等待中: 成员 %1 每小时最多接收 %2 条消息").arg(m).arg(kPerMemberPerHour);
            wait = qMax(wait, w);
        }
    }
    return wait;
}

void SendEngine::postMessage(const QJsonObject &message, const QString &kind, Next done)
{
    QJsonObject body = message;
    if (m_job.options.duplicateCheck) {
        body.insert(QStringLiteral("enable_duplicate_check"), 1);
        body.insert(QStringLiteral("duplicate_check_interval"),
                    qBound(1, m_job.options.duplicateInterval, 14400));
    }
    const QStringList members = membersOf(m_current->target.target);
    QString why;
    if (const qint64 wait = memberWait(members, &why); wait > 0) {
        emit processing(why);
        return after(int(qMin<qint64>(wait, 3600000)), [this, message, kind, done] {
            emit processing(QString());
            postMessage(message, kind, done);
        });
    }
    const QByteArray bytes = BodyBytes(body);
    apiCall(
        QStringLiteral("/cgi-bin/message/send"),
        [this, bytes](const QString &url, std::function<void(const HttpOutcome &)> answer) {
            m_http->post(url, bytes, "application/json", kApiTimeoutMs, std::move(answer));
        },
        [this, message, bytes, kind, done, members](const HttpOutcome &out) {
            const QJsonObject answer = QJsonDocument::fromJson(out.body).object();
            const int errcode = answer.value(QLatin1String("errcode")).toInt(-1);
            Recipient &r = *m_current;
            // Too fast: wait (growing, capped, with jitter) and repeat; not a failure.
            if ((errcode == 45009 || errcode == 45033) && r.backoff < kMaxBackoffs) {
                const int delay =
                    qMin(kBackoffCapMs, kBackoffBaseMs << qMin(r.backoff, 10)) + RandomInt(0, 250);
                ++r.backoff;
                ++m_backoffTotal;
                emit processing(Tr("企业微信限制调用频率(%1),%2 毫秒后重试").arg(errcode).arg(delay));
                return after(delay, [this, message, kind, done] {
                    emit processing(QString());
                    postMessage(message, kind, done);
                });
            }
            r.backoff = 0;
            if (errcode == 0) {
                const qint64 now = Clock::instance().nowMs();
                for (const QString &m : members)
                    m_sentAt[m].append(now);
            }
            if (r.batch.size() > 1 && errcode == 0) {
                // A batch: the refused ones fail, the call goes on for the others.
                for (const char *member : {"invaliduser", "unlicenseduser", "invalidparty"}) {
                    const QString list = answer.value(QLatin1String(member)).toString();
                    for (const QString &id : list.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                        r.invalid.insert(qstrcmp(member, "invalidparty") == 0 ? QStringLiteral("party:") + id
                                                                              : id.toLower());
                    if (!list.isEmpty() && r.invalidReason.isEmpty())
                        r.invalidReason = wxapi_errcode_text(
                            QStringLiteral("0"), QString::fromLatin1(member) + QLatin1Char(':') + list);
                }
                return done(QStringLiteral("<post_success>") + QString::fromUtf8(bytes));
            }
            done(SendResultText(out, bytes, kind));
        });
}

void SendEngine::sendText(const QString &text, Next done)
{
    const QStringList chunks = m_job.options.split && !text.trimmed().isEmpty()
        ? SplitChunks(text, m_job.options.splitLength)
        : QStringList {text};
    auto sendChunk = std::make_shared<std::function<void(int)>>();
    *sendChunk = [this, chunks, sendChunk, done](int i) {
        postMessage(
            TextBody(m_current->target.target, CurrentCorp().AgentId, chunks.at(i), m_job.options.safe),
            QStringLiteral("text"), [this, chunks, sendChunk, done, i](const QString &result) {
                if (!IsSendSuccess(result)) {
                    // A split text stops at its first failed part; nothing after it leaves.
                    return done(chunks.size() > 1
                                    ? Tr("第%1段(共%2段)发送失败: ").arg(i + 1).arg(chunks.size()) + result
                                    : result);
                }
                if (chunks.size() == 1)
                    return done(result);
                after(5 * m_job.options.paceMs, [sendChunk, done, chunks, i, result] {
                    if (i + 1 == chunks.size())
                        done(result);
                    else
                        (*sendChunk)(i + 1);
                });
            });
    };
    (*sendChunk)(0);
}

QString SendEngine::NewsTitle(const QString &title)
{
    QString t = title;
    t.replace(QLatin1Char('&'), QChar(0xFF06)).replace(QLatin1Char('='), QChar(0xFF1D));
    if (GbkByteLength(t) > 128)
        t = SafeLeft(t, 64);
    return t;
}

QString SendEngine::NewsBodyText(const QString &content)
{
    QString b = content;
    b.replace(QLatin1Char('&'), QChar(0xFF06)).replace(QLatin1Char('='), QChar(0xFF1D));
    b.replace(QLatin1Char('|'), QChar(0xFF5C));
    b.replace(QLatin1String("\r\n"), QLatin1String("|")).replace(QLatin1Char('\n'), QLatin1Char('|'));
    return b;
}

void SendEngine::newsLink(Next done)
{
    Recipient &r = *m_current;
    const QString title = NewsTitle(r.copy.title);
    QString body = NewsBodyText(r.copy.content);
    QString tpl = r.copy.url;
    const int fixed = int(QString(tpl).remove(QLatin1String("[%s]")).size() + title.size());
    tpl.replace(QLatin1String("[%s]"), QLatin1String("%s"));
    const auto finish = [this, done](const QString &link, const QString &bodyText, const QString &error) {
        m_current->link = link;
        m_current->copy.content = bodyText;
        done(error);
    };
    if (tpl.contains(QLatin1String("appkey="))) {
        // Article hosting: the article is posted first and its address sent.
        const bool redirect = tpl.contains(QLatin1String("redirect_uri="));
        const QString inner =
            redirect ? Between(tpl, QStringLiteral("redirect_uri="), QStringLiteral("&")) : tpl;
        QString target = inner;
        if (inner.endsWith(QLatin1String("&p=%s"))) {
            const QString password =
                QueryScalar(m_db, QStringLiteral("select password from AddressBook where Name=?"), {r.key})
                    .toString()
                    .trimmed();
            if (password.isEmpty())
                return finish(tpl, body,
                              Tr("带密码的图文需要指定收信人密码\r\n请至[本地通讯簿]维护 <") + r.key
                                  + Tr("> 对应的密码."));
            target.replace(QLatin1String("%s"),
                           QString::fromLatin1(
                               QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex()));
        }
        qCDebug(lcSend) << "带密码的图文:" << target;
        const QByteArray post =
            "<title>" + title.toUtf8() + "</title><content>" + body.toUtf8() + "</content>";
        const quint64 g = m_generation;
        HttpPostAsync(*m_net, target, post, "text/plain; charset=utf-8", kHostingTimeoutMs, this,
                      [=, this](const HttpOutcome &out) {
                          if (g != m_generation)
                              return;
                          guarded([&] {
                              const QString reply = QString::fromUtf8(out.body);
                              if (!out.ok)
                                  return finish(tpl, body, out.errorText.isEmpty() ? reply : out.errorText);
                              if (reply.contains(QLatin1String("error")))
                                  return finish(tpl, body, reply);
                              const QString id =
                                  Between(reply, QStringLiteral("<uniqid>"), QStringLiteral("</uniqid>"));
                              if (id.isEmpty())
                                  return finish(tpl, body, Tr("使用自建服务器链接样式，无法正常访问"));
                              const QString article = QStringLiteral("http://")
                                  + Between(target, QStringLiteral("http://"), QStringLiteral("?appkey"))
                                  + QStringLiteral("?uniqid=") + id;
                              finish(redirect ? QString(tpl).replace(inner, article) : article, body,
                                     QString());
                          });
                      });
        return;
    }
    if (m_job.mode == OperatingMode::CorporateServer && tpl.contains(QLatin1String("?id="))) {
        r.linkGuid = NewGuidText().remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
        return finish(QString(tpl).replace(QLatin1String("%s"), r.linkGuid), body, QString());
    }
    // The display style carries the text in the link, within the link budget.
    const int budget = m_job.options.maxLinkLength - fixed;
    body = budget > 0 ? SafeLeft(body, budget) : QString();
    QString link = tpl;
    const qsizetype first = link.indexOf(QLatin1String("%s"));
    if (first >= 0) {
        link.replace(first, 2, title);
        const qsizetype second = link.indexOf(QLatin1String("%s"), first + title.size());
        if (second >= 0)
            link.replace(second, 2, body);
    }
    finish(link, body, QString());
}

void SendEngine::sendNews(Next done)
{
    newsLink([this, done](const QString &error) {
        if (!error.isEmpty())
            return done(error);
        Recipient &r = *m_current;
        const QString description = m_job.message.isdescription ? r.copy.description : r.copy.content;
        const auto send = [this, done, description](const QString &picture) {
            m_current->pictureAddress = picture;
            qCDebug(lcSend) << "picurl:" << picture;
            postMessage(NewsBody(m_current->target.target, CurrentCorp().AgentId,
                                 NewsTitle(m_current->copy.title), description, m_current->link, picture),
                        QStringLiteral("news"), done);
        };
        const QString pic = m_job.message.picurl;
        if (pic.isEmpty() || IsPictureAddress(pic))
            return send(pic);
        if (!QFileInfo::exists(pic))
            return done(Tr("找不到图片，请检查是否存在.\r\n位置:") + pic);
        pictureAddress(pic, [send, done](const UploadAnswer &a) {
            if (!a.ok)
                return done(Tr("图片上传失败: ") + a.error);
            send(a.value);
        });
    });
}

void SendEngine::sendMpnews(Next done)
{
    const auto send = [this, done](const QString &thumb) {
        Recipient &r = *m_current;
        r.coverMediaId = thumb;
        postMessage(MpnewsBody(r.target.target, CurrentCorp().AgentId, NewsTitle(r.copy.title), thumb,
                               r.copy.author, r.copy.sourceUrl, r.copy.content, r.copy.description,
                               m_job.options.safe),
                    QStringLiteral("mpnews"), done);
    };
    const QString cover = m_job.message.picurl;
    if (cover.isEmpty() || !QFileInfo::exists(cover))
        return send(QString());
    uploadMedia(cover, QStringLiteral("image"), [send, done](const UploadAnswer &a) {
        if (!a.ok)
            return done(a.error);
        send(a.value);
    });
}

void SendEngine::sendImage(Next done)
{
    const auto pictures = [this, done] {
        Recipient &r = *m_current;
        if (m_job.message.imageType == 2)
            return sendMediaList(TaggedPaths(r.extra, QStringLiteral("image")), QStringLiteral("image"),
                                 Tr("错误:找不到图片，请检查是否存在."), done);
        QString file = m_job.message.picurl;
        if (m_job.message.imageType == 0) {
            const QString folder = AppPaths::resolve().storeDataFolder()
                + Clock::instance().now().toString(QStringLiteral("yyyyMMdd"));
            QDir().mkpath(folder);
            file = folder + QStringLiteral("/PICTURE_") + RandomString(12, true, true, true, false)
                + QStringLiteral(".jpg");
            file = TextPicture::Render(m_job.message.imageStyle, r.copy.title,
                                       r.extra.isEmpty() ? QStringLiteral(" ") : r.extra,
                                       QImage(m_job.message.picurl), file);
        }
        if (file.isEmpty() || !QFileInfo::exists(file))
            return done(Tr("找不到图片，请检查是否存在.\r\n位置:") + file);
        sendMediaFile(file, QStringLiteral("image"), done);
    };
    if (m_current->copy.content.trimmed().isEmpty())
        return pictures();
    sendText(m_current->copy.content, [pictures, done](const QString &result) {
        if (!IsSendSuccess(result))
            return done(result);
        pictures();
    });
}

void SendEngine::sendFile(Next done)
{
    const auto files = [this, done] {
        sendMediaList(TaggedPaths(m_current->extra, QStringLiteral("file")), QStringLiteral("file"),
                      Tr("错误:找不到文件,请检查是否存在."), done);
    };
    if (m_current->copy.content.trimmed().isEmpty())
        return files();
    sendText(m_current->copy.content, [files, done](const QString &result) {
        if (!IsSendSuccess(result))
            return done(result);
        files();
    });
}

void SendEngine::sendMediaList(const QStringList &paths, const QString &kind, const QString &missingAll,
                               Next done)
{
    if (paths.isEmpty())
        return done(missingAll);
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [this, paths, kind, done, step](int i) {
        const QString path = paths.at(i);
        qCDebug(lcSend).noquote() << "source:" << path
                                  << (kind == QLatin1String("image") ? "image upload:" : "file_upload:")
                                  << path;
        if (!QFileInfo::exists(path))
            return done((kind == QLatin1String("image") ? Tr("找不到图片，请检查是否存在.\r\n位置:")
                                                        : Tr("找不到文件,请检查是否存在.\r\n位置:"))
                        + path);
        sendMediaFile(path, kind, [this, paths, done, step, i](const QString &result) {
            if (!IsSendSuccess(result) || i + 1 == paths.size())
                return done(result);
            after(2 * m_job.options.paceMs, [step, i] { (*step)(i + 1); });
        });
    };
    (*step)(0);
}

void SendEngine::sendMediaFile(const QString &path, const QString &kind, Next done)
{
    uploadMedia(path, kind, [this, path, kind, done](const UploadAnswer &a) {
        if (!a.ok)
            return done(a.error);
        postMessage(
            MediaBody(m_current->target.target, CurrentCorp().AgentId, kind, a.value, m_job.options.safe),
            kind, [this, path, done](const QString &result) {
                if (IsSendSuccess(result))
                    m_current->sentPaths.prepend(path);
                done(result);
            });
    });
}

void SendEngine::uploadMedia(const QString &file, const QString &type,
                             std::function<void(const UploadAnswer &)> done)
{
    // One upload per distinct file and kind in a run; WeCom keeps a media id for three days.
    const QString key = FileKey(file) + QLatin1Char('/') + type;
    if (const auto hit = m_mediaCache.constFind(key);
        hit != m_mediaCache.cend() && !FileKey(file).isEmpty()) {
        UploadAnswer a;
        a.ok = true;
        a.value = *hit;
        return done(a);
    }
    const QByteArray partType = type == QLatin1String("file") ? "application/octet-stream" : "image/jpg";
    apiCall(
        QStringLiteral("/cgi-bin/media/upload?type=") + type,
        [this, file, partType](const QString &url, std::function<void(const HttpOutcome &)> answer) {
            HttpUploadAsync(*m_net, url, file, partType, kUploadTimeoutMs, this, std::move(answer));
        },
        [this, key, file, done](const HttpOutcome &out) {
            const UploadAnswer a = ParseUploadAnswer(out, file, "media_id");
            if (a.ok)
                m_mediaCache.insert(key, a.value);
            done(a);
        });
}

void SendEngine::pictureAddress(const QString &file, std::function<void(const UploadAnswer &)> done)
{
    const QString key = FileKey(file);
    if (key.isEmpty()) {
        UploadAnswer a;
        a.error = Tr("无法读取图片:") + file;
        return done(a);
    }
    const QString cached =
        QueryScalar(m_db, QStringLiteral("select URL from wx_pic where CRC=?"), {key}).toString();
    if (!cached.isEmpty()) {
        UploadAnswer a;
        a.ok = true;
        a.value = cached;
        return done(a);
    }
    const auto store = [this, key, file, done](const HttpOutcome &out) {
        const UploadAnswer a = ParseUploadAnswer(out, file, "url");
        if (a.ok)
            ExecSql(m_db, QStringLiteral("insert into wx_pic(CRC,URL) values (?,?)"), {key, a.value});
        done(a);
    };
    QSqlQuery q(m_db);
    const QString host = PictureHostBase(q);
    if (!host.isEmpty()) {
        // A picture host configured by the user keeps being used.
        const quint64 g = m_generation;
        HttpUploadAsync(*m_net,
                        host + QStringLiteral("/ext/uploadimg.aspx?access_token=") + CurrentCorp().CorpId,
                        file, "image/jpg", kUploadTimeoutMs, this, [=, this](const HttpOutcome &out) {
                            if (g == m_generation)
                                guarded([&] { store(out); });
                        });
        return;
    }
    // WeCom's own picture upload gives a permanent address.
    apiCall(
        QStringLiteral("/cgi-bin/media/uploadimg"),
        [this, file](const QString &url, std::function<void(const HttpOutcome &)> answer) {
            HttpUploadAsync(*m_net, url, file, "image/jpg", kUploadTimeoutMs, this, std::move(answer));
        },
        store);
}

QString SendEngine::HistoryText(const MessageFields &m, const MessageTemplates &copy,
                                const QString &pictureAddress, const QString &coverMediaId,
                                const QStringList &sentPaths)
{
    const QString crlf = QStringLiteral("\r\n");
    QString paths;
    for (const QString &p : sentPaths)
        paths += p + crlf;
    switch (MessageKind(m.msgType)) {
    case MessageKind::News:
        return QStringLiteral("\r\n#图文消息# \r\n#标题# ") + copy.title + crlf
            + QStringLiteral("#摘要/正文# ") + copy.description + crlf + QStringLiteral("#链接地址# ")
            + copy.url + crlf + QStringLiteral("#图片# ") + pictureAddress;
    case MessageKind::MPNews:
        return QStringLiteral("\r\n#图文消息-HTML# \r\n#标题# ") + copy.title + crlf
            + QStringLiteral("#作者# ") + copy.author + crlf + QStringLiteral("#正文HTML# ") + copy.content
            + crlf + QStringLiteral("#跳转地址# ") + copy.sourceUrl + crlf + QStringLiteral("#图片地址# ")
            + coverMediaId;
    case MessageKind::Image:
        if (m.imageType == 2)
            return QStringLiteral("#图片消息# \r\n") + paths;
        return QStringLiteral("#图片消息# \r\n<image>") + sentPaths.value(0) + QStringLiteral("</image>");
    case MessageKind::File:
        return QStringLiteral("#文本消息# \r\n") + copy.content + crlf + QStringLiteral("#文件消息# ") + crlf
            + QStringLiteral("<file>") + paths + QStringLiteral("</file>");
    default:
        return QStringLiteral("#文本消息# \r\n") + copy.content;
    }
}

void SendEngine::finishRecipient(const QString &result)
{
    if (!m_current)
        return;
    Recipient &r = *m_current;
    // Only an explicit success counts: an empty result is a failure.
    const bool ok =
        IsSendSuccess(result) || (m_job.mode == OperatingMode::PersonalWeChat && result.isEmpty());
    QList<RecipientItem> sent;
    QList<QPair<RecipientItem, QString>> failed;
    for (int k = 0; k < r.batch.size(); ++k) {
        const RecipientItem &i = r.batch.at(k);
        const SendTarget t = k < r.targets.size() ? r.targets.at(k) : r.target.target;
        const bool refused = t.partyId.isEmpty() ? r.invalid.contains(t.userId.toLower())
                                                 : r.invalid.contains(QStringLiteral("party:") + t.partyId);
        if (!ok)
            failed.append({i, result.isEmpty() ? Tr("未知错误(没有结果)") : result});
        else if (refused)
            failed.append({i, r.invalidReason});
        else
            sent << i;
    }
    complete(sent, failed, result);
}

void SendEngine::complete(const QList<RecipientItem> &sent,
                          const QList<QPair<RecipientItem, QString>> &failed, const QString &result)
{
    Recipient &r = *m_current;
    MessageTemplates shown = r.copy;
    if (m_job.message.msgType == int(MessageKind::News)) {
        shown.title = NewsTitle(r.copy.title);
        shown.url = r.link;
        shown.description = m_job.message.isdescription ? r.copy.description : r.copy.content;
    }
    const QString record = HistoryText(m_job.message, shown, r.pictureAddress, r.coverMediaId, r.sentPaths);
    const QString sender = m_job.mode == OperatingMode::PersonalWeChat
        ? QString()
        : QStringLiteral("企业号ID-") + CurrentCorp().CorpId;
    const QString now = r.sentAt;
    // The outcome replaces the journal entry in the same transaction that records it: a crash
    // never leaves a sent recipient pending or a pending one recorded as sent.
    InTransaction(m_db, [&] {
        for (const RecipientItem &i : sent) {
            ExecSql(m_db, QStringLiteral("update sendsms set status=1 where uniqid=?"), {i.id});
            if (m_job.mode != OperatingMode::CorporateServer)
                ExecSql(m_db,
                        QStringLiteral(
                            "insert into history (ddatetime,fromname,toname,content) values (?,?,?,?)"),
                        {now, sender, i.name.trimmed(), record});
        }
        for (const auto &[i, reason] : failed)
            ExecSql(m_db, QStringLiteral("update sendsms set status=2 where uniqid=? and status<>1"), {i.id});
    });
    if (m_job.mode == OperatingMode::CorporateServer && m_server && !sent.isEmpty()) {
        static const char *const kinds[] = {"text", "news", "mpnews", "image", "file"};
        const QString body = result.mid(result.indexOf(QLatin1String("<post_success>")) + 14);
        const QString corp = CurrentCorp().CorpId;
        bool numeric = false;
        const int agent = CurrentCorp().AgentId.toInt(&numeric);
        const auto quoted = [](const QString &v) {
            return QLatin1Char('\'') + QuoteSql(v) + QLatin1Char('\'');
        };
        QHash<int, SendTarget> targetOf;
        for (int k = 0; k < r.batch.size(); ++k)
            targetOf.insert(r.batch.at(k).id, k < r.targets.size() ? r.targets.at(k) : r.target.target);
        for (const RecipientItem &i : sent) {
            const SendTarget t = targetOf.value(i.id);
            m_server(
                QStringLiteral("Insert Into wx_messages (corpid,DataTag,CreateTime,FromUserName,ToUserName,"
                               "AgentID,Content,MsgType,Id,XMLData) select ")
                + quoted(corp) + QStringLiteral(",9820,dbo.UNIX_TIMESTAMP(),") + quoted(corp)
                + QLatin1Char(',') + quoted(t.userId) + QLatin1Char(',')
                + QString::number(numeric ? agent : 0) + QLatin1Char(',') + quoted(r.copy.content)
                + QLatin1Char(',') + quoted(QString::fromLatin1(kinds[qBound(0, m_job.message.msgType, 4)]))
                + QLatin1Char(',') + quoted(r.linkGuid) + QLatin1Char(',') + quoted(body));
        }
    }
    // The lists follow: the sent ones move, the failed ones show it.
    QSet<int> sentIds;
    QList<RecipientItem> moved;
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
        m_pending.setState(m_pending.rowOfId(i.id), 2, false);
        m_summary.failures.append({i.id, i.name.trimmed(), i.fxUserId, reason});
        m_attempted.insert(i.id);
    }
    m_summary.failed += int(failed.size());
    m_lastSucceeded = failed.isEmpty();
    m_current.reset();
    for (const RecipientItem &i : sent)
        emit recipientFinished(i.id, i.name.trimmed(), true, result);
    for (const auto &[i, reason] : failed)
        emit recipientFinished(i.id, i.name.trimmed(), false, reason);
    if (failed.isEmpty())
        return nextRecipient(true);
    const QString reason = failed.size() == 1
        ? failed.first().second
        : Tr("%1 位收信人发送失败,第一位(%2):").arg(failed.size()).arg(failed.first().first.name.trimmed())
            + failed.first().second;
    switch (m_job.policy) {
    case FailurePolicy::Continue:
        return nextRecipient(false);
    case FailurePolicy::Countdown: {
        for (const auto &[i, why] : failed) {
            const int row = m_pending.rowOfId(i.id);
            m_pending.setCheckedStored(row, false);
            m_pending.moveRow(row, m_pending.rowCount() - 1);
        }
        if (m_pending.checkedCount() == 0)
            return endRun();
        m_countdown = m_job.options.resendSeconds;
        m_countdownReason = Tr("发送消息失败.\r\n\r\n原因:") + reason;
        ++m_generation;
        setState(State::Countdown);
        emit countdownTick(m_countdown, m_countdownReason);
        auto tick = std::make_shared<std::function<void()>>();
        *tick = [this, tick] {
            if (--m_countdown > 0) {
                emit countdownTick(m_countdown, m_countdownReason);
                return after(1000, *tick);
            }
            emit countdownTick(0, m_countdownReason);
            setState(State::Idle);
            const SendJob job = m_job;
            Prompt *prompt = m_prompt;
            if (!start(job, *prompt, true))
                emit finished();
        };
        after(1000, *tick);
        return;
    }
    case FailurePolicy::Stop:
        ++m_generation;
        setState(State::Idle);
        if (m_prompt && m_job.reportEnd)
            m_prompt->warning(Tr("提示"), Tr("发送消息失败.\r\n原因:") + reason);
        emit finished();
        return;
    }
}

void SendEngine::endRun()
{
    ++m_generation;
    m_current.reset();
    emit processing(QString());
    setState(State::Idle);
    if (m_prompt && m_job.reportEnd && (m_lastSucceeded || m_autoResend)) {
        if (m_autoResend && m_summary.failed > 0) {
            // A resend that still had failures says so instead of reporting completion.
            QStringList lines;
            for (const RunFailure &f : std::as_const(m_summary.failures))
                lines << f.name + QStringLiteral(": ") + f.reason.left(200);
            m_prompt->warning(Tr("提示"),
                              Tr("重新发送结束,以下 %1 位收信人发送失败:\r\n").arg(m_summary.failed)
                                  + lines.join(QStringLiteral("\r\n")));
        } else {
            m_prompt->information(Tr("提示"), Tr("完成消息发送，请确认."));
        }
    }
    emit finished();
}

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
    if (!(status.isEmpty() || status == QLatin1String("1") || status == QStringLiteral("已激活")
          || follow == QLatin1String("1") || follow == QStringLiteral("已关注"))) {
        t.error = QStringLiteral("[ERR00") + follow + QStringLiteral("].企业微信成员未关注或已被禁用(")
            + item.name.trimmed() + QLatin1Char(')');
        return t;
    }
    t.ok = true;
    t.target.userId = node.UserId;
    return t;
}
