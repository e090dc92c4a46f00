/*
 * Reads and writes recipient rows (SendSMS) and their extra-content rows (SendSMS_Content_Excel)
 * for any project, plus project names (SendProject_SMS) and directory names (wx_userlist,
 * wx_department). Each function runs its own statements through ExecSql or QueryScalar on the
 * given handle. clearPending and checkAgain each run their statements inside one InTransaction
 * call. Wherever a query splits a project's rows, Status 1 counts as sent and every other status
 * as pending.
 */
#include "messaging/RecipientStore.h"

#include "data/SqlError.h"
#include "data/SqlHelpers.h"
#include "messaging/ProjectStore.h"

#include <QSqlQuery>

namespace RecipientStore {

int findProject(const QSqlDatabase &db, const QString &name)
{
    // When several projects share a name, the one with the lowest Uniqid is chosen.
    return QueryScalar(
               db,
               QStringLiteral("select Uniqid from SendProject_SMS where Tagname=? order by Uniqid limit 1"),
               {name})
        .toInt();
}

int createProject(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    ExecSql(q, QStringLiteral("Insert Into SendProject_SMS(Tagname) Values (?)"), {name});
    return q.lastInsertId().toInt();
}

int addRecipient(const QSqlDatabase &db, int project, const QString &name, const QString &fxUserId,
                 const QString &address, const QString &extra)
{
    QSqlQuery q(db);
    // The row is stored checked (Tag=1) and not sent (Status=0). The name is trimmed because sends
    // look a recipient up by its trimmed name.
    ExecSql(
        q,
        QStringLiteral("Insert Into SendSMS(uSendProject,Name,FxUserId,PhoneNumber,CurrentType,Tag,Status) "
                       "values (?,?,?,?,0,1,0)"),
        {project, name.trimmed(), fxUserId, address});
    const int id = q.lastInsertId().toInt();
    // An empty extra adds no content row, so extraContent answers "" for this recipient.
    if (!extra.isEmpty())
        ExecSql(db, QStringLiteral("Insert Into SendSMS_Content_Excel(uSendSMS,ExcelText) values (?,?)"),
                {id, extra});
    return id;
}

int clearPending(const QSqlDatabase &db, int project)
{
    int n = 0;
    InTransaction(db, [&] {
        // Content rows go first because the subquery finds them through the SendSMS rows. If the
        // next statement ran first, the subquery would match nothing and the content rows would
        // stay behind.
        ExecSql(db,
                QStringLiteral("Delete From SendSMS_Content_Excel Where uSendSMS in "
                               "(select Uniqid from SendSMS where uSendProject=? and Status<>1)"),
                {project});
        QSqlQuery q(db);
        ExecSql(q, QStringLiteral("delete from SendSMS where uSendProject=? and Status<>1"), {project});
        // Only SendSMS rows are counted, not their content rows.
        n = q.numRowsAffected();
    });
    return n;
}

int checkAgain(const QSqlDatabase &db, int project, const QStringList &userIds)
{
    int n = 0;
    InTransaction(db, [&] {
        QSqlQuery q(db);
        // With no ids, only unknown-outcome rows (Status 3) are checked again, and they are reset
        // to not sent.
        if (userIds.isEmpty()) {
            ExecSql(q, QStringLiteral("update SendSMS set Tag=1,Status=0 where uSendProject=? and Status=3"),
                    {project});
            n = q.numRowsAffected();
            return;
        }
        for (const QString &id : userIds) {
            // Each trimmed user id checks every non-sent row it names. A Status 3 row becomes 0,
            // while a failed row (2) keeps its status.
            ExecSql(
                q,
                QStringLiteral("update SendSMS set Tag=1,Status=case when Status=3 then 0 else Status end "
                               "where uSendProject=? and Status<>1 and trim(FxUserId)=?"),
                {project, id.trimmed()});
            // An id that matches no row sets n to -1 and throws, which ends the loop after earlier
            // ids were already updated.
            if (q.numRowsAffected() == 0) {
                n = -1;
                throw SqlError(QStringLiteral("no pending recipient ") + id);
            }
            // A user id shared by several rows adds all of them.
            n += q.numRowsAffected();
        }
    });
    return n;
}

Member member(const QSqlDatabase &db, const QString &corpId, const QString &userId)
{
    QSqlQuery q(db);
    // The user id is trimmed before the lookup. Both fields stay empty when no row matches.
    ExecSql(q,
            QStringLiteral(
                "select name, userid from wx_userlist where isdel=0 and corpid=? and userid=? limit 1"),
            {corpId, userId.trimmed()});
    Member m;
    if (q.next()) {
        m.name = q.value(0).toString();
        m.userId = q.value(1).toString();
    }
    return m;
}

QString memberName(const QSqlDatabase &db, const QString &corpId, const QString &userId)
{
    return QueryScalar(
               db,
               QStringLiteral("select name from wx_userlist where isdel=0 and corpid=? and userid=? limit 1"),
               {corpId, userId})
        .toString();
}

QString departmentName(const QSqlDatabase &db, const QString &corpId, const QString &id)
{
    // The id is converted with toLongLong, so a non-numeric id becomes 0.
    return QueryScalar(
               db,
               QStringLiteral("select name from wx_department where isdel=0 and corpid=? and id=? limit 1"),
               {corpId, id.toLongLong()})
        .toString();
}

} // namespace RecipientStore

QString RecipientStore::extraContent(const QSqlDatabase &db, int sendSmsId)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ExecSql(q, QStringLiteral("Select ExcelText from SendSMS_Content_Excel Where uSendSMS=? order by Uniqid"),
            {sendSmsId});
    QString text;
    // Rows are joined in Uniqid order with no separator between them.
    while (q.next())
        text += q.value(0).toString();
    return text;
}

int RecipientStore::findRecipient(const QSqlDatabase &db, int project, const QString &key, QList<int> *ids)
{
    bool numeric = false;
    const int rowId = key.toInt(&numeric);
    // A numeric key counts as a row id only when that row belongs to this project. Otherwise it
    // goes on to the user-id and name lookups.
    if (numeric
        && QueryScalar(db, QStringLiteral("select count(*) from SendSMS where uSendProject=? and Uniqid=?"),
                       {project, rowId})
               .toInt())
        return rowId;
    // Name is tried only when no FxUserId matched. For example, a key that is both one member's
    // user id and another's name finds the member.
    for (const char *column : {"FxUserId", "Name"}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Exact, case and all: a recipient is never taken for another.
        ExecSql(q,
                QStringLiteral(
                    "select Uniqid, %1 from SendSMS where uSendProject=? and trim(%1)=? order by Uniqid")
                    .arg(QLatin1String(column)),
                {project, key.trimmed()});
        QList<int> found;
        while (q.next())
            if (q.value(1).toString().trimmed() == key.trimmed())
                found << q.value(0).toInt();
        if (found.size() == 1)
            return found.first();
        // Several matches answer -1, and they are copied out only when ids is non-null.
        if (found.size() > 1) {
            if (ids)
                *ids = found;
            return -1;
        }
    }
    return 0;
}

QList<RecipientStore::ProjectCounts> RecipientStore::projectsWithCounts(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Each project gets two correlated counts, pending (Status<>1) and sent (Status=1). A project
    // with no recipients shows 0 and 0.
    ExecSql(q,
            QStringLiteral("select p.Uniqid,p.Tagname,(select count(*) from SendSMS s where s.uSendProject="
                           "p.Uniqid and s.Status<>1),(select count(*) from SendSMS s where s.uSendProject="
                           "p.Uniqid and s.Status=1) from SendProject_SMS p order by p.Uniqid"));
    QList<ProjectCounts> out;
    while (q.next())
        out << ProjectCounts {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                              q.value(3).toInt()};
    return out;
}

int RecipientStore::currentMessage(const QSqlDatabase &db, int project)
{
    // Rows with IsCurrent set sort ahead of the rest, and ties are ordered by Uniqid.
    return QueryScalar(
               db,
               QStringLiteral("select uCurrentSendSMS_Content from _SMSConfig where uCurrentProject=? "
                              "order by IsCurrent desc, Uniqid"),
               {project})
        .toInt();
}

QList<MessageEntry> RecipientStore::messagesOf(const QSqlDatabase &db, int project)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ExecSql(q,
            QStringLiteral("select Uniqid,msgtype,imagetype,Title,ContentText from SendSMS_Content where "
                           "uSendProject=? order by Uniqid"),
            {project});
    QList<MessageEntry> out;
    // The caption comes from ProjectStore::messageCaption, built from msgtype, imagetype, title
    // and text.
    while (q.next())
        out << MessageEntry {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                             ProjectStore::messageCaption(q.value(1).toInt(), q.value(2).toInt(),
                                                          q.value(3).toString(), q.value(4).toString())};
    return out;
}

QString RecipientStore::recipientName(const QSqlDatabase &db, int sendSmsId)
{
    return QueryScalar(db, QStringLiteral("select Name from SendSMS where Uniqid=?"), {sendSmsId})
        .toString()
        .trimmed();
}
