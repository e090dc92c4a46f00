#pragma once

#include "console/ServerAccounts.h"

#include <QCoreApplication>
#include <QString>

class Prompt;

// Who is logged in to the corporate server, after a successful login; empty otherwise.
struct ServerLoginState
{
    bool connected = false;
    qint64 account = 0;
    QString serverName;
    QString userId;
    QString userName;
    qint64 userUniqid = 0;
    QString captionSuffix; // "-" + the server's information text
};
ServerLoginState &CurrentServerLogin();

// The login of the connection dialog and the command line: the server checks the password (or a
// saved device login) and answers a session; nothing of the password stays on this machine.
class ServerLogin
{
    Q_DECLARE_TR_FUNCTIONS(ServerLogin)
public:
    explicit ServerLogin(const QSqlDatabase &db);

    enum class Field { None, UserId, Password };
    // useSaved: log in with the connection's saved login (the password box was left as it was).
    // save: keep a saved login for this device. False after the refusal was shown.
    bool connect(const ServerAccount &account, const QString &userId, const QString &password, bool useSaved,
                 bool save, Prompt &prompt, Field *focus = nullptr);
    // Ends the session (and, with forget, revokes and forgets the saved login of the account).
    void disconnect(bool forget = false);
    // The fingerprint pinned by the last connect, when it was the connection's first.
    QString firstPin() const { return m_firstPin; }

private:
    ServerAccounts m_accounts;
    QSqlDatabase m_db;
    QString m_firstPin;
};
