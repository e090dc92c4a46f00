#include "ConsoleRole.h"

#include "ServerConfig.h"

#include <QDeadlineTimer>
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

// What one console function's windows reach: table, rights. Every console user holds the base
// rights (the menu, the settings, the directory, his own user row and functions) and, through a
// group role per function, the rights of the functions his privilege rows grant. The table in
// docs/CONSOLE_RIGHTS.md says the same.
struct TableRights
{
    const char *table;
    const char *rights; // a GRANT's privilege list
};

struct FunctionRights
{
    int nm; // 0: every console user
    QList<TableRights> tables;
};

const QList<FunctionRights> &Functions()
{
    static const QList<FunctionRights> functions {
        {0,
         {{"_mainmenu", "select"},
          // The WeCom settings every sender reads; the token (83, 90, 91) every sender renews.
          {"_parameter", "select, insert, update"},
          // Columns of users the console may see; the password hash is not one of them.
          {"users", "select (uniqid, userid, username, status, createtime, isdel)"},
          {"userprivileges", "select"},
          {"wx_department", "select"},
          {"wx_userlist", "select"},
          // The applications' names, not their secrets.
          {"wx_agentlist", "select (uniqid, corpid, agentid, name, square_logo_url, round_logo_url, isdel)"},
          // What a send recorded, and the system log: appended to, never changed (the key is read
          // back: an insert answers the row it made).
          {"wx_messages", "insert, select (uniqid)"},
          {"systemlogs", "insert, select (uniqid)"}}},
        {8810,
         {{"corpdata", "select, insert, update, delete"}, {"wx_template", "select, insert, update, delete"}}},
        {8830, {{"wx_messages", "select, insert"}}},
        {8840,
         {{"wx_department", "select, insert, update, delete"},
          {"wx_userlist", "select, insert, update, delete"}}},
        {8850,
         {{"wx_agentlist", "select, insert, update, delete"}, {"_parameter", "select, insert, update"}}},
        {8855,
         {{"w_report", "select, insert, update, delete"},
          {"w_reportdet", "select, insert, update, delete"},
          {"w_reportauth", "select, delete"}}},
        {8856, {{"w_reportauth", "select, insert, delete"}, {"w_report", "select"}}},
        {8860, {}},
        {8870,
         {{"users", "select (uniqid, userid, username, status, createtime, isdel)"},
          {"userprivileges", "select"}}},
        {8880, {{"jobschedule", "select, insert, update, delete"}}},
        {8890, {{"systemlogs", "select"}}},
    };
    return functions;
}

// Routines: the chat lists for the message centre, the time helpers for everyone.
const char *const kChatRoutines[] = {
    "sp_chat_wx_messages_from_rows(text, integer)",
    "sp_chat_wx_messages_from(text, integer, integer, integer)",
    "sp_chat_wx_messages_from_username(text, integer, integer, integer, text, text, bigint)",
    "sp_chat_wx_messages_from_username(text, integer, integer, integer, text, text, bigint, bigint)"};
const char *const kTimeRoutines[] = {"getdate()", "unix_timestamp(timestamp)"};

// Every table a console role reaches, under row-level security: a row is seen or written only by
// the role of the user the server recorded for the transaction. A statement that changes its role
// (to another user's, a function's, the login role) sees and writes nothing. Some functions see
// only some rows: a user reads his own row and functions unless he manages users, and writes the
// token settings only unless he configures WeCom.
QString RowPolicies(const QString &prefix)
{
    const auto quoted = [](const QString &name) {
        QString n = name;
        n.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + n + QLatin1Char('\'');
    };
    const QString self = QStringLiteral("(select dbo.console_self(current_user::text))");
    const QString actor = QStringLiteral("(select dbo.console_actor())");
    const auto holds = [&](int nm) {
        return QStringLiteral("pg_has_role(%1, 'usage')")
            .arg(quoted(prefix + QStringLiteral("_f%1").arg(nm)));
    };
    QStringList tables;
    for (const FunctionRights &f : Functions())
        for (const TableRights &t : f.tables)
            if (!tables.contains(QLatin1String(t.table)))
                tables << QLatin1String(t.table);
    QStringList out;
    for (const QString &t : std::as_const(tables)) {
        out << QStringLiteral("alter table dbo.%1 enable row level security").arg(t)
            << QStringLiteral("drop policy if exists console_rows on dbo.%1").arg(t)
            << QStringLiteral("drop policy if exists console_read on dbo.%1").arg(t)
            << QStringLiteral("drop policy if exists console_insert on dbo.%1").arg(t)
            << QStringLiteral("drop policy if exists console_update on dbo.%1").arg(t);
        if (t == QLatin1String("users"))
            out << QStringLiteral(
                       "create policy console_rows on dbo.users using (%1 and (uniqid = %2 or %3))")
                       .arg(self, actor, holds(8870));
        else if (t == QLatin1String("userprivileges"))
            out << QStringLiteral(
                       "create policy console_rows on dbo.userprivileges using (%1 and (uusers = %2 or %3))")
                       .arg(self, actor, holds(8870));
        else if (t == QLatin1String("_parameter")) {
            const QString writes = QStringLiteral("%1 and (nm in (83, 90, 91) or %2)").arg(self, holds(8850));
            out << QStringLiteral("create policy console_read on dbo._parameter for select using (%1)")
                       .arg(self)
                << QStringLiteral("create policy console_insert on dbo._parameter for insert with check (%1)")
                       .arg(writes)
                << QStringLiteral(
                       "create policy console_update on dbo._parameter for update using (%1) with check (%1)")
                       .arg(writes);
        } else
            out << QStringLiteral("create policy console_rows on dbo.%1 using (%2) with check (%2)")
                       .arg(t, self);
    }
    return out.join(QStringLiteral(";\n"));
}

// Who a console transaction runs for, and the roles that follow the users' privilege rows.
QString ActorFunctions(const QString &prefix, const QString &login, const QString &base)
{
    const auto quoted = [](const QString &name) {
        QString n = name;
        n.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + n + QLatin1Char('\'');
    };
    QStringList codes;
    for (const FunctionRights &f : Functions())
        if (f.nm != 0)
            codes << QString::number(f.nm);
    return QStringLiteral(R"SQL(
create or replace function dbo.console_begin(p_uusers bigint) returns void language plpgsql security definer
set search_path = dbo, pg_temp as $$
begin
  -- Once per transaction: a statement that got back to the login role cannot name another user.
  if exists (select 1 from dbo.consoleactor where pid = pg_backend_pid() and xid = pg_current_xact_id()) then
    raise exception 'the console transaction''s user is recorded already';
  end if;
  insert into dbo.consoleactor(pid, xid, uusers) values (pg_backend_pid(), pg_current_xact_id(), p_uusers)
    on conflict (pid) do update set xid = excluded.xid, uusers = excluded.uusers;
end $$;
revoke all on function dbo.console_begin(bigint) from public;
create or replace function dbo.console_actor() returns bigint language sql stable security definer
set search_path = dbo, pg_temp as $$
  select uusers from dbo.consoleactor where pid = pg_backend_pid() and xid = pg_current_xact_id_if_assigned()
$$;
revoke all on function dbo.console_actor() from public;
create or replace function dbo.console_self(p_role text) returns boolean language sql stable security definer
set search_path = dbo, pg_temp as $$
  select coalesce((select %1 || '_u' || uusers = p_role from dbo.consoleactor
                   where pid = pg_backend_pid() and xid = pg_current_xact_id_if_assigned()), false)
$$;
revoke all on function dbo.console_self(text) from public;
create or replace function dbo.console_sync_user(p_uusers bigint) returns void language plpgsql
set search_path = dbo, pg_temp as $$
declare
  r text := %1 || '_u' || p_uusers;
  live boolean;
  admin boolean;
  want boolean;
  has boolean;
  g text;
  code int;
begin
  perform pg_advisory_xact_lock(hashtext('console roles ' || %1));
  select exists (select 1 from dbo.users u where u.uniqid = p_uusers and u.isdel = 0 and u.status = 0) into live;
  select exists (select 1 from dbo.adminusers a where a.uusers = p_uusers) into admin;
  if not exists (select 1 from pg_roles where rolname = r) then
    if not live then
      return;
    end if;
    execute format('create role %I nologin', r);
  end if;
  foreach code in array array[0, %4] loop
    g := case when code = 0 then %3 else %1 || '_f' || code end;
    want := live and (code = 0 or admin or exists (select 1 from dbo.userprivileges p where p.uusers = p_uusers
            and p.nm = code and p.enable = 1 and p.isdel = 0));
    has := exists (select 1 from pg_auth_members m join pg_roles a on a.oid = m.roleid
                   join pg_roles b on b.oid = m.member where a.rolname = g and b.rolname = r);
    if want and not has then
      execute format('grant %I to %I', g, r);
    elsif has and not want then
      execute format('revoke %I from %I', g, r);
    end if;
  end loop;
  -- The login role may become the user's role while he may log in.
  has := exists (select 1 from pg_auth_members m join pg_roles a on a.oid = m.roleid
                 join pg_roles b on b.oid = m.member where a.rolname = r and b.rolname = %2);
  if live and not has then
    execute format('grant %I to %I', r, %2);
  elsif has and not live then
    execute format('revoke %I from %I', r, %2);
  end if;
end $$;
revoke all on function dbo.console_sync_user(bigint) from public;
)SQL")
        .arg(quoted(prefix), quoted(login), quoted(base), codes.join(QStringLiteral(", ")));
}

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
                       "|\\b(?:set|reset)\\s+(?:(?:session|local)\\s+)?\"?role\\b"
                       "|\\bsession\\s+authorization\\b"
                       "|\\bset_config\"?\\s*\\("));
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

QString ConsoleUserRole(const ServerConfig &config, qint64 uniqid)
{
    return config.consoleRole + QStringLiteral("_u") + QString::number(uniqid);
}

QString ConsoleFunctionRole(const ServerConfig &config, int nm)
{
    return config.consoleRole + QStringLiteral("_f") + QString::number(nm);
}

QList<int> ConsoleFunctions()
{
    QList<int> out;
    for (const FunctionRights &f : Functions())
        if (f.nm != 0)
            out << f.nm;
    return out;
}

QString StatementTimedOutText(int seconds)
{
    return QStringLiteral("语句执行超过%1秒,已被服务器取消").arg(seconds);
}

QString TransactionEndedText()
{
    return QStringLiteral("控制台的SQL不能结束服务器的事务");
}

PgConnection::Result RunAsConsole(PGconn *conn, const ServerConfig &config, const QStringList &statements,
                                  qint64 actor, bool capped)
{
    for (const QString &sql : statements) {
        const QString refusal = ConsoleStatementRefusal(sql);
        if (!refusal.isEmpty())
            return PgConnection::Result {false, refusal, {}, 0};
    }
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return PgConnection::Result {false, QStringLiteral("数据库未连接"), {}, 0};
    const auto exec = [conn](const QString &text) {
        PgConnection::Result r;
        PGresult *res = PQexec(conn, text.toUtf8().constData());
        const ExecStatusType status = PQresultStatus(res);
        r.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!r.ok) {
            const char *primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            r.error =
                primary ? QString::fromUtf8(primary) : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        }
        PQclear(res);
        return r;
    };
    // Whatever the connection's own settings became, this transaction is read-write, runs as the
    // session user's own role and ends with the server's commit or rollback. Temporary tables come
    // last in the search path: one a statement made cannot stand in for a table of dbo later on the
    // connection. The session's user is recorded for this transaction while the login role still
    // speaks: the rows the statement reaches are those of that user's role only.
    QString role = ConsoleUserRole(config, actor);
    role.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const int seconds = config.statementTimeoutSeconds;
    const PgConnection::Result begin =
        exec(QStringLiteral("begin read write; select dbo.console_begin(%3); set local role \"%1\"; "
                            "set local search_path to dbo, public, pg_temp; set local statement_timeout = %2")
                 .arg(role)
                 // The server's own timer comes first: the answer says so in its words.
                 .arg(qint64(seconds) * 1000 + 1000)
                 .arg(actor));
    if (!begin.ok) {
        exec(QStringLiteral("rollback"));
        return begin;
    }
    // The statement's own timeout is its to change; this deadline is the server's.
    const QDeadlineTimer deadline(qint64(seconds) * 1000);
    PgConnection::Result r {true, QString(), {}, 0};
    for (const QString &sql : statements) {
        bool timedOut = false;
        // An answer is read a row at a time and stopped at the server's caps.
        r = PgConnection::ExecOne(conn, sql, int(qMax<qint64>(1, deadline.remainingTime())), &timedOut,
                                  capped ? PgConnection::Limits {config.maxAnswerRows, config.maxAnswerBytes}
                                         : PgConnection::Limits());
        if (timedOut)
            r.error = StatementTimedOutText(seconds);
        if (!r.ok)
            break;
        // A commit or rollback among them would leave what follows outside the user's role.
        if (PQtransactionStatus(conn) != PQTRANS_INTRANS) {
            r = PgConnection::Result {false, TransactionEndedText(), {}, 0};
            break;
        }
    }
    const PgConnection::Result end = exec(r.ok ? QStringLiteral("commit") : QStringLiteral("rollback"));
    return r.ok && !end.ok ? end : r;
}

bool SyncConsoleUser(
    const std::function<PgConnection::Result(const QString &, const QStringList &)> &execParams,
    qint64 uniqid, QString *error)
{
    const PgConnection::Result r =
        execParams(QStringLiteral("select dbo.console_sync_user($1::bigint)"), {QString::number(uniqid)});
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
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
    // Function roles hold what each function's windows need; the base role what every console user
    // needs. Each user's own role is made and kept by dbo.console_sync_user.
    QStringList grants {QStringLiteral("revoke all on all tables in schema dbo from ") + role,
                        QStringLiteral("revoke all on all functions in schema dbo from ") + role,
                        QStringLiteral("grant usage on schema dbo to ") + role,
                        QStringLiteral("grant usage, select on all sequences in schema dbo to ") + role};
    for (const FunctionRights &f : Functions()) {
        QString target = role;
        if (f.nm != 0) {
            const QString name = ConsoleFunctionRole(config, f.nm);
            const PgConnection::Result there =
                db.execParams(QStringLiteral("select 1 from pg_roles where rolname = $1"), {name});
            if (!there.ok) {
                *error = there.error;
                return false;
            }
            target = Identifier(db, name);
            grants << (there.rows.isEmpty()
                           ? QStringLiteral("create role %1 nologin").arg(target)
                           : QStringLiteral("alter role %1 nologin nocreatedb nocreaterole password null")
                                 .arg(target))
                   << QStringLiteral("revoke all on all tables in schema dbo from ") + target
                   << QStringLiteral("revoke all on all functions in schema dbo from ") + target
                   << QStringLiteral("grant usage on schema dbo to ") + target;
        }
        for (const TableRights &t : f.tables)
            grants << QStringLiteral("grant %1 on dbo.%2 to %3")
                          .arg(QLatin1String(t.rights), QLatin1String(t.table), target);
        if (f.nm == 8830)
            for (const char *routine : kChatRoutines)
                grants << QStringLiteral("grant execute on function dbo.%1 to %2")
                              .arg(QLatin1String(routine), target);
    }
    for (const char *routine : kTimeRoutines)
        grants << QStringLiteral("grant execute on function dbo.%1 to %2").arg(QLatin1String(routine), role);
    grants << QStringLiteral("revoke all on dbo.consoleactor from ") + login
           << QStringLiteral("grant usage on schema dbo to ") + login;
    if (!Run(db, grants.join(QStringLiteral(";\n")), error))
        return false;
    if (!Run(db, ActorFunctions(config.consoleRole, loginName, config.consoleRole), error))
        return false;
    // The login role records whom a statement runs for, through the function only; every console
    // role checks that record through the other two.
    QStringList after {QStringLiteral("grant execute on function dbo.console_begin(bigint) to ") + login,
                       QStringLiteral("grant execute on function dbo.console_actor() to ") + role,
                       QStringLiteral("grant execute on function dbo.console_self(text) to ") + role,
                       RowPolicies(config.consoleRole),
                       // Every user's role follows his rows as they are now.
                       QStringLiteral("select dbo.console_sync_user(uniqid) from dbo.users")};
    return Run(db, after.join(QStringLiteral(";\n")), error);
}
