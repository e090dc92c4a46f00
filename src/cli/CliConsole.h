#pragma once

#include "cli/CliCommand.h"
#include "cli/CliPrompt.h"

#include <QStringList>

#include <memory>

class TADOMain;

// The console commands' session: the application folder's database, the connection named by
// --connection (the one logged in last without it) logged in with its saved login, the corporation
// read from the server's settings, and the log-out at the end.
class ConsoleConnection
{
public:
    ConsoleConnection();
    ~ConsoleConnection();
    // 0 when logged in; otherwise the exit code after the reason went to standard error (2 without
    // a login to use, 1 when the server refused it).
    int open(const QString &connectionName);

private:
    CliPrompt m_prompt;
    std::unique_ptr<TADOMain> m_data;
    bool m_loggedIn = false;
};

// Option helpers of the console commands: each refusal is said on standard error.
namespace CliOptions {
bool OnlyKnown(const QStringList &args, const QStringList &known);
// The value after option; false (after the message) when it is missing but required, or not one value.
bool Single(const QStringList &args, const QString &option, QString &value, bool required);
// Every value after option up to the next option.
QStringList Values(const QStringList &args, const QString &option);
int Fail(int code, const QString &line);
} // namespace CliOptions

// The console groups' subcommands, appended in the order the usage lists them; each group
// function answers the group without a subcommand it has.
void AddDataCommands(CliCommandList &list);
void AddMessagesCommands(CliCommandList &list);
void AddTemplatesCommands(CliCommandList &list);
void AddJobsCommands(CliCommandList &list);
int DataCommand(const QStringList &args);
int TemplatesCommand(const QStringList &args);
int MessagesCommand(const QStringList &args);
int DataImport(const QStringList &rest);
int JobsCommand(const QStringList &args);
int UsersCommand(const QStringList &args);
int ReportsCommand(const QStringList &args);
int LogCommand(const QStringList &args);
