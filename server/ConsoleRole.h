#pragma once

#include "PgConnection.h"

#include <QString>

#include <functional>

struct ServerConfig;

// The console's SQL runs as a role of its own (ConsoleRole, NOLOGIN) that can read and write the
// business tables, read the users and their privileges, and reach none of the server's bookkeeping.
// Console connections log in as a second role (ConsoleRole + "_login") that holds nothing but the
// right to become the first and to record whom a statement runs for; each statement becomes it with
// SET LOCAL ROLE inside a transaction of the server's own. Whatever a statement does to either role (a
// password, a setting) is undone by the server's role, which the console can neither reach nor administer: at
// each start, and each time a console connection cannot log in or finds settings on its login role.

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

// Runs one console statement (or batch) as ConsoleRole, read-write, with the server's search path
// and statement timeout, in one transaction that is committed, or rolled back on an error. exec
// runs one statement on the console connection (a pooled one, or one of its own). actor is the
// session's user row: what the statement writes into the report tables names that user as its editor.
PgConnection::Result RunAsConsole(const std::function<PgConnection::Result(const QString &)> &exec,
                                  const ServerConfig &config, const QString &sql, qint64 actor);

// Why the console may not run a statement that names a change of role, session user, or the
// system's or database's settings; "" when it may. A first line only: the roles above are what
// makes such a statement harmless.
QString ConsoleStatementRefusal(const QString &sql);
