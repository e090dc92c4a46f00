/*
 * Builds the one list of corvane-cli commands and answers every lookup against it. Build adds the
 * commands in the order the usage shows them. Some come from the groups' Add...Commands functions
 * and others are ForwardedCommand entries that pass their arguments to a group function. After
 * that, Build marks each command's required options by matching its words. Owned keeps the list in
 * a function-local static, and CliCommands exposes it as references in the same order.
 * CliFindCommand, CliIsGroup and CliUsage all walk that order, and CliAnswerUnnamed sends
 * arguments that name no command to the group's own function.
 */
#include "cli/CliRegistry.h"

#include "cli/CliCommon.h"
#include "cli/CliConsole.h"
#include "cli/CliGroups.h"
#include "cli/CliRun.h"
#include "cli/CliRuns.h"
#include "cli/CliSettings.h"
#include "cli/GuideCommands.h"

namespace {

using C = CliCommand;
using GroupFunction = int (*)(const QStringList &args);

// A command whose group answers all its subcommands in one function: run and help hand it the
// subcommand's word and the checked arguments.
class ForwardedCommand : public CliCommand
{
public:
    // group and name are the command's words; an empty name makes it a one-word command such as
    // "recall". arguments, minArgs and maxArgs describe the positional arguments for CliCommand's
    // checks, and the defaults allow none.
    ForwardedCommand(const char *group, const char *name, const char *summary, QList<Option> options,
                     GroupFunction function, const char *arguments = "", int minArgs = 0, int maxArgs = 0)
        : CliCommand(group, name, summary, std::move(options), arguments, minArgs, maxArgs)
        , m_function(function)
    {
    }

    int run(const QStringList &args) const override
    {
        // The group function dispatches on its first argument, so a named subcommand puts its word
        // back in front: "users add alice" arrives here as {"alice"} and leaves as {"add",
        // "alice"}. An unnamed command passes its arguments unchanged.
        return m_function(name().isEmpty() ? args : QStringList {name()} + args);
    }
    int help() const override
    {
        // The runs group prints one usage for both its commands.
        if (group() == QLatin1String("runs"))
            return m_function({QStringLiteral("--help")});
        // For a named subcommand this becomes {name, "--help"}, so the group function answers with
        // that subcommand's help.
        return run({QStringLiteral("--help")});
    }

private:
    // A plain function pointer to the group's handler; the command does not own anything through
    // it.
    GroupFunction m_function;
};

// The order of pushes is both the order of the --help listing and the order CliFindCommand
// searches, so a new command goes where it should appear.
CliCommandList Build()
{
    // Option descriptions shared by several commands below, built once and copied into each
    // command's Options list.
    const auto project = C::one("project", "NAME");
    const auto connection = C::one("connection", "NAME");
    const auto csv = C::flag("csv");
    const auto dryRun = C::flag("dry-run");
    using Options = QList<C::Option>;
    CliCommandList list;
    // Takes the same arguments as ForwardedCommand's constructor, forwards them unchanged and
    // appends the new command to list, which it captures by reference.
    const auto forward = [&list](auto &&...args) {
        list.push_back(std::make_unique<ForwardedCommand>(std::forward<decltype(args)>(args)...));
    };
    AddWecomCommands(list);
    AddProjectCommands(list);
    AddRecipientsCommands(list);
    AddMessageCommands(list);
    AddSendCommands(list);
    AddHistoryCommands(list);
    // Both runs subcommands go to RunsCommand, which tells them apart by the word run puts back in
    // front.
    forward("runs", "list", "the send runs", Options {project, csv}, RunsCommand);
    forward("runs", "show", "one run's receipt", Options {C::one("id", "N"), csv}, RunsCommand);
    // An empty name: recall is matched by its first word alone, and RecallCommand receives the
    // options with no subcommand word.
    forward("recall", "", "recall delivered messages",
            Options {C::one("run", "N"), C::many("history-id", "N"), dryRun}, RecallCommand);
    AddAddressBookCommands(list);
    AddPayslipsCommands(list);
    forward("custom", "", "one recipient per workbook row, every column a keyword",
            Options {project, C::one("workbook", "FILE"), C::one("name-column", "N"), C::one("digits", "N"),
                     dryRun},
            CustomCommand);
    forward("attach", "", "each recipient the files whose names match theirs",
            Options {project, C::many("file", "FILE"), C::one("folder", "DIR"), C::one("rule", "RULE"),
                     C::one("source", "SOURCE"), C::flag("append"), dryRun},
            AttachCommand);
    AddServerCommands(list);
    AddDataCommands(list);
    AddMessagesCommands(list);
    AddTemplatesCommands(list);
    AddJobsCommands(list);
    forward("users", "list", "console users and their functions", Options {csv, connection}, UsersCommand);
    // "USERID", 1, 1: exactly one positional argument. grant and revoke below take 2 to 1000, the
    // user id and at least one code.
    forward("users", "add", "a console user (password from standard input)",
            Options {C::one("name", "NAME"), connection}, UsersCommand, "USERID", 1, 1);
    forward("users", "passwd", "set a user's password (from standard input)", Options {connection},
            UsersCommand, "USERID", 1, 1);
    forward("users", "enable", "enable a user", Options {connection}, UsersCommand, "USERID", 1, 1);
    forward("users", "disable", "disable a user", Options {connection}, UsersCommand, "USERID", 1, 1);
    forward("users", "delete", "delete a user", Options {connection}, UsersCommand, "USERID", 1, 1);
    forward("users", "grant", "grant console functions", Options {connection}, UsersCommand, "USERID CODE...",
            2, 1000);
    forward("users", "revoke", "revoke console functions", Options {connection}, UsersCommand,
            "USERID CODE...", 2, 1000);
    forward("reports", "list", "business reports", Options {csv, connection}, ReportsCommand);
    forward("reports", "grant", "grant a report to members",
            Options {C::one("report", "ID"), C::many("user", "USERID"), connection}, ReportsCommand);
    forward("reports", "revoke", "revoke a report from members",
            Options {C::one("report", "ID"), C::many("user", "USERID"), connection}, ReportsCommand);
    forward("log", "", "the server's system log",
            Options {C::one("from", "DATE"), C::one("to", "DATE"), csv, connection}, LogCommand);
    // settings has no options; the number and the value are positional, one for get and two for
    // set.
    forward("settings", "get", "a numbered setting", Options {}, RunSettings, "NUMBER", 1, 1);
    forward("settings", "set", "set a numbered setting", Options {}, RunSettings, "NUMBER VALUE", 2, 2);
    forward("settings", "list", "the numbered settings", Options {csv}, RunSettings);
    forward("where", "", "the application folder", Options {}, RunWhere);
    AddWeChatCommands(list);
    // The options a command cannot run without (its own checks refuse a missing one); one of
    // several alternatives (recipients add --user|--party|--csv, recall --run|--history-id) is not.
    static const QList<QPair<const char *, QStringList>> required {
        {"wecom set", {"corpid"}},
        {"recipients list", {"project"}},
        {"recipients add", {"project"}},
        {"recipients clear", {"project"}},
        {"recipients check", {"project"}},
        {"message list", {"project"}},
        {"message create", {"project", "kind"}},
        {"message show", {"project", "id", "for"}},
        {"send", {"project"}},
        {"runs show", {"id"}},
        {"payslips", {"project", "workbook", "name-column"}},
        {"custom", {"project", "workbook", "name-column"}},
        {"attach", {"project", "rule", "source"}},
        {"server add", {"address", "user"}},
        {"reports grant", {"report", "user"}},
        {"reports revoke", {"report", "user"}},
        {"wechat send", {"project", "qr"}},
    };
    // Each command is compared with each entry by its words ("runs show", or the group alone for
    // an unnamed command). An entry that matches no command has no effect, and a command that no
    // entry matches keeps no required options.
    for (const auto &command : list)
        for (const auto &[words, names] : required)
            if (command->words() == QLatin1String(words))
                command->setRequired(names);
    return list;
}

// The static is built on the first call and only then, so Build runs once and the commands live
// until the program ends.
const CliCommandList &Owned()
{
    static const CliCommandList all = Build();
    return all;
}

} // namespace

const QList<std::reference_wrapper<const CliCommand>> &CliCommands()
{
    // The references point at the objects Owned's unique_ptrs hold; those objects are never moved
    // or freed, so the references stay valid.
    static const QList<std::reference_wrapper<const CliCommand>> all = [] {
        QList<std::reference_wrapper<const CliCommand>> refs;
        for (const auto &c : Owned())
            refs << std::cref(*c);
        return refs;
    }();
    return all;
}

// The first match in list order wins. An unnamed command matches on its group alone with words = 1
// ("recall --run 3"), and a named one needs the second word too ("users add alice" gives 2).
// args.value gives an empty string past the end, so "users" alone matches no named command and the
// result is nullptr.
const CliCommand *CliFindCommand(const QStringList &args, int &words)
{
    for (const CliCommand &c : CliCommands()) {
        if (c.group() != args.value(0))
            continue;
        if (c.name().isEmpty()) {
            words = 1;
            return &c;
        }
        if (c.name() == args.value(1)) {
            words = 2;
            return &c;
        }
    }
    return nullptr;
}

// Only commands with a non-empty name count, so a one-word command such as "where" or "recall" is
// not a group.
bool CliIsGroup(const QString &name)
{
    for (const CliCommand &c : CliCommands())
        if (c.group() == name && !c.name().isEmpty())
            return true;
    return false;
}

int CliAnswerUnnamed(const QStringList &args)
{
    static const QList<QPair<QString, GroupFunction>> answers {
        {"wecom", WecomGroup},           {"project", ProjectGroup}, {"recipients", RecipientsGroup},
        {"message", MessageGroup},       {"runs", RunsCommand},     {"addressbook", AddressBookGroup},
        {"server", ServerGroup},         {"data", DataCommand},     {"messages", MessagesCommand},
        {"templates", TemplatesCommand}, {"jobs", JobsCommand},     {"users", UsersCommand},
        {"reports", ReportsCommand},     {"settings", RunSettings}, {"wechat", WeChatGroup}};
    // args.mid(1) drops the group word. The group function therefore sees nothing, --help or an
    // unknown subcommand, and answers with its usage or an error: "users" alone becomes
    // UsersCommand({}).
    for (const auto &[group, answer] : answers)
        if (group == args.value(0))
            return answer(args.mid(1));
    // No group owns the first word, so it is reported as an unknown command with exit 2.
    return Cli::Fail(CliExit::Usage,
                     QStringLiteral("unknown command: '%1' (see corvane-cli --help)").arg(args.value(0)));
}

QString CliUsage()
{
    // Two columns: the synopsis, wrapped at words, and the summary beside its last line (or below
    // it when that line is too long), so the summaries line up.
    constexpr int width = 100;
    // Summaries start at this column: a short synopsis is padded out to 42 characters before its
    // summary.
    constexpr int column = 42;
    QString text = QStringLiteral("Usage: corvane-cli <command> [options]\n\nCommands:\n");
    for (const CliCommand &c : CliCommands()) {
        QStringList lines {QStringLiteral("  ")};
        // The synopsis is laid out piece by piece, cutting only at spaces.
        const QStringList parts = c.synopsis().split(QLatin1Char(' '));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // An option and its value stay on one line.
            QString piece = parts[i];
            // While the piece holds an option, words that are not another option are joined to it.
            // For example, "[--from" and "DATE]" become one piece, and "--history-id" and "N..."
            // stay together.
            while (i + 1 < parts.size() && !parts[i + 1].startsWith(QLatin1String("--"))
                   && !parts[i + 1].startsWith(QLatin1String("[--")) && piece.contains(QLatin1String("--")))
                piece += QLatin1Char(' ') + parts[++i];
            QString &line = lines.last();
            // A piece fits while line, space and piece stay within 98 characters. A line that is
            // still only its indent takes the piece whatever its length, so an oversized piece
            // never produces an empty line.
            if (line.trimmed().isEmpty() || line.size() + 1 + piece.size() <= width - 2)
                line += (line.trimmed().isEmpty() ? QString() : QStringLiteral(" ")) + piece;
            else
                lines << QString(c.words().size() + 3, QLatin1Char(' ')) + piece;
        }
        // A last line under 41 characters is padded to 42 and gets the summary. Otherwise the
        // summary goes on its own line, indented 42 spaces, so every summary starts in the same
        // column.
        if (lines.last().size() < column - 1)
            lines.last() = lines.last().leftJustified(column) + c.summary();
        else
            lines << QString(column, QLatin1Char(' ')) + c.summary();
        text += lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    text += QStringLiteral(
        "\nOptions in brackets are optional; the others are required. Every command takes --help.\n"
        "The application folder is $CORVANE_HOME when set, else the one Corvane uses (corvane-cli where).\n"
        "Exit codes: 0 success, 1 the work failed, 2 bad usage or missing configuration.\n");
    return text;
}
