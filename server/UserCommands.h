#pragma once

#include "SessionStore.h"
#include "link/LinkMessages.h"

class PgLease;

// The console's users and their privileges. The console's own SQL may only read them: every change
// goes through here, allowed to holders of the rights function (ADMIN always), by the session's row.
class UserCommands
{
public:
    UserCommands(PgLease &db, SessionStore &sessions);
    LinkMessages::Answer handle(int index, const QVariant &data, const SessionStore::Session &session);

    // Whether the row is an enabled user holding the function (ADMIN holds every one).
    bool holds(qint64 uniqid, int function);
    bool isAdmin(qint64 uniqid);
    // The row of a user id (0 when there is none, -1 when the database failed).
    qint64 userRow(const QString &userId);

    static constexpr int RightsFunction = 8870;

private:
    LinkMessages::Answer addUser(const QVariantList &args, const SessionStore::Session &session);
    LinkMessages::Answer renameUser(const QVariantList &args);
    LinkMessages::Answer enableUser(const QVariantList &args);
    LinkMessages::Answer deleteUser(const QVariantList &args);
    LinkMessages::Answer setPrivileges(const QVariantList &args);
    // The user id's row for a change; 0 with *refusal set when it cannot be changed so.
    qint64 target(const QString &userId, bool adminRefused, QString *refusal);
    // Sessions and device logins of a user that can no longer log in end now.
    void endLogins(qint64 uniqid);

    PgLease &m_db;
    SessionStore &m_sessions;
    qint64 m_changed = 0; // the user row whose rights the request changed
};
