#pragma once

#include "PgConnection.h"

#include <QString>

#include <functional>

struct ServerConfig;

// The console's SQL runs under a role of the session user's own (ConsoleRole + "_u" + his row id,
// NOLOGIN), a member of the base role ConsoleRole (what every console user needs) and of one group
// role per console function his privilege rows grant (ConsoleRole + "_f" + the function's code).
// Console connections log in as a further role (ConsoleRole + "_login") that holds nothing but the
// right to become the users' roles and to record, once per transaction, whom it runs for; each
// statement becomes the user's role with SET LOCAL ROLE inside a transaction of the server's own.
// Row-level security on every table shows and lets write rows only to the role of the recorded
// user: a statement that changes its role reaches nothing. Whatever a statement does to the login
// role (a password, a setting) is undone by the server's role, which the console can neither reach
// nor administer: at each start, and each time a console connection cannot log in or finds
// settings on its login role.

// Checks the server's role (no superuser unless allowed; it must be allowed to create roles), makes
// both roles as they must be (the login role's generated password written back to Config.ini when
// there is none) and grants what the console may use. False with the reason otherwise.
bool EnsureConsoleRole(PgConnection &db, ServerConfig &config, QString *error);

// Gives the login role back its password, its login and membership, and no settings of its own.
// db is the server's own connection. Safe from several threads at once.
bool RestoreConsoleLogin(PgConnection &db, const ServerConfig &config, QString *error);

// Opens a console connection; when it cannot log in, or its role carries settings, the login role
// is restored through db and the connection opened again, once.
bool OpenConsoleConnection(PgConnection &console, PgConnection &db, const ServerConfig &config,
                           QString *error);

// Why a freshly opened console connection may not be used (its login role carries settings of its
// own); "" when it may.
QString ConsoleLoginProblem(PgConnection &console);

// Runs console statements (a batch: one after the other) as the role of the session's user (actor,
// his row), read-write, with the server's search path, in one transaction that is committed, or
// rolled back on an error. Each statement goes through the extended query protocol (one statement,
// nothing after it); one that ends the transaction ends the batch with a refusal. The batch is
// cancelled past StatementTimeoutSeconds whatever it set. conn is a console connection. The result
// is the last statement's.
PgConnection::Result RunAsConsole(PGconn *conn, const ServerConfig &config, const QStringList &statements,
                                  qint64 actor, bool capped = true);

// The answer to a statement that ended the server's transaction.
QString TransactionEndedText();

// The answer to a statement cancelled past its deadline.
QString StatementTimedOutText(int seconds);

// Makes the user's own role, if missing, and its memberships follow his privilege rows, ADMIN's
// record, his status and deletion. execParams runs on the server's own connection.
bool SyncConsoleUser(
    const std::function<PgConnection::Result(const QString &, const QStringList &)> &execParams,
    qint64 uniqid, QString *error = nullptr);

// Role names of a user's statements and of a console function; the console functions' codes.
QString ConsoleUserRole(const ServerConfig &config, qint64 uniqid);
QString ConsoleFunctionRole(const ServerConfig &config, int nm);
QList<int> ConsoleFunctions();

// Why the console may not run a statement that names a change of role, session user, or the
// system's or database's settings; "" when it may. A first line only: the roles above are what
// makes such a statement harmless.
QString ConsoleStatementRefusal(const QString &sql);
