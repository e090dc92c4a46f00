/*
 * Opens the console commands' server session and keeps the CliOptions names over the shared Cli
 * helpers. ConsoleConnection::open() opens the local database, picks a saved server account and
 * logs in with its saved login. It then loads the corporation from the server and sets it to
 * server mode. The destructor logs out only when that login succeeded, and always clears the
 * Prompt instance that open() installed.
 */
#include "cli/CliConsole.h"

#include "cli/CliCommon.h"
#include "cli/CliRun.h"
#include "console/RemoteHelpers.h"
#include "console/ServerAccounts.h"
#include "console/ServerCorpSettings.h"
#include "console/ServerLogin.h"
#include "data/AppPaths.h"
#include "data/TADOMain.h"
#include "link/TextError.h"
#include "wecom/WxCorp.h"

ConsoleConnection::ConsoleConnection() = default;

ConsoleConnection::~ConsoleConnection()
{
    if (m_loggedIn) {
        try {
            remote_logout();
        } catch (const TextError &) {
            // The session ends on the server by itself.
        }
    }
    // Cleared so no Prompt pointer to m_prompt outlives this object.
    Prompt::setInstance(nullptr);
}

int ConsoleConnection::open(const QString &connectionName)
{
    Prompt::setInstance(&m_prompt);
    m_data = std::make_unique<TADOMain>(AppPaths::resolve());
    if (!m_data->open())
        return CliOptions::Fail(CliExit::Failed,
                                QStringLiteral("cannot open the database: ") + m_data->errorText());
    try {
        ServerAccounts accounts(TADOMain::connection());
        // Without a name the last used account is looked up. A uniqid of 0 means no account was
        // found.
        const ServerAccount a = connectionName.isEmpty() ? accounts.find(accounts.lastUsed())
                                                         : accounts.findByName(connectionName);
        if (!a.uniqid)
            return CliOptions::Fail(
                CliExit::Usage,
                connectionName.isEmpty()
                    ? QStringLiteral("no connection used yet: run corvane-cli server login")
                    : QStringLiteral("no connection named '%1'").arg(connectionName));
        if (!a.hasSavedLogin())
            return CliOptions::Fail(
                CliExit::Usage,
                QStringLiteral("no saved login for '%1': run corvane-cli server login first").arg(a.name));
        ServerLogin login(TADOMain::connection());
        // The password is passed empty. A refused login answers Failed without a further message
        // here.
        if (!login.connect(a, a.userName, QString(), true, true, m_prompt))
            return CliExit::Failed;
        // Set only after a successful login, so the destructor logs out just then.
        m_loggedIn = true;
        LoadCorpFromServer();
        CurrentCorp().ServerMode = true;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return CliOptions::Fail(CliExit::Failed, e.text());
    }
}

// One set of option checks for every command: these are the shared ones under the console's names.
namespace CliOptions {

int Fail(int code, const QString &line)
{
    return Cli::Fail(code, line);
}

bool OnlyKnown(const QStringList &args, const QStringList &known)
{
    return Cli::OnlyKnownOptions(args, known);
}

QStringList Values(const QStringList &args, const QString &option)
{
    return Cli::ValuesAfter(args, option);
}

bool Single(const QStringList &args, const QString &option, QString &value, bool required)
{
    return Cli::SingleValue(args, option, value, required);
}

} // namespace CliOptions
