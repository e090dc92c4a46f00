/*
 * Hands the rows of a worksheet out to the project's recipients: each candidate gathers the sheet
 * rows that name it, as a member or by a text rule, and gets their composed texts as its extra
 * content. ReadRows reads the sheet once into upper-cased keys, composed texts and indexes by
 * member user id or by unknown key. LoadCandidates builds the recipients from the project's
 * pending SendSMS rows (source 0) or from the Temp_SendSMS tree (source 1). Distribute joins the
 * two in one transaction, adding a SendSMS row where a candidate has none and replacing or
 * extending its SendSMS_Content_Excel text.
 */
#include "contacts/MemberMatch.h"
#include "data/SqlHelpers.h"
#include "guides/ExcelGuideCore.h"
#include "messaging/MessageContent.h"
#include "workbook/Workbook.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace ExcelGuide {

// Counts every SendSMS row of the project whose Status is not 1, whether it was tried or not.
int PendingCount(const QSqlDatabase &db, int project)
{
    return QueryScalar(db, QStringLiteral("Select count(*) From SendSMS where uSendProject=? and Status<>1"),
                       {project})
        .toInt();
}

// The query has no order, so when several names are duplicated, which one comes back is up to the
// database.
QString DuplicatePendingName(const QSqlDatabase &db, int project)
{
    return QueryScalar(
               db,
               QStringLiteral("Select name From SendSMS where uSendProject=? and Status<>1 group by name "
                              "having count(*)>1"),
               {project})
        .toString();
}

namespace {

// The texts of this file, gathered by lupdate under the context "ExcelGuide".
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ExcelGuide)
};

// The rule numbers as Distribute passes them: 1 the cell contains the candidate's text, 2 it does
// not, 3 the candidate's text contains the cell, 4 it does not, and 0 or any other value equality.
// Both sides arrive upper-cased (sheet keys and Candidate::compare), so case is ignored only
// through the callers. Example: cell "ZHANG SAN" and compare "ZHANG" match under 1 and fail under
// 3.
bool RuleMatches(int rule, const QString &cell, const QString &compare)
{
    switch (rule) {
    case 1:
        return cell.contains(compare);
    case 2:
        return !cell.contains(compare);
    case 3:
        return compare.contains(cell);
    case 4:
        return !compare.contains(cell);
    default:
        return cell == compare;
    }
}

// The sheet read once: each row's key and text up to the first empty key, and who each key is.
struct SheetRows
{
    // Kept untrimmed and parallel to texts, so the text rules see a key's spaces while byText does
    // not.
    QStringList keys; // upper-cased
    QStringList texts;
    QHash<QString, QList<int>> byMember; // user id -> rows
    // Filled only when the directory answers NoMember; a key it refuses for another reason is not
    // indexed here.
    QHash<QString, QList<int>> byText; // upper-cased key of a row that names no member -> rows
    // Rows whose key the directory refuses as ambiguous; recorded only under rule 0, since other
    // rules may still match them by text.
    QList<RefusedRow> refused;
    // The first row with an empty key when rows remain below it; 0 when the sheet ends first.
    int stopRow = 0;
    int rowsAfterStop = 0;
};

SheetRows ReadRows(const Workbook &book, const DistributionOptions &o, const MemberIndex &dir)
{
    SheetRows s;
    // One Field per chosen column: titles come from row 1 once, and the values are overwritten for
    // each row.
    QList<Field> fields(o.columns.size());
    for (int i = 0; i < o.columns.size(); ++i)
        fields[i].title = book.value(1, o.columns[i]);
    // r outlives the loop so the check after it can tell whether reading stopped before the last
    // row.
    int r = 2;
    for (; r <= book.rowCount(); ++r) {
        const QString key = book.value(r, o.keyColumn);
        // The test is not trimmed: a key of spaces is still read as a row.
        if (key.isEmpty())
            break;
        for (int i = 0; i < o.columns.size(); ++i) {
            const QStringView v = book.valueView(r, o.columns[i]);
            // fromRawData wraps the book's storage without copying; FieldsText consumes it before
            // the next row overwrites the field.
            fields[i].value = QString::fromRawData(v.data(), v.size());
            fields[i].format = book.numberFormat(r, o.columns[i]);
            fields[i].isText = book.isText(r, o.columns[i]);
        }
        // An index into keys and texts, not a sheet row: rows are never skipped, so row r has
        // index r - 2 (row 5 is index 3).
        const int index = int(s.keys.size());
        s.keys << key.toUpper();
        s.texts << FieldsText(fields, o.fields);
        const MemberMatch m = dir.match(key);
        if (!m.userId.isEmpty())
            s.byMember[m.userId] << index;
        else if (m.refusal == MatchRefusal::NoMember)
            s.byText[key.trimmed().toUpper()] << index;
        else if (o.rule == 0)
            s.refused.append({r, key, RefusalText(m, key)});
    }
    // True only when the loop broke on an empty key.
    if (r <= book.rowCount()) {
        s.stopRow = r;
        // The widest column the run reads. Example: keyColumn 2 and columns {3, 5} give 5, so
        // later rows count when any of columns 1 to 5 is not blank.
        int width = o.keyColumn;
        for (int c : o.columns)
            width = qMax(width, c);
        // Starts at the stop row itself, so content beside its empty key counts too.
        for (int after = r; after <= book.rowCount(); ++after)
            for (int c = 1; c <= width; ++c)
                if (!book.valueView(after, c).trimmed().isEmpty()) {
                    ++s.rowsAfterStop;
                    break;
                }
    }
    return s;
}

} // namespace

// pendingByName is filled from the project's SendSMS rows (Status 0 with unsentOnly, else Status
// not 1) for any source; candidates come from those rows only for source 0 and from Temp_SendSMS
// for source 1, so any other source value gives no candidates.
Candidates LoadCandidates(const QSqlDatabase &db, int project, int source, int restriction,
                          const MemberIndex &dir, bool unsentOnly)
{
    const QString dept = QStringLiteral("${DEPT}");
    Candidates out;
    QHash<QString, QList<int>> &pendingByName = out.pendingByName;
    QList<Candidate> &candidates = out.list;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Ordered by Uniqid, so each name's first id is its earliest row, the one Distribute
        // writes to.
        ExecSql(q,
                QStringLiteral("Select Name,Uniqid,FxUserId from SendSMS where uSendProject=? and ")
                    + (unsentOnly ? QStringLiteral("Status=0") : QStringLiteral("Status<>1"))
                    + QStringLiteral(" order by Uniqid"),
                {project});
        while (q.next()) {
            // Trimmed, as Distribute's lookups by c.key expect.
            const QString name = q.value(0).toString().trimmed();
            pendingByName[name] << q.value(1).toInt();
            if (source != 0)
                continue;
            const QString stored = q.value(2).toString();
            // The upper-cased copy of the name is what the sheet keys are compared with.
            Candidate c {name, name.toUpper(), {}, q.value(1).toInt(), {}};
            if (!stored.isEmpty()) {
                // A stored id is resolved through the directory; a name the directory does not
                // know as a member leaves userId empty without a refusal, so it can still match by
                // text.
                c.userId = dir.userId(stored);
            } else {
                // Added by name: it is whom a send would take that name for.
                const MemberMatch m = dir.match(name);
                c.userId = m.userId;
                // Only these two refusals stop a candidate; any other failed match just leaves the
                // user id empty.
                if (m.refusal == MatchRefusal::SharedName || m.refusal == MatchRefusal::NameAndId)
                    c.refusal = RefusalText(m, name);
            }
            candidates.append(c);
        }
    }
    if (source == 1) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Restriction 0 leaves out names starting with the marker, 1 keeps only those, and any
        // other value keeps all.
        const QString where = restriction == 0 ? QStringLiteral(" where Name not like '${DEPT}%'")
            : restriction == 1                 ? QStringLiteral(" where Name like '${DEPT}%'")
                                               : QString();
        ExecSql(q, QStringLiteral("Select Name from Temp_SendSMS") + where);
        // A member under two departments stands in the tree twice: one candidate.
        QSet<QString> seen;
        while (q.next()) {
            const QString raw = q.value(0).toString();
            // Tested anywhere in the raw name, while the filter above looks only at its start.
            const bool isDept = raw.contains(dept);
            QString name = raw.trimmed();
            name.remove(dept);
            Candidate c {name, name.toUpper(), {}, 0, {}};
            // A department gets no user id, so only text rules can give it rows.
            if (!isDept) {
                // The tree shows a member by name (or, in other display modes, by user id).
                const QStringList named = dir.withName(name);
                // Several members of that name refuse the candidate; otherwise the single member
                // of that name is taken, or with none, whatever dir.match makes of it (it may be a
                // user id).
                if (named.size() > 1)
                    c.refusal = RefusalText(MatchMember(named, QString()), name);
                else
                    c.userId = named.isEmpty() ? dir.match(name).userId : named.first();
            }
            // The marker keeps a department apart from a member of the same name; members are told
            // apart by user id, others by '#' and the upper-cased name. Example: one member listed
            // under two departments yields the same user id twice, and the second is dropped.
            const QString identity =
                (isDept ? dept : QString()) + (c.userId.isEmpty() ? QLatin1Char('#') + c.compare : c.userId);
            if (seen.contains(identity))
                continue;
            seen.insert(identity);
            candidates.append(c);
        }
    }
    return out;
}

DistributionResult Distribute(const Workbook &book, const DistributionOptions &o, const QSqlDatabase &db,
                              int project, const QString &corpId,
                              const std::function<bool(int, int)> &progress)
{
    book.requireFormulaResults(o.keyColumn, o.columns);
    const MemberIndex dir = MemberIndex::Load(db, corpId);
    const SheetRows sheet = ReadRows(book, o, dir);

    Candidates loaded = LoadCandidates(db, project, o.source, o.restriction, dir);
    QHash<QString, QList<int>> &pendingByName = loaded.pendingByName;
    const QList<Candidate> &candidates = loaded.list;

    // Consulted only when a candidate has no pending row, to tell whether its member already has a
    // tried one.
    const ProjectRows existing = LoadProjectRows(db, project, dir);
    DistributionResult result;
    result.refused = sheet.refused;
    result.stopRow = sheet.stopRow;
    result.rowsAfterStop = sheet.rowsAfterStop;
    // A key is reported once, even when several candidates carry it.
    QSet<QString> reported;
    const auto refuse = [&](const Candidate &c, const QString &why) {
        if (!reported.contains(c.key)) {
            reported.insert(c.key);
            result.refused.append({0, c.key, why});
        }
    };
    InTransaction(db, [&] {
        QSqlQuery del(db);
        QSqlQuery ins(db);
        for (int i = 0; i < candidates.size(); ++i) {
            // progress(i, total) is asked before candidate i; false ends the loop, and candidates
            // already handled keep what was written for them.
            if (progress && !progress(i, int(candidates.size()))) {
                result.stopped = true;
                break;
            }
            const Candidate &c = candidates[i];
            // A blank name is passed over without a report.
            if (c.compare.isEmpty())
                continue;
            if (!c.refusal.isEmpty()) {
                refuse(c, c.refusal);
                continue;
            }
            // A name two pending recipients or two members carry: rows by name could be either's.
            const bool sharedName = pendingByName.value(c.key).size() > 1 || dir.withName(c.key).size() > 1;
            // c.userId is always a member of the directory (one it does not know, a department or a
            // stored id of another corporation, is matched by its name). Rows that stand for the
            // member always count; "等于" takes no other rows of a member, but the rows of a name
            // the directory does not know for any other candidate; the other rules compare texts.
            QList<int> rows;
            // Under a shared name only the rows that resolved to this member count; no text
            // comparison is made.
            if (!c.userId.isEmpty())
                rows = sheet.byMember.value(c.userId);
            if (!sharedName) {
                if (o.rule == 0) {
                    if (c.userId.isEmpty())
                        rows += sheet.byText.value(c.compare);
                } else {
                    // Every key is tested, so one sheet row can go to several candidates.
                    for (int r = 0; r < sheet.keys.size(); ++r)
                        if (RuleMatches(o.rule, sheet.keys[r], c.compare))
                            rows << r;
                }
            }
            // Only a shared name is reported; any other candidate without rows is passed over
            // silently.
            if (rows.isEmpty()) {
                if (sharedName)
                    refuse(c,
                           dir.withName(c.key).size() > 1
                               ? RefusalText(MatchMember(dir.withName(c.key), QString()), c.key)
                               : Texts::tr("同名: 待发列表中有多位收信人名为\"%1\"").arg(c.key));
                continue;
            }
            // A row can arrive twice (by member and by text); sorting and unique remove that and
            // keep sheet order.
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            QString text;
            for (int r : std::as_const(rows))
                text += sheet.texts[r];
            text = InertTags(text); // cells are text, never picture or file tags

            // The candidate's own row first, then the earliest pending row of its key, then a skip
            // if its member was already tried (unless again), and only then a new row.
            int id = c.sendSmsId;
            if (!id) {
                const QList<int> ids = pendingByName.value(c.key);
                if (!ids.isEmpty()) {
                    id = ids.first();
                } else if (const QString who = ProjectRows::who(c.userId, c.key);
                           existing.tried.contains(who) && !o.again) {
                    // Sent already: a second row would be a second copy.
                    result.skipped.append({0, c.key, AlreadyHasText(existing.tried.value(who))});
                    continue;
                } else {
                    QSqlQuery add(db);
                    // PhoneNumber gets the name as well; Status 0 makes the row pending.
                    ExecSql(add,
                            QStringLiteral(
                                "Insert Into SendSMS(uSendProject,Name,FxUserId,PhoneNumber,CurrentType,"
                                "Tag,Status) values (?,?,?,?,0,1,0)"),
                            {project, c.key, c.userId, c.key});
                    id = add.lastInsertId().toInt();
                    // Recorded under the key so a later candidate of the same key writes to this
                    // row rather than adding another.
                    pendingByName[c.key] << id;
                    ++result.added;
                }
            }
            // The earlier parts are joined in Uniqid order ahead of the new text, then written
            // back below as a single row.
            if (o.append) {
                QString before;
                QSqlQuery again(db);
                ExecSql(again,
                        QStringLiteral(
                            "Select ExcelText from SendSMS_Content_Excel Where uSendSMS=? order by Uniqid"),
                        {id});
                while (again.next())
                    before += again.value(0).toString();
                text = before + text;
            }
            // Whatever parts the recipient had are replaced by exactly one content row.
            ExecPrepared(del, QStringLiteral("Delete from SendSMS_Content_Excel where uSendSMS=?"), {id});
            ExecPrepared(ins,
                         QStringLiteral("Insert Into SendSMS_Content_Excel(uSendSMS,ExcelText) values (?,?)"),
                         {id, text});
            ++result.written;
        }
    });
    return result;
}

} // namespace ExcelGuide
