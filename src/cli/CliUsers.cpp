// corvane-cli users, reports and log: the console's users and privileges (through the server's
// commands), business report grants and the system log, over a logged-in server connection.
#include "cli/CliConsole.h"
#include "cli/CliContext.h"
#include "cli/CliRun.h"
#include "console/ConsoleListings.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "console/ReportStore.h"
#include "data/Csv.h"
#include "link/TextError.h"

#include <QDate>
#include <QFile>
#include <QTextStream>

#include <unistd.h>

using namespace CliOptions;

namespace {

QTextStream &Out()
{
    // The context's text stream for standard output.
    return CliContext::current().out();
}

bool WantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// A table as tab-separated lines, or as CSV with its header.
void WriteTable(const QStringList &header, const QList<QStringList> &rows, bool csv)
{
    QString text = csv ? CsvLine(header) : QString();
    for (const QStringList &row : rows)
        text += csv ? CsvLine(row) : row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    // Writes to the raw device. CSV goes through CsvBytes, and the tab form is written as plain
    // UTF-8.
    QIODevice &out = CliContext::current().rawOut();
    out.write(csv ? CsvBytes(text) : text.toUtf8());
}

QString ReadLine(const char *prompt = "Password: ")
{
    // The prompt goes to standard error, and only when standard input is a terminal.
    if (isatty(STDIN_FILENO))
        CliErr() << prompt << Qt::flush;
    // One reader for every line: a second one would miss what the first read ahead.
    static QFile in;
    // stdin is opened once and stays open for later calls. If it cannot be opened, the result is
    // an empty string, which UsersCommand reports as no password on standard input.
    if (!in.isOpen() && !in.open(stdin, QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString line = QString::fromUtf8(in.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// The positional arguments: those before the first option.
QStringList Positional(const QStringList &args)
{
    QStringList out;
    for (const QString &a : args) {
        // Stops at the first word starting with "--". For "alice 8810 --connection x 8820" the
        // positional list is [alice, 8810], and 8820 falls into the options.
        if (a.startsWith(QLatin1String("--")))
            break;
        out << a;
    }
    return out;
}

bool ParseIds(const QStringList &texts, QList<qint64> &ids, const QString &what)
{
    // Every text must be a positive integer. On the first one that is not, the error is reported
    // and false is returned, with the ids before it already appended. For example, "0" and "12x"
    // are both refused.
    for (const QString &t : texts) {
        bool ok = false;
        const qint64 id = t.toLongLong(&ok);
        if (!ok || id <= 0) {
            Fail(CliExit::Usage, QStringLiteral("%1 takes positive numbers, not '%2'").arg(what, t));
            return false;
        }
        ids << id;
    }
    return true;
}

const char *const kUsersUsage =
    "Usage: corvane-cli users list [--csv]\n"
    "       corvane-cli users add USERID --name NAME      (password from standard input)\n"
    "       corvane-cli users passwd USERID               (password from standard input; for one's own,\n"
    "                                                     the current password on the next line)\n"
    "       corvane-cli users enable|disable|delete USERID\n"
    "       corvane-cli users grant|revoke USERID CODE...  (console function codes, e.g. 8810)\n"
    "Every command takes --connection NAME (default: the connection logged in last). Changes need\n"
    "the rights function 8870 (ADMIN holds every one); ADMIN cannot be disabled or deleted.\n"
    "Disabling or deleting a user ends its sessions and saved logins.\n"
    "list columns: userid, name, enabled (1/0), functions (codes held, space-separated).\n";

const char *const kReportsUsage =
    "Usage: corvane-cli reports list [--csv]\n"
    "       corvane-cli reports grant --report ID --user USERID...\n"
    "       corvane-cli reports revoke --report ID --user USERID...\n"
    "Every command takes --connection NAME. list columns: id, name, agentid, group, category,\n"
    "status, controls, grants. grant and revoke print how many grants they added or ended.\n";

const char *const kLogUsage =
    "Usage: corvane-cli log [--from YYYY-MM-DD --to YYYY-MM-DD] [--csv] [--connection NAME]\n"
    "The server's system log, newest first (without dates: the last 1000 entries).\n"
    "Columns: id, time, kind, errcode, remark.\n";

int Help(const QStringList &args, const char *usage)
{
    // Explicit help goes to standard output with exit Ok. Reaching here because of a missing
    // subcommand sends the usage to standard error with exit Usage.
    const bool asked = WantsHelp(args);
    (asked ? Out() : CliErr()) << usage << Qt::flush;
    return asked ? CliExit::Ok : CliExit::Usage;
}

// Reads the four columns by position from the listing. An empty result gives exit Failed.
int UsersList(bool csv)
{
    const std::optional<RemoteDataSet> ds = ConsoleListings::UsersWithFunctions();
    if (!ds)
        return Fail(CliExit::Failed, QStringLiteral("读取用户失败."));
    QList<QStringList> rows;
    for (int r = 0; r < ds->rowCount(); ++r)
        rows << QStringList {ds->text(r, 0), ds->text(r, 1), ds->text(r, 2), ds->text(r, 3)};
    WriteTable({"userid", "name", "enabled", "functions"}, rows, csv);
    return CliExit::Ok;
}

} // namespace

// Validates the whole command line first, then reads any passwords from standard input, and only
// then opens the connection. A bad argument or missing password therefore never contacts the
// server. After that, exactly one remote call is made per subcommand.
int UsersCommand(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty() || WantsHelp(args))
        return Help(args, kUsersUsage);
    const QStringList rest = args.mid(1);
    const QStringList positional = Positional(rest);
    // Everything from the first option onward is treated as options, including any plain words
    // that follow it.
    const QStringList options = rest.mid(positional.size());
    QString connection, name;
    if (sub == QLatin1String("list")) {
        if (!positional.isEmpty() || !OnlyKnown(options, {"--csv", "--connection"})
            || !Single(options, QStringLiteral("--connection"), connection, false))
            return CliExit::Usage;
    } else if (sub == QLatin1String("add")) {
        // A wrong USERID count gets its own message. Other option failures return the Usage code
        // alone.
        if (positional.size() != 1 || !OnlyKnown(options, {"--name", "--connection"})
            || !Single(options, QStringLiteral("--name"), name, true)
            || !Single(options, QStringLiteral("--connection"), connection, false))
            return positional.size() != 1 ? Fail(CliExit::Usage, QStringLiteral("users add takes one USERID"))
                                          : CliExit::Usage;
    } else if (sub == QLatin1String("grant") || sub == QLatin1String("revoke")) {
        // grant and revoke need the USERID plus at least one function code.
        if (positional.size() < 2)
            return Fail(CliExit::Usage, QStringLiteral("users %1 takes USERID and function codes").arg(sub));
        if (!OnlyKnown(options, {"--connection"})
            || !Single(options, QStringLiteral("--connection"), connection, false))
            return CliExit::Usage;
    } else if (sub == QLatin1String("passwd") || sub == QLatin1String("enable")
               || sub == QLatin1String("disable") || sub == QLatin1String("delete")) {
        if (positional.size() != 1)
            return Fail(CliExit::Usage, QStringLiteral("users %1 takes one USERID").arg(sub));
        if (!OnlyKnown(options, {"--connection"})
            || !Single(options, QStringLiteral("--connection"), connection, false))
            return CliExit::Usage;
    } else {
        return Fail(
            CliExit::Usage,
            QStringLiteral("unknown users command: '%1' (list, add, passwd, enable, disable, delete, grant, "
                           "revoke)")
                .arg(sub));
    }
    // Function codes are the positional words after USERID. For list and the single-USERID
    // subcommands this range is empty, since they take no positional words or exactly one. A word
    // such as "88a0", "0" or "-5" is refused.
    QList<int> codes;
    for (const QString &c : positional.mid(1)) {
        bool ok = false;
        const int code = c.toInt(&ok);
        if (!ok || code <= 0)
            return Fail(CliExit::Usage, QStringLiteral("function codes are numbers, not '%1'").arg(c));
        codes << code;
    }
    QString password, current;
    // The new password is the first line of input. For passwd the second line is the current
    // password, which may be empty.
    if (sub == QLatin1String("add") || sub == QLatin1String("passwd")) {
        password = ReadLine();
        if (password.isEmpty())
            return Fail(CliExit::Usage, QStringLiteral("no password on standard input"));
        if (sub == QLatin1String("passwd"))
            current = ReadLine("Current password (for one's own): ");
    }
    ConsoleConnection c;
    // A nonzero result from open is returned as the exit code.
    if (const int rc = c.open(connection))
        return rc;
    const QString userId = positional.value(0);
    try {
        if (sub == QLatin1String("list"))
            return UsersList(options.contains(QStringLiteral("--csv")));
        if (sub == QLatin1String("add"))
            remote_add_user(userId, name, password);
        else if (sub == QLatin1String("passwd"))
            remote_set_password(userId, password, current);
        else if (sub == QLatin1String("enable") || sub == QLatin1String("disable"))
            remote_enable_user(userId, sub == QLatin1String("enable"));
        else if (sub == QLatin1String("delete"))
            remote_delete_user(userId);
        else
            remote_set_privileges(userId, codes, sub == QLatin1String("grant"));
        // "done" goes to standard error, so a successful change leaves standard output empty.
        CliErr() << "done" << Qt::endl;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int ReportsCommand(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty() || WantsHelp(args))
        return Help(args, kReportsUsage);
    const QStringList rest = args.mid(1);
    QString connection, report;
    QList<qint64> reportIds;
    QStringList users;
    if (sub == QLatin1String("list")) {
        if (!OnlyKnown(rest, {"--csv", "--connection"})
            || !Single(rest, QStringLiteral("--connection"), connection, false))
            return CliExit::Usage;
    } else if (sub == QLatin1String("grant") || sub == QLatin1String("revoke")) {
        // --report must appear exactly once and be a positive number. --user is gathered
        // separately because it may repeat.
        if (!OnlyKnown(rest, {"--report", "--user", "--connection"})
            || !Single(rest, QStringLiteral("--report"), report, true)
            || !Single(rest, QStringLiteral("--connection"), connection, false)
            || !ParseIds({report}, reportIds, QStringLiteral("--report")))
            return CliExit::Usage;
        users = Values(rest, QStringLiteral("--user"));
        if (users.isEmpty())
            return Fail(CliExit::Usage, QStringLiteral("--user takes one or more member ids"));
    } else {
        return Fail(CliExit::Usage,
                    QStringLiteral("unknown reports command: '%1' (list, grant, revoke)").arg(sub));
    }
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        if (sub == QLatin1String("list")) {
            QList<QStringList> rows;
            for (const ReportStore::Report &r : ReportStore::List())
                rows << QStringList {QString::number(r.id),
                                     r.name,
                                     QString::number(r.agentId),
                                     r.group,
                                     r.category,
                                     QString::number(r.status),
                                     QString::number(r.controls),
                                     QString::number(r.grants)};
            WriteTable({"id", "name", "agentid", "group", "category", "status", "controls", "grants"}, rows,
                       rest.contains(QStringLiteral("--csv")));
            return CliExit::Ok;
        }
        // The report is checked before any change. For grant, if any listed user is not a member,
        // the whole grant is refused and nothing is granted.
        if (!ConsoleListings::ReportExists(reportIds.first()))
            return Fail(CliExit::Failed, QStringLiteral("no report %1").arg(reportIds.first()));
        if (sub == QLatin1String("grant")) {
            if (const QStringList strangers = ConsoleListings::NonMembers(users); !strangers.isEmpty())
                return Fail(CliExit::Failed,
                            QStringLiteral("not members of the corporation: %1; nothing granted")
                                .arg(strangers.join(QStringLiteral(", "))));
        }
        const qint64 n = sub == QLatin1String("grant") ? ReportStore::Grant(reportIds.first(), users)
                                                       : ReportStore::Revoke(reportIds.first(), users);
        // Prints the count of grants added or ended.
        Out() << n << Qt::endl;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

int LogCommand(const QStringList &args)
{
    if (WantsHelp(args))
        return Help(args, kLogUsage);
    QString connection, fromText, toText;
    if (!OnlyKnown(args, {"--from", "--to", "--csv", "--connection"})
        || !Single(args, QStringLiteral("--from"), fromText, false)
        || !Single(args, QStringLiteral("--to"), toText, false)
        || !Single(args, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    const QDate from = QDate::fromString(fromText, QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(toText, QStringLiteral("yyyy-MM-dd"));
    // An absent date gives empty text and an invalid QDate. Only text that was given but does not
    // parse as YYYY-MM-DD is refused here.
    if ((!fromText.isEmpty() && !from.isValid()) || (!toText.isEmpty() && !to.isValid()))
        return Fail(CliExit::Usage, QStringLiteral("--from and --to take a date YYYY-MM-DD"));
    // --from and --to must be given together, and from may not be later than to. Equal dates
    // select a single day; --from on its own is refused.
    if (from.isValid() != to.isValid() || (from.isValid() && from > to))
        return Fail(CliExit::Usage, QStringLiteral("--from and --to go together, the first day first"));
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        // When no dates are given, both are invalid and SystemLog is called with them as they are.
        const std::optional<RemoteDataSet> ds = ConsoleListings::SystemLog(from, to);
        if (!ds)
            return Fail(CliExit::Failed, QStringLiteral("读取日志失败."));
        QList<QStringList> rows;
        for (int r = 0; r < ds->rowCount(); ++r)
            rows << QStringList {ds->text(r, 0), ds->text(r, 1), ds->text(r, 2), ds->text(r, 3),
                                 ds->text(r, 4)};
        WriteTable({"id", "time", "kind", "errcode", "remark"}, rows, args.contains(QStringLiteral("--csv")));
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}
