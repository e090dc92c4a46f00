#include "cli/CliRegistry.h"

namespace {
using C = CliCommand;

QList<CliCommand> Build()
{
    const auto project = C::one("project", "NAME");
    const auto connection = C::one("connection", "NAME");
    const auto csv = C::flag("csv");
    const auto dryRun = C::flag("dry-run");
    return {
        C("wecom", "set", "store the WeCom application and fetch its token",
          {C::one("corpid", "ID"), C::one("agentid", "N")}),
        C("wecom", "token", "fetch a token for the stored application", {}),
        C("sync", "", "synchronise the WeCom directory", {C::one("pause", "MS")}),
        C("project", "list", "the message projects", {}),
        C("project", "create", "a new message project", {}, "NAME", 1, 1),
        C("recipients", "list", "a project's recipients", {project, csv}),
        C("recipients", "add", "add recipients",
          {project, C::many("user", "USERID"), C::many("party", "ID"), C::one("csv", "FILE"),
           C::one("encoding", "NAME")}),
        C("recipients", "clear", "remove the pending recipients", {project}),
        C("recipients", "check", "check recipients again", {project, C::flag("unknown"), C::many("user", "USERID")}),
        C("message", "list", "the messages of a project", {project, csv}),
        C("message", "create", "a new message",
          {project, C::one("kind", "KIND"), C::one("title", "T"), C::one("picture", "P"), C::one("url", "U"),
           C::one("digest", "D"), C::one("author", "A"), C::one("file", "F"), C::one("content-file", "FILE")}),
        C("message", "show", "the copy a recipient gets", {project, C::one("id", "N"), C::one("for", "RECIPIENT")}),
        C("send", "", "send the current message",
          {project, C::one("message", "ID"), dryRun, C::one("pause-ms", "N"), C::flag("no-batch"), C::flag("force")}),
        C("history", "", "the sending history", {C::one("from", "DATE"), C::one("to", "DATE"), csv}),
        C("runs", "list", "the send runs", {project, csv}),
        C("runs", "show", "one run's receipt", {C::one("id", "N"), csv}),
        C("recall", "", "recall delivered messages", {C::one("run", "N"), C::many("history-id", "N"), dryRun}),
        C("addressbook", "import", "contacts from a CSV", {C::one("encoding", "NAME")}, "FILE", 1, 1),
        C("addressbook", "export", "contacts to a CSV", {C::one("fields", "LIST"), C::one("encoding", "NAME")}, "FILE",
          1, 1),
        C("payslips", "", "one recipient per workbook row",
          {project, C::one("workbook", "FILE"), C::one("name-column", "N"), C::one("style", "S"),
           C::one("separator", "X"), C::one("columns", "LIST"), C::one("digits", "N"), C::flag("drop-zero"), dryRun}),
        C("custom", "", "one recipient per workbook row, every column a keyword",
          {project, C::one("workbook", "FILE"), C::one("name-column", "N"), C::one("digits", "N"), dryRun}),
        C("attach", "", "each recipient the files whose names match theirs",
          {project, C::many("file", "FILE"), C::one("folder", "DIR"), C::one("rule", "RULE"), C::one("source", "SOURCE"),
           C::flag("append"), dryRun}),
        C("server", "add", "a server connection", {C::one("address", "HOST:PORT"), C::one("user", "ID"), C::flag("plain")},
          "NAME", 1, 1),
        C("server", "login", "log in and keep a saved login", {connection}),
        C("server", "logout", "revoke and forget the saved login", {connection}),
        C("server", "devices", "the saved logins in force", {C::one("user", "ID"), connection}),
        C("server", "revoke", "end a user's saved logins", {C::one("user", "ID"), C::one("device", "ID"), connection}),
        C("data", "list", "business data on the server",
          {C::one("kind", "KIND"), C::one("from", "DATE"), C::one("to", "DATE"), C::one("keyword", "TEXT"),
           C::one("field", "N"), C::one("page", "N"), C::one("page-size", "N"), csv, connection}),
        C("data", "add", "a business data row",
          {C::one("kind", "KIND"), C::one("tag", "TAG"), C::one("agent", "ID"), C::one("user", "ID"),
           C::one("title", "T"), C::one("template", "N"), C::one("start", "DATE"), C::one("expire", "DATE"),
           connection}),
        C("data", "delete", "delete business data rows", {C::many("id", "N"), connection}),
        C("data", "import", "business data from a text file",
          {C::one("kind", "KIND"), C::one("file", "FILE"), C::one("separator", "SEP"), C::one("agent", "ID"),
           C::one("template", "ID"), dryRun, connection}),
        C("messages", "chats", "the message centre's conversations", {C::one("days", "N"), csv, connection}),
        C("messages", "show", "one member's conversation", {C::one("user", "USERID"), C::one("agent", "ID"), csv, connection}),
        C("messages", "send", "answer a member",
          {C::one("user", "USERID"), C::one("agent", "ID"), C::one("picture", "FILE"), C::one("file", "FILE"),
           connection}),
        C("templates", "list", "rich-article templates on the server", {csv, connection}),
        C("templates", "add", "a rich-article template",
          {C::one("name", "NAME"), C::one("url", "URL"), C::one("picture", "P"), C::one("summary", "TEXT"),
           connection}),
        C("templates", "delete", "delete templates", {C::many("id", "N"), connection}),
        C("jobs", "list", "the server's job schedule", {csv, connection}),
        C("jobs", "add", "a custom job",
          {C::one("name", "N"), C::one("daily-at", "HH:MM:SS"), C::one("every", "N"), C::one("between", "RANGE"),
           C::one("interval-days", "N"), C::one("from", "DATE"), C::one("to", "DATE"), C::one("tag", "TAG"),
           connection}),
        C("jobs", "enable", "enable a job", {C::one("id", "N"), connection}),
        C("jobs", "disable", "disable a job", {C::one("id", "N"), connection}),
        C("jobs", "delete", "delete a custom job", {C::one("id", "N"), connection}),
        C("jobs", "run", "run a job now on the server", {C::one("id", "N"), connection}),
        C("users", "list", "console users and their functions", {csv, connection}),
        C("users", "add", "a console user (password from standard input)", {C::one("name", "NAME"), connection},
          "USERID", 1, 1),
        C("users", "passwd", "set a user's password (from standard input)", {connection}, "USERID", 1, 1),
        C("users", "enable", "enable a user", {connection}, "USERID", 1, 1),
        C("users", "disable", "disable a user", {connection}, "USERID", 1, 1),
        C("users", "delete", "delete a user", {connection}, "USERID", 1, 1),
        C("users", "grant", "grant console functions", {connection}, "USERID CODE...", 2, 1000),
        C("users", "revoke", "revoke console functions", {connection}, "USERID CODE...", 2, 1000),
        C("reports", "list", "business reports", {csv, connection}),
        C("reports", "grant", "grant a report to members", {C::one("report", "ID"), C::many("user", "USERID"), connection}),
        C("reports", "revoke", "revoke a report from members",
          {C::one("report", "ID"), C::many("user", "USERID"), connection}),
        C("log", "", "the server's system log", {C::one("from", "DATE"), C::one("to", "DATE"), csv, connection}),
        C("settings", "get", "a numbered setting", {}, "NUMBER", 1, 1),
        C("settings", "set", "set a numbered setting", {}, "NUMBER VALUE", 2, 2),
        C("settings", "list", "the numbered settings", {csv}),
        C("where", "", "the application folder", {}),
        C("wechat", "send", "send through personal WeChat",
          {project, C::one("message", "ID"), C::one("qr", "FILE"), C::one("timeout", "S")}),
    };
}
} // namespace

const QList<CliCommand> &CliCommands()
{
    static const QList<CliCommand> all = Build();
    return all;
}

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

bool CliIsGroup(const QString &name)
{
    for (const CliCommand &c : CliCommands())
        if (c.group() == name && !c.name().isEmpty())
            return true;
    return false;
}
