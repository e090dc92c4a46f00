// The server login: connections, password and saved logins against the real TolvServer, the
// dialogs, the start in server mode and the command line.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "app/ui/NavigationTreeWidget.h"
#include "app/ui/TfrmMain.h"
#include "console/RemoteHelpers.h"
#include "console/ServerAccounts.h"
#include "console/ServerLogin.h"
#include "console/ui/TfrmAccountAdmin.h"
#include "console/ui/TfrmLoginCROP.h"
#include "data/SqlHelpers.h"
#include "wecom/WxCorp.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using K = ScriptedPrompt::Kind;

namespace {
const QString kAdminPassword = QStringLiteral("Adm1n-登录");
const QString kRefused = QStringLiteral("登录失败，请检查用户ID或密码是否正确.");

// Runs fn on the next modal dialog that appears.
void OnNextModal(std::function<void(QWidget *)> fn)
{
    // The timer is parented to qApp, so it outlives the caller's scope and fires while the caller
    // blocks in a modal exec(). It polls every 30 ms because no signal reports a modal dialog
    // appearing.
    auto *timer = new QTimer(qApp);
    timer->setInterval(30);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn] {
        // This is null until a modal dialog is on screen, so ticks before then do nothing.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The timer is stopped and scheduled for deletion before fn runs, so fn runs at most once,
        // on whichever modal shows first, even if fn itself spins the event loop or opens another
        // dialog.
        timer->stop();
        timer->deleteLater();
        fn(modal);
    });
    timer->start();
}
} // namespace

// QtTest runs the slots below in declaration order, with init() and cleanup() around each. Later
// cases rely on the users, passwords and device logins that earlier cases left on the one shared
// server.
class TestServerLogin : public QObject
{
    Q_OBJECT
private slots:
    // Runs once: it starts the server, creates the users 'clerk' and 'gone' with passwords, and
    // disables 'gone'.
    void initTestCase();
    void cleanupTestCase();
    // Runs before every case, giving it an empty local database, a fresh scripted prompt and a
    // reset login state.
    void init();
    void cleanup();
    void addresses_data();
    void addresses();
    void connectionNamesAreUnique();
    void passwordAndSavedLogins();
    void disabledAndUnknownUsersLookAlike();
    void startInServerModeAndLogout();
    void commandLine();
    void passwordChangeEndsDeviceLogins();
    void devicesOnTheCommandLine();
    void savedLoginRenewsAfterRestart();

private:
    // corvane-cli on the test's application folder: its exit code and what it printed.
    QPair<int, QString> cli(const QStringList &args, const QByteArray &input = {});
    // Saves a connection to the test server with saveLogin set, then returns it as read back from
    // the database, so uniqid and stored fields are filled in.
    ServerAccount addAccount(const QString &name, const QString &user = QStringLiteral("admin"));
    // A single server process serves all cases; only initTestCase starts it and only
    // cleanupTestCase stops it.
    ServerProcess m_server;
    // Replaced for each case by init(). commandLine also replaces it midway, so cli() must read
    // its folder on every call.
    std::unique_ptr<TestDatabase> m_db;
    // Prompt::instance points at this object between init() and cleanup(). Every expectation
    // scripted on it must have been shown by the end of the case.
    std::unique_ptr<ScriptedPrompt> m_prompt;
};

void TestServerLogin::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    // LoginThrottleMs=0 keeps the deliberate wrong-password attempts below from slowing down.
    // LinkTls=1 makes every client connection in this file use TLS.
    QVERIFY2(m_server.start(conninfo, kAdminPassword, {"LoginThrottleMs=0", "LinkTls=1"}),
             qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    // An empty pin means the first connection pins the certificate it sees rather than checking a
    // given one.
    SetRemoteTls(true, QString());
    // Users are made by hand on the database: the console's SQL may only read them.
    QString error;
    // Both users start with status 0 so that ADMIN can give them passwords. 'gone' is switched to
    // status 1 only afterwards.
    m_server.sql("insert into dbo.users(userid,username,status) values('clerk','职员',0),('gone','离职',0)",
                 &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The password and parameter calls below need ADMIN's session. The logout at the end leaves no
    // session for the first case.
    remote_login("admin", kAdminPassword);
    remote_set_password("clerk", "clerk-pw");
    remote_set_password("gone", "gone-pw");
    // From here on 'gone' must be refused with the same text as an unknown user;
    // disabledAndUnknownUsersLookAlike checks this.
    m_server.sql("update dbo.users set status=1 where userid='gone'");
    remote_exec("update _parameter set paravalue='' where 1=0");
    // This value is what startInServerModeAndLogout later expects CurrentCorp().CorpId to hold
    // while logged in as ADMIN.
    remote_param_set(81, "ww-server-corp");
    remote_logout();
}

void TestServerLogin::cleanupTestCase()
{
    m_server.stop();
}

void TestServerLogin::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_prompt = std::make_unique<ScriptedPrompt>();
    Prompt::setInstance(m_prompt.get());
    // This clears any connected state a previous case left in the shared login state.
    CurrentServerLogin() = ServerLoginState();
}

void TestServerLogin::cleanup()
{
    // Fails the case if any scripted prompt was never shown; report() names what is still pending.
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    // The global instance is cleared before the object is destroyed, so no later prompt reaches a
    // freed ScriptedPrompt.
    Prompt::setInstance(nullptr);
    m_prompt.reset();
    m_db.reset();
}

ServerAccount TestServerLogin::addAccount(const QString &name, const QString &user)
{
    ServerAccounts accounts(m_db->db());
    ServerAccount a;
    a.name = name;
    // The address is stored as "host:port"; ParseAddress, checked in addresses(), splits it again.
    a.addr = QString("127.0.0.1:%1").arg(m_server.port());
    a.userName = user;
    a.saveLogin = true;
    // save() returns the new row's key, and find() reloads the row so the caller sees exactly what
    // was stored.
    a.uniqid = accounts.save(a);
    return accounts.find(a.uniqid);
}

void TestServerLogin::addresses_data()
{
    QTest::addColumn<QString>("addr");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // When the port is missing or not a number, ParseAddress falls back to 8181. Surrounding
    // blanks are trimmed before splitting.
    QTest::newRow("host and port") << "srv.example:9000"
                                   << "srv.example" << 9000;
    QTest::newRow("no port") << "srv.example"
                             << "srv.example" << 8181;
    QTest::newRow("port not a number") << "srv.example:http"
                                       << "srv.example" << 8181;
    QTest::newRow("blanks") << "  10.0.0.2:8182 "
                            << "10.0.0.2" << 8182;
}

void TestServerLogin::addresses()
{
    QFETCH(QString, addr);
    QFETCH(QString, host);
    QFETCH(int, port);
    QString h;
    quint16 p = 0;
    // The results come back through the two out-pointers; p starts at 0 so an unset port would
    // show.
    ServerAccounts::ParseAddress(addr, &h, &p);
    QCOMPARE(h, host);
    QCOMPARE(int(p), port);
}

void TestServerLogin::connectionNamesAreUnique()
{
    ServerAccounts accounts(m_db->db());
    const ServerAccount a = addAccount("总部");
    addAccount("分部");
    addAccount("仓库");
    // The last argument is the uniqid of the connection being edited. 0 means a new one, so any
    // existing name counts as a duplicate.
    QCOMPARE(accounts.check("总部", "h", "u", 0), QString("连接名:\"总部\" 已存在,请重新输入."));
    // Passing a's own uniqid lets a connection keep its name when it is edited.
    QCOMPARE(accounts.check("总部", "h", "u", a.uniqid), QString()); // its own name
    QCOMPARE(accounts.check("", "h", "u", 0), QString("请输入连接名."));
    QCOMPARE(accounts.check("新", "", "u", 0), QString("请输入连接地址."));
    // A user name of only blanks counts as empty.
    QCOMPARE(accounts.check("新", "h", " ", 0), QString("请输入用户名."));

    TfrmAccountAdmin admin;
    admin.show();
    SaveScreenshot(&admin, "TfrmAccountAdmin");
    // There are three rows because addAccount was called three times above.
    auto *list = admin.findChild<QTreeWidget *>("_ListView");
    QCOMPARE(list->topLevelItemCount(), 3);
    // No login was ever saved for them: no password to hint at.
    QCOMPARE(list->topLevelItem(0)->text(3), QString());
    list->topLevelItem(1)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    // The question counts the selected rows (2 here) and is answered yes.
    m_prompt->expectQuestion("是否要删除选中的 2 个项?", true);
    admin.deleteConnections();
    QCOMPARE(list->topLevelItemCount(), 1);
    // Deleting in the dialog also removes the rows from the _account table, not only from the
    // list.
    QCOMPARE(m_db->count("select * from _account"), 1);
}

void TestServerLogin::passwordAndSavedLogins()
{
    ServerLogin login(m_db->db());
    ServerAccounts accounts(m_db->db());
    ServerAccount a = addAccount("总部", "clerk");

    // The fourth connect argument asks to use the saved login and the fifth keeps one. With
    // neither a password nor a saved login, the user is only warned.
    m_prompt->expect(K::Warning, "请输入密码.");
    QVERIFY(!login.connect(a, "clerk", "", false, true, *m_prompt));
    m_prompt->expect(K::Warning, kRefused);
    QVERIFY(!login.connect(a, "clerk", "wrong", false, true, *m_prompt));

    // Blanks around the user id are trimmed before the server is asked.
    QVERIFY(login.connect(a, " clerk ", "clerk-pw", false, true, *m_prompt));
    // userName is the user's display name from dbo.users, not the id typed in.
    QCOMPARE(CurrentServerLogin().userName, QString("职员"));
    QVERIFY(CurrentServerLogin().captionSuffix.startsWith("-TolvServer"));
    a = accounts.find(a.uniqid);
    // Because saveLogin is set, a successful password login stores a device token on the account.
    QVERIFY(a.hasSavedLogin());
    // Nothing of the password is kept, here or on the server; the saved login is a server-side hash.
    QCOMPARE(m_db->scalar(QString("select password from _account where Uniqid=%1").arg(a.uniqid)).toString(),
             QString());
    // Even ADMIN's console SQL gets an error on devicetokens, so the hashes cannot be read back
    // through the link.
    remote_login("admin", kAdminPassword);
    QVERIFY(
        !ErrorOf([] { remote_scalar("select tokenhash from devicetokens"); }).isEmpty()); // the server's own
    // lastUsed records the connection that logged in most recently.
    QCOMPARE(accounts.lastUsed(), int(a.uniqid));
    login.disconnect();
    QVERIFY(!CurrentServerLogin().connected);

    // The next start logs in with the saved login, without the password.
    QVERIFY(login.connect(a, "clerk", QString(), true, true, *m_prompt));
    login.disconnect();
    // Unchecking "保存密码" forgets it and revokes it on the server.
    const QString device = a.deviceToken;
    QVERIFY(login.connect(a, "clerk", "clerk-pw", false, false, *m_prompt));
    a = accounts.find(a.uniqid);
    QVERIFY(!a.hasSavedLogin());
    login.disconnect();
    SetRemoteToken(QString());
    QVERIFY(!ErrorOf([&] { remote_login_device("clerk", device); }).isEmpty());

    // A revoked saved login is refused and forgotten: the next attempt asks for the password.
    QVERIFY(login.connect(a, "clerk", "clerk-pw", false, true, *m_prompt));
    a = accounts.find(a.uniqid);
    remote_revoke_device("clerk", a.deviceToken);
    login.disconnect();
    m_prompt->expect(K::Warning, kRefused);
    // The stale token is refused with the same text as a wrong password, and the account drops it.
    QVERIFY(!login.connect(a, "clerk", QString(), true, true, *m_prompt));
    QVERIFY(!accounts.find(a.uniqid).hasSavedLogin());
}

void TestServerLogin::disabledAndUnknownUsersLookAlike()
{
    ServerLogin login(m_db->db());
    const ServerAccount a = addAccount("总部", "gone");
    // Two refusals are scripted, one for each failing connect below.
    m_prompt->expect(K::Warning, kRefused).expect(K::Warning, kRefused);
    QVERIFY(!login.connect(a, "gone", "gone-pw", false, true, *m_prompt));
    QVERIFY(!login.connect(a, "nobody", "x", false, true, *m_prompt));
    const QList<ScriptedPrompt::Shown> shown = m_prompt->shown();
    // A disabled user and an unknown user get identical text, so the answer does not tell which
    // ids exist.
    QCOMPARE(shown[0].text, shown[1].text);
    // An unreachable server says why.
    ServerAccount offline = a;
    // Nothing listens on port 1, so this fails at connect time rather than at the password check.
    // The warning then carries an error reason instead of kRefused.
    offline.addr = "127.0.0.1:1";
    m_prompt->expect(K::Warning, "登录失败.\r\n错误原因:");
    QVERIFY(!login.connect(offline, "gone", "gone-pw", false, true, *m_prompt));
}

void TestServerLogin::startInServerModeAndLogout()
{
    TestClock clock;
    Clock::setInstance(&clock);
    const ServerAccount a = addAccount("总部服务器");
    // This is written before TfrmMain is constructed, and the test then expects the login dialog
    // to appear without being asked for.
    ExecSql(m_db->db(), "insert into _parameter(NM,ParaValue) values (71,'2')");
    bool loginShown = false;
    // This is registered before the window exists because the login dialog is modal and may open
    // while the window starts, blocking this thread.
    OnNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmLoginCROP *>(modal);
        if (!dialog)
            return;
        loginShown = true;
        // Only the password is filled in; the account from addAccount already names the user
        // admin.
        dialog->findChild<QLineEdit *>("_Password")->setText(kAdminPassword);
        SaveScreenshot(dialog, "TfrmLoginCROP");
        dialog->_ConnectClick();
    });
    TfrmMain main(m_db->data(), m_db->folder().paths());
    main.resize(1100, 700);
    main.show();
    // QTRY keeps the event loop running for up to 10 s while the dialog's connect completes.
    QTRY_VERIFY_WITH_TIMEOUT(CurrentServerLogin().connected, 10000);
    QVERIFY(loginShown);
    QTreeWidgetItem *server = main.tree()->nodeOfCode(10);
    QVERIFY(server->text(0).startsWith("企业自建服务器(总部服务器)-TolvServer"));
    QVERIFY(server->childCount() > 0); // the branch ADMIN may open
    QCOMPARE(CurrentCorp().CorpId, QString("ww-server-corp"));
    QCOMPARE(main.findChild<QLabel *>("_StatusTipMessageText")->text(),
             QString("服务器:总部服务器 用户:[admin]系统管理员"));
    QApplication::processEvents();
    SaveScreenshot(&main, "ServerModeLoggedIn");

    // openServerLogin on a connected session asks to disconnect first; answering yes logs out.
    m_prompt->expectQuestion("是否断开与服务器连接?", true);
    main.openServerLogin();
    QVERIFY(!CurrentServerLogin().connected);
    QCOMPARE(server->text(0), QString("企业自建服务器"));
    QCOMPARE(server->childCount(), 0);
    QCOMPARE(CurrentCorp().CorpId, QString());
    // Logging out clears the link token as well as the corp and the tree node.
    QCOMPARE(CurrentRemoteServer().token, QString());
    Clock::setInstance(nullptr);
}

void TestServerLogin::commandLine()
{
    const QString cli = qEnvironmentVariable("CORVANE_CLI_BIN");
    QVERIFY(!cli.isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVANE_HOME", m_db->folder().path());
    // Closing the write channel gives the CLI end-of-input after the piped password. stdout and
    // stderr are joined so messages from either can be matched.
    auto run = [&](const QStringList &args, const QByteArray &input = {}) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(cli, args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(20000);
        return qMakePair(p.exitCode(),
                         QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    // The new TestDatabase gets a fresh folder for the command line to open.
    m_db.reset(); // the command line opens the folder itself
    m_db = std::make_unique<TestDatabase>();
    // run captures env by reference, so it sees this new folder from the next call on.
    env.insert("CORVANE_HOME", m_db->folder().path());
    const QString addr = QString("127.0.0.1:%1").arg(m_server.port());
    QCOMPARE(run({"server", "add", "总部", "--address", addr, "--user", "clerk"}).first, 0);
    // Adding a second connection with the same name exits 1.
    QCOMPARE(run({"server", "add", "总部", "--address", addr, "--user", "clerk"}).first, 1);
    QCOMPARE(run({"server", "login", "--connection", "总部"}, "wrong\n").first, 1);
    const auto ok = run({"server", "login", "--connection", "总部"}, "clerk-pw\n");
    QVERIFY2(ok.first == 0, qPrintable(ok.second));
    QVERIFY(ok.second.contains("职员"));
    // On first use the certificate is pinned, the user is told so, and the pin is stored in the
    // account's tlspin.
    QVERIFY(ok.second.contains("pinned the server certificate")); // trust on first use, said
    QVERIFY(!m_db->scalar("select tlspin from _account").toString().isEmpty());
    QVERIFY(!m_db->scalar("select devicetoken from _account").toString().isEmpty());
    QCOMPARE(run({"server", "logout"}).first, 0);
    QVERIFY(m_db->scalar("select devicetoken from _account").toString().isEmpty());
    // After the logout, a login without --connection exits 2.
    QCOMPARE(run({"server", "login"}).first, 2);
}

// Does the same as run in commandLine, but reads the binary path and m_db's current folder on
// every call.
QPair<int, QString> TestServerLogin::cli(const QStringList &args, const QByteArray &input)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVANE_HOME", m_db->folder().path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("CORVANE_CLI_BIN"), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(20000);
    return qMakePair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
}

void TestServerLogin::passwordChangeEndsDeviceLogins()
{
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteTls(true, QString());
    // The third argument asks the server for a device token as well as a session.
    const QString clerk = remote_login("clerk", "clerk-pw", true).deviceToken;
    remote_logout();
    const QString admin = remote_login("admin", kAdminPassword, true).deviceToken;
    QVERIFY(!remote_login_device("clerk", clerk).token.isEmpty());
    remote_logout();
    // ADMIN gives the clerk a new password (the same text is a change all the same).
    remote_login("admin", kAdminPassword);
    remote_set_password("clerk", "clerk-pw");
    remote_logout();
    QCOMPARE(ErrorOf([&] { remote_login_device("clerk", clerk); }), kRefused);
    // Another user's saved login stays.
    QVERIFY(!remote_login_device("admin", admin).token.isEmpty());
    // ADMIN's device logins are removed so they do not remain on the shared server after this
    // case.
    remote_revoke_devices("admin", 0);
    remote_logout();
}

void TestServerLogin::devicesOnTheCommandLine()
{
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteTls(true, QString());
    remote_login("admin", kAdminPassword);
    // Both users start with no device logins, so the counts below are exact.
    remote_revoke_devices("clerk", 0);
    remote_revoke_devices("admin", 0);
    remote_logout();
    const QString addr = QString("127.0.0.1:%1").arg(m_server.port());
    QCOMPARE(cli({"server", "add", "职员", "--address", addr, "--user", "clerk"}).first, 0);
    QCOMPARE(cli({"server", "add", "管理", "--address", addr, "--user", "admin"}).first, 0);
    // Exit code 2 without a connection to use: none was given and none has been used yet.
    QCOMPARE(cli({"server", "devices"}).first, 2); // no connection used yet
    QCOMPARE(cli({"server", "devices", "--connection", "职员"}).first, 2); // no saved login yet
    QCOMPARE(cli({"server", "login", "--connection", "职员"}, "clerk-pw\n").first, 0);
    // The password is read from stdin, one line.
    QCOMPARE(cli({"server", "login", "--connection", "管理"}, kAdminPassword.toUtf8() + "\n").first, 0);
    // Two saved logins of the clerk on other machines.
    QStringList elsewhere;
    for (int i = 0; i < 2; ++i) {
        elsewhere << remote_login("clerk", "clerk-pw", true).deviceToken;
        remote_logout();
    }

    // ADMIN (the connection used last) sees everyone's.
    const auto all = cli({"server", "devices"});
    QCOMPARE(all.first, 0);
    // There is one output line per device: the two CLI logins plus the clerk's two made here,
    // giving 4.
    QCOMPARE(all.second.count('\n'), 4);
    // "CLERK" still matches clerk's devices, so the user id matches regardless of case.
    const auto clerks = cli({"server", "devices", "--user", "CLERK"});
    QCOMPARE(clerks.first, 0);
    const QStringList lines = clerks.second.trimmed().split('\n');
    // The clerk has 3 devices: its own CLI login and the two made elsewhere. Tab-separated field 1
    // is the user id and field 2 the display name.
    QCOMPARE(lines.size(), 3);
    for (const QString &line : lines)
        QVERIFY2(line.split('\t').value(1) == "clerk" && line.split('\t').value(2) == "职员",
                 qPrintable(line));
    const QString first = lines[1].split('\t').first(); // the first made elsewhere
    const auto revoked = cli({"server", "revoke", "--user", "clerk", "--device", first});
    QCOMPARE(revoked.first, 0);
    QVERIFY2(revoked.second.contains("revoked 1"), qPrintable(revoked.second));
    // Revoking the same device a second time exits 1 and says the device does not exist.
    const auto again = cli({"server", "revoke", "--user", "clerk", "--device", first});
    QCOMPARE(again.first, 1);
    QVERIFY2(again.second.contains("设备不存在"), qPrintable(again.second));
    QCOMPARE(ErrorOf([&] { remote_login_device("clerk", elsewhere[0]); }), kRefused);
    QVERIFY(!remote_login_device("clerk", elsewhere[1]).token.isEmpty());
    remote_logout();

    // The clerk sees only its own, and may end only its own.
    const auto own = cli({"server", "devices", "--connection", "职员"});
    QCOMPARE(own.first, 0);
    // The clerk sees only its own two devices: its CLI login and elsewhere[1].
    QCOMPARE(own.second.count('\n'), 2);
    const auto other = cli({"server", "devices", "--connection", "职员", "--user", "admin"});
    QCOMPARE(other.first, 1);
    QVERIFY2(other.second.contains("无权限"), qPrintable(other.second));
    QCOMPARE(cli({"server", "revoke", "--connection", "职员", "--user", "admin"}).first, 1);

    // ADMIN ends all of the clerk's: the clerk's command line must log in again.
    const auto rest = cli({"server", "revoke", "--connection", "管理", "--user", "clerk"});
    QCOMPARE(rest.first, 0);
    QVERIFY2(rest.second.contains("revoked 2"), qPrintable(rest.second));
    // The clerk's connection has lost its device login, so it can no longer list devices.
    QCOMPARE(cli({"server", "devices", "--connection", "职员"}).first, 1);

    // Usage.
    for (const QStringList &bad :
         QList<QStringList> {{"server", "revoke"},
                             {"server", "revoke", "--user", "clerk", "--device", "x"},
                             {"server", "revoke", "--user", "clerk", "--device", "0"},
                             {"server", "devices", "--device", "1"},
                             {"server", "devices", "--user"},
                             {"server", "devices", "--bogus"}})
        QVERIFY2(cli(bad).first == 2, qPrintable(bad.join(' ')));
    // Both help texts print the usage lines of both subcommands.
    for (const QStringList &help :
         QList<QStringList> {{"server", "--help"}, {"server", "devices", "--help"}}) {
        const auto shown = cli(help);
        QCOMPARE(shown.first, 0);
        QVERIFY(shown.second.contains("server devices [--user ID]"));
        QVERIFY(shown.second.contains("server revoke --user ID [--device ID]"));
    }
}

// A restart ends every session: the next request renews it with the saved login, once, and goes on;
// without a working saved login the user is told to log in again.
void TestServerLogin::savedLoginRenewsAfterRestart()
{
    ServerLogin login(m_db->db());
    ServerAccounts accounts(m_db->db());
    ServerAccount a = addAccount("重启", "clerk");
    // The login is saved, so the client holds a device token with which to renew its session.
    QVERIFY(login.connect(a, "clerk", "clerk-pw", false, true, *m_prompt));
    QCOMPARE(remote_scalar("select 1"), QString("1"));
    QVERIFY2(m_server.restart(), qPrintable(m_server.output()));
    // The session ended with the restart; this request renews it with the saved login and
    // succeeds.
    QCOMPARE(remote_scalar("select 2"), QString("2"));

    // The saved login revoked: after the next restart the request fails with the server's text.
    a = accounts.find(a.uniqid);
    remote_revoke_device("clerk", a.deviceToken);
    QVERIFY2(m_server.restart(), qPrintable(m_server.output()));
    // After the token is revoked, renewal fails, and each request gets the no-session text instead
    // of retrying.
    QCOMPARE(ErrorOf([] { remote_scalar("select 3"); }), RemoteNoSessionText());
    QCOMPARE(ErrorOf([] { remote_scalar("select 4"); }), RemoteNoSessionText());
    login.disconnect();
}

// QTEST_MAIN creates a QApplication, which the dialogs and main window in this file require.
QTEST_MAIN(TestServerLogin)
#include "tst_serverlogin.moc"
