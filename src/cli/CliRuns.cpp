/*
 * Answers corvane-cli runs list|show and recall. Each command checks its arguments by hand before
 * opening a Cli::Session, so a usage error returns before the session opens. Inside one try block
 * each then ends abandoned runs through RunStore and reads the database; any TextError becomes
 * exit 1. runs prints the runs, or one run's receipt, as tab-separated lines or as CSV. recall
 * builds a RecallPlan from a run or from history rows. It then either prints that plan (--dry-run)
 * or drives a RecallEngine in a local event loop until it finishes and reports each failure.
 */
#include "cli/CliRuns.h"

#include "cli/CliCommon.h"

#include "cli/CliContext.h"
#include "cli/CliRun.h"
#include "data/AppPaths.h"
#include "data/Csv.h"
#include "data/Prompt.h"
#include "data/TADOMain.h"
#include "link/TextError.h"
#include "messaging/RecallEngine.h"
#include "records/RunStore.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

#include <memory>

using namespace Cli;

namespace {

// A positive number after option; 0 (after saying so) when it is missing or not one.
int IdAfter(const QStringList &args, const QString &option)
{
    // Exactly one value is accepted; none or several leave id at 0 and are refused.
    const QStringList v = ValuesAfter(args, option);
    bool ok = false;
    // "--id 7" gives 7. "--id x" leaves ok false. "--id 0" and "--id -3" pass toInt but fail the
    // id <= 0 test.
    const int id = v.size() == 1 ? v.first().toInt(&ok) : 0;
    if (!ok || id <= 0) {
        // The message is printed here; callers see the 0 and return CliExit::Usage themselves.
        Fail(CliExit::Usage, option + QStringLiteral(" takes one run id"));
        return 0;
    }
    return id;
}

// Tabs and newlines inside a field become spaces and carriage returns are dropped, so each record
// stays one line with tab-separated fields: {"a\tb", "c"} gives "a b\tc\n".
QString Tabbed(const QStringList &fields)
{
    QStringList clean;
    for (const QString &f : fields)
        clean << QString(f)
                     .replace(QLatin1Char('\t'), QLatin1Char(' '))
                     .replace(QLatin1Char('\n'), QLatin1Char(' '))
                     .remove(QLatin1Char('\r'));
    return clean.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// Printed on standard output for --help and on standard error, with exit 2, when no subcommand is
// given.
const char *const kRunsUsage =
    "Usage: corvane-cli runs list [--project NAME] [--csv]\n"
    "       corvane-cli runs show --id N [--csv]\n"
    "Every start of a send is a run: its project, message, start and end, and how many messages\n"
    "were sent, failed or had an unknown outcome. list shows them newest first (--csv: header\n"
    "id,project,message,started,ended,sent,failed,unknown); show gives one run's receipt, a line\n"
    "per recipient (--csv: header name,userid,status,time,msgid,reason). CSV is UTF-8 with a\n"
    "byte-order mark.\n";

const char *const kRecallUsage =
    "Usage: corvane-cli recall --run N [--dry-run]\n"
    "       corvane-cli recall --history-id N...\n"
    "Recalls delivered WeCom messages (WeCom takes back what was sent in the last 24 hours): every\n"
    "message of run N, or the history rows named. A message sent to several people in one call is\n"
    "recalled for all of them. Messages recalled before are skipped. --dry-run names what would\n"
    "be recalled and recalls nothing. Exit 0 when everything asked for is recalled, 1 otherwise\n"
    "(each message that could not be recalled is named on standard error with why).\n";

// A history row by its id; the parts delivered to a recipient whose message did not arrive whole
// by their receipt line.
QString RowName(const RecallRow &r)
{
    // A zero historyId marks a row without a history id, which is named by its receipt line
    // instead.
    return r.historyId ? QStringLiteral("#%1").arg(r.historyId)
                       : QStringLiteral("(receipt line %1, delivered parts)").arg(r.outcomeId);
}

QString Who(const RecallRow &r)
{
    // A missing user id shows as "-", so the parentheses are never empty.
    return r.name + QStringLiteral(" (") + (r.userId.isEmpty() ? QStringLiteral("-") : r.userId)
        + QLatin1Char(')');
}

} // namespace

int RunsCommand(const QStringList &args)
{
    const QString sub = args.value(0);
    // No subcommand gives the usage on standard error with exit 2; --help or -h gives it on
    // standard output with exit 0.
    if (sub.isEmpty() || sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        (sub.isEmpty() ? Err() : Out()) << kRunsUsage << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (sub != QLatin1String("list") && sub != QLatin1String("show"))
        return Fail(CliExit::Usage, QStringLiteral("unknown runs command: '%1' (list, show)").arg(sub));
    const QStringList rest = args.mid(1);
    const bool list = sub == QLatin1String("list");
    // Any option outside the subcommand's own pair is refused, and exit 2 is returned here without
    // a further message.
    if (!OnlyKnownOptions(rest,
                          list ? QStringList {QStringLiteral("--project"), QStringLiteral("--csv")}
                               : QStringList {QStringLiteral("--id"), QStringLiteral("--csv")}))
        return CliExit::Usage;
    const bool csv = rest.contains(QStringLiteral("--csv"));
    QString project;
    int id = 0;
    if (list) {
        // --csv is skipped. Any other word except --project is refused, stray positionals
        // included. So is a --project with no value or one followed by another option. A repeated
        // --project keeps the last value.
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest[i] == QLatin1String("--csv"))
                continue;
            if (rest[i] != QLatin1String("--project"))
                return Fail(CliExit::Usage, QStringLiteral("unexpected argument: ") + rest[i]);
            if (i + 1 >= rest.size() || rest[i + 1].startsWith(QLatin1String("--")))
                return Fail(CliExit::Usage, QStringLiteral("--project takes one value"));
            project = rest[++i];
        }
    } else {
        // An absent --id gets its own message before IdAfter, which otherwise reports only "takes
        // one run id".
        if (!rest.contains(QStringLiteral("--id")))
            return Fail(CliExit::Usage, QStringLiteral("--id is needed"));
        // The assignment keeps the parsed id; a 0 from IdAfter means the error was already
        // printed.
        if (!(id = IdAfter(rest, QStringLiteral("--id"))))
            return CliExit::Usage;
    }
    Cli::Session s;
    // A non-zero result from open is an exit code and is returned as it is.
    if (const int rc = s.open(false))
        return rc;
    try {
        RunStore store(TADOMain::connection());
        // A run whose process is gone (killed, crashed) is ended from its rows before it is shown.
        store.closeAbandoned(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        if (list) {
            const QList<RunRecord> runs = store.list(project);
            if (csv) {
                // CsvBytes turns the CSV text into the bytes written; the usage promises UTF-8
                // with a byte-order mark.
                WriteRaw(CsvBytes(RunStore::listCsv(runs)));
                return CliExit::Ok;
            }
            QString text;
            // One tab-separated line per run, in the order store.list returns them.
            for (const RunRecord &r : runs)
                text +=
                    Tabbed({QString::number(r.id), r.projectName, r.message, r.started, r.ended,
                            QString::number(r.sent), QString::number(r.failed), QString::number(r.unknown)});
            WriteRaw(text.toUtf8());
            return CliExit::Ok;
        }
        const RunRecord run = store.run(id);
        // A zero id in the returned record means no run has that id; this is a usage error, with
        // exit 2.
        if (!run.id)
            return Fail(CliExit::Usage, QStringLiteral("no run %1 (runs list)").arg(id));
        const QList<ReceiptRow> rows = store.receipt(id);
        if (csv) {
            WriteRaw(CsvBytes(RunStore::receiptCsv(rows)));
            return CliExit::Ok;
        }
        // The string fields fill %2 to %7 in one multi-argument arg call, so a "%" inside a
        // project name or message is not substituted again. The numeric arg calls then fill %8, %9
        // and %10 in turn, and an empty end time shows as "-".
        QString text = QStringLiteral("run %1: %2, %3\nstarted %4, ended %5, by %6 (%7)\nsent %8, failed %9, "
                                      "unknown %10\n")
                           .arg(run.id)
                           .arg(run.projectName, run.message, run.started,
                                run.ended.isEmpty() ? QStringLiteral("-") : run.ended, run.runBy, run.origin)
                           .arg(run.sent)
                           .arg(run.failed)
                           .arg(run.unknown);
        // One tab-separated line per receipt row follows the header.
        for (const ReceiptRow &r : rows)
            text += Tabbed({r.name, r.userId, r.status, r.time, r.msgid, r.reason});
        WriteRaw(text.toUtf8());
        return CliExit::Ok;
    } catch (const TextError &e) {
        // A database error raised as TextError ends the command with exit 1 and its text.
        return Fail(CliExit::Failed, e.text());
    }
}

int RecallCommand(const QStringList &args)
{
    // RecallCommand gets its options directly, with no subcommand word in front.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? Err() : Out()) << kRecallUsage << Qt::flush;
        return args.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    if (!OnlyKnownOptions(
            args, {QStringLiteral("--run"), QStringLiteral("--history-id"), QStringLiteral("--dry-run")}))
        return CliExit::Usage;
    const bool byRun = args.contains(QStringLiteral("--run"));
    const bool byRows = args.contains(QStringLiteral("--history-id"));
    // Exactly one source is allowed: both --run and --history-id, or neither, is refused.
    if (byRun == byRows)
        return Fail(CliExit::Usage, QStringLiteral("recall takes --run N or --history-id N..."));
    int run = 0;
    QSet<int> rows;
    if (byRun) {
        if (!(run = IdAfter(args, QStringLiteral("--run"))))
            return CliExit::Usage;
    } else {
        const QStringList ids = ValuesAfter(args, QStringLiteral("--history-id"));
        // Each value must be a positive integer. The set collapses duplicates, so "--history-id 5
        // 5" asks for row 5 once.
        for (const QString &v : ids) {
            bool ok = false;
            const int id = v.toInt(&ok);
            if (!ok || id <= 0)
                return Fail(CliExit::Usage, QStringLiteral("--history-id takes history row ids: ") + v);
            rows.insert(id);
        }
        // Empty when --history-id was given with no values after it.
        if (rows.isEmpty())
            return Fail(CliExit::Usage, QStringLiteral("--history-id takes history row ids"));
    }
    const bool dryRun = args.contains(QStringLiteral("--dry-run"));
    Cli::Session s;
    if (const int rc = s.open(!dryRun))
        return rc;
    // One connection is shared by the RunStore calls, the planning and the engine below.
    const QSqlDatabase db = TADOMain::connection();
    try {
        RunStore(db).closeAbandoned(
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // An unknown run gives a usage error here instead of an empty plan.
        if (byRun && !RunStore(db).run(run).id)
            return Fail(CliExit::Usage, QStringLiteral("no run %1 (runs list)").arg(run));
        const RecallPlan plan = byRun ? RecallEngine::planRun(db, run) : RecallEngine::planRows(db, rows);
        // Every id asked for must appear in one of the plan's three lists; if any is absent,
        // nothing is recalled. Example: asked {5, 9}, found {5}, so the answer is "no history row
        // 9" with exit 2.
        if (byRows) {
            QSet<int> found;
            for (const RecallRow &r : plan.rows)
                found.insert(r.historyId);
            for (const auto &[r, why] : plan.refused)
                found.insert(r.historyId);
            for (const RecallRow &r : plan.alreadyRecalled)
                found.insert(r.historyId);
            for (const int id : std::as_const(rows))
                if (!found.contains(id))
                    return Fail(CliExit::Usage, QStringLiteral("no history row %1").arg(id));
        }
        // Each planned row becomes one tab line ending in its outcome: "would be recalled", the
        // refusal reason, or "recalled before". The counts go to standard error, and exit is 1
        // when anything was refused.
        if (dryRun) {
            QString text;
            for (const RecallRow &r : plan.rows)
                text += Tabbed({r.historyId ? QString::number(r.historyId) : QStringLiteral("-"), r.name,
                                r.userId, r.time, r.msgids.join(QLatin1Char(' ')),
                                QStringLiteral("would be recalled")});
            for (const auto &[r, why] : plan.refused)
                text += Tabbed({r.historyId ? QString::number(r.historyId) : QStringLiteral("-"), r.name,
                                r.userId, r.time, r.msgids.join(QLatin1Char(' ')), why});
            for (const RecallRow &r : plan.alreadyRecalled)
                text += Tabbed({r.historyId ? QString::number(r.historyId) : QStringLiteral("-"), r.name,
                                r.userId, r.time, r.msgids.join(QLatin1Char(' ')),
                                QStringLiteral("recalled before")});
            WriteRaw(text.toUtf8());
            Err() << plan.messages() << " messages to " << plan.people() << " people in "
                  << plan.msgids.size() << " calls, nothing recalled (dry run)" << Qt::endl;
            return plan.refused.isEmpty() ? CliExit::Ok : CliExit::Failed;
        }
        // Credentials are needed only when there is something to call. A plan whose msgids are
        // empty goes on without a stored application.
        if (!plan.msgids.isEmpty() && (CurrentCorp().CorpId.isEmpty() || CurrentCorp().CorpSecret.isEmpty()))
            return Fail(CliExit::Usage,
                        QStringLiteral("no WeCom application is stored (corvane-cli wecom set)"));
        RecallEngine engine(db);
        // The loop quits on finished. It runs only when start returns true; otherwise the summary
        // is read at once.
        QEventLoop loop;
        QObject::connect(&engine, &RecallEngine::finished, &loop, &QEventLoop::quit);
        if (engine.start(plan, Prompt::instance(), false, false))
            loop.exec();
        const RecallSummary &sum = engine.summary();
        // Each failure is reported on standard error with who it was, which row and why, the
        // reason put on one line.
        for (const auto &[r, why] : sum.failures)
            Err() << "FAILED  " << Who(r) << ' ' << RowName(r) << ": " << why.simplified() << Qt::endl;
        Out() << "recalled " << sum.recalled << ", failed " << sum.failed << ", recalled before "
              << sum.alreadyRecalled << '\n'
              << Qt::flush;
        if (sum.stopped)
            Err() << "the recall was stopped before every message was recalled" << Qt::endl;
        // Exit 0 only with no failures and no stop; messages recalled before do not count as
        // failures.
        return sum.failures.isEmpty() && !sum.stopped ? CliExit::Ok : CliExit::Failed;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}
