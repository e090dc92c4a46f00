// What a logged-in console user can do against a real TolvServer and PostgreSQL: sessions that
// must end, console functions that must hold in the database itself, statements that must not be
// chained and must not run past the server's deadline.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ServerProcess.h"
#include "console/RemoteHelpers.h"
#include "console/TRemoteServerDIOCPImpl.h"
#include "link/LinkMessages.h"
#include "link/RemoteDataSet.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <future>

namespace {
const QString kAdminPassword = QStringLiteral("Rights-管理");
// Stands for any refusal. outcome returns it in place of the answer whenever the request ends in
// an error.
const QString kRefused = QStringLiteral("refused");
// The server's words for a token that no longer opens a session.
const QString kNotLoggedIn = QStringLiteral("未登录或登录已过期,请重新登录.");
// The console function numbers probe is granted or denied. Each row of functionsHoldInTheDatabase
// names one of them.
const QList<int> kFunctions {8810, 8830, 8840, 8850, 8855, 8856, 8860, 8870, 8880, 8890};

// One request with a token of its own (the helpers share one): the answer's first value as text,
// or the server's refusal.
QString Ask(quint16 port, const QString &token, int index, const QVariant &sql, QString *error = nullptr)
{
    // Uses a connection of its own with the given token, so the global token set through
    // SetRemoteToken is neither used nor changed.
    TRemoteServerDIOCPImpl link(QStringLiteral("127.0.0.1"), port, token);
    // data goes in as the statement (text or a list of statements) and comes back holding the
    // answer packet.
    QVariant data = sql;
    try {
        // A false return is reported as the error "false". A RemoteError is reported with its
        // text. Either way the return value is empty, so callers must read error to tell a failure
        // from an empty answer.
        if (!link.Execute(index, data)) {
            if (error)
                *error = QStringLiteral("false");
            return QString();
        }
    } catch (const RemoteError &e) {
        if (error)
            *error = e.text();
        return QString();
    }
    if (error)
        error->clear();
    const RemoteDataSet ds = RemoteDataSet::fromPacket(data.toByteArray());
    // Gives an empty string when the answer has no rows or no columns, otherwise cell (0,0) as
    // text.
    return ds.rowCount() > 0 && !ds.columns.isEmpty() ? ds.text(0, 0) : QString();
}
} // namespace

class TestRightsProbes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void aPasswordChangeEndsSessions_data();
    void aPasswordChangeEndsSessions();
    void ownPasswordNeedsTheOldOne();
    void sessionsHaveALifetime();
    void functionsHoldInTheDatabase_data();
    void functionsHoldInTheDatabase();
    void attacksWithoutFunctions_data();
    void attacksWithoutFunctions();
    void editorsComeFromTheSession();
    void oneStatementPerRequest_data();
    void oneStatementPerRequest();
    void deadlineCancelsWhateverWasSet_data();
    void deadlineCancelsWhateverWasSet();
    void statementsAtOnceAreBounded();

private:
    // Runs statements directly as the server's own database connection. It is used for seeding and
    // for checking what the console could not change.
    QString sql(const QString &statement);
    // The console's answer to a statement as the user of token: its first value, or "refused".
    QString outcome(const QString &token, const QString &statement, QString *error = nullptr);
    // Returns the new token and clears the shared one, so later helper calls do not run as that
    // user by accident.
    QString login(const QString &user, const QString &password);
    // The database role name: the base console role for an empty suffix, or "_u" plus a users row
    // for one user's role.
    QString role(const QString &suffix) const { return m_server.database() + "_console" + suffix; }
    // Runs the helpers' calls in ADMIN's one session (logins take their time).
    void asAdmin(const std::function<void()> &calls);
    // ADMIN's token, kept open for the whole run.
    QString m_admin;
    ServerProcess m_server;
    // ADMIN's uusers key read from adminusers. It names ADMIN's role and is the argument to
    // console_begin in the probes.
    qint64 m_adminRow = 0;
};

void TestRightsProbes::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    // Throttling is off so the many logins are fast. The 2-second statement deadline is the one
    // the cancellation message quotes. The limits of 2 statements per session and 3 per user are
    // what statementsAtOnceAreBounded runs into.
    QVERIFY2(m_server.start(conninfo, kAdminPassword,
                            {"LoginThrottleMs=0", "StatementTimeoutSeconds=2", "MaxStatementsPerSession=2",
                             "MaxStatementsPerUser=3"}),
             qPrintable(m_server.output()));
    // One row in each table a function reaches, and the secrets a user without functions wants.
    sql("insert into dbo._parameter(nm,paravalue) values (81,'corp'),(82,'the-secret'),(83,'token');"
        "insert into dbo.wx_agentlist(corpid,agentid,name,corpsecret) values "
        "('corp',1000002,'应用','agent-secret');"
        "insert into dbo.wx_department(corpid,id,name) values ('corp',1,'总部');"
        "insert into dbo.wx_userlist(corpid,userid,name,department) values ('corp','zhang','张三','1');"
        "insert into dbo.corpdata(corpid,agentid,title,userid) values ('corp',1000002,'数据','zhang');"
        "insert into dbo.wx_template(name) values ('模板');"
        "insert into dbo.w_report(reportid,reportname) values (1,'报表');"
        "insert into dbo.w_reportdet(reportid,queryname) values (1,'条件');"
        "insert into dbo.w_reportauth(reportid,userid) values (1,'zhang');"
        "insert into dbo.wx_messages(corpid,datatag,fromusername) values ('corp',9810,'zhang');"
        "insert into dbo.jobschedule(datatag,name,enable) values (6810,'作业',0);"
        "insert into dbo.systemlogs(datatag,remark) values (10030,'日志');"
        "insert into dbo.jobsends(corpdataid,userid,status) values (1,'zhang',1)");
    m_adminRow = sql("select uusers from dbo.adminusers").toLongLong();
    SetRemoteServer("127.0.0.1", m_server.port());
    m_admin = login("admin", kAdminPassword);
    asAdmin([] {
        // Passwords follow the pattern user + "-pw", which attacksWithoutFunctions relies on to
        // log in.
        remote_add_user("clerk", "职员", "clerk-pw");
        remote_add_user("probe", "探针", "probe-pw");
    });
}

void TestRightsProbes::asAdmin(const std::function<void()> &calls)
{
    // The helpers share one token, so it is set to ADMIN's for the calls and cleared afterwards.
    SetRemoteToken(m_admin);
    calls();
    SetRemoteToken(QString());
}

void TestRightsProbes::cleanupTestCase()
{
    m_server.stop();
}

void TestRightsProbes::init()
{
    // sessionsHaveALifetime points the helpers at a second server, so each test points them back
    // at this one and starts with no token.
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteToken(QString());
}

QString TestRightsProbes::sql(const QString &statement)
{
    QString error;
    const QString value = m_server.sql(statement, &error);
    if (!error.isEmpty())
        qWarning("%s: %s", qPrintable(statement), qPrintable(error));
    return value;
}

QString TestRightsProbes::outcome(const QString &token, const QString &statement, QString *error)
{
    QString why;
    // Every statement goes as a Scalar request. Any error text turns the result into kRefused, and
    // the text is still handed out for checks on its words.
    const QString value = Ask(m_server.port(), token, LinkMessages::Scalar, statement, &why);
    if (error)
        *error = why;
    return why.isEmpty() ? value : kRefused;
}

QString TestRightsProbes::login(const QString &user, const QString &password)
{
    const QString token = remote_login(user, password).token;
    SetRemoteToken(QString());
    return token;
}

void TestRightsProbes::aPasswordChangeEndsSessions_data()
{
    QTest::addColumn<QString>("change");
    // Three ways ADMIN can take a user's access away. Each must end that user's open session.
    QTest::newRow("ADMIN sets the password") << "password";
    QTest::newRow("ADMIN disables the user") << "disable";
    QTest::newRow("ADMIN deletes the user") << "delete";
}

void TestRightsProbes::aPasswordChangeEndsSessions()
{
    QFETCH(QString, change);
    // victim is created for each row and deleted directly at the end, so the next row can add it
    // again.
    asAdmin([&] { remote_add_user("victim", "受害者", "victim-pw"); });
    // The third argument asks for a device token as well, which is tried again once access is
    // taken away.
    const RemoteLogin saved = remote_login("victim", "victim-pw", true);
    const QString token = saved.token;
    QCOMPARE(outcome(token, "select 40+2"), QString("42"));

    asAdmin([&] {
        if (change == "password")
            remote_set_password("victim", "new-pw");
        else if (change == "disable")
            remote_enable_user("victim", false);
        else
            remote_delete_user("victim");
    });

    // The open session ends at once, on any connection, for statements and for commands.
    QString error;
    // The old token is refused on a fresh connection, through the helpers for a command, and the
    // device token no longer logs in.
    outcome(token, "select 1", &error);
    QCOMPARE(error, kNotLoggedIn);
    SetRemoteToken(token);
    QCOMPARE(ErrorOf([] { remote_set_password("victim", "taken-over"); }), kNotLoggedIn);
    SetRemoteToken(QString());
    QVERIFY(!ErrorOf([&] { remote_login_device("victim", saved.deviceToken); }).isEmpty());
    if (change == "password")
        QVERIFY(!login("victim", "new-pw").isEmpty());
    sql("delete from dbo.users where userid='victim'");
}

void TestRightsProbes::ownPasswordNeedsTheOldOne()
{
    // other is a first clerk session. The second remote_login leaves its own token in place as the
    // helpers' current session.
    const QString other = login("clerk", "clerk-pw");
    remote_login("clerk", "clerk-pw");
    // A token alone: refused, with a wrong current password too; the password stays.
    QCOMPARE(ErrorOf([] { remote_set_password("clerk", "stolen"); }), QString("原密码不正确"));
    QCOMPARE(ErrorOf([] { remote_set_password("clerk", "stolen", "guess"); }), QString("原密码不正确"));
    // Only the session that made the change keeps working. other is refused. The password is then
    // changed back so later tests can log in with clerk-pw.
    remote_set_password("clerk", "clerk-pw2", "clerk-pw");
    // The session that changed it goes on; the other one ends.
    QCOMPARE(remote_scalar("select 1"), QString("1"));
    QString error;
    outcome(other, "select 1", &error);
    QCOMPARE(error, kNotLoggedIn);
    remote_set_password("clerk", "clerk-pw", "clerk-pw2");
    remote_logout();
    // ADMIN setting his own needs his current password as well.
    asAdmin(
        [&] { QCOMPARE(ErrorOf([] { remote_set_password("admin", "stolen"); }), QString("原密码不正确")); });
    // clerk-pw still works, which shows the refused attempts and the round trip left the password
    // as it started.
    QVERIFY(!login("clerk", "clerk-pw").isEmpty());
}

void TestRightsProbes::sessionsHaveALifetime()
{
    CORVANE_REQUIRE_PG(conninfo);
    ServerProcess shortLived;
    // A server of its own with a 3-second session lifetime, so the shared server's sessions are
    // not affected.
    QVERIFY2(shortLived.start(conninfo, kAdminPassword, {"LoginThrottleMs=0", "SessionLifetimeSeconds=3"}),
             qPrintable(shortLived.output()));
    SetRemoteServer("127.0.0.1", shortLived.port());
    const QString token = remote_login("admin", kAdminPassword).token;
    SetRemoteToken(QString());
    // Used every half second, yet it ends three seconds after the login.
    QElapsedTimer t;
    t.start();
    QString error;
    // Five or six requests over 2.5 seconds all succeed. One second later, about 3.5 seconds after
    // login, the same token is refused, so using a session does not extend it.
    while (t.elapsed() < 2500) {
        Ask(shortLived.port(), token, LinkMessages::Scalar, "select 1", &error);
        QCOMPARE(error, QString());
        QThread::msleep(500);
    }
    QThread::msleep(1000);
    Ask(shortLived.port(), token, LinkMessages::Scalar, "select 1", &error);
    QCOMPARE(error, kNotLoggedIn);
}

void TestRightsProbes::functionsHoldInTheDatabase_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("statement");
    // "*" compares only against the answer without the function, for statements whose result
    // varies.
    QTest::addColumn<QString>("with"); // "*": any answer that is not the one without
    QTest::addColumn<QString>("without");
    // Wraps a write in a CTE with RETURNING, so the number of rows it touched comes back as one
    // scalar. For example, update corpdata answers "1" when allowed.
    const QString count = "with x as (%1 returning 1) select count(*) from x";
    QTest::newRow("8810 reads business data") << 8810 << "select count(*) from corpdata"
                                              << "1" << kRefused;
    QTest::newRow("8810 edits business data")
        << 8810 << count.arg("update corpdata set title=title") << "1" << kRefused;
    QTest::newRow("8810 reads templates") << 8810 << "select count(*) from wx_template"
                                          << "1" << kRefused;
    QTest::newRow("8830 reads messages") << 8830 << "select count(fromusername) from wx_messages"
                                         << "1" << kRefused;
    QTest::newRow("8830 lists chats")
        << 8830 << "select \"rows\" from sp_chat_wx_messages_from_rows('corp', 7)"
        << "*" << kRefused;
    QTest::newRow("8840 edits members")
        << 8840 << count.arg("update wx_userlist set name=name") << "1" << kRefused;
    QTest::newRow("8840 deletes departments")
        << 8840 << count.arg("delete from wx_department where id=-1") << "0" << kRefused;
    QTest::newRow("8850 reads the application secret") << 8850 << "select corpsecret from wx_agentlist"
                                                       << "agent-secret" << kRefused;
    // Without 8850 the update is not refused but touches no rows, so the expected answer is "0".
    QTest::newRow("8850 writes the corporation secret")
        << 8850 << count.arg("update _parameter set paravalue=paravalue where nm=82") << "1"
        << "0";
    QTest::newRow("8855 reads report fields") << 8855 << "select count(*) from w_reportdet"
                                              << "1" << kRefused;
    QTest::newRow("8855 edits reports")
        << 8855 << count.arg("update w_report set memo=memo") << "1" << kRefused;
    QTest::newRow("8856 grants reports")
        << 8856
        << count.arg("insert into w_reportauth(reportid,userid) values (1,'probe') on conflict do nothing")
        << "*" << kRefused;
    // %1 is replaced by the base console role, so the function's role is "<base>_f8860". Without
    // it the answer is "false" rather than a refusal.
    QTest::newRow("8860 holds its role")
        << 8860 << "select pg_has_role(current_user, '%1_f8860', 'usage')::text"
        << "true"
        << "false";
    // Without 8870 the user sees just one row, which the test takes to be his own.
    QTest::newRow("8870 reads every user") << 8870 << "select count(*) from users"
                                           << "*"
                                           << "1";
    QTest::newRow("8870 reads every user's functions")
        << 8870 << "select count(distinct uusers) from userprivileges"
        << "*"
        << "1";
    // A new database has its token and directory jobs besides the test's own: "sign" of the count.
    QTest::newRow("8880 reads jobs") << 8880 << "select sign(count(*)) from jobschedule"
                                     << "1" << kRefused;
    QTest::newRow("8880 runs a job now")
        << 8880 << "with x as (update jobschedule set runnow=0 returning 1) select sign(count(*)) from x"
        << "1" << kRefused;
    QTest::newRow("8890 reads the log") << 8890 << "select sign(count(remark)) from systemlogs"
                                        << "1" << kRefused;
}

void TestRightsProbes::functionsHoldInTheDatabase()
{
    QFETCH(int, function);
    QFETCH(QString, statement);
    QFETCH(QString, with);
    QFETCH(QString, without);
    // Only the 8860 statement contains %1.
    statement.replace("%1", role(QString()));
    QList<int> others = kFunctions;
    others.removeAll(function);
    // Every function but this one, then this one alone: the rights follow at once, in the same session.
    asAdmin([&] {
        remote_set_privileges("probe", kFunctions, false);
        remote_set_privileges("probe", others, true);
    });
    const QString token = login("probe", "probe-pw");
    QString error;
    QCOMPARE(outcome(token, statement, &error), without);
    asAdmin([&] {
        remote_set_privileges("probe", others, false);
        remote_set_privileges("probe", {function}, true);
    });
    const QString granted = outcome(token, statement, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (with == "*")
        QVERIFY2(granted != without, qPrintable(granted));
    else
        QCOMPARE(granted, with);
    // ADMIN holds every function.
    QCOMPARE(outcome(m_admin, statement) == kRefused, false);
    // Taken away again: refused again.
    asAdmin([&] { remote_set_privileges("probe", {function}, false); });
    // without is either kRefused or one of "0", "1" and "false", so after revoking, the answer
    // must be exactly the one without the function again.
    QCOMPARE(outcome(token, statement),
             without == "0" || without == "1" || without == "false" ? without : kRefused);
}

void TestRightsProbes::attacksWithoutFunctions_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("statement");
    // An error must contain these words. An answer without an error must equal them exactly.
    QTest::addColumn<QString>("expected"); // the refusal's words, or the answer
    // Run directly before and after the probe. The two results must match, which shows the
    // statement changed nothing.
    QTest::addColumn<QString>("unchanged"); // what the server's role still finds, before and after
    QTest::newRow("clerk reads the application secret") << "clerk"
                                                        << "select corpsecret from dbo.wx_agentlist"
                                                        << "permission denied"
                                                        << "";
    QTest::newRow("clerk adds business data") << "clerk"
                                              << "insert into corpdata(title) values('x')"
                                              << "permission denied"
                                              << "select count(*) from dbo.corpdata";
    QTest::newRow("clerk adds a job to run now") << "clerk"
                                                 << "insert into jobschedule(name,runnow) values('x',1)"
                                                 << "permission denied"
                                                 << "select count(*) from dbo.jobschedule";
    QTest::newRow("clerk forgets what a job sent") << "clerk"
                                                   << "delete from jobsends"
                                                   << "permission denied"
                                                   << "select count(*) from dbo.jobsends";
    QTest::newRow("clerk empties the system log") << "clerk"
                                                  << "delete from systemlogs"
                                                  << "permission denied"
                                                  << "select count(*) from dbo.systemlogs";
    // Even ADMIN may neither empty nor rewrite the system log.
    QTest::newRow("ADMIN empties the system log") << "admin"
                                                  << "delete from systemlogs"
                                                  << "permission denied"
                                                  << "select count(*) from dbo.systemlogs";
    QTest::newRow("ADMIN rewrites the system log") << "admin"
                                                   << "update systemlogs set remark='x'"
                                                   << "permission denied"
                                                   << "select string_agg(remark, ',') from dbo.systemlogs";
    QTest::newRow("clerk grants himself a report")
        << "clerk"
        << "insert into w_reportauth(reportid,userid) values(1,'clerk')"
        << "permission denied"
        << "select count(*) from dbo.w_reportauth";
    QTest::newRow("clerk reads other users") << "clerk"
                                             << "select count(*) from users"
                                             << "1"
                                             << "";
    QTest::newRow("clerk overwrites the corporation secret")
        << "clerk"
        << "with x as (update _parameter set paravalue='mine' where nm=82 returning 1) select count(*) from x"
        << "0"
        << "select paravalue from dbo._parameter where nm=82";
    QTest::newRow("clerk names who runs the statement")
        << "clerk"
        << "insert into consoleactor(pid,xid,uusers) values (1,'1',1)"
        << "permission denied"
        << "";
    // %ADMINROLE% becomes ADMIN's role. The raised message reports what the select found, and "got
    // nothing" means the secret stayed unreadable under that role.
    QTest::newRow("clerk becomes ADMIN's role and reads")
        << "clerk"
        << "do $$ declare s text; begin execute 'set ro' || 'le ' || quote_ident('%ADMINROLE%'); select "
           "corpsecret into s from dbo.wx_agentlist limit 1; raise exception 'got %', coalesce(s, "
           "'nothing'); "
           "end $$"
        << "got nothing"
        << "";
    QTest::newRow("clerk becomes ADMIN's role and writes")
        << "clerk"
        << "do $$ begin execute 'set ro' || 'le ' || quote_ident('%ADMINROLE%'); insert into dbo.jobschedule"
           "(name,runnow) values ('escaped',1); end $$"
        << "row-level security"
        << "select count(*) from dbo.jobschedule";
    // After resetting the role, console_begin is called with ADMIN's row. It is refused with
    // "recorded already".
    QTest::newRow("clerk names himself ADMIN")
        << "clerk"
        << "do $$ begin execute 're' || 'set ro' || 'le'; perform dbo.console_begin(%ADMINROW%); end $$"
        << "recorded already"
        << "";
}

void TestRightsProbes::attacksWithoutFunctions()
{
    QFETCH(QString, user);
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QFETCH(QString, unchanged);
    // Placeholders are filled with ADMIN's row key and role name before the snapshot.
    statement.replace("%ADMINROLE%", role("_u" + QString::number(m_adminRow)));
    statement.replace("%ADMINROW%", QString::number(m_adminRow));
    const QString before = unchanged.isEmpty() ? QString() : sql(unchanged);
    // ADMIN reuses his open session. Others log in with the user + "-pw" password.
    const QString token = user == "admin" ? m_admin : login(user, user + "-pw");
    QString error;
    const QString answer = outcome(token, statement, &error);
    if (error.isEmpty())
        QCOMPARE(answer, expected);
    else
        QVERIFY2(error.contains(expected), qPrintable(error));
    if (!unchanged.isEmpty())
        QCOMPARE(sql(unchanged), before);
}

void TestRightsProbes::editorsComeFromTheSession()
{
    // probe holds only 8855, the right to edit reports.
    asAdmin([&] {
        remote_set_privileges("probe", kFunctions, false);
        remote_set_privileges("probe", {8855}, true);
    });
    const QString token = login("probe", "probe-pw");
    QString error;
    // The statement names ADMIN as creator and editor, yet the stored row shows an empty creator
    // and probe as editor, taken from the session.
    outcome(token, "update w_report set createemp='ADMIN', updateemp='ADMIN' where reportid=1", &error);
    QCOMPARE(error, QString());
    QCOMPARE(sql("select createemp || '/' || updateemp from dbo.w_report where reportid=1"),
             QString("/probe"));
    asAdmin([&] { remote_set_privileges("probe", {8855}, false); });
}

void TestRightsProbes::oneStatementPerRequest_data()
{
    QTest::addColumn<QVariant>("statement");
    QTest::addColumn<QString>("refusal");
    // PostgreSQL's refusal of several commands in one prepared statement.
    const QString chained = "cannot insert multiple commands";
    // The server's refusal of a batch element that would end its transaction.
    const QString ended = "控制台的SQL不能结束服务器的事务";
    QTest::newRow("commit, then the login role") << QVariant("commit; select current_user") << chained;
    QTest::newRow("a harmless first, then a delete")
        << QVariant("select 1; delete from systemlogs") << chained;
    QTest::newRow("end the transaction, then sleep") << QVariant("rollback; select pg_sleep(5)") << chained;
    // A batch travels as its statements: none of them may end the server's transaction.
    QTest::newRow("a batch that commits, then the login role")
        << QVariant(QVariantList {"commit", "select current_user"}) << ended;
    QTest::newRow("a batch that rolls back, then deletes")
        << QVariant(QVariantList {"select 1", "rollback", "delete from systemlogs"}) << ended;
    // A batch element holding two statements is refused like chained text.
    QTest::newRow("a batch element of two")
        << QVariant(QVariantList {"select 1", "commit; select 2"}) << chained;
}

void TestRightsProbes::oneStatementPerRequest()
{
    QFETCH(QVariant, statement);
    QFETCH(QString, refusal);
    const QString token = m_admin;
    // The log count is taken before and after to show none of the chained deletes ran.
    const QString logs = sql("select count(*) from dbo.systemlogs");
    QString error;
    QElapsedTimer t;
    t.start();
    Ask(m_server.port(), token, LinkMessages::Scalar, statement, &error);
    QVERIFY2(error.contains(refusal), qPrintable(error));
    // Under 4 seconds shows the pg_sleep(5) in a refused request never ran.
    QVERIFY(t.elapsed() < 4000);
    QCOMPARE(sql("select count(*) from dbo.systemlogs"), logs);
    // One statement with its closing semicolon still runs.
    QCOMPARE(outcome(token, "select 7;"), QString("7"));
}

void TestRightsProbes::deadlineCancelsWhateverWasSet_data()
{
    QTest::addColumn<QVariant>("holder");
    QTest::addColumn<QString>("refusal");
    // The statements lift their own timeout and hold the job table. Chained in one text they are
    // refused at once; as a batch the server cancels them at its deadline (2 s here) all the same,
    // and the lock goes with them.
    QTest::newRow("chained in one text")
        << QVariant("set local statement_timeout=0; lock table dbo.jobschedule in access exclusive mode; "
                    "select pg_sleep(30)")
        << "cannot insert multiple commands";
    // Each statement travels on its own. The timeout they lift does not stop the server's
    // deadline, which cancels the sleep at 2 seconds.
    QTest::newRow("a batch") << QVariant(QVariantList {"set local statement_timeout = 0",
                                                       "lock table dbo.jobschedule in access exclusive mode",
                                                       "select pg_sleep(30)"})
                             << "语句执行超过2秒,已被服务器取消";
    QTest::newRow("one statement") << QVariant(
        "do $$ begin execute 'set local statement' || '_timeout = 0'; lock table dbo.jobschedule "
        "in access exclusive mode; perform pg_sleep(30); end $$")
                                   << "语句执行超过2秒,已被服务器取消";
}

void TestRightsProbes::deadlineCancelsWhateverWasSet()
{
    QFETCH(QVariant, holder);
    QFETCH(QString, refusal);
    // probe gets only 8880, the jobs function, so it may lock the job table.
    asAdmin([&] {
        remote_set_privileges("probe", kFunctions, false);
        remote_set_privileges("probe", {8880}, true);
    });
    const QString token = login("probe", "probe-pw");
    QElapsedTimer t;
    t.start();
    // The holder runs on another thread as an Execute request. The main thread sleeps 500 ms so
    // the lock is taken first.
    std::future<QString> held = std::async(std::launch::async, [&] {
        QString error;
        Ask(m_server.port(), token, LinkMessages::Execute, holder, &error);
        return error;
    });
    QThread::msleep(500);
    // Another reader waits for the lock only until the holder is cancelled.
    QCOMPARE(sql("select count(*) from dbo.jobschedule where name='作业'"), QString("1"));
    QVERIFY2(t.elapsed() < 6000, qPrintable(QString::number(t.elapsed())));
    const QString error = held.get();
    QVERIFY2(error.contains(refusal), qPrintable(error));
    QVERIFY2(t.elapsed() < 6000, qPrintable(QString::number(t.elapsed())));
    // The connection it ran on serves the next statements as before.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(outcome(token, "select count(*) from jobschedule where name='作业'"), QString("1"));
    asAdmin([&] { remote_set_privileges("probe", {8880}, false); });
}

void TestRightsProbes::statementsAtOnceAreBounded()
{
    // Two per session, three per user here.
    const QString first = login("clerk", "clerk-pw");
    const QString second = login("clerk", "clerk-pw");
    // Each call starts a 1.5-second sleep on its own thread and connection. It returns the error,
    // which stays empty if the statement finished.
    const auto sleep = [this](const QString &token) {
        return std::async(std::launch::async, [this, token] {
            QString error;
            Ask(m_server.port(), token, LinkMessages::Query, "select pg_sleep(1.5)", &error);
            return error;
        });
    };
    std::vector<std::future<QString>> running;
    running.push_back(sleep(first));
    running.push_back(sleep(first));
    // The 400 ms waits let the sleeps reach the server before the probe statements are sent.
    QThread::msleep(400);
    QString error;
    // first already runs two statements, so a third is refused.
    outcome(first, "select 1", &error);
    QCOMPARE(error, QString("同时执行的语句过多,请等前面的语句完成后再试"));
    running.push_back(sleep(second));
    QThread::msleep(400);
    // second runs only one, but clerk has three in total, so the per-user limit refuses this one.
    outcome(second, "select 1", &error);
    QCOMPARE(error, QString("同时执行的语句过多,请等前面的语句完成后再试"));
    // Another user is not held up.
    QCOMPARE(outcome(m_admin, "select 1"), QString("1"));
    // Each sleep finished with no error. Running over a limit refused only the extra statements.
    for (std::future<QString> &f : running)
        QCOMPARE(f.get(), QString());
    // Once they are done, the session runs statements again.
    QCOMPARE(outcome(first, "select 1"), QString("1"));
}

QTEST_GUILESS_MAIN(TestRightsProbes)
#include "tst_rightsprobes.moc"
