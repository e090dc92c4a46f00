/*
 * Answers the server's link requests. handle() serves server info, the two logins, device
 * revocation, logout and the connection test without a session, and hands everything else on only
 * after the session store finds the request's token. Logins go through an optional throttle and
 * check a dummy hash when there is no real one, so an unknown user costs the same time as a wrong
 * password; a saved login gets a random device token that the database keeps only as its SHA-256.
 * Console SQL runs on its own lease under the user's role, limited per session and per user. Files
 * get random names and a per-user quota recorded in dbo.stored_files.
 */
#include "CommandHandler.h"

#include "LoginThrottle.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QThread>

#include "ConsoleRole.h"
#include "PgLease.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "SessionStore.h"
#include "UserCommands.h"
#include "link/PasswordHash.h"
#include "schedule/ScheduleRules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>

Q_LOGGING_CATEGORY(lcServer, "tolv.server")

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

// Picks the extension from the first bytes of the common image formats and stores anything else as
// ".dat". These five extensions are the only ones that getFile and deleteFile accept.
QString Extension(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral(".jpg");
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral(".png");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral(".gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral(".bmp");
    return QStringLiteral(".dat");
}
} // namespace

CommandHandler::CommandHandler(PgLease &db, PgLease &console, SessionStore &sessions,
                               const ServerConfig &config)
    : m_db(db)
    , m_console(console)
    , m_sessions(sessions)
    , m_config(config)
{
}

// Checks the token without taking the session's details. On success it records that this
// connection reached a session.
bool CommandHandler::showsSession(const QString &token)
{
    if (!m_sessions.find(token, nullptr, m_config.sessionLifetimeSeconds))
        return false;
    m_hadSession = true;
    return true;
}

// 32 bytes from the system generator, filled as eight quint32 words and returned as 64 hex
// characters.
QByteArray CommandHandler::RandomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toHex();
}

// Device tokens are stored and looked up only by this hex SHA-256, so the database never holds a
// clear token.
QString CommandHandler::TokenHash(const QByteArray &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

// Built once on first use. A login that has no real hash to check verifies against this one, so it
// takes as long as a real check.
QString CommandHandler::DummyHash()
{
    static const QString hash = PasswordHash::Make(QStringLiteral("no such user"));
    return hash;
}

QString CommandHandler::LoginFailedText()
{
    return QStringLiteral("登录失败，请检查用户ID或密码是否正确.");
}

QString CommandHandler::NotLoggedInText()
{
    return QStringLiteral("未登录或登录已过期,请重新登录.");
}

QString CommandHandler::InfoText()
{
    return QStringLiteral("TolvServer ") + QStringLiteral(CORVANE_VERSION);
}

// The first switch serves requests that need no session. Logout closes whatever token it is given
// and answers Ok either way.
Answer CommandHandler::handle(const LinkMessages::Request &request)
{
    switch (request.index) {
    case LinkMessages::ServerInfo:
        return Ok(InfoText());
    case LinkMessages::Login:
        return login(request.data);
    case LinkMessages::DeviceLogin:
        return deviceLogin(request.data);
    case LinkMessages::RevokeDevice:
        return revokeDevice(request.data);
    case LinkMessages::Logout:
        m_sessions.close(request.token);
        return Ok();
    case LinkMessages::ConnectionTest: {
        // Runs on the main lease and answers the database's current time as a one-row packet, or
        // the database's error text.
        const PgConnection::Result r = m_db.exec(QStringLiteral("select localtimestamp(0) as now"));
        return r.ok ? Ok(r.rows.toPacket()) : Fail(r.error);
    }
    default:
        break;
    }
    SessionStore::Session session;
    // Every other request needs a live session. The store looks the token up within the configured
    // lifetime and fills in session for the commands below.
    if (!m_sessions.find(request.token, &session, m_config.sessionLifetimeSeconds))
        return Fail(NotLoggedInText());
    m_hadSession = true;
    switch (request.index) {
    case LinkMessages::Query:
    case LinkMessages::Execute:
    case LinkMessages::Scalar:
        return sql(request.index, request.data, session);
    case LinkMessages::PutFile:
        return putFile(request.data.toByteArray(), session.uniqid);
    case LinkMessages::GetFile:
        return getFile(request.data.toString());
    case LinkMessages::DeleteFile:
        return deleteFile(request.data.toString());
    case LinkMessages::SetPassword:
        return setPassword(request.data, session);
    case LinkMessages::ListDevices:
        return listDevices(request.data, session);
    case LinkMessages::RevokeDevices:
        return revokeDevices(request.data, session);
    case LinkMessages::AddUser:
    case LinkMessages::RenameUser:
    case LinkMessages::EnableUser:
    case LinkMessages::DeleteUser:
    case LinkMessages::SetPrivileges:
        // User administration goes to a UserCommands object built for each request on the same
        // lease and session store.
        return UserCommands(m_db, m_sessions).handle(request.index, request.data, session);
    case LinkMessages::NextRuns:
        return nextRuns(request.data);
    default:
        return Fail(QStringLiteral("未知的命令:%1").arg(request.index));
    }
}

// Turns each schedule text in the list into its next run after now, keeping the list order.
Answer CommandHandler::nextRuns(const QVariant &data)
{
    // Reckoned as the job runner reckons them, on the same clock, so the console never shows its own.
    const QVariantList documents = data.toList();
    const QDateTime now = ServerClock().now();
    QVariantList answer;
    answer.reserve(documents.size());
    for (const QVariant &d : documents)
        answer << ScheduleRules::GetNextime(d.toString(), now);
    return Ok(answer);
}

Answer CommandHandler::refuseLogin(const QString &userId)
{
    // Counted here; the wait comes before the next attempt is checked.
    if (m_throttle)
        m_throttle->failed(userId, m_peer);
    return Fail(LoginFailedText());
}

Answer CommandHandler::refuseBusy(const QString &userId)
{
    // Counted as a failure all the same: a crowd that fills the checks waits its turn next time
    // instead of asking again at once.
    if (m_throttle)
        m_throttle->failed(userId, m_peer);
    return Fail(PgLease::BusyText());
}

// Without a throttle the hash is checked here directly. With one, the throttle may decline to
// check; it then sets *busy and the result is false.
bool CommandHandler::checkPassword(const QString &password, const QString &hash, bool *busy)
{
    *busy = false;
    if (!m_throttle)
        return PasswordHash::Verify(password, hash);
    const LoginThrottle::Check check = m_throttle->verify(password, hash, m_peer);
    *busy = check == LoginThrottle::Check::Busy;
    return check == LoginThrottle::Check::Matches;
}

// The arguments are the user id, the password and an optional flag asking for a saved device
// login.
Answer CommandHandler::login(const QVariant &data)
{
    const QVariantList args = data.toList();
    // Fewer than two arguments count as a failed login with an empty user id.
    if (args.size() < 2)
        return refuseLogin(QString());
    const QString userId = args[0].toString().trimmed();
    const QString password = args[1].toString();
    // Before anything is looked up or hashed: an address or user id that failed lately waits its
    // turn, and one that would wait too long is refused without a check.
    if (m_throttle) {
        // admit gives a wait in milliseconds; a negative wait means the attempt is refused
        // outright.
        const int wait = m_throttle->admit(userId, m_peer);
        if (wait < 0) {
            // Answered after the longest delay, unchecked: a crowd that keeps its connections open
            // guesses no faster, and waiting costs the server nothing but the slot.
            QThread::msleep(ulong(m_throttle->longestDelay()));
            return Fail(LoginFailedText());
        }
        if (wait > 0)
            QThread::msleep(ulong(wait));
        // A crowd from one new address: its checks come two at a time, the rest wait for them.
        if (!m_throttle->enter(m_peer))
            return Fail(PgLease::BusyText());
    }
    // From here on, every return, failures included, gives up this peer's entry.
    const auto left = qScopeGuard([this] {
        if (m_throttle)
            m_throttle->leave(m_peer);
    });
    bool busy = false;
    // "ADMIN\0" is not ADMIN.
    if (userId.contains(QChar(0)) || userId.isEmpty()) {
        checkPassword(password, DummyHash(), &busy);
        return busy ? refuseBusy(userId) : refuseLogin(userId);
    }
    // Matches the id without regard to case, on enabled rows that are not deleted, and takes the
    // lowest uniqid. The columns are 0 uniqid, 1 username, 2 password hash and 3 userid.
    const PgConnection::Result r =
        m_db.execParams(QStringLiteral("select uniqid, username, password, userid from dbo.users where "
                                       "upper(userid)=upper($1) and status=0 "
                                       "and isdel=0 order by uniqid limit 1"),
                        {userId});
    if (!r.ok)
        return Fail(r.error);
    // The hash takes a while: the database connection serves others meanwhile.
    m_db.release();
    // An unknown user, a disabled one and a wrong password look the same from outside, in the
    // answer and in the time it takes: a missing row is checked against a hash all the same.
    const bool known = !r.rows.isEmpty() && PasswordHash::IsHash(r.rows.text(0, 2));
    const bool matches = checkPassword(password, known ? r.rows.text(0, 2) : DummyHash(), &busy);
    if (busy)
        return refuseBusy(userId);
    if (!known || !matches)
        return refuseLogin(userId);
    if (m_throttle)
        m_throttle->succeeded(userId, m_peer);
    m_hadSession = true;
    const qint64 uniqid = r.rows.integer(0, 0);
    // The user's console role is brought into line before the session opens; if that fails, the
    // login is refused with a database error text.
    if (!syncRole(uniqid))
        return Fail(QStringLiteral("数据库错误"));
    // Takes the userid from the row rather than as typed, so the session carries the stored
    // spelling.
    MsgMap answer = sessionAnswer(uniqid, r.rows.text(0, 3), r.rows.text(0, 1));
    if (args.size() > 2 && args[2].toBool()) {
        // A saved login: a random token for this device, kept here only as its hash.
        const QByteArray token = RandomToken();
        const PgConnection::Result ins = m_db.execParams(
            QStringLiteral(
                "insert into dbo.devicetokens(userid,uusers,tokenhash) values (upper($1),$2::bigint,$3)"),
            {r.rows.text(0, 3), QString::number(uniqid), TokenHash(token)});
        if (!ins.ok)
            return Fail(ins.error);
        // The clear token is sent back only in this answer. deviceLogin later presents it and is
        // matched by its hash.
        answer.insert(QStringLiteral("devicetoken"), QString::fromLatin1(token));
    }
    qCInfo(lcServer) << "login" << userId.toUpper();
    return Ok(QVariant::fromValue(answer));
}

MsgMap CommandHandler::sessionAnswer(qint64 uniqid, const QString &userId, const QString &userName)
{
    return MsgMap {{QStringLiteral("token"), m_sessions.open(uniqid, userId)},
                   {QStringLiteral("uniqid"), uniqid},
                   {QStringLiteral("username"), userName},
                   {QStringLiteral("info"), InfoText()}};
}

// Login by a saved device token, with the user id and the clear token as arguments. The token must
// be unrevoked and belong to that user, and the user must be enabled and not deleted; there is no
// throttle and no password here.
Answer CommandHandler::deviceLogin(const QVariant &data)
{
    const QVariantList args = data.toList();
    if (args.size() < 2 || args[1].toString().isEmpty())
        return Fail(LoginFailedText());
    const QString userId = args[0].toString().trimmed();
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral(
            "select u.uniqid, u.username, d.uniqid, u.userid from dbo.devicetokens d join dbo.users u on "
            "u.uniqid=d.uusers where upper(u.userid)=upper($1) and d.tokenhash=$2 and d.revoked=0 and "
            "u.status=0 and u.isdel=0 order by u.uniqid limit 1"),
        {userId, TokenHash(args[1].toString().toLatin1())});
    if (!r.ok)
        return Fail(r.error);
    if (r.rows.isEmpty())
        return Fail(LoginFailedText());
    // The outcome is not checked, so a failed lastuse update does not stop the login.
    m_db.execParams(
        QStringLiteral("update dbo.devicetokens set lastuse=localtimestamp(0) where uniqid=$1::bigint"),
        {r.rows.text(0, 2)});
    if (!syncRole(r.rows.integer(0, 0)))
        return Fail(QStringLiteral("数据库错误"));
    qCInfo(lcServer) << "login with a saved device" << userId.toUpper();
    return Ok(QVariant::fromValue(sessionAnswer(r.rows.integer(0, 0), r.rows.text(0, 3), r.rows.text(0, 1))));
}

// Needs no session: the user id and the clear token are enough to revoke that token. A pair that
// matches nothing still answers Ok, because the affected count is not checked.
Answer CommandHandler::revokeDevice(const QVariant &data)
{
    const QVariantList args = data.toList();
    if (args.size() < 2)
        return Fail(LoginFailedText());
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral(
            "update dbo.devicetokens set revoked=1 where tokenhash=$2 and uusers in (select uniqid "
            "from dbo.users where upper(userid)=upper($1))"),
        {args[0].toString().trimmed(), TokenHash(args[1].toString().toLatin1())});
    return r.ok ? Ok() : Fail(r.error);
}

// Gives the identity column of the table that a single plain insert targets, or an empty string,
// which makes sql() run the statement as an ordinary execute. For example, "insert into
// dbo.Orders(...) values(...);" looks up the table "orders".
QString CommandHandler::generatedKeyOf(const QString &statement)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*insert\\s+into\\s+(?:dbo\\.)?\"?([A-Za-z_][A-Za-z0-9_]*)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    QString s = statement.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    // A semicolon left inside means more than one statement, and a returning of the statement's
    // own would clash with the one sql() adds; both stay on the ordinary path.
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1String("returning"), Qt::CaseInsensitive))
        return QString();
    const QRegularExpressionMatch m = insert.match(s);
    if (!m.hasMatch())
        return QString();
    // The tables are the server's own: their key columns do not change while it runs.
    static QMutex cacheMutex;
    // Shared by every handler and thread, hence the mutex. The lock is not held while the catalog
    // query runs.
    static QHash<QString, QString> cache;
    const QString table = m.captured(1).toLower();
    {
        QMutexLocker lock(&cacheMutex);
        const auto it = cache.constFind(table);
        if (it != cache.constEnd())
            return *it;
    }
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral(
            "select a.attname from pg_attribute a join pg_class c on c.oid=a.attrelid "
            "join pg_namespace n on n.oid=c.relnamespace where n.nspname='dbo' and c.relname=lower($1) "
            "and a.attnum>0 and a.attidentity<>'' limit 1"),
        {table});
    // Releases the main lease as soon as the catalog answer is in.
    m_db.release();
    const QString key = r.ok ? r.rows.text(0, 0) : QString();
    // Only keys that were found are cached, so a table without an identity column is looked up
    // again each time. The cache stops growing at 10,000 tables.
    if (!key.isEmpty()) {
        QMutexLocker lock(&cacheMutex);
        if (cache.size() < 10000)
            cache.insert(table, key);
    }
    return key;
}

// SyncConsoleUser is given a function that runs parameterised statements on the main lease. On
// failure, the step it stopped at is logged and the caller refuses.
bool CommandHandler::syncRole(qint64 uniqid)
{
    QString error;
    if (SyncConsoleUser([this](const QString &q, const QStringList &p) { return m_db.execParams(q, p); },
                        uniqid, &error))
        return true;
    qCWarning(lcServer) << "cannot bring the console role of user row" << uniqid << "in step:" << error;
    return false;
}

QString CommandHandler::TooManyStatementsText()
{
    return QStringLiteral("同时执行的语句过多,请等前面的语句完成后再试");
}

// Runs console SQL under the user's role. Query and Scalar answer rows, Execute answers an
// affected count, and a single insert into an identity table answers its new key.
Answer CommandHandler::sql(int index, const QVariant &data, const SessionStore::Session &session)
{
    // A text is one statement; a batch comes as the list of its statements.
    QStringList statements;
    if (data.typeId() == QMetaType::QVariantList) {
        for (const QVariant &v : data.toList())
            statements << v.toString();
    } else {
        statements << data.toString();
    }
    // An empty list, or any blank statement in a batch, refuses the whole request before anything
    // runs.
    for (const QString &s : std::as_const(statements))
        if (s.trimmed().isEmpty())
            return Fail(QStringLiteral("SQL语句为空"));
    if (statements.isEmpty())
        return Fail(QStringLiteral("SQL语句为空"));
    // The single statement, kept for the generated-key path; a batch leaves it empty.
    const QString statement = statements.size() == 1 ? statements.first() : QString();
    // One session, and one user, cannot hold every console connection.
    if (!m_sessions.enter(session.token, session.uniqid, m_config.maxStatementsPerSession,
                          m_config.maxStatementsPerUser))
        return Fail(TooManyStatementsText());
    // Each request counts against both limits until this guard leaves them, on every return below.
    const auto leave = qScopeGuard([&] { m_sessions.leave(session.token, session.uniqid); });
    // A console connection first: the pool's own words when there is none.
    const PgConnection::Result connected = m_console.exec(QString());
    if (!connected.ok)
        return Fail(connected.error);
    const qint64 actor = session.uniqid;
    // A single Execute insert into a table with an identity column answers the new key instead of
    // a count. For example, "insert into dbo.items(name) values('a');" runs as the same text plus
    // "\nreturning uniqid" when uniqid is that column.
    if (index == LinkMessages::Execute && statements.size() == 1) {
        const QString key = generatedKeyOf(statement);
        if (!key.isEmpty()) {
            QString s = statement.trimmed();
            while (s.endsWith(QLatin1Char(';')))
                s.chop(1);
            // On a line of its own: an insert ending in a line comment would swallow it.
            const PgConnection::Result r = RunAsConsole(
                m_console.handle(), m_config, {s + QStringLiteral("\nreturning ") + key}, actor, false);
            if (!r.ok)
                return Fail(r.error);
            RemoteDataSet ds;
            ds.columns << RemoteDataSet::Column {QStringLiteral("uniqid"), RemoteDataSet::Type::Integer};
            // The key of the last row returned, or 0 when the insert returned no row.
            ds.rows << QVariantList {r.rows.isEmpty() ? QVariant(qlonglong(0))
                                                      : r.rows.value(r.rows.rowCount() - 1, 0)};
            return Ok(ds.toPacket());
        }
    }
    // The console's SQL runs as the user's own role, never as the server's.
    // An Execute answers one number: its rows are not the answer, and not capped.
    const PgConnection::Result r =
        RunAsConsole(m_console.handle(), m_config, statements, actor, index != LinkMessages::Execute);
    if (!r.ok)
        return Fail(r.error);
    if (index == LinkMessages::Execute) {
        RemoteDataSet ds;
        ds.columns << RemoteDataSet::Column {QStringLiteral("rows"), RemoteDataSet::Type::Integer};
        ds.rows << QVariantList {QVariant(qlonglong(r.affected))};
        return Ok(ds.toPacket());
    }
    return Ok(r.rows.toPacket());
}

// Shows the quota in whole megabytes: 10,485,760 bytes gives 10.
QString CommandHandler::QuotaText(qint64 quotaBytes)
{
    return QStringLiteral("文件存储空间已满(每个用户%1 MB),请删除不用的文件后再试")
        .arg(quotaBytes / (1024 * 1024));
}

// Refuses an empty file and one larger than the whole quota before any database work is done.
Answer CommandHandler::putFile(const QByteArray &bytes, qint64 owner)
{
    if (bytes.isEmpty())
        return Fail(QStringLiteral("文件内容为空"));
    const qint64 quota = m_config.fileQuotaBytes;
    if (bytes.size() > quota)
        return Fail(QuotaText(quota));
    QByteArray random(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    // 16 random bytes give 32 hex characters plus the extension, the exact form that getFile and
    // deleteFile accept.
    const QString name = QString::fromLatin1(random.toHex()) + Extension(bytes);
    if (!QDir(m_config.picStorePath).exists()) {
        if (!QDir().mkpath(m_config.picStorePath))
            return Fail(QStringLiteral("无法创建图片存储路径"));
        // Only the server's own user may read, write or enter the new folder.
        QFile::setPermissions(m_config.picStorePath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The row first, under a lock on the owner's user row, so that two stores at once cannot both
    // pass the quota; the file is written before the row is committed, or the row goes.
    const QString ownerText = QString::number(owner);
    const PgConnection::Result begin = m_db.exec(QStringLiteral("begin"));
    if (!begin.ok)
        return Fail(begin.error);
    // The sum is read after the lock is held: its statement sees what a store before it committed.
    PgConnection::Result r = m_db.execParams(
        QStringLiteral("select 1 from dbo.users where uniqid=$1::bigint for update"), {ownerText});
    // The row is inserted only when the owner's stored bytes plus this file fit within the quota.
    // With a 10 MB quota and 9 MB stored, a 2 MB file makes 11 MB, so no row comes back and the
    // answer is the quota text.
    if (r.ok)
        r = m_db.execParams(
            QStringLiteral(
                "insert into dbo.stored_files(name, uusers, bytes) select $1, $2::bigint, $3::bigint "
                "where (select coalesce(sum(bytes), 0) from dbo.stored_files where uusers=$2::bigint) "
                "+ $3::bigint <= $4::bigint returning name"),
            {name, ownerText, QString::number(bytes.size()), QString::number(quota)});
    // A failed statement and a refused quota both roll back the open transaction.
    if (!r.ok || r.rows.isEmpty()) {
        m_db.exec(QStringLiteral("rollback"));
        return Fail(r.ok ? QuotaText(quota) : r.error);
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so no reader ever sees
    // half a picture.
    QSaveFile file(QDir(m_config.picStorePath).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_db.exec(QStringLiteral("rollback"));
        return Fail(QStringLiteral("保存文件失败:") + file.errorString());
    }
    QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    const PgConnection::Result end = m_db.exec(QStringLiteral("commit"));
    // The transaction did not commit, so the row is not kept; the file already written is removed
    // to match.
    if (!end.ok) {
        QFile::remove(file.fileName());
        return Fail(end.error);
    }
    return Ok(name);
}

// Answers false when no row went, either because the name is unknown or because an undeleted
// template still shows the picture, and true once the row and the file are gone.
Answer CommandHandler::deleteFile(const QString &name)
{
    static const QRegularExpression issued(QStringLiteral("^[0-9a-f]{32}\\.(jpg|png|gif|bmp|dat)$"));
    if (!issued.match(name).hasMatch())
        return Fail(QStringLiteral("文件不存在"));
    // A picture some template still shows stays; the row goes first, so a fetch finds nothing half gone.
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("delete from dbo.stored_files s where s.name=$1 and not exists (select 1 from "
                       "dbo.wx_template t where t.pic_url=$1 and t.isdel=0) returning s.name"),
        {name});
    if (!r.ok)
        return Fail(r.error);
    if (r.rows.isEmpty())
        return Ok(false);
    // The file goes after the row; a failed remove is not reported.
    QFile::remove(QDir(m_config.picStorePath).filePath(name));
    return Ok(true);
}

Answer CommandHandler::getFile(const QString &name)
{
    // Only names this server issued: no path can be smuggled in.
    static const QRegularExpression issued(QStringLiteral("^[0-9a-f]{32}\\.(jpg|png|gif|bmp|dat)$"));
    if (!issued.match(name).hasMatch())
        return Fail(QStringLiteral("文件不存在"));
    // The row is checked before the disk, so only files whose store was committed are served.
    const PgConnection::Result r =
        m_db.execParams(QStringLiteral("select 1 from dbo.stored_files where name=$1"), {name});
    if (!r.ok)
        return Fail(r.error);
    if (r.rows.isEmpty())
        return Fail(QStringLiteral("文件不存在"));
    QFile file(QDir(m_config.picStorePath).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("文件不存在"));
    return Ok(file.readAll());
}

// An admin is a row in dbo.adminusers whose user is enabled and not deleted; a failed query counts
// as not an admin.
bool CommandHandler::isAdmin(qint64 uniqid)
{
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("select 1 from dbo.adminusers a join dbo.users u on u.uniqid=a.uusers where "
                       "a.uusers=$1::bigint and u.isdel=0 and u.status=0"),
        {QString::number(uniqid)});
    return r.ok && !r.rows.isEmpty();
}

// Returns -1 on a database error, and otherwise the uniqid, which callers read as no such user
// when it is 0. With "Bob" disabled at uniqid 3 and "BOB" enabled at 7, the result is 7, since
// status<>0 is false for the enabled row and false sorts first.
qint64 CommandHandler::userRow(const QString &userId)
{
    // The row a login with this id reaches: an enabled one first.
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("select uniqid from dbo.users where upper(userid)=upper($1) and isdel=0 "
                       "order by (status<>0), uniqid limit 1"),
        {userId.trimmed()});
    if (!r.ok)
        return -1;
    return r.rows.integer(0, 0, 0);
}

// The arguments are the user id, the new password and, for one's own password, the current one.
Answer CommandHandler::setPassword(const QVariant &data, const SessionStore::Session &session)
{
    const QVariantList args = data.toList();
    if (args.size() < 2)
        return Fail(QStringLiteral("参数错误"));
    const QString password = args[1].toString();
    if (password.isEmpty())
        return Fail(QStringLiteral("密码不能为空"));
    const qint64 target = userRow(args[0].toString());
    if (target < 0)
        return Fail(QStringLiteral("数据库错误"));
    // One's own; any user's for ADMIN; a user's but ADMIN's for a holder of the rights function.
    if (target != session.uniqid && !isAdmin(session.uniqid)) {
        UserCommands users(m_db, m_sessions);
        if (target == 0 || users.isAdmin(target)
            || !users.holds(session.uniqid, UserCommands::RightsFunction))
            return Fail(QStringLiteral("无权限设置该用户的密码"));
    }
    if (target == 0)
        return Fail(QStringLiteral("用户不存在"));
    if (target == session.uniqid) {
        // A token alone does not change its owner's password: the current one must come with it.
        const QString old = args.size() > 2 ? args[2].toString() : QString();
        const PgConnection::Result stored =
            m_db.execParams(QStringLiteral("select password from dbo.users where uniqid=$1::bigint"),
                            {QString::number(target)});
        if (!stored.ok)
            return Fail(stored.error);
        // Released before the slow hash check, as in login.
        m_db.release();
        const QString hash = stored.rows.text(0, 0);
        if (old.isEmpty() || !PasswordHash::IsHash(hash) || !PasswordHash::Verify(old, hash))
            return Fail(OldPasswordText());
    }
    // A new password ends the saved logins and the sessions that the old one made; the session that
    // changed its own password with the old one goes on.
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral(
            "with u as (update dbo.users set password=$1 where uniqid=$2::bigint returning uniqid), "
            "d as (update dbo.devicetokens set revoked=1 where uusers in (select uniqid from u) "
            "and revoked=0 returning 1) select (select count(*) from u), (select count(*) from d)"),
        {PasswordHash::Make(password), QString::number(target)});
    if (!r.ok)
        return Fail(r.error);
    if (r.rows.integer(0, 0) == 0)
        return Fail(QStringLiteral("用户不存在"));
    // Ends all of the target's sessions except the caller's own token when the caller changed
    // their own password; an empty token keeps none.
    m_sessions.closeUser(target, target == session.uniqid ? session.token : QString());
    qCInfo(lcServer) << "password set for user row" << target << "by" << session.uniqid
                     << "; device logins ended:" << r.rows.integer(0, 1);
    return Ok();
}

QString CommandHandler::OldPasswordText()
{
    return QStringLiteral("原密码不正确");
}

// With no id, a user sees their own devices and an admin sees every user's. Another user's devices
// are shown only to an admin.
Answer CommandHandler::listDevices(const QVariant &data, const SessionStore::Session &session)
{
    const QString userId = data.toString().trimmed();
    const bool admin = isAdmin(session.uniqid);
    qint64 target = session.uniqid;
    if (!userId.isEmpty()) {
        target = userRow(userId);
        if (target < 0)
            return Fail(QStringLiteral("数据库错误"));
        if (target != session.uniqid && !admin)
            return Fail(QStringLiteral("无权限查看该用户的设备"));
        if (target == 0)
            return Fail(QStringLiteral("用户不存在"));
    } else if (admin) {
        // Target 0 makes the "$1=0" branch of the query match the devices of every user.
        target = 0; // every user's
    }
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("select d.uniqid as device, u.userid, u.username, d.createtime, d.lastuse "
                       "from dbo.devicetokens d join dbo.users u on u.uniqid=d.uusers where d.revoked=0 and "
                       "($1::bigint=0 or d.uusers=$1::bigint) order by upper(u.userid), d.uniqid"),
        {QString::number(target)});
    return r.ok ? Ok(r.rows.toPacket()) : Fail(r.error);
}

// The arguments are a user id and an optional device number; a missing number or 0 revokes all of
// that user's active devices. The answer is the number revoked.
Answer CommandHandler::revokeDevices(const QVariant &data, const SessionStore::Session &session)
{
    const QVariantList args = data.toList();
    if (args.isEmpty() || args[0].toString().trimmed().isEmpty())
        return Fail(QStringLiteral("参数错误"));
    bool ok = true;
    const qint64 device = args.size() > 1 ? args[1].toLongLong(&ok) : 0;
    if (!ok || device < 0)
        return Fail(QStringLiteral("参数错误"));
    const qint64 target = userRow(args[0].toString());
    if (target < 0)
        return Fail(QStringLiteral("数据库错误"));
    if (target != session.uniqid && !isAdmin(session.uniqid))
        return Fail(QStringLiteral("无权限撤销该用户的设备"));
    if (target == 0)
        return Fail(QStringLiteral("用户不存在"));
    const PgConnection::Result r = m_db.execParams(
        QStringLiteral("update dbo.devicetokens set revoked=1 where uusers=$1::bigint and revoked=0 and "
                       "($2::bigint=0 or uniqid=$2::bigint)"),
        {QString::number(target), QString::number(device)});
    if (!r.ok)
        return Fail(r.error);
    // A named device that matched nothing is reported as missing, while revoking all with none
    // active answers 0.
    if (device != 0 && r.affected == 0)
        return Fail(QStringLiteral("设备不存在"));
    qCInfo(lcServer) << "device logins ended for user row" << target << "by" << session.uniqid << ":"
                     << r.affected;
    return Ok(qlonglong(r.affected));
}
