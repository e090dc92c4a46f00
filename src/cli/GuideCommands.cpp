/*
 * Runs the custom and attach commands, which give the recipients of a named project content from a
 * workbook or from files. Both follow one order: help, option checks that need no database, a
 * session opened writable unless --dry-run, the project found by name, a plan from the guide code,
 * then the plan printed or written, and last the reports on standard error. A thrown TextError
 * ends either command with exit 1, and custom also turns a WorkbookError into exit 1.
 */
#include "cli/GuideCommands.h"

#include "cli/CliCommon.h"
#include "cli/CliRun.h"
#include "cli/CliWorkbookRows.h"
#include "contacts/ContactTreeCommands.h"
#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "data/TADOMain.h"
#include "data/TextHelpers.h"
#include "guides/AttachmentGuide.h"
#include "guides/CustomStyle.h"
#include "link/TextError.h"
#include "messaging/RecipientStore.h"
#include "wecom/WxCorp.h"
#include "workbook/Workbook.h"

#include <QFile>
#include <QFileInfo>

using namespace Cli;

// Exits 0 once a plan is made, even when rows were refused or skipped; those rows are only
// reported on standard error.
int CustomCommand(const QStringList &args)
{
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h")) {
        Out() << "Usage: corvane-cli custom --project NAME --workbook FILE --name-column N [--digits N]\n"
                 "                          [--again] [--dry-run]\n"
                 "Every data row of the workbook's active sheet, up to the first row whose column 1 is\n"
                 "empty, becomes a recipient of the project, named by column N (1-based). Every column\n"
                 "title is a keyword: \"{title}\" in the message becomes that recipient's value of the\n"
                 "column. Titles must be unique and hold no \"{\" or \"}\"; a \"{/}\" in a value is written\n"
                 "as \"{／}\" and named. --digits N writes numbers that show a decimal point with N\n"
                 "decimals (0 to 6; percentages keep their own).\n"
                 "A name is a member's exact name or a member's user id (without case). A row whose\n"
                 "name stands for nobody, for several members, or rows that come to one member, get\n"
                 "nothing; each is named on standard error with why.\n"
                 "A member the project already has a recipient for is not added again: a recipient never\n"
                 "tried gets this run's keywords instead; one sent, failed or of unknown outcome is\n"
                 "skipped and named, unless --again asks for a deliberate second copy.\n"
                 "--dry-run prints each recipient's stored keywords and writes nothing.\n"
              << Qt::flush;
        return CliExit::Ok;
    }
    // Any option outside this list ends the run with the usage code before any value is read.
    const QStringList known {QStringLiteral("--project"),     QStringLiteral("--workbook"),
                             QStringLiteral("--name-column"), QStringLiteral("--digits"),
                             QStringLiteral("--again"),       QStringLiteral("--dry-run")};
    if (!OnlyKnownOptions(args, known))
        return CliExit::Usage;
    QString projectName, file, columnText, digitsText;
    if (!SingleValue(args, QStringLiteral("--project"), projectName, true)
        || !SingleValue(args, QStringLiteral("--workbook"), file, true)
        || !SingleValue(args, QStringLiteral("--name-column"), columnText, true)
        || !SingleValue(args, QStringLiteral("--digits"), digitsText, false))
        return CliExit::Usage;
    // Columns count from 1, so "0" or "A" are refused.
    bool ok = false;
    const int nameColumn = columnText.toInt(&ok);
    if (!ok || nameColumn < 1)
        return Fail(CliExit::Usage, QStringLiteral("--name-column takes a column number from 1"));
    // Without --digits, fixDigits is false and 2 is passed along. With it, "7" or "x" are refused
    // with the usage code.
    const bool fixDigits = !digitsText.isEmpty();
    const int digits = fixDigits ? digitsText.toInt(&ok) : 2;
    if (fixDigits && (!ok || digits < 0 || digits > 6))
        return Fail(CliExit::Usage, QStringLiteral("--digits takes 0 to 6"));
    const bool dryRun = args.contains(QStringLiteral("--dry-run"));

    Session s;
    // The session's flag is true only for a run that writes.
    if (const int rc = s.open(!dryRun))
        return rc;
    const QSqlDatabase db = TADOMain::connection();
    try {
        const int project = RecipientStore::findProject(db, projectName);
        if (!project)
            return Fail(CliExit::Usage, QStringLiteral("no project named '%1'").arg(projectName));
        // The workbook is opened under limits read from the database.
        const auto book = Workbook::open(file, Workbook::limitsFrom(db));
        const QStringList titles = ExcelGuide::CustomTitles(*book);
        // A problem with the titles ends the run with exit 1 before any row is planned.
        if (const QString problem = ExcelGuide::CustomTitleProblem(titles); !problem.isEmpty())
            return Fail(CliExit::Failed, problem);
        // The name column must lie within the titles: with 5 titles, --name-column 6 is refused
        // with the usage code.
        if (nameColumn > titles.size())
            return Fail(CliExit::Usage,
                        QStringLiteral("--name-column %1 is past the last title (%2 columns)")
                            .arg(nameColumn)
                            .arg(titles.size()));
        const ExcelGuide::CustomPlan plan =
            ExcelGuide::PlanCustom(*book, nameColumn, fixDigits, digits, db, CurrentCorp().CorpId);
        // Filled only by a write; the reports after the branch read it in both modes.
        ExcelGuide::WriteOutcome out;
        if (dryRun) {
            QString text;
            // Each planned recipient is printed as its heading line followed by its stored text.
            for (const ExcelGuide::Payslip &p : plan.rows.slips) {
                text += RowHead(p) + QLatin1Char('\n') + p.text + QLatin1Char('\n');
            }
            WriteRaw(text.toUtf8());
            Err() << "recipients " << plan.rows.slips.size() << ", refused rows " << plan.rows.refused.size()
                  << Qt::endl;
        } else {
            // Writes the planned rows; --again is passed through to decide whether a recipient
            // already tried gets a second copy.
            out = ExcelGuide::WriteRecipients(db, project, CurrentCorp().CorpId, plan.rows.slips, {},
                                              args.contains(QStringLiteral("--again")));
            Err() << "written " << out.written << ", refused rows " << plan.rows.refused.size() << Qt::endl;
            if (out.replaced)
                Err() << "replaced " << out.replaced << " recipients an earlier run left never tried"
                      << Qt::endl;
        }
        // Printed in both modes: titles "Name" and "Pay" give "keywords: {Name} {Pay}".
        Err() << "keywords: {" << titles.join(QStringLiteral("} {")) << '}' << Qt::endl;
        // Each cell where "{/}" was rewritten is named.
        for (const QString &cell : plan.escaped)
            Err() << "escaped {/} as {／} in " << cell << Qt::endl;
        ReportRows(plan.rows);
        ReportSkipped(out.skipped);
        return CliExit::Ok;
    } catch (const WorkbookError &e) {
        return Fail(CliExit::Failed, ExcelErrorText(e.message()));
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}

// Refusals that need no database come first. The carrier, the files and the source are then
// checked in that order, and the plan is printed or written only after all of them.
int AttachCommand(const QStringList &args)
{
    if (args.value(0) == QLatin1String("--help") || args.value(0) == QLatin1String("-h")) {
        Out() << "Usage: corvane-cli attach --project NAME (--file FILE... | --folder DIR)\n"
                 "                          --rule equal|contains|starts|ends|not-contains\n"
                 "                          --source pending|members [--append] [--again] [--dry-run]\n"
                 "Gives each recipient the files whose names, without the extension, match the\n"
                 "recipient's name (trimmed, without case): equal, contain it, start or end with it, or\n"
                 "do not contain it. The project's current message must be a file message (files) or a\n"
                 "picture message of the guide type (pictures). --folder takes the visible files of the\n"
                 "folder, not of its subfolders. Only regular files whose real path lies in the folder\n"
                 "they were chosen from are taken (a link to elsewhere is not), and only what WeCom\n"
                 "takes as that kind (pictures: JPEG or PNG up to 10 MB; files up to 20 MB): every\n"
                 "other file is left out and named with why. Paths are used exactly as they are.\n"
                 "--source pending compares the pending recipients never tried; --source members the\n"
                 "members of the local directory, and first removes the pending recipients never tried\n"
                 "(sent and failed ones stay). A recipient's files replace its extra content, or with\n"
                 "--append follow it; a file a recipient has already is not attached again. A member\n"
                 "with a recipient sent, failed or of unknown outcome gets no second one and is named,\n"
                 "unless --again asks for a deliberate second copy. A name of several members, or of one\n"
                 "member and the user id of another, gets nothing and is named. Under contains, starts, ends "
                 "and not-contains a\n"
                 "name of one or two characters that would get several files stops the run: see them\n"
                 "with --dry-run, which prints each recipient's files and those who get none.\n"
              << Qt::flush;
        return CliExit::Ok;
    }
    const QStringList known {QStringLiteral("--project"), QStringLiteral("--file"),
                             QStringLiteral("--folder"),  QStringLiteral("--rule"),
                             QStringLiteral("--source"),  QStringLiteral("--append"),
                             QStringLiteral("--again"),   QStringLiteral("--dry-run")};
    if (!OnlyKnownOptions(args, known))
        return CliExit::Usage;
    QString projectName, folder, ruleText, sourceText;
    if (!SingleValue(args, QStringLiteral("--project"), projectName, true)
        || !SingleValue(args, QStringLiteral("--folder"), folder, false)
        || !SingleValue(args, QStringLiteral("--rule"), ruleText, true)
        || !SingleValue(args, QStringLiteral("--source"), sourceText, true))
        return CliExit::Usage;
    // Exactly one of --file and --folder is allowed, so both or neither is refused. --file needs
    // at least one value after it.
    const QStringList filesGiven = ValuesAfter(args, QStringLiteral("--file"));
    const bool hasFiles = args.contains(QStringLiteral("--file"));
    if (hasFiles == args.contains(QStringLiteral("--folder")))
        return Fail(CliExit::Usage, QStringLiteral("give either --file FILE... or --folder DIR"));
    if (hasFiles && filesGiven.isEmpty())
        return Fail(CliExit::Usage, QStringLiteral("--file takes one or more files"));
    // ruleNames and rules are parallel: the index of the name picks the rule, so "ends", at index
    // 3, gives AttachmentGuide::Ends. A new rule has to go at the same place in both.
    const QStringList ruleNames {QStringLiteral("equal"), QStringLiteral("contains"),
                                 QStringLiteral("starts"), QStringLiteral("ends"),
                                 QStringLiteral("not-contains")};
    const int rules[] = {AttachmentGuide::Equal, AttachmentGuide::Contains, AttachmentGuide::Starts,
                         AttachmentGuide::Ends, AttachmentGuide::NotContains};
    if (!ruleNames.contains(ruleText))
        return Fail(CliExit::Usage,
                    QStringLiteral("--rule takes equal, contains, starts, ends or not-contains"));
    if (sourceText != QLatin1String("pending") && sourceText != QLatin1String("members"))
        return Fail(CliExit::Usage, QStringLiteral("--source takes pending or members"));
    // Only a folder is checked here; given files are judged later by TakeFiles.
    if (!hasFiles && !QFileInfo(folder).isDir())
        return Fail(CliExit::Usage, QStringLiteral("no folder '%1'").arg(folder));
    AttachmentGuide::Options o;
    o.rule = rules[ruleNames.indexOf(ruleText)];
    // Source 0 compares pending recipients and source 1 the members of the local directory.
    // restriction is always 0 from this command.
    o.source = sourceText == QLatin1String("pending") ? 0 : 1;
    o.restriction = 0;
    o.append = args.contains(QStringLiteral("--append"));
    o.again = args.contains(QStringLiteral("--again"));
    const bool dryRun = args.contains(QStringLiteral("--dry-run"));

    Session s;
    if (const int rc = s.open(!dryRun))
        return rc;
    const QSqlDatabase db = TADOMain::connection();
    try {
        const int project = RecipientStore::findProject(db, projectName);
        if (!project)
            return Fail(CliExit::Usage, QStringLiteral("no project named '%1'").arg(projectName));
        // The project's current message decides the kind: a picture message takes images, a file
        // message takes files, and anything else is refused with the usage code.
        const AttachmentGuide::Carrier carrier = AttachmentGuide::CurrentCarrier(db, project);
        if (carrier == AttachmentGuide::Carrier::None)
            return Fail(CliExit::Usage,
                        QStringLiteral("the current message of '%1' is neither a file message nor "
                                       "a picture message of the guide type")
                            .arg(projectName));
        o.picture = carrier == AttachmentGuide::Carrier::Picture;
        QList<AttachmentGuide::LeftOut> leftOut;
        const QString kind = o.picture ? QStringLiteral("image") : QStringLiteral("file");
        // Files come either from the given paths or from the folder, taken as kind, with each file
        // not taken added to leftOut.
        const QList<AttachmentGuide::FileEntry> files = hasFiles
            ? AttachmentGuide::TakeFiles(filesGiven, &leftOut, kind)
            : AttachmentGuide::TakeFolder(folder, &leftOut, kind);
        // Left-out files are named before the empty check, so a run that took nothing still says
        // why each file was left out.
        for (const AttachmentGuide::LeftOut &l : std::as_const(leftOut))
            Err() << "left out " << OneLine(l.path) << ": " << OneLine(l.reason) << Qt::endl;
        if (files.isEmpty())
            return Fail(CliExit::Failed, QStringLiteral("no file to give out"));
        // The pending source needs at least one recipient never tried, else exit 1.
        if (o.source == 0) {
            if (AttachmentGuide::UntriedCount(db, project) == 0)
                return Fail(
                    CliExit::Failed,
                    QStringLiteral("project '%1' has no pending recipient never tried").arg(projectName));
        } else {
            // The members source loads the local directory for the stored corp id, and an empty
            // directory is refused with the usage code. StoreMember2Temp_SendSMS runs before the
            // plan even in a dry run, and any error text it returns gives exit 1.
            ContactTreeModel tree;
            Load_Users_List_Local(tree, CurrentCorp().CorpId);
            if (tree.rowCount() == 0)
                return Fail(CliExit::Usage,
                            QStringLiteral("the local directory is empty (corvane-cli sync)"));
            if (const QString error = StoreMember2Temp_SendSMS(tree, OperatingMode::WeCom); !error.isEmpty())
                return Fail(CliExit::Failed, error);
        }
        const AttachmentGuide::Plan plan =
            AttachmentGuide::PlanAttachments(db, project, CurrentCorp().CorpId, files, o);
        if (dryRun) {
            QString text;
            // Dry-run output is "== KEY (USERID)", with "-" when the user id is empty, followed by
            // one path for each file index of that share. Then comes "-- no file: NAME" for each
            // name that gets none.
            for (const AttachmentGuide::Share &share : plan.shares) {
                text += QStringLiteral("== %1 (%2)\n")
                            .arg(share.key, share.userId.isEmpty() ? QStringLiteral("-") : share.userId);
                for (int f : share.files)
                    text += files[f].path + QLatin1Char('\n');
            }
            for (const QString &name : plan.without)
                text += QStringLiteral("-- no file: %1\n").arg(name);
            WriteRaw(text.toUtf8());
        }
        // The same clearing is announced in both modes, worded "would clear" in a dry run.
        if (!plan.toClear.isEmpty())
            Err() << (dryRun ? "would clear " : "clearing ") << plan.toClear.size()
                  << " pending recipients never tried: " << plan.toClear.join(QStringLiteral(", "))
                  << Qt::endl;
        for (const ExcelGuide::RefusedRow &r : plan.refused)
            Err() << "refused " << r.name << ": " << OneLine(r.reason) << Qt::endl;
        for (const ExcelGuide::RefusedRow &r : plan.skipped)
            Err() << "skipped " << r.name << ": " << OneLine(r.reason) << Qt::endl;
        // Several files for a short name stop a real run with exit 1 before WriteAttachments. A
        // dry run only warns, and has already printed its plan.
        if (plan.askSeveral) {
            const QString counts = AttachmentGuide::ShareCounts(plan).join(QStringLiteral(", "));
            if (!dryRun)
                return Fail(
                    CliExit::Failed,
                    QStringLiteral("under --rule %1 a name of one or two characters would get several "
                                   "files (%2): check them with --dry-run, or use --rule equal")
                        .arg(ruleText, counts));
            Err() << "a name of one or two characters gets several files: " << counts << Qt::endl;
        }
        // Reached in a real run only when no stop above applied.
        if (!dryRun) {
            const AttachmentGuide::Result r = AttachmentGuide::WriteAttachments(db, project, plan, files, o);
            Err() << "cleared " << r.cleared << ", written " << r.written << ", added " << r.added
                  << Qt::endl;
        }
        // Printed in both modes; it counts the plan and the files, not what the write did.
        Err() << "recipients with files " << plan.shares.size() << ", without " << plan.without.size()
              << ", refused " << plan.refused.size() << ", skipped " << plan.skipped.size() << ", files "
              << files.size() << ", left out " << leftOut.size() << Qt::endl;
        return CliExit::Ok;
    } catch (const TextError &e) {
        return Fail(CliExit::Failed, e.text());
    }
}
