/*
 * Gathers files from a list or a folder, pairs them with recipients by name, and writes them as
 * attachment lines into the pending-send tables. TakeFiles and TakeFolder filter files through
 * Refusal and report each left-out path with its reason. PlanAttachments matches file names under
 * a rule and sorts candidates into shares, refusals, skips and names without files, without
 * writing anything. WriteAttachments applies a plan in one transaction. A plan's file indexes
 * point into the files list it was built from, so that same list must be passed to both calls.
 */
#include "guides/AttachmentGuide.h"

#include "contacts/MemberMatch.h"
#include "data/SqlHelpers.h"
#include "messaging/MessageContent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace AttachmentGuide {

namespace {
// The texts of this file, gathered by lupdate under the context "AttachmentGuide".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(AttachmentGuide)
};

// A path the stored "<file>…</file>" line could not hold whole.
bool Taggable(const QString &path)
{
    // Each of these characters would either break the tag pair or split the line, since stored
    // text is split on line breaks.
    for (const QChar c : path)
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n'))
            return false;
    return true;
}
} // namespace

QString SizeText(qint64 size)
{
    // Below 1 MiB the size is shown in KB, otherwise in MB, both with two decimals: 1536 gives
    // "1.50KB" and 3145728 gives "3.00MB".
    if (size < 1048576)
        return QString::number(double(size) / 1024, 'f', 2) + QStringLiteral("KB");
    return QString::number(double(size) / 1048576, 'f', 2) + QStringLiteral("MB");
}

QStringList LeftOutLines(const QList<LeftOut> &leftOut)
{
    QStringList lines;
    for (const LeftOut &l : leftOut)
        lines << Texts::tr("%1: %2").arg(l.path, l.reason);
    return lines;
}

namespace {
// Whether the list takes the file, as TakeFiles says; the reason when it does not.
QString Refusal(const QFileInfo &info, const QString &folder, const QString &kind)
{
    // The absolute path, not the canonical one, is what gets stored, so it is the one tested for
    // characters that break tags.
    const QString path = info.absoluteFilePath();
    if (!Taggable(path))
        return Texts::tr("路径中含有<、>或换行, 无法作为附件保存");
    // A dangling symlink reports exists() as false. It passes here so the next check can name it
    // as a broken link.
    if (!info.exists() && !info.isSymLink())
        return Texts::tr("文件不存在");
    // A link named like a member may lead anywhere: only what really lies in the folder goes.
    const QString real = info.canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        return Texts::tr("链接指向的文件不存在");
    // The trailing '/' keeps a sibling such as "/data/docs2" from passing as inside "/data/docs".
    // A root that already ends in '/' is used as it is.
    if (root.isEmpty() || !real.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
        return Texts::tr("实际位置不在所选文件夹中 (%1)").arg(real);
    const QFileInfo target(real);
    if (!target.isFile())
        return target.isDir() ? Texts::tr("是文件夹") : Texts::tr("不是普通文件");
    if (!target.isReadable())
        return Texts::tr("无权读取");
    // The media check runs only when a kind is given, and its answer is returned as the refusal.
    if (!kind.isEmpty())
        return MediaProblem(path, kind);
    return {};
}

FileEntry EntryOf(const QFileInfo &info)
{
    // The name and path stay as given, so a link keeps its own name, while the size is the
    // target's.
    return {info.fileName(), info.absoluteFilePath(), QFileInfo(info.canonicalFilePath()).size()};
}
} // namespace

QList<FileEntry> TakeFiles(const QStringList &paths, QList<LeftOut> *leftOut, const QString &kind)
{
    QList<FileEntry> files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Each file is checked against its own directory, so a link passes only when its target
        // lies in the same folder as the link.
        const QString why = Refusal(info, info.absolutePath(), kind);
        if (!why.isEmpty()) {
            if (leftOut)
                leftOut->append({path, why});
            continue;
        }
        files.append(EntryOf(info));
    }
    return files;
}

QList<FileEntry> TakeFolder(const QString &folder, QList<LeftOut> *leftOut, const QString &kind)
{
    QList<FileEntry> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : entries) {
        // Subfolders are not read; a link to one is no file.
        if (info.isDir() && !info.isSymLink())
            continue;
        // Hidden files are reported rather than taken, and Refusal runs only for the others.
        QString why = info.isHidden() ? Texts::tr("隐藏文件") : Refusal(info, folder, kind);
        if (!why.isEmpty()) {
            if (leftOut)
                leftOut->append({info.absoluteFilePath(), why});
            continue;
        }
        files.append(EntryOf(info));
    }
    return files;
}

QList<FileEntry> CollectFiles(const QStringList &paths, QStringList *missing)
{
    // Only the paths of left-out files are passed on; their reasons are dropped.
    QList<LeftOut> leftOut;
    const QList<FileEntry> files = TakeFiles(paths, &leftOut);
    if (missing)
        for (const LeftOut &l : std::as_const(leftOut))
            missing->append(l.path);
    return files;
}

QList<FileEntry> FolderFiles(const QString &folder)
{
    return TakeFolder(folder, nullptr);
}

bool Matches(int rule, const QString &fileName, const QString &name)
{
    // Compares the file name without its last extension, with both sides trimmed and upper-cased.
    // Rules 1 and 2 test whether the file name holds the name, rules 3 and 4 the reverse, 5 is a
    // prefix test, 6 is a suffix test, and any other rule is equality. Example: rule 1 with
    // "Report_ZHANG.pdf" and "zhang" compares "REPORT_ZHANG" with "ZHANG" and matches.
    const QString base = QFileInfo(fileName).completeBaseName().trimmed().toUpper();
    const QString compare = name.trimmed().toUpper();
    // An empty name is contained in every file name: it matches none.
    if (compare.isEmpty() || base.isEmpty())
        return false;
    switch (rule) {
    case 1:
        return base.contains(compare);
    case 2:
        return !base.contains(compare);
    case 3:
        return compare.contains(base);
    case 4:
        return !compare.contains(base);
    case 5:
        return base.startsWith(compare);
    case 6:
        return base.endsWith(compare);
    default:
        return base == compare;
    }
}

Carrier CurrentCarrier(const QSqlDatabase &db, int project)
{
    // Takes the project's configured message, with the highest IsCurrent first and then the lowest
    // Uniqid. No row, or no message, gives None. Only file messages, and images with imageType 2,
    // have a carrier.
    const int id = QueryScalar(db,
                               QStringLiteral("select uCurrentSendSMS_Content from _SMSConfig where "
                                              "uCurrentProject=? order by IsCurrent desc, Uniqid"),
                               {project})
                       .toInt();
    const MessageFields m = LoadMessage(db, project, id);
    if (!m.id)
        return Carrier::None;
    if (MessageKind(m.msgType) == MessageKind::File)
        return Carrier::File;
    if (MessageKind(m.msgType) == MessageKind::Image && m.imageType == 2)
        return Carrier::Picture;
    return Carrier::None;
}

int UntriedCount(const QSqlDatabase &db, int project)
{
    // Rows with Status 0 are the ones WriteAttachments clears for source 1.
    return QueryScalar(db, QStringLiteral("select count(*) from SendSMS where uSendProject=? and Status=0"),
                       {project})
        .toInt();
}

Plan PlanAttachments(const QSqlDatabase &db, int project, const QString &corpId,
                     const QList<FileEntry> &files, const Options &o)
{
    // The member index is built once and shared by candidate loading, the project rows and the
    // duplicate message.
    const MemberIndex dir = MemberIndex::Load(db, corpId);
    const ExcelGuide::Candidates loaded =
        ExcelGuide::LoadCandidates(db, project, o.source, o.restriction, dir, true);
    Plan plan;
    // For source 1 the names of the untried rows are recorded. WriteAttachments deletes those rows
    // whenever toClear is not empty.
    if (o.source == 1) {
        QSqlQuery q(db);
        ExecSql(q,
                QStringLiteral("select Name from SendSMS where uSendProject=? and Status=0 order by Uniqid"),
                {project});
        while (q.next())
            plan.toClear << q.value(0).toString().trimmed();
    }
    // Who already has a tried row: a new row would be a second copy.
    const ExcelGuide::ProjectRows existing = ExcelGuide::LoadProjectRows(db, project, dir);
    // Candidates that come to one member: which of them a file is for cannot be told.
    QHash<QString, QStringList> keysOf;
    // Only candidates with a member id and no refusal of their own count toward the duplicate
    // test.
    for (const ExcelGuide::Candidate &c : loaded.list)
        if (!c.userId.isEmpty() && c.refusal.isEmpty())
            keysOf[c.userId] << c.key;
    bool shortName = false;
    for (const ExcelGuide::Candidate &c : loaded.list) {
        // Candidates with nothing to compare are left out of every list in the plan.
        if (c.compare.isEmpty())
            continue;
        QString why = c.refusal;
        // For source 0, several pending rows with this name refuse it, since the file could go to
        // any of them.
        if (why.isEmpty() && o.source == 0 && loaded.pendingByName.value(c.key).size() > 1)
            why = Texts::tr("同名: 待发列表中有多位收信人名为\"%1\"").arg(c.key);
        if (why.isEmpty() && !c.userId.isEmpty() && keysOf.value(c.userId).size() > 1)
            why = Texts::tr("重复: %1 都是成员 %2 (%3)")
                      .arg(keysOf.value(c.userId).join(QStringLiteral(", ")), c.userId, dir.nameOf(c.userId));
        if (!why.isEmpty()) {
            plan.refused.append({0, c.key, why});
            continue;
        }
        // The pending row id is kept only for source 0. A 0 makes WriteAttachments insert a new
        // row.
        Share s {c.key, c.userId, o.source == 0 ? c.sendSmsId : 0, {}};
        // A file listed twice is attached once.
        QSet<QString> paths;
        // s.files holds indexes into files, in list order.
        for (int i = 0; i < files.size(); ++i)
            if (Matches(o.rule, files[i].name, c.key) && !paths.contains(files[i].path)) {
                paths.insert(files[i].path);
                s.files << i;
            }
        // Skipping applies only when a new row would be written and o.again is off. A member with
        // tried rows but no untried row is skipped with the text it already has, while one with an
        // untried row goes on.
        if (!s.files.isEmpty() && !s.sendSmsId && !o.again) {
            const QString who = ExcelGuide::ProjectRows::who(c.userId, c.key);
            // A row never tried is replaced (cleared, then written again): no second copy.
            if (existing.tried.contains(who) && !existing.untried.contains(who)) {
                plan.skipped.append({0, c.key, ExcelGuide::AlreadyHasText(existing.tried.value(who))});
                continue;
            }
        }
        if (s.files.isEmpty()) {
            plan.without << c.key;
            continue;
        }
        // A compare text of two characters or fewer marks the plan as prone to loose matches.
        shortName = shortName || c.compare.size() <= 2;
        plan.askSeveral = plan.askSeveral || s.files.size() > 1;
        plan.shares.append(std::move(s));
    }
    // Equality and the reverse rules want the whole file name inside the name: short names are safe.
    plan.askSeveral = plan.askSeveral && shortName
        && (o.rule == Contains || o.rule == NotContains || o.rule == Starts || o.rule == Ends);
    // askSeveral survives only when some share has several files, some name is short, and the rule
    // is one of the four under which a short name matches loosely.
    return plan;
}

QStringList ShareCounts(const Plan &plan)
{
    QStringList lines;
    lines.reserve(plan.shares.size());
    // One line per share with its key and file count, in plan order.
    for (const Share &s : plan.shares)
        lines << Texts::tr("%1: %2个文件").arg(s.key).arg(s.files.size());
    return lines;
}

Result WriteAttachments(const QSqlDatabase &db, int project, const Plan &plan, const QList<FileEntry> &files,
                        const Options &o, const std::function<bool(int, int)> &progress)
{
    Result result;
    // The same tag pair is used both to write entries and to spot those the recipient already has.
    const QString open = o.picture ? QStringLiteral("<image>") : QStringLiteral("<file>");
    const QString close = o.picture ? QStringLiteral("</image>") : QStringLiteral("</file>");
    const QString lineBreak = QStringLiteral("\r\n");
    InTransaction(db, [&] {
        // The untried rows' content lines are deleted first, while the subquery can still find
        // their rows, and then the rows themselves.
        if (o.source == 1 && !plan.toClear.isEmpty()) {
            ExecSql(db,
                    QStringLiteral("Delete From SendSMS_Content_Excel Where uSendSMS in "
                                   "(select Uniqid from SendSMS where uSendProject=? and Status=0)"),
                    {project});
            QSqlQuery q(db);
            ExecSql(q, QStringLiteral("delete from SendSMS where uSendProject=? and Status=0"), {project});
            result.cleared = q.numRowsAffected();
        }
        // Four queries are created once and reused for every share in the transaction.
        QSqlQuery add(db);
        QSqlQuery old(db);
        QSqlQuery del(db);
        QSqlQuery ins(db);
        const int total = int(plan.shares.size());
        for (int i = 0; i < total; ++i) {
            // progress receives the index and the total before each share. Returning false stops
            // before this share, and the earlier shares stay written in the transaction.
            if (progress && !progress(i, total)) {
                result.stopped = true;
                break;
            }
            const Share &s = plan.shares[i];
            int id = s.sendSmsId;
            if (!id) {
                // Both Name and PhoneNumber receive the key.
                ExecPrepared(
                    add,
                    QStringLiteral("Insert Into SendSMS(uSendProject,Name,FxUserId,PhoneNumber,CurrentType,"
                                   "Tag,Status) values (?,?,?,?,0,1,0)"),
                    {project, s.key, s.userId, s.key});
                // The prepared query is reset after its run: its last id is gone with it.
                id = QueryScalar(db, QStringLiteral("select last_insert_rowid()")).toInt();
                ++result.added;
            }
            QString before;
            // With append, the earlier content lines are joined in Uniqid order into before.
            if (o.append) {
                // ExecPrepared resets its query after the run: a select reads its rows through ExecSql.
                ExecSql(old,
                        QStringLiteral(
                            "Select ExcelText from SendSMS_Content_Excel Where uSendSMS=? order by Uniqid"),
                        {id});
                while (old.next())
                    before += old.value(0).toString();
            }
            // A file the recipient has already is not attached again.
            const QStringList had = before.split(lineBreak);
            QStringList entries;
            for (int f : s.files) {
                const QString entry = open + files[f].path + close;
                if (!had.contains(entry) && !entries.contains(entry))
                    entries << entry;
            }
            QString text = entries.join(lineBreak);
            // When append finds nothing new, the old text is written back unchanged, not followed
            // by an empty line.
            if (!before.isEmpty())
                text = entries.isEmpty() ? before : before + lineBreak + text;
            // All content rows of the recipient are replaced by one row holding the combined text.
            ExecPrepared(del, QStringLiteral("Delete from SendSMS_Content_Excel where uSendSMS=?"), {id});
            ExecPrepared(ins,
                         QStringLiteral("Insert Into SendSMS_Content_Excel(uSendSMS,ExcelText) values (?,?)"),
                         {id, text});
            // written counts every share processed, including those whose text did not change.
            ++result.written;
        }
    });
    return result;
}

} // namespace AttachmentGuide
