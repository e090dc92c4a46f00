// corvane-cli history: the local sending history.
#include "cli/CliCommon.h"
#include "cli/CliGroups.h"
#include "cli/CliRun.h"

#include "data/Csv.h"
#include "data/TADOMain.h"
#include "link/TextError.h"
#include "records/HistoryStore.h"

using namespace Cli;

namespace {

using C = CliCommand;

// A nameless command of the history group, so corvane-cli history itself runs it; it reads rows
// from the store and prints them as tab-separated lines or CSV.
class HistoryCommand : public CliCommand
{
public:
    HistoryCommand()
        : CliCommand("history", "", "the sending history",
                     {C::one("from", "DATE"), C::one("to", "DATE"), C::flag("csv")})
    {
    }

    int help() const override
    {
        Out() << "Usage: corvane-cli history [--from DATE] [--to DATE] [--csv]\n"
                 "The local sending history in the order it was written; DATE is yyyy-MM-dd and both\n"
                 "ends are whole days (without them, all of it). Plain output is one line per message\n"
                 "(time, sender, recipient, content with line breaks as \\n), tab-separated; --csv\n"
                 "writes RFC 4180 CSV in UTF-8 with a byte-order mark.\n"
              << Qt::flush;
        return CliExit::Ok;
    }

    int run(const QStringList &args) const override
    {
        QString from, to;
        SingleValue(args, QStringLiteral("--from"), from, false);
        SingleValue(args, QStringLiteral("--to"), to, false);
        HistoryFilter filter;
        // An empty --from or --to leaves that end at a fixed far date, so no bounds select every
        // row; text not in yyyy-MM-dd, or a month such as 13, parses to an invalid QDate and exits
        // with Usage.
        filter.begin =
            from.isEmpty() ? QDate(1900, 1, 1) : QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
        filter.end = to.isEmpty() ? QDate(9999, 12, 31) : QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
        if (!filter.begin.isValid() || !filter.end.isValid())
            return Fail(CliExit::Usage, QStringLiteral("dates are written yyyy-MM-dd"));
        // No keyword narrows the rows: only the two dates filter them.
        filter.keyword.clear();
        Session s;
        // A nonzero code from opening the session becomes the exit code as it is.
        if (const int rc = s.open(false))
            return rc;
        // A TextError from building the store or from its query ends as Failed with its text.
        try {
            const HistoryStore store(TADOMain::connection(), s.paths().storeDataFolder());
            const QList<HistoryRow> rows = store.all(filter);
            if (args.contains(QStringLiteral("--csv"))) {
                WriteRaw(CsvBytes(HistoryStore::csv(rows)));
                return CliExit::Ok;
            }
            QString text;
            for (const HistoryRow &r : rows) {
                QString content = r.content;
                // CRLF is replaced before a lone LF, so a Windows line break becomes one \n and
                // not a carriage return plus \n: "a\r\nb" prints as a\nb.
                content.replace(QLatin1String("\r\n"), QLatin1String("\\n"))
                    .replace(QLatin1Char('\n'), QLatin1String("\\n"));
                text +=
                    QStringList {r.time, r.from, r.to, content}.join(QLatin1Char('\t')) + QLatin1Char('\n');
            }
            WriteRaw(text.toUtf8());
            return CliExit::Ok;
        } catch (const TextError &e) {
            return Fail(CliExit::Failed, e.text());
        }
    }
};

} // namespace

void AddHistoryCommands(CliCommandList &list)
{
    list.push_back(std::make_unique<HistoryCommand>());
}
