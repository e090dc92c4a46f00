/*
 * Carries out the recipient-list commands of a project session, without any view. Most commands
 * first ask the session whether a run is idle, then confirm with the user through a Prompt. They
 * then write SendSMS and SendSMS_Content_Excel rows, putting several statements in one
 * InTransaction, and only after that change the session's pending or sent RecipientListModel. The
 * private list(kind) lets one body of code serve both lists. moveBetweenLists is shared by the
 * four status commands. Commands that change which recipients a list holds end by emitting
 * recipientsChanged on the session. Address-book lookups and export to a text or CSV file sit
 * beside them and only read.
 */
#include "messaging/RecipientCommands.h"

#include "messaging/RecipientStore.h"

#include "contacts/ContactNode.h"
#include "data/Csv.h"
#include "data/Prompt.h"
#include "data/RandomHelpers.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "link/TextError.h"
#include "messaging/MessageContent.h"
#include "messaging/ProjectSession.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QUrl>

namespace {
// Builds the text of an SQL IN list from the items' numeric ids, with a trailing 0 so the list is
// never empty: ids 5 and 9 give "5,9,0", and no items give "0".
QString IdList(const QList<RecipientItem> &items)
{
    QStringList ids;
    ids.reserve(items.size() + 1);
    for (const RecipientItem &i : items)
        ids << QString::number(i.id);
    ids << QStringLiteral("0");
    return ids.join(QLatin1Char(','));
}

} // namespace

// Holds a reference to the session, so the session must outlive this object; m_db is the
// connection every query here uses.
RecipientCommands::RecipientCommands(ProjectSession &session)
    : m_session(session)
    , m_db(session.database())
{
}

RecipientListModel &RecipientCommands::list(Kind kind) const
{
    // Dereferences the session's model pointers without a check, so both models must exist.
    return kind == Kind::Pending ? *m_session.pendingModel() : *m_session.sentModel();
}

bool RecipientCommands::checkIdle(Prompt &prompt) const
{
    return m_session.checkIdle(prompt);
}

void RecipientCommands::reloadSession()
{
    // Only emits the session's signal; any reloading is done by whatever is connected to it.
    emit m_session.recipientsChanged();
}

int RecipientCommands::AddListItem(const QString &line, const QString &fxUserId)
{
    // This method takes no Prompt, so the refusal is shown through Prompt::instance(); it returns
    // 0 when a run is in progress.
    if (!m_session.checkIdle(Prompt::instance()))
        return 0;
    // The line is split at its first tab. "Li\t13800" gives name "Li" and address "13800"; "Li"
    // alone gives an empty address. Only the name is trimmed.
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    RecipientItem item;
    item.name = (tab < 0 ? line : line.left(tab)).trimmed();
    item.address = tab < 0 ? QString() : line.mid(tab + 1);
    item.fxUserId = fxUserId;
    item.checked = true;
    QSqlQuery q(m_db);
    // The row is stored checked (Tag 1) and unsent (Status 0). It is written before the model
    // changes so that the item carries the id the database assigned.
    ExecSql(
        q,
        QStringLiteral("Insert Into SendSMS(uSendProject,Name,FxUserId,PhoneNumber,CurrentType,Tag,Status) "
                       "values (?,?,?,?,0,1,0)"),
        {m_session.currentProject(), item.name, fxUserId, item.address});
    item.id = q.lastInsertId().toInt();
    m_session.pendingModel()->appendItems({item});
    reloadSession();
    return item.id;
}

int RecipientCommands::addFromTree(const ContactNode &node)
{
    // Departments get the "dept." prefix on their department id, and members use their user id.
    const QString id = node.IsDepartment ? QStringLiteral("dept.") + node.DepartmentId : node.UserId;
    return AddListItem(node.Caption.trimmed(), id);
}

bool RecipientCommands::removeSelected(Kind kind, const QList<int> &rows, Prompt &prompt)
{
    // Returns false, without asking anything, when a run is in progress or nothing is selected.
    if (!m_session.checkIdle(prompt))
        return false;
    if (rows.isEmpty()) {
        prompt.warning(tr("提示"), tr("请选择收信人."));
        return false;
    }
    const QString name = kind == Kind::Pending ? tr("待发列表") : tr("已发列表");
    if (!prompt.question(tr("提示"), tr("是否要删除<") + name + tr(">当前选中的收信人?")))
        return false;
    RecipientListModel &l = list(kind);
    // Rows are turned into ids before anything is deleted, because removing rows shifts the later
    // ones. The set also drops a row that is selected twice.
    QSet<int> ids;
    for (int r : rows)
        ids.insert(l.item(r).id);
    try {
        InTransaction(m_db, [&] {
            for (int id : std::as_const(ids)) {
                // The extra-content rows that point at the recipient go before the recipient row
                // itself.
                ExecSql(m_db, QStringLiteral("Delete From SendSMS_Content_Excel Where uSendSMS=?"), {id});
                ExecSql(m_db, QStringLiteral("delete from SendSMS where Uniqid=?"), {id});
            }
        });
    } catch (const TextError &e) {
        // On a TextError the models are left as they were, because removeIds is reached only after
        // the transaction succeeds.
        prompt.error(tr("错误"), tr("数据出现异常，错误代码:\r\n") + e.text());
        return false;
    }
    l.removeIds(ids);
    reloadSession();
    return true;
}

void RecipientCommands::checkAll(bool checked, Prompt &prompt)
{
    // No idle check here. Unchecking never asks a question. Checking leaves status-3 items out
    // (see setAllChecked); then, if any exist, the user is asked. With 10 items of which 2 are
    // unknown, 8 are checked and the question names 2.
    RecipientListModel &l = list(Kind::Pending);
    l.setAllChecked(checked);
    const int unknown = checked ? l.unknownCount() : 0;
    if (unknown > 0
        && prompt.question(tr("提示"),
                           tr("%1 位收信人的发送结果未知(请求已发出但没有得到回答,可能已经收到).\r\n"
                              "是否也勾选它们,在下次发送时重新发送?")
                               .arg(unknown)))
        l.checkUnknown();
}

bool RecipientCommands::clearList(Kind kind, Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return false;
    if (!prompt.question(tr("提示"),
                         kind == Kind::Pending ? tr("是否要清空待发列表?") : tr("是否要清空已发列表?")))
        return false;
    RecipientListModel &l = list(kind);
    // The pending list holds the failed and the unknown ones too: all of them go, and only the
    // extra content of the rows that go.
    const QString which = kind == Kind::Pending ? QStringLiteral("Status<>1") : QStringLiteral("Status=1");
    // This transaction is not inside a try block, so a TextError it throws reaches the caller, and
    // the model is then not emptied.
    InTransaction(m_db, [&] {
        ExecSql(m_db,
                QStringLiteral("Delete From SendSMS_Content_Excel Where uSendSMS in "
                               "(select Uniqid from SendSMS where uSendProject=? and %1)")
                    .arg(which),
                {m_session.currentProject()});
        ExecSql(m_db, QStringLiteral("delete from SendSMS where uSendProject=? and %1").arg(which),
                {m_session.currentProject()});
    });
    l.setItems({});
    reloadSession();
    return true;
}

bool RecipientCommands::clearExtra(Kind kind, Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return false;
    const QString text = kind == Kind::Pending ? tr("是否清除<待发列表>中所有收信人的'附加消息内容'？")
                                               : tr("是否清除<已发列表>中所有收信人的'附加消息内容'？");
    if (!prompt.question(tr("提示"), text))
        return false;
    RecipientListModel &l = list(kind);
    // Deletes by the ids of the items the model currently holds; IdList turns an empty list into
    // "in (0)".
    InTransaction(m_db, [&] {
        ExecSql(m_db,
                QStringLiteral("Delete From SendSMS_Content_Excel where uSendSMS in (%1)")
                    .arg(IdList(l.items())));
    });
    // No reloadSession, because the recipients themselves stay.
    l.clearAllExtra();
    return true;
}

// There is no idle check or question here, because the public status commands do both. Rows must
// be valid indexes of the source list.
void RecipientCommands::moveBetweenLists(Kind from, const QList<int> &rows, bool all)
{
    RecipientListModel &source = list(from);
    // Moving from the sent list goes to pending, and moving from the pending list goes to sent.
    const bool toPending = from == Kind::Sent;
    QList<RecipientItem> moved;
    QSet<int> ids;
    if (all) {
        moved = source.items();
    } else {
        for (int r : rows)
            moved << source.item(r);
    }
    for (const RecipientItem &i : std::as_const(moved))
        ids.insert(i.id);
    // Back to the pending list means not sent and checked again.
    InTransaction(m_db, [&] {
        // One UPDATE covers all moved ids. Returning to pending writes Status 0 and Tag 1. Going
        // to sent writes only Status 1 and leaves Tag as stored.
        ExecSql(m_db,
                QStringLiteral("update SendSMS set %1 where Uniqid in (%2)")
                    .arg(toPending ? QStringLiteral("Status=0,Tag=1") : QStringLiteral("Status=1"),
                         IdList(moved)));
    });
    // The in-memory copies are given the same values that were written, before they are appended
    // to the other list.
    for (RecipientItem &i : moved) {
        i.status = toPending ? 0 : 1;
        if (toPending)
            i.checked = true;
    }
    if (all)
        source.setItems({});
    else
        source.removeIds(ids);
    // Moved items go to the end of the target list, in the order they had in the source (for
    // selected rows, the order of rows).
    list(toPending ? Kind::Pending : Kind::Sent).appendItems(moved);
    reloadSession();
}

bool RecipientCommands::setAllUnsent(Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return false;
    // An empty sent list is refused before the user is asked anything.
    if (list(Kind::Sent).rowCount() == 0) {
        prompt.warning(tr("提示"), tr("<已发列表>中没有已发送的收信人."));
        return false;
    }
    if (!prompt.question(tr("提示"), tr("是否将<已发列表>所有收信人状态设为 \"未发送\"?")))
        return false;
    moveBetweenLists(Kind::Sent, {}, true);
    return true;
}

bool RecipientCommands::setSelectedUnsent(const QList<int> &rows, bool sentListActive, Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return false;
    // Refused when the sent list is not the active one, so rows of the pending list are never
    // moved by mistake.
    if (rows.isEmpty() || !sentListActive) {
        prompt.warning(tr("提示"), tr("请选择<已发短列表>的收信人."));
        return false;
    }
    moveBetweenLists(Kind::Sent, rows, false);
    return true;
}

bool RecipientCommands::setAllSent(Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return false;
    if (list(Kind::Pending).rowCount() == 0) {
        prompt.warning(tr("提示"), tr("<待发列表>中没有未发送的收信人."));
        return false;
    }
    if (!prompt.question(tr("提示"), tr("是否将<待发列表>所有收信人状态设为 \"已发送\"?")))
        return false;
    moveBetweenLists(Kind::Pending, {}, true);
    return true;
}

bool RecipientCommands::setSelectedSent(const QList<int> &rows, bool pendingListActive, Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return false;
    // Same guard as setSelectedUnsent, with the pending list as the one that must be active.
    if (rows.isEmpty() || !pendingListActive) {
        prompt.warning(tr("提示"), tr("请选择<待发列表>的收信人."));
        return false;
    }
    moveBetweenLists(Kind::Pending, rows, false);
    return true;
}

int RecipientCommands::moveToFront(int row, Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return -1;
    RecipientListModel &pending = list(Kind::Pending);
    if (row < 0 || row >= pending.rowCount()) {
        prompt.warning(tr("提示"), tr("请选择\"待发列表\"中的收信人."));
        return -1;
    }
    // Only the model's order changes; nothing is written to the database here. moveRow does
    // nothing when the row is already first.
    pending.moveRow(row, 0);
    return 0;
}

int RecipientCommands::moveToEnd(int row, Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return -1;
    RecipientListModel &pending = list(Kind::Pending);
    if (row < 0 || row >= pending.rowCount()) {
        prompt.warning(tr("提示"), tr("请选择\"待发列表\"中的收信人."));
        return -1;
    }
    // With 5 rows, row 2 moves to row 4, and 4 is returned.
    pending.moveRow(row, pending.rowCount() - 1);
    return pending.rowCount() - 1;
}

void RecipientCommands::sortPending(int column)
{
    if (!m_session.checkIdle(Prompt::instance()))
        return;
    // The flag flips before sorting, and it starts false, so the first call sorts ascending. The
    // flag is shared by all columns: sorting column A and then column B gives ascending and then
    // descending.
    m_sortAscending = !m_sortAscending;
    list(Kind::Pending).sortByColumn(column, m_sortAscending);
}

bool RecipientCommands::rename(Kind kind, int row, Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return false;
    RecipientListModel &l = list(kind);
    // A row out of range is refused silently, with no warning.
    if (row < 0 || row >= l.rowCount())
        return false;
    QString name = l.item(row).name.trimmed();
    // The dialog opens with the trimmed current name. Cancelling, or entering a blank name,
    // changes nothing. A non-blank name is stored as entered, untrimmed.
    if (!prompt.inputText(tr("修改收信人名称"), tr("收信人名称:             "), name)
        || name.trimmed().isEmpty())
        return false;
    ExecSql(m_db, QStringLiteral("Update SendSMS Set Name=? where Uniqid=?"), {name, l.item(row).id});
    l.setName(row, name);
    return true;
}

QString RecipientCommands::exportLine(const RecipientItem &item, Kind)
{
    // Status, the seven sub-items of the original list: name, two hidden, extra, one empty, id, id.
    const QString id = QString::number(item.id);
    // For an unsent item with id 42, name "Li" and no extra content, this gives the status text
    // followed by ",Li,,,,,42,42". Fields are joined with commas as they are.
    return QStringList {RecipientListModel::statusText(item),
                        item.name,
                        QString(),
                        QString(),
                        item.extra.trimmed(),
                        QString(),
                        id,
                        id}
        .join(QLatin1Char(','));
}

bool RecipientCommands::exportList(Kind kind, Prompt &prompt, QString *savedFile)
{
    RecipientListModel &l = list(kind);
    const bool pending = kind == Kind::Pending;
    // No idle check, because exporting only reads the model.
    if (l.rowCount() == 0) {
        prompt.warning(tr("提示"),
                       pending ? tr("”待发列表“中无任何内容可导出") : tr("”已发列表“中无任何内容可导出"));
        return false;
    }
    const QString file = prompt.saveFile(tr("导出"), tr("文本文件 (*.txt);;CSV (UTF-8) (*.csv)"),
                                         pending ? tr("待发列表清单.txt") : tr("已发列表清单.txt"));
    // An empty file name means the user cancelled the dialog.
    if (file.isEmpty())
        return false;
    QByteArray bytes;
    // CSV is chosen by the file's extension, whatever filter was selected in the dialog. It has a
    // header row, then one line per item that also includes the account (fxUserId).
    if (file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        QString text =
            CsvLine({tr("状态"), tr("收信人名称"), tr("帐号"), tr("附加消息内容"), QStringLiteral("id")});
        for (const RecipientItem &i : l.items())
            text += CsvLine(
                {RecipientListModel::statusText(i), i.name, i.fxUserId, i.extra, QString::number(i.id)});
        bytes = CsvBytes(text);
    } else {
        QString text;
        for (const RecipientItem &i : l.items())
            text += exportLine(i, kind) + QStringLiteral("\r\n");
        // The text form is written in the code page of the original (GBK, a superset of it).
        QStringEncoder gbk("GB18030");
        bytes = gbk.encode(text);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any existing file intact. A short write also counts as a failure.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        prompt.error(tr("错误"), tr("导出失败: ") + out.errorString());
        return false;
    }
    // Set only after a successful write.
    if (savedFile)
        *savedFile = file;
    if (prompt.question(tr("提示"),
                        pending ? tr("导出“待发列表”完成,是否现在打开文件存放的目录?")
                                : tr("导出“已发列表”完成,是否现在打开文件存放的目录?")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    return true;
}

QString RecipientCommands::extraContent(int id) const
{
    return RecipientStore::extraContent(m_db, id);
}

void RecipientCommands::saveExtraContent(int id, const QString &text)
{
    // The recipient's rows are replaced by a single row holding the whole text. The delete and the
    // insert run in one transaction, so no stored state has rows from both.
    InTransaction(m_db, [&] {
        ExecSql(m_db, QStringLiteral("Delete From SendSMS_Content_Excel Where uSendSMS=?"), {id});
        ExecSql(m_db, QStringLiteral("Insert Into SendSMS_Content_Excel(uSendSMS,ExcelText) values (?,?)"),
                {id, text});
    });
    // Updates whichever list holds the id; rowOfId returns -1 for the list that does not.
    for (Kind k : {Kind::Pending, Kind::Sent}) {
        const int row = list(k).rowOfId(id);
        if (row >= 0)
            list(k).setExtra(row, text);
    }
}

int RecipientCommands::distributeAtRandom(const QStringList &texts)
{
    if (!m_session.checkIdle(Prompt::instance()))
        return 0;
    RecipientListModel &pending = list(Kind::Pending);
    // No texts, or no pending recipients, gives 0 with nothing written.
    if (texts.isEmpty() || pending.rowCount() == 0)
        return 0;
    QList<QString> chosen;
    InTransaction(m_db, [&] {
        QSqlQuery del(m_db);
        QSqlQuery ins(m_db);
        // The two prepared queries are reused for every recipient. Each recipient gets an index
        // drawn by RandomInt between 0 and size−1, so the same text can go to several recipients.
        for (const RecipientItem &i : pending.items()) {
            // Phrases may come from a download: text, never picture or file tags.
            const QString text = InertTags(texts.at(RandomInt(0, int(texts.size()) - 1)));
            ExecPrepared(del, QStringLiteral("Delete From SendSMS_Content_Excel Where uSendSMS=?"), {i.id});
            ExecPrepared(ins,
                         QStringLiteral("Insert Into SendSMS_Content_Excel(uSendSMS,ExcelText) values (?,?)"),
                         {i.id, text});
            chosen << text;
        }
    });
    // chosen follows the pending list's row order, so its index is the row. The models change only
    // after InTransaction has returned.
    for (int row = 0; row < chosen.size(); ++row)
        pending.setExtra(row, chosen.at(row));
    return int(chosen.size());
}

int RecipientCommands::pendingCount() const
{
    return m_session.pendingModel()->rowCount();
}

QStringList RecipientCommands::addressBook() const
{
    QSqlQuery q(m_db);
    // Every entry, in Uniqid order.
    ExecSql(q, QStringLiteral("Select Name,EmailAddress from AddressBook order by Uniqid"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString();
    return out;
}

QStringList RecipientCommands::lookup(const QString &text) const
{
    QStringList out;
    if (text.isEmpty())
        return out;
    QSqlQuery q(m_db);
    // A literal prefix: the user's % and _ are characters, not patterns.
    QString prefix = text;
    // Backslashes are doubled first, so the escapes added for % and _ are not doubled again.
    // "50%_" becomes "50\%\_", and then the appended % makes it a prefix match.
    prefix.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    ExecSql(q,
            QStringLiteral("Select Name,EmailAddress from AddressBook Where Name like ? escape '\\' "
                           "or EmailAddress like ? escape '\\'"),
            {prefix + QLatin1Char('%'), prefix + QLatin1Char('%')});
    while (q.next())
        out << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString();
    return out;
}

QString RecipientCommands::searchEnter(const QString &text, Prompt &prompt)
{
    const QString t = text.trimmed();
    // Blank input returns the text unchanged and adds nothing.
    if (t.isEmpty())
        return text;
    QSqlQuery q(m_db);
    // Matches the address exactly, and binds the untrimmed text, not t.
    ExecSql(q, QStringLiteral("Select Name,EmailAddress,Uniqid From AddressBook where EmailAddress=?"),
            {text});
    if (q.next()) {
        // A known address is added under its address-book name, and the box keeps its text.
        AddListItem(q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString());
        return text;
    }
    if (!prompt.question(tr("提示"), tr("名称: ") + t + tr(" 不在通讯簿中,是否要添加至待发列表?")))
        return text;
    // If the user agrees, the trimmed text is used as both name and address, and the returned ""
    // clears the box.
    AddListItem(t + QLatin1Char('\t') + t);
    return QString();
}
