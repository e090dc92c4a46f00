#include "ConsoleRole.h"

#include "PgConnection.h"
#include "ServerConfig.h"
#include "link/IniFile.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
QString Literal(PgConnection &db, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    char *quoted = PQescapeLiteral(db.handle(), utf8.constData(), size_t(utf8.size()));
    const QString out = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return out;
}

QString Identifier(PgConnection &db, const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    char *quoted = PQescapeIdentifier(db.handle(), utf8.constData(), size_t(utf8.size()));
    const QString out = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return out;
}

bool Run(PgConnection &db, const QString &sql, QString *error)
{
    const PgConnection::Result r = db.exec(sql);
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

// The server's own tables: reachable through its commands only.
const char *const kBookkeeping[] = {"devicetokens", "stored_files"};
// Columns of users the console may see and change; the password hash is not one of them.
const char *const kUserColumns = "uniqid, userid, username, status, createtime, isdel";
} // namespace

bool EnsureConsoleRole(PgConnection &db, ServerConfig &config, QString *error)
{
    const PgConnection::Result me = db.exec(QStringLiteral(
        "select rolsuper::int, rolcreaterole::int, current_user from pg_roles where rolname = current_user"));
    if (!me.ok) {
        *error = me.error;
        return false;
    }
    const bool super = me.rows.integer(0, 0) != 0;
    const bool mayCreate = super || me.rows.integer(0, 1) != 0;
    if (super && !config.allowSuperuser) {
        *error =
            QStringLiteral("the database role %1 is a superuser: give TolvServer a role of its own, or set "
                           "AllowSuperuser=1 in Config.ini to accept it")
                .arg(me.rows.text(0, 2));
        return false;
    }
    if (config.consoleRole.compare(me.rows.text(0, 2), Qt::CaseInsensitive) == 0) {
        *error = QStringLiteral("ConsoleRole must differ from the server's own role");
        return false;
    }
    const QString role = Identifier(db, config.consoleRole);
    const PgConnection::Result exists = db.execParams(
        QStringLiteral("select rolsuper::int from pg_roles where rolname=$1"), {config.consoleRole});
    if (!exists.ok) {
        *error = exists.error;
        return false;
    }
    if (!exists.rows.isEmpty() && exists.rows.integer(0, 0) != 0) {
        *error = QStringLiteral("ConsoleRole %1 is a superuser; it must not be").arg(config.consoleRole);
        return false;
    }
    if (exists.rows.isEmpty() || config.consoleRolePassword.isEmpty()) {
        if (!mayCreate) {
            *error =
                QStringLiteral("the console role %1 %2; create it (see the README) and set ConsoleRolePWD")
                    .arg(config.consoleRole,
                         exists.rows.isEmpty() ? QStringLiteral("does not exist")
                                               : QStringLiteral("has no password in Config.ini"));
            return false;
        }
        QByteArray random(24, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
        const QString password = QString::fromLatin1(
            random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        const QString verb = exists.rows.isEmpty() ? QStringLiteral("create") : QStringLiteral("alter");
        if (!Run(db,
                 verb + QStringLiteral(" role ") + role
                     + QStringLiteral(" login nosuperuser nocreatedb "
                                      "nocreaterole password ")
                     + Literal(db, password),
                 error))
            return false;
        IniFile ini;
        ini.load(config.configFile);
        ini.setValue(QStringLiteral("ServerConfig"), QStringLiteral("ConsoleRolePWD"), password);
        if (!ini.save(config.configFile)) {
            *error = QStringLiteral("cannot write the console role's password to ") + config.configFile;
            return false;
        }
        config.consoleRolePassword = password;
    }
    // What the console may use: every business table of dbo, the routines; not the bookkeeping.
    QStringList grants {QStringLiteral("grant usage on schema dbo to ") + role,
                        QStringLiteral("grant select, insert, update, delete on all tables in schema dbo to ")
                            + role,
                        QStringLiteral("grant usage, select on all sequences in schema dbo to ") + role,
                        QStringLiteral("grant execute on all functions in schema dbo to ") + role,
                        QStringLiteral("revoke all on dbo.users from ") + role};
    for (const char *t : kBookkeeping)
        grants << QStringLiteral("revoke all on dbo.%1 from ").arg(QLatin1String(t)) + role;
    const QString columns = QLatin1String(kUserColumns);
    grants << QStringLiteral("grant select (%1) on dbo.users to ").arg(columns) + role
           << QStringLiteral("grant insert (userid, username, status, isdel) on dbo.users to ") + role
           << QStringLiteral("grant update (userid, username, status, isdel) on dbo.users to ") + role
           << QStringLiteral("grant delete on dbo.users to ") + role
           << QStringLiteral("alter role ") + role + QStringLiteral(" set search_path to dbo, public");
    return Run(db, grants.join(QStringLiteral(";\n")), error);
}
