// A run from the project view inside the main window: the member tree from a corporation
// synchronised from wecom-sim, the progress panel while it sends, the countdown after a failure,
// and the lists afterwards.
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "app/ui/TfrmMain.h"
#include "contacts/ui/ContactTreePanel.h"
#include "messaging/MessageEditor.h"
#include "messaging/ProjectSession.h"
#include "messaging/SendEngine.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "wecom/DirectorySync.h"
#include "wecom/HttpTransport.h"
#include "wecom/WebSession.h"
#include "wecom/WxCorp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {
// The main window on an application of wecom-sim's corporation, its directory synchronised and
// the member tree loaded, quick add on.
struct View
{
    // The prompt and clock are installed before anything else, so the window built below uses the
    // scripted dialogs and the test clock.
    View()
    {
        Prompt::setInstance(&prompt);
        Clock::setInstance(&clock);
        QVERIFY(sim.start());
        // Both the API base and the web login base point at the simulator, so no real service is
        // contacted.
        qputenv("CORVANE_WECOM_API", sim.baseUrl().toUtf8());
        qputenv("CORVANE_WECHAT_WEB", sim.baseUrl().toUtf8());
        QSqlQuery q(t.db());
        // Parameters 81, 82 and 84 receive the simulator's corporation id, secret and agent id. 71
        // and 193 are set to "1". These rows must exist before TfrmMain reads them.
        for (const auto &[nm, v] : QList<QPair<int, QString>> {{81, sim.options().corpId},
                                                               {82, sim.options().secret},
                                                               {84, QString::number(sim.options().agentId)},
                                                               {71, "1"},
                                                               {193, "1"}})
            QVERIFY(q.exec(QString("insert into _parameter(NM,ParaValue) values (%1,'%2')").arg(nm).arg(v)));
        main = std::make_unique<TfrmMain>(t.data(), t.folder().paths());
        main->resize(1180, 760);
        main->show();
        // The send view is created asynchronously, and later steps dereference it.
        QTRY_VERIFY(main->sendSMS() && main->sendSMS()->isVisible());
        // A request pause of 0 keeps the sync fast. The spy is attached before start so the
        // finished signal cannot be missed, and the wait allows up to 10 seconds.
        DirectorySync sync(DirectorySync::Side::Local);
        sync.setRequestPause(0);
        QSignalSpy synced(&sync, &DirectorySync::finished);
        sync.start();
        QVERIFY(synced.wait(10000));
        panel = main->contactTree();
        // The refresh loads the synchronised members into the tree, and only then is the model
        // taken from the panel.
        panel->_refreshwxuserClick();
        tree = panel->model();
        // Quick add must be on for quickAdd to put members in the pending list.
        panel->setQuickAdd(true);
    }
    ~View()
    {
        // The window goes first, while the test prompt and clock still exist. Then the instances
        // are cleared before the members holding them are destroyed.
        main.reset();
        Clock::setInstance(nullptr);
        Prompt::setInstance(nullptr);
    }
    // Adds the first tree node carrying the user id as its key.
    void add(const char *userId) { panel->quickAdd(tree->indexOf(tree->nodesWithKey(userId).first())); }

    // Declared before the window, so the database outlives it.
    TestDatabase t;
    TestClock clock;
    ScriptedPrompt prompt;
    WeComSim sim;
    std::unique_ptr<TfrmMain> main;
    ContactTreePanel *panel = nullptr;
    ContactTreeModel *tree = nullptr;
};
} // namespace

class TestSendView : public QObject
{
    Q_OBJECT
private slots:
    void runFromTheView();
    void newProjectSendsNothingOfTheLastOne();
    void personalWeChatLoginFillsTheTree();
    void personalWeChatSessionEndReturnsToTheQrPage();
    void closingDuringASendAsksAndEndsTheRun();
};

void TestSendView::runFromTheView()
{
    View v;
    TestDatabase &t = v.t;
    TestClock &clock = v.clock;
    ScriptedPrompt &prompt = v.prompt;
    WeComSim &sim = v.sim;
    TfrmMain &main = *v.main;
    ContactTreePanel *panel = v.panel;
    ContactTreeModel *tree = v.tree;
    // Four members queued give four pending rows.
    for (const char *userid : {"user00003", "user00004", "user00005", "user00006"})
        panel->quickAdd(tree->indexOf(tree->nodesWithKey(userid).first()));
    ProjectSession &session = main.session();
    QCOMPARE(session.pendingModel()->rowCount(), 4);

    TfrmSendSMS *view = main.sendSMS();
    // New, then text with the recipient-name placeholder, then edit and cancel. The sends below
    // show that the typed text remains the project's message after this sequence.
    view->NewSMSClick(0);
    view->findChild<QPlainTextEdit *>("_SMSText")->setPlainText("{收信人名称}，您好：本周五下午开会。");
    view->EditSMSClick();
    view->CancelClick();

    // Held: each pause waits for the test, so the panel can be seen mid-run.
    clock.setHeld(true);
    // The start button asks first, and the script answers yes.
    prompt.expectQuestion("是否开始发送消息?", true);
    view->findChild<QPushButton *>("_Start")->click();
    auto *progress = view->findChild<QFrame *>("_ShowProgass");
    QTRY_VERIFY(progress->isVisible());
    // The first pending row is marked sending while the held clock keeps the run paused.
    QTRY_VERIFY(session.pendingModel()->item(0).sending);
    QVERIFY(session.isRunning());
    SaveScreenshot(&main, "SendProgress");
    // Two recipients, then stop: the one in flight completes and the run ends, which says it was
    // stopped, not completed.
    clock.advance(100);
    QTRY_COMPARE(session.sentModel()->rowCount(), 1);
    QTRY_VERIFY(session.pendingModel()->item(0).sending);
    // The stop message is expected before the click that triggers it, and it counts the 2 checked
    // recipients left.
    prompt.expect(ScriptedPrompt::Kind::Information, "发送已停止,2 位勾选的收信人尚未发送.");
    clock.advance(100);
    view->findChild<QPushButton *>("_Break")->click();
    // Break lets the in-flight recipient finish, so the tallies below are 2 sent and 2 pending.
    QTRY_VERIFY(view->engine().state() == SendEngine::State::Idle);
    QCOMPARE(session.sentModel()->rowCount(), 2);
    QCOMPARE(session.pendingModel()->rowCount(), 2);
    QVERIFY(!progress->isVisible());
    QVERIFY(!session.isRunning());

    // A failure with the countdown on: the recipient goes to the end unchecked.
    view->findChild<QToolButton *>("btnADV")->click();
    view->findChild<QCheckBox *>("_chkAutoReSend")->setChecked(true);
    QCOMPARE(t.scalar("select ParaValue from _parameter where NM=62").toString(), QString("1"));
    // The simulator answers the next message send with error code 82001.
    sim.failNext("/cgi-bin/message/send", 82001);
    prompt.expectQuestion("是否开始发送消息?", true);
    view->findChild<QPushButton *>("_Start")->click();
    QTRY_VERIFY(session.pendingModel()->item(0).sending);
    clock.advance(100);
    auto *countdown = view->findChild<QFrame *>("_AutoReSend");
    QTRY_VERIFY(countdown->isVisible());
    // The countdown starts at 10.
    QCOMPARE(view->findChild<QLabel *>("_AutoReSendCount")->text(), QString("10"));
    QVERIFY(view->findChild<QLabel *>("_ErrMessage")->text().contains("该成员未关注企业微信号"));
    // The failed recipient moved to the end of the two pending rows and lost its check.
    QVERIFY(!session.pendingModel()->item(1).checked);
    // 3000 ms takes the count from 10 to 7, one step per second.
    clock.advance(3000);
    QTRY_COMPARE(view->findChild<QLabel *>("_AutoReSendCount")->text(), QString("7"));
    SaveScreenshot(&main, "SendCountdown");
    // The countdown restarts the run with the others; its end names the failure of the run before.
    prompt.expect(ScriptedPrompt::Kind::Warning, "重新发送结束,以下 1 位收信人发送失败");
    // Advances one second at a time, with a short wait so events run. The loop stops at Idle or
    // after 20 steps, and the QTRY below then reports a run that never ended.
    for (int i = 0; i < 20 && view->engine().state() != SendEngine::State::Idle; ++i) {
        clock.advance(1000);
        QTest::qWait(20);
    }
    QTRY_VERIFY(view->engine().state() == SendEngine::State::Idle);
    // 2 earlier sends plus 1 from the restarted run. The failed row stays pending with status 2.
    QCOMPARE(session.sentModel()->rowCount(), 3);
    QCOMPARE(session.pendingModel()->rowCount(), 1);
    QCOMPARE(session.pendingModel()->item(0).status, 2);
    SaveScreenshot(&main, "SendDone");
    // One history row for each delivered message.
    QCOMPARE(t.count("select * from history"), 3);
    // "撤回上次发送": the countdown's run delivered one message, which is taken back after a question.
    prompt.expectQuestion("将撤回 1 条消息(1 位收信人,企业微信调用 1 次)", true)
        .expect(ScriptedPrompt::Kind::Information, "撤回完成: 1 条已撤回");
    view->findChild<QPushButton *>("_RecallLast")->click();
    // Exactly one history row ends up with RecallState=1.
    QTRY_COMPARE(t.count("select * from history where RecallState=1"), 1);
    QTRY_VERIFY(!session.isRunning());
    QCOMPARE(sim.recalled().size(), 1);
    // The simulator recorded one recall and emptied that recipient's inbox.
    QVERIFY(sim.inbox(sim.recalled().first().userId).isEmpty());
    QVERIFY(view->findChild<QPushButton *>("_Start")->isEnabled());
    SaveScreenshot(&main, "SendRecalled");
    // The instances are cleared before the final check. The View destructor clears them again.
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

void TestSendView::newProjectSendsNothingOfTheLastOne()
{
    View v;
    ScriptedPrompt &prompt = v.prompt;
    WeComSim &sim = v.sim;
    TfrmMain &main = *v.main;
    ContactTreePanel *panel = v.panel;
    ContactTreeModel *tree = v.tree;
    panel->quickAdd(tree->indexOf(tree->nodesWithKey("user00003").first()));
    ProjectSession &session = main.session();
    TfrmSendSMS *view = main.sendSMS();
    view->NewSMSClick(0);
    auto *text = view->findChild<QPlainTextEdit *>("_SMSText");
    text->setPlainText("这是项目A的消息，{收信人名称}");
    view->EditSMSClick();
    view->CancelClick();
    // Project A's message in preview, then a new project B.
    view->findChild<QToolButton *>("_Prev")->click();
    QVERIFY(view->editor().isPreview());
    // The new project's name is asked for and answered "B".
    prompt.expect(ScriptedPrompt::Kind::InputText, QString(), "B");
    QVERIFY(session.newProject(prompt));
    // The new project leaves preview, empties the text and has message id 0.
    QVERIFY(!view->editor().isPreview());
    QCOMPARE(text->toPlainText(), QString());
    QCOMPARE(session.currentMessageId(), 0);
    panel->quickAdd(tree->indexOf(tree->nodesWithKey("user00004").first()));
    QCOMPARE(session.pendingModel()->rowCount(), 1);
    // B has no message of its own: nothing is sent.
    prompt.expect(ScriptedPrompt::Kind::Warning, "不允许发送空消息");
    // The empty-message warning replaces the start question, so no question is scripted.
    view->findChild<QPushButton *>("_Start")->click();
    // Gives any stray send time to reach the simulator before asserting that none did.
    QTest::qWait(50);
    QVERIFY(sim.requestsTo("/cgi-bin/message/send").isEmpty());
    QVERIFY(sim.inbox("user00004").isEmpty());
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

void TestSendView::closingDuringASendAsksAndEndsTheRun()
{
    View v;
    for (const char *userid : {"user00003", "user00004", "user00005"})
        v.add(userid);
    TfrmMain &main = *v.main;
    TfrmSendSMS *view = main.sendSMS();
    ProjectSession &session = main.session();
    view->NewSMSClick(0);
    view->findChild<QPlainTextEdit *>("_SMSText")->setPlainText("{收信人名称}，您好");
    view->EditSMSClick();
    view->CancelClick();
    // Held, so the close can be tried while the second recipient is in flight.
    v.clock.setHeld(true);
    v.prompt.expectQuestion("是否开始发送消息?", true);
    view->findChild<QPushButton *>("_Start")->click();
    QTRY_VERIFY(session.pendingModel()->item(0).sending);
    v.clock.advance(100);
    QTRY_COMPARE(session.sentModel()->rowCount(), 1);
    QTRY_VERIFY(session.pendingModel()->item(0).sending);
    // Asked first; No keeps the window and the run.
    v.prompt.expectQuestion("是否停止发送并退出?", false);
    // Answered no, so the close is refused and the run keeps sending.
    main.close();
    QVERIFY(main.isVisible());
    QCOMPARE(view->engine().state(), SendEngine::State::Sending);
    // Yes: nothing more leaves, the run ends with its record, then the window closes.
    QSignalSpy terminate(&main, &TfrmMain::terminateRequested);
    v.prompt.expectQuestion("是否停止发送并退出?", true);
    main.close();
    QTRY_COMPARE(view->engine().state(), SendEngine::State::Idle);
    QTRY_COMPARE(terminate.size(), 1);
    QTRY_VERIFY(!main.isVisible());
    const int run = view->engine().runId();
    // An accepted close still finishes the run record: Ended is filled and Sent is 1.
    QVERIFY(!v.t.scalar(QString("select Ended from SendRun where Uniqid=%1").arg(run)).toString().isEmpty());
    QCOMPARE(v.t.scalar(QString("select Sent from SendRun where Uniqid=%1").arg(run)).toInt(), 1);
    // Only the first recipient's send reached the simulator. The one in flight was not sent.
    QCOMPARE(v.sim.requestsTo("/cgi-bin/message/send").size(), 1);
    // The two unsent rows keep Status 0 and Tag 1.
    QCOMPARE(v.t.count("select * from SendSMS where Status=0 and Tag=1"), 2);
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
    QVERIFY2(v.prompt.done(), qPrintable(v.prompt.report()));
}

void TestSendView::personalWeChatLoginFillsTheTree()
{
    View v;
    // Posts to the simulator's own control endpoints and returns only whether the call succeeded.
    const auto control = [&v](const char *path, const QByteArray &body = "{}") {
        HttpCall call;
        call.method = "POST";
        call.url = v.sim.baseUrl() + path;
        call.body = body;
        return PerformHttp(call).ok;
    };
    // The simulated account gets 12 contacts.
    QVERIFY(control("/sim/wechat/contacts", R"({"count":12})"));
    TfrmSendSMS *view = v.main->sendSMS();
    auto *mode = view->findChild<QComboBox *>("_WXType");
    // Choosing this mode first asks a question, and the script answers yes.
    v.prompt.expectQuestion("微信已关闭网页版微信支持，请使用企业微信.是否继续操作？", true);
    mode->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is raised by hand.
    emit mode->activated(0);
    QTRY_COMPARE(v.main->session().mode(), OperatingMode::PersonalWeChat);
    auto *login = view->findChild<QPushButton *>("_login");
    QCOMPARE(login->text(), QStringLiteral("登录个人微信"));
    login->click();
    auto *qr = view->findChild<QLabel *>("_QRCode");
    auto *status = view->findChild<QLabel *>("_LoginStatus");
    // Waits up to 10 seconds for the QR pixmap to load and show.
    QTRY_VERIFY_WITH_TIMEOUT(!qr->pixmap().isNull() && qr->isVisible(), 10000);
    QCOMPARE(status->text(), QStringLiteral("请使用微信扫一扫以登录"));
    SaveScreenshot(v.main.get(), "WeChatLogin");
    // The scan and confirm calls play the phone's part. Each is followed by the page state it
    // should produce.
    QVERIFY(control("/sim/wechat/scan"));
    QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(QStringLiteral("扫描成功")), 10000);
    SaveScreenshot(v.main.get(), "WeChatScanned");
    QVERIFY(control("/sim/wechat/confirm"));
    QTRY_COMPARE_WITH_TIMEOUT(view->webSession().state(), WebSession::State::Ready, 10000);
    // The groups with their counts head the tree: 12 contacts, every 7th a public account.
    QStringList groups;
    // Group nodes carry the keys -10, -9 and -8.
    for (const char *key : {"-10", "-9", "-8"})
        groups << v.tree->node(v.tree->nodesWithKey(key).value(0, -1)).Caption;
    // 12 contacts with every 7th a public account gives 1 public account.
    QCOMPARE(groups, QStringList({"聊天(3)", "联系人(12)", "公众号(1)"}));
    QCOMPARE(login->text(), QStringLiteral("注销-模拟用户"));
    QVERIFY(!qr->isVisible());
    // Brings forward the tab that holds the contact panel, so the screenshot shows the tree.
    for (QTabWidget *tabs : v.main->findChildren<QTabWidget *>())
        if (tabs->indexOf(v.panel) >= 0 || tabs->isAncestorOf(v.panel))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(v.panel) || tabs->widget(i) == v.panel)
                    tabs->setCurrentIndex(i);
    SaveScreenshot(v.main.get(), "WeChatTree");
    QVERIFY(v.main->findChild<QTabWidget *>("_MenuPanelSMS")->tabText(1)
            == QStringLiteral("个人微信号-模拟用户"));

    // "设置备注(&E)..." on the second contact: the tree shows the new remark.
    int node = -1;
    for (int n = 0; n < v.tree->nodeCount(); ++n)
        if (v.tree->node(n).Name == QStringLiteral("联系人002")
            && v.tree->node(n).ParentKey == QStringLiteral("-9"))
            node = n;
    QVERIFY(node >= 0);
    v.panel->view()->setCurrentIndex(v.tree->indexOf(node));
    // The remark input is answered with the new name, which the tree then shows as the node's
    // name.
    v.prompt.expect(ScriptedPrompt::Kind::InputText, "设置备注", "王经理");
    v.main->findChild<QAction *>("NEditMemo")->trigger();
    // After the edit, the node is found again by its key rather than by its old index.
    const QString key = v.tree->node(node).NodeKey;
    QTRY_VERIFY(!v.tree->nodesWithKey(key).isEmpty()
                && v.tree->node(v.tree->nodesWithKey(key).first()).Name == QStringLiteral("王经理"));
    QVERIFY(v.prompt.done());
}

void TestSendView::personalWeChatSessionEndReturnsToTheQrPage()
{
    View v;
    ScriptedPrompt &prompt = v.prompt;
    WeComSim &sim = v.sim;
    const auto control = [&v](const char *path, const QByteArray &body = "{}") {
        HttpCall call;
        call.method = "POST";
        call.url = v.sim.baseUrl() + path;
        call.body = body;
        return PerformHttp(call).ok;
    };
    // Counts requests to /jslogin, each one being a login attempt.
    const auto logins = [&sim] { return int(sim.requestsTo("/jslogin").size()); };
    QVERIFY(control("/sim/wechat/contacts", R"({"count":12})"));
    TfrmSendSMS *view = v.main->sendSMS();
    WebSession &web = view->webSession();
    auto *mode = view->findChild<QComboBox *>("_WXType");
    prompt.expectQuestion("微信已关闭网页版微信支持，请使用企业微信.是否继续操作？", true);
    mode->setCurrentIndex(0);
    emit mode->activated(0);
    QTRY_COMPARE(v.main->session().mode(), OperatingMode::PersonalWeChat);
    auto *page = view->findChild<QWidget *>("WeChatLoginPage");
    auto *qr = view->findChild<QLabel *>("_QRCode");
    auto *status = view->findChild<QLabel *>("_LoginStatus");

    // The login service cannot be reached: an error box, not only a line on the page.
    WeComSim::Script down;
    // /jslogin answers 502, so the login fails.
    down.httpStatus = 502;
    sim.script("/jslogin", down);
    prompt.expect(ScriptedPrompt::Kind::Error, "无法登录微信,请检查网络是否正常");
    view->findChild<QPushButton *>("_login")->click();
    // No pending expectation means the error box was shown, and its caption is checked next.
    QTRY_VERIFY(prompt.pending() == 0);
    QCOMPARE(prompt.shown().last().caption, QStringLiteral("错误"));
    // The retry through _RefreshWX reaches the QR page.
    view->findChild<QPushButton *>("_RefreshWX")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!qr->pixmap().isNull() && qr->isVisible(), 10000);
    QVERIFY(control("/sim/wechat/scan"));
    QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(QStringLiteral("扫描成功")), 10000);
    QVERIFY(control("/sim/wechat/confirm"));
    QTRY_COMPARE_WITH_TIMEOUT(web.state(), WebSession::State::Ready, 10000);
    // The login page hides once the session is ready.
    QVERIFY(!page->isVisible());

    // Three contacts and a text; the pace waits for the test between recipients.
    for (const QString &name :
         {QStringLiteral("联系人001"), QStringLiteral("联系人002"), QStringLiteral("联系人003")})
        for (int n = 0; n < v.tree->nodeCount(); ++n)
            if (v.tree->node(n).Name == name && v.tree->node(n).ParentKey == QStringLiteral("-9"))
                v.panel->quickAdd(v.tree->indexOf(n));
    ProjectSession &session = v.main->session();
    QCOMPARE(session.pendingModel()->rowCount(), 3);
    view->NewSMSClick(0);
    view->findChild<QPlainTextEdit *>("_SMSText")->setPlainText("{收信人名称}，明天见");
    view->EditSMSClick();
    view->CancelClick();
    v.clock.setHeld(true);
    prompt.expectQuestion("是否开始发送消息?", true);
    view->findChild<QPushButton *>("_Start")->click();
    QTRY_VERIFY(session.pendingModel()->item(0).sending);
    v.clock.advance(100);
    // One contact is reached, and the run waits before the second.
    QTRY_COMPARE(session.sentModel()->rowCount(), 1);

    // The phone logs the session out while the run waits before its second recipient.
    WeComSim::Script ended;
    // The next sync check reports retcode 1101, which the session treats as logged out.
    ended.rawBody = R"(window.synccheck={retcode:"1101",selector:"0"})";
    sim.script("synccheck", ended);
    const int before = logins();
    // A short sync interval makes the poll that meets the scripted reply come quickly.
    web.setSyncInterval(20);
    QTRY_COMPARE_WITH_TIMEOUT(web.state(), WebSession::State::LoggedOut, 5000);
    QTRY_VERIFY(page->isVisible());
    // The status line shows the reason the session ended.
    QVERIFY(status->text().contains(QStringLiteral("ret: 1101 与服务器会话失效，请重新登录微信.")));
    // No new QR code while the run goes on.
    QTest::qWait(300);
    // Waiting 300 ms leaves room for a login attempt, and none is made while the run is still
    // sending.
    QCOMPARE(logins(), before);
    QVERIFY(!qr->isVisible());
    QCOMPARE(view->engine().state(), SendEngine::State::Sending);
    SaveScreenshot(v.main.get(), "WeChatSessionEndedMidRun");
    // The run ends with the session's word; the two it did not reach stay as they were.
    prompt.expect(ScriptedPrompt::Kind::Error,
                  "ret: 1101 与服务器会话失效，请重新登录微信.\r\n\r\n发送已中止,2 位勾选的收信人尚未发送.");
    // Releasing the pause ends the run instead of sending to the second recipient.
    v.clock.advance(100);
    QTRY_VERIFY(view->engine().state() == SendEngine::State::Idle);
    QCOMPARE(session.sentModel()->rowCount(), 1);
    QCOMPARE(session.pendingModel()->rowCount(), 2);
    // The rows not reached keep status 0 and their checks.
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(session.pendingModel()->item(row).status, 0);
        QVERIFY(session.pendingModel()->item(row).checked);
    }
    // Only the first recipient's message reached the simulator.
    QCOMPARE(sim.requestsTo("webwxsendmsg").size(), 1);
    // Then a new QR code, under the reason the last session ended.
    QTRY_VERIFY_WITH_TIMEOUT(qr->isVisible() && logins() == before + 1, 10000);
    QTRY_VERIFY(status->text().endsWith(QStringLiteral("请使用微信扫一扫以登录")));
    // The status starts with the last session's reason and ends with the scan prompt.
    QVERIFY(status->text().startsWith(QStringLiteral("ret: 1101 与服务器会话失效，请重新登录微信.")));
    QCOMPARE(view->findChild<QPushButton *>("_login")->text(), QStringLiteral("登录个人微信"));
    QVERIFY(page->isVisible());
    SaveScreenshot(v.main.get(), "WeChatSessionEnded");
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

// Unlike the navigation test, these tests show windows, so they need a full GUI application.
QTEST_MAIN(TestSendView)
#include "tst_sendview.moc"
