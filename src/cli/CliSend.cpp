// corvane-cli send: a project's current message to its checked pending recipients.
#include "cli/CliCommon.h"
#include "cli/CliContext.h"
#include "cli/CliGroups.h"
#include "cli/CliProjectCommand.h"
#include "cli/CliRun.h"

#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "link/TextError.h"
#include "messaging/ExtraContentCheck.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientListModel.h"
#include "messaging/RecipientStore.h"
#include "messaging/SendEngine.h"
#include "wecom/WebSession.h"
#include "wecom/WxCorp.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace Cli;

namespace {

// The two ends of a socket pair: the signal handler writes to [1], and a QSocketNotifier reads [0]
// in the event loop. Both are -1 while closed. The pair is global because a signal handler cannot
// reach an object.
int g_stopPipe[2] = {-1, -1};

// The handler only writes one byte, the signal's number, so the slot can tell SIGINT from SIGTERM.
// All other work waits for the event loop.
void OnStopSignal(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_stopPipe[1], &byte, 1);
}

// Ctrl-C and SIGTERM stop a send as the window's "取消" does: nothing more leaves, a recipient
// that never left goes back to pending, the requests in flight are waited for (up to their
// deadline), and the run ends with its summary. A second signal ends the process at once.
class StopSignals
{
public:
    // If socketpair fails, nothing is installed: m_installed stays false and the signals keep
    // their previous handlers.
    explicit StopSignals(std::function<void(int)> stop)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_stopPipe) != 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(g_stopPipe[0], QSocketNotifier::Read);
        // The slot runs in the event loop. A byte arriving after m_signal is set is ignored here,
        // but by then restore() has put the old handlers back, so a second signal gets its
        // previous handling instead of this handler.
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this, stop = std::move(stop)] {
                             char byte = 0;
                             if (::read(g_stopPipe[0], &byte, 1) != 1 || m_signal)
                                 return;
                             // Record the signal, put the old handlers back, and only then call
                             // stop, so a signal during stop already takes the old handling.
                             m_signal = byte;
                             restore();
                             stop(m_signal);
                         });
        struct sigaction sa = {};
        sa.sa_handler = OnStopSignal;
        sigemptyset(&sa.sa_mask);
        // SA_RESTART makes system calls interrupted by the signal restart instead of failing with
        // EINTR.
        sa.sa_flags = SA_RESTART;
        m_installed = ::sigaction(SIGINT, &sa, &m_oldInt) == 0 && ::sigaction(SIGTERM, &sa, &m_oldTerm) == 0;
    }
    // The handlers are restored and the notifier destroyed before the sockets close, so nothing
    // writes to or watches a closed descriptor; each end is then marked -1.
    ~StopSignals()
    {
        restore();
        m_notifier.reset();
        for (int &fd : g_stopPipe)
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
    }
    // 0 until the first signal is handled, then that signal's number.
    int signal() const { return m_signal; }

private:
    void restore()
    {
        if (!m_installed)
            return;
        m_installed = false;
        ::sigaction(SIGINT, &m_oldInt, nullptr);
        ::sigaction(SIGTERM, &m_oldTerm, nullptr);
    }

    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_oldInt = {};
    struct sigaction m_oldTerm = {};
    bool m_installed = false;
    int m_signal = 0;
};

using C = CliCommand;

class SendCommand : public CliProjectCommand
{
public:
    // web: the personal WeChat session to send through (corvane-cli wechat send); none: WeCom.
    // checkWeChat: only whether personal WeChat can send the message, before its login.
    explicit SendCommand(WebSession *web = nullptr, bool checkWeChat = false)
        : CliProjectCommand("send", "", "send the current message",
                            {C::one("project", "NAME"), C::one("message", "ID"), C::flag("dry-run"),
                             C::one("pause-ms", "N"), C::flag("no-batch"), C::flag("force")})
        , m_web(web)
        , m_checkWeChat(checkWeChat)
    {
    }

    // Prints to standard output and exits 0.
    int help() const override
    {
        Out() << "Usage: corvane-cli send --project NAME [--message ID] [--dry-run] [--pause-ms N] "
                 "[--no-batch]\n"
                 "                       [--force]\n"
                 "Sends the project's current message (or message ID) to every checked pending\n"
                 "recipient through the stored WeCom application, one at a time. A recipient that\n"
                 "fails stays pending, marked failed and checked, so the next run tries it again.\n"
                 "Progress on standard error, a summary on standard output. Exit 0 when every\n"
                 "checked recipient was sent, 1 when any failed or none was checked.\n"
                 "--dry-run prints each recipient's copy and sends nothing. --pause-ms sets the pace\n"
                 "for this run (0: no pauses), --no-batch sends one call per recipient.\n"
                 "A send stops with exit 1 before sending anything when checked recipients hold extra\n"
                 "content the message never uses (no {附加消息内容} in its texts). --force sends anyway,\n"
                 "and past the day's quota (setting 67, seats x 200).\n"
                 "A recipient whose outcome is unknown (结果未知: a run ended while its request was\n"
                 "out) is not sent again until it is checked in the project view.\n"
              << Qt::flush;
        return CliExit::Ok;
    }

    int run(const QStringList &args) const override
    {
        QString projectText, messageText, paceText;
        if (!projectName(args, projectText)
            || !SingleValue(args, QStringLiteral("--message"), messageText, false)
            || !SingleValue(args, QStringLiteral("--pause-ms"), paceText, false))
            return CliExit::Usage;
        bool paceOk = true;
        // Without --pause-ms, pace is -1, which leaves the stored pace. "--pause-ms 250" gives
        // 250. "abc" fails the toInt check, and 20000 is over the range.
        const int pace = paceText.isEmpty() ? -1 : paceText.toInt(&paceOk);
        if (!paceOk || (!paceText.isEmpty() && (pace < 0 || pace > 10000)))
            return Fail(CliExit::Usage, QStringLiteral("--pause-ms takes milliseconds from 0 to 10000"));
        const bool dryRun = args.contains(QStringLiteral("--dry-run"));
        Scope scope;
        // The second argument to open is false for a dry run and for the WeChat check, which send
        // nothing.
        if (const int rc = open(projectText, !dryRun && !m_checkWeChat, scope))
            return rc;
        try {
            // A TextError raised anywhere in the send becomes exit 1 with its text.
            return send(scope, args, messageText, pace, dryRun);
        } catch (const TextError &e) {
            return Fail(CliExit::Failed, e.text());
        }
    }

private:
    int send(Scope &scope, const QStringList &args, const QString &messageText, int pace, bool dryRun) const;

    // The personal WeChat session to send through; null means WeCom. It is not owned.
    WebSession *m_web;
    bool m_checkWeChat;
};

// The order is: the message; the personal WeChat check; the recipient lists; the unused-extra
// check; the dry run; credentials and directory; then the engine.
int SendCommand::send(Scope &scope, const QStringList &args, const QString &messageText, int pace,
                      bool dryRun) const
{
    const QSqlDatabase &db = scope.db;
    const int project = scope.project;
    WebSession *web = m_web;
    int messageId = 0;
    // An explicit --message must be an integer; without one the project's current message is used.
    // LoadMessage gives id 0 when that message is not in the project.
    if (!messageText.isEmpty()) {
        bool ok = false;
        messageId = messageText.toInt(&ok);
        if (!ok)
            return Fail(CliExit::Usage, QStringLiteral("--message takes a message id"));
    } else {
        messageId = RecipientStore::currentMessage(db, project);
    }
    const MessageFields message = LoadMessage(db, project, messageId);
    if (!message.id)
        return Fail(CliExit::Usage,
                    messageText.isEmpty()
                        ? QStringLiteral("the project has no current message (message create)")
                        : QStringLiteral("no message %1 in this project").arg(messageText));
    if (m_web || m_checkWeChat) {
        if (const QString refused = PersonalWeChatRefusal(message.msgType); !refused.isEmpty())
            return Fail(CliExit::Usage, refused);
        // A check-only run ends here, after the message type check and before any recipient is
        // loaded.
        if (m_checkWeChat)
            return CliExit::Ok;
    }
    RecipientListModel pending(db, RecipientListModel::Kind::Pending);
    RecipientListModel sent(db, RecipientListModel::Kind::Sent);
    LoadRecipientLists(db, project, pending, sent);
    const MessageTemplates templates = TemplatesOf(message);
    const bool force = args.contains(QStringLiteral("--force"));
    // Checked recipients hold extra content the message never uses. A real send stops here with
    // exit 1 unless --force is given; a dry run or a forced send only warns on standard error and
    // goes on.
    if (const int unused = UnusedExtraCount(message, templates, pending.items())) {
        if (!dryRun && !force)
            return Fail(CliExit::Failed,
                        UnusedExtraText(unused)
                            + QStringLiteral(" Nothing was sent (--force sends anyway)."));
        Err() << "corvane-cli: " << OneLine(UnusedExtraText(unused)) << Qt::endl;
    }
    if (dryRun) {
        QString text;
        int checked = 0;
        // Only checked pending recipients are printed, each as "== name (userid)" followed by its
        // composed copy; with none checked the exit is 1.
        for (const RecipientItem &i : pending.items()) {
            if (!i.checked)
                continue;
            ++checked;
            const QString extra = RecipientStore::extraContent(db, i.id);
            text += QStringLiteral("== %1 (%2)\n")
                        .arg(i.name, i.fxUserId.isEmpty() ? QStringLiteral("-") : i.fxUserId)
                + CopyAsText(message, ComposeCopy(message, templates, i.name.trimmed(), extra), extra)
                + QLatin1Char('\n');
        }
        WriteRaw(text.toUtf8());
        Err() << checked << " recipients, nothing sent (dry run)" << Qt::endl;
        return checked ? CliExit::Ok : CliExit::Failed;
    }
    // WeCom needs the stored CorpId and secret; a personal WeChat session does not.
    if (!web && (CurrentCorp().CorpId.isEmpty() || CurrentCorp().CorpSecret.isEmpty()))
        return Fail(CliExit::Usage, QStringLiteral("no WeCom application is stored (corvane-cli wecom set)"));
    ContactTreeModel tree;
    // The local directory for the current corp. It is loaded only for WeCom, and an empty one
    // sends the user to sync.
    if (!web)
        Load_Users_List_Local(tree, CurrentCorp().CorpId);
    if (!web && tree.rowCount() == 0)
        return Fail(CliExit::Usage, QStringLiteral("the local directory is empty (corvane-cli sync)"));
    // The engine works directly on the pending and sent models, which the progress slot below also
    // reads.
    SendEngine engine(db, pending, sent);
    SendJob job;
    job.project = project;
    job.message = message;
    job.templates = templates;
    if (web) {
        // Each send the engine makes is passed to the web session, which calls done with its
        // result.
        engine.setWebSender(
            [web](const QString &key, const QString &text, std::function<void(const WebSendResult &)> done) {
                web->send(key, text, std::move(done));
            });
        // The session's contacts are the directory; names are looked up as each is sent.
        engine.setResolver([](const RecipientItem &) { return ResolvedTarget(); },
                           !web->contacts().isEmpty());
        job.mode = OperatingMode::PersonalWeChat;
    } else {
        // The resolver holds tree by reference. tree is declared before engine, so it is destroyed
        // after engine and stays valid for every call.
        engine.setResolver([&tree](const RecipientItem &item) { return TargetFromTree(tree, item); }, true);
        job.mode = OperatingMode::WeCom;
    }
    job.options = LoadSendOptions(db);
    // Only an explicit --pause-ms overrides the stored pace; -1 keeps it.
    if (pace >= 0)
        job.options.paceMs = pace;
    if (args.contains(QStringLiteral("--no-batch")))
        job.options.batch = false;
    job.policy = FailurePolicy::Continue;
    job.origin = QStringLiteral("cli");
    job.confirm = false;
    job.reportEnd = false;
    // --force also lets the send go past the day's quota.
    job.quota = force ? QuotaCheck::Ignore : QuotaCheck::Refuse;
    int unknown = 0;
    // Pending recipients with status 3 are the ones reported below as having an unknown outcome,
    // and they are left out.
    for (const RecipientItem &i : pending.items())
        unknown += i.status == 3 ? 1 : 0;
    if (unknown)
        Err() << unknown
              << " recipients with an unknown outcome (结果未知) are left out; check them to send again"
              << Qt::endl;
    // Per-recipient progress goes to standard error. The user id is looked up by the recipient's
    // id in the sent model first, then in pending.
    QObject::connect(&engine, &SendEngine::recipientFinished, &engine,
                     [&pending, &sent](int id, const QString &name, bool ok, const QString &result) {
                         QString userId;
                         // The sent list's last row or the pending list's first: no search.
                         for (const RecipientListModel *m : {&sent, &pending})
                             if (const int row = m->rowOfId(id); row >= 0) {
                                 userId = m->item(row).fxUserId;
                                 break;
                             }
                         const QString who = name + QStringLiteral(" (")
                             + (userId.isEmpty() ? QStringLiteral("-") : userId) + ')';
                         // A message sent again says which of its parts went in this run.
                         const QString note = ok ? OneLine(result) : QString();
                         if (ok)
                             Err() << "sent    " << who << (note.isEmpty() ? QString() : ": " + note)
                                   << Qt::endl;
                         else
                             Err() << "FAILED  " << who << ": " << OneLine(result) << Qt::endl;
                     });
    QEventLoop loop;
    QObject::connect(&engine, &SendEngine::finished, &loop, &QEventLoop::quit);
    // stopSignals is declared after engine and loop, so it is destroyed before them. The engine
    // its lambda refers to outlives every signal it can handle, and the old handlers return when
    // send returns.
    StopSignals stopSignals([&engine](int signal) {
        Err() << "corvane-cli: " << (signal == SIGINT ? "interrupted" : "terminated")
              << ", stopping: nothing more is sent; waiting for the requests in flight (a second signal "
                 "ends at once)"
              << Qt::endl;
        engine.stop();
    });
    // When the engine refuses to start, the loop is never entered and the exit is 1.
    if (!engine.start(job, scope.session.prompt()))
        return CliExit::Failed;
    loop.exec();
    // The counts are those of the run's rows (the engine read them when the run ended).
    const RunSummary &sum = engine.summary();
    Out() << "sent " << sum.sent << ", failed " << sum.failed << ", skipped " << sum.skipped << '\n'
          << Qt::flush;
    if (stopSignals.signal()) {
        Err() << "stopped: " << sum.notAttempted << " checked recipients were not sent and stay pending"
              << Qt::endl;
        if (sum.unknown)
            Err() << sum.unknown << " recipients with an unknown outcome (结果未知)" << Qt::endl;
        // The exit code is 128 plus the signal number: SIGINT (2) gives 130 and SIGTERM (15) gives
        // 143.
        return 128 + stopSignals.signal();
    }
    if (sum.unknown)
        Err() << sum.unknown
              << " recipients with an unknown outcome (结果未知): their request left without an answer, "
                 "so they may have got it; check them (recipients check) to send again"
              << Qt::endl;
    if (!sum.error.isEmpty())
        Err() << "the run ended by an error: " << OneLine(sum.error) << "; " << sum.notAttempted
              << " checked recipients were not attempted" << Qt::endl;
    // Exit 0 needs at least one recipient sent and no failure, no unknown outcome and no error; a
    // run that sent nothing exits 1.
    return sum.failed == 0 && sum.unknown == 0 && sum.error.isEmpty() && sum.sent > 0 ? CliExit::Ok
                                                                                      : CliExit::Failed;
}

} // namespace

void AddSendCommands(CliCommandList &list)
{
    // Registers the WeCom variant, with no web session and no WeChat check.
    list.push_back(std::make_unique<SendCommand>());
}

int SendThrough(WebSession *web, const QStringList &args)
{
    // A temporary command reuses the whole argument check and send path, but sends through web.
    return SendCommand(web).run(args);
}

int CheckWeChatMessage(const QStringList &args)
{
    // With checkWeChat set, run checks only whether personal WeChat can send the message, and
    // returns before any recipient or login.
    return SendCommand(nullptr, true).run(args);
}
