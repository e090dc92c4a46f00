// corvane-cli messages and data import: the message centre and the business data import over a
// logged-in server connection.
#include "cli/CliConsole.h"
#include "cli/CliContext.h"
#include "cli/CliGroupCommand.h"
#include "cli/CliRun.h"
#include "console/ConsoleKinds.h"
#include "console/CorpDataImport.h"
#include "console/MessageCentre.h"
#include "console/RemoteSql.h"
#include "console/ReplySender.h"
#include "console/ServerCorpSettings.h"
#include "data/Csv.h"
#include "data/TADOMain.h"
#include "link/TextError.h"
#include "wecom/ApiAddress.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include <optional>

using namespace CliOptions;

namespace {

// Shared help for chats, show and send and for a bare "messages"; each group command registered
// below is given this same text.
const char *const kMessagesUsage =
    "Usage: corvane-cli messages chats [--days N] [--csv]\n"
    "       corvane-cli messages show --user USERID [--agent ID] [--csv]\n"
    "       corvane-cli messages send --user USERID --agent ID [--picture FILE | --file FILE]\n"
    "Every command takes --connection NAME (default: the connection logged in last).\n"
    "chats: the conversations of the last N days (default 3), newest first: userid, name, content,\n"
    "agentid, time. show: one member's messages, oldest first: time, from, to, type, content (--agent\n"
    "defaults to the current application's). send: the text from standard input, or a picture or a\n"
    "file; the sent reply is stored in the message centre. Exit 1 when it was not sent, or was sent\n"
    "but could not be stored.\n";

// Printed by DataImport when --help or -h appears anywhere in its arguments.
const char *const kImportUsage =
    "Usage: corvane-cli data import --kind public|personal|event --file FILE [--separator tab|blank]\n"
    "                               [--agent ID] [--template ID] [--start T] [--end T] [--tag TAG]\n"
    "                               [--title TITLE] [--again] [--dry-run]\n"
    "The file is tab-separated with a header line (start, expire, tag, title, [member id, member name,]\n"
    "content), or for public data blocks of lines split by blank lines (--separator blank); read as\n"
    "UTF-8, else GB18030. --start, --end (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS), --tag and --title replace\n"
    "that field in every row, as the import window's batch tool does. Every row is checked first: when\n"
    "one fails, every failing line is named and nothing is stored (exit 1); otherwise all rows are\n"
    "stored in one transaction. A file whose rows are stored already is refused unless --again.\n"
    "A bare end date ends at 23:59:59.\n";

QTextStream &Out()
{
    return CliContext::current().out();
}

// Writes bytes straight to the raw output device, bypassing the text stream; CSV text goes through
// CsvBytes and plain text is written as UTF-8.
void Write(const QString &text, bool csv)
{
    QIODevice &out = CliContext::current().rawOut();
    out.write(csv ? CsvBytes(text) : text.toUtf8());
}

// In plain mode tabs and line feeds become spaces and carriage returns are dropped, so each record
// stays on one tab-separated line. Example: "a\tb\r\nc" becomes "a b c".
QString Row(const QStringList &fields, bool csv)
{
    if (csv)
        return CsvLine(fields);
    QStringList f;
    for (const QString &s : fields)
        f << QString(s)
                 .replace(QLatin1Char('\t'), QLatin1Char(' '))
                 .replace(QLatin1Char('\n'), QLatin1Char(' '))
                 .remove(QLatin1Char('\r'));
    return f.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// A help flag counts wherever it stands in the arguments, not only as the first one.
bool WantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// Opens the process's standard input directly rather than the context's input device; if it cannot
// be opened, the result is empty, and Send treats that as no text.
QString ReadStandardInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(in.readAll());
    // Strips at most one trailing line feed and then one carriage return: "hi\r\n" becomes "hi",
    // but "hi\n\n" keeps one line feed.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// Lists the conversations of the last N days, 3 by default and accepted from 1 to 36500, with each
// member's name looked up from the imported member list.
int Chats(const QStringList &rest)
{
    QString days = QStringLiteral("3"), connection;
    if (!Single(rest, QStringLiteral("--days"), days, false)
        || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    bool ok = false;
    const int n = days.toInt(&ok);
    if (!ok || n < 1 || n > 36500)
        return Fail(CliExit::Usage, QStringLiteral("--days takes a number from 1 to 36500"));
    const bool csv = rest.contains(QStringLiteral("--csv"));
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        // Loaded once before paging; a user id missing from the list gets an empty name through
        // value().
        const ImportMembers names = CorpDataImport::loadMembers();
        QString text = csv ? CsvLine({"userid", "name", "content", "agentid", "time"}) : QString();
        // Fetches pages of 500 rows and stops at the first shorter page. Example: 1200 rows come
        // as 500, 500 and 200, so the third page ends the loop; exactly 1000 rows cost one
        // further, empty request.
        for (int page = 1;; ++page) {
            const auto rows = MessageCentre::chats(n, page, 500);
            // A missing result on any page fails the whole command, and rows already gathered are
            // never written, since output happens only after the loop.
            if (!rows)
                return Fail(CliExit::Failed, QStringLiteral("the server answered without rows"));
            for (const ChatRow &r : *rows)
                text +=
                    Row({r.userId, names.value(r.userId), MessageCentre::displayText(r.msgType, r.content),
                         r.agentId, SecondsText(r.createTime)},
                        csv);
            if (rows->size() < 500)
                break;
        }
        Write(text, csv);
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// Shows one member's conversation with an application; the agent defaults to the current
// application's id, which is read after the connection opens.
int Show(const QStringList &rest)
{
    QString user, agent, connection;
    if (!Single(rest, QStringLiteral("--user"), user, true)
        || !Single(rest, QStringLiteral("--agent"), agent, false)
        || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    const bool csv = rest.contains(QStringLiteral("--csv"));
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    if (agent.isEmpty())
        agent = CurrentCorp().AgentId;
    // ParseIds is used here only to check the agent; its parsed result is discarded and the text
    // is passed on as it is.
    if (!ParseIds({agent}))
        return Fail(CliExit::Usage, QStringLiteral("--agent takes a number"));
    try {
        const auto entries = MessageCentre::conversation(user, agent, 0);
        if (!entries)
            return Fail(CliExit::Failed, QStringLiteral("the server answered without rows"));
        QString text = csv ? CsvLine({"time", "from", "to", "type", "content"}) : QString();
        for (const ChatEntry &e : *entries)
            text += Row({SecondsText(e.createTime), e.from, e.to, e.msgType,
                         MessageCentre::displayText(e.msgType, e.content)},
                        csv);
        Write(text, csv);
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// Sends one reply to a member, either text from standard input, a picture or a file, and waits for
// its outcome.
int Send(const QStringList &rest)
{
    QString user, agent, picture, file, connection;
    if (!Single(rest, QStringLiteral("--user"), user, true)
        || !Single(rest, QStringLiteral("--agent"), agent, true)
        || !Single(rest, QStringLiteral("--picture"), picture, false)
        || !Single(rest, QStringLiteral("--file"), file, false)
        || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    if (!picture.isEmpty() && !file.isEmpty())
        return Fail(CliExit::Usage, QStringLiteral("--picture and --file exclude each other"));
    if (!ParseIds({agent}))
        return Fail(CliExit::Usage, QStringLiteral("--agent takes a number"));
    // The kind follows from which option is given: --picture gives image, --file gives file, and
    // neither gives text.
    const QString kind = !picture.isEmpty() ? QStringLiteral("image")
        : !file.isEmpty()                   ? QStringLiteral("file")
                                            : QStringLiteral("text");
    QString content = kind == QLatin1String("image") ? picture : file;
    if (kind == QLatin1String("text")) {
        content = ReadStandardInput();
        if (content.isEmpty())
            return Fail(CliExit::Usage, QStringLiteral("no text on standard input"));
    } else if (!QFile::exists(content)) {
        return Fail(CliExit::Usage, QStringLiteral("no such file: ") + content);
    }
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    {
        // The block limits the query's lifetime to reading the API base and the CA file setting
        // from the server.
        QSqlQuery q(TADOMain::connection());
        CurrentCorp().ApiBase = WeComApiBase(q);
        ApplyApiCaFile(q);
    }
    // The token service must take server-side settings and adopt the current token before sending,
    // since ReplySender runs after this.
    TokenService::instance().setSettingsSide(std::make_shared<ServerCorpSettings>());
    TokenService::instance().adoptCurrent();
    // The callback stores the outcome and quits the loop. If send already called it before
    // returning, the outcome is set and exec is skipped, since a quit issued before exec would not
    // end that later exec.
    QEventLoop loop;
    std::optional<ReplyOutcome> outcome;
    ReplySender::send(agent, user, kind, content, &loop, [&](const ReplyOutcome &o) {
        outcome = o;
        loop.quit();
    });
    if (!outcome)
        loop.exec();
    // An unsent reply reports the kind's failure title with the text; a reply that was sent but
    // not stored also exits with failure, as the usage promises.
    if (!outcome->sent())
        return Fail(CliExit::Failed, ReplySender::failureTitle(kind) + QLatin1Char(' ') + outcome->text);
    if (outcome->state == ReplyOutcome::State::SentNotStored)
        return Fail(CliExit::Failed, outcome->text);
    Out() << "sent\n" << Qt::flush;
    return CliExit::Ok;
}

// Maps an import kind name to its console kind; 0 marks an unknown name.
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

} // namespace

// A bare "messages" prints the usage to the error stream with the usage code. A help flag
// anywhere, even after an unknown subcommand, prints it to standard output with Ok.
int MessagesCommand(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty() || WantsHelp(args)) {
        (sub.isEmpty() ? CliErr() : Out()) << kMessagesUsage << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    // The subcommands are commands of their own (Add...Commands): here is only what names none.
    return Fail(CliExit::Usage,
                QStringLiteral("unknown messages command: '%1' (chats, show, send)").arg(sub));
}

// Registers chats, show and send as group commands that share --connection and the same usage
// text.
void AddMessagesCommands(CliCommandList &list)
{
    using C = CliCommand;
    using Options = QList<C::Option>;
    const auto connection = C::one("connection", "NAME");
    list.push_back(std::make_unique<CliGroupCommand>(
        "messages", "chats", "the message centre's conversations",
        Options {C::one("days", "N"), C::flag("csv"), connection}, kMessagesUsage, Chats));
    list.push_back(std::make_unique<CliGroupCommand>(
        "messages", "show", "one member's conversation",
        Options {C::one("user", "USERID"), C::one("agent", "ID"), C::flag("csv"), connection}, kMessagesUsage,
        Show));
    list.push_back(std::make_unique<CliGroupCommand>("messages", "send", "answer a member",
                                                     Options {C::one("user", "USERID"), C::one("agent", "ID"),
                                                              C::one("picture", "FILE"),
                                                              C::one("file", "FILE"), connection},
                                                     kMessagesUsage, Send));
}

// Validates every option before connecting, reads the file, then checks every row against the
// server's members and refuses the whole import if any row fails or, without --again, if rows are
// stored already.
int DataImport(const QStringList &rest)
{
    if (WantsHelp(rest)) {
        Out() << kImportUsage << Qt::flush;
        return CliExit::Ok;
    }
    if (!OnlyKnown(rest,
                   {"--kind", "--file", "--separator", "--agent", "--template", "--start", "--end", "--tag",
                    "--title", "--again", "--dry-run", "--connection"}))
        return CliExit::Usage;
    QString kindName, path, separator = QStringLiteral("tab"), agent, templateText = QStringLiteral("0"),
                            connection;
    ImportBatch batch;
    // Each batch override is assigned only when its option is present, so an absent option leaves
    // that ImportBatch field as constructed.
    for (auto [option, field] : {std::pair {"--start", &batch.start}, std::pair {"--end", &batch.expire},
                                 std::pair {"--tag", &batch.tag}, std::pair {"--title", &batch.title}}) {
        QString value;
        if (!Single(rest, QString::fromLatin1(option), value, false))
            return CliExit::Usage;
        if (rest.contains(QString::fromLatin1(option)))
            *field = value;
    }
    if (!Single(rest, QStringLiteral("--kind"), kindName, true)
        || !Single(rest, QStringLiteral("--file"), path, true)
        || !Single(rest, QStringLiteral("--separator"), separator, false)
        || !Single(rest, QStringLiteral("--agent"), agent, false)
        || !Single(rest, QStringLiteral("--template"), templateText, false)
        || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    // An empty refusal means the batch overrides are acceptable.
    if (const QString refusal = CorpDataImport::checkBatch(batch); !refusal.isEmpty())
        return Fail(CliExit::Usage, refusal);
    const int kind = KindCode(kindName);
    if (kind == 0)
        return Fail(CliExit::Usage, QStringLiteral("--kind takes public, personal or event"));
    if (separator != QLatin1String("tab") && separator != QLatin1String("blank"))
        return Fail(CliExit::Usage, QStringLiteral("--separator takes tab or blank"));
    if (separator == QLatin1String("blank") && kind != ConsoleKind::PublicData)
        return Fail(CliExit::Usage, QStringLiteral("--separator blank is for public data only"));
    // The template defaults to "0"; a value that does not parse or is negative is refused.
    const auto templateId = ParseIds({templateText});
    if (!templateId || templateId->first() < 0)
        return Fail(CliExit::Usage, QStringLiteral("--template takes a number"));
    if (!agent.isEmpty() && !ParseIds({agent}))
        return Fail(CliExit::Usage, QStringLiteral("--agent takes a number"));
    if (!QFile::exists(path))
        return Fail(CliExit::Usage, QStringLiteral("no such file: ") + path);
    // The file is read before connecting, and a read error is a run failure, not a usage error.
    auto read = CorpDataImport::readFile(path,
                                         separator == QLatin1String("tab") ? CorpDataImport::Separator::Tab
                                                                           : CorpDataImport::Separator::Blank,
                                         kind);
    if (!read.error.isEmpty())
        return Fail(CliExit::Failed, read.error);
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    // With no --agent the current application's id is used; if that does not parse either, the
    // user is asked for --agent.
    if (agent.isEmpty())
        agent = CurrentCorp().AgentId;
    const auto agentId = ParseIds({agent});
    if (!agentId)
        return Fail(CliExit::Usage, QStringLiteral("no application: give --agent"));
    try {
        const ImportMembers members = CorpDataImport::loadMembers();
        int refused = 0;
        // Each row first takes the batch overrides and is then validated; every failing row prints
        // its line number and its error, so all failures are listed in one run.
        for (ImportRow &r : read.rows) {
            CorpDataImport::applyBatch(r, batch);
            if (CorpDataImport::validate(r, kind, members).isEmpty())
                continue;
            ++refused;
            Out() << "refused line " << r.line << ": " << r.error << '\n';
        }
        const qsizetype passed = read.rows.size() - refused;
        // As in the window: nothing is stored until every row passes.
        if (refused) {
            // The refusal lines written to Out are flushed before the failure is reported.
            Out().flush();
            return Fail(
                CliExit::Failed,
                QStringLiteral("%1 of %2 row(s) refused; nothing stored").arg(refused).arg(read.rows.size()));
        }
        // Any row already stored refuses the whole file unless --again is given.
        if (const qint64 there = CorpDataImport::alreadyStored(read.rows, kind, agentId->first());
            there > 0 && !rest.contains(QStringLiteral("--again"))) {
            Out().flush();
            return Fail(
                CliExit::Failed,
                QStringLiteral("%1 row(s) are already stored; nothing stored (--again imports them again)")
                    .arg(there));
        }
        const QStringList statements =
            CorpDataImport::statements(read.rows, kind, agentId->first(), templateId->first());
        // A dry run reports the rows that passed and the number of statements without running any
        // of them.
        if (rest.contains(QStringLiteral("--dry-run"))) {
            Out() << "would import " << passed << " in " << statements.size() << " batch(es)\n" << Qt::flush;
        } else {
            if (!CorpDataImport::run(statements))
                return Fail(CliExit::Failed,
                            QStringLiteral("the server did not confirm the import; nothing stored"));
            Out() << "imported " << passed << '\n' << Qt::flush;
        }
        return CliExit::Ok;
    } catch (const TextError &e) {
        Out().flush();
        return Fail(CliExit::Failed, e.text() + QStringLiteral("; nothing stored"));
    }
}
