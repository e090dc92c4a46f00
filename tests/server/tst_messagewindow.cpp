// The message centre window on the real TolvServer and wecom-sim: the chat list, an open
// conversation, a reply that appears under the application.
#include "PgFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "SimCorp.h"
#include "WeComSim.h"
#include "console/RemoteHelpers.h"
#include "console/ui/MessageLogWindow.h"
#include "console/ui/TfrmWXMessages.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

// Drives the message centre window against a TolvServer child process and the WeCom simulator,
// with a PostgreSQL database seeded once in initTestCase. Each test builds its own TfrmWXMessages,
// shows it and waits for its chatsLoaded signal before reading anything, and it waits on
// conversationLoaded and replyFinished the same way. The tests share the server, the simulator,
// the seeded rows and the admin session, so their order matters. For example, the reply sent in
// conversationAndReply is deleted at the start of logPageFiltersByDay, so the log page's counts
// see only the seed. Screenshots are saved at each stage.
class TestMessageWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void conversationAndReply();
    void logPageFiltersByDay();
    void menuAndToolBar();

private:
    // The TolvServer child process, started in initTestCase and stopped at the end of
    // cleanupTestCase.
    ServerProcess m_server;
    // Held by pointer so it is created only after the server is up and destroyed before the server
    // stops.
    std::unique_ptr<WeComSim> m_sim;
    // Installed as the global Prompt instance for the whole run and cleared again in
    // cleanupTestCase, before the member itself goes away.
    ScriptedPrompt m_prompt;
};

void TestMessageWindow::initTestCase()
{
    // The macro supplies conninfo, the connection string the server is started with.
    CORVANE_REQUIRE_PG(conninfo);
    // The admin password mixes ASCII and CJK; the login two lines down uses the same text, so it
    // must reach the server and match unchanged.
    QVERIFY2(m_server.start(conninfo, QStringLiteral("Adm1n-窗口")), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    // A non-empty token means the console's later remote calls from the window run in the admin
    // session.
    QVERIFY(!remote_login("admin", QStringLiteral("Adm1n-窗口")).token.isEmpty());
    m_sim = std::make_unique<WeComSim>();
    QVERIFY(m_sim->start());
    UseSimCorp(*m_sim);
    Prompt::setInstance(&m_prompt);
    const QString corp = m_sim->options().corpId;
    // Seeds the simulator's corp with one agent, two users and messages timed against the database
    // clock. For user00001 there is a text at -300 s, an image at -200 s and an auto event at -150
    // s. For user00002 there is a voice at -100 s, a text three days back and, in the second
    // insert, one twenty days back whose xmldata is 1000 x characters. The wwother row belongs to
    // another corp and must never show; every row carries datatag 9810.
    m_server.sql(
        QStringLiteral(
            "insert into dbo.wx_agentlist(corpid,agentid,name) values ('%1',1000002,'考勤');"
            "insert into dbo.wx_userlist(corpid,userid,name) values "
            "('%1','user00001','张三'),('%1','user00002','李四');"
            "insert into "
            "dbo.wx_messages(corpid,datatag,createtime,fromusername,tousername,agentid,content,msgtype) "
            "values "
            "('%1',9810,dbo.unix_timestamp()-300,'user00001','%1',1000002,'明天请假一天,可以吗?','text'),"
            "('%1',9810,dbo.unix_timestamp()-200,'user00001','%1',1000002,'','image'),"
            "('%1',9810,dbo.unix_timestamp()-150,'user00001','%1',1000002,'enter','event-auto'),"
            "('%1',9810,dbo.unix_timestamp()-100,'user00002','%1',1000002,'','voice'),"
            // Older ones, for the log page's days.
            "('%1',9810,dbo.unix_timestamp()-3*86400,'user00002','%1',1000002,'三天前','text'),"
            "('wwother',9810,dbo.unix_timestamp()-100,'user00002','wwother',1000002,'别的企业','text');"
            "insert into "
            "dbo.wx_messages(corpid,datatag,createtime,fromusername,tousername,agentid,content,msgtype,"
            "xmldata) "
            "values "
            "('%1',9810,dbo.unix_timestamp()-20*86400,'user00002','%1',1000002,'二十天前','text',repeat('x',"
            "1000))")
            .arg(corp));
}

void TestMessageWindow::cleanupTestCase()
{
    // Undoes initTestCase in reverse order: the prompt first, then the simulator, then the server.
    Prompt::setInstance(nullptr);
    m_sim.reset();
    m_server.stop();
}

void TestMessageWindow::conversationAndReply()
{
    TfrmWXMessages w(nullptr);
    QSignalSpy chats(&w, &TfrmWXMessages::chatsLoaded);
    w.show();
    // The chat list is only read once chatsLoaded has fired, within 20 s.
    QVERIFY(chats.wait(20000));
    // Two chats, one per seeded user of this corp; the wwother message adds none.
    QCOMPARE(w.chatList()->topLevelItemCount(), 2);
    // user00002's last message, the voice at -100 s, is newer than anything of user00001 (-150 s
    // at the latest), and that chat is the first row, its column 2 showing the voice as [语音].
    QCOMPARE(w.chatList()->topLevelItem(0)->text(2), QString("[语音]"));
    QCOMPARE(w.chatList()->topLevelItem(1)->text(1), QString("张三"));
    // The status counts chats, not messages: 2, while the corp has six seeded messages.
    QVERIFY(w.chatStatus().contains("[总记录数: 2]"));
    SaveScreenshot(&w, "messages-list");

    QSignalSpy loaded(&w, &TfrmWXMessages::conversationLoaded);
    // Selecting the item and emitting itemClicked by hand acts like a click without depending on
    // where the item is drawn.
    QTreeWidgetItem *item = w.chatList()->topLevelItem(1);
    w.chatList()->setCurrentItem(item);
    emit w.chatList()->itemClicked(item, 0);
    QVERIFY(loaded.wait(20000));
    const QString shown = w.history()->toPlainText();
    QVERIFY(shown.contains("明天请假一天"));
    // The image is shown as a placeholder text.
    QVERIFY(shown.contains("[图片]"));
    // The event-auto row at -150 s, whose content is enter, is left out of the history.
    QVERIFY(!shown.contains("enter"));

    QSignalSpy replied(&w, &TfrmWXMessages::replyFinished);
    w.input()->setPlainText("可以,已批准");
    // sendText takes its text from the input box; replyFinished carries whether the send
    // succeeded.
    w.sendText();
    QVERIFY(replied.wait(20000));
    QCOMPARE(replied.first().first().toBool(), true);
    // After a successful reply the conversation reloads, so the same spy sees conversationLoaded a
    // second time.
    QVERIFY(loaded.wait(20000));
    // The reply is labelled with the corp id as its sender.
    QVERIFY(w.history()->toPlainText().contains("企业微信(" + m_sim->options().corpId + ")"));
    // Exactly once: the reload must not show the sent text twice.
    QCOMPARE(w.history()->toPlainText().count("可以,已批准"), 1);
    // The input is emptied after a successful send.
    QVERIFY(w.input()->toPlainText().isEmpty());
    SaveScreenshot(&w, "messages-conversation");
}

void TestMessageWindow::logPageFiltersByDay()
{
    m_server.sql("delete from dbo.wx_messages where datatag=9820"); // the reply of the test before
    TfrmWXMessages w(nullptr);
    QSignalSpy chats(&w, &TfrmWXMessages::chatsLoaded);
    w.resize(1280, 720);
    w.show();
    QVERIFY(chats.wait(20000));
    // Page 1 of the window's pages is the message log; its grid is found by object name.
    w.pages()->setCurrentIndex(1);
    auto *list = w.findChild<QTreeView *>("_ListView");
    QVERIFY(list);
    // The last seven days at first: the message of twenty days ago is not among them.
    QTRY_COMPARE(list->model()->rowCount(), 5);
    auto *begin = w.findChild<QDateEdit *>("_begindate");
    auto *end = w.findChild<QDateEdit *>("_enddate");
    QVERIFY(begin);
    QVERIFY(end);
    // The range starts as the last seven days, today included.
    QCOMPARE(begin->date(), QDate::currentDate().addDays(-7));
    QCOMPARE(end->date(), QDate::currentDate());
    // Widening to 30 days brings in the twenty-day message, 6 rows, counted right after the click
    // without any wait.
    begin->setDate(QDate::currentDate().addDays(-30));
    w.findChild<QPushButton *>("btnSearch")->click();
    QCOMPARE(list->model()->rowCount(), 6);
    // Ending the range ten days back leaves only the twenty-day message, whose content sits in
    // column 11.
    end->setDate(QDate::currentDate().addDays(-10));
    w.findChild<QPushButton *>("btnSearch")->click();
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->index(0, 11).data().toString(), QString("二十天前"));
    QCOMPARE(w.findChild<QLabel *>("_StatusBar")->text(),
             QString("消息日志 - 第 1 页 共 1 页  [总记录数: 1]"));

    // Details: every column, the raw data whole however long.
    list->setCurrentIndex(list->model()->index(0, 0));
    // showDetails opens a modal viewer and returns only once it closes, so a zero-interval timer,
    // which keeps firing inside the dialog's event loop, reads the viewer and rejects it.
    QString shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        // Until the viewer is the active modal widget, each tick returns and the timer tries again
        // on the next one.
        auto *viewer = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!viewer || viewer->objectName() != "TfrmShowContentSMS")
            return;
        // Title and text together, so the checks below see the header line and every field.
        shown = viewer->windowTitle() + "\n" + viewer->findChild<QPlainTextEdit *>()->toPlainText();
        viewer->reject();
    });
    closer.start(0);
    w.logPage()->showDetails();
    closer.stop();
    // The title is the row's first column followed by 详细信息, and the text begins with the creation
    // time.
    QVERIFY(shown.startsWith(list->model()->index(0, 0).data().toString() + " - 详细信息\n[创建时间]:"));
    QVERIFY(shown.contains("\n[消息内容]:二十天前"));
    // The full 1000-character xmldata is there, not cut short.
    QVERIFY(shown.contains("[原始数据]:" + QString(1000, 'x')));

    // Ctrl+Alt+I: the debug memo of the page shown, where its statements go.
    QVERIFY(!w.isDebugVisible());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(w.isDebugVisible());
    // The memo belongs to the log page, the page on show.
    auto *memo = w.logPage()->findChild<QPlainTextEdit *>("_debug");
    QVERIFY(memo->isVisible());
    // A search with the memo visible writes its statement there, which names wx_messages.
    w.findChild<QPushButton *>("btnSearch")->click();
    QVERIFY(memo->toPlainText().contains("wx_messages"));
    // Back to the default seven days, so the screenshot shows the five recent rows.
    begin->setDate(QDate::currentDate().addDays(-7));
    end->setDate(QDate::currentDate());
    w.findChild<QPushButton *>("btnSearch")->click();
    SaveScreenshot(&w, "messages-log");
    // The same keys hide the memo again.
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!w.isDebugVisible());
}

// The window's own menu and tool bar: refreshing belongs to the log page, the page sizes reach its
// grid, 退出 closes the window.
void TestMessageWindow::menuAndToolBar()
{
    TfrmWXMessages w(nullptr);
    QSignalSpy chats(&w, &TfrmWXMessages::chatsLoaded);
    w.resize(1280, 720);
    w.show();
    QVERIFY(chats.wait(20000));
    auto *bar = w.findChild<QToolBar *>("_ToolBar");
    QVERIFY(bar && bar->isVisible());
    auto *refresh = bar->findChild<QToolButton *>("_refreshdata");
    QVERIFY(refresh);
    // On the chat page the refresh button, which belongs to the log page, is hidden.
    QVERIFY(!refresh->isVisible());
    // The log page's own bars are folded into the window's.
    QVERIFY(!w.logPage()->findChild<QToolBar *>()->isVisible());
    // Switching to the log page shows the button; QTRY because the visibility follows the switch
    // through the event loop.
    w.pages()->setCurrentIndex(1);
    QTRY_VERIFY(refresh->isVisible());
    auto *list = w.logPage()->findChild<QTreeView *>("_ListView");
    // Rows must be in before the page size changes and the refresh.
    QTRY_VERIFY(list->model()->rowCount() > 0);
    auto *menu = w.findChild<QMenuBar *>("_MainMenu");
    QVERIFY(menu && menu->isVisible());
    // The menu bar has exactly these two menus, in this order.
    QStringList titles;
    for (QAction *a : menu->actions())
        titles << a->text();
    QCOMPARE(titles, QStringList({"文件(&F)", "视图(&V)"}));
    // The action lives in the window's menu, yet it sets the log page model's page size.
    menu->findChild<QAction *>("actPageSize200")->trigger();
    QCOMPARE(w.logPage()->model()->pageSize(), 200);
    // A refresh with the new page size must still fill the grid.
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_VERIFY(list->model()->rowCount() > 0);
    SaveScreenshot(&w, "messages-menus");
    // Clicking the tool bar button of the _Close action hides the window.
    QTest::mouseClick(bar->widgetForAction(w.findChild<QAction *>("_Close")), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

// QTEST_MAIN builds a full QApplication, which the widgets here need.
QTEST_MAIN(TestMessageWindow)
#include "tst_messagewindow.moc"
