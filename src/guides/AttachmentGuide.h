#pragma once

#include "guides/ExcelGuideCore.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// The picture and file guide: each recipient gets the files whose names match theirs, stored as
// "<image>path</image>" or "<file>path</file>" in the recipient's extra content.
namespace AttachmentGuide {

struct FileEntry
{
    QString name; // with its extension
    QString path; // absolute
    qint64 size = 0;
};

// "12.50KB" below 1 MiB, else "1.20MB".
QString SizeText(qint64 size);

// A file the list does not take, and why.
struct LeftOut
{
    QString path;
    QString reason;
};
// "path: reason" for each.
QStringList LeftOutLines(const QList<LeftOut> &leftOut);

// The chosen files as the list takes them: regular files whose real path lies in the folder they
// were chosen from (a link to elsewhere is not), whose path a stored tag can hold, and, with a
// media kind ("image" or "file"), that WeCom takes as that kind (MediaProblem). Every other file
// is added to *leftOut with why. Paths are kept exactly as given, never trimmed.
QList<FileEntry> TakeFiles(const QStringList &paths, QList<LeftOut> *leftOut, const QString &kind = {});
// The same for every visible entry of a folder, not its subfolders, by name.
QList<FileEntry> TakeFolder(const QString &folder, QList<LeftOut> *leftOut, const QString &kind = {});
// TakeFiles without a media kind; *missing gets the paths left out.
QList<FileEntry> CollectFiles(const QStringList &paths, QStringList *missing);
// TakeFolder without a media kind, the files left out unnamed.
QList<FileEntry> FolderFiles(const QString &folder);

// The rules: 0 等于, 1 包含, 2 不包含, 3 包含(反向), 4 不包含(反向), and for names written at one
// end of the file name 5 starts, 6 ends; comparing the file name without its extension with the
// recipient's name, both trimmed, without case.
enum Rule {
    Equal = 0,
    Contains = 1,
    NotContains = 2,
    ContainedIn = 3,
    NotContainedIn = 4,
    Starts = 5,
    Ends = 6
};
bool Matches(int rule, const QString &fileName, const QString &name);

// What the project's current message carries its files as.
enum class Carrier { None, File, Picture };
// A file message carries files, a picture message of the guide type pictures; others none.
Carrier CurrentCarrier(const QSqlDatabase &db, int project);

struct Options
{
    int rule = 0;
    int source = 1; // 0 待发列表 (the recipients never tried), 1 成员列表 (Temp_SendSMS)
    int restriction = 0; // source 1: 0 成员, 1 部门, 2 所有
    bool append = false; // else a recipient's content becomes its matching files alone
    bool picture = false; // "<image>" tags, else "<file>"
    bool again = false; // a member whose row was tried gets a second row (else skipped and named)
};

// What one recipient gets.
struct Share
{
    QString key; // the name as the list shows it
    QString userId;
    int sendSmsId = 0; // 0: added by the run
    QList<int> files; // indexes into the file list, in list order
};

struct Plan
{
    QList<Share> shares; // recipients with at least one file, in candidate order
    QStringList without; // recipients that get none
    QList<ExcelGuide::RefusedRow> refused; // recipients that get nothing, with why
    QList<ExcelGuide::RefusedRow> skipped; // members the project already has a tried row for
    QStringList toClear; // source 1: the pending recipients the run removes first
    // A comparison by containment with a name of one or two characters, under which someone gets
    // more than one file: the user is asked before anything is written.
    bool askSeveral = false;
};

// Plans the run: nothing is written. A name shared by several members, a name of one member and
// the user id of another, two pending recipients of one name, and recipients that come to one
// member get nothing and are reported.
Plan PlanAttachments(const QSqlDatabase &db, int project, const QString &corpId,
                     const QList<FileEntry> &files, const Options &o);

// Each recipient of the plan with how many files it gets, for the question of askSeveral.
QStringList ShareCounts(const Plan &plan);

struct Result
{
    int cleared = 0;
    int written = 0;
    int added = 0;
    bool stopped = false;
};

// Writes the plan in one transaction: source 1 first removes the pending recipients (status 0)
// with their extra content. A file is attached to a recipient once: appending a file it already
// has adds nothing. progress(done, total) returns false to stop; what was written stays.
Result WriteAttachments(const QSqlDatabase &db, int project, const Plan &plan, const QList<FileEntry> &files,
                        const Options &o, const std::function<bool(int, int)> &progress = {});

// The number of pending recipients that were never tried.
int UntriedCount(const QSqlDatabase &db, int project);

} // namespace AttachmentGuide
