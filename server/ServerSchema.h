#pragma once

#include <QString>

class PgConnection;

// Creates in schema dbo whatever is missing: the tables and columns the console uses, getdate(),
// dbo.unix_timestamp(), the message-centre routines, the menu families and the ADMIN user with
// every privilege. A new ADMIN gets adminPassword, or a generated one reported in *generated.
bool EnsureServerSchema(PgConnection &db, const QString &adminPassword, QString *generated, QString *error);
