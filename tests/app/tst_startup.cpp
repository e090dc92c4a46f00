/*
 * Qt Test cases that drive the application's start-up and shutdown: the caption and version text,
 * which deferred step follows the start, reading the tips file, and the close sequence that asks
 * about an unsaved message and prunes content rows. Most tests make a temporary app folder or
 * database, a ScriptedPrompt that holds the message boxes they expect, and a TestClock, then run
 * ApplicationStart and check the splash, the main window and the terminateRequested signal. Each
 * test ends with prompt.done(), so every scripted prompt must have been shown. The last test runs
 * the built executable twice on a fresh home folder and compares the database schema and seed rows
 * after each run.
 */
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TempAppFolder.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "app/AppInfo.h"
#include "app/StartupLogic.h"
#include "app/UnsavedMessage.h"
#include "app/ui/ApplicationStart.h"
#include "app/ui/TfrmLoginShow.h"
#include "app/ui/TfrmMain.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "messaging/RecipientStore.h"
#include "records/StartupPassword.h"
#include "ui/ScrollingLabel.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Implements UnsavedMessage with a flag the test sets; saveMessage and discardChanges each count
// their calls and clear the flag, so a test can tell which of the two the close sequence chose.
class FakeEditor : public UnsavedMessage
{
public:
    bool unsaved = false;
    int saved = 0;
    int discarded = 0;
    bool hasUnsavedMessage() const override { return unsaved; }
    void saveMessage() override
    {
        ++saved;
        unsaved = false;
    }
    void discardChanges() override
    {
        ++discarded;
        unsaved = false;
    }
};

// Inserts one recipient and three content rows: one tied to that recipient's id, one to an id 100
// above it and one to 0. The close tests expect closing to leave only the 'kept' row.
void SeedRecipients(const QSqlDatabase &db)
{
    ExecSql(db, "insert into SendSMS(Name) values('张三')");
    // The new recipient's id is read back as the largest Uniqid, so kept + 100 is above every
    // recipient id.
    const int kept = QueryScalar(db, "select max(Uniqid) from SendSMS").toInt();
    ExecSql(db, "insert into SendSMS_Content_Excel(uSendSMS, ExcelText) values(?, 'kept')", {kept});
    ExecSql(db, "insert into SendSMS_Content_Excel(uSendSMS, ExcelText) values(?, 'orphan')", {kept + 100});
    ExecSql(db, "insert into SendSMS_Content_Excel(uSendSMS, ExcelText) values(0, 'orphan')");
}

// Clicks a button of the next modal dialog once it is up. Polls without blocking, since the
// dialog's own event loop runs nested inside the test's wait.
void ClickInNextModal(const QString &button)
{
    // Parented to the application, not to a local, so the timer keeps running after this function
    // returns; it deletes itself once it has fired.
    auto *timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button] {
        QWidget *modal = QApplication::activeModalWidget();
        // No modal dialog yet: the timer keeps polling every 50 ms.
        if (!modal)
            return;
        // Stops before clicking, because the click can close the dialog and let the code that
        // opened it go on to a later modal, which must not get a second click.
        timer->stop();
        timer->deleteLater();
        SaveScreenshot(modal, modal->objectName() + "-at-start");
        QTest::mouseClick(modal->findChild<QPushButton *>(button), Qt::LeftButton);
    });
    timer->start();
}

} // namespace

// QtTest runs these slots in declaration order, and each _data slot fills the rows for the test
// slot of the same name.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void captionAndVersion_data();
    void captionAndVersion();
    void deferredStep_data();
    void deferredStep();
    void tips();
    void tipsPaneShowsTheFile();
    void closeSequence_data();
    void closeSequence();
    void startShowsSplashThenMainWindow();
    void mainWindowHasTheWholeScreen();
    void cancelledPasswordEndsTheProgram();
    void serverModeAsksTheLoginThenThePassword();
    void closingTheMainWindowEndsTheProgram();
    void brokenDatabaseEndsBeforeTheSplash();
    void executableCreatesItsFolderAndDatabase();
};

void TestStartup::captionAndVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::newRow("3.6.12.5") << "3.6.12.5"
                              << "Corvane 3.6"
                              << "版本:3.6.12.5";
    QTest::newRow("10.2.0.1") << "10.2.0.1"
                              << "Corvane 10.2"
                              << "版本:10.2.0.1";
    QTest::newRow("1.0.0.0") << "1.0.0.0"
                             << "Corvane 1.0"
                             << "版本:1.0.0.0";
    QTest::newRow("0") << "0"
                       << "Corvane 0"
                       << "版本:0";
}

void TestStartup::captionAndVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QCOMPARE(AppInfo::caption(version), caption);
    QCOMPARE(AppInfo::versionStatusText(version), status);
    // The program's own version must have four numeric parts.
    QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(AppInfo::version()).hasMatch());
}

// Mode is the OperatingMode setting as text. With a password, modes "0" and "1" both give
// PasswordCheck and "2" gives ServerLogin; no password, or no _Login row at all, gives None. Steps
// are stored as int so the column needs no registered enum type.
void TestStartup::deferredStep_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("deleteRow");
    QTest::addColumn<int>("step");
    QTest::newRow("no password") << "1"
                                 << "" << false << int(StartupLogic::DeferredStep::None);
    QTest::newRow("no _Login row") << "1"
                                   << "" << true << int(StartupLogic::DeferredStep::None);
    QTest::newRow("password, WeCom") << "1"
                                     << "pw" << false << int(StartupLogic::DeferredStep::PasswordCheck);
    QTest::newRow("password, personal") << "0"
                                        << "pw" << false << int(StartupLogic::DeferredStep::PasswordCheck);
    QTest::newRow("server mode never asks it")
        << "2"
        << "pw" << false << int(StartupLogic::DeferredStep::ServerLogin);
}

void TestStartup::deferredStep()
{
    QFETCH(QString, mode);
    QFETCH(QString, password);
    QFETCH(bool, deleteRow);
    QFETCH(int, step);
    TestDatabase t;
    QSqlQuery q(t.db());
    SetParameter(q, SettingNo::OperatingMode, mode);
    // The password is written before the delete, so that row removes whatever set() left in
    // _Login.
    StartupPassword(t.db()).set(password);
    if (deleteRow)
        ExecSql(t.db(), "delete from _Login");
    StartupLogic logic(t.db(), t.folder().paths());
    QCOMPARE(int(logic.deferredStep()), step);
}

// Without a tips file the caption and the address are both empty.
void TestStartup::tips()
{
    TestDatabase t;
    StartupLogic logic(t.db(), t.folder().paths());
    QCOMPARE(logic.readTips().caption, QString());
    QCOMPARE(logic.tipsAddress(), QString());

    QFile file(t.folder().paths().tipsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first line becomes the caption. In the rest, <BR> becomes a newline and the CRLF line
    // breaks are dropped, so "第一行<BR>第二行\r\n第三行" gives the hint "第一行\n第二行第三行".
    file.write("欢迎使用 Corvane\r\n第一行<BR>第二行\r\n第三行\r\n");
    file.close();
    const StartupLogic::Tips tips = logic.readTips();
    QCOMPARE(tips.caption, QString("欢迎使用 Corvane"));
    QCOMPARE(tips.hint, QString("第一行\n第二行第三行"));
}

void TestStartup::tipsPaneShowsTheFile()
{
    TempAppFolder folder;
    TestClock clock;
    ScriptedPrompt prompt;
    QFile file(folder.paths().tipsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The caption is repeated 8 times so it is too long for the pane and must scroll.
    file.write(QString("欢迎使用 Corvane 企业微信消息群发，").repeated(8).toUtf8()
               + "\r\n第二行<BR>第三行\r\n");
    file.close();
    ApplicationStart start(folder.paths());
    QVERIFY(start.start());
    // The main window is made later from the event loop, so this polls for up to 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(start.mainWindow(), 5000);
    auto *pane = start.mainWindow()->findChild<ScrollingLabel *>("_Status_TBATips");
    QTRY_VERIFY_WITH_TIMEOUT(!pane->text().isEmpty(), 5000);
    QVERIFY(pane->text().startsWith("欢迎使用 Corvane"));
    // The hint goes into the pane's tooltip, with <BR> turned into a newline.
    QCOMPARE(pane->toolTip(), QString("第二行\n第三行"));
    QVERIFY(pane->isScrolling());
    // A short text stops the scrolling, so scrolling depends on the text's length.
    pane->setText("短");
    QVERIFY(!pane->isScrolling());
}

// An answer of -1 means no question is expected. Cancel is the only answer that keeps the program
// running, and it neither saves nor discards.
void TestStartup::closeSequence_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("discarded");
    QTest::newRow("nothing unsaved") << false << -1 << true << 0 << 0;
    QTest::newRow("yes saves") << true << int(Prompt::Answer::Yes) << true << 1 << 0;
    QTest::newRow("no discards") << true << int(Prompt::Answer::No) << true << 0 << 1;
    QTest::newRow("cancel keeps running") << true << int(Prompt::Answer::Cancel) << false << 0 << 0;
}

void TestStartup::closeSequence()
{
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, saved);
    QFETCH(int, discarded);
    TestDatabase t;
    SeedRecipients(t.db());
    ScriptedPrompt prompt;
    // The question is expected only when the row gives an answer; with nothing unsaved,
    // prompt.done() then proves no question was asked.
    if (answer >= 0)
        prompt.expectYesNoCancel("当前消息内容已修改，是否保存？", Prompt::Answer(answer));
    FakeEditor editor;
    editor.unsaved = unsaved;
    StartupLogic logic(t.db(), t.folder().paths());
    // closeRequested returns whether the program may close.
    QCOMPARE(logic.closeRequested(prompt, &editor), closes);
    QCOMPARE(editor.saved, saved);
    QCOMPARE(editor.discarded, discarded);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    if (answer >= 0)
        QCOMPARE(prompt.shown().first().caption, QString("提示"));
    // Closing removes exactly the content rows whose recipient is gone; a cancelled close touches nothing.
    QCOMPARE(t.count("select * from SendSMS_Content_Excel"), closes ? 1 : 3);
    if (closes)
        QCOMPARE(t.scalar("select ExcelText from SendSMS_Content_Excel").toString(), QString("kept"));
}

// Holding the clock makes the splash delay pass only through advance(): after 999 ms there is no
// main window, and the 1000th ms creates it and hides the splash.
void TestStartup::startShowsSplashThenMainWindow()
{
    TempAppFolder folder;
    TestClock clock;
    clock.setHeld(true);
    ScriptedPrompt prompt;
    ApplicationStart start(folder.paths());
    QVERIFY(start.start());
    QVERIFY(start.splash()->isVisible());
    // The splash has a fixed size.
    QCOMPARE(start.splash()->size(), QSize(467, 307));
    QCOMPARE(start.splash()->findChild<QLabel *>("_Loading")->text(), QString("正在加载..."));
    SaveScreenshot(start.splash(), "TfrmLoginShow");
    clock.advance(999);
    QVERIFY(!start.mainWindow());
    clock.advance(1);
    QVERIFY(start.mainWindow() && start.mainWindow()->isVisible());
    TfrmMain *main = start.mainWindow();
    QVERIFY(!start.splash()->isVisible());
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    // The maximised project view adds " - [its caption]", as MDI frames do.
    QVERIFY2(main->windowTitle().startsWith(AppInfo::caption(AppInfo::version()) + " - ["),
             qPrintable(main->windowTitle()));
    QCOMPARE(main->findChild<QLabel *>("_VersionStatus")->text(), "版本:" + AppInfo::version());
    QVERIFY(main->findChild<QMdiArea *>("_MdiArea"));
    // The data folders are made together with the main window.
    for (const char *f : {"StoreData", "TMP", "Log"})
        QVERIFY2(QDir(folder.path()).exists(f), f);
    // No tips file: the scrolling pane stays empty after the start-up and tips steps.
    clock.advance(2000);
    QCOMPARE(main->findChild<QLabel *>("_Status_TBATips")->text(), QString());
    // The resize only frames the screenshot; the maximised state was checked above.
    main->resize(1100, 700);
    SaveScreenshot(main, "TfrmMain");
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

// Maximised, and sized to the screen beneath that: a desktop that does not maximise it, or a restore,
// still leaves the whole screen to the project view.
void TestStartup::mainWindowHasTheWholeScreen()
{
    // The inner block ends the TADOMain before removeDatabase, since Qt keeps a connection that a
    // live QSqlDatabase still uses and warns about it.
    TempAppFolder folder;
    {
        // Recipients with long extra content, for the screenshot of the project view.
        TADOMain data(folder.paths());
        QVERIFY(data.open());
        // createProject returns the new project's id, which the recipients are added under.
        const int project = RecipientStore::createProject(data.ADOConn(), "演示");
        for (const char *name : {"张三", "李四", "王五"})
            RecipientStore::addRecipient(data.ADOConn(), project, name, QString("u-") + name, QString(),
                                         "基本工资:8000 岗位津贴:1200 绩效奖金:2300 扣款:0 实发:11500");
    }
    QSqlDatabase::removeDatabase(TADOMain::connectionName());
    TestClock clock;
    ScriptedPrompt prompt;
    ApplicationStart start(folder.paths());
    QVERIFY(start.start());
    QTRY_VERIFY_WITH_TIMEOUT(start.mainWindow() && start.mainWindow()->isVisible(), 5000);
    TfrmMain *main = start.mainWindow();
    const QRect screen = main->screen()->availableGeometry();
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    SaveScreenshot(main, "TfrmMain-screen");
    // After a restore the window must still cover the screen's available area.
    main->showNormal();
    QTRY_COMPARE(main->size(), screen.size());
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

void TestStartup::cancelledPasswordEndsTheProgram()
{
    TempAppFolder folder;
    TestClock clock;
    ScriptedPrompt prompt;
    {
        TADOMain data(folder.paths());
        QVERIFY(data.open());
        // The password is stored before the start, so the start-up asks for it once the main
        // window is up.
        StartupPassword(data.ADOConn()).set("pw");
    }
    QSqlDatabase::removeDatabase(TADOMain::connectionName());
    ApplicationStart start(folder.paths());
    QSignalSpy terminated(&start, &ApplicationStart::terminateRequested);
    QVERIFY(start.start());
    QTRY_VERIFY_WITH_TIMEOUT(start.mainWindow(), 5000);
    // Cancelling the password dialog must emit terminateRequested exactly once.
    ClickInNextModal("_Cancel");
    QTRY_COMPARE_WITH_TIMEOUT(terminated.size(), 1, 5000);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

void TestStartup::serverModeAsksTheLoginThenThePassword()
{
    TempAppFolder folder;
    TestClock clock;
    ScriptedPrompt prompt;
    {
        TADOMain data(folder.paths());
        QVERIFY(data.open());
        QSqlQuery q(data.ADOConn());
        // Mode "2" is server mode, which the deferredStep rows map to ServerLogin.
        SetParameter(q, SettingNo::OperatingMode, "2");
        StartupPassword(data.ADOConn()).set("pw");
    }
    QSqlDatabase::removeDatabase(TADOMain::connectionName());
    ApplicationStart start(folder.paths());
    QSignalSpy terminated(&start, &ApplicationStart::terminateRequested);
    QVERIFY(start.start());
    QTRY_VERIFY_WITH_TIMEOUT(start.mainWindow(), 5000);
    QVERIFY(start.mainWindow()->serverMode());
    QVERIFY(start.mainWindow()->windowTitle().startsWith(start.mainWindow()->serverCaption() + " - ["));
    // The server login comes first; cancelled, it does not stand in for the start-up password,
    // which is asked next, and cancelling that ends the program.
    QStringList shown;
    // Parented to start, so the timer is deleted with it.
    auto *timer = new QTimer(&start);
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, timer, [&shown] {
        QWidget *modal = QApplication::activeModalWidget();
        // Each dialog is clicked and recorded once, by object name, even if it is still active on
        // the next tick.
        if (!modal || shown.contains(modal->objectName()))
            return;
        shown << modal->objectName();
        QTest::mouseClick(modal->findChild<QPushButton *>("_Cancel"), Qt::LeftButton);
    });
    timer->start();
    QTRY_COMPARE_WITH_TIMEOUT(terminated.size(), 1, 5000);
    timer->stop();
    // Exactly two dialogs: the server login first, then the start-up password.
    QCOMPARE(shown.first(), QString("TfrmLoginCROP"));
    QCOMPARE(shown.size(), 2);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

void TestStartup::closingTheMainWindowEndsTheProgram()
{
    TempAppFolder folder;
    TestClock clock;
    ScriptedPrompt prompt;
    ApplicationStart start(folder.paths());
    QSignalSpy terminated(&start, &ApplicationStart::terminateRequested);
    QVERIFY(start.start());
    QTRY_VERIFY_WITH_TIMEOUT(start.mainWindow(), 5000);
    // Rows are seeded through the application's own connection, after the start has made the
    // database.
    SeedRecipients(start.data()->ADOConn());
    FakeEditor editor;
    editor.unsaved = true;
    start.mainWindow()->setUnsavedMessage(&editor);

    prompt.expectYesNoCancel("当前消息内容已修改", Prompt::Answer::Cancel);
    // A cancelled close returns false, leaves the window shown and emits nothing.
    QVERIFY(!start.mainWindow()->close());
    QVERIFY(start.mainWindow()->isVisible());
    QCOMPARE(terminated.size(), 0);

    prompt.expectYesNoCancel("当前消息内容已修改", Prompt::Answer::No);
    // Answering No closes the window, discards once and emits terminateRequested with exit code 0
    // as its first argument.
    QVERIFY(start.mainWindow()->close());
    QCOMPARE(terminated.size(), 1);
    QCOMPARE(terminated.first().first().toInt(), 0);
    QCOMPARE(editor.discarded, 1);
    // The close also removed the two orphan content rows.
    QCOMPARE(QueryScalar(start.data()->ADOConn(), "select count(*) from SendSMS_Content_Excel").toInt(), 1);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

void TestStartup::brokenDatabaseEndsBeforeTheSplash()
{
    TempAppFolder folder;
    QDir().mkpath(folder.paths().dataFolder());
    QFile file(folder.paths().databaseFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2048 bytes that are not an SQLite file, so opening the database fails.
    file.write(QByteArray(2048, '\x7f'));
    file.close();
    ScriptedPrompt prompt;
    prompt.expect(ScriptedPrompt::Kind::Error, "打开数据库失败,原因：");
    ApplicationStart start(folder.paths());
    // start() returns false before the splash is shown.
    QVERIFY(!start.start());
    QVERIFY(!start.splash()->isVisible());
    QCOMPARE(prompt.shown().first().caption, QString("错误"));
    // The error text carries the database driver's own reason.
    QVERIFY(prompt.shown().first().text.contains("not a database"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

void TestStartup::executableCreatesItsFolderAndDatabase()
{
    // The executable is looked up in the folder that CORVANE_BIN_DIR names.
    const QString exe = qEnvironmentVariable("CORVANE_BIN_DIR") + "/corvane";
    QVERIFY2(QFileInfo::exists(exe), qPrintable(exe));
    QTemporaryDir home;
    auto runOnce = [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CORVANE_HOME points the program at the temporary folder, and the offscreen platform lets
        // it run without a display.
        env.insert("CORVANE_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(exe);
        QVERIFY(p.waitForStarted());
        // The folders come with the main window, a second after the database was opened.
        QTRY_VERIFY_WITH_TIMEOUT(QDir(home.path()).exists("StoreData"), 15000);
        // The program must still be running 1.5 s after the folders appear, so it did not exit
        // after making them.
        QTest::qWait(1500);
        QCOMPARE(p.state(), QProcess::Running);
        p.terminate();
        QVERIFY(p.waitForFinished(10000));
    };
    auto snapshot = [&] {
        TADOMain data {AppPaths(home.path())};
        QStringList out;
        // QVERIFY returns from the function it is in, which must return void; the inner lambda
        // lets it sit inside a lambda that returns a QStringList.
        [&] { QVERIFY(data.open()); }();
        QSqlQuery q(data.ADOConn());
        q.exec("select name, sql from sqlite_master order by name");
        while (q.next())
            out << q.value(0).toString() + q.value(1).toString();
        q.exec("select NM, Caption from _MainMenu order by rowid");
        while (q.next())
            out << q.value(0).toString() + q.value(1).toString();
        q.exec("select TypeName from _BaseType order by rowid");
        while (q.next())
            out << q.value(0).toString();
        // The text is the row count, a colon and the largest password, so "1:" means one _Login
        // row and an empty max(Password).
        out << QueryScalar(data.ADOConn(), "select count(*) || ':' || max(Password) from _Login").toString();
        return out;
    };

    runOnce();
    for (const char *f : {"StoreData", "TMP", "Log", "Data/WXData.db"})
        QVERIFY2(QFileInfo::exists(home.filePath(f)), f);
    const QStringList first = snapshot();
    QVERIFY(first.contains("1:"));
    QCOMPARE(first.filter("企业自建服务器").size(), 1);
    QCOMPARE(first.filter("图片&文件分配向导").size(), 1);
    QCOMPARE(first.filter("元旦").size(), 1);

    // A second run must leave the schema and the seed rows exactly as the first run left them,
    // with no rows duplicated.
    runOnce();
    QCOMPARE(snapshot(), first);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
