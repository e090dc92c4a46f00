// corvane-cli's command line: the usage, --version, and each command found in the registry and
// checked against it before it runs.
#include "cli/CliRun.h"

#include "cli/CliCommon.h"
#include "cli/CliContext.h"
#include "cli/CliRegistry.h"

namespace {

int RunChecked(const QStringList &args)
{
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")
        || args.first() == QLatin1String("help")) {
        (args.isEmpty() ? Cli::Err() : Cli::Out()) << CliUsage() << Qt::flush;
        return args.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (args.first() == QLatin1String("--version")) {
        Cli::Out() << "corvane-cli " << CORVANE_VERSION << '\n' << Qt::flush;
        return CliExit::Ok;
    }
    if (args.first().startsWith(QLatin1Char('-')))
        return Cli::Fail(CliExit::Usage,
                         QStringLiteral("unknown option: '%1' (see corvane-cli --help)").arg(args.first()));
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
