#pragma once

#include "cli/CliCommand.h"
#include "cli/CliCommon.h"

#include <QSqlDatabase>

// A command on one message project: it names the project with --project, opens the application
// folder and finds the project there before it does its work.
class CliProjectCommand : public CliCommand
{
public:
    using CliCommand::CliCommand;

protected:
    // The folder opened and the project found.
    struct Scope
    {
        Cli::Session session;
        QSqlDatabase db;
        int project = 0;
    };

    // The one --project value; false after the refusal was said.
    virtual bool projectName(const QStringList &args, QString &name) const;
    // Opens the folder (with the run lock when lock) and finds the project; CliExit::Ok, or the
    // code after the failure was said.
    static int open(const QString &name, bool lock, Scope &scope);
    // The two halves of open(), for a command that reads other input between them.
    static int openFolder(bool lock, Scope &scope);
    static int findProject(const QString &name, Scope &scope);
};
