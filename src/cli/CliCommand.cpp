/*
 * Describes one command-line command and checks command lines against it. The static flag(), one()
 * and many() build the options a command takes, setRequired() marks some as needed for the usage
 * text, and synopsis() renders the whole shape as one line. parse() walks the arguments once: it
 * counts plain arguments against the minimum and maximum, looks each --option up with find(), and
 * refuses unknown, repeated or value-less ones. On success it rewrites the list with each
 * --opt=value split in two.
 */
#include "cli/CliCommand.h"

#include <QSet>

CliCommand::CliCommand(QString group, QString name, QString summary, QList<Option> options, QString arguments,
                       int minArgs, int maxArgs)
    : m_group(std::move(group))
    , m_name(std::move(name))
    , m_summary(std::move(summary))
    , m_options(std::move(options))
    , m_arguments(std::move(arguments))
    , m_minArgs(minArgs)
    , m_maxArgs(maxArgs)
{
}

CliCommand::~CliCommand() = default;

// An option without a value; parse() refuses "--name=value" for it.
CliCommand::Option CliCommand::flag(const char *name)
{
    return {QCommandLineOption(QString::fromLatin1(name)), Values::None};
}

// The valueName shows in synopsis() and in parse()'s missing-value message; the description is
// left empty.
CliCommand::Option CliCommand::one(const char *name, const char *valueName)
{
    return {QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName)),
            Values::One};
}

CliCommand::Option CliCommand::many(const char *name, const char *valueName)
{
    return {QCommandLineOption(QString::fromLatin1(name), QString(), QString::fromLatin1(valueName)),
            Values::Many};
}

// Every option's flag is set anew, so one not named here becomes optional again. Options are
// matched by their first name.
void CliCommand::setRequired(const QStringList &names)
{
    for (Option &o : m_options)
        o.required = names.contains(o.option.names().first());
}

QString CliCommand::words() const
{
    return m_name.isEmpty() ? m_group : m_group + QLatin1Char(' ') + m_name;
}

// For the address-book export, registered with FILE, --fields LIST and --encoding NAME and none
// required, this gives "addressbook export FILE [--fields LIST] [--encoding NAME]". A many()
// option ends in "...".
QString CliCommand::synopsis() const
{
    QString line = words();
    if (!m_arguments.isEmpty())
        line += QLatin1Char(' ') + m_arguments;
    // Required options first, as a reader looks for what must be given.
    for (const bool required : {true, false})
        for (const Option &o : m_options) {
            if (o.required != required)
                continue;
            line += required ? QStringLiteral(" --") : QStringLiteral(" [--");
            line += o.option.names().first();
            if (o.values != Values::None)
                line += QLatin1Char(' ') + o.option.valueName() + (o.values == Values::Many ? "..." : "");
            if (!required)
                line += QLatin1Char(']');
        }
    return line;
}

// Matches any of an option's names and answers a pointer into m_options, or null when none
// matches.
const CliCommand::Option *CliCommand::find(const QString &name) const
{
    for (const Option &o : m_options)
        if (o.option.names().contains(name))
            return &o;
    return nullptr;
}

CliCommand::Outcome CliCommand::parse(QStringList &args, QString &error) const
{
    // Help anywhere on the line is answered before any other check, so "--help --bogus" still
    // gives Help rather than Refused.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h")))
        return Outcome::Help;
    // A value never starts with "--": the commands read their options so too.
    const auto isOption = [](const QString &a) { return a.startsWith(QLatin1String("--")) && a.size() > 2; };
    QStringList out;
    QSet<QString> seen;
    int plain = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!isOption(a)) {
            // Plain arguments are counted as they come, and the first one past the maximum is
            // refused. A lone "--" counts as plain, since isOption needs more than two characters.
            if (++plain > m_maxArgs) {
                error = QStringLiteral("unexpected argument: ") + a;
                return Outcome::Refused;
            }
            out << a;
            continue;
        }
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        // The name runs from after "--" to the first '='. For "--kind=public", eq is 6 and mid(2,
        // 4) gives "kind".
        const QString name = a.mid(2, eq < 0 ? -1 : eq - 2);
        const Option *o = find(name);
        if (!o) {
            error = QStringLiteral("unknown option: --") + name;
            return Outcome::Refused;
        }
        // Only many() options may be repeated; seen serves just this check.
        if (o->values != Values::Many && seen.contains(name)) {
            error = QStringLiteral("--%1 is given twice").arg(name);
            return Outcome::Refused;
        }
        seen.insert(name);
        out << QStringLiteral("--") + name;
        if (o->values == Values::None) {
            if (eq >= 0) {
                error = QStringLiteral("--%1 takes no value").arg(name);
                return Outcome::Refused;
            }
            continue;
        }
        // With '=', the text after it is the value, even when empty: "--kind=" gives one empty
        // value and passes. Without '=', a one() option takes the next argument that is not an
        // option. A many() option takes every argument up to the next option, so "--id 3 4 --csv"
        // gives 3 and 4.
        QStringList values;
        if (eq >= 0)
            values << a.mid(eq + 1);
        if (eq < 0 || o->values == Values::Many)
            while (i + 1 < args.size() && !isOption(args[i + 1])
                   && (values.isEmpty() || o->values == Values::Many))
                values << args[++i];
        if (values.isEmpty()) {
            error = QStringLiteral("--%1 needs a value (%2)").arg(name, o->option.valueName());
            return Outcome::Refused;
        }
        out << values;
    }
    // The minimum is checked after the loop, so a bad option is reported before a missing
    // argument.
    if (plain < m_minArgs) {
        error = QStringLiteral("needs ") + m_arguments;
        return Outcome::Refused;
    }
    // args is replaced only on Run; on Refused it is left as given.
    args = out;
    return Outcome::Run;
}
