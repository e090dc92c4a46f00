// corvane-cli's command line in-process: every command's help, unknown options and missing values,
// and options checked per subcommand, not per group.
#include "cli/CliContext.h"
#include "cli/CliRegistry.h"
#include "cli/CliRun.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one in-process run leaves behind: the value RunCli returned and everything written to the
// two output streams, decoded as UTF-8; rc stays -1 only until Run stores the return value.
struct Result
{
    int rc = -1;
    QString out;
    QString err;
};

// Runs one command line in this process, its standard streams buffers.
Result Run(const QStringList &args, const QByteArray &input = QByteArray())
{
    // Input is opened read-only holding the given bytes, so a command that reads standard input
    // sees exactly them and then end of data; both outputs start empty and collect only what the
    // command writes.
    QBuffer in, out, err;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Result r;
    {
        // The context is handed the three buffers and lives only inside this block, so it is gone
        // before the buffers are read back below and before the buffers themselves are destroyed
        // when Run returns.
        CliContext context(&in, &out, &err);
        r.rc = RunCli(args);
    }
    // Decoding as UTF-8 lets the tests look for Chinese names such as 甲 directly in the output
    // strings.
    r.out = QString::fromUtf8(out.data());
    r.err = QString::fromUtf8(err.data());
    return r;
}

} // namespace

// Data-driven checks over the registered commands; the rows are built from CliCommands() itself,
// so a new command or option gets its help, unknown-option, missing-value and stray-option rows
// without edits here, except in the fixed list of everyCommandIsRegistered.
class TestCliOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCommandIsRegistered();
    void usage_data();
    void usage();
    void optionsPerSubcommand();
    void topLevelHelpFromTheCommands();
    void strayOption_data();
    void strayOption();

private:
    // One temporary folder for the whole run, created with the test object and removed with it, so
    // whatever one slot's commands store there is still present for the slots after it.
    QTemporaryDir m_home;
};

void TestCliOptions::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set in the process environment before any slot calls Run, so every command run in this
    // process gets this temporary folder as CORVANE_HOME.
    qputenv("CORVANE_HOME", m_home.path().toUtf8());
}

// The commands scripts use: each one must be known to the command line's checks.
void TestCliOptions::everyCommandIsRegistered()
{
    // Compared as a whole list, so order counts too: a command added to the registry must be added
    // here at the same position, and a duplicate or dropped entry fails the comparison.
    const QStringList expected {"wecom set",
                                "wecom token",
                                "sync",
                                "project list",
                                "project create",
                                "recipients list",
                                "recipients add",
                                "recipients clear",
                                "recipients check",
                                "message list",
                                "message create",
                                "message show",
                                "send",
                                "history",
                                "runs list",
                                "runs show",
                                "recall",
                                "addressbook import",
                                "addressbook export",
                                "payslips",
                                "custom",
                                "attach",
                                "server add",
                                "server login",
                                "server logout",
                                "server devices",
                                "server revoke",
                                "data list",
                                "data add",
                                "data delete",
                                "data import",
                                "messages chats",
                                "messages show",
                                "messages send",
                                "templates list",
                                "templates add",
                                "templates delete",
                                "jobs list",
                                "jobs add",
                                "jobs enable",
                                "jobs disable",
                                "jobs delete",
                                "jobs run",
                                "users list",
                                "users add",
                                "users passwd",
                                "users enable",
                                "users disable",
                                "users delete",
                                "users grant",
                                "users revoke",
                                "reports list",
                                "reports grant",
                                "reports revoke",
                                "log",
                                "settings get",
                                "settings set",
                                "settings list",
                                "where",
                                "wechat send"};
    QStringList registered;
    // Each command contributes its words, one word or group and subcommand joined by a space, such
    // as "recipients add".
    for (const CliCommand &c : CliCommands())
        registered << c.words();
    QCOMPARE(registered, expected);
}

void TestCliOptions::usage_data()
{
    // Each row is a command line, the exit code it must give and, for errors, the text the single
    // error line must contain.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("named"); // what the one error line names; empty: usage on standard output

    QTest::newRow("--help") << QStringList {"--help"} << 0 << QString();
    QTest::newRow("-h") << QStringList {"-h"} << 0 << QString();
    QTest::newRow("unknown command") << QStringList {"--bogus"} << 2 << QString("--bogus");
    // Groups that already have a bare "GROUP --help" row; a group row is added only the first time
    // the group is seen from a command with a non-empty name, so commands with an empty name add
    // none.
    QStringList groups;
    for (const CliCommand &c : CliCommands()) {
        // Split back into separate arguments, e.g. "recipients add" becomes {"recipients", "add"},
        // to which each row appends its options.
        const QStringList words = c.words().split(QLatin1Char(' '));
        if (!groups.contains(c.group()) && !c.name().isEmpty()) {
            groups << c.group();
            QTest::addRow("%s --help", qPrintable(c.group()))
                << QStringList {c.group(), "--help"} << 0 << QString();
        }
        QTest::addRow("%s --help", qPrintable(c.words())) << words + QStringList {"--help"} << 0 << QString();
        QTest::addRow("%s -h", qPrintable(c.words())) << words + QStringList {"-h"} << 0 << QString();
        // An option no command declares must be refused with exit 2 and named in the error.
        QTest::addRow("%s --no-such", qPrintable(c.words()))
            << words + QStringList {"--no-such"} << 2 << QString("--no-such");
        for (const CliCommand::Option &o : c.options()) {
            // Only an option's first name is tried, in its long form with two dashes.
            const QString name = "--" + o.option.names().first();
            // An option that takes no value, given one with "=" as in "--NAME=x", must be refused
            // and named; such options get no missing-value rows, hence the continue.
            if (o.values == CliCommand::Values::None) {
                QTest::addRow("%s %s=x", qPrintable(c.words()), qPrintable(name))
                    << words + QStringList {name + "=x"} << 2 << name;
                continue;
            }
            // An option that needs a value but ends the line must be refused, naming the option.
            QTest::addRow("%s %s (no value)", qPrintable(c.words()), qPrintable(name))
                << words + QStringList {name} << 2 << name;
            // The next word starts with dashes, so it must not be taken as the value: the error
            // names the option that lacks one, and exit 2 also shows "--help-not" was not read as
            // --help.
            QTest::addRow("%s %s then an option", qPrintable(c.words()), qPrintable(name))
                << words + QStringList {name, "--help-not"} << 2 << name;
        }
    }
    // --version succeeds on standard output; usage() expects its text to start with "corvane-cli "
    // rather than the usage line.
    QTest::newRow("--version") << QStringList {"--version"} << 0 << QString();
}

void TestCliOptions::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, named);
    const Result r = Run(args);
    QCOMPARE(r.rc, code);
    // Success rows need empty standard error and output starting with the usage line, or with
    // "corvane-cli " for the row whose first argument is --version.
    if (named.isEmpty()) {
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY2(r.out.startsWith(args.first() == "--version" ? "corvane-cli " : "Usage: corvane-cli"),
                 qPrintable(r.out));
        return;
    }
    // Error rows: nothing on standard output, and standard error holds exactly one newline, so one
    // line, prefixed with the program name and naming the offending option.
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.startsWith("corvane-cli: ") && r.err.contains(named), qPrintable(r.err));
}

// The top-level usage lists what the commands are, as their own help and the manual page do.
void TestCliOptions::topLevelHelpFromTheCommands()
{
    const Result r = Run({"--help"});
    QCOMPARE(r.rc, 0);
    const QStringList lines = r.out.split('\n');
    for (const CliCommand &c : CliCommands()) {
        // Each summary in the one column, beside or below its command's synopsis.
        int at = -1;
        // A summary must end its line and start at index 42, so all summaries line up in one
        // column whether beside a short synopsis or on the line below a long one; indexOf takes
        // the first occurrence, so the same text appearing earlier in the line also fails.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].endsWith(c.summary()) && lines[i].indexOf(c.summary()) == 42) {
                at = int(i);
                break;
            }
        QVERIFY2(at >= 0, qPrintable(c.words() + ": " + c.summary()));
        // The command's words must also appear after a two-space indent somewhere in the usage.
        QVERIFY2(r.out.contains("  " + c.words() + ' ') || r.out.contains("  " + c.words() + '\n')
                     || r.out.contains("  " + c.words()),
                 qPrintable(c.words()));
    }
    QVERIFY(r.out.contains("recipients check"));
    // In the synopsis a positional argument stays bare and an optional option comes in brackets.
    QVERIFY(r.out.contains("addressbook import FILE [--encoding NAME]"));
    // Required options are shown without brackets, here as in the manual page.
    QVERIFY2(r.out.contains("recipients clear --project NAME"), qPrintable(r.out));
    QVERIFY(!r.out.contains("failed ones stay"));
    // The exit-code legend the rows above rely on: 0 for success and help, 2 for usage errors.
    QVERIFY(r.out.contains(
        "\nExit codes: 0 success, 1 the work failed, 2 bad usage or missing configuration.\n"));
    // An unknown top-level option is quoted in the error line.
    const Result bogus = Run({"--bogus"});
    QCOMPARE(bogus.rc, 2);
    QVERIFY2(bogus.err.contains("unknown option: '--bogus'"), qPrintable(bogus.err));
}

// An option another subcommand of the group takes is refused, and nothing is done.
void TestCliOptions::optionsPerSubcommand()
{
    // Project P is made in the shared home folder; every step below refers to it.
    QCOMPARE(Run({"project", "create", "P"}).rc, 0);
    const QString csv = m_home.filePath("people.csv");
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A header line and two people whose userid column is empty, written as the literal's bytes.
    f.write("name,userid,extra\n甲,,\n乙,,\n");
    f.close();
    QCOMPARE(Run({"recipients", "add", "--project", "P", "--csv", csv}).rc, 0);

    // --user is not one of clear's options, so the whole command is refused with exit 2, and the
    // listing below shows neither person was removed.
    const Result stray = Run({"recipients", "clear", "--project", "P", "--user", "甲"});
    QCOMPARE(stray.rc, 2);
    QVERIFY2(stray.err.contains("--user"), qPrintable(stray.err));
    // For list, --csv takes no value and exits 0, unlike the --csv=1 run below, which is refused.
    QCOMPARE(Run({"recipients", "list", "--project", "P", "--csv"}).rc, 0);
    const Result listed = Run({"recipients", "list", "--project=P"});
    QCOMPARE(listed.rc, 0);
    QVERIFY2(listed.out.contains("甲") && listed.out.contains("乙"), qPrintable(listed.out));

    // An option given twice is refused and named, even though each value alone would be accepted.
    const Result twice = Run({"recipients", "list", "--project", "P", "--project", "Q"});
    QCOMPARE(twice.rc, 2);
    QVERIFY2(twice.err.contains("--project"), qPrintable(twice.err));
    QCOMPARE(Run({"recipients", "list", "--csv=1", "--project", "P"}).rc, 2);

    // Standard input is the context's too.
    QCOMPARE(Run({"message", "create", "--project=P", "--kind", "text"}, "你好 {姓名}\n").rc, 0);
    // The body read from the input buffer shows up in the tab-separated listing with its {姓名}
    // placeholder untouched.
    const Result messages = Run({"message", "list", "--project", "P"});
    QCOMPARE(messages.rc, 0);
    QVERIFY2(messages.out.contains("\ttext\t*\t[文本]-你好 {姓名}"), qPrintable(messages.out));

    // With only its own option, clear empties the project: the count is the two people added from
    // the CSV.
    const Result cleared = Run({"recipients", "clear", "--project", "P"});
    QCOMPARE(cleared.rc, 0);
    QCOMPARE(cleared.out, QString("2 removed\n"));
}

// Every option a sibling subcommand takes and this one does not is refused by this one, before it
// does anything: exit 2 and one line naming the option.
void TestCliOptions::strayOption_data()
{
    // One row per named subcommand and per option that a command of the same group declares but it
    // does not; commands with an empty name get no rows.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    for (const CliCommand &c : CliCommands()) {
        if (c.name().isEmpty())
            continue;
        QStringList own;
        for (const CliCommand::Option &o : c.options())
            own << o.option.names().first();
        QStringList tried;
        // The loop also meets c itself, but its options are all in own and skipped.
        for (const CliCommand &sibling : CliCommands()) {
            if (sibling.group() != c.group())
                continue;
            for (const CliCommand::Option &o : sibling.options()) {
                const QString name = o.option.names().first();
                // tried keeps an option declared by two siblings to a single row for this command.
                if (own.contains(name) || tried.contains(name))
                    continue;
                tried << name;
                QStringList args = c.words().split(QLatin1Char(' '));
                args << "--" + name;
                // An option that takes a value gets one, 甲, so the refusal cannot come from a
                // missing value.
                if (o.values != CliCommand::Values::None)
                    args << "甲";
                QTest::addRow("%s --%s", qPrintable(c.words()), qPrintable(name)) << args << "--" + name;
            }
        }
    }
}

void TestCliOptions::strayOption()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const Result r = Run(args);
    // The same single error line as usage() checks, with nothing written to standard output.
    QCOMPARE(r.rc, 2);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.startsWith("corvane-cli: ") && r.err.contains(named), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_clioptions.moc"
