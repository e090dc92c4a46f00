// corvane-cli jobs: the server's job schedule over a logged-in server connection. The server runs
// the jobs on its own clock and writes their next run; a run now is asked of it and waited for.
#include "cli/CliConsole.h"
#include "cli/CliContext.h"
#include "cli/CliGroupCommand.h"
#include "cli/CliRun.h"
#include "console/JobScheduleStore.h"
#include "console/RemoteHelpers.h"
#include "data/Csv.h"
#include "link/TextError.h"
#include "schedule/JobSchedule.h"
#include "schedule/ScheduleRules.h"
#include "schedule/StandardJobs.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QTime>

using namespace CliOptions;

namespace {

// Default wait of jobs run when --timeout is absent: ten minutes.
constexpr int kRunWaitSeconds = 600;

// One usage for all six subcommands: each one's help prints it, and JobsCommand prints it when the
// group is named alone or with help.
const char *const kJobsUsage =
    "Usage: corvane-cli jobs list [--csv]\n"
    "       corvane-cli jobs add [--kind push] --name N (--daily-at HH:MM:SS | --every N(s|m|h) --between "
    "HH:MM:SS-HH:MM:SS)\n"
    "                            [--interval-days N] --from YYYY-MM-DD [--to YYYY-MM-DD] [--tag TAG]\n"
    "       corvane-cli jobs add --kind token|sync [schedule options as above; default: token every 5m, sync "
    "daily at 02:00:00, from today]\n"
    "       corvane-cli jobs enable|disable|delete --id N\n"
    "       corvane-cli jobs run --id N [--timeout SECONDS]\n"
    "Every command takes --connection NAME (default: the connection logged in last).\n"
    "list: id, name, enabled, summary, next (the server's next run), lasttime, result.\n"
    "add: a custom job pushing the business data whose interaction tag is TAG (--kind push, the default), or "
    "the "
    "server's token refresh\n"
    "(--kind token) or directory sync (--kind sync), one of each; prints its id. delete: custom jobs only.\n"
    "run: runs the job now on the server and waits for its result, at most --timeout seconds (default 600; "
    "exit "
    "1 when the run failed\n"
    "or did not end in time).\n";

// Help may be asked for anywhere in the arguments, by --help or -h.
bool WantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

bool TimeText(const QString &text)
{
    // The length check demands two digits in each field, so 9:00:00 and 09:00 fail; the QTime
    // parse rejects values such as 25:00:00.
    return text.size() == 8 && QTime::fromString(text, QStringLiteral("HH:mm:ss")).isValid();
}

// Reads the required --id into id. When Single fails, false is returned with no message of this
// function's own; zero, negatives and text such as abc get the message below.
bool IdOption(const QStringList &rest, qint64 &id)
{
    QString text;
    if (!Single(rest, QStringLiteral("--id"), text, true))
        return false;
    bool ok = false;
    id = text.toLongLong(&ok);
    if (!ok || id < 1) {
        Fail(CliExit::Usage, QStringLiteral("--id takes a job id"));
        return false;
    }
    return true;
}

// Opens the connection named by --connection, or the default one, reads the schedule table and
// prints one row per job, as CSV with a header line or as tab-separated lines.
int JobsList(const QStringList &rest)
{
    QString connection;
    if (!Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        const auto rows = JobScheduleStore::List();
        // A missing result, unlike one with no rows, is a failure.
        if (!rows)
            return Fail(CliExit::Failed, QStringLiteral("the job schedule could not be read"));
        const bool csv = rest.contains(QStringLiteral("--csv"));
        QString text =
            csv ? CsvLine({"id", "name", "enabled", "summary", "next", "lasttime", "result"}) : QString();
        for (int r = 0; r < rows->rowCount(); ++r) {
            // Only an enable value of exactly 1 counts as enabled; a disabled job shows the
            // NotPlanned text instead of its stored next time.
            const bool enabled = rows->integer(r, QStringLiteral("enable")) == 1;
            QString next = rows->text(r, QStringLiteral("nexttime"));
            if (!enabled)
                next = ScheduleRules::NotPlanned();
            // The summary comes from the stored schedule document, not from a column of its own.
            const QStringList values {
                rows->text(r, QStringLiteral("uniqid")),
                rows->text(r, QStringLiteral("name")),
                enabled ? QStringLiteral("1") : QStringLiteral("0"),
                ScheduleRules::TranslateRemark(JobSchedule::Read(rows->text(r, QStringLiteral("xmldata")))),
                next,
                rows->text(r, QStringLiteral("lasttime")),
                rows->text(r, QStringLiteral("result"))};
            text += csv ? CsvLine(values) : values.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        // CSV output goes through CsvBytes, as history --csv does; plain output is bare UTF-8.
        CliContext::current().rawOut().write(csv ? CsvBytes(text) : text.toUtf8());
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// The schedule options of jobs add into s (its kind, name and state set by the caller); a usage
// exit code, or 0. Without --daily-at and --every, s keeps the schedule it came with.
int ScheduleOptions(const QStringList &rest, JobSchedule &s, bool scheduleNeeded)
{
    QString dailyAt, every, between, intervalText, fromText, toText;
    // Only --from may be required, and only when a schedule is needed (custom push jobs); any
    // failing Single is a usage exit.
    if (!Single(rest, QStringLiteral("--daily-at"), dailyAt, false)
        || !Single(rest, QStringLiteral("--every"), every, false)
        || !Single(rest, QStringLiteral("--between"), between, false)
        || !Single(rest, QStringLiteral("--interval-days"), intervalText, false)
        || !Single(rest, QStringLiteral("--from"), fromText, scheduleNeeded)
        || !Single(rest, QStringLiteral("--to"), toText, false))
        return CliExit::Usage;
    if (!intervalText.isEmpty()) {
        bool ok = false;
        const int days = intervalText.toInt(&ok);
        // --interval-days must be a whole number from 1 to 9999 and is stored as text: 7 gives
        // interval 7.
        if (!ok || days < 1 || days > 9999)
            return Fail(CliExit::Usage, QStringLiteral("--interval-days takes a number from 1 to 9999"));
        s.interval = QString::number(days);
    }
    // Exactly one of --daily-at and --every is wanted. Neither is an error only when a schedule is
    // needed, so token and sync keep their default; both leave dailyAt non-empty, so that is
    // always an error.
    if (dailyAt.isEmpty() == every.isEmpty() && (scheduleNeeded || !dailyAt.isEmpty()))
        return Fail(CliExit::Usage, QStringLiteral("give either --daily-at or --every with --between"));
    if (!between.isEmpty() && every.isEmpty())
        return Fail(CliExit::Usage, QStringLiteral("--between goes with --every"));
    if (!dailyAt.isEmpty()) {
        if (!TimeText(dailyAt))
            return Fail(CliExit::Usage, QStringLiteral("--daily-at takes a time HH:MM:SS"));
        // freqType 0 runs once a day at freqTime; 1, set below, repeats within a daily window.
        s.freqType = QStringLiteral("0");
        s.freqTime = dailyAt;
    } else if (!every.isEmpty()) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^([0-9]{1,6})([smh])$")).match(every);
        // --every without --between splits an empty string into one part, so the size check below
        // refuses it: --every needs --between.
        const QStringList window = between.split(QLatin1Char('-'));
        if (!m.hasMatch())
            return Fail(CliExit::Usage, QStringLiteral("--every takes N followed by s, m or h"));
        if (window.size() != 2 || !TimeText(window[0]) || !TimeText(window[1]))
            return Fail(CliExit::Usage, QStringLiteral("--between takes HH:MM:SS-HH:MM:SS"));
        // Both ends are fixed-width HH:mm:ss text, so comparing the strings orders them as times;
        // equal ends are allowed.
        if (window[0] > window[1])
            return Fail(CliExit::Usage, QStringLiteral("--between ends before it begins"));
        const QString unit = m.captured(2);
        const int value = m.captured(1).toInt();
        // The smallest step is 10 seconds, or 1 of minutes or hours: 5s fails, 1m passes.
        if (value < (unit == QLatin1String("s") ? 10 : 1))
            return Fail(CliExit::Usage, QStringLiteral("--every takes at least 10s, 1m or 1h"));
        s.freqType = QStringLiteral("1");
        // Unit codes: h is 0, m is 1, s is 2; --every 15m stores tag 1 and value 15.
        s.freqIntervalTag = unit == QLatin1String("h") ? QStringLiteral("0")
            : unit == QLatin1String("m")               ? QStringLiteral("1")
                                                       : QStringLiteral("2");
        s.freqIntervalValue = QString::number(value);
        s.beginTime = window[0];
        s.endTime = window[1];
    }
    if (!fromText.isEmpty() || !toText.isEmpty()) {
        // Dates change only when one is given. With --to alone, the start is the schedule's own
        // beginDate, and an unreadable one fails with the --from message.
        const QDate from = fromText.isEmpty() ? QDate::fromString(s.beginDate, QStringLiteral("yyyy-MM-dd"))
                                              : QDate::fromString(fromText, QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(toText, QStringLiteral("yyyy-MM-dd"));
        if (!from.isValid() || (!toText.isEmpty() && !to.isValid()))
            return Fail(CliExit::Usage, QStringLiteral("--from and --to take a date YYYY-MM-DD"));
        if (to.isValid() && to < from)
            return Fail(CliExit::Usage, QStringLiteral("--to comes before --from"));
        s.beginDate = from.toString(QStringLiteral("yyyy-MM-dd"));
        // No --to clears endDate, so the job runs without an end even if the starting schedule had
        // one.
        s.endDate = to.isValid() ? to.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    // The same rule the server runs by: what it would refuse to run is not stored.
    const QString problem = ScheduleRules::Problem(s);
    if (!problem.isEmpty())
        return Fail(CliExit::Usage, problem);
    return 0;
}

// Checks the kind and its options locally, builds the schedule, and only then opens the connection
// and stores the job, printing its new id. A push job starts from fixed defaults and must get its
// schedule from the options; token and sync start from their standard document for today, which
// the options may override.
int JobsAdd(const QStringList &rest)
{
    QString kindText, name, tag, connection;
    if (!Single(rest, QStringLiteral("--kind"), kindText, false)
        || !Single(rest, QStringLiteral("--tag"), tag, false)
        || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    if (kindText.isEmpty())
        kindText = QStringLiteral("push");
    if (kindText != QLatin1String("push") && kindText != QLatin1String("token")
        && kindText != QLatin1String("sync"))
        return Fail(CliExit::Usage, QStringLiteral("--kind takes push, token or sync"));
    const bool push = kindText == QLatin1String("push");
    // standard matters only for token and sync; for push it holds Sync and goes unused.
    const StandardJobs::Kind standard =
        kindText == QLatin1String("token") ? StandardJobs::Kind::Token : StandardJobs::Kind::Sync;
    JobSchedule s;
    if (push) {
        if (!Single(rest, QStringLiteral("--name"), name, true))
            return CliExit::Usage;
        if (tag.size() > 24)
            return Fail(CliExit::Usage, QStringLiteral("--tag takes at most 24 characters"));
        // Trimming comes before the checks, so a name of spaces alone is empty and refused, and
        // the 128 counts characters after trimming.
        name = name.trimmed();
        // A name is kept inside the schedule document too: a "<" or ">" would change what it reads.
        if (name.isEmpty() || name.size() > 128 || name.contains(QLatin1Char('<'))
            || name.contains(QLatin1Char('>')))
            return Fail(CliExit::Usage,
                        QStringLiteral("--name takes 1 to 128 characters without '<' or '>'"));
        // Fields a push job needs before ScheduleOptions: enabled, every day, midnight and a
        // whole-day window; the daily or every options overwrite the ones their kind uses.
        s.datatag = QString::number(JobScheduleStore::kCustomJob);
        s.name = name;
        s.enable = QStringLiteral("1");
        s.type = QStringLiteral("0");
        s.interval = QStringLiteral("1");
        s.freqTime = QStringLiteral("00:00:00");
        s.freqIntervalTag = QStringLiteral("0");
        s.freqIntervalValue = QStringLiteral("1");
        s.beginTime = QStringLiteral("00:00:00");
        s.endTime = QStringLiteral("23:59:59");
    } else {
        // The server knows a standard job by its name, and a data tag is a custom job's.
        if (rest.contains(QStringLiteral("--name")) || rest.contains(QStringLiteral("--tag")))
            return Fail(CliExit::Usage, QStringLiteral("--name and --tag go with --kind push"));
        // The default document is dated today, so a token or sync job with no --from starts today,
        // as the usage says.
        s = JobSchedule::Read(StandardJobs::DefaultDocument(standard, true, QDate::currentDate()));
    }
    // scheduleNeeded is push: a custom job must give --from and one schedule, a standard one may
    // give none.
    if (const int rc = ScheduleOptions(rest, s, push))
        return rc;
    // Nothing touches the server until every local check has passed.
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        if (!push) {
            const qint64 id = JobScheduleStore::AddStandard(standard, s.toDocument());
            // A failed standard add is explained by looking for an existing job of that kind,
            // since there is one of each.
            if (id <= 0) {
                const qint64 there =
                    JobScheduleStore::Find(StandardJobs::kStandardJob, StandardJobs::Name(standard));
                return Fail(CliExit::Failed,
                            there > 0
                                ? QStringLiteral("a %1 job is there already: id %2").arg(kindText).arg(there)
                                : QStringLiteral("the job was not added"));
            }
            CliContext::current().out() << id << Qt::endl;
            return CliExit::Ok;
        }
        const qint64 id = JobScheduleStore::AddCustom(name, s.toDocument(), tag);
        if (id <= 0)
            return Fail(CliExit::Failed, QStringLiteral("the job was not added"));
        CliContext::current().out() << id << Qt::endl;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// Enables, disables or deletes one job by --id, with sub fixed by the registering lambda. Delete
// goes through DeleteCustom, matching the usage's custom jobs only.
int JobsChange(const QString &sub, const QStringList &rest)
{
    qint64 id = 0;
    QString connection;
    if (!IdOption(rest, id) || !Single(rest, QStringLiteral("--connection"), connection, false))
        return CliExit::Usage;
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        const qint64 changed = sub == QLatin1String("delete")
            ? JobScheduleStore::DeleteCustom(id)
            : JobScheduleStore::SetEnabled(id, sub == QLatin1String("enable"));
        // Exactly one changed row counts as success. For delete the message reads no custom job 7;
        // for enable the empty word leaves a double space that simplified() collapses to no job 7.
        if (changed != 1)
            return Fail(CliExit::Failed,
                        QStringLiteral("no %1 job %2")
                            .arg(sub == QLatin1String("delete") ? QStringLiteral("custom") : QString())
                            .arg(id)
                            .simplified());
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// Asks the server to run the job now, then polls its state until it is idle or the deadline
// passes.
int JobsRun(const QStringList &rest)
{
    qint64 id = 0;
    QString connection, timeoutText;
    if (!IdOption(rest, id) || !Single(rest, QStringLiteral("--connection"), connection, false)
        || !Single(rest, QStringLiteral("--timeout"), timeoutText, false))
        return CliExit::Usage;
    int timeout = kRunWaitSeconds;
    if (!timeoutText.isEmpty()) {
        bool ok = false;
        timeout = timeoutText.toInt(&ok);
        // The timeout is whole seconds from 1 to 86400, one day.
        if (!ok || timeout < 1 || timeout > 86400)
            return Fail(CliExit::Usage, QStringLiteral("--timeout takes seconds from 1 to 86400"));
    }
    ConsoleConnection c;
    if (const int rc = c.open(connection))
        return rc;
    try {
        // RequestRun must mark exactly one job; any other count means no job with that id.
        if (JobScheduleStore::RequestRun(id) != 1)
            return Fail(CliExit::Failed, QStringLiteral("no job %1").arg(id));
        // The server takes the request when the job is idle and clears it as the run starts.
        QDeadlineTimer deadline(qint64(timeout) * 1000);
        // The deadline counts the timeout in milliseconds, computed in 64 bits: 600 seconds give
        // 600000 ms.
        while (!deadline.hasExpired()) {
            const JobScheduleStore::RunState state = JobScheduleStore::State(id);
            // The job may be deleted while the command waits.
            if (!state.exists)
                return Fail(CliExit::Failed, QStringLiteral("job %1 is gone").arg(id));
            if (state.idle) {
                CliContext::current().out() << state.result << Qt::endl;
                // The exit code rests on the result text, printed either way: Ok only if it starts
                // with the success prefix, Failed otherwise.
                return state.result.startsWith(ScheduleRules::SucceededPrefix()) ? CliExit::Ok
                                                                                 : CliExit::Failed;
            }
            // Polling every 200 ms, the default wait checks the state about 3000 times.
            QThread::msleep(200);
        }
        // A request no server took is taken back, so that it does not run later unasked.
        if (JobScheduleStore::WithdrawRun(id) == 1)
            return Fail(CliExit::Failed,
                        QStringLiteral("no server took the run of job %1 within %2 s; the "
                                       "request is withdrawn")
                            .arg(id)
                            .arg(timeout));
        // The request could not be withdrawn, so a server took it and the run has not ended.
        return Fail(
            CliExit::Failed,
            QStringLiteral("job %1 did not end within %2 s: it is still running").arg(id).arg(timeout));
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

} // namespace

// Answers only when the group is named with no subcommand or with help: no subcommand prints the
// usage on standard error with a Usage exit, help prints it on standard output with Ok, and any
// other first word is an unknown command. jobs --help counts as help, since sub is then non-empty.
int JobsCommand(const QStringList &args)
{
    const QString sub = args.value(0);
    if (sub.isEmpty() || WantsHelp(args)) {
        if (sub.isEmpty())
            CliErr() << kJobsUsage << Qt::flush;
        else
            CliContext::current().out() << kJobsUsage << Qt::flush;
        return sub.isEmpty() ? CliExit::Usage : CliExit::Ok;
    }
    // The subcommands are commands of their own (Add...Commands): here is only what names none.
    return Fail(
        CliExit::Usage,
        QStringLiteral("unknown jobs command: '%1' (list, add, enable, disable, delete, run)").arg(sub));
}

// Registers the six subcommands in usage order, all sharing kJobsUsage; enable, disable and delete
// share JobsChange through lambdas that fix sub, and having no captures they convert to the Work
// function pointer.
void AddJobsCommands(CliCommandList &list)
{
    using C = CliCommand;
    using Options = QList<C::Option>;
    const auto connection = C::one("connection", "NAME");
    const auto id = C::one("id", "N");
    list.push_back(std::make_unique<CliGroupCommand>("jobs", "list", "the server's job schedule",
                                                     Options {C::flag("csv"), connection}, kJobsUsage,
                                                     JobsList));
    // These declare option names and value placeholders only; JobsAdd and ScheduleOptions check
    // the values.
    list.push_back(std::make_unique<CliGroupCommand>(
        "jobs", "add", "a custom job",
        Options {C::one("kind", "KIND"), C::one("name", "N"), C::one("daily-at", "HH:MM:SS"),
                 C::one("every", "N"), C::one("between", "RANGE"), C::one("interval-days", "N"),
                 C::one("from", "DATE"), C::one("to", "DATE"), C::one("tag", "TAG"), connection},
        kJobsUsage, JobsAdd));
    list.push_back(std::make_unique<CliGroupCommand>(
        "jobs", "enable", "enable a job", Options {id, connection}, kJobsUsage,
        [](const QStringList &args) { return JobsChange(QStringLiteral("enable"), args); }));
    list.push_back(std::make_unique<CliGroupCommand>(
        "jobs", "disable", "disable a job", Options {id, connection}, kJobsUsage,
        [](const QStringList &args) { return JobsChange(QStringLiteral("disable"), args); }));
    list.push_back(std::make_unique<CliGroupCommand>(
        "jobs", "delete", "delete a custom job", Options {id, connection}, kJobsUsage,
        [](const QStringList &args) { return JobsChange(QStringLiteral("delete"), args); }));
    list.push_back(std::make_unique<CliGroupCommand>("jobs", "run", "run a job now on the server",
                                                     Options {id, connection, C::one("timeout", "SECONDS")},
                                                     kJobsUsage, JobsRun));
}
