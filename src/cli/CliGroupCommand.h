#pragma once

#include "cli/CliCommand.h"

// A subcommand of a group that prints one usage for all its subcommands: help prints that usage,
// run hands the checked arguments to the subcommand's own function.
class CliGroupCommand : public CliCommand
{
public:
    using Work = int (*)(const QStringList &args);

    CliGroupCommand(const char *group, const char *name, const char *summary, QList<Option> options,
                    const char *usage, Work work);

    int run(const QStringList &args) const override;
    int help() const override;

private:
    const char *m_usage;
    Work m_work;
};
