/*
 * Keeps the project list, each project's messages and the stored current selection in the
 * database, and mirrors the selection into the TSMSCONFIG it holds by reference, so its owner sees
 * every change. Selection rows live in _SMSConfig; storeSelection, newProject and
 * ensureDefaultProject clear IsCurrent on the existing rows before marking or inserting the one
 * they want. Multi-statement changes run inside InTransaction. newProject, openProject and
 * deleteProject change the config only after the transaction returns, so a thrown SQL error leaves
 * the old selection in memory. Message captions for the menus are derived from a message's type
 * and text.
 */
#include "messaging/ProjectStore.h"

#include "data/Prompt.h"
#include "data/SqlHelpers.h"
#include "data/TextHelpers.h"

#include <QSqlQuery>
#include <QVariant>

ProjectStore::ProjectStore(const QSqlDatabase &db, TSMSCONFIG &config)
    : m_db(db)
    , m_config(config)
{
}

void ProjectStore::LoadSMSConfig()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // When several rows are marked current, order by Uniqid makes the oldest one win; with no
    // marked row the config is left exactly as it was.
    ExecSql(q, QStringLiteral("Select * from _SMSConfig where IsCurrent=1 order by Uniqid"));
    if (!q.next())
        return;
    m_config.phoneNumber = q.value(QStringLiteral("PhoneNumber")).toString().trimmed();
    m_config.password = q.value(QStringLiteral("Password")).toString().trimmed();
    m_config.rememberPassword = q.value(QStringLiteral("IsRememberPassword")).toInt() != 0;
    m_config.autoLogin = q.value(QStringLiteral("IsAutoLogin")).toInt() != 0;
    m_config.currentProject = q.value(QStringLiteral("uCurrentProject")).toInt();
    m_config.currentMessage = q.value(QStringLiteral("uCurrentSendSMS_Content")).toInt();
    // Releases the result set before QueryScalar runs its own query on the same connection.
    q.finish();
    // The stored message counts only if it belongs to the stored project: project 3 with message
    // 17 of project 5 finds no row, so the current message becomes 0.
    if (!QueryScalar(
             m_db, QStringLiteral("Select Uniqid From SendSMS_Content Where uSendProject=?\r\n And Uniqid=?"),
             {m_config.currentProject, m_config.currentMessage})
             .isValid())
        m_config.currentMessage = 0;
}

bool ProjectStore::ensureDefaultProject()
{
    // Only whether any row exists matters; the returned id itself is not used.
    if (QueryScalar(m_db, QStringLiteral("Select Uniqid from SendProject_SMS")).isValid())
        return false;
    InTransaction(m_db, [&] {
        QSqlQuery q(m_db);
        ExecSql(q, QStringLiteral("Insert Into SendProject_SMS(Tagname) Values (?)"), {defaultProjectName()});
        // lastInsertId is read from the query object that ran the insert, which is why this insert
        // goes through q rather than the connection.
        const int id = q.lastInsertId().toInt();
        ExecSql(m_db, QStringLiteral("Update _SMSConfig set IsCurrent=0"));
        ExecSql(m_db, QStringLiteral("Insert Into _SMSConfig (uCurrentProject) values (?)"), {id});
        m_config.currentProject = id;
        m_config.currentMessage = 0;
    });
    return true;
}

void ProjectStore::ensureCurrentProject(const QList<ProjectEntry> &projects)
{
    // With an empty list there is nothing to fall back to, and the selection is left as it is.
    if (projects.isEmpty())
        return;
    for (const ProjectEntry &p : projects)
        if (p.id == m_config.currentProject)
            return;
    // Example: current project 9 no longer exists and the list holds 2 and 5, so project 2 opens
    // with its lowest message, or with none.
    openProject(projects.first().id, projects.first().name);
}

QList<ProjectEntry> ProjectStore::projects() const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(q, QStringLiteral("Select Uniqid, Tagname from SendProject_SMS order by Uniqid"));
    QList<ProjectEntry> out;
    while (q.next())
        out << ProjectEntry {q.value(0).toInt(), q.value(1).toString()};
    return out;
}

QString ProjectStore::projectName(int id) const
{
    return QueryScalar(m_db, QStringLiteral("Select Tagname from SendProject_SMS where Uniqid=?"), {id})
        .toString();
}

int ProjectStore::newProject(const QString &name)
{
    // Returns 0 without touching the database or the config.
    if (name.isEmpty())
        return 0;
    int id = 0;
    InTransaction(m_db, [&] {
        QSqlQuery q(m_db);
        ExecSql(q, QStringLiteral("Insert Into SendProject_SMS(Tagname) Values (?)"), {name});
        id = q.lastInsertId().toInt();
        ExecSql(m_db, QStringLiteral("Update _SMSConfig set IsCurrent=0"));
        ExecSql(m_db, QStringLiteral("Insert Into _SMSConfig (uCurrentProject) values (?)"), {id});
    });
    // Set only after the transaction, so a failed insert keeps the previous project current in
    // memory.
    m_config.currentProjectName = name;
    m_config.currentProject = id;
    m_config.currentMessage = 0;
    return id;
}

void ProjectStore::openProject(int id, const QString &name)
{
    // 0 when the project has no message, and 0 is what then gets stored.
    const int message = firstMessageOf(id);
    // The stored selection names the message shown, so the next start opens the same one.
    InTransaction(m_db, [&] { storeSelection(id, message); });
    m_config.currentProject = id;
    m_config.currentProjectName = name;
    m_config.currentMessage = message;
}

void ProjectStore::renameProject(int id, const QString &name)
{
    ExecSql(m_db, QStringLiteral("Update SendProject_SMS Set Tagname=? Where Uniqid=?"), {name, id});
    // Renaming another project leaves the current name alone.
    if (id == m_config.currentProject)
        m_config.currentProjectName = name;
}

int ProjectStore::firstMessageOf(int project) const
{
    // The lowest Uniqid of the project; a project without messages gives an invalid value, which
    // converts to 0.
    return QueryScalar(
               m_db,
               QStringLiteral("Select Uniqid From SendSMS_Content Where uSendProject=? order by Uniqid"),
               {project})
        .toInt();
}

int ProjectStore::waitingCount() const
{
    // Counts the current project's recipient rows whose Status is anything but 1.
    return QueryScalar(m_db,
                       QStringLiteral("Select count(*) From SendSMS Where uSendProject=? and Status<>1"),
                       {m_config.currentProject})
        .toInt();
}

void ProjectStore::storeSelection(int project, int message)
{
    // Reuses a row that already names the project, preferring the one marked current, so repeated
    // opens add no rows. Example: rows 4 (project 2, unmarked) and 7 (project 2, marked) give row
    // 7.
    const QVariant row = QueryScalar(
        m_db,
        QStringLiteral(
            "Select Uniqid from _SMSConfig where uCurrentProject=? order by IsCurrent desc, Uniqid"),
        {project});
    // Clearing every mark first leaves exactly one marked row after the update or the insert
    // below.
    ExecSql(m_db, QStringLiteral("Update _SMSConfig set IsCurrent=0 where IsCurrent<>0"));
    if (row.isValid())
        ExecSql(m_db,
                QStringLiteral("Update _SMSConfig Set IsCurrent=1,uCurrentSendSMS_Content=? Where Uniqid=?"),
                {message, row});
    else
        ExecSql(
            m_db,
            QStringLiteral(
                "Insert Into _SMSConfig (uCurrentProject,uCurrentSendSMS_Content,IsCurrent) values (?,?,1)"),
            {project, message});
}

ProjectStore::DeleteOutcome ProjectStore::deleteProject(int id, const QString &caption, Prompt &prompt)
{
    // With one project left (or none), the delete is refused before the user is asked anything.
    if (QueryScalar(m_db, QStringLiteral("Select Count(*) as iCNT From SendProject_SMS")).toInt() <= 1) {
        prompt.warning(tr("提示"), tr("无法删除该消息方案，至少要存在个消息方案."));
        return DeleteOutcome::Refused;
    }
    if (!prompt.question(tr("提示"), tr("是否要删除消息方案 \"") + caption + QStringLiteral("\" ?")))
        return DeleteOutcome::Cancelled;

    // The transaction fills a copy; m_config takes it only after the commit, so a thrown error
    // leaves the selection untouched.
    TSMSCONFIG next = m_config;
    InTransaction(m_db, [&] {
        // Messages and recipient rows go first, then the project, then every selection row that
        // named it.
        ExecSql(m_db, QStringLiteral("Delete From SendSMS_Content where uSendProject=?"), {id});
        ExecSql(m_db, QStringLiteral("Delete From SendSMS where uSendProject=?"), {id});
        ExecSql(m_db, QStringLiteral("Delete from SendProject_SMS where Uniqid=?"), {id});
        ExecSql(m_db, QStringLiteral("Delete From _SMSConfig where uCurrentProject=?"), {id});
        const QVariant first =
            QueryScalar(m_db, QStringLiteral("Select Uniqid From SendProject_SMS order by Uniqid"));
        // No project left: the selection becomes 0 and nothing is stored.
        if (!first.isValid()) {
            next.currentProject = 0;
            next.currentMessage = 0;
        } else if (id == m_config.currentProject) {
            next.currentProject = first.toInt();
            next.currentProjectName = projectName(next.currentProject);
            next.currentMessage = firstMessageOf(next.currentProject);
        }
        if (next.currentProject != 0)
            storeSelection(next.currentProject, next.currentMessage);
    });
    m_config = next;
    return DeleteOutcome::Deleted;
}

ProjectStore::DeleteOutcome ProjectStore::deleteMessage(int id, Prompt &prompt, const QString &question,
                                                        bool *currentKept)
{
    if (!prompt.question(tr("提示"), question.isEmpty() ? tr("是否删除所选消息?") : question))
        return DeleteOutcome::Cancelled;
    // A single statement, with no transaction and no check that the message belongs to the current
    // project.
    ExecSql(m_db, QStringLiteral("Delete From SendSMS_Content where Uniqid=?"), {id});
    // Example: messages 10 and 12 with 12 current. Deleting 12 makes 10 current; deleting 15 keeps
    // 12; deleting the only message leaves 0.
    const int first = firstMessageOf(m_config.currentProject);
    if (first == 0)
        m_config.currentMessage = 0;
    else if (id == m_config.currentMessage)
        m_config.currentMessage = first;
    // True whenever some message other than the deleted one is current afterwards, including one
    // just chosen as a replacement; false only when no message is current.
    const bool kept = m_config.currentMessage != 0 && m_config.currentMessage != id;
    if (kept)
        ExecSql(m_db, QStringLiteral("Update _SMSConfig Set uCurrentSendSMS_Content=? where IsCurrent=1"),
                {m_config.currentMessage});
    else
        ExecSql(m_db, QStringLiteral("Update _SMSConfig Set uCurrentSendSMS_Content=0 where IsCurrent=1"));
    if (currentKept)
        *currentKept = kept;
    return DeleteOutcome::Deleted;
}

QString ProjectStore::messageCaption(int msgType, int imageType, const QString &title, const QString &text)
{
    // A menu item shows one line: line breaks of the text become blanks.
    const auto cut = [](QString s) {
        // \r\n is replaced before \n so that one Windows line break becomes a single blank, not
        // two.
        s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The ellipsis is appended even when the text is shorter than 32 characters.
        return SafeLeft(s, 32) + QStringLiteral("...");
    };
    QString caption;
    // Type 0 and any unknown type fall through to the plain-text caption.
    switch (msgType) {
    case 1:
        caption = tr("[图文]-") + cut(title);
        break;
    case 2:
        caption = tr("[图文HTML]-") + cut(title);
        break;
    case 3:
        // Image type 1 and 2 have their own labels; every other value is captioned as text turned
        // into an image.
        caption = (imageType == 1       ? tr("[图片]-指定图片:")
                       : imageType == 2 ? tr("[图片]-向导图片:")
                                        : tr("[图片]-文字转图片:"))
            + cut(text);
        break;
    case 4:
        caption = tr("[文件]:") + cut(text);
        break;
    default:
        caption = tr("[文本]-") + cut(text);
        break;
    }
    return caption;
}

QList<MessageEntry> ProjectStore::messages(OperatingMode mode) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    QString sql = QStringLiteral(
        "Select MsgType,Title,ContentText,ImageType,Uniqid from SendSMS_Content Where uSendProject=?");
    // In PersonalWeChat mode only messages of type 0 are listed.
    if (mode == OperatingMode::PersonalWeChat)
        sql += QStringLiteral(" and MsgType=0");
    ExecSql(q, sql + QStringLiteral(" order by Uniqid"), {m_config.currentProject});
    QList<MessageEntry> out;
    while (q.next()) {
        MessageEntry e;
        e.msgType = q.value(0).toInt();
        e.imageType = q.value(3).toInt();
        e.id = q.value(4).toInt();
        e.caption = messageCaption(e.msgType, e.imageType, q.value(1).toString(), q.value(2).toString());
        out << e;
    }
    return out;
}

void ProjectStore::openMessage(int id)
{
    // Memory changes first; the marked _SMSConfig row records the choice for the next start.
    m_config.currentMessage = id;
    ExecSql(m_db, QStringLiteral("Update _SMSConfig Set uCurrentSendSMS_Content=? Where IsCurrent=1"), {id});
}
