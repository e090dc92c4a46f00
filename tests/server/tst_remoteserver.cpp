/*
 * Runs the console's remote helpers against a real TolvServer on PostgreSQL, started once with a 2
 * s idle timeout, at most six connections, a 2 s statement deadline and LoginThrottleMs=0. Before
 * each test, init points the helpers back at that server and drops any token. Tests that need a
 * session therefore call loginAdmin, and the test that starts a second server on the same database
 * leaves nothing behind for the next one. The tests cover what works without a session, how logins
 * fail, the helper functions, keys and row counts, atomic batches, column types, file storage,
 * passwords, damaged frames, connection limits and the statement deadline.
 */
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ServerProcess.h"
#include "console/RemoteError.h"
#include "console/RemoteHelpers.h"
#include "link/LinkCodec.h"
#include "link/LinkMessages.h"

#include <QTcpSocket>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
// A quote and CJK characters: the password must reach the server and match unchanged.
const QString kAdminPassword = QStringLiteral("Adm1n'密码");

} // namespace

class TestRemoteServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void sessionRules();
    void loginFailuresLookAlike_data();
    void loginFailuresLookAlike();
    void helpers();
    void newKeysAndAffectedRows();
    void batchesAreAtomic();
    void typedColumns();
    void files();
    void passwords();
    void badFramesLeaveTheServerAnswering();
    void idleAndExcessConnections();
    void statementTime();
    void adminPasswordIsGeneratedWhenNoneIsGiven();

private:
    // Logs in as admin; a successful login leaves its token in place for the calls that follow.
    void loginAdmin();
    ServerProcess m_server;
    // The connection string, kept for the second server in
    // adminPasswordIsGeneratedWhenNoneIsGiven.
    QString m_pg;
};

void TestRemoteServer::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    m_pg = conninfo;
    // These limits are the numbers later tests count on: an idle close after 2 s, a seventh
    // connection refused, and a 2 s statement deadline.
    QVERIFY2(m_server.start(m_pg, kAdminPassword,
                            {"IdleTimeoutSeconds=2", "MaxConnections=6", "StatementTimeoutSeconds=2",
                             "LoginThrottleMs=0"}),
             qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
}

void TestRemoteServer::cleanupTestCase()
{
    m_server.stop();
}

void TestRemoteServer::init()
{
    // Reset before each test, because adminPasswordIsGeneratedWhenNoneIsGiven points the helpers
    // elsewhere and a login leaves a token behind.
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteToken(QString());
}

void TestRemoteServer::loginAdmin()
{
    const RemoteLogin login = remote_login("admin", kAdminPassword);
    QVERIFY(!login.token.isEmpty());
}

void TestRemoteServer::sessionRules()
{
    // Without a session: information and the connection test answer, SQL and files do not.
    QVERIFY(remote_command(-2).startsWith("TolvServer "));
    // Command 0 answers a timestamp string in this format.
    QVERIFY(QDateTime::fromString(remote_command(0), "yyyy-MM-dd HH:mm:ss").isValid());
    // The refusal text of one SQL call; every other session-bound call below must fail with the
    // same text.
    const QString refused = ErrorOf([] { remote_query("select 1"); });
    QVERIFY2(refused.contains("未登录"), qPrintable(refused));
    for (const auto &call : QList<std::function<void()>> {
             [] { remote_exec("delete from users"); }, [] { remote_scalar("select 1"); },
             [] { remote_put_file("abcdef"); }, [] { remote_get_file("x.jpg"); },
             [] { remote_set_password("ADMIN", "x"); }})
        QCOMPARE(ErrorOf(call), refused);

    // User ids match regardless of case: Admin logs in as ADMIN.
    const RemoteLogin login = remote_login("Admin", kAdminPassword);
    QCOMPARE(login.userName, QString("系统管理员"));
    QVERIFY(login.uniqid > 0);
    QVERIFY(login.info.startsWith("TolvServer"));
    // The login's token is now in use, so SQL runs.
    QCOMPARE(remote_scalar("select 1+1"), QString("2"));

    // A made-up token is no session.
    SetRemoteToken("0123456789abcdef");
    QCOMPARE(ErrorOf([] { remote_query("select 1"); }), refused);
    // The real token again, so remote_logout ends the real session.
    SetRemoteToken(login.token);
    remote_logout();
    // Presenting the token of the ended session is refused like having no token at all.
    SetRemoteToken(login.token);
    QCOMPARE(ErrorOf([] { remote_query("select 1"); }), refused);
}

void TestRemoteServer::loginFailuresLookAlike_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("unknown user") << "nobody" << kAdminPassword;
    QTest::newRow("wrong password") << "ADMIN"
                                    << "wrong";
    QTest::newRow("disabled user") << "sleeper"
                                   << "sleeper-pw";
    QTest::newRow("empty password") << "ADMIN"
                                    << "";
}

void TestRemoteServer::loginFailuresLookAlike()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    loginAdmin();
    // The disabled user is created only once, with status 1, and given a password through the
    // admin session, so every data row finds it.
    if (remote_count("users", "upper(userid)='SLEEPER'") == 0) {
        m_server.sql("insert into dbo.users(userid,username,status) values('sleeper','休眠',1)");
        remote_set_password("sleeper", "sleeper-pw");
    }
    // The admin token is dropped, so the login under test starts without a session.
    SetRemoteToken(QString());
    const QString text = ErrorOf([&] { remote_login(user, password); });
    // All four causes give the same text, so the answer never tells which one it was.
    QCOMPARE(text, QString("登录失败，请检查用户ID或密码是否正确."));
}

void TestRemoteServer::helpers()
{
    loginAdmin();
    // No console function deletes settings: they are cleared by hand.
    m_server.sql("delete from dbo._parameter");
    QCOMPARE(remote_count("_parameter", ""), 0);
    // The quote is stored as it is; setting 81 twice leaves one row holding the last value.
    remote_param_set(81, "ww'corp");
    remote_param_set(81, "ww'corp'2");
    // A character outside the Basic Multilingual Plane must round-trip.
    remote_param_set(83, QString::fromUtf8("令牌😀"));
    QCOMPARE(remote_count("_parameter", "NM=81"), 1);
    // With one of the asked numbers present the bare value comes back; with two, each value sits
    // in a tag named by its number; with none, an empty string.
    QCOMPARE(remote_param_get("81,82,84"), QString("ww'corp'2"));
    QCOMPARE(remote_param_get("81,82,83"), QString::fromUtf8("<81>ww'corp'2</81><83>令牌😀</83>"));
    QCOMPARE(remote_param_get("99"), QString());
    // Ten menu entries under codeid 5 and uppernm 10, none of them inserted by this test.
    QCOMPARE(remote_count("_mainmenu", "codeid=5 and uppernm=10"), 10);

    const std::optional<RemoteDataSet> menu =
        remote_query("select * from _mainmenu where codeid=30 order by orderid");
    QVERIFY(menu.has_value());
    // Row 1 is the second entry in orderid order.
    QCOMPARE(menu->text(1, "Caption"), QString("内置标准作业"));
    QCOMPARE(menu->integer(1, "NM"), 6810);
    const QString sqlError = ErrorOf([] { remote_query("select * from nosuch"); });
    // SQL errors carry PostgreSQL's message, naming the relation.
    QVERIFY2(sqlError.contains("nosuch") && sqlError.contains("does not exist"), qPrintable(sqlError));
    // An empty result is still a data set, not the no-value of a failed answer.
    QVERIFY(remote_query("select userid, username from users where 1=0")->isEmpty());
}

void TestRemoteServer::newKeysAndAffectedRows()
{
    loginAdmin();
    // An insert returns the new row's uniqid; mixed case, insert ... select and a trailing
    // semicolon are recognised too, and the second key is the first plus one.
    const qint64 first = remote_exec("insert into jobschedule(datatag,name) values(6810,'日报')");
    const qint64 second = remote_exec("Insert Into jobschedule(datatag,name) select 6820,'周报';");
    QVERIFY(first > 0);
    QCOMPARE(second, first + 1);
    // A table whose key is not uniqid answers its own key.
    const qint64 report =
        remote_exec("insert into w_report(reportname,corpid,agentid) values('销售报表','ww1','1000002')");
    // reportid is the key the insert returned.
    QCOMPARE(remote_scalar(QString("select reportname from w_report where reportid=%1").arg(report)),
             QString("销售报表"));
    // Updates and deletes return affected rows: 2 here, and 0 for a condition that matches
    // nothing.
    QCOMPARE(remote_exec(
                 QString("update jobschedule set enable=0 where uniqid in (%1,%2)").arg(first).arg(second)),
             2);
    QCOMPARE(remote_exec("delete from jobschedule where 1=0"), 0);
}

void TestRemoteServer::batchesAreAtomic()
{
    loginAdmin();
    remote_exec("delete from wx_template");
    // The second statement names a column that does not exist, and the error carries its name.
    const QString error = ErrorOf([] {
        remote_exec(
            "insert into wx_template(name) values('a');\r\ninsert into wx_template(nosuchcolumn) values(1)");
    });
    QVERIFY2(error.contains("nosuchcolumn"), qPrintable(error));
    // Nothing of the batch remains, not even the first insert, which would succeed on its own.
    QCOMPARE(remote_count("wx_template", ""), 0);
    // Both statements succeed, so both rows stay.
    remote_exec("insert into wx_template(name) values('a');\r\ninsert into wx_template(name) values('b')");
    QCOMPARE(remote_count("wx_template", ""), 2);
    // Routines are there for the message centre.
    QCOMPARE(remote_query("select * from sp_chat_wx_messages_from_rows('ww1', 7)")->integer(0, "rows"), 0);
    // scalar returns a true boolean as the text 1.
    QCOMPARE(remote_scalar("select dbo.unix_timestamp(getdate()) > 1700000000"), QString("1"));
}

void TestRemoteServer::typedColumns()
{
    loginAdmin();
    const std::optional<RemoteDataSet> ds = remote_query(
        "select 42 as n, 1.5::float8 as f, 'O''Neil 张三😀'::text as t, true as b, "
        "timestamp '2026-12-12 08:30:15' as d, '\\x0001ff'::bytea as bin, null::text as nothing");
    QVERIFY(ds.has_value());
    // Column names match regardless of case: n is read as N.
    QCOMPARE(ds->integer(0, "N"), 42);
    QCOMPARE(ds->value(0, "f").toDouble(), 1.5);
    QCOMPARE(ds->text(0, "t"), QString::fromUtf8("O'Neil 张三😀"));
    QCOMPARE(ds->value(0, "b").toBool(), true);
    // A timestamp without zone arrives as the same wall-clock time.
    QCOMPARE(ds->dateTime(0, "d"), QDateTime(QDate(2026, 12, 12), QTime(8, 30, 15)));
    // bytea comes back as raw bytes, a zero byte included.
    QCOMPARE(ds->value(0, "bin").toByteArray(), QByteArray("\x00\x01\xff", 3));
    QVERIFY(ds->value(0, "nothing").isNull());
}

void TestRemoteServer::files()
{
    loginAdmin();
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(5000, 'j');
    // The server names the stored file: 32 lowercase hex digits and .jpg.
    const QString name = remote_put_file(jpeg);
    QVERIFY2(QRegularExpression("^[0-9a-f]{32}\\.jpg$").match(name).hasMatch(), qPrintable(name));
    QCOMPARE(remote_get_file(name), jpeg);
    // The file is kept under Pictures in the server's folder.
    QVERIFY(QFile::exists(m_server.folder() + "/Pictures/" + name));
    // Only names the server issued come back.
    for (const QString &other : {QString("../Config.ini"), QString("Config.ini"), QString("/etc/passwd"),
                                 QString("0123456789abcdef0123456789abcdef.jpg")})
        QCOMPARE(ErrorOf([&] { remote_get_file(other); }), QString("文件不存在"));
}

void TestRemoteServer::passwords()
{
    loginAdmin();
    // The clerk user is created once, with status 0.
    if (remote_count("users", "upper(userid)='CLERK'") == 0)
        m_server.sql("insert into dbo.users(userid,username,status) values('clerk','职员',0)");
    // Admin sets another user's password without giving the current one.
    remote_set_password("Clerk", "first'pw");
    SetRemoteToken(QString());
    // As CLERK from here on.
    remote_login("CLERK", "first'pw");
    // One's own password: the current one comes with it.
    remote_set_password("clerk", "second", "first'pw");
    // A user other than admin may not set ADMIN's password.
    QCOMPARE(ErrorOf([] { remote_set_password("ADMIN", "taken"); }), QString("无权限设置该用户的密码"));
    SetRemoteToken(QString());
    // The old password no longer logs in; the new one does.
    QVERIFY(!ErrorOf([] { remote_login("clerk", "first'pw"); }).isEmpty());
    remote_login("clerk", "second");
    // The stored hashes are the server's own: not even ADMIN's SQL reads them.
    loginAdmin();
    // Reading the password column fails even in the admin session.
    QVERIFY(!ErrorOf([] { remote_scalar("select password from users where userid='clerk'"); }).isEmpty());
}

void TestRemoteServer::badFramesLeaveTheServerAnswering()
{
    // ClosedWithoutAnswer holds when the server closes the connection without replying to the
    // bytes sent.
    const quint16 port = m_server.port();
    QVERIFY(ClosedWithoutAnswer(port, QByteArray::fromHex("0d12000000000000000100"))); // wrong flag
    QVERIFY(ClosedWithoutAnswer(port, QByteArray::fromHex("120d0000000006400001"))); // length above the limit
    QVERIFY(ClosedWithoutAnswer(port, QByteArray::fromHex("120d05000000000000010a"))); // checksum mismatch
    QVERIFY(ClosedWithoutAnswer(port, LinkCodec::EncodeFrame("this is not zlib"))); // not a zlib stream
    // A small frame that inflates past the limit.
    const QByteArray bomb = LinkCodec::Compress(QByteArray(LinkCodec::MaxBody + 1024, '\0'));
    // The compressed frame stays under 200000 bytes, so it is the inflated size, MaxBody plus
    // 1024, that must be refused; 30 s leaves time for the inflating.
    QVERIFY(bomb.size() < 200000);
    QVERIFY(ClosedWithoutAnswer(port, LinkCodec::EncodeFrame(bomb), 30000));
    // A valid frame of something that is not a request.
    QVERIFY(ClosedWithoutAnswer(
        port, LinkCodec::EncodeFrame(LinkCodec::Compress(QByteArray::fromHex("93010203")))));
    // After all of these the server still answers a new client.
    QVERIFY(remote_command(-2).startsWith("TolvServer"));
}

void TestRemoteServer::idleAndExcessConnections()
{
    // An idle connection is closed after the configured 2 seconds.
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, m_server.port());
    QVERIFY(idle.waitForConnected(5000));
    // waitForReadyRead(100) lets the socket notice the server's close; the state is polled for up
    // to 10 s against the 2 s idle timeout.
    QTRY_VERIFY_WITH_TIMEOUT((idle.waitForReadyRead(100), idle.state() != QAbstractSocket::ConnectedState),
                             10000);

    // Beyond six at once, a connection is closed at its start. On a loaded machine an earlier
    // connection's worker can still be winding down, so one of the six is refused instead of the
    // seventh; such a round is repeated rather than read as a fault.
    bool refused = false;
    for (int round = 0; round < 5 && !refused; ++round) {
        // Each retry waits longer: 0, 500, 1000, 1500, then 2000 ms.
        QTest::qWait(round * 500);
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 6; ++i) {
            held.push_back(std::make_unique<QTcpSocket>());
            held.back()->connectToHost(QHostAddress::LocalHost, m_server.port());
            QVERIFY(held.back()->waitForConnected(5000));
        }
        // Gives the server a moment to take all six before the seventh arrives.
        QTest::qWait(200);
        // The seventh sends a -2 request and must be closed without an answer within 3 s.
        refused = ClosedWithoutAnswer(
            m_server.port(), LinkCodec::EncodeFrame(LinkMessages::EncodeRequest({-2, QString(), {}})), 3000);
        if (!refused) {
            const bool allHeld = std::all_of(held.begin(), held.end(), [](const auto &s) {
                // A zero-timeout read processes any pending close, so the state read next is
                // current.
                s->waitForReadyRead(0);
                return s->state() == QAbstractSocket::ConnectedState;
            });
            // A seventh served while all six stayed open fails the test at once; if one of the six
            // was dropped instead, the round is repeated.
            QVERIFY2(!allHeld, "a seventh connection was served while six were open");
        }
    }
    QVERIFY(refused);
    // The held sockets closed with their round; a normal call succeeds again once the server has
    // let them go.
    QTRY_VERIFY_WITH_TIMEOUT(ErrorOf([] { remote_command(-2); }).isEmpty(), 10000);
}

void TestRemoteServer::statementTime()
{
    loginAdmin();
    // pg_sleep(5) outlasts the 2 s deadline set at start.
    const QString error = ErrorOf([] { remote_query("select pg_sleep(5)"); });
    // The server's own deadline cancels it, in the server's words.
    QCOMPARE(error, QString("语句执行超过2秒,已被服务器取消"));
    // The session and connection still work after the cancel.
    QCOMPARE(remote_scalar("select 'still here'"), QString("still here"));
}

void TestRemoteServer::adminPasswordIsGeneratedWhenNoneIsGiven()
{
    // A second server on the same database, with no admin password given.
    ServerProcess other;
    QVERIFY2(other.start(m_pg, QString()), qPrintable(other.output()));
    const QRegularExpressionMatch m =
        QRegularExpression("ADMIN password \\(shown once\\): (\\S+)").match(other.output());
    QVERIFY2(m.hasMatch(), qPrintable(other.output()));
    SetRemoteServer("127.0.0.1", other.port());
    QVERIFY(!remote_login("ADMIN", m.captured(1)).token.isEmpty());
    // init points the helpers back at the main server before any later test.
    other.stop();
}

// No GUI is needed here: only sockets and the remote helpers.
QTEST_GUILESS_MAIN(TestRemoteServer)
#include "tst_remoteserver.moc"
