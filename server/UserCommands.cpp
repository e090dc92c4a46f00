/*
 * Carries out the console's user-management requests on one leased database connection. handle
 * checks that the caller holds the rights function, dispatches to one command, and records in
 * m_changed the user row whose rights changed. After a successful change it brings that user's
 * database role in line through SyncConsoleUser on the same connection. target resolves and
 * screens the user a command acts on, endLogins ends a disabled or deleted user's sessions and
 * device tokens, and Transaction wraps the steps that take an advisory lock so they roll back on
 * any early return.
 */
#include "UserCommands.h"

#include "ConsoleRole.h"
#include "PgLease.h"
#include "link/PasswordHash.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_DECLARE_LOGGING_CATEGORY(lcServer)

using LinkMessages::Answer;

namespace {
Answer Ok(const QVariant &data = QVariant())
{
    return Answer {true, QString(), data};
}

Answer Fail(const QString &msg)
{
    return Answer {false, msg, QVariant()};
}

// Rolls back whatever the request left open, so that the connection goes back clean.
class Transaction
{
public:
    // Whether begin succeeded decides if the destructor rolls back, so a failed begin never sends
    // a stray rollback.
    explicit Transaction(PgLease &db)
        : m_db(db)
    {
        m_open = m_db.exec(QStringLiteral("begin")).ok;
    }
    ~Transaction()
    {
        if (m_open)
            m_db.exec(QStringLiteral("rollback"));
    }
    bool isOpen() const { return m_open; }
    bool commit()
    {
        // Cleared before commit runs, so the destructor never sends a rollback after a commit
        // attempt, even one that failed.
        m_open = false;
        return m_db.exec(QStringLiteral("commit")).ok;
    }

private:
    PgLease &m_db;
    bool m_open = false;
};

QString DbError()
{
    return QStringLiteral("数据库错误");
}
} // namespace

UserCommands::UserCommands(PgLease &db, SessionStore &sessions)
    : m_db(db)
    , m_sessions(sessions)
{
}

bool UserCommands::isAdmin(qint64 uniqid)
{
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("select 1 from dbo.adminusers a join dbo.users u on u.uniqid=a.uusers where "
                       "a.uusers=$1::bigint and u.isdel=0 and u.status=0"),
        {QString::number(uniqid)});
    // A failed query counts as not admin, just as a missing row does.
    return r.ok && !r.rows.isEmpty();
}

bool UserCommands::holds(qint64 uniqid, int function)
{
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("select 1 from dbo.users u where u.uniqid=$1::bigint and u.isdel=0 and u.status=0 and "
                       "(exists (select 1 from dbo.adminusers a where a.uusers=u.uniqid) or exists (select 1 "
                       "from dbo.userprivileges p where p.uusers=u.uniqid and p.nm=$2::int and p.enable=1 "
                       "and p.isdel=0))"),
        {QString::number(uniqid), QString::number(function)});
    // The caller must be an enabled, undeleted user, and then either be an admin or have an
    // enabled, undeleted privilege row for the function. A database error denies.
    return r.ok && !r.rows.isEmpty();
}

qint64 UserCommands::userRow(const QString &userId)
{
    // The row a login with this id reaches: an enabled one first.
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("select uniqid from dbo.users where upper(userid)=upper($1) and isdel=0 "
                       "order by (status<>0), uniqid limit 1"),
        {userId.trimmed()});
    if (!r.ok)
        return -1;
    // Rows sort with false before true, so enabled rows come first; ids 5 (disabled) and 9
    // (enabled) give 9. When no row matches the result is 0, the no-such-user value that target
    // checks for.
    return r.rows.integer(0, 0, 0);
}

Answer UserCommands::handle(int index, const QVariant &data, const SessionStore::Session &session)
{
    if (!holds(session.uniqid, RightsFunction))
        return Fail(QStringLiteral("无权限管理用户"));
    const QVariantList args = data.toList();
    // Reset for each request, so a row left from an earlier request on this object is never synced
    // again.
    m_changed = 0;
    Answer answer;
    switch (index) {
    case LinkMessages::AddUser:
        answer = addUser(args, session);
        break;
    case LinkMessages::RenameUser:
        // Returns at once, skipping the role sync below: a rename does not touch rights.
        return renameUser(args);
    case LinkMessages::EnableUser:
        answer = enableUser(args);
        break;
    case LinkMessages::DeleteUser:
        answer = deleteUser(args);
        break;
    case LinkMessages::SetPrivileges:
        answer = setPrivileges(args);
        break;
    default:
        return Fail(QStringLiteral("未知的命令:%1").arg(index));
    }
    // The user's database role follows at once: his open sessions run under it.
    if (answer.result && m_changed > 0) {
        QString error;
        if (!SyncConsoleUser([this](const QString &q, const QStringList &p) { return m_db.execParams(q, p); },
                             m_changed, &error)) {
            qCWarning(lcServer) << "cannot bring the console role of user row" << m_changed
                                << "in step:" << error;
            return Fail(DbError());
        }
    }
    return answer;
}

// refusal must be empty on entry, because the return value depends on it staying empty. A database
// failure (-1) and a missing user (0) both come back as 0, with the text that tells them apart.
qint64 UserCommands::target(const QString &userId, bool adminRefused, QString *refusal)
{
    const qint64 row = userRow(userId);
    if (row < 0)
        *refusal = DbError();
    else if (row == 0)
        *refusal = QStringLiteral("用户不存在");
    else if (adminRefused && isAdmin(row))
        *refusal = QStringLiteral("系统管理员不能修改、停用或删除");
    return refusal->isEmpty() ? row : 0;
}

void UserCommands::endLogins(qint64 uniqid)
{
    m_sessions.closeUser(uniqid);
    // The update's result is not checked; the sessions are already closed by this point.
    m_db.execParams(
        QStringLiteral("update dbo.devicetokens set revoked=1 where uusers=$1::bigint and revoked=0"),
        {QString::number(uniqid)});
}

Answer UserCommands::addUser(const QVariantList &args, const SessionStore::Session &session)
{
    if (args.size() < 3)
        return Fail(QStringLiteral("参数错误"));
    static const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9_.@-]{1,32}$"));
    const QString userId = args[0].toString().trimmed();
    const QString name = args[1].toString().trimmed();
    const QString password = args[2].toString();
    if (!idForm.match(userId).hasMatch())
        return Fail(QStringLiteral("用户ID只能由1到32个字母、数字或 _ . @ - 组成"));
    if (name.isEmpty() || name.size() > 32)
        return Fail(QStringLiteral("用户名称不能为空,且不超过32个字符"));
    if (password.isEmpty())
        return Fail(QStringLiteral("密码不能为空"));
    // The hash is made before the transaction opens, so the lock is not held while hashing runs.
    const QString hash = PasswordHash::Make(password);
    // The id check and the insert hold one lock, so that two adds of one id make one user.
    Transaction t(m_db);
    if (!t.isOpen())
        return Fail(DbError());
    // The CTE yields one row, so joining it neither adds nor drops users from the count; it only
    // makes the lock come before the read. The lock is a transaction-level one, so commit or the
    // Transaction's rollback releases it.
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("with l as (select pg_advisory_xact_lock(hashtext('dbo.users'))) "
                       "select count(*) from l, dbo.users where upper(userid)=upper($1) and isdel=0"),
        {userId});
    if (!r.ok)
        return Fail(r.error);
    if (r.rows.integer(0, 0) > 0)
        return Fail(QStringLiteral("用户ID已存在"));
    const PgConnection::Result ins = m_db.execParams(
        QStringLiteral(
            "insert into dbo.users(userid,username,status,password) values ($1,$2,0,$3) returning uniqid"),
        {userId, name, hash});
    if (!ins.ok)
        return Fail(ins.error);
    if (!t.commit())
        return Fail(DbError());
    // The new row is returned by the insert; the sync in handle then creates the role for it.
    m_changed = ins.rows.integer(0, 0);
    qCInfo(lcServer) << "user" << userId << "added by" << session.uniqid;
    return Ok(ins.rows.integer(0, 0));
}

Answer UserCommands::renameUser(const QVariantList &args)
{
    if (args.size() < 2)
        return Fail(QStringLiteral("参数错误"));
    const QString name = args[1].toString().trimmed();
    if (name.isEmpty() || name.size() > 32)
        return Fail(QStringLiteral("用户名称不能为空,且不超过32个字符"));
    QString refusal;
    const qint64 row = target(args[0].toString(), true, &refusal);
    if (row == 0)
        return Fail(refusal);
    const PgConnection::Result r =
        m_db.execParams(QStringLiteral("update dbo.users set username=$1 where uniqid=$2::bigint"),
                        {name, QString::number(row)});
    return r.ok ? Ok() : Fail(r.error);
}

Answer UserCommands::enableUser(const QVariantList &args)
{
    if (args.size() < 2)
        return Fail(QStringLiteral("参数错误"));
    const bool enable = args[1].toBool();
    QString refusal;
    const qint64 row = target(args[0].toString(), true, &refusal);
    if (row == 0)
        return Fail(refusal);
    const PgConnection::Result r =
        m_db.execParams(QStringLiteral("update dbo.users set status=$1::int where uniqid=$2::bigint"),
                        {enable ? QStringLiteral("0") : QStringLiteral("1"), QString::number(row)});
    if (!r.ok)
        return Fail(r.error);
    // Enabling leaves existing sessions untouched; disabling ends them along with device logins.
    if (!enable)
        endLogins(row);
    m_changed = row;
    return Ok();
}

Answer UserCommands::deleteUser(const QVariantList &args)
{
    if (args.isEmpty())
        return Fail(QStringLiteral("参数错误"));
    QString refusal;
    const qint64 row = target(args[0].toString(), true, &refusal);
    if (row == 0)
        return Fail(refusal);
    // One statement marks the user deleted and removes the user's live privileges. It touches only
    // privileges of the row the CTE actually updated.
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral(
            "with u as (update dbo.users set isdel=1 where uniqid=$1::bigint returning uniqid) "
            "update dbo.userprivileges set isdel=1 where uusers in (select uniqid from u) and isdel=0"),
        {QString::number(row)});
    if (!r.ok)
        return Fail(r.error);
    endLogins(row);
    m_changed = row;
    return Ok();
}

Answer UserCommands::setPrivileges(const QVariantList &args)
{
    if (args.size() < 3)
        return Fail(QStringLiteral("参数错误"));
    const bool enable = args[2].toBool();
    QStringList codes;
    for (const QVariant &v : args[1].toList()) {
        bool ok = false;
        // Each code is rebuilt from its parsed int, so the array literal holds only plain numbers;
        // "007" becomes 7.
        const int code = v.toString().toInt(&ok);
        if (!ok)
            return Fail(QStringLiteral("功能代码无效:%1").arg(v.toString()));
        codes << QString::number(code);
    }
    if (codes.isEmpty())
        return Fail(QStringLiteral("参数错误"));
    // ADMIN holds every function whatever its rows say.
    QString refusal;
    const qint64 row = target(args[0].toString(), true, &refusal);
    if (row == 0)
        return Fail(refusal);
    // For example, codes 5 and 12 give {5,12}, one int[] parameter shared by the three queries
    // below.
    const QString list = QStringLiteral("{") + codes.join(QLatin1Char(',')) + QLatin1Char('}');
    // Returns the codes that match no undeleted menu entry of codeid 5, and the first one is
    // reported. This runs outside the transaction, before any row is changed.
    const PgConnection::Result known = m_db.execParams(
        QStringLiteral("select c from unnest($1::int[]) c where not exists (select 1 from dbo._mainmenu m "
                       "where m.codeid=5 and m.nm=c and m.isdel=0)"),
        {list});
    if (!known.ok)
        return Fail(known.error);
    if (!known.rows.isEmpty())
        return Fail(QStringLiteral("功能代码无效:%1").arg(known.rows.text(0, 0)));
    Transaction t(m_db);
    if (!t.isOpen())
        return Fail(DbError());
    // One lock per user: two grants at once leave one row per function.
    PgConnection::Result r = m_db.execParams(
        QStringLiteral("select pg_advisory_xact_lock(hashtext('dbo.userprivileges'), $1::int)"),
        {QString::number(int(row % 2147483647))});
    if (r.ok)
        r = m_db.execParams(
            QStringLiteral(
                "update dbo.userprivileges set enable=$3::int where uusers=$1::bigint and isdel=0 and "
                "nm=any($2::int[])"),
            {QString::number(row), list, enable ? QStringLiteral("1") : QStringLiteral("0")});
    // Disabling only updates rows that exist. A function with no row is already not held, so
    // nothing is inserted for it.
    if (r.ok && enable)
        r = m_db.execParams(
            QStringLiteral("insert into dbo.userprivileges(uusers,nm,enable) select $1::bigint, c, 1 from "
                           "(select distinct unnest($2::int[]) c) x where not exists (select 1 from "
                           "dbo.userprivileges p where "
                           "p.uusers=$1::bigint and p.nm=c and p.isdel=0)"),
            {QString::number(row), list});
    if (!r.ok)
        return Fail(r.error);
    if (!t.commit())
        return Fail(DbError());
    m_changed = row;
    return Ok();
}
