#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct MessageEntry;

// Recipient rows of any project (not only the current one), for the command line.
namespace RecipientStore {
// The project of this name, 0 when there is none.
int findProject(const QSqlDatabase &db, const QString &name);
int createProject(const QSqlDatabase &db, const QString &name);
// A checked, not-sent recipient; its extra content when given. Answers the new id. Callers adding
// several wrap them in one transaction.
int addRecipient(const QSqlDatabase &db, int project, const QString &name, const QString &fxUserId,
                 const QString &address, const QString &extra);
// What the pending list's clear does: every pending row (not sent, failed, unknown outcome) and its
// extra content go; the sent ones stay with theirs.
int clearPending(const QSqlDatabase &db, int project);
// Checks pending recipients again: those of unknown outcome (no user ids), or those of these user
// ids. Answers how many, -1 when a user id names no pending recipient.
int checkAgain(const QSqlDatabase &db, int project, const QStringList &userIds);
// A member of the local directory by user id (WeCom ids compare without case), with the id as the
// directory spells it; empty when unknown.
struct Member
{
    QString name;
    QString userId;
};
Member member(const QSqlDatabase &db, const QString &corpId, const QString &userId);
// The name of a member (user id) or department (id) in the local directory; "" when unknown.
QString memberName(const QSqlDatabase &db, const QString &corpId, const QString &userId);
QString departmentName(const QSqlDatabase &db, const QString &corpId, const QString &id);
// The extra content of a recipient, its rows joined in order.
QString extraContent(const QSqlDatabase &db, int sendSmsId);
// A recipient of a project named by its row id, user id or name (in that order); 0 when none
// matches, -1 when the name is shared by several (ids then holds them).
int findRecipient(const QSqlDatabase &db, int project, const QString &key, QList<int> *ids = nullptr);
// Every project, in id order, with how many of its recipients are pending and how many were sent.
struct ProjectCounts
{
    int id = 0;
    QString name;
    int pending = 0;
    int sent = 0;
};
QList<ProjectCounts> projectsWithCounts(const QSqlDatabase &db);
// The project's current message, 0 when it has none.
int currentMessage(const QSqlDatabase &db, int project);
// The project's messages in id order, each with the caption the menus show.
QList<MessageEntry> messagesOf(const QSqlDatabase &db, int project);
// A recipient's name, trimmed; "" when there is no such row.
QString recipientName(const QSqlDatabase &db, int sendSmsId);
} // namespace RecipientStore
