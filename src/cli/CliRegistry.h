#pragma once

#include "cli/CliCommand.h"

#include <QList>
#include <QStringList>

// Every command corvane-cli has, in the order its usage lists them.
const QList<CliCommand> &CliCommands();
// The command args name ("recipients clear ..." or "sync ..."), nullptr when none does;
// words says how many leading arguments named it.
const CliCommand *CliFindCommand(const QStringList &args, int &words);
// True when name is the first word of commands that have subcommands.
bool CliIsGroup(const QString &name);
