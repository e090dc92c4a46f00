// corvane-cli's command line: the usage, --version, and each command found in the registry and
// checked against it before it runs.
#include "cli/CliRun.h"

#include "cli/CliCommon.h"
#include "cli/CliContext.h"
#include "cli/CliRegistry.h"

namespace {

const char *const kUsage = R"(Usage: corvane-cli <command> [options]

Commands:
  wecom set --corpid ID [--agentid N]   store the WeCom application (Secret from standard input
                                        or CORVANE_WECOM_SECRET), fetch its token and applications
  wecom token                           fetch a token for the stored application and store it
  sync [--pause MS]                     synchronise the WeCom directory into the local database
  project list                          the message projects
  project create NAME                   a new message project
  recipients list --project NAME [--csv]
  recipients add --project NAME (--user USERID... | --party ID... | --csv FILE)
  recipients clear --project NAME       remove the pending recipients (failed ones stay)
  message list --project NAME [--csv]  the messages of a project (* marks the current one)
  message create --project NAME --kind text|news|mpnews|image|file [--title T] [--picture P]
                 [--url U] [--digest D] [--author A] [--file F] [--content-file FILE]
                                        a new message, current, its content from standard input
  message show --project NAME --id N --for RECIPIENT
                                        the copy that recipient gets (name, user id or row id)
  send --project NAME [--message ID] [--dry-run] [--pause-ms N] [--no-batch] [--force]
                                        send the project's current (or given) message to its
                                        checked pending recipients
  history [--from DATE] [--to DATE] [--csv]
                                        the sending history (dates yyyy-MM-dd, whole days)
  runs list [--project NAME] [--csv]    the send runs, newest first
  runs show --id N [--csv]              one run's receipt: a line per recipient
  recall --run N [--dry-run]            recall a run's WeCom messages (within 24 hours)
  recall --history-id N...              recall these history rows' messages
  addressbook import FILE              contacts from a CSV whose header names address-book fields
  addressbook export FILE [--fields 名称,手机号码,...] [--encoding utf-8|gbk]
  payslips --project NAME --workbook FILE --name-column N [--style S] [--separator X]
           [--columns LIST] [--digits N] [--drop-zero] [--dry-run]
                                        one recipient per workbook row with its payslip text
  custom --project NAME --workbook FILE --name-column N [--digits N] [--dry-run]
                                        one recipient per workbook row, every column a keyword
  attach --project NAME (--file FILE... | --folder DIR)
         --rule equal|contains|starts|ends|not-contains --source pending|members [--append]
         [--dry-run]                    each recipient the files whose names match theirs
  server add NAME --address HOST:PORT --user ID [--plain]
  server login --connection NAME        password from standard input; keeps a saved login
  server logout [--connection NAME]     revokes and forgets the saved login
  server devices [--user ID]            the saved logins in force (ADMIN: every user's)
  server revoke --user ID [--device ID] ends a user's saved logins (ADMIN: any user's)
  data list|add|delete|import ...       business data on the server (see data --help)
  jobs list|add|enable|disable|delete|run ...  the server's job schedule (see jobs --help)
  templates list|add|delete ...         rich-article templates on the server (see templates --help)
  messages chats|show|send ...          the message centre on the server (see messages --help)
  users list|add|passwd|enable|disable|delete|grant|revoke ...
                                        console users and their functions (see users --help)
  reports list|grant|revoke ...         business reports and their members (see reports --help)
  log [--from D --to D] [--csv]         the server's system log
  settings get NUMBER | settings set NUMBER VALUE | settings list [--csv]
                                        the numbered settings a user sets (range checked)
  where                                 the application folder (shared with Corvane)
  wechat send --project NAME [--message ID] --qr FILE [--timeout S]
                                        log in to personal WeChat by QR code and send as `send`

The application folder is $CORVANE_HOME when set, else the one Corvane uses (corvane-cli where).
Exit codes: 0 success, 1 the work failed,
2 bad usage or missing configuration.
)";

int RunChecked(const QStringList &args)
{
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.first() == QLatin1String("help")) {
        (args.isEmpty() ? Cli::Err() : Cli::Out()) << kUsage << Qt::flush;
        return args.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (args.first() == QLatin1String("--version")) {
        Cli::Out() << "corvane-cli " << CORVANE_VERSION << '\n' << Qt::flush;
        return CliExit::Ok;
    }
    int words = 0;
    const CliCommand *command = CliFindCommand(args, words);
    // A group without its subcommand (or with its own --help) and an unknown subcommand are the
    // group's to answer, with its usage or the subcommands it has.
    if (!command)
        return CliAnswerUnnamed(args);
    QStringList rest = args.mid(words);
    QString error;
    switch (command->parse(rest, error)) {
    case CliCommand::Outcome::Help:
        return command->help();
    case CliCommand::Outcome::Refused:
        return Cli::Fail(CliExit::Usage, command->words() + QStringLiteral(": ") + error);
    case CliCommand::Outcome::Run:
        break;
    }
    return command->run(rest);
}

} // namespace

int RunCli(const QStringList &args)
{
    const int rc = RunChecked(args);
    // Some commands leave their last lines in the stream; a caller in the same process reads them now.
    CliContext::current().flush();
    return rc;
}
