// corvane-cli data and templates: the business data centre and the template manager over a
// logged-in server connection.
#include "cli/CliConsole.h"
#include "cli/CliContext.h"
#include "cli/CliGroupCommand.h"
#include "cli/CliRun.h"
#include "console/ConsoleKinds.h"
#include "console/CorpDataGrid.h"
#include "console/CorpDataStore.h"
#include "console/RemoteGridModel.h"
#include "console/RemoteSql.h"
#include "console/TemplateStore.h"
#include "data/Csv.h"
#include "link/TextError.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <unistd.h>

using namespace CliOptions;

namespace {

// The current context's output, looked up on each call so a context installed later is used.
QTextStream &Out()
{
    return CliContext::current().out();
}

// rawOut() flushes pending text first, so the rows follow anything Out() already holds. CSV text
// goes through CsvBytes, other text as plain UTF-8.
void Write(const QString &text, bool csv)
{
    QIODevice &out = CliContext::current().rawOut();
    out.write(csv ? CsvBytes(text) : text.toUtf8());
}

// A code outside the three kinds prints as its number.
QString KindName(int code)
{
    switch (code) {
    case ConsoleKind::PublicData:
        return QStringLiteral("public");
    case ConsoleKind::PersonalData:
        return QStringLiteral("personal");
    case ConsoleKind::EventData:
        return QStringLiteral("event");
    default:
        return QString::number(code);
    }
}

// Only the exact lower-case names match. Anything else answers 0, which DataList and DataAdd
// refuse.
int KindCode(const QString &name)
{
    if (name == QLatin1String("public"))
        return ConsoleKind::PublicData;
    if (name == QLatin1String("personal"))
        return ConsoleKind::PersonalData;
    if (name == QLatin1String("event"))
        return ConsoleKind::EventData;
    return 0;
}

// An absent optional date answers true and leaves date as the caller had it, invalid when
// default-constructed. A given text must parse with the yyyy-MM-dd format or the option is
// refused.
bool DateOption(const QStringList &args, const QString &option, QDate &date, bool required)
{
    QString text;
    if (!Single(args, option, text, required))
        return false;
    if (text.isEmpty())
        return true;
    date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        Fail(CliExit::Usage, option + QStringLiteral(" takes a date YYYY-MM-DD"));
        return false;
    }
    return true;
}

// Like DateOption but for whole numbers from min to max inclusive. The option is never required,
// and when absent, value keeps the caller's default.
bool NumberOption(const QStringList &args, const QString &option, qint64 &value, qint64 min, qint64 max)
{
    QString text;
    if (!Single(args, option, text, false))
        return false;
    if (text.isEmpty())
        return true;
    bool ok = false;
    value = text.toLongLong(&ok);
    if (!ok || value < min || value > max) {
        Fail(CliExit::Usage, option + QStringLiteral(" takes a number from %1 to %2").arg(min).arg(max));
        return false;
    }
    return true;
}

// The whole input is read as UTF-8, then one trailing "\n" and one "\r" before it are cut:
// "text\r\n" gives "text", and "a\n\n" gives "a\n". An input device that is not open yields empty
// content.
QString ReadStandardInput()
{
    QIODevice &in = CliContext::current().in();
    if (!in.isOpen())
        return QString();
    QString text = QString::fromUtf8(in.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

const char *const kDataUsage =
    "Usage: corvane-cli data list --kind public|personal|event [--from YYYY-MM-DD --to YYYY-MM-DD]\n"
    "                             [--keyword TEXT --field N] [--page N --page-size N] [--csv]\n"
    "       corvane-cli data add --kind K --tag TAG --agent ID [--user USERID] [--title T] [--template ID]\n"
    "                            --start YYYY-MM-DD [--expire YYYY-MM-DD]   (content from standard input)\n"
    "       corvane-cli data delete --id N...\n"
    "       corvane-cli data import --kind K --file FILE [--separator tab|blank] [--agent ID] [--template "
    "ID]\n"
    "                               [--dry-run]   (see corvane-cli data import --help)\n"
    "Every command takes --connection NAME (default: the connection logged in last).\n"
    "list: --from/--to limit the start of validity to those whole days; --field picks the searched\n"
    "column (0 data kind, 1 tag, 2 application id, 3 application name, 4 member id, 5 member name,\n"
    "6 title, 7 content) and the keyword is found as typed anywhere in it. Pages hold 100 rows unless\n"
    "--page-size says (up to 100000). Columns: id, kind, tag, agentid, userid, title, starttime,\n"
    "expiretime; the page and the count go to standard error.\n"
    "add: valid from the start day's 00:00:00 to the expiry day's 23:59:59 (never expires without\n"
    "--expire); prints the new id. delete: prints how many rows were deleted.\n";

// All options are checked before the connection is opened, so a usage error never reaches the
// server. page starts at 1, pageSize at the model's default, and fieldNo stays -1 while --field is
// absent.
int DataList(const QStringList &rest)
{
    QString kindName, keyword, field, connection;
    QDate from, to;
    qint64 page = 1, pageSize = RemoteGridModel::DefaultPageSize, fieldNo = -1;
    if (!Single(rest, QStringLiteral("--kind"), kindName, true)
        || !DateOption(rest, QStringLiteral("--from"), from, false)
        || !DateOption(rest, QStringLiteral("--to"), to, false)
        || !Single(rest, QStringLiteral("--keyword"), keyword, false)
        || !NumberOption(rest, QStringLiteral("--field"), fieldNo, 0, 7)
        || !NumberOption(rest, QStringLiteral("--page"), page, 1, 1000000000)
        || !NumberOption(rest, QStringLiteral("--page-size"), pageSize, 1, RemoteGridModel::AllRowsPageSize)
        || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    const int kind = KindCode(kindName);
    if (kind == 0)
        return Fail(CliExit::Usage, QStringLiteral("--kind takes public, personal or event"));
    // Both dates or neither, the first not after the second; the same day twice is allowed.
    if (from.isValid() != to.isValid() || (from.isValid() && from > to))
        return Fail(CliExit::Usage, QStringLiteral("--from and --to go together, the first day first"));
    // --keyword and --field must both be present or both absent. The keyword is judged by its
    // presence alone, so an empty keyword with a field passes.
    if (rest.contains(QStringLiteral("--keyword")) != (fieldNo >= 0))
        return Fail(CliExit::Usage, QStringLiteral("--keyword and --field go together"));
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        // Every setting goes on the model before reload(), which is called last so the page is
        // loaded with all of them.
        RemoteGridModel grid(std::make_unique<CorpDataGrid>());
        grid.source().loadLookups();
        grid.setFixedKinds(QList<int> {kind});
        if (from.isValid())
            grid.setExtraCondition(CorpDataGrid::dateCondition(CorpDataGrid::Starts, from, to));
        grid.setSearch(int(fieldNo), keyword);
        grid.setPageSize(int(pageSize));
        grid.setPage(int(page));
        grid.reload();
        // --csv is a flag, so its presence alone decides the format.
        const bool csv = rest.contains(QStringLiteral("--csv"));
        // Only CSV output has a header line; tab-separated output holds the rows alone.
        QString text = csv
            ? CsvLine({"id", "kind", "tag", "agentid", "userid", "title", "starttime", "expiretime"})
            : QString();
        for (int r = 0; r < grid.rowCount(); ++r) {
            const GridRow &row = grid.gridRow(r);
            // The kind column comes from the DataTag cell turned into its name, and the tag column
            // from the Keyword cell.
            const QStringList values {QString::number(row.id),
                                      KindName(row.cells[CorpDataGrid::DataTag].toInt()),
                                      row.cells[CorpDataGrid::Keyword],
                                      row.cells[CorpDataGrid::AgentId],
                                      row.cells[CorpDataGrid::UserId],
                                      row.cells[CorpDataGrid::Title],
                                      row.cells[CorpDataGrid::StartTime],
                                      row.cells[CorpDataGrid::ExpireTime]};
            text += csv ? CsvLine(values) : values.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        Write(text, csv);
        // The page and count status goes to standard error, so standard output holds only rows.
        CliErr() << grid.statusText().trimmed() << Qt::endl;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// Kind, tag, agent and start are required, and the content is the whole standard input.
// CorpDataStore::check runs before the connection is opened, checkReferences only after it.
int DataAdd(const QStringList &rest)
{
    QString kindName, connection, templateText;
    CorpDataRecord r;
    QDate start, expire;
    qint64 templateId = 0;
    if (!Single(rest, QStringLiteral("--kind"), kindName, true)
        || !Single(rest, QStringLiteral("--tag"), r.tag, true)
        || !Single(rest, QStringLiteral("--agent"), r.agentId, true)
        || !Single(rest, QStringLiteral("--user"), r.userId, false)
        || !Single(rest, QStringLiteral("--title"), r.title, false)
        || !NumberOption(rest, QStringLiteral("--template"), templateId, 0,
                         std::numeric_limits<qint64>::max())
        || !DateOption(rest, QStringLiteral("--start"), start, true)
        || !DateOption(rest, QStringLiteral("--expire"), expire, false)
        || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    r.kind = KindCode(kindName);
    if (r.kind == 0)
        return Fail(CliExit::Usage, QStringLiteral("--kind takes public, personal or event"));
    // An expiry on the start day itself is allowed; the row is then valid for that one day.
    if (expire.isValid() && expire < start)
        return Fail(CliExit::Usage, QStringLiteral("--expire comes before --start"));
    r.templateId = templateId;
    // The start is midnight of the start day and the expiry 23:59:59 of its day, both as local
    // time. Without --expire the expiry is 0, which the usage calls never expiring.
    r.startTime = LocalSeconds(QDateTime(start, QTime(0, 0, 0)));
    r.expireTime = expire.isValid() ? LocalSeconds(QDateTime(expire, QTime(23, 59, 59))) : 0;
    // The prompt goes to standard error and only on a terminal, so standard output holds only the
    // new id.
    if (isatty(STDIN_FILENO))
        CliErr() << "Content (end with Ctrl+D):" << Qt::endl;
    r.content = ReadStandardInput();
    // This check needs no connection, so a refused record fails with Usage before the server is
    // contacted.
    if (const CorpDataStore::Refusal refusal = CorpDataStore::check(r); !refusal.text.isEmpty())
        return Fail(CliExit::Usage, refusal.text);
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        // Reference checks run once the connection is open and also answer Usage.
        if (const CorpDataStore::Refusal refusal = CorpDataStore::checkReferences(r); !refusal.text.isEmpty())
            return Fail(CliExit::Usage, refusal.text);
        QString error;
        if (!CorpDataStore::save(r, &error))
            return Fail(CliExit::Failed, error);
        // The id printed is the one r holds after save(), alone on its line.
        Out() << r.id << '\n' << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// The ids after --id, each a whole number.
bool IdsOption(const QStringList &rest, QList<qint64> &ids, bool single)
{
    // texts come from the first --id only, and ParseIds answers no list when any text is not a
    // number. With single, exactly one id is accepted.
    const QStringList texts = Values(rest, QStringLiteral("--id"));
    const std::optional<QList<qint64>> parsed = ParseIds(texts);
    if (texts.isEmpty() || !parsed || (single && texts.size() != 1)) {
        Fail(CliExit::Usage,
             single ? QStringLiteral("--id takes one number") : QStringLiteral("--id takes numbers"));
        return false;
    }
    ids = *parsed;
    return true;
}

int DataDelete(const QStringList &rest)
{
    QList<qint64> ids;
    QString connection;
    if (!IdsOption(rest, ids, false) || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        const qint64 n = CorpDataStore::remove(ids);
        Out() << "deleted " << n << '\n' << Qt::flush;
        // The count is printed first, and fewer deletions than ids then give exit Failed. With 3
        // ids and 2 rows deleted it prints "deleted 2" and then "1 of the ids were not found".
        if (n < ids.size())
            return Fail(CliExit::Failed, QStringLiteral("%1 of the ids were not found").arg(ids.size() - n));
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

const char *const kTemplatesUsage =
    "Usage: corvane-cli templates list [--csv]\n"
    "       corvane-cli templates add --name N --url URL [--picture FILE] [--summary TEXT]\n"
    "       corvane-cli templates delete --id N\n"
    "Every command takes --connection NAME (default: the connection logged in last).\n"
    "list: id, name, url, picture (its stored name), summary. add: the picture (under 500 KB) is\n"
    "stored on the server; a summary makes it the card's fixed summary; prints the new id.\n"
    "delete: refused while business data uses the template; its picture goes with it.\n";

// Lists every template; the summary column is empty unless the template has a fixed summary.
int TemplatesList(const QStringList &rest)
{
    QString connection;
    if (!Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        const bool csv = rest.contains(QStringLiteral("--csv"));
        QString text = csv ? CsvLine({"id", "name", "url", "picture", "summary"}) : QString();
        for (const TemplateRecord &t : TemplateStore::list()) {
            const QStringList values {QString::number(t.id), t.name, t.url, t.picUrl,
                                      t.hasDescription ? t.description : QString()};
            text += csv ? CsvLine(values) : values.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        Write(text, csv);
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int TemplatesAdd(const QStringList &rest)
{
    TemplateRecord t;
    QString picture, connection;
    if (!Single(rest, QStringLiteral("--name"), t.name, true)
        || !Single(rest, QStringLiteral("--url"), t.url, true)
        || !Single(rest, QStringLiteral("--picture"), picture, false)
        || !Single(rest, QStringLiteral("--summary"), t.description, false)
        || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    // The flag follows the presence of --summary, so an empty summary given on the command line
    // still becomes the fixed one.
    t.hasDescription = rest.contains(QStringLiteral("--summary"));
    if (const TemplateStore::Refusal refusal = TemplateStore::check(t); !refusal.text.isEmpty())
        return Fail(CliExit::Usage, refusal.text);
    QByteArray bytes;
    // The picture is read and checked locally before connecting, and a refusal names the file.
    if (!picture.isEmpty()) {
        if (const QString refusal = TemplateStore::readPicture(picture, &bytes); !refusal.isEmpty())
            return Fail(CliExit::Failed, picture + QStringLiteral(": ") + refusal);
    }
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        QString error;
        // Without --picture the bytes stay empty.
        if (!TemplateStore::save(t, bytes, QString(), &error))
            return Fail(CliExit::Failed, error);
        Out() << t.id << '\n' << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// One id only. Any business data row using the template stops the delete before anything is
// removed.
int TemplatesDelete(const QStringList &rest)
{
    QList<qint64> ids;
    QString connection;
    if (!IdsOption(rest, ids, true) || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        if (const qint64 used = CorpDataStore::countUsingTemplates(ids); used > 0)
            return Fail(CliExit::Failed,
                        QStringLiteral("template %1 is used by %2 business data row(s); nothing deleted")
                            .arg(ids.first())
                            .arg(used));
        // remove answers how many templates went; 0 means the id named none.
        const qint64 n = TemplateStore::remove(ids);
        if (n == 0)
            return Fail(CliExit::Failed, QStringLiteral("no template %1").arg(ids.first()));
        Out() << "deleted " << n << '\n' << Qt::flush;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// Help is asked for by --help or -h anywhere in the arguments.
bool WantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

} // namespace

// With nothing after the group word, the usage goes to standard error with exit Usage. --help or
// -h anywhere prints it on standard output with exit Ok; "data --help" has sub "--help" and takes
// that branch.
int DataCommand(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty() || WantsHelp(args)) {
        (sub.isEmpty() ? CliErr() : Out()) << kDataUsage << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    // The subcommands are commands of their own (Add...Commands): here is only what names none.
    return Fail(CliExit::Usage,
                QStringLiteral("unknown data command: '%1' (list, add, delete, import)").arg(sub));
}

// Works as DataCommand does, with the templates usage and its own list of subcommands.
int TemplatesCommand(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty() || WantsHelp(args)) {
        (sub.isEmpty() ? CliErr() : Out()) << kTemplatesUsage << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    // The subcommands are commands of their own (Add...Commands): here is only what names none.
    return Fail(CliExit::Usage,
                QStringLiteral("unknown templates command: '%1' (list, add, delete)").arg(sub));
}

// Each entry pairs the options parse() accepts with kDataUsage and the function that runs the
// command; one connection option is copied into each. An option not listed here is refused by
// parse() before the function sees it.
void AddDataCommands(CliCommandList &list)
{
    using C = CliCommand;
    using Options = QList<C::Option>;
    const auto connection = C::one("connection", "NAME");
    list.push_back(std::make_unique<CliGroupCommand>(
        "data", "list", "business data on the server",
        Options {C::one("kind", "KIND"), C::one("from", "DATE"), C::one("to", "DATE"),
                 C::one("keyword", "TEXT"), C::one("field", "N"), C::one("page", "N"),
                 C::one("page-size", "N"), C::flag("csv"), connection},
        kDataUsage, DataList));
    list.push_back(std::make_unique<CliGroupCommand>(
        "data", "add", "a business data row",
        Options {C::one("kind", "KIND"), C::one("tag", "TAG"), C::one("agent", "ID"), C::one("user", "ID"),
                 C::one("title", "T"), C::one("template", "N"), C::one("start", "DATE"),
                 C::one("expire", "DATE"), connection},
        kDataUsage, DataAdd));
    list.push_back(std::make_unique<CliGroupCommand>("data", "delete", "delete business data rows",
                                                     Options {C::many("id", "N"), connection}, kDataUsage,
                                                     DataDelete));
    // Import's list holds more options than the kDataUsage line shows; these are the ones parse()
    // lets through to DataImport.
    list.push_back(std::make_unique<CliGroupCommand>(
        "data", "import", "business data from a text file",
        Options {C::one("kind", "KIND"), C::one("file", "FILE"), C::one("separator", "SEP"),
                 C::one("agent", "ID"), C::one("template", "ID"), C::one("start", "T"), C::one("end", "T"),
                 C::one("tag", "TAG"), C::one("title", "TITLE"), C::flag("again"), C::flag("dry-run"),
                 connection},
        kDataUsage, DataImport));
}

// Same pattern for the template manager. Delete takes --id as many(), while TemplatesDelete
// accepts only one id.
void AddTemplatesCommands(CliCommandList &list)
{
    using C = CliCommand;
    using Options = QList<C::Option>;
    const auto connection = C::one("connection", "NAME");
    list.push_back(std::make_unique<CliGroupCommand>(
        "templates", "list", "rich-article templates on the server", Options {C::flag("csv"), connection},
        kTemplatesUsage, TemplatesList));
    list.push_back(std::make_unique<CliGroupCommand>("templates", "add", "a rich-article template",
                                                     Options {C::one("name", "NAME"), C::one("url", "URL"),
                                                              C::one("picture", "P"),
                                                              C::one("summary", "TEXT"), connection},
                                                     kTemplatesUsage, TemplatesAdd));
    list.push_back(std::make_unique<CliGroupCommand>("templates", "delete", "delete templates",
                                                     Options {C::many("id", "N"), connection},
                                                     kTemplatesUsage, TemplatesDelete));
}
