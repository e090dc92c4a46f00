/*
 * Runs the "where" and "settings" commands. settings checks everything it can before touching the
 * database: the subcommand, the argument count, that the setting number exists and, for set, that
 * the value is in range. Only then does it install a terminal prompt and open the main database
 * through TADOMain. Reads and writes then go through a QSqlQuery on that connection, and a
 * TextError from either becomes exit Failed. Normal output is written as raw UTF-8 bytes; refusals
 * go to the error stream on one line each.
 */
#include "cli/CliSettings.h"

#include "cli/CliContext.h"
#include "cli/CliPrompt.h"
#include "cli/CliRun.h"
#include "data/AppPaths.h"
#include "data/Csv.h"
#include "data/Settings.h"
#include "data/TADOMain.h"
#include "data/UserSettings.h"
#include "link/TextError.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>

namespace {
const char *const kSettingsUsage =
    "Usage: corvane-cli settings get NUMBER\n"
    "       corvane-cli settings set NUMBER VALUE   (an empty VALUE restores the default)\n"
    "       corvane-cli settings list [--csv]\n"
    "The numbered settings a user sets: the list gives each number, its value, default, range and\n"
    "meaning. A value outside a setting's range is refused with exit 2.\n";

// Writes UTF-8 bytes directly to the raw output device rather than through a text stream.
void Print(const QString &text)
{
    CliContext::current().rawOut().write(text.toUtf8());
}

// simplified collapses line breaks and runs of spaces, so a refusal with several lines prints as
// one line. Returning the code lets callers write "return Refuse(...)".
int Refuse(int code, const QString &line)
{
    CliContext::current().err() << "corvane-cli: " << line.simplified() << Qt::endl;
    return code;
}

bool HelpAsked(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// Non-numeric text yields a default Entry. RunSettings then treats an nm of zero as no such
// setting, so "abc" and an unknown number are refused the same way.
UserSettings::Entry EntryOfArgument(const QString &text)
{
    bool ok = false;
    const int nm = text.toInt(&ok);
    return ok ? UserSettings::find(nm) : UserSettings::Entry();
}

int List(QSqlQuery &q, bool csv)
{
    QString text = csv ? CsvLine({"number", "value", "default", "range", "name"}) : QString();
    for (const UserSettings::Entry &e : UserSettings::all()) {
        // The value column is left empty for a setting that was never stored. This keeps an unset
        // setting distinct from one stored with its default value.
        const QString stored = ParameterExists(q, e.nm) ? GetParameter(q, e.nm) : QString();
        const QStringList row {QString::number(e.nm), stored, e.defaultValue, UserSettings::rangeText(e),
                               e.caption};
        // The CSV form starts with a header row and is written through CsvBytes. The tab-separated
        // form has no header.
        text += csv ? CsvLine(row) : row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    if (csv) {
        CliContext::current().rawOut().write(CsvBytes(text));
    } else {
        Print(text);
    }
    return CliExit::Ok;
}
} // namespace

int RunWhere(const QStringList &args)
{
    if (HelpAsked(args)) {
        Print(QStringLiteral("Usage: corvane-cli where\nPrints the application folder that corvane-cli and "
                             "Corvane use: $CORVANE_HOME when set,\nelse the folder of the program corvane "
                             "when writable, else the per-user data folder.\n"));
        return CliExit::Ok;
    }
    // where takes no arguments other than --help.
    if (!args.isEmpty())
        return Refuse(CliExit::Usage, QStringLiteral("unexpected argument: ") + args.join(QLatin1Char(' ')));
    Print(QDir::toNativeSeparators(QDir::cleanPath(AppPaths::resolve().applicationFolder()))
          + QLatin1Char('\n'));
    return CliExit::Ok;
}

int RunSettings(const QStringList &args)
{
    const QString sub = args.value(0);
    // An empty first word is refused before the help check. "settings --help" still prints usage
    // because its first word, "--help", is not empty.
    if (sub.isEmpty())
        return Refuse(CliExit::Usage, QStringLiteral("settings needs a command (get, set, list)"));
    if (HelpAsked(args)) {
        Print(QString::fromUtf8(kSettingsUsage));
        return CliExit::Ok;
    }
    const QStringList rest = args.mid(1);
    UserSettings::Entry entry;
    bool csv = false;
    if (sub == QLatin1String("list")) {
        // list accepts either nothing or exactly "--csv" on its own.
        csv = rest == QStringList {QStringLiteral("--csv")};
        if (!rest.isEmpty() && !csv)
            return Refuse(CliExit::Usage,
                          QStringLiteral("unexpected argument: ") + rest.join(QLatin1Char(' ')));
    } else if (sub == QLatin1String("get") || sub == QLatin1String("set")) {
        // get takes one argument and set takes two. The VALUE argument may be an empty string,
        // which restores the default.
        const qsizetype wanted = sub == QLatin1String("get") ? 1 : 2;
        if (rest.size() != wanted)
            return Refuse(CliExit::Usage,
                          sub == QLatin1String("get")
                              ? QStringLiteral("settings get needs one NUMBER")
                              : QStringLiteral("settings set needs NUMBER and VALUE"));
        entry = EntryOfArgument(rest[0]);
        if (!entry.nm)
            return Refuse(
                CliExit::Usage,
                QStringLiteral("no setting '%1' (corvane-cli settings list names them)").arg(rest[0]));
        // The value is trimmed before check, and the same trimmed text is stored below, so what is
        // checked is exactly what is saved.
        if (wanted == 2)
            if (const QString refusal = UserSettings::check(entry, rest[1].trimmed()); !refusal.isEmpty())
                return Refuse(CliExit::Usage, refusal);
    } else {
        return Refuse(CliExit::Usage,
                      QStringLiteral("unknown settings command: '%1' (get, set, list)").arg(sub));
    }

    // The prompt is installed before the database is opened.
    CliPrompt prompt;
    Prompt::setInstance(&prompt);
    TADOMain data(AppPaths::resolve());
    if (!data.open())
        return Refuse(CliExit::Failed, QStringLiteral("cannot open the database: ") + data.errorText());
    try {
        QSqlQuery q(TADOMain::connection());
        if (sub == QLatin1String("list"))
            return List(q, csv);
        if (sub == QLatin1String("get")) {
            Print(UserSettings::value(q, entry) + QLatin1Char('\n'));
            return CliExit::Ok;
        }
        // A successful set prints nothing and exits Ok.
        SetParameter(q, entry.nm, rest[1].trimmed());
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Refuse(CliExit::Failed, e.text());
    }
}
