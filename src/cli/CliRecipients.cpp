// corvane-cli recipients list|add|clear|check: a project's pending and sent recipients.
#include "cli/CliCommon.h"
#include "cli/CliGroups.h"
#include "cli/CliProjectCommand.h"
#include "cli/CliRun.h"

#include "data/Csv.h"
#include "data/SqlHelpers.h"
#include "data/TextHelpers.h"
#include "link/TextError.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientListModel.h"
#include "messaging/RecipientStore.h"
#include "wecom/WxCorp.h"

using namespace Cli;

namespace {

using C = CliCommand;

// The one usage text for all four recipients commands and the group fallback; it returns Ok so
// help() can return it.
int Usage(QTextStream &to)
{
    to << "Usage: corvane-cli recipients list --project NAME [--csv]\n"
          "       corvane-cli recipients add --project NAME (--user USERID... | --party ID... | --csv "
          "FILE [--encoding utf-8|gb18030])\n"
          "       corvane-cli recipients clear --project NAME\n"
          "       corvane-cli recipients check --project NAME (--unknown | --user USERID...)\n"
          "A member added by user id is named as in the local directory; a CSV has the header\n"
          "name,userid,extra, and a row without a userid is added by its name alone; it is read as\n"
          "UTF-8 when it all is, else as GB18030, unless --encoding says. Rows of empty fields are\n"
          "skipped; a row with neither name nor userid is refused (exit 1, the other rows go in).\n"
          "clear removes every pending recipient (failed and unknown ones too). check checks\n"
          "recipients whose outcome is unknown (status unknown: a run ended while their request\n"
          "was out, so they may have got it) so that the next send sends them again.\n"
       << Qt::flush;
    return CliExit::Ok;
}

// The recipients commands share one usage and say a missing project their own way.
class RecipientsCommand : public CliProjectCommand
{
public:
    // Every subcommand is registered under the "recipients" group with its own option list.
    RecipientsCommand(const char *name, const char *summary, QList<Option> options)
        : CliProjectCommand("recipients", name, summary, std::move(options))
    {
    }

    int help() const override { return Usage(Out()); }

    // The steps run in a fixed order: the project name, the subclass's check() before any folder
    // is opened, then open() with the subclass's choice of lock, then work(). A TextError thrown
    // by work() becomes a Failed exit.
    int run(const QStringList &args) const override
    {
        QString name;
        if (!projectName(args, name))
            return CliExit::Usage;
        if (const int rc = check(args))
            return rc;
        Scope scope;
        if (const int rc = open(name, lock(), scope))
            return rc;
        try {
            return work(scope, args);
        } catch (const TextError &e) {
            return Fail(CliExit::Failed, e.text());
        }
    }

protected:
    // Takes all values after --project and demands exactly one. For example, a missing --project
    // or two of them each give the message "--project NAME is needed".
    bool projectName(const QStringList &args, QString &name) const override
    {
        const QStringList values = ValuesAfter(args, QStringLiteral("--project"));
        if (values.size() != 1) {
            Fail(CliExit::Usage, QStringLiteral("--project NAME is needed"));
            return false;
        }
        name = values.first();
        return true;
    }
    // Checks made before the folder is opened.
    virtual int check(const QStringList &) const { return CliExit::Ok; }
    // Listing leaves the folder to others; a change takes the run lock.
    virtual bool lock() const { return true; }
    virtual int work(Scope &scope, const QStringList &args) const = 0;
};

class RecipientsListCommand : public RecipientsCommand
{
public:
    RecipientsListCommand()
        : RecipientsCommand("list", "a project's recipients", {C::one("project", "NAME"), C::flag("csv")})
    {
    }

protected:
    // Listing changes nothing, so it does not take the run lock.
    bool lock() const override { return false; }

    // Builds the whole output as one string, with a header line only in CSV mode, and writes it in
    // one call.
    int work(Scope &scope, const QStringList &args) const override
    {
        const bool csv = args.contains(QStringLiteral("--csv"));
        QString text = csv ? CsvLine({"status", "name", "userid", "checked", "extra"}) : QString();
        for (const RecipientItem &i : ReadRecipients(scope.db, scope.project)) {
            // Only statuses 0 to 3 are listed; any other value is left out.
            if (i.status < 0 || i.status > 3)
                continue;
            // An unknown outcome is never checked when listed: a run leaves it so.
            const QStringList row {
                i.status == 3 ? QStringLiteral("unknown") : RecipientListModel::statusText(i), i.name,
                i.fxUserId, i.status == 1 ? QString() : (i.checked && i.status != 3 ? "1" : "0"), i.extra};
            // The + '\n' binds tighter than ?:, so it is added only in the tab branch. There,
            // embedded line breaks become \n and carriage returns are dropped, keeping one
            // recipient per line.
            text += csv ? CsvLine(row)
                        : row.join(QLatin1Char('\t'))
                              .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
                              .replace(QLatin1Char('\r'), QString())
                    + QLatin1Char('\n');
        }
        WriteRaw(csv ? CsvBytes(text) : text.toUtf8());
        return CliExit::Ok;
    }
};

class RecipientsClearCommand : public RecipientsCommand
{
public:
    RecipientsClearCommand()
        : RecipientsCommand("clear", "remove the pending recipients", {C::one("project", "NAME")})
    {
    }

protected:
    int work(Scope &scope, const QStringList &) const override
    {
        // Prints the number of pending recipients that clearPending removed.
        Out() << RecipientStore::clearPending(scope.db, scope.project) << " removed\n" << Qt::flush;
        return CliExit::Ok;
    }
};

class RecipientsCheckCommand : public RecipientsCommand
{
public:
    RecipientsCheckCommand()
        : RecipientsCommand("check", "check recipients again",
                            {C::one("project", "NAME"), C::flag("unknown"), C::many("user", "USERID")})
    {
    }

protected:
    int work(Scope &scope, const QStringList &args) const override
    {
        const QStringList users = ValuesAfter(args, QStringLiteral("--user"));
        // Exactly one of the two must be given. Both gives true == true and neither gives false ==
        // false, and each is refused. With --unknown, the user list passed on is empty.
        if (args.contains(QStringLiteral("--unknown")) == !users.isEmpty())
            return Fail(CliExit::Usage, QStringLiteral("give one of --unknown or --user USERID..."));
        const int n = RecipientStore::checkAgain(scope.db, scope.project, users);
        // A negative count is reported as no pending recipient matching the given user id.
        if (n < 0)
            return Fail(CliExit::Failed, QStringLiteral("no pending recipient with that user id"));
        Out() << n << " checked\n" << Qt::flush;
        return CliExit::Ok;
    }
};

class RecipientsAddCommand : public RecipientsCommand
{
public:
    RecipientsAddCommand()
        : RecipientsCommand("add", "add recipients",
                            {C::one("project", "NAME"), C::many("user", "USERID"), C::many("party", "ID"),
                             C::one("csv", "FILE"), C::one("encoding", "NAME")})
    {
    }

protected:
    // Runs before the folder is opened, so a misused or unknown --encoding fails without touching
    // the database.
    int check(const QStringList &args) const override
    {
        QString encoding;
        SingleValue(args, QStringLiteral("--encoding"), encoding, false);
        if (args.contains(QStringLiteral("--encoding")) && !args.contains(QStringLiteral("--csv")))
            return Fail(CliExit::Usage, QStringLiteral("--encoding goes with add --csv FILE"));
        CsvCharset charset = CsvCharset::Auto;
        if (!encoding.isEmpty() && !CsvCharsetOfName(encoding, charset))
            return Fail(CliExit::Usage, QStringLiteral("--encoding is utf-8 or gb18030"));
        return CliExit::Ok;
    }

    int work(Scope &scope, const QStringList &args) const override;
};

// Everything is gathered first, so a bad id adds nothing.
int RecipientsAddCommand::work(Scope &scope, const QStringList &args) const
{
    // One recipient to add: its display name, the id stored for it, and its extra text.
    struct Row
    {
        QString name, id, extra;
    };
    const QSqlDatabase &db = scope.db;
    QList<Row> rows;
    const QString corp = CurrentCorp().CorpId;
    const QStringList users = ValuesAfter(args, QStringLiteral("--user"));
    const QStringList parties = ValuesAfter(args, QStringLiteral("--party"));
    const QStringList csvFile = ValuesAfter(args, QStringLiteral("--csv"));
    QString encoding;
    SingleValue(args, QStringLiteral("--encoding"), encoding, false);
    // Counts which source options appear at all, so mixing --user with --csv, for example, is
    // refused.
    const int sources = (args.contains(QStringLiteral("--user")) ? 1 : 0)
        + (args.contains(QStringLiteral("--party")) ? 1 : 0)
        + (args.contains(QStringLiteral("--csv")) ? 1 : 0);
    // An option with no value is also refused; for example, "--user" alone leaves every list
    // empty.
    if (sources != 1 || (users.isEmpty() && parties.isEmpty() && csvFile.size() != 1))
        return Fail(CliExit::Usage,
                    QStringLiteral("give one of --user USERID..., --party ID... or --csv FILE"));
    for (const QString &u : users) {
        // An empty member name means the user id is not in the local directory; the whole add
        // stops before anything is written.
        const RecipientStore::Member m = RecipientStore::member(db, corp, u);
        if (m.name.isEmpty())
            return Fail(CliExit::Failed,
                        QStringLiteral("no member '%1' in the local directory (corvane-cli sync)").arg(u));
        rows << Row {m.name, m.userId, QString()};
    }
    for (const QString &p : parties) {
        bool ok = false;
        // A party must parse as an integer before its department name is looked up, and it is
        // stored with the id "dept." followed by that number.
        p.toLongLong(&ok);
        const QString name = ok ? RecipientStore::departmentName(db, corp, p) : QString();
        if (name.isEmpty())
            return Fail(CliExit::Failed, QStringLiteral("no department '%1' in the local directory").arg(p));
        rows << Row {name, QStringLiteral("dept.") + p, QString()};
    }
    int skipped = 0;
    QList<int> refused;
    if (csvFile.size() == 1) {
        const QString fileName = csvFile.first();
        CsvTable csv;
        if (const int rc = ReadCsvFile(fileName, encoding, csv))
            return rc;
        const QList<QStringList> &table = csv.rows;
        // The header is matched trimmed and without case on its first two fields; the third field
        // is not checked.
        if (table.isEmpty() || table.first().value(0).trimmed().toLower() != QLatin1String("name")
            || table.first().value(1).trimmed().toLower() != QLatin1String("userid"))
            return Fail(CliExit::Failed,
                        QStringLiteral("%1: the header must be name,userid,extra").arg(fileName));
        for (int r = 1; r < table.size(); ++r) {
            const QStringList &t = table[r];
            // csv.lines gives the file line of each table row, so messages point at the line in
            // the file rather than the row index.
            const int line = csv.lines.value(r);
            if (CsvTable::isBlank(t)) {
                ++skipped;
                continue;
            }
            const QString id = t.value(1).trimmed();
            QString name = t.value(0).trimmed();
            QString storedId = id;
            // When a userid is given, the directory's name and user id replace the file's; the
            // file's name column is then ignored.
            if (!id.isEmpty()) {
                const RecipientStore::Member m = RecipientStore::member(db, corp, id);
                storedId = m.userId;
                if (m.name.isEmpty())
                    return Fail(CliExit::Failed,
                                QStringLiteral("%1 line %2: no member '%3' in the local directory")
                                    .arg(fileName)
                                    .arg(line)
                                    .arg(id));
                name = m.name;
            } else if (name.isEmpty()) {
                refused << line;
                continue;
            }
            rows << Row {name, storedId, InertTags(t.value(2))}; // a file's text never names files
        }
    }
    // All gathered rows are added inside one transaction.
    InTransaction(db, [&] {
        for (const Row &r : std::as_const(rows))
            RecipientStore::addRecipient(db, scope.project, r.name, r.id, QString(), r.extra);
    });
    if (csvFile.size() == 1) {
        ReportRefused(csvFile.first(), refused, QStringLiteral("neither name nor userid"));
        Out() << rows.size() << " added\n"
              << skipped << " skipped (every field empty)\n"
              << refused.size() << " refused (neither name nor userid)\n"
              << Qt::flush;
        // Refused rows make the exit Failed even though the other rows were added.
        return refused.isEmpty() ? CliExit::Ok : CliExit::Failed;
    }
    Out() << rows.size() << " added\n" << Qt::flush;
    return CliExit::Ok;
}

} // namespace

// Registers the four recipients subcommands in the command list.
void AddRecipientsCommands(CliCommandList &list)
{
    list.push_back(std::make_unique<RecipientsListCommand>());
    list.push_back(std::make_unique<RecipientsAddCommand>());
    list.push_back(std::make_unique<RecipientsClearCommand>());
    list.push_back(std::make_unique<RecipientsCheckCommand>());
}

// An empty subcommand prints the usage to standard error with the Usage code. --help or -h prints
// it to standard output. Any other word is named as unknown, with the four valid choices listed.
int RecipientsGroup(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty()) {
        Usage(Err());
        return CliExit::Usage;
    }
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h"))
        return Usage(Out());
    return Fail(CliExit::Usage,
                QStringLiteral("unknown recipients command: '%1' (list, add, clear, check)").arg(sub));
}
