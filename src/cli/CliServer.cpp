// corvane-cli server add|login|logout|devices|revoke: connections to the server and saved logins.
#include "cli/CliCommon.h"
#include "cli/CliContext.h"
#include "cli/CliGroups.h"
#include "cli/CliRun.h"

#include "console/RemoteHelpers.h"
#include "console/ServerAccounts.h"
#include "console/ServerLogin.h"
#include "data/TADOMain.h"
#include "link/TextError.h"

#include <QIODevice>

#include <unistd.h>

using namespace Cli;

namespace {

using C = CliCommand;

// Writes the help for every server subcommand to the given stream and returns Ok. For --help it
// goes to standard output with exit Ok; ServerGroup also sends it to standard error when no
// subcommand is given, ignores this result and returns Usage itself.
int Usage(QTextStream &to)
{
    to << "Usage: corvane-cli server add NAME --address HOST:PORT --user ID [--plain]\n"
          "       corvane-cli server login --connection NAME   (password from standard input)\n"
          "       corvane-cli server logout [--connection NAME]\n"
          "       corvane-cli server devices [--user ID] [--connection NAME]\n"
          "       corvane-cli server revoke --user ID [--device ID] [--connection NAME]\n"
          "A login keeps a saved login for this machine that the server issued and can revoke;\n"
          "the password itself is never stored. A new password ends every saved login of its user.\n"
          "devices lists the saved logins in force (device, user id, name, created, last used):\n"
          "one's own, or with ADMIN every user's; revoke ends one of a user's (--device) or all\n"
          "of them. Both log in with the connection's saved login (the one used last unless\n"
          "--connection is given).\n"
       << Qt::flush;
    return CliExit::Ok;
}

// Reads a single line from the context's input, so only the first line counts as the password. The
// prompt goes to standard error, and only when standard input is a terminal, so piped input gets
// no prompt and standard output stays clean. An input device that is not open yields an empty
// string.
QString ReadPassword()
{
    if (isatty(STDIN_FILENO))
        Err() << "Password: " << Qt::flush;
    QIODevice &in = CliContext::current().in();
    if (!in.isOpen())
        return QString();
    QString line = QString::fromUtf8(in.readLine());
    // Strips every trailing newline and carriage return, so input such as "secret\r\n" becomes
    // "secret".
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// devices and revoke: done through the connection's saved login, as its user.
int ServerDevices(const QString &sub, const QStringList &rest)
{
    QString user, device, connection;
    // The same parser serves devices and revoke. The last argument to SingleValue is true only for
    // revoke, which matches the usage where only revoke must name --user.
    if (!SingleValue(rest, QStringLiteral("--user"), user, sub == QLatin1String("revoke"))
        || !SingleValue(rest, QStringLiteral("--device"), device, false)
        || !SingleValue(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    // devices shares the option parsing with revoke, so it has to reject --device explicitly.
    if (sub == QLatin1String("devices") && rest.contains(QStringLiteral("--device")))
        return Fail(CliExit::Usage, QStringLiteral("server devices takes no --device"));
    // A deviceId of 0 means no --device was given, which asks for all of the user's saved logins.
    // An explicit "0", a negative number or non-numeric text is refused, so "--device 0" cannot
    // quietly mean all: "abc" fails on ok, "-3" fails on the sign, "0" fails the last test.
    bool ok = true;
    const qint64 deviceId = device.isEmpty() ? 0 : device.toLongLong(&ok);
    if (!ok || deviceId < 0 || (!device.isEmpty() && deviceId == 0))
        return Fail(CliExit::Usage, QStringLiteral("--device takes a device number (see server devices)"));
    Session s;
    // A nonzero result from open is passed straight back as the exit code.
    if (const int rc = s.open(false))
        return rc;
    try {
        ServerAccounts accounts(TADOMain::connection());
        // Without --connection the account used last is taken. A zero uniqid means no account
        // matched.
        const ServerAccount a =
            connection.isEmpty() ? accounts.find(accounts.lastUsed()) : accounts.findByName(connection);
        if (!a.uniqid)
            return Fail(CliExit::Usage,
                        connection.isEmpty() ? QStringLiteral("no connection used yet")
                                             : QStringLiteral("no connection named '%1'").arg(connection));
        // The saved login is required because connect below is given an empty password.
        if (!a.hasSavedLogin())
            return Fail(
                CliExit::Usage,
                QStringLiteral("no saved login for '%1': run corvane-cli server login first").arg(a.name));
        ServerLogin login(TADOMain::connection());
        // Logs in with the account's user name and an empty password, and passes true as the
        // fourth argument. ServerLogInOut instead passes the typed password with false.
        if (!login.connect(a, a.userName, QString(), true, true, s.prompt()))
            return CliExit::Failed;
        // The guard's destructor runs remote_logout on every exit from this scope. That includes
        // the returns below and a TextError thrown by a remote call, so the session opened by
        // connect is ended in each of those cases.
        struct LogoutAtEnd
        {
            ~LogoutAtEnd() { remote_logout(); }
        } logout;
        if (sub == QLatin1String("revoke")) {
            // n is the count of saved logins the server reports as ended. The user id is echoed
            // trimmed and upper-cased, so " alice" prints as "ALICE".
            const qint64 n = remote_revoke_devices(user, deviceId);
            Out() << "revoked " << n << " saved login(s) of " << user.trimmed().toUpper() << '\n'
                  << Qt::flush;
            return CliExit::Ok;
        }
        const RemoteDataSet ds = remote_list_devices(user);
        // Formats one time column of a row, or prints "-" when the column holds no valid time.
        const auto time = [&](int row, const char *column) {
            const QDateTime t = ds.dateTime(row, QLatin1String(column));
            return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("-");
        };
        // Prints one tab-separated line per saved login: device, user id, user name, created and
        // last used.
        for (int r = 0; r < ds.rowCount(); ++r)
            Out() << ds.integer(r, QStringLiteral("device")) << '\t' << ds.text(r, QStringLiteral("userid"))
                  << '\t' << ds.text(r, QStringLiteral("username")) << '\t' << time(r, "createtime") << '\t'
                  << time(r, "lastuse") << '\n';
        Out() << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int ServerAdd(const QString &, const QStringList &rest)
{
    // NAME is the first argument. If it starts with "--", an option came first (for example
    // "server add --address h:1 --user u"), and that is refused. --address and --user must each
    // appear exactly once.
    const QString name = rest.value(0);
    const QStringList address = ValuesAfter(rest, QStringLiteral("--address"));
    const QStringList user = ValuesAfter(rest, QStringLiteral("--user"));
    if (name.isEmpty() || name.startsWith(QLatin1String("--")) || address.size() != 1 || user.size() != 1)
        return Fail(CliExit::Usage, QStringLiteral("server add NAME --address HOST:PORT --user ID"));
    Session s;
    if (const int rc = s.open(false))
        return rc;
    try {
        ServerAccounts accounts(TADOMain::connection());
        // A non-empty text from check is the refusal. It is printed and nothing is saved.
        if (const QString refusal = accounts.check(name, address.first(), user.first(), 0);
            !refusal.isEmpty())
            return Fail(CliExit::Failed, refusal);
        ServerAccount a;
        a.name = name;
        a.addr = address.first();
        a.userName = user.first();
        // Every connection added here is set to keep a saved login. --plain alone decides
        // plainLink.
        a.saveLogin = true;
        a.plainLink = rest.contains(QStringLiteral("--plain"));
        const qint64 id = accounts.save(a);
        // Prints the new id and the name, tab-separated.
        Out() << id << '\t' << name << '\n' << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// login and logout: the connection named, or the one used last.
int ServerLogInOut(const QString &sub, const QStringList &rest)
{
    const QStringList connection = ValuesAfter(rest, QStringLiteral("--connection"));
    // login needs exactly one --connection. logout accepts none, in which case the connection used
    // last is taken; with several, findByName uses the first.
    if (sub == QLatin1String("login") && connection.size() != 1)
        return Fail(CliExit::Usage, QStringLiteral("--connection NAME is needed"));
    Session s;
    if (const int rc = s.open(false))
        return rc;
    try {
        ServerAccounts accounts(TADOMain::connection());
        const ServerAccount a = connection.isEmpty() ? accounts.find(accounts.lastUsed())
                                                     : accounts.findByName(connection.first());
        if (!a.uniqid)
            return Fail(CliExit::Usage,
                        connection.isEmpty()
                            ? QStringLiteral("no connection used yet")
                            : QStringLiteral("no connection named '%1'").arg(connection.first()));
        ServerLogin login(TADOMain::connection());
        // logout does not connect. It points the current login, the remote server address and the
        // TLS settings at this account, so that disconnect(true) reaches the right server. Port
        // 8181 remains whenever ParseAddress does not set one.
        if (sub == QLatin1String("logout")) {
            CurrentServerLogin().account = a.uniqid;
            QString host;
            quint16 port = 8181;
            ServerAccounts::ParseAddress(a.addr, &host, &port);
            SetRemoteServer(host, port);
            SetRemoteTls(!a.plainLink, a.tlsPin);
            login.disconnect(true);
            Out() << "logged out of " << a.name << '\n' << Qt::flush;
            return CliExit::Ok;
        }
        // The password is read only after the account has been found, so an unknown connection
        // fails before standard input is consumed.
        const QString password = ReadPassword();
        if (!login.connect(a, a.userName, password, false, true, s.prompt()))
            return CliExit::Failed;
        // A non-empty firstPin means the server certificate was pinned during this connect. It is
        // reported on standard error.
        if (!login.firstPin().isEmpty())
            Err() << "corvane-cli: pinned the server certificate of " << a.name << ": " << login.firstPin()
                  << Qt::endl;
        Out() << "logged in to " << a.name << " as " << CurrentServerLogin().userId << " ("
              << CurrentServerLogin().userName << ")\n"
              << Qt::flush;
        // Ends the remote session opened by connect before returning.
        remote_logout();
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// Adapts a plain function to CliCommand under the group "server", with the minimum and maximum
// positional counts both set to count. run passes the command's own name as sub, so one function
// can serve two subcommands: ServerLogInOut handles login and logout, and ServerDevices handles
// devices and revoke.
class ServerCommand : public CliCommand
{
public:
    using Work = int (*)(const QString &sub, const QStringList &args);

    ServerCommand(const char *name, const char *summary, QList<Option> options, Work work,
                  const char *arguments = "", int count = 0)
        : CliCommand("server", name, summary, std::move(options), arguments, count, count)
        , m_work(work)
    {
    }

    // Every subcommand prints the same group usage.
    int help() const override { return Usage(Out()); }
    int run(const QStringList &args) const override { return m_work(name(), args); }

private:
    Work m_work;
};

} // namespace

void AddServerCommands(CliCommandList &list)
{
    // One --connection option object is shared by login, logout, devices and revoke.
    const auto connection = C::one("connection", "NAME");
    using Options = QList<CliCommand::Option>;
    // add is the only subcommand given a positional NAME (count 1). The others keep the default
    // count of 0.
    list.push_back(std::make_unique<ServerCommand>(
        "add", "a server connection",
        Options {C::one("address", "HOST:PORT"), C::one("user", "ID"), C::flag("plain")}, ServerAdd, "NAME",
        1));
    list.push_back(std::make_unique<ServerCommand>("login", "log in and keep a saved login",
                                                   Options {connection}, ServerLogInOut));
    list.push_back(std::make_unique<ServerCommand>("logout", "revoke and forget the saved login",
                                                   Options {connection}, ServerLogInOut));
    list.push_back(std::make_unique<ServerCommand>(
        "devices", "the saved logins in force", Options {C::one("user", "ID"), connection}, ServerDevices));
    list.push_back(std::make_unique<ServerCommand>(
        "revoke", "end a user's saved logins",
        Options {C::one("user", "ID"), C::one("device", "ID"), connection}, ServerDevices));
}

// Handles the bare group. With no first word it writes the usage to standard error and exits with
// Usage. When --help is present it writes the usage to standard output with exit Ok. Any other
// first word that reaches here is reported as an unknown server command.
int ServerGroup(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty()) {
        Usage(Err());
        return CliExit::Usage;
    }
    if (HelpAsked(args))
        return Usage(Out());
    return Fail(
        CliExit::Usage,
        QStringLiteral("unknown server command: '%1' (add, login, logout, devices, revoke)").arg(sub));
}
