#pragma once

#include <QString>

class PgConnection;
struct ServerConfig;

// The console's SQL runs as a role of its own that can reach the business tables but none of the
// server's bookkeeping: password hashes, device logins, stored files. Checks the server's role
// (no superuser unless allowed), creates the console role when missing (its generated password
// written back to Config.ini) and grants what it may use. False with the reason otherwise.
bool EnsureConsoleRole(PgConnection &db, ServerConfig &config, QString *error);
