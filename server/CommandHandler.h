#pragma once

#include "link/LinkMessages.h"

#include <QString>

class PgConnection;
class SessionStore;
struct ServerConfig;

// Answers one request of a connection, on that connection's database connection.
class CommandHandler
{
public:
    CommandHandler(PgConnection &db, SessionStore &sessions, const ServerConfig &config);
    LinkMessages::Answer handle(const LinkMessages::Request &request);

    static QString LoginFailedText();
    static QString NotLoggedInText();
    static QString InfoText();
    static QByteArray RandomToken();
    static QString TokenHash(const QByteArray &token);

private:
    LinkMessages::Answer login(const QVariant &data);
    LinkMessages::Answer deviceLogin(const QVariant &data);
    LinkMessages::Answer revokeDevice(const QVariant &data);
    MsgMap sessionAnswer(qint64 uniqid, const QString &userId, const QString &userName);
    LinkMessages::Answer sql(int index, const QString &statement);
    LinkMessages::Answer putFile(const QByteArray &bytes);
    LinkMessages::Answer getFile(const QString &name);
    LinkMessages::Answer setPassword(const QVariant &data, const QString &sessionUser);
    // "insert into T…" alone: the column T's new rows get their key from, else "".
    QString generatedKeyOf(const QString &statement);

    PgConnection &m_db;
    SessionStore &m_sessions;
    const ServerConfig &m_config;
};
