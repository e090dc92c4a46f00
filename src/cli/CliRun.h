#pragma once

#include <QStringList>

// Exit codes of every subcommand.
namespace CliExit {
constexpr int Ok = 0;
constexpr int Failed = 1; // the work failed (a sync incomplete, a request refused)
constexpr int Usage = 2; // bad usage or missing configuration
} // namespace CliExit

// Runs one command line (without the program name) and answers its exit code.
int RunCli(const QStringList &args);
