/*
 * Drives TfrmMain on a fresh test database to check its navigation tree, menus and project view
 * against what the database holds: listing, creating, renaming and deleting projects, switching
 * operating modes, message commands, and recovery when the database is locked. Fixture builds the
 * window and waits until its project view is shown and the test clock has moved past a set moment.
 * Helpers insert projects and messages with SQL before start(), so the window loads them. Each
 * test queues the prompts it expects on a ScriptedPrompt with their answers, and a polling timer
 * from ClickInNextModal answers modal dialogs that run their own event loop.
 */
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "app/ui/NavigationTreeWidget.h"
#include "app/ui/TfrmMain.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/ui/ContactTreePanel.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "messaging/MessageEditor.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "ui/TfrmInputBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {

// Inserts a project row and returns its new id; inserted before start(), the project appears in
// the tree when the window loads.
int AddProject(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    ExecSql(q, "insert into SendProject_SMS(Tagname) values(?)", {name});
    return q.lastInsertId().toInt();
}

// Inserts a message with the given msgtype into a project and returns its id; the tree shows type
// 0 with the [文本] tag and type 3 with [图片].
int AddMessage(const QSqlDatabase &db, int project, int type, const QString &text, const QString &title = {})
{
    QSqlQuery q(db);
    ExecSql(q, "insert into SendSMS_Content(uSendProject,msgtype,ContentText,title) values(?,?,?,?)",
            {project, type, text, title});
    return q.lastInsertId().toInt();
}

// Texts of a branch's direct children in order; a null branch gives an empty list, so a missing
// node fails a comparison instead of crashing.
QStringList Captions(const QTreeWidgetItem *branch)
{
    QStringList out;
    for (int i = 0; branch && i < branch->childCount(); ++i)
        out << branch->child(i)->text(0);
    return out;
}

// Texts of the checked actions, which is how the menus mark the current project or message.
QStringList Checked(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        if (a->isChecked())
            out << a->text();
    return out;
}

// Clicks a named push button in the next modal dialog. The dialog's exec() blocks the caller, so a
// 50 ms timer polls for an active modal widget, acts once and deletes itself; it must be started
// before the call that opens the dialog. With a name given, a screenshot is saved before the
// click.
void ClickInNextModal(const QString &button, const QString &screenshot = {})
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button, screenshot] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        if (!screenshot.isEmpty())
            SaveScreenshot(modal, screenshot);
        QTest::mouseClick(modal->findChild<QPushButton *>(button), Qt::LeftButton);
    });
    timer->start();
}

// A main window on its own database, shown and past its project view's first load.
struct Fixture
{
    // Members are destroyed in reverse order, so the window goes before the prompt, clock and
    // database it uses.
    TestDatabase t;
    TestClock clock;
    ScriptedPrompt prompt;
    std::unique_ptr<TfrmMain> main;

    // Tests that need rows insert them before calling start(), since the window reads the database
    // while it is built.
    void start()
    {
        main = std::make_unique<TfrmMain>(t.data(), t.folder().paths());
        main->resize(1100, 700);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QTRY_VERIFY(main->sendSMS() && main->sendSMS()->isVisible());
        // Past the project view's first load and the start-up step.
        QTRY_VERIFY(clock.now() >= QDateTime(QDate(2026, 1, 1), QTime(8, 0, 1)));
    }
    NavigationTreeWidget *tree() const { return main->tree(); }
    QTreeWidgetItem *projects() const { return tree()->nodeOfCode(1100); }
    QTreeWidgetItem *messages() const { return tree()->nodeOfCode(1200); }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void firstStartLeavesTheDefaultProject();
    void projectsAndMessagesInTreeAndMenus();
    void newProject();
    void renameInPlace();
    void deleteTheCurrentProjectFromTheTree();
    void activation();
    void serverBranch();
    void modeFollowsTheProjectView();
    void messageCommandsDriveTheEditor();
    void clearPictureCache();
    void lockedDatabaseDuringAMenuAction();
    void closedProjectViewComesBack();
    void aRunningSendKeepsTheProject();
    void inputBoxRefusesAnEmptyName();
    void attachmentGuideOpensWithTheTreeLoaded();
    void recipientListsHaveRoomForTheExtraContent();
    void serverModeShownAfterARestart();
    void firstStartSaysWhatToDo();
    void settingsWindowFromTheMenu();
    void addressCommandsHiddenWhileEmpty();
    void aboutBoxKeepsTheDateOnOneLine();
    void toolbarOffersEveryMessageKind();
};

void TestMainWindow::firstStartLeavesTheDefaultProject()
{
    Fixture f;
    f.start();
    // The project branch is the third top-level entry (index 2); a fresh database gets one default
    // project, made current in the single _SMSConfig row.
    QCOMPARE(NavigationTreeWidget::nodeData(f.tree()->itemAtIndex(2)).code, 1100);
    QCOMPARE(Captions(f.projects()), QStringList {"默认消息方案"});
    // Image 6 marks the current project; projectsAndMessagesInTreeAndMenus shows 5 on a project
    // that isn't current.
    QCOMPARE(NavigationTreeWidget::nodeData(f.projects()->child(0)).imageIndex, 6);
    QCOMPARE(Checked(f.main->projectPopupMenu()), QStringList {"默认消息方案"});
    QCOMPARE(Checked(f.main->projectSubMenu()), QStringList {"默认消息方案"});
    QCOMPARE(f.t.count("select * from _SMSConfig"), 1);
    QCOMPARE(f.t.scalar("select uCurrentProject from _SMSConfig where IsCurrent=1").toInt(),
             f.t.scalar("select Uniqid from SendProject_SMS").toInt());
    // The project view opens maximised inside the MDI area.
    QVERIFY(f.main->findChild<QMdiArea *>("_MdiArea")->activeSubWindow()->isMaximized());
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
}

void TestMainWindow::recipientListsHaveRoomForTheExtraContent()
{
    Fixture f;
    f.start();
    // Resized after start, so processEvents lets the layout follow before the list's viewport is
    // measured.
    f.main->resize(1280, 1024);
    QCoreApplication::processEvents();
    auto *pending = f.main->findChild<QTreeView *>("_ListWaiting");
    QVERIFY(pending);
    QTRY_VERIFY(pending->isVisible());
    SaveScreenshot(f.main.get(), "ProjectView-1280");
    // Status and name take 240 pixels; the extra content gets at least 200 more (it had 106).
    QVERIFY2(pending->viewport()->width() >= 440, qPrintable(QString::number(pending->viewport()->width())));
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
}

void TestMainWindow::projectsAndMessagesInTreeAndMenus()
{
    Fixture f;
    const int weekly = AddProject(f.t.db(), "每周通知");
    const int pay = AddProject(f.t.db(), "十二月工资条");
    AddMessage(f.t.db(), pay, 0, "各位同事：本月工资已发放，请查收。");
    const int picture = AddMessage(f.t.db(), pay, 3, "姓名:{收信人名称}", "工资条");
    AddMessage(f.t.db(), pay, 1, "", "年终总结大会通知");
    AddMessage(f.t.db(), weekly, 0, "other project");
    // The stored configuration makes the pay project and its picture message current before the
    // window loads.
    ExecSql(f.t.db(), "insert into _SMSConfig(uCurrentProject,uCurrentSendSMS_Content) values(?,?)",
            {pay, picture});
    f.start();
    QCOMPARE(Captions(f.projects()), (QStringList {"每周通知", "十二月工资条"}));
    // QTRY_COMPARE waits in case the message branch fills after start() returns.
    QTRY_COMPARE(Captions(f.messages()).size(), 3);
    // A caption is the type tag, a dash, a prefix and the content followed by "..."; type 3 adds
    // the 文字转图片: prefix before its text.
    QCOMPARE(Captions(f.messages()).at(1), QString("[图片]-文字转图片:姓名:{收信人名称}..."));
    QCOMPARE(NavigationTreeWidget::nodeData(f.messages()->child(1)).imageIndex, 6);
    QCOMPARE(Checked(f.main->openMessageMenu()), QStringList {"[图片]-文字转图片:姓名:{收信人名称}..."});
    SaveScreenshot(f.main.get(), "TfrmMain-projects");

    // Activating the other project's node opens it: its messages replace the branch.
    f.tree()->setCurrentItem(f.projects()->child(0));
    // setCurrentItem only selects; emitting nodeActivated opens the project.
    emit f.tree()->nodeActivated(f.projects()->child(0));
    QCOMPARE(f.main->smsConfig().currentProject, weekly);
    QCOMPARE(Captions(f.messages()), QStringList {"[文本]-other project..."});
    QCOMPARE(Checked(f.main->projectSubMenu()), QStringList {"每周通知"});
    QCOMPARE(NavigationTreeWidget::nodeData(f.projects()->child(0)).imageIndex, 6);
    // The opened project now carries image 6 and the other one 5.
    QCOMPARE(NavigationTreeWidget::nodeData(f.projects()->child(1)).imageIndex, 5);
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
}

void TestMainWindow::newProject()
{
    Fixture f;
    f.start();
    const int before = f.main->smsConfig().currentProject;
    // An empty answer to the name prompt counts as cancelled and leaves the current project
    // unchanged.
    f.prompt.expect(ScriptedPrompt::Kind::InputText, "新消息方案名", QString()); // cancelled
    f.main->_NewProject_SMSClick();
    QCOMPARE(f.main->smsConfig().currentProject, before);

    // A name with an apostrophe must reach the database and come back into the tree and menus
    // unchanged.
    f.prompt.expect(ScriptedPrompt::Kind::InputText, "新消息方案名", "O'Neil 方案");
    f.main->_NewProject_SMSClick();
    QCOMPARE(Captions(f.projects()), (QStringList {"默认消息方案", "O'Neil 方案"}));
    QCOMPARE(Checked(f.main->projectPopupMenu()), QStringList {"O'Neil 方案"});
    // A new project has no message yet, so the current message is 0.
    QCOMPARE(f.main->smsConfig().currentMessage, 0);
    // Switching projects still leaves exactly one _SMSConfig row marked current.
    QCOMPARE(f.t.count("select * from _SMSConfig where IsCurrent=1"), 1);
    QCOMPARE(f.prompt.shown().first().caption, QString("新建消息方案"));
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
}

void TestMainWindow::renameInPlace()
{
    Fixture f;
    AddProject(f.t.db(), "P");
    AddProject(f.t.db(), "A");
    f.start();
    QTreeWidgetItem *node = f.projects()->child(1);
    QVERIFY(node);
    // Project nodes are editable in the tree; the branch node holding them isn't.
    QVERIFY(node->flags() & Qt::ItemIsEditable);
    QVERIFY(!(f.projects()->flags() & Qt::ItemIsEditable));
    // Editing the node's text saves the new name at once and renames the matching entry in both
    // project menus.
    node->setText(0, "改名'后");
    QCOMPARE(f.t.scalar("select Tagname from SendProject_SMS where Tagname like '改名%'").toString(),
             QString("改名'后"));
    QCOMPARE(f.main->projectPopupMenu()->actions().at(1)->text(), QString("改名'后"));
    QCOMPARE(f.main->projectSubMenu()->actions().at(1)->text(), QString("改名'后"));
    // An empty name is refused and the node's text is put back.
    node->setText(0, "");
    QCOMPARE(node->text(0), QString("改名'后"));
}

void TestMainWindow::deleteTheCurrentProjectFromTheTree()
{
    Fixture f;
    const int keep = AddProject(f.t.db(), "保留");
    const int keepMessage = AddMessage(f.t.db(), keep, 0, "保留的消息");
    const int doomed = AddProject(f.t.db(), "删除");
    ExecSql(f.t.db(), "insert into _SMSConfig(uCurrentProject) values(?)", {doomed});
    f.start();
    auto *deleteButton = f.main->findChild<QToolButton *>("_DeleteProjectButton");
    // The button is off with the node of code 0 selected and on once a project node is selected.
    f.tree()->setCurrentItem(f.tree()->nodeOfCode(0));
    QVERIFY(!deleteButton->isEnabled());
    f.tree()->setCurrentItem(f.projects()->child(1));
    QVERIFY(deleteButton->isEnabled());
    QCOMPARE(deleteButton->toolTip(), QString("删除消息方案"));

    // Deleting the current project makes the remaining one current together with its message, and
    // keeps one current _SMSConfig row.
    f.prompt.expectQuestion("是否要删除消息方案 \"删除\" ?", true);
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    QCOMPARE(Captions(f.projects()), QStringList {"保留"});
    QCOMPARE(f.main->smsConfig().currentProject, keep);
    QCOMPARE(f.main->smsConfig().currentMessage, keepMessage);
    QCOMPARE(Captions(f.messages()), QStringList {"[文本]-保留的消息..."});
    QCOMPARE(f.t.count("select * from _SMSConfig where IsCurrent=1"), 1);

    f.tree()->setCurrentItem(f.projects()->child(0));
    // With one project left, deleting it gives a warning instead of the question.
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "无法删除该消息方案");
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
}

void TestMainWindow::activation()
{
    Fixture f;
    f.start();
    // The server node while disconnected in WeCom mode: answering No changes nothing.
    QTreeWidgetItem *server = f.tree()->nodeOfCode(10);
    QVERIFY(server);
    f.prompt.expectQuestion("是否切换到企业自建服务器模式?", false);
    emit f.tree()->nodeActivated(server);
    QCOMPARE(f.main->session().mode(), OperatingMode::WeCom);

    // 8860 opens the system parameter window.
    ClickInNextModal("_Cancel", "TfrmSysConfig");
    // OnMenuProcess takes a menu code and a caption; the caption becomes the opened dialog's
    // title.
    f.main->OnMenuProcess(8860, "参数配置");
    QVERIFY(f.main->findChild<QDialog *>("TfrmSysConfig"));
    QCOMPARE(f.main->findChild<QDialog *>("TfrmSysConfig")->windowTitle(), QString("参数配置"));

    // 1340 in personal mode shows only the mode warning; an empty caption does nothing at all.
    f.main->session().setMode(OperatingMode::PersonalWeChat);
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "该功能暂不支持 [个人微信]");
    emit f.tree()->nodeActivated(f.tree()->nodeOfCode(1340));
    f.main->OnMenuProcess(1340, "");
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));

    // Yes switches to server mode: caption, stored mode and the server menu follow, and the login
    // dialog opens (cancelled here).
    f.prompt.expectQuestion("是否切换到企业自建服务器模式?", true);
    ClickInNextModal("_Cancel");
    emit f.tree()->nodeActivated(f.tree()->nodeOfCode(10));
    QCOMPARE(f.main->session().mode(), OperatingMode::CorporateServer);
    QVERIFY(f.main->windowTitle().startsWith(f.main->serverCaption()));
    // The switch to CorporateServer is stored as parameter 71 with value "2".
    QCOMPARE(f.t.scalar("select ParaValue from _parameter where NM=71").toString(), QString("2"));
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
}

void TestMainWindow::serverBranch()
{
    Fixture f;
    f.start();
    const int index = f.main->GetTreeIndex();
    QVERIFY(index > 0);
    QCOMPARE(NavigationTreeWidget::nodeData(f.tree()->itemAtIndex(index)).code, 10);
    // An empty menu list leaves one child under the server node saying access is denied.
    f.main->ReloadInterFace_SELF(index, {});
    QCOMPARE(Captions(f.tree()->nodeOfCode(10)), QStringList {"没有权限访问."});
    // Rows whose parent code is 10 go under the server node, and 8810 nests under 8800; the server
    // node keeps its tree index after the reload.
    f.main->ReloadInterFace_SELF(index,
                                 {MenuRow {8800, 10, "企业数据", 3, 3, false, {}},
                                  MenuRow {8810, 8800, "业务数据中心", 3, 3, false, {}},
                                  MenuRow {8860, 10, "参数配置", 3, 3, false, {}}});
    QCOMPARE(Captions(f.tree()->nodeOfCode(10)), (QStringList {"企业数据", "参数配置"}));
    QCOMPARE(Captions(f.tree()->nodeOfCode(8800)), QStringList {"业务数据中心"});
    QCOMPARE(f.main->GetTreeIndex(), index);
}

void TestMainWindow::modeFollowsTheProjectView()
{
    Fixture f;
    f.start();
    auto *tabs = f.main->findChild<QTabWidget *>("_MenuPanelSMS");
    QCOMPARE(tabs->tabText(1), QString("企业微信"));
    // The administration menu is found by its caption; only CorporateServer mode shows it and
    // retitles tab 1.
    QAction *admin = nullptr;
    for (QAction *a : f.main->menuBar()->actions())
        if (a->text() == "管理(&M)")
            admin = a;
    QVERIFY(admin && !admin->isVisible());
    f.main->session().setMode(OperatingMode::CorporateServer);
    QVERIFY(admin->isVisible());
    QCOMPARE(tabs->tabText(1), QString("企业微信-企业自建服务器"));
    QVERIFY(f.main->windowTitle().startsWith(f.main->serverCaption()));
    QCOMPARE(f.t.scalar("select ParaValue from _parameter where NM=71").toString(), QString("2"));
    f.main->session().setMode(OperatingMode::PersonalWeChat);
    QCOMPARE(tabs->tabText(1), QString("个人微信号"));
    QVERIFY(!admin->isVisible());
}

void TestMainWindow::messageCommandsDriveTheEditor()
{
    Fixture f;
    f.start();
    Prompt::setInstance(&f.prompt);
    TfrmSendSMS *view = f.main->sendSMS();
    // A new image message opens the editor on page 3 and, while it is open, disables new projects
    // and hides the navigation tabs.
    f.main->action("actNewImage")->trigger();
    QVERIFY(view->editor().isEditing());
    QCOMPARE(view->currentPage(), 3);
    // While a message is written, projects wait and the navigation is out of the way.
    QVERIFY(!f.main->action("actNewProject")->isEnabled());
    QVERIFY(!f.main->findChild<QTabWidget *>("_MenuPanelSMS")->isVisible());
    QCOMPARE(f.main->action("actEditMessage")->text(), QString("保存消息内容"));
    // While editing, this action saves; the saved message then shows in the open-message menu.
    f.main->action("actEditMessage")->trigger();
    QCOMPARE(f.main->openMessageMenu()->actions().size(), 1);
    QVERIFY(f.main->openMessageMenu()->actions().first()->text().startsWith("[图片]-文字转图片:"));
    view->CancelClick();
    QVERIFY(f.main->action("actNewProject")->isEnabled());
    QVERIFY(f.main->findChild<QTabWidget *>("_MenuPanelSMS")->isVisible());
    QCOMPARE(f.main->action("actEditMessage")->text(), QString("编辑消息"));
    // The close sequence asks about an unsaved edit.
    f.main->action("actNewText")->trigger();
    // Cancel on the unsaved-edit question stops the close, so close() returns false.
    f.prompt.expectYesNoCancel(QString(), Prompt::Answer::Cancel);
    QVERIFY(!f.main->close());
    // Cancelling the editor asks the same question; No leaves the text unsaved.
    f.prompt.expectYesNoCancel(QString(), Prompt::Answer::No);
    view->CancelClick();
    f.prompt.expectQuestion("是否删除当前消息内容?", true);
    // Deleting the only message empties the open-message menu.
    f.main->action("actDeleteMessage")->trigger();
    QVERIFY(f.main->openMessageMenu()->actions().isEmpty());
    QVERIFY(f.prompt.done());
}

void TestMainWindow::clearPictureCache()
{
    Fixture f;
    f.start();
    ExecSql(f.t.db(), "insert into wx_pic(CRC,URL) values('1','http://x')");
    QAction *clear = f.main->action("actClearPictureCache");
    QVERIFY(clear);
    // Declining keeps the cached row; accepting clears wx_pic and confirms with an information
    // prompt.
    f.prompt.expectQuestion("清除图文图片链接缓存?", false);
    clear->trigger();
    QCOMPARE(f.t.count("select * from wx_pic"), 1);
    f.prompt.expectQuestion("清除图文图片链接缓存?", true);
    f.prompt.expect(ScriptedPrompt::Kind::Information, "清除完成，请确认.");
    clear->trigger();
    QCOMPARE(f.t.count("select * from wx_pic"), 0);
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
}

void TestMainWindow::lockedDatabaseDuringAMenuAction()
{
    Fixture f;
    f.start();
    ExecSql(f.t.db(), "insert into wx_pic(CRC,URL) values('1','http://x')");
    {
        // A second program holds the database.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "locker");
        other.setDatabaseName(f.t.folder().paths().databaseFile());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));

        f.prompt.expectQuestion("清除图文图片链接缓存?", true);
        f.prompt.expect(ScriptedPrompt::Kind::Error, "database is locked");
        f.main->action("actClearPictureCache")->trigger();
        // The failure is reported in a prompt captioned as an error while the window stays open.
        QCOMPARE(f.prompt.shown().last().caption, QString("错误"));
        QVERIFY(f.main->isVisible());
        QVERIFY(lock.exec("ROLLBACK"));
        other.close();
    }
    // The scope above has ended, so no QSqlDatabase handle for "locker" is alive when the
    // connection is removed.
    QSqlDatabase::removeDatabase("locker");
    QCOMPARE(f.t.count("select * from wx_pic"), 1);

    // The program keeps running: the same command now succeeds.
    f.prompt.expectQuestion("清除图文图片链接缓存?", true);
    f.prompt.expect(ScriptedPrompt::Kind::Information, "清除完成");
    f.main->action("actClearPictureCache")->trigger();
    QCOMPARE(f.t.count("select * from wx_pic"), 0);
}

void TestMainWindow::closedProjectViewComesBack()
{
    Fixture f;
    AddProject(f.t.db(), "本方案");
    const int other = AddProject(f.t.db(), "其他方案");
    f.start();
    // The window must be active for the Ctrl+W key press to reach its shortcut.
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    auto *area = f.main->findChild<QMdiArea *>("_MdiArea");
    QMdiSubWindow *child = area->activeSubWindow();
    QVERIFY(child);
    // Ctrl+W closes the active child (one shortcut, not two ambiguous ones).
    QTest::keyClick(f.tree(), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!child->isVisible());
    // Closing only hides the child: the project view object still exists.
    QVERIFY(f.main->sendSMS());

    // Opening a project shows the view again.
    emit f.tree()->nodeActivated(f.projects()->child(1));
    QCOMPARE(f.main->smsConfig().currentProject, other);
    QVERIFY(f.main->sendSMS()->isVisible());
    QVERIFY(child->isVisible());
    // The view's title follows the newly opened project's name.
    QCOMPARE(f.main->sendSMS()->windowTitle(), QString("消息_其他方案"));
}

void TestMainWindow::aRunningSendKeepsTheProject()
{
    Fixture f;
    AddProject(f.t.db(), "本方案");
    AddProject(f.t.db(), "其他方案");
    f.start();
    const int current = f.main->smsConfig().currentProject;
    // While a send runs, opening another project, deleting one and creating one each give the
    // warning and change nothing.
    f.main->session().setRunning(true);
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "正在发送消息,请先停止发送.");
    emit f.tree()->nodeActivated(f.projects()->child(1));
    f.tree()->setCurrentItem(f.projects()->child(0));
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "正在发送消息");
    QTest::mouseClick(f.main->findChild<QToolButton *>("_DeleteProjectButton"), Qt::LeftButton);
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "正在发送消息");
    f.main->action("actNewProject")->trigger();
    QCOMPARE(f.main->smsConfig().currentProject, current);
    QCOMPARE(f.t.count("select * from SendProject_SMS"), 2);

    f.main->session().setRunning(false);
    // Once the send stops, the same activation opens the other project.
    emit f.tree()->nodeActivated(f.projects()->child(1));
    QVERIFY(f.main->smsConfig().currentProject != current);
}

void TestMainWindow::inputBoxRefusesAnEmptyName()
{
    ScriptedPrompt prompt;
    TfrmInputBox box;
    box.setup("新建消息方案", "新消息方案名", "我的消息方案", 36);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.windowTitle(), QString("新建消息方案"));
    // The label shows a fixed caption; the prompt argument appears in the empty-name warning
    // instead.
    QCOMPARE(box.findChild<QLabel *>("_Label")->text(), QString("名称:"));
    QCOMPARE(box.findChild<QPushButton *>("_OK")->text(), QString("确定"));
    QCOMPARE(box.findChild<QPushButton *>("_Cancel")->text(), QString("取消"));
    auto *edit = box.findChild<QLineEdit *>("_Text");
    // The default name comes preselected so typing replaces it, and the last setup argument
    // becomes the length limit.
    QCOMPARE(edit->selectedText(), QString("我的消息方案"));
    QCOMPARE(edit->maxLength(), 36);
    SaveScreenshot(&box, "TfrmInputBox");
    edit->clear();
    // An empty name warns and keeps the box open.
    prompt.expect(ScriptedPrompt::Kind::Warning, "新消息方案名 不能为空.");
    QTest::mouseClick(box.findChild<QPushButton *>("_OK"), Qt::LeftButton);
    QVERIFY(box.isVisible());
    edit->insert("季度通知");
    QTest::mouseClick(box.findChild<QPushButton *>("_OK"), Qt::LeftButton);
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(box.text(), QString("季度通知"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

void TestMainWindow::attachmentGuideOpensWithTheTreeLoaded()
{
    Fixture f;
    f.start();
    // A file message, nobody pending, the members in the tree: the guide opens.
    const int id = AddMessage(f.t.db(), f.main->session().currentProject(), 4, "请查收");
    // messageSaved makes the new file message current and switches the view to page 4.
    f.main->session().messageSaved(id);
    QCOMPARE(f.main->sendSMS()->currentPage(), 4);
    QCOMPARE(f.main->session().waitingCount(), 0);
    ContactTreeModel *tree = f.main->contactTree()->model();
    // The contact tree is built by hand, a department and one member under it, then arranged.
    tree->beginBuild();
    ContactNode dept;
    dept.NodeKey = "dept.1";
    dept.Caption = "总公司";
    dept.IsDepartment = 1;
    dept.ImageIndex = 1;
    tree->addNode(dept);
    ContactNode member;
    member.NodeKey = member.UserId = "zhangsan";
    member.Caption = member.Name = "张三";
    member.ParentKey = "dept.1";
    tree->addNode(member);
    tree->arrange(true);
    ClickInNextModal("_Cancel");
    // Code 1340 with this caption opens the attachment guide, which ClickInNextModal cancels.
    f.main->OnMenuProcess(1340, "图片&文件分配向导");
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
    QVERIFY(f.main->findChild<QDialog *>("TfrmAttachmentGuide"));
}

void TestMainWindow::serverModeShownAfterARestart()
{
    // Started in server mode: the project view's mode box and button say so before any login.
    Fixture f;
    f.clock.setHeld(true); // no server login dialog in the way
    QSqlQuery q(f.t.db());
    // Parameter 71 set to "2" before the window is built, the value modeFollowsTheProjectView
    // shows being stored for CorporateServer.
    QVERIFY(SetParameter(q, 71, "2"));
    // Built directly rather than through start(), whose wait on the clock this test skips.
    f.main = std::make_unique<TfrmMain>(f.t.data(), f.t.folder().paths());
    f.main->show();
    QTRY_VERIFY(f.main->sendSMS() && f.main->sendSMS()->isVisible());
    QCOMPARE(f.main->sendSMS()->findChild<QComboBox *>("_WXType")->currentIndex(), 2);
    QCOMPARE(f.main->sendSMS()->findChild<QPushButton *>("_login")->text(), QString("连接到服务器..."));
}

void TestMainWindow::firstStartSaysWhatToDo()
{
    // An empty folder: nothing can be sent before WeCom is configured, and the window says so.
    Fixture f;
    f.start();
    auto *panel = f.main->findChild<QFrame *>("_FirstStartPanel");
    QVERIFY(panel && panel->isVisible());
    QVERIFY(panel->findChild<QLabel *>("_FirstStartText")->text().contains("企业微信配置"));
    QVERIFY(panel->findChild<QLabel *>("_FirstStartText")->text().contains("scripts/run --demo"));
    SaveScreenshot(f.main.get(), "FirstStart-zh");
    // Not a hint for personal WeChat, nor once a corporation is configured.
    f.main->session().setMode(OperatingMode::PersonalWeChat);
    QVERIFY(!panel->isVisible());
    QSqlQuery q(f.t.db());
    // With a CorpId stored, returning to WeCom mode keeps the band hidden.
    QVERIFY(SetParameter(q, SettingNo::CorpId, "ww0123"));
    f.main->session().setMode(OperatingMode::WeCom);
    QVERIFY(!panel->isVisible());
}

void TestMainWindow::settingsWindowFromTheMenu()
{
    // In local mode too: the settings (language, addresses) are in the tools menu.
    Fixture f;
    f.start();
    QAction *settings = f.main->findChild<QAction *>("actSysConfig");
    QVERIFY(settings && settings->isVisible());
    // The settings action must sit in one of the menu bar's menus.
    QWidget *tools = nullptr;
    for (QAction *a : f.main->menuBar()->actions())
        if (a->menu() && a->menu()->actions().contains(settings))
            tools = a->menu();
    QVERIFY(tools);
    ClickInNextModal("_Cancel", "TfrmSysConfig-from-menu");
    settings->trigger();
    QDialog *window = f.main->findChild<QDialog *>("TfrmSysConfig");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("系统参数配置"));
}

void TestMainWindow::addressCommandsHiddenWhileEmpty()
{
    // Nothing configured: no command that could only say "尚未配置".
    Fixture f;
    f.start();
    // With no addresses stored, every help, website, feedback and upgrade command in the menus,
    // tray and toolbar is hidden.
    for (const char *name : {"actHelp", "actWebSite", "actUpgrade", "trayHelp", "trayWebSite", "trayFeedback",
                             "trayUpgrade", "tbUpgrade"})
        QVERIFY2(!f.main->findChild<QAction *>(name)->isVisible(), name);
    QSqlQuery q(f.t.db());
    QVERIFY(SetParameter(q, SettingNo::HelpAddress, "https://help.example/"));
    // applyAddressCommands rereads the settings; after a help address is stored only the help
    // commands appear.
    f.main->applyAddressCommands();
    QVERIFY(f.main->findChild<QAction *>("actHelp")->isVisible());
    QVERIFY(f.main->findChild<QAction *>("trayHelp")->isVisible());
    QVERIFY(!f.main->findChild<QAction *>("actWebSite")->isVisible());
}

void TestMainWindow::aboutBoxKeepsTheDateOnOneLine()
{
    Fixture f;
    f.start();
    // wraps starts true, so the test fails if no modal ever appears.
    bool wraps = true;
    QString text;
    auto *timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &wraps, &text] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        // wraps is set when the label is missing or its laid-out height reaches three line
        // spacings, e.g. with 20-pixel spacing a height of 40 passes and 60 fails.
        auto *label = modal->findChild<QLabel *>("qt_msgbox_label");
        // Two lines (the name; version and date) as laid out, not more.
        wraps = !label || label->heightForWidth(label->width()) >= 3 * label->fontMetrics().lineSpacing();
        text = label ? label->text() : QString();
        SaveScreenshot(modal, "About-zh");
        qobject_cast<QDialog *>(modal)->reject();
    });
    timer->start();
    f.main->action("actAbout")->trigger();
    QVERIFY(!wraps);
    // The about text must contain " Build " with its spaces.
    QVERIFY2(text.contains(" Build "), qPrintable(text));
}

void TestMainWindow::toolbarOffersEveryMessageKind()
{
    // The tool bar's "撰写新消息" offers the kinds the editor has; personal WeChat sends texts only.
    Fixture f;
    f.start();
    const QStringList kinds {"actNewText", "actNewNews", "actNewArticle", "actNewImage", "actNewFile"};
    for (const QString &name : kinds)
        QVERIFY2(f.main->action(name) && f.main->action(name)->isVisible(), qPrintable(name));
    f.main->session().setMode(OperatingMode::PersonalWeChat);
    for (const QString &name : kinds)
        QCOMPARE(f.main->action(name)->isVisible(), name == "actNewText");
    f.main->session().setMode(OperatingMode::WeCom);
    // Back in WeCom mode, a new file message opens the editor on page 4.
    f.main->action("actNewFile")->trigger();
    QVERIFY(f.main->sendSMS()->editor().isEditing());
    QCOMPARE(f.main->sendSMS()->currentPage(), 4);
}

// QTEST_MAIN creates a full QApplication, which the main window needs.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
