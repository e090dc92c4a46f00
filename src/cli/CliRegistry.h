#pragma once

#include "cli/CliCommand.h"

#include <QList>
#include <QStringList>

#include <functional>

// Every command corvane-cli has, in the order its usage lists them.
const QList<std::reference_wrapper<const CliCommand>> &CliCommands();
// The command args name ("recipients clear ..." or "sync ..."), nullptr when none does;
// words says how many leading arguments named it.
const CliCommand *CliFindCommand(const QStringList &args, int &words);
// True when name is the first word of commands that have subcommands.
bool CliIsGroup(const QString &name);
// The answer when args name no command: the group's usage or the commands it has, else that the
// command is unknown.
int CliAnswerUnnamed(const QStringList &args);
// corvane-cli --help: every command's synopsis and summary, from the commands themselves.
QString CliUsage();
