// corvane-cli wecom set|token and sync: the stored WeCom application, its token and its directory.
#include "cli/CliCommon.h"
#include "cli/CliContext.h"
#include "cli/CliGroups.h"
#include "cli/CliRun.h"

#include "link/TextError.h"
#include "wecom/DirectorySync.h"
#include "wecom/WxConfigLogic.h"
#include "wecom/WxCorp.h"

#include <QEventLoop>

#include <unistd.h>

using namespace Cli;

namespace {

using C = CliCommand;

// The environment variable wins when it holds anything besides spaces. Otherwise one line is read
// from the context's input, with the "Secret: " prompt on standard error only when standard input
// is a terminal, so piped input gets no prompt. A closed input gives an empty string, which the
// caller's check then judges.
QString ReadSecret()
{
    const QString env = qEnvironmentVariable("CORVANE_WECOM_SECRET").trimmed();
    if (!env.isEmpty())
        return env;
    if (isatty(STDIN_FILENO))
        Err() << "Secret: " << Qt::flush;
    QIODevice &in = CliContext::current().in();
    if (!in.isOpen())
        return QString();
    return QString::fromUtf8(in.readLine()).trimmed();
}

// Only warnings are printed here; messages of other kinds in r are not shown by this helper.
void SayWarnings(const WxConfigLogic::FetchResult &r)
{
    for (const WxConfigLogic::Message &m : r.messages)
        if (m.kind == WxConfigLogic::Message::Warning)
            Err() << "corvane-cli: " << OneLine(m.text) << Qt::endl;
}

class WecomSetCommand : public CliCommand
{
public:
    WecomSetCommand()
        : CliCommand("wecom", "set", "store the WeCom application and fetch its token",
                     {C::one("corpid", "ID"), C::one("agentid", "N")})
    {
    }

    int help() const override
    {
        Out() << "Usage: corvane-cli wecom set --corpid ID [--agentid N]\n"
                 "Stores the WeCom application. The Secret is read from standard input or from\n"
                 "CORVANE_WECOM_SECRET, never from an argument. Without --agentid the corporation's\n"
                 "only application is taken; with several, or an --agentid not in the list, nothing\n"
                 "is stored (exit 2) and the applications are named.\n";
        return CliExit::Ok;
    }

    // The order keeps the secret unread until the arguments pass. The agent id's form is checked
    // first, then the corp id, then the secret, and only then come the database session and the
    // fetch under the strict policy.
    int run(const QStringList &args) const override
    {
        QString agent, corp;
        SingleValue(args, QStringLiteral("--agentid"), agent, false);
        SingleValue(args, QStringLiteral("--corpid"), corp, false);
        agent = agent.trimmed();
        corp = corp.trimmed();
        // An agent id must be positive and print back unchanged. "5" passes; "05" becomes 5,
        // prints as "5" and is refused; "abc" gives 0 and is refused.
        if (!agent.isEmpty() && (agent.toLongLong() <= 0 || QString::number(agent.toLongLong()) != agent))
            return Fail(CliExit::Usage, QStringLiteral("--agentid must be a number"));
        // Checked first with "-" passed as the secret, so a refused corp id ends the run before
        // the secret is read or prompted for.
        if (const QString refusal = WxConfigLogic::checkInput(corp, QStringLiteral("-")); !refusal.isEmpty())
            return Fail(CliExit::Usage, refusal);
        const QString secret = ReadSecret();
        if (const QString refusal = WxConfigLogic::checkInput(corp, secret); !refusal.isEmpty())
            return Fail(CliExit::Usage, refusal);

        Session s;
        if (const int rc = s.open(true))
            return rc;
        try {
            WxConfigLogic logic;
            const WxConfigLogic::FetchResult r =
                logic.fetch(corp, secret, agent, WxConfigLogic::Policy::Strict);
            // Any choice but Settled stores nothing and exits with the usage code. The
            // corporation's applications are listed as "ID NAME" joined by ", ", for example
            // "1000001 Mail, 1000002 Pay".
            if (r.choice != WxConfigLogic::FetchResult::Choice::Settled) {
                QStringList listed;
                for (const AgentRow &a : r.agents)
                    listed << a.agentId + QLatin1Char(' ') + a.name;
                const QString list = listed.join(QStringLiteral(", "));
                return Fail(CliExit::Usage,
                            r.choice == WxConfigLogic::FetchResult::Choice::Ambiguous
                                ? QStringLiteral("the corporation has several applications (%1): choose one "
                                                 "with --agentid; nothing stored")
                                      .arg(list)
                                : QStringLiteral("application %1 is not in the corporation's list (%2); "
                                                 "nothing stored")
                                      .arg(agent, list));
            }
            // Warnings are said only once the application is settled. A missing token or agent
            // list then gives exit 1, with nothing printed here but those warnings.
            SayWarnings(r);
            if (!r.tokenOk || !r.agentsOk)
                return CliExit::Failed;
            // The lifetime is read from CurrentCorp() after the fetch, not from r.
            Out() << "corpid " << corp << "\nagent " << r.agentId << ' ' << r.agentName << "\nexpires in "
                  << CurrentCorp().ExpiresIn << " s\n"
                  << Qt::flush;
            return CliExit::Ok;
        } catch (const TextError &e) {
            return Fail(CliExit::Failed, e.text());
        }
    }
};

class WecomTokenCommand : public CliCommand
{
public:
    WecomTokenCommand()
        : CliCommand("wecom", "token", "fetch a token for the stored application", {})
    {
    }

    int help() const override
    {
        Out() << "Usage: corvane-cli wecom token\nFetches a token for the stored application and stores it; "
                 "prints the application and the token's lifetime, never the token.\n";
        return CliExit::Ok;
    }

    // Needs a stored corp id and secret, checked after the session opens. The fetch uses the
    // stored agent id and the fetch's default policy, unlike set, which passes the strict one.
    int run(const QStringList &) const override
    {
        Session s;
        if (const int rc = s.open(false))
            return rc;
        const TWXCORPData &c = CurrentCorp();
        if (c.CorpId.isEmpty() || c.CorpSecret.isEmpty())
            return Fail(CliExit::Usage,
                        QStringLiteral("no WeCom application configured (corvane-cli wecom set)"));
        try {
            WxConfigLogic logic;
            const WxConfigLogic::FetchResult r = logic.fetch(c.CorpId, c.CorpSecret, c.AgentId);
            SayWarnings(r);
            if (!r.tokenOk)
                return CliExit::Failed;
            Out() << "agent " << r.agentId << ' ' << r.agentName << "\nobtained " << c.TokenTime
                  << "\nexpires in " << c.ExpiresIn << " s\n"
                  << Qt::flush;
            // A token with no agent list is still printed, but the exit code is 1.
            return r.agentsOk ? CliExit::Ok : CliExit::Failed;
        } catch (const TextError &e) {
            return Fail(CliExit::Failed, e.text());
        }
    }
};

class SyncCommand : public CliCommand
{
public:
    SyncCommand()
        : CliCommand("sync", "", "synchronise the WeCom directory", {C::one("pause", "MS")})
    {
    }

    int help() const override
    {
        Out() << "Usage: corvane-cli sync [--pause MS]\n"
                 "Synchronises the WeCom directory of the stored application into the local database:\n"
                 "the department list, then one member request per department (started MS apart,\n"
                 "100 by default). Nothing is written unless every answer arrived.\n";
        return CliExit::Ok;
    }

    // --pause is optional: SingleValue's result is ignored, so 100 stays when the option is
    // absent. An unparsable or negative value is refused, and "0" is accepted.
    int run(const QStringList &args) const override
    {
        QString pauseText = QStringLiteral("100");
        SingleValue(args, QStringLiteral("--pause"), pauseText, false);
        bool ok = false;
        const int pauseMs = pauseText.toInt(&ok);
        if (!ok || pauseMs < 0)
            return Fail(CliExit::Usage, QStringLiteral("--pause must be a number of milliseconds"));
        Session s;
        if (const int rc = s.open(true))
            return rc;
        // Read after the session opens; without a stored corp id and secret nothing is requested.
        if (CurrentCorp().CorpId.isEmpty() || CurrentCorp().CorpSecret.isEmpty())
            return Fail(CliExit::Usage,
                        QStringLiteral("no WeCom application configured (corvane-cli wecom set)"));

        // The sync is built for the local side. Its per-department reports go to standard error as
        // they arrive, for example "department 7 (3/12): ok".
        DirectorySync sync(DirectorySync::Side::Local);
        sync.setRequestPause(pauseMs);
        QEventLoop loop;
        QObject::connect(&sync, &DirectorySync::departmentDone,
                         [](int done, int total, qint64 id, bool ok, const QString &error) {
                             Err() << QStringLiteral("department %1 (%2/%3): ").arg(id).arg(done).arg(total)
                                   << (ok ? QStringLiteral("ok")
                                          : QStringLiteral("failed: ") + OneLine(error))
                                   << Qt::endl;
                         });
        QObject::connect(&sync, &DirectorySync::finished, &loop, &QEventLoop::quit);
        sync.start();
        // The loop is entered only while the sync still runs after start(). A sync that already
        // ended inside start() therefore does not leave exec() waiting for a finished signal that
        // has already passed.
        if (sync.running())
            loop.exec();
        const SyncResult &r = sync.result();
        // An incomplete result names each failure and exits 1 with r.error; the counts are printed
        // only for a complete sync.
        if (!r.complete) {
            for (const QString &f : r.failures)
                Err() << "corvane-cli: failed: " << OneLine(f) << Qt::endl;
            return Fail(CliExit::Failed, r.error);
        }
        Out() << "departments " << r.departments << "\nmembers " << r.members << '\n' << Qt::flush;
        return CliExit::Ok;
    }
};

} // namespace

// Registers set, token and sync, in that order.
void AddWecomCommands(CliCommandList &list)
{
    list.push_back(std::make_unique<WecomSetCommand>());
    list.push_back(std::make_unique<WecomTokenCommand>());
    list.push_back(std::make_unique<SyncCommand>());
}

// Only a help request is handled here. Any other word, or none at all, is refused as an unknown
// wecom command with the usage code, for example "unknown wecom command: 'foo' (set, token)".
int WecomGroup(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        Out() << "Usage: corvane-cli wecom set --corpid ID [--agentid N]\n"
                 "       corvane-cli wecom token\n";
        return CliExit::Ok;
    }
    return Fail(CliExit::Usage, QStringLiteral("unknown wecom command: '%1' (set, token)").arg(sub));
}
