#pragma once

#include "link/RemoteDataSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The server address the login set, and the session token of the logged-in user. Written at login only.
struct RemoteServer
{
    QString host;
    quint16 port = 8181;
    QString token;
    bool tls = false;
    QString pin; // the server certificate's SHA-256 fingerprint; empty: take the first one seen
    QString seenPin; // what the last TLS connection saw
    QString caFile; // a CA that signs the server's certificate: verified instead of pinned
};
RemoteServer CurrentRemoteServer();
// Plain TCP, as old servers and the tests speak it, until SetRemoteTls says otherwise.
void SetRemoteServer(const QString &host, quint16 port);
void SetRemoteTls(bool tls, const QString &pin, const QString &caFile = QString());
void SetRemoteToken(const QString &token);
// The server's answer to a request whose session it does not know.
QString RemoteNoSessionText();
// How a lost session is renewed without asking (the saved login of this device): called once when
// the server answers RemoteNoSessionText(), the request then repeated; it answers the new session
// token, "" when it failed (then it is not tried again). Empty: no renewal.
void SetRemoteRenewal(std::function<QString()> renew);

// The helpers every console window uses; each opens its own connection. Errors (server messages,
// framing, sockets) are thrown as RemoteError; a false answer without a message gives the fallback.
std::optional<RemoteDataSet> remote_query(const QString &sql); // fallback: nullopt
qint64 remote_exec(const QString &sql); // fallback: 0
QString remote_scalar(const QString &sql); // fallback: ""
qint64 remote_count(const QString &table, const QString &condition); // fallback: -1
QString remote_command(int index); // -2 text, 0 the first column
QString remote_put_file(const QByteArray &bytes); // the stored name; fallback ""
QByteArray remote_get_file(const QString &name); // fallback: empty
// Removes a stored file that no template uses any more; false when the server kept it.
bool remote_delete_file(const QString &name);
QString remote_param_get(const QString &numbers); // "81,82": bare value or <NM>v</NM>…
void remote_param_set(int nm, const QString &value);

// The statements of a text, at its top-level semicolons (quotes, comments and dollar-quoted bodies
// kept whole); empty ones left out. A text of several is sent as their list.
QStringList SplitStatements(const QString &sql);

// The statement remote_param_set sends (PostgreSQL).
QString RemoteParamSetSql(int nm, const QString &value);

// The session: login answers the token and the user's details, and remembers the token.
struct RemoteLogin
{
    QString token;
    QString deviceToken; // a saved login for this device, when asked for
    qint64 uniqid = 0;
    QString userName;
    QString info;
};
// saveDevice asks the server for a device token that logs in later without the password.
RemoteLogin remote_login(const QString &userId, const QString &password, bool saveDevice = false);
RemoteLogin remote_login_device(const QString &userId, const QString &deviceToken);
// The saved login stops working on the server.
void remote_revoke_device(const QString &userId, const QString &deviceToken);
void remote_logout();
// Ends the user's saved logins and other sessions as well. One's own password needs the current one
// besides.
void remote_set_password(const QString &userId, const QString &newPassword,
                         const QString &currentPassword = QString());
// The saved logins in force: columns device, userid, username, createtime, lastuse. userId "" asks
// for every user's (ADMIN) or one's own.
RemoteDataSet remote_list_devices(const QString &userId);
// Ends the user's saved login device (0: all of them); answers how many ended.
qint64 remote_revoke_devices(const QString &userId, qint64 device);

// Users and their privileges change through the server only (the rights function, 8870): a new user
// with its password answers its row id; disabling or deleting ends the user's sessions and saved logins.
qint64 remote_add_user(const QString &userId, const QString &name, const QString &password);
void remote_rename_user(const QString &userId, const QString &name);
void remote_enable_user(const QString &userId, bool enable);
void remote_delete_user(const QString &userId);
// Grants (enable) or revokes console functions, by their codes in _mainmenu.
void remote_set_privileges(const QString &userId, const QList<int> &functions, bool enable);

// The next run of each schedule document as the server's job runner reckons it, on the server's clock:
// "yyyy-MM-dd HH:mm:ss" or "未计划", in the order given.
QStringList remote_next_runs(const QStringList &documents);
