#include "ConsoleRole.h"

#include "ServerConfig.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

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
const char *const kBookkeeping[] = {"devicetokens", "stored_files", "adminusers", "consoleactor"};
// Columns of users the console may see; the password hash is not one of them. Users and their
// privileges change through the server's commands only.
const char *const kUserColumns = "uniqid, userid, username, status, createtime, isdel";

// Settings the login role carries for itself (in any database or this one): none are wanted.
const char *const kOwnSettings =
    "select count(*) from pg_db_role_setting s where s.setrole = (select oid from pg_roles where "
    "rolname = session_user) and s.setdatabase in (0, (select oid from pg_database where datname = "
    "current_database()))";

// The statement with its comments blanked out; literals, quoted names and dollar-quoted bodies
// (which a DO block runs) stay as they are. Lower case, blanks collapsed.
QString WithoutComments(const QString &sql)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int depth = 0;
            do {
                if (sql.mid(i, 2) == QLatin1String("/*")) {
                    ++depth;
                    i += 2;
                } else if (sql.mid(i, 2) == QLatin1String("*/")) {
                    --depth;
                    i += 2;
                } else {
                    ++i;
                }
            } while (i < n && depth > 0);
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out += sql.mid(i, stop - i);
            i = stop;
        } else {
            out += c;
            ++i;
        }
    }
    return out.toLower().simplified();
}
} // namespace

QString ConsoleStatementRefusal(const QString &sql)
{
    // Literals are searched too: a DO block runs them. (No table of dbo has a column "role" that an
    // update would set.)
    static const QRegularExpression forbidden(
        QStringLiteral("\\b(?:alter|create|drop)\\s+(?:role|user|group)\\b"
                       "|\\balter\\s+(?:system|database)\\b"
                       "|\\b(?:set|reset)\\s+(?:(?:session|local)\\s+)?role\\b"
                       "|\\bsession\\s+authorization\\b"
                       "|\\bset_config\\s*\\("));
    if (forbidden.match(WithoutComments(sql)).hasMatch())
        return QStringLiteral("控制台的SQL不能更改数据库角色、会话身份或数据库设置");
    return QString();
}

bool RestoreConsoleLogin(PgConnection &db, const ServerConfig &config, QString *error)
{
    // Two workers at once would update the same catalog row: one after the other.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QString login = Identifier(db, config.consoleLoginRole());
    return Run(db,
               QStringLiteral("alter role %1 login noinherit nocreatedb nocreaterole connection limit -1 "
                              "valid until 'infinity' password %2;\n"
                              "alter role %1 reset all;\n"
                              "alter role %1 in database %3 reset all;\n"
                              "grant %4 to %1")
                   .arg(login, Literal(db, config.consoleRolePassword), Identifier(db, config.db.database),
                        Identifier(db, config.consoleRole)),
               error);
}

bool OpenConsoleConnection(PgConnection &console, PgConnection &db, const ServerConfig &config,
                           QString *error)
{
    for (int attempt = 0;; ++attempt) {
        QString why;
        if (console.open(config.consoleDb(), &why)) {
            const PgConnection::Result own = console.exec(QLatin1String(kOwnSettings));
            if (own.ok && own.rows.integer(0, 0) == 0)
                return true;
            why = own.ok ? QStringLiteral("the console login role carries settings of its own") : own.error;
            console.close();
        }
        if (attempt > 0) {
            *error = why;
            return false;
        }
        qCWarning(lcServer) << "console connection:" << why << "- restoring the console login role";
        if (!RestoreConsoleLogin(db, config, error))
            return false;
    }
}

QString ConsoleLoginProblem(PgConnection &console)
{
    const PgConnection::Result own = console.exec(QLatin1String(kOwnSettings));
    if (!own.ok)
        return own.error;
    return own.rows.integer(0, 0) == 0 ? QString()
                                       : QStringLiteral("the console login role carries settings of its own");
}

PgConnection::Result RunAsConsole(const std::function<PgConnection::Result(const QString &)> &exec,
                                  const ServerConfig &config, const QString &sql, qint64 actor)
{
    const QString refusal = ConsoleStatementRefusal(sql);
    if (!refusal.isEmpty())
        return PgConnection::Result {false, refusal, {}, 0};
    // Whatever the connection's own settings became, this transaction is read-write, runs as the
    // console role and ends with the server's commit or rollback. Temporary tables come last in the
    // search path: one a statement made cannot stand in for a table of dbo later on the connection.
    QString role = config.consoleRole;
    role.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // The session's user is recorded for this transaction while the login role still speaks: the
    // statement's role can neither read nor write that record.
    const PgConnection::Result begin =
        exec(QStringLiteral(
                 "begin read write; insert into dbo.consoleactor(pid, xid, uusers) values (pg_backend_pid(), "
                 "pg_current_xact_id(), %3) on conflict (pid) do update set xid = excluded.xid, uusers = "
                 "excluded.uusers; set local role \"%1\"; set local search_path to dbo, public, pg_temp; "
                 "set local statement_timeout = %2")
                 .arg(role)
                 .arg(qint64(config.statementTimeoutSeconds) * 1000)
                 .arg(actor));
    if (!begin.ok) {
        exec(QStringLiteral("rollback"));
        return begin;
    }
    const PgConnection::Result r = exec(sql);
    const PgConnection::Result end = exec(r.ok ? QStringLiteral("commit") : QStringLiteral("rollback"));
    return r.ok && !end.ok ? end : r;
}

bool EnsureConsoleRole(PgConnection &db, ServerConfig &config, QString *error)
{
    const PgConnection::Result me = db.exec(QStringLiteral(
        "select rolsuper::int, rolcreaterole::int, current_user from pg_roles where rolname = current_user"));
    if (!me.ok) {
        *error = me.error;
        return false;
    }
    const bool super = me.rows.integer(0, 0) != 0;
    const QString self = me.rows.text(0, 2);
    if (super && !config.allowSuperuser) {
        *error =
            QStringLiteral("the database role %1 is a superuser: give TolvServer a role of its own, or set "
                           "AllowSuperuser=1 in Config.ini to accept it")
                .arg(self);
        return false;
    }
    if (!super && me.rows.integer(0, 1) == 0) {
        *error = QStringLiteral("the database role %1 may not create roles: give it CREATEROLE (see the "
                                "README); it keeps the console's roles as they must be")
                     .arg(self);
        return false;
    }
    const QString loginName = config.consoleLoginRole();
    for (const QString &name : {config.consoleRole, loginName})
        if (name.compare(self, Qt::CaseInsensitive) == 0) {
            *error = QStringLiteral("ConsoleRole must differ from the server's own role");
            return false;
        }
    const PgConnection::Result exists =
        db.execParams(QStringLiteral("select rolname, rolsuper::int from pg_roles where rolname in ($1, $2)"),
                      {config.consoleRole, loginName});
    if (!exists.ok) {
        *error = exists.error;
        return false;
    }
    bool roleExists = false, loginExists = false;
    for (int i = 0; i < exists.rows.rowCount(); ++i) {
        const QString name = exists.rows.text(i, 0);
        if (exists.rows.integer(i, 1) != 0) {
            *error = QStringLiteral("the role %1 is a superuser; it must not be").arg(name);
            return false;
        }
        roleExists = roleExists || name == config.consoleRole;
        loginExists = loginExists || name == loginName;
    }
    if (config.consoleRolePassword.isEmpty()) {
        QByteArray random(24, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
        const QString password = QString::fromLatin1(
            random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        const QString file = config.consoleRolePasswordFile();
        QDir().mkpath(config.stateFolder);
        QFile out(file);
        // Made owner-only before a byte of the secret is in it.
        const bool saved = out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            && out.write(password.toLatin1() + '\n') > 0 && out.flush();
        if (!saved) {
            *error = QStringLiteral("cannot write the console role's password to %1: %2")
                         .arg(file, out.errorString());
            return false;
        }
        config.consoleRolePassword = password;
    }
    const QString role = Identifier(db, config.consoleRole);
    const QString login = Identifier(db, loginName);
    // The statements' role never logs in: its password and settings are never used.
    QStringList steps {roleExists
                           ? QStringLiteral("alter role %1 nologin nocreatedb nocreaterole password null;\n"
                                            "alter role %1 reset all")
                                 .arg(role)
                           : QStringLiteral("create role %1 nologin").arg(role)};
    if (!loginExists)
        steps << QStringLiteral("create role %1 login noinherit").arg(login);
    if (!Run(db, steps.join(QStringLiteral(";\n")), error) || !RestoreConsoleLogin(db, config, error))
        return false;
    // What the console may use: every business table of dbo, the routines; the users and their
    // privileges to read; not the bookkeeping.
    QStringList grants {QStringLiteral("grant usage on schema dbo to ") + role,
                        QStringLiteral("grant select, insert, update, delete on all tables in schema dbo to ")
                            + role,
                        QStringLiteral("grant usage, select on all sequences in schema dbo to ") + role,
                        QStringLiteral("grant execute on all functions in schema dbo to ") + role,
                        QStringLiteral("revoke all on dbo.users from ") + role,
                        QStringLiteral("revoke all on dbo.userprivileges from ") + role};
    for (const char *t : kBookkeeping)
        grants << QStringLiteral("revoke all on dbo.%1 from ").arg(QLatin1String(t)) + role;
    grants << QStringLiteral("grant select (%1) on dbo.users to ").arg(QLatin1String(kUserColumns)) + role
           << QStringLiteral("grant select on dbo.userprivileges to ") + role
           // The login role records whom a statement runs for, before it becomes the statements' role.
           << QStringLiteral("grant usage on schema dbo to ") + login
           << QStringLiteral("grant select, insert, update on dbo.consoleactor to ") + login;
    return Run(db, grants.join(QStringLiteral(";\n")), error);
}
