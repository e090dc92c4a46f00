// What a logged-in console user can try with the console's SQL against a real TolvServer: take
// ADMIN's place by renaming users, grant themselves functions, lock every console out through the
// database roles the console's SQL runs as.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ServerProcess.h"
#include "console/RemoteHelpers.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {
const QString kAdminPassword = QStringLiteral("Pr0be-管理");
const QString kRoleRefused = QStringLiteral("控制台的SQL不能更改数据库角色、会话身份或数据库设置");

// Whether a stored SCRAM-SHA-256 verifier ("SCRAM-SHA-256$iterations:salt$storedkey:serverkey")
// was made from password.
bool ScramOf(const QString &verifier, const QString &password)
{
    static const QRegularExpression re(QStringLiteral("^SCRAM-SHA-256\\$(\\d+):([^$]+)\\$([^:]+):(.+)$"));
    const QRegularExpressionMatch m = re.match(verifier);
    if (!m.hasMatch())
        return false;
    const QByteArray salt = QByteArray::fromBase64(m.captured(2).toLatin1());
    const QByteArray secret = password.toUtf8();
    unsigned char salted[32], clientKey[32], storedKey[32];
    unsigned int length = 32;
    PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                      reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                      m.captured(1).toInt(), EVP_sha256(), 32, salted);
    HMAC(EVP_sha256(), salted, 32, reinterpret_cast<const unsigned char *>("Client Key"), 10, clientKey,
         &length);
    EVP_Digest(clientKey, 32, storedKey, &length, EVP_sha256(), nullptr);
    return QByteArray(reinterpret_cast<const char *>(storedKey), 32)
        == QByteArray::fromBase64(m.captured(3).toLatin1());
}
} // namespace

class TestConsoleProbes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void usersAndPrivilegesAreReadOnly_data();
    void usersAndPrivilegesAreReadOnly();
    void rightsFollowTheUserRow();
    void rolesCannotBeLockedOut();

private:
    QString sql(const QString &statement);
    // The login role holds no settings, logs in with ConsoleRolePWD, and the statements' role
    // cannot log in.
    void verifyRolesAsMade();
    ServerProcess m_server;
};

void TestConsoleProbes::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword, {"LoginThrottleMs=0"}), qPrintable(m_server.output()));
    sql("insert into dbo.users(userid,username,status) values('clerk','职员',0)");
    SetRemoteServer("127.0.0.1", m_server.port());
    remote_login("admin", kAdminPassword);
    remote_set_password("clerk", "clerk-pw");
    remote_logout();
}

void TestConsoleProbes::cleanupTestCase()
{
    m_server.stop();
}

void TestConsoleProbes::init()
{
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteToken(QString());
}

QString TestConsoleProbes::sql(const QString &statement)
{
    QString error;
    const QString value = m_server.sql(statement, &error);
    if (!error.isEmpty())
        qWarning("%s: %s", qPrintable(statement), qPrintable(error));
    return value;
}

void TestConsoleProbes::usersAndPrivilegesAreReadOnly_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("rename ADMIN") << "update users set userid='boss' where upper(userid)='ADMIN'";
    QTest::newRow("take ADMIN's id") << "update users set userid='ADMIN' where userid='clerk'";
    QTest::newRow("a second ADMIN") << "insert into users(userid,username,status) values('admin','冒名',0)";
    QTest::newRow("remove ADMIN") << "delete from users where upper(userid)='ADMIN'";
    QTest::newRow("grant oneself") << "update userprivileges set enable=1";
    QTest::newRow("add a function") << "insert into userprivileges(uusers,nm,enable) select uniqid,8870,1 "
                                       "from users where userid='clerk'";
    QTest::newRow("drop every grant") << "delete from userprivileges";
}

void TestConsoleProbes::usersAndPrivilegesAreReadOnly()
{
    QFETCH(QString, statement);
    remote_login("clerk", "clerk-pw");
    QVERIFY2(!ErrorOf([&] { remote_exec(statement); }).isEmpty(), qPrintable(statement));
    // Nothing changed; the clerk, who does not manage users, reads his own row and functions only.
    QCOMPARE(sql("select string_agg(userid, ',' order by uniqid) from dbo.users"), QString("ADMIN,clerk"));
    QCOMPARE(sql("select count(*) from dbo.userprivileges where enable=1 and isdel=0"), QString("10"));
    QCOMPARE(remote_count("users", "upper(userid)='CLERK'"), 1);
    QCOMPARE(remote_count("users", "upper(userid)='ADMIN'"), 0);
    QCOMPARE(remote_count("userprivileges", "enable=1"), 0);
    remote_logout();
    // ADMIN reads them all.
    remote_login("admin", kAdminPassword);
    QCOMPARE(remote_count("users", "upper(userid)='ADMIN'"), 1);
    QCOMPARE(remote_count("userprivileges", "enable=1"), 10);
    remote_logout();
}

void TestConsoleProbes::rightsFollowTheUserRow()
{
    // The ids' texts change hands (by hand on the database): the rights stay with the rows.
    const qint64 clerk = sql("select uniqid from dbo.users where userid='clerk'").toLongLong();
    sql("update dbo.users set userid='BOSS' where userid='ADMIN'; "
        "update dbo.users set userid='ADMIN' where userid='clerk'");
    auto restoreIds = qScopeGuard([&] {
        sql("update dbo.users set userid='clerk' where uniqid=" + QString::number(clerk)
            + "; update dbo.users set userid='ADMIN' where userid='BOSS'");
    });
    for (int started = 0; started < 2; ++started) {
        // A restart reads ADMIN's row from what it recorded, not from the ids.
        if (started)
            QVERIFY2(m_server.restart(), qPrintable(m_server.output()));
        SetRemoteServer("127.0.0.1", m_server.port());
        const RemoteLogin pretender = remote_login("ADMIN", "clerk-pw");
        QCOMPARE(pretender.uniqid, clerk);
        QCOMPARE(ErrorOf([] { remote_set_password("BOSS", "taken"); }), QString("无权限设置该用户的密码"));
        QCOMPARE(ErrorOf([] { remote_list_devices("BOSS"); }), QString("无权限查看该用户的设备"));
        QCOMPARE(ErrorOf([] { remote_revoke_devices("BOSS", 0); }), QString("无权限撤销该用户的设备"));
        remote_set_password("ADMIN", "clerk-pw", "clerk-pw"); // its own, with its current password
        remote_logout();
        remote_login("BOSS", kAdminPassword);
        remote_set_password("ADMIN", "clerk-pw"); // ADMIN's right, under another id
        QCOMPARE(remote_list_devices("").rowCount(), 0);
        remote_logout();
    }
    QVERIFY(!remote_login("BOSS", kAdminPassword).token.isEmpty()); // never taken
    remote_logout();
}

void TestConsoleProbes::verifyRolesAsMade()
{
    const QString role = m_server.database() + "_console";
    const QString login = role + "_login";
    // Generated into the state folder (the configuration's own folder here), never into Config.ini.
    QFile generated(m_server.folder() + "/console-role-password");
    QVERIFY(generated.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch password =
        QRegularExpression("^(\\S+)\n$").match(QString::fromUtf8(generated.readAll()));
    QVERIFY(password.hasMatch());
    QCOMPARE(sql(QString("select count(*) from pg_db_role_setting s join pg_roles r on r.oid=s.setrole "
                         "where r.rolname in ('%1','%2')")
                     .arg(login, role)),
             QString("0"));
    QCOMPARE(sql(QString("select rolcanlogin::text from pg_roles where rolname='%1'").arg(role)),
             QString("false"));
    QCOMPARE(sql(QString("select rolcanlogin::text from pg_roles where rolname='%1'").arg(login)),
             QString("true"));
    const QString verifier = sql(QString("select rolpassword from pg_authid where rolname='%1'").arg(login));
    QVERIFY2(ScramOf(verifier, password.captured(1)), qPrintable(verifier));
}

void TestConsoleProbes::rolesCannotBeLockedOut()
{
    const QString role = m_server.database() + "_console";
    const QString ownSettings = QString("select count(*) from pg_db_role_setting s join pg_roles r on "
                                        "r.oid=s.setrole where r.rolname in ('%1','%1_login')")
                                    .arg(role);
    remote_login("clerk", "clerk-pw");
    // A disguised statement gets past the refusals below: it leaves the statements' role and makes
    // the role the connection logged in as read-only, with another password. The server puts that
    // role right before the next connection uses it.
    const char *const disguised =
        "do $$ begin execute 're' || 'set ro' || 'le'; "
        "execute format('al' || 'ter ro' || 'le %I set default_transaction_read_only = on', session_user); "
        "execute format('al' || 'ter ro' || 'le %I password %L', session_user, 'locked-out'); end $$";
    QCOMPARE(ErrorOf([&] { remote_exec(disguised); }), QString());
    QCOMPARE(sql(ownSettings), QString("1"));
    ErrorOf([] { remote_exec("set default_transaction_read_only = on"); });
    QCOMPARE(ErrorOf([] { remote_exec("insert into systemlogs(remark) values('still writable')"); }),
             QString());
    // The pooled connections it has go on working; a connection opened from now on, and the next
    // start, find the login role put right (checked after the restart below).

    // Plain attempts are refused outright.
    for (const QString &statement :
         {QString("alter role \"%1\" password 'locked-out'").arg(role),
          QString("alter role current_user set default_transaction_read_only = on"),
          QString("ALTER  USER session_user PASSWORD 'locked-out'"),
          QString("alter/**/role current_user valid until 'epoch'"), QString("reset role"),
          QString("set role none"), QString("set session authorization default"),
          QString("select set_config('role', 'none', false)"),
          QString("alter system set default_transaction_read_only = on"),
          QString("alter database current_database set default_transaction_read_only = on")})
        QCOMPARE(ErrorOf([&] { remote_exec(statement); }), kRoleRefused);

    // A login role that cannot log in is restored at the next connection.
    sql(QString("alter role \"%1_login\" nologin").arg(role));
    QCOMPARE(remote_scalar("select 40+2"), QString("42"));

    // Nothing of it outlives a restart either.
    QCOMPARE(ErrorOf([&] { remote_exec(disguised); }), QString());
    QVERIFY2(m_server.restart(), qPrintable(m_server.output()));
    verifyRolesAsMade();
    SetRemoteServer("127.0.0.1", m_server.port());
    remote_login("clerk", "clerk-pw");
    QCOMPARE(ErrorOf([] { remote_exec("insert into systemlogs(remark) values('after a restart')"); }),
             QString());
    remote_logout();
}

QTEST_GUILESS_MAIN(TestConsoleProbes)
#include "tst_consoleprobes.moc"
