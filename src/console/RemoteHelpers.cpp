/*
 * Carries every console request to the remote server over a new TRemoteServerDIOCPImpl connection,
 * built from a copy of the shared RemoteServer settings taken under a mutex. Answers come back as
 * strings, numbers or RemoteDataSet packets. Each public helper packs its argument into a
 * QVariant, calls Run with a command number, and reads the answer that Run leaves in the same
 * QVariant. Run repeats a non-negative command once when the server reports an unknown session and
 * the registered renewal yields a token. SQL text is first cut by SplitStatements, and several
 * statements are sent as a list. Login helpers store the returned token, which later connections
 * then carry.
 */
#include "console/RemoteHelpers.h"

#include "console/RemoteError.h"
#include "console/TRemoteServerDIOCPImpl.h"
#include "data/SqlHelpers.h"
#include "link/LinkCodec.h"
#include "link/LinkMessages.h"

#include <QMutex>
#include <QMutexLocker>
#include <QScopeGuard>

namespace {
// Guards both g_server and g_renew. CurrentRemoteServer hands out a copy, so no connection holds
// this lock while it talks to the server.
QMutex g_mutex;
// SetRemoteServer, SetRemoteTls and SetRemoteToken write its parts, and RunOnce may fill pin and
// seenPin.
RemoteServer g_server;
// Renews a session the server no longer knows (a restart, an expiry); one renewal at a time.
QMutex g_renewMutex;
// Set by SetRemoteRenewal and cleared by RenewSession after a failed renewal. It is read only
// under g_mutex and called only outside it.
std::function<QString()> g_renew;

// Makes one request on a new connection. It lets the connection's exceptions through; otherwise it
// returns the success flag, with the answer left in data.
bool RunOnce(int index, QVariant &data)
{
    // A snapshot: a SetRemoteServer made during the call changes g_server but not this connection.
    const RemoteServer server = CurrentRemoteServer();
    TRemoteServerDIOCPImpl link(server.host, server.port, server.token);
    if (server.tls)
        link.useTls(server.pin, server.caFile);
    // Whatever the call ends in, the window can show which certificate the server offered.
    const auto noteSeen = qScopeGuard([&] {
        if (server.tls) {
            QMutexLocker lock(&g_mutex);
            g_server.seenPin = link.seenFingerprint();
        }
    });
    const bool ok = link.Execute(index, data);
    // Pinning happens only when neither a pin nor a CA file was configured, and only after Execute
    // returned rather than threw.
    if (server.tls && server.pin.isEmpty() && server.caFile.isEmpty()) {
        // Trust on first use: from now on this certificate and no other.
        QMutexLocker lock(&g_mutex);
        // Checked again under the lock: another call may have pinned first, or the address may
        // have changed while this one ran. The first fingerprint seen for the same host and port
        // is kept.
        if (g_server.pin.isEmpty() && g_server.host == server.host && g_server.port == server.port)
            g_server.pin = link.seenFingerprint();
    }
    return ok;
}

// Whether the session was renewed since `before` was the token, by this call or another.
bool RenewSession(const QString &before)
{
    // Serialises renewals, so several requests that lose their session at once cause a single
    // renew() call. The others wait here and then find the token changed.
    QMutexLocker lock(&g_renewMutex);
    // A token different from the one the failed request used means another call already renewed or
    // cleared it; only a non-empty one allows the retry.
    if (CurrentRemoteServer().token != before)
        return !CurrentRemoteServer().token.isEmpty();
    // Copied under g_mutex and called without it, so renew can use helpers that lock g_mutex, such
    // as SetRemoteToken, without deadlocking the non-recursive QMutex.
    std::function<QString()> renew;
    {
        QMutexLocker state(&g_mutex);
        renew = g_renew;
    }
    if (!renew)
        return false;
    const QString token = renew();
    if (token.isEmpty()) {
        // Tried once: the next request asks again instead of knocking with a login that failed.
        QMutexLocker state(&g_mutex);
        g_renew = nullptr;
        return false;
    }
    // Success is judged only by a non-empty return; RenewSession does not store the returned token
    // itself.
    return true;
}

// Runs a request, and after a successful renewal repeats it once if the server said it knows no
// session. Any other error, a negative command or a failed renewal rethrows the original
// RemoteError. An error on the repeat is not retried.
bool Run(int index, QVariant &data)
{
    // RunOnce may overwrite data, so the original request is kept for the repeat.
    const QVariant request = data;
    const QString before = CurrentRemoteServer().token;
    // Negative commands never retry; among them are the login commands -3 and -5. A login made
    // inside renew therefore cannot re-enter RenewSession while g_renewMutex is held.
    try {
        return RunOnce(index, data);
    } catch (const RemoteError &e) {
        // The server refused before it ran anything, so the request may go again once renewed.
        if (index < 0 || e.text() != RemoteNoSessionText() || !RenewSession(before))
            throw;
    }
    data = request;
    return RunOnce(index, data);
}

// Decodes an answer packet and rethrows codec failures as RemoteError, so callers handle one
// exception type.
std::optional<RemoteDataSet> Packet(const QVariant &data)
{
    try {
        return RemoteDataSet::fromPacket(data.toByteArray());
    } catch (const LinkCodec::LinkError &e) {
        throw RemoteError(e.text());
    }
}
} // namespace

RemoteServer CurrentRemoteServer()
{
    QMutexLocker lock(&g_mutex);
    return g_server;
}

// A new address turns TLS off and forgets the old pin, seen fingerprint and CA, so a pin never
// carries over to another server. The token is kept.
void SetRemoteServer(const QString &host, quint16 port)
{
    QMutexLocker lock(&g_mutex);
    g_server.host = host;
    g_server.port = port;
    g_server.tls = false;
    g_server.pin.clear();
    g_server.seenPin.clear();
    g_server.caFile.clear();
}

// Leaves host, port and token alone. An empty pin with no CA file lets RunOnce pin the first
// certificate it sees.
void SetRemoteTls(bool tls, const QString &pin, const QString &caFile)
{
    QMutexLocker lock(&g_mutex);
    g_server.tls = tls;
    g_server.pin = pin;
    g_server.caFile = caFile;
}

QString RemoteNoSessionText()
{
    return QStringLiteral("未登录或登录已过期,请重新登录.");
}

// An empty function disables renewal: RenewSession then returns false at once.
void SetRemoteRenewal(std::function<QString()> renew)
{
    QMutexLocker lock(&g_mutex);
    g_renew = std::move(renew);
}

void SetRemoteToken(const QString &token)
{
    QMutexLocker lock(&g_mutex);
    g_server.token = token;
}

// Scans the text once, skipping comments, quoted text and dollar-quoted bodies so semicolons
// inside them do not split; the pieces are not trimmed. Example: "select 1; -- a;b\nselect ';'"
// gives "select 1" and " -- a;b\nselect ';'", and "a;;b" gives "a" and "b".
QStringList SplitStatements(const QString &sql)
{
    QStringList out;
    const qsizetype n = sql.size();
    qsizetype start = 0, i = 0;
    // Cuts from start up to, but not including, end, keeps the piece unless it is blank, and moves
    // start past the semicolon at end.
    const auto close = [&](qsizetype end) {
        const QString piece = sql.mid(start, end - start);
        if (!piece.trimmed().isEmpty())
            out << piece;
        start = end + 1;
    };
    while (i < n) {
        const QChar c = sql[i];
        // A line comment runs to the newline, which the next pass steps over.
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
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
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'…' strings escape with a backslash; the others double the quote.
            const bool escapes = c == QLatin1Char('\'') && i > 0 && sql[i - 1].toLower() == QLatin1Char('e')
                && (i < 2 || !(sql[i - 2].isLetterOrNumber() || sql[i - 2] == QLatin1Char('_')));
            // Only a single quote right after an e or E that does not end a longer word escapes
            // with a backslash. In E'a\';' the backslash hides the quote, so the semicolon stays
            // inside.
            ++i;
            while (i < n) {
                if (escapes && sql[i] == QLatin1Char('\\')) {
                    i += 2;
                } else if (sql[i] == c) {
                    // A doubled quote belongs to the text, as in 'it''s;'. An unclosed quote runs
                    // to the end.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('$')) {
            // A dollar-quoted body: $tag$ … $tag$.
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            // A $ followed by a digit, as in $1, is not a tag, while $$ is a tag with an empty
            // name. Without a closing tag the body runs to the end of the text.
            if (j < n && sql[j] == QLatin1Char('$') && !(j > i + 1 && sql[i + 1].isDigit())) {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                i = end < 0 ? n : end + tag.size();
            } else {
                // Not a tag: the $ and any name after it are ordinary text.
                i = j;
            }
        } else if (c == QLatin1Char(';')) {
            close(i);
            ++i;
        } else {
            ++i;
        }
    }
    // Adds a last piece that has no semicolon. After a final semicolon start equals n, so nothing
    // more is added.
    if (start < n)
        close(n);
    return out;
}

namespace {
// A text of several statements travels as their list: the server runs each as one statement, all
// in one transaction.
QVariant StatementData(const QString &sql)
{
    const QStringList statements = SplitStatements(sql);
    // One statement, or none, travels as the original text, untouched.
    if (statements.size() <= 1)
        return sql;
    QVariantList list;
    for (const QString &s : statements)
        list << s;
    return list;
}
} // namespace

std::optional<RemoteDataSet> remote_query(const QString &sql)
{
    QVariant data = StatementData(sql);
    // nullopt when the server answered false without raising an error.
    if (!Run(1, data))
        return std::nullopt;
    return Packet(data);
}

qint64 remote_exec(const QString &sql)
{
    QVariant data = StatementData(sql);
    if (!Run(2, data))
        return 0;
    // The answer's first cell, read as an integer.
    return Packet(data)->integer(0, 0);
}

QString remote_scalar(const QString &sql)
{
    QVariant data = StatementData(sql);
    if (!Run(3, data))
        return QString();
    return Packet(data)->text(0, 0);
}

qint64 remote_count(const QString &table, const QString &condition)
{
    // table and condition go into the text as given; with an empty condition every row of the
    // table is counted.
    QString sql = QStringLiteral("select count(*) from ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    QVariant data = sql;
    // Sent as plain text, without the splitting StatementData does.
    if (!Run(1, data))
        return -1;
    return Packet(data)->integer(0, 0, -1);
}

QString remote_command(int index)
{
    QVariant data = QString();
    if (!Run(index, data))
        return QString();
    // Command 0 answers a packet whose first cell may be null, which becomes an empty string.
    // Every other command's answer is read directly as text.
    if (index == 0) {
        const std::optional<RemoteDataSet> ds = Packet(data);
        return ds->value(0, 0).isNull() ? QString() : ds->text(0, 0);
    }
    return data.toString();
}

QString remote_put_file(const QByteArray &bytes)
{
    QVariant data = bytes;
    if (!Run(100, data))
        return QString();
    return data.toString();
}

QByteArray remote_get_file(const QString &name)
{
    QVariant data = name;
    if (!Run(101, data))
        return QByteArray();
    return data.toByteArray();
}

bool remote_delete_file(const QString &name)
{
    QVariant data = name;
    // True only when the request succeeds and the server's answer converts to true.
    return Run(LinkMessages::DeleteFile, data) && data.toBool();
}

QString remote_param_get(const QString &numbers)
{
    // numbers goes into the in(...) list as given, so it must be a comma-separated list such as
    // "81,82".
    const std::optional<RemoteDataSet> ds =
        remote_query(QStringLiteral("select * from _parameter where NM in(") + numbers + QLatin1Char(')'));
    if (!ds || ds->isEmpty())
        return QString();
    // One row gives its bare value. Several give tagged values in row order: rows 81=a and 82=b
    // yield "<81>a</81><82>b</82>".
    if (ds->rowCount() == 1)
        return ds->text(0, QStringLiteral("ParaValue"));
    QString out;
    for (int r = 0; r < ds->rowCount(); ++r) {
        const QString nm = ds->text(r, QStringLiteral("NM"));
        out += QLatin1Char('<') + nm + QLatin1Char('>') + ds->text(r, QStringLiteral("ParaValue"))
            + QStringLiteral("</") + nm + QLatin1Char('>');
    }
    return out;
}

QString RemoteParamSetSql(int nm, const QString &value)
{
    // One batch, run atomically by the server: update the row, or insert it when there is none.
    const QString n = QString::number(nm);
    // For nm 81 and value x the text is an update where NM=81, then, after a semicolon, an insert
    // of ('x', 81) guarded by not exists. StatementData sends the two as a list.
    const QString v = QuoteSql(value);
    return QStringLiteral("update _parameter set ParaValue='") + v + QStringLiteral("' where NM=") + n
        + QStringLiteral(";\r\n insert into _parameter(ParaValue,NM) select '") + v + QStringLiteral("',") + n
        + QStringLiteral(" where not exists(select * from _parameter where NM=") + n + QStringLiteral(")");
}

void remote_param_set(int nm, const QString &value)
{
    QVariant data = StatementData(RemoteParamSetSql(nm, value));
    // The result of Run is ignored; server errors still arrive as RemoteError.
    Run(2, data);
}

namespace {
// data is taken by value because Run overwrites it with the answer map. Keys missing from the
// answer leave empty strings or 0, and the token, even when empty, replaces the stored one for
// later requests.
RemoteLogin LoginWith(int command, QVariant data)
{
    RemoteLogin login;
    if (!Run(command, data))
        throw RemoteError(QStringLiteral("登录失败，请检查用户ID或密码是否正确."));
    const MsgMap answer = data.value<MsgMap>();
    login.token = answer.value(QStringLiteral("token")).toString();
    login.deviceToken = answer.value(QStringLiteral("devicetoken")).toString();
    login.uniqid = answer.value(QStringLiteral("uniqid")).toLongLong();
    login.userName = answer.value(QStringLiteral("username")).toString();
    login.info = answer.value(QStringLiteral("info")).toString();
    SetRemoteToken(login.token);
    return login;
}
} // namespace

RemoteLogin remote_login(const QString &userId, const QString &password, bool saveDevice)
{
    QVariantList args {userId, password};
    // The third argument is sent only when a device token is wanted.
    if (saveDevice)
        args << true;
    return LoginWith(-3, args);
}

RemoteLogin remote_login_device(const QString &userId, const QString &deviceToken)
{
    return LoginWith(-5, QVariantList {userId, deviceToken});
}

void remote_revoke_device(const QString &userId, const QString &deviceToken)
{
    QVariant data = QVariantList {userId, deviceToken};
    Run(-6, data);
}

void remote_logout()
{
    QVariant data = QString();
    // A RemoteError from the server is swallowed, and the local token is then cleared anyway, so
    // later requests go without a session.
    try {
        Run(-4, data);
    } catch (const RemoteError &) {
        // The session ends here whatever the server says.
    }
    SetRemoteToken(QString());
}

void remote_set_password(const QString &userId, const QString &newPassword, const QString &currentPassword)
{
    QVariantList args {userId, newPassword};
    // The current password is sent only when given, so the list has two or three items.
    if (!currentPassword.isEmpty())
        args << currentPassword;
    QVariant data = args;
    if (!Run(110, data))
        throw RemoteError(QStringLiteral("设置密码失败."));
}

RemoteDataSet remote_list_devices(const QString &userId)
{
    QVariant data = userId;
    if (!Run(111, data))
        throw RemoteError(QStringLiteral("查询设备失败."));
    return *Packet(data);
}

qint64 remote_revoke_devices(const QString &userId, qint64 device)
{
    QVariant data = QVariantList {userId, qlonglong(device)};
    if (!Run(112, data))
        throw RemoteError(QStringLiteral("撤销设备失败."));
    return data.toLongLong();
}

qint64 remote_add_user(const QString &userId, const QString &name, const QString &password)
{
    QVariant data = QVariantList {userId, name, password};
    if (!Run(120, data))
        throw RemoteError(QStringLiteral("添加用户失败."));
    return data.toLongLong();
}

void remote_rename_user(const QString &userId, const QString &name)
{
    QVariant data = QVariantList {userId, name};
    if (!Run(121, data))
        throw RemoteError(QStringLiteral("修改用户失败."));
}

void remote_enable_user(const QString &userId, bool enable)
{
    QVariant data = QVariantList {userId, enable};
    if (!Run(122, data))
        throw RemoteError(enable ? QStringLiteral("启用用户失败.") : QStringLiteral("停用用户失败."));
}

void remote_delete_user(const QString &userId)
{
    QVariant data = QVariantList {userId};
    if (!Run(123, data))
        throw RemoteError(QStringLiteral("删除用户失败."));
}

void remote_set_privileges(const QString &userId, const QList<int> &functions, bool enable)
{
    QVariantList codes;
    for (int f : functions)
        codes << f;
    QVariant data = QVariantList {userId, codes, enable};
    if (!Run(124, data))
        throw RemoteError(QStringLiteral("设置权限失败."));
}

QStringList remote_next_runs(const QStringList &documents)
{
    // An empty list answers at once, without a request.
    if (documents.isEmpty())
        return {};
    QVariantList list;
    for (const QString &d : documents)
        list << d;
    QVariant data = list;
    if (!Run(LinkMessages::NextRuns, data))
        throw RemoteError(QStringLiteral("服务器没有计算下次运行时间."));
    const QVariantList answer = data.toList();
    // Answers are matched to documents by position, so a count mismatch counts as failure.
    if (answer.size() != documents.size())
        throw RemoteError(QStringLiteral("服务器没有计算下次运行时间."));
    QStringList out;
    for (const QVariant &v : answer)
        out << v.toString();
    return out;
}
