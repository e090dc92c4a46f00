/*
 * Binds a command to a plain function and its group's shared usage: run forwards the arguments to
 * the function, and help prints the usage and returns Ok.
 */
#include "cli/CliGroupCommand.h"

#include "cli/CliCommon.h"
#include "cli/CliRun.h"

CliGroupCommand::CliGroupCommand(const char *group, const char *name, const char *summary,
                                 QList<Option> options, const char *usage, Work work)
    : CliCommand(group, name, summary, std::move(options))
    , m_usage(usage)
    , m_work(work)
{
}

int CliGroupCommand::run(const QStringList &args) const
{
    return m_work(args);
}

int CliGroupCommand::help() const
{
    Cli::Out() << m_usage << Qt::flush;
    return CliExit::Ok;
}
