#pragma once

#include "SessionStore.h"
#include "link/LinkMessages.h"

#include <QString>

class LoginThrottle;
class PgLease;
class SessionStore;
struct ServerConfig;

// Answers one request of a connection, on that connection's database connection.
class CommandHandler
{
public:
    // db: the server's own role (logins, files, device tokens); console: the console role, which
    // runs the SQL that clients send.
    CommandHandler(PgLease &db, PgLease &console, SessionStore &sessions, const ServerConfig &config);
    LinkMessages::Answer handle(const LinkMessages::Request &request);
    // Failed logins of this connection wait as the throttle says; peer is the client's address.
    void setThrottle(LoginThrottle *throttle, const QString &peer)
    {
        m_throttle = throttle;
        m_peer = peer;
    }
    // The connection has shown a valid session (or logged in): its frames may be large from now on.
    bool hadSession() const { return m_hadSession; }
    // A token seen in a frame's first bytes: true (and a session from now on) when it is valid.
    bool showsSession(const QString &token);

    static QString LoginFailedText();
    static QString NotLoggedInText();
    static QString InfoText();
    static QByteArray RandomToken();
    static QString TokenHash(const QByteArray &token);
    static QString DummyHash();
    static QString QuotaText(qint64 quotaBytes);
    // A session's statements past the bound of MaxStatementsPerSession/MaxStatementsPerUser.
    static QString TooManyStatementsText();
    // One's own password changed without the right current one.
    static QString OldPasswordText();

private:
    LinkMessages::Answer login(const QVariant &data);
    LinkMessages::Answer deviceLogin(const QVariant &data);
    LinkMessages::Answer refuseLogin(const QString &userId);
    LinkMessages::Answer refuseBusy(const QString &userId);
    // On the throttle's hashing workers when there is a throttle; busy when they are full.
    bool checkPassword(const QString &password, const QString &hash, bool *busy);
    LinkMessages::Answer revokeDevice(const QVariant &data);
    MsgMap sessionAnswer(qint64 uniqid, const QString &userId, const QString &userName);
    LinkMessages::Answer sql(int index, const QVariant &data, const SessionStore::Session &session);
    // The user's own database role follows his rows; false (and logged) when it could not.
    bool syncRole(qint64 uniqid);
    LinkMessages::Answer putFile(const QByteArray &bytes, qint64 owner);
    LinkMessages::Answer getFile(const QString &name);
    LinkMessages::Answer deleteFile(const QString &name);
    LinkMessages::Answer setPassword(const QVariant &data, const SessionStore::Session &session);
    LinkMessages::Answer listDevices(const QVariant &data, const SessionStore::Session &session);
    LinkMessages::Answer revokeDevices(const QVariant &data, const SessionStore::Session &session);
    LinkMessages::Answer nextRuns(const QVariant &data);
    // Rights go by the user's row, never by the text of a user id.
    bool isAdmin(qint64 uniqid);
    // The row of a user id (0 when there is none, -1 when the database failed).
    qint64 userRow(const QString &userId);
    // "insert into T…" alone: the column T's new rows get their key from, else "".
    QString generatedKeyOf(const QString &statement);

    PgLease &m_db;
    PgLease &m_console;
    SessionStore &m_sessions;
    const ServerConfig &m_config;
    LoginThrottle *m_throttle = nullptr;
    QString m_peer;
    bool m_hadSession = false;
};
