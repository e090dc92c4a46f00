/*
 * Checks the console's service window and server configuration dialog against a fake service
 * control and a scripted prompt, plus the plain functions that read systemd's answers, write the
 * unit, find an installation and word the database test. init gives each test a fresh
 * ScriptedPrompt installed as the Prompt instance, a fresh temporary folder and a reset fake. A
 * test queues the prompts it expects with expect() before triggering the action that shows them,
 * and cleanup fails the test if the script was not done. The dialog tests edit Config.ini in the
 * temporary folder through write, openDialog and read.
 */
#include "FakeServiceControl.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "console/ServerConfigEditor.h"
#include "console/ServerConnectionTest.h"
#include "console/SystemdServiceControl.h"
#include "console/ui/TfrmConfig.h"
#include "console/ui/TfrmTolvConfig.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using State = ServiceControl::State;
// Registers State as a metatype so it can be a column type in the data-driven tests.
Q_DECLARE_METATYPE(ServiceControl::State)

class TestServerConfig : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statesDriveCommands_data();
    void statesDriveCommands();
    void nothingSelectedAllowsNothing();
    void installWithProgramMissing();
    void installWithProgramPresent();
    void failedStopIsReported();
    void failedStartIsReported();
    void failingServiceSaysWhy();
    void logFolderThatCannotBeOpened();
    void editorKeepsCommentsAndUnknownKeys();
    void passwordField_data();
    void passwordField();
    void missingFileGetsDefaults();
    void systemdStates_data();
    void systemdStates();
    void systemdFailing_data();
    void systemdFailing();
    void installedUnitIsHardened();
    void serverFoundFromTheProgram();
    void databaseTestSaysWhoWasTested_data();
    void databaseTestSaysWhoWasTested();

private:
    void select(TfrmTolvConfig &window);
    QString write(const QString &text);
    QString read() const;
    TfrmConfig *openDialog();

    // Owned here from init to cleanup and installed as the Prompt instance for that time.
    ScriptedPrompt *m_prompt = nullptr;
    // Recreated for each test, so no file from one test reaches the next.
    QTemporaryDir *m_dir = nullptr;
    // Held by value: init assigns a default-constructed one, clearing the state, flags and
    // recorded calls left by the previous test.
    FakeServiceControl m_control;
    // Path of Config.ini inside the current temporary folder; the file need not exist.
    QString m_file;
    // Kept here so the dialog outlives the test body and is destroyed first in cleanup.
    std::unique_ptr<TfrmConfig> m_dialog;
};

void TestServerConfig::init()
{
    m_prompt = new ScriptedPrompt;
    // Installed before any window exists, so every prompt the code under test shows goes to the
    // script.
    Prompt::setInstance(m_prompt);
    m_dir = new QTemporaryDir;
    m_control = FakeServiceControl();
    m_file = m_dir->filePath(QStringLiteral("Config.ini"));
}

void TestServerConfig::cleanup()
{
    // The dialog goes first, while the prompt and the folder whose paths it was given still exist;
    // then every expected prompt must have been shown, with the report as the failure text.
    m_dialog.reset();
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    Prompt::setInstance(nullptr);
    delete m_prompt;
    delete m_dir;
}

void TestServerConfig::select(TfrmTolvConfig &window)
{
    // Shown and exposed before the first row is made current; with no row selected the actions
    // stay disabled, as nothingSelectedAllowsNothing checks.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.list()->setCurrentItem(window.list()->topLevelItem(0));
}

QString TestServerConfig::write(const QString &text)
{
    QFile f(m_file);
    // Text is stored as UTF-8, then the file is set to owner read and write only, the mode the
    // dialog tests expect it to keep after saving.
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return m_file;
}

QString TestServerConfig::read() const
{
    QFile f(m_file);
    // A missing or unreadable file reads as an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TfrmConfig *TestServerConfig::openDialog()
{
    // The dialog gets the fake control, a TolvServer path inside the temporary folder and the
    // Config.ini path; it is shown only if loadConfig succeeds, and a failed load returns null,
    // which callers check with QVERIFY.
    m_dialog = std::make_unique<TfrmConfig>(m_control, m_dir->filePath(QStringLiteral("TolvServer")), m_file);
    if (!m_dialog->loadConfig())
        return nullptr;
    m_dialog->show();
    return m_dialog.get();
}

void TestServerConfig::statesDriveCommands_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("install");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("restart");
    // Each row gives a state, the text its row must show and which of Install, Start, Stop and
    // Restart are enabled: running allows only Stop and Restart, not installed only Install, and
    // the pending, reloading and unknown states only Start.
    QTest::newRow("not installed") << State::NotInstalled << "未安装" << true << false << false << false;
    QTest::newRow("running") << State::Running << "已启动" << false << false << true << true;
    QTest::newRow("stopped") << State::Stopped << "已停止" << false << true << false << false;
    QTest::newRow("starting") << State::StartPending << "启动中" << false << true << false << false;
    QTest::newRow("stopping") << State::StopPending << "停止中" << false << true << false << false;
    QTest::newRow("reloading") << State::Reloading << "重启中" << false << true << false << false;
    QTest::newRow("unknown") << State::Unknown << "未知" << false << true << false << false;
    // A service manager that does not answer can be asked nothing.
    QTest::newRow("unreachable") << State::Unreachable << "异常" << false << false << false << false;
}

void TestServerConfig::statesDriveCommands()
{
    QFETCH(State, state);
    QFETCH(QString, text);
    // Set before the window is built, so the state is in place when the window fills its row.
    m_control.current = state;
    TfrmTolvConfig window(m_control, ServerInstallation::inFolder(m_dir->path()));
    select(window);
    // Column 1 of the service row holds the state text.
    QCOMPARE(window.list()->topLevelItem(0)->text(1), text);
    QFETCH(bool, install);
    QFETCH(bool, start);
    QFETCH(bool, stop);
    QFETCH(bool, restart);
    QCOMPARE(window.action("actInstall")->isEnabled(), install);
    QCOMPARE(window.action("actStart")->isEnabled(), start);
    QCOMPARE(window.action("actStop")->isEnabled(), stop);
    QCOMPARE(window.action("actRestart")->isEnabled(), restart);
    // After selection the status line reads the same idle text whatever the state.
    QCOMPARE(window.statusText(), QString("就绪"));
    // The list says what the one unit runs.
    QVERIFY(window.list()->topLevelItem(0)->text(2).contains("自定义作业"));
    // Only the running state's window is saved as a screenshot.
    if (state == State::Running)
        SaveScreenshot(&window, "TfrmTolvConfig");
}

void TestServerConfig::nothingSelectedAllowsNothing()
{
    m_control.current = State::Running;
    TfrmTolvConfig window(m_control, ServerInstallation::inFolder(m_dir->path()));
    // No row is selected here, so even with the service running all five actions, Configure
    // included, stay disabled.
    window.show();
    for (const char *name : {"actInstall", "actStart", "actStop", "actRestart", "actConfig"})
        QVERIFY2(!window.action(name)->isEnabled(), name);
}

void TestServerConfig::installWithProgramMissing()
{
    m_control.current = State::NotInstalled;
    // inFolder on the empty temporary folder, where no program file exists.
    const ServerInstallation inst = ServerInstallation::inFolder(m_dir->path());
    TfrmTolvConfig window(m_control, inst);
    select(window);
    // The warning names the missing program path on its own line after CRLF; the status line says
    // so briefly, and the fake records no call since install is never attempted.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "安装失败,服务程序不存在.\r\n" + inst.program);
    window.action("actInstall")->trigger();
    QCOMPARE(m_prompt->shown().last().text, "安装失败,服务程序不存在.\r\n" + inst.program);
    QCOMPARE(window.statusText(), QString("安装失败:找不到服务程序."));
    QVERIFY(m_control.calls.isEmpty());
}

void TestServerConfig::installWithProgramPresent()
{
    m_control.current = State::NotInstalled;
    const ServerInstallation inst = ServerInstallation::inFolder(m_dir->path());
    // An empty file at the program path is enough for the install to go ahead.
    QFile program(inst.program);
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    TfrmTolvConfig window(m_control, inst);
    select(window);
    m_prompt->expect(ScriptedPrompt::Kind::Information, "成功安装服务对象.");
    window.action("actInstall")->trigger();
    // The fake records one install call with the program path; afterwards the row reads stopped
    // and Start is enabled.
    QCOMPARE(m_control.calls, QStringList {"install " + inst.program});
    QCOMPARE(window.statusText(), QString("成功安装服务"));
    QCOMPARE(window.list()->topLevelItem(0)->text(1), QString("已停止"));
    QVERIFY(window.action("actStart")->isEnabled());
}

void TestServerConfig::failedStopIsReported()
{
    m_control.current = State::Running;
    // With stop failing, the warning must carry the fake's failure text and the state the service
    // is still in, running.
    m_control.stopWorks = false;
    TfrmTolvConfig window(m_control, ServerInstallation::inFolder(m_dir->path()));
    select(window);
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "停止失败");
    window.action("actStop")->trigger();
    QVERIFY(m_prompt->shown().last().text.contains(m_control.failure));
    QVERIFY(m_prompt->shown().last().text.contains("已启动"));
    QCOMPARE(window.statusText(), QString("完成"));
    // A restart whose stop fails does not go on to start.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "停止失败");
    // Restart stops first: that stop fails too, so the calls hold two stops and no start.
    window.action("actRestart")->trigger();
    QCOMPARE(m_control.calls, QStringList({"stop tolvserver.service", "stop tolvserver.service"}));
}

void TestServerConfig::failedStartIsReported()
{
    m_control.current = State::Stopped;
    // A failed start leaves the row reading stopped, and the warning carries the fake's failure
    // text.
    m_control.startWorks = false;
    TfrmTolvConfig window(m_control, ServerInstallation::inFolder(m_dir->path()));
    select(window);
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "启动失败,服务已停止.");
    window.action("actStart")->trigger();
    QVERIFY(m_prompt->shown().last().text.contains(m_control.failure));
    QCOMPARE(window.list()->topLevelItem(0)->text(1), QString("已停止"));
}

void TestServerConfig::failingServiceSaysWhy()
{
    // systemd restarts a server that exits at once: between two tries it reads "starting" or
    // "stopped", and only its log says why.
    m_control.current = State::StartPending;
    // failingNow turns the start-pending row into a start failure: it shows the panel with the log
    // and enables Stop, which a plain start-pending row does not.
    m_control.failingNow = true;
    m_control.log = "TolvServer[812]: cannot prepare the console role: cannot write the console role's "
                    "password to /etc/tolvserver/console-role-password";
    TfrmTolvConfig window(m_control, ServerInstallation::inFolder(m_dir->path()));
    select(window);
    QCOMPARE(window.list()->topLevelItem(0)->text(1), QString("启动失败"));
    QVERIFY(window.failureText()->isVisible());
    QVERIFY(window.failureText()->toPlainText().contains(m_control.log));
    QVERIFY(window.action("actStop")->isEnabled()); // ends the restarting
    SaveScreenshot(&window, "TfrmTolvConfig-failing");
    // A start that fails here also quotes the log in its warning.
    m_control.startWorks = false;
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "启动失败,服务已停止.");
    window.action("actStart")->trigger();
    QVERIFY(m_prompt->shown().last().text.contains(m_control.log));
    // Once it runs, the panel goes.
    m_control.failingNow = false;
    m_control.current = State::Running;
    // updateCommands reads the fake again; running and no longer failing, the row says started and
    // the panel hides.
    window.updateCommands();
    QCOMPARE(window.list()->topLevelItem(0)->text(1), QString("已启动"));
    QVERIFY(!window.failureText()->isVisible());
}

void TestServerConfig::logFolderThatCannotBeOpened()
{
    m_control.log = "TolvServer[9]: cannot connect to the database";
    // The log folder lies under a folder that does not exist.
    const ServerInstallation inst = ServerInstallation::inFolder(m_dir->filePath("missing"));
    TfrmTolvConfig window(m_control, inst);
    select(window);
    // Opening the log then says the folder does not exist yet and offers the journalctl command
    // for the unit with the fake's log lines.
    m_prompt->expect(ScriptedPrompt::Kind::Information, "日志文件夹 " + inst.logFolder + " 尚不存在.");
    window.action("actOpenLog")->trigger();
    const QString shown = m_prompt->shown().last().text;
    QVERIFY2(shown.contains("journalctl -u tolvserver.service") && shown.contains(m_control.log),
             qPrintable(shown));
}

void TestServerConfig::editorKeepsCommentsAndUnknownKeys()
{
    // A hand-edited file with comments, a key the editor does not know, a second section and CRLF
    // line ends.
    write("; TolvServer settings, edited by hand\r\n"
          "[ServerConfig]\r\n"
          "; the PostgreSQL host\r\n"
          "ServerName=db.local\r\n"
          "ServerID=tolv_server\r\n"
          "ServerPWD=s3cret\r\n"
          "Database=WXData\r\n"
          "LinkTls=1\r\n"
          "SomethingNew=kept\r\n"
          "\r\n"
          "[Elsewhere]\r\n"
          "Key=1\r\n");
    TfrmConfig *dialog = openDialog();
    QVERIFY(dialog);
    auto *name = dialog->findChild<QLineEdit *>("txtServerName");
    name->clear();
    QTest::keyClicks(name, "db2.local");
    // The listen port field gets text that is not a number.
    dialog->findChild<QLineEdit *>("txtListenPort")->setText("81a"); // not a port: the default
    m_prompt->expect(ScriptedPrompt::Kind::Information, "已对配置进行更改,生效请重新启动服务.");
    QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    // Everything is kept in place and order, ServerName is changed where it stood, the untouched
    // password stays, and the keys the file lacked are appended at the end of [ServerConfig]
    // before its blank line, with IOCPServerPort at the default 8181 in place of "81a".
    QCOMPARE(read(),
             QString("; TolvServer settings, edited by hand\r\n"
                     "[ServerConfig]\r\n"
                     "; the PostgreSQL host\r\n"
                     "ServerName=db2.local\r\n"
                     "ServerID=tolv_server\r\n"
                     "ServerPWD=s3cret\r\n"
                     "Database=WXData\r\n"
                     "LinkTls=1\r\n"
                     "SomethingNew=kept\r\n"
                     "DynamicServerPort=1\r\n"
                     "ServerPort=5432\r\n"
                     "PicStorePath=\r\n"
                     "IOCPServerIP=127.0.0.1\r\n"
                     "IOCPServerPort=8181\r\n"
                     "\r\n"
                     "[Elsewhere]\r\n"
                     "Key=1\r\n"));
}

void TestServerConfig::passwordField_data()
{
    QTest::addColumn<QString>("typed"); // "": the placeholder left alone
    QTest::addColumn<bool>("changeLogin");
    QTest::addColumn<QString>("stored");
    // The stored password holds ';', '=' and a trailing space, which must survive the round trip
    // when the field is left alone.
    QTest::newRow("placeholder left alone") << QString() << false << "s3c;r=t ";
    QTest::newRow("new password, plain") << "n3w pass" << false << "n3w pass";
    // The changed flag, not the text, decides: typing the placeholder itself is a password too.
    QTest::newRow("placeholder typed")
        << ServerConfigEditor::placeholder() << false << ServerConfigEditor::placeholder();
    // Changing the login while leaving the placeholder alone stores an empty password instead of
    // the old one.
    QTest::newRow("another login empties it") << QString() << true << "";
}

void TestServerConfig::passwordField()
{
    QFETCH(QString, typed);
    QFETCH(bool, changeLogin);
    QFETCH(QString, stored);
    write("[ServerConfig]\r\nServerID=tolv_server\r\nServerPWD=s3c;r=t \r\n");
    TfrmConfig *dialog = openDialog();
    QVERIFY(dialog);
    auto *password = dialog->findChild<QLineEdit *>("txtServerPWD");
    // The field never shows the stored password: it holds the placeholder, masked.
    QCOMPARE(password->text(), ServerConfigEditor::placeholder());
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    if (!typed.isEmpty()) {
        // Selecting all first makes the typed text replace the placeholder rather than extend it.
        password->selectAll();
        QTest::keyClicks(password, typed);
    }
    if (changeLogin)
        QTest::keyClicks(dialog->findChild<QLineEdit *>("txtServerID"), "2");
    m_prompt->expect(ScriptedPrompt::Kind::Information, "已对配置进行更改");
    QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    IniFile ini;
    // Parsed back as INI, so the stored value is compared whatever the file's layout.
    ini.parse(read());
    QCOMPARE(ini.value("ServerConfig", "ServerPWD"), stored);
    // The mask keeps the owner, group and other bits and drops Qt's ReadUser, WriteUser and
    // ExeUser bits, which depend on who runs the test; what remains must be exactly owner read and
    // write.
    QCOMPARE(QFile::permissions(m_file) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
}

void TestServerConfig::missingFileGetsDefaults()
{
    TfrmConfig *dialog = openDialog();
    QVERIFY(dialog);
    // With no file the dialog shows defaults: server ".", dynamic port on, which disables the port
    // field, and listen port 8181.
    QCOMPARE(dialog->findChild<QLineEdit *>("txtServerName")->text(), QString("."));
    QVERIFY(dialog->findChild<QCheckBox *>("chkDynamicPort")->isChecked());
    QVERIFY(!dialog->findChild<QLineEdit *>("txtServerPort")->isEnabled());
    QCOMPARE(dialog->findChild<QLineEdit *>("txtListenPort")->text(), QString("8181"));
    // Title and service name are set only for the screenshot.
    dialog->setWindowTitle("配置-企业自建服务器");
    dialog->setServiceName("企业自建服务器-tolvserver.service");
    SaveScreenshot(dialog, "TfrmConfig");
    m_prompt->expect(ScriptedPrompt::Kind::Information, "已对配置进行更改");
    QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    // Saving creates the file, starting with the section header and the default server name.
    QVERIFY(read().startsWith("[ServerConfig]\r\nServerName=.\r\n"));
    // Made readable by its owner only: it holds the password.
    QCOMPARE(QFile::permissions(m_file) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
}

void TestServerConfig::systemdStates_data()
{
    // Rows are systemctl show output as key=value lines and the state it must map to.
    QTest::addColumn<QString>("show");
    QTest::addColumn<State>("state");
    QTest::newRow("running") << "LoadState=loaded\nActiveState=active\n" << State::Running;
    QTest::newRow("stopped") << "LoadState=loaded\nActiveState=inactive\n" << State::Stopped;
    // A failed unit counts as stopped; whether it is failing is failingOf's question.
    QTest::newRow("failed") << "LoadState=loaded\nActiveState=failed\n" << State::Stopped;
    QTest::newRow("starting") << "LoadState=loaded\nActiveState=activating\n" << State::StartPending;
    QTest::newRow("stopping") << "LoadState=loaded\nActiveState=deactivating\n" << State::StopPending;
    QTest::newRow("reloading") << "LoadState=loaded\nActiveState=reloading\n" << State::Reloading;
    // A not-found unit is not installed, whatever its ActiveState.
    QTest::newRow("not found") << "LoadState=not-found\nActiveState=inactive\n" << State::NotInstalled;
    // An ActiveState with no mapping is Unknown, while no output at all means the service manager
    // did not answer.
    QTest::newRow("odd") << "LoadState=loaded\nActiveState=maintenance\n" << State::Unknown;
    QTest::newRow("no answer") << "" << State::Unreachable;
}

void TestServerConfig::systemdStates()
{
    QFETCH(QString, show);
    QFETCH(State, state);
    QCOMPARE(SystemdServiceControl::stateOf(show), state);
}

void TestServerConfig::systemdFailing_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<bool>("failing");
    // Failing is read from SubState and Result: auto-restart or a Result other than success marks
    // it, so inactive and dead after exit-code is failing, after success is not, and empty output
    // is not failing.
    QTest::newRow("running") << "ActiveState=active\nSubState=running\nResult=success\n" << false;
    QTest::newRow("stopped cleanly") << "ActiveState=inactive\nSubState=dead\nResult=success\n" << false;
    QTest::newRow("waiting to restart") << "ActiveState=activating\nSubState=auto-restart\nResult=exit-code\n"
                                        << true;
    QTest::newRow("gave up") << "ActiveState=failed\nSubState=failed\nResult=start-limit-hit\n" << true;
    QTest::newRow("stopped after a failure") << "ActiveState=inactive\nSubState=dead\nResult=exit-code\n"
                                             << true;
    QTest::newRow("no answer") << "" << false;
}

void TestServerConfig::systemdFailing()
{
    QFETCH(QString, show);
    QFETCH(bool, failing);
    QCOMPARE(SystemdServiceControl::failingOf(show), failing);
}

void TestServerConfig::installedUnitIsHardened()
{
    // An install folder with a space checks that the unit quotes its paths.
    const ServerInstallation inst = ServerInstallation::inFolder("/opt/corvane server");
    // The unit runs as the user given here, with the install folder among its writable paths.
    const QString text = SystemdServiceControl::unitText(inst.unit(), "corvane");
    for (const char *line :
         {"Type=notify", "User=corvane", "ProtectSystem=strict", "PrivateTmp=yes", "NoNewPrivileges=yes",
          "Restart=on-failure", "ReadWritePaths=\"/opt/corvane server\"",
          "ExecStart=\"/opt/corvane server/TolvServer\" --config \"/opt/corvane server/Config.ini\""})
        QVERIFY2(text.contains(QLatin1String(line)), line);
}

void TestServerConfig::serverFoundFromTheProgram()
{
    // A build tree: corvane in src/, TolvServer in server/ beside it.
    const QString src = m_dir->filePath("src");
    // A build tree: the program is looked for starting from src, with a server folder beside it.
    QVERIFY(QDir().mkpath(src) && QDir().mkpath(m_dir->filePath("server")));
    const ServerInstallation none = ServerInstallation::find(src);
    // Before any program exists in the tree, find either finds none or returns a packaged layout.
    QVERIFY(!none.programExists() || none.packaged);
    QFile built(m_dir->filePath("server/TolvServer"));
    QVERIFY(built.open(QIODevice::WriteOnly));
    built.close();
    const ServerInstallation inTree = ServerInstallation::find(src);
    // Found in the sibling server folder, with Config.ini taken from that same folder, and not
    // marked packaged.
    QCOMPARE(inTree.program, m_dir->filePath("server/TolvServer"));
    QCOMPARE(inTree.configFile, m_dir->filePath("server/Config.ini"));
    QVERIFY(!inTree.packaged);
    // One beside the program (an unpacked folder) comes first.
    QFile beside(src + "/TolvServer");
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    // A program directly in the starting folder wins over the one in server.
    QCOMPARE(ServerInstallation::find(src).program, src + "/TolvServer");
    // The packaged layout runs the service as tolvserver.
    QCOMPARE(ServerInstallation::packagedLayout().serviceUser, QString("tolvserver"));
}

void TestServerConfig::databaseTestSaysWhoWasTested_data()
{
    QTest::addColumn<QString>("serviceUser");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("asTheService");
    // Rows: the service user, the configured server, and whether the text must show the sudo
    // command that runs the check as that user; only a packaged install reaching the database
    // locally, through "." or a socket folder, does, while a TCP host, no service user or the
    // current user does not.
    QTest::newRow("packaged, local socket") << "tolvserver"
                                            << "." << true;
    QTest::newRow("packaged, socket folder") << "tolvserver"
                                             << "/run/postgresql" << true;
    QTest::newRow("packaged, over TCP") << "tolvserver"
                                        << "db.example" << false;
    QTest::newRow("beside the program") << ""
                                        << "." << false;
    QTest::newRow("the same user") << ServerConnectionTest::currentUser() << "." << false;
}

void TestServerConfig::databaseTestSaysWhoWasTested()
{
    // Peer authentication over the local socket takes the operating-system user: a test run as the
    // desktop user says nothing about the service's user unless it says who was tested.
    QFETCH(QString, serviceUser);
    QFETCH(QString, server);
    QFETCH(bool, asTheService);
    // The text always names the current user, and the sudo line with --check-database only when
    // the check as the service user could differ.
    const QString text = ServerConnectionTest::testedAs(serviceUser, server, "/usr/sbin/TolvServer",
                                                        "/etc/tolvserver/Config.ini");
    QVERIFY2(text.contains("当前用户 " + ServerConnectionTest::currentUser()), qPrintable(text));
    QCOMPARE(text.contains("sudo -u tolvserver /usr/sbin/TolvServer --config /etc/tolvserver/Config.ini "
                           "--check-database"),
             asTheService);
}

QTEST_MAIN(TestServerConfig)
#include "tst_serverconfig.moc"
