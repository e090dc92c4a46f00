// corvane-cli project list|create: the message projects.
#include "cli/CliCommon.h"
#include "cli/CliGroups.h"
#include "cli/CliRun.h"

#include "data/TADOMain.h"
#include "link/TextError.h"
#include "messaging/RecipientStore.h"

using namespace Cli;

namespace {

// Shared by both project commands and the group fallback. It returns CliExit::Ok so help() can
// return it directly; on the empty-subcommand path the return value is ignored.
int Usage(QTextStream &to)
{
    to << "Usage: corvane-cli project list\n       corvane-cli project create NAME\n" << Qt::flush;
    return CliExit::Ok;
}

class ProjectListCommand : public CliCommand
{
public:
    ProjectListCommand()
        : CliCommand("project", "list", "the message projects", {})
    {
    }

    int help() const override { return Usage(Out()); }

    // Opens the session without the run lock, then prints one tab-separated line per project: id,
    // name, pending count and sent count.
    int run(const QStringList &) const override
    {
        Session s;
        if (const int rc = s.open(false))
            return rc;
        try {
            for (const RecipientStore::ProjectCounts &p :
                 RecipientStore::projectsWithCounts(TADOMain::connection()))
                Out() << p.id << '\t' << p.name << '\t' << p.pending << " pending\t" << p.sent << " sent\n";
            Out() << Qt::flush;
            return CliExit::Ok;
        } catch (const TextError &e) {
            return Fail(CliExit::Failed, e.text());
        }
    }
};

class ProjectCreateCommand : public CliCommand
{
public:
    ProjectCreateCommand()
        : CliCommand("project", "create", "a new message project", {}, "NAME", 1, 1)
    {
    }

    int help() const override { return Usage(Out()); }

    // The name is trimmed, so " " counts as empty and is refused as a usage error.
    int run(const QStringList &args) const override
    {
        const QString name = args.value(0).trimmed();
        if (name.isEmpty())
            return Fail(CliExit::Usage, QStringLiteral("project create needs one NAME"));
        Session s;
        if (const int rc = s.open(false))
            return rc;
        const QSqlDatabase db = TADOMain::connection();
        try {
            // A nonzero id means a project of that name exists; creation is refused rather than
            // making a duplicate.
            if (RecipientStore::findProject(db, name))
                return Fail(CliExit::Failed, QStringLiteral("a project named '%1' exists").arg(name));
            // Prints the id returned for the new project, then its name, separated by a tab.
            Out() << RecipientStore::createProject(db, name) << '\t' << name << '\n' << Qt::flush;
            return CliExit::Ok;
        } catch (const TextError &e) {
            return Fail(CliExit::Failed, e.text());
        }
    }
};

} // namespace

void AddProjectCommands(CliCommandList &list)
{
    list.push_back(std::make_unique<ProjectListCommand>());
    list.push_back(std::make_unique<ProjectCreateCommand>());
}

// An empty subcommand prints the usage to standard error and returns Usage. --help or -h prints it
// to standard output and returns Ok. Any other word is reported as unknown.
int ProjectGroup(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty()) {
        Usage(Err());
        return CliExit::Usage;
    }
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h"))
        return Usage(Out());
    return Fail(CliExit::Usage, QStringLiteral("unknown project command: '%1' (list, create)").arg(sub));
}
