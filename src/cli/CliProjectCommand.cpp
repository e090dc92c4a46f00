/*
 * Implements the steps shared by the project commands. projectName reads the one --project value,
 * openFolder opens the session and takes its database connection into the Scope, and findProject
 * resolves the name to an id in that database. open() runs the last two in order, and findProject
 * relies on scope.db being set first.
 */
#include "cli/CliProjectCommand.h"

#include "cli/CliRun.h"
#include "data/TADOMain.h"
#include "link/TextError.h"
#include "messaging/RecipientStore.h"

bool CliProjectCommand::projectName(const QStringList &args, QString &name) const
{
    return Cli::SingleValue(args, QStringLiteral("--project"), name, true);
}

int CliProjectCommand::open(const QString &name, bool lock, Scope &scope)
{
    if (const int rc = openFolder(lock, scope))
        return rc;
    return findProject(name, scope);
}

int CliProjectCommand::openFolder(bool lock, Scope &scope)
{
    // If the session fails to open, its nonzero code is returned and scope.db is left unset.
    if (const int rc = scope.session.open(lock))
        return rc;
    scope.db = TADOMain::connection();
    return CliExit::Ok;
}

int CliProjectCommand::findProject(const QString &name, Scope &scope)
{
    try {
        scope.project = RecipientStore::findProject(scope.db, name);
    } catch (const TextError &e) {
        return Cli::Fail(CliExit::Failed, e.text());
    }
    // A project id of 0 means no project has that name, which is reported as a usage error rather
    // than a failure.
    if (!scope.project)
        return Cli::Fail(CliExit::Usage, QStringLiteral("no project named '%1'").arg(name));
    return CliExit::Ok;
}
