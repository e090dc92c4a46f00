// The main window's contact tree with a corporation synchronised from wecom-sim, quick add into the
// project view's pending list, and what the user sees of both.
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "app/ui/TfrmMain.h"
#include "contacts/ui/ContactTreePanel.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientCommands.h"
#include "messaging/ui/RecipientListController.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "messaging/ui/TfrmShowContentSMS.h"
#include "wecom/DirectorySync.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

class TestContactPage : public QObject
{
    Q_OBJECT
private slots:
    void treeOfflineAndOnlineAndQuickAdd();
    void treeShowsTheLocalDirectoryAtStart();
    void refreshBeforeAnyConfigurationSaysWhatToDo();
};

// A directory synchronised before the window opens (as corvane-cli sync does) is in the tree at
// start, so a send does not ask for the member list first.
void TestContactPage::treeShowsTheLocalDirectoryAtStart()
{
    TestDatabase t;
    TestClock clock;
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    Clock::setInstance(&clock);
    WeComSim sim;
    QVERIFY(sim.start());
    qputenv("CORVANE_WECOM_API", sim.baseUrl().toUtf8());
    {
        QSqlQuery q(t.db());
        for (const auto &[nm, v] :
             QList<QPair<int, QString>> {{81, sim.options().corpId}, {82, sim.options().secret}, {71, "1"}})
            QVERIFY(q.exec(QString("insert into _parameter(NM,ParaValue) values (%1,'%2')").arg(nm).arg(v)));
    }
    {
        QSqlQuery q(t.db());
        LoadCorpLocal(q);
    }
    TokenService::instance().setSettingsSide(std::make_shared<LocalCorpSettings>());
    TokenService::instance().adoptCurrent();
    DirectorySync sync(DirectorySync::Side::Local);
    sync.setRequestPause(0);
    QSignalSpy synced(&sync, &DirectorySync::finished);
    sync.start();
    QVERIFY(synced.wait(10000));
    QVERIFY(sync.result().complete);
    const int requests = sim.requestsTo("/cgi-bin/user/list").size();

    TfrmMain main(t.data(), t.folder().paths());
    main.show();
    QTRY_VERIFY(main.sendSMS() && main.sendSMS()->isVisible());
    ContactTreePanel *panel = main.contactTree();
    QTRY_COMPARE(panel->model()->memberCount(), 11);
    QVERIFY(panel->findChild<QCheckBox *>("_LocalModel")->isChecked());
    QCOMPARE(sim.requestsTo("/cgi-bin/user/list").size(), requests);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
}

// A first start: nothing configured, and then a WeCom that cannot be reached. The user reads what
// to do or what failed, never the envelope's markup nor an error code that did not happen.
void TestContactPage::refreshBeforeAnyConfigurationSaysWhatToDo()
{
    TestDatabase t;
    TestClock clock;
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    Clock::setInstance(&clock);
    qputenv("CORVANE_WECOM_API", "http://127.0.0.1:9"); // nothing listens there
    {
        QSqlQuery q(t.db());
        QVERIFY(q.exec("insert into _parameter(NM,ParaValue) values (71,'1')"));
    }
    {
        TfrmMain main(t.data(), t.folder().paths());
        main.show();
        QTRY_VERIFY(main.sendSMS() && main.sendSMS()->isVisible());
        ContactTreePanel *panel = main.contactTree();
        // A double click adds a member from the start.
        QVERIFY(panel->findChild<QAction *>("actQuickAdd")->isChecked());
        prompt.expect(ScriptedPrompt::Kind::Warning, "尚未配置企业微信.");
        panel->_refreshwxuserClick();
        QTRY_VERIFY_WITH_TIMEOUT(prompt.done(), 10000);
        QTRY_VERIFY(!panel->isBusy());
        CurrentCorp().CorpId = "wwnowhere";
        CurrentCorp().CorpSecret = "secret";
        prompt.expect(ScriptedPrompt::Kind::Warning, "无法获取企业微信授权(access_token)");
        panel->_refreshwxuserClick();
        QTRY_VERIFY_WITH_TIMEOUT(prompt.done(), 10000);
        QTRY_VERIFY(!panel->isBusy());
    }
    for (const auto &shown : prompt.shown()) {
        QVERIFY2(!shown.text.contains('<') && !shown.text.contains("40014"), qPrintable(shown.text));
    }
    qunsetenv("CORVANE_WECOM_API");
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
}

void TestContactPage::treeOfflineAndOnlineAndQuickAdd()
{
    TestDatabase t;
    TestClock clock;
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    Clock::setInstance(&clock);
    WeComSim sim;
    QVERIFY(sim.start());
    qputenv("CORVANE_WECOM_API", sim.baseUrl().toUtf8());
    {
        QSqlQuery q(t.db());
        for (const auto &[nm, v] : QList<QPair<int, QString>> {
                 {81, sim.options().corpId}, {82, sim.options().secret}, {71, "1"}, {193, "1"}})
            QVERIFY(q.exec(QString("insert into _parameter(NM,ParaValue) values (%1,'%2')").arg(nm).arg(v)));
    }
    TfrmMain main(t.data(), t.folder().paths());
    main.resize(1180, 760);
    main.show();
    QTRY_VERIFY(main.sendSMS() && main.sendSMS()->isVisible());
    QCOMPARE(CurrentCorp().CorpId, sim.options().corpId);

    // The local copy first.
    DirectorySync sync(DirectorySync::Side::Local);
    sync.setRequestPause(0);
    QSignalSpy synced(&sync, &DirectorySync::finished);
    sync.start();
    QVERIFY(synced.wait(10000));
    QVERIFY(sync.result().complete);

    ContactTreePanel *panel = main.contactTree();
    main.findChild<QTabWidget *>("_MenuPanelSMS")->setCurrentIndex(1);
    QTRY_VERIFY2(panel->findChild<QLineEdit *>("_Keyword")->width() >= 90,
                 qPrintable(QString::number(panel->findChild<QLineEdit *>("_Keyword")->width())));
    panel->_refreshwxuserClick();
    ContactTreeModel *tree = panel->model();
    QCOMPARE(tree->memberCount(), 11);
    QCOMPARE(tree->caption(tree->treeOrder().first()), QString("总公司(11)"));
    // The two namesakes, added by double click, are two recipients with their own ids.
    panel->setQuickAdd(true);
    const QString namesake = sim.members()[0].name;
    for (const QString &userid : {QString("user00001"), QString("user00002")})
        panel->quickAdd(tree->indexOf(tree->nodesWithKey(userid).first()));
    ProjectSession &session = main.session();
    QCOMPARE(session.pendingModel()->rowCount(), 2);
    QCOMPARE(session.pendingModel()->item(0).name, namesake);
    QCOMPARE(session.pendingModel()->item(1).name, namesake);
    QCOMPARE(t.scalar("select group_concat(FxUserId) from SendSMS").toString(),
             QString("user00001,user00002"));
    // A group in personal mode is refused; quick add off does nothing.
    panel->setQuickAdd(false);
    panel->quickAdd(tree->indexOf(tree->nodesWithKey("user00003").first()));
    QCOMPARE(session.pendingModel()->rowCount(), 2);

    // Each display mode, as the user sees it.
    panel->view()->expandAll();
    for (int mode = 0; mode < 5; ++mode) {
        panel->setDisplayMode(mode);
        SaveScreenshot(&main, QString("ContactTree-mode%1").arg(mode));
    }
    panel->setDisplayMode(0);

    // Online: the same corporation from the API.
    prompt.expectQuestion("切换模式为［获取接口模式］，是否马上重新刷新成员列表?", true);
    panel->setOffline(false, true);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isBusy() && tree->memberCount() == 11, 15000);
    QCOMPARE(t.scalar("select ParaValue from _parameter where NM=193").toString(), QString("0"));
    QVERIFY(!CurrentCorp().AccessToken.isEmpty());

    // Search from the position, wrapping to the top.
    panel->findChild<QLineEdit *>("_Keyword")->setText(namesake);
    panel->_searchClick();
    const int first = tree->nodeOf(panel->view()->currentIndex());
    panel->_searchClick();
    const int second = tree->nodeOf(panel->view()->currentIndex());
    QVERIFY(first >= 0 && second >= 0 && first != second);

    // The project view with both lists and the content viewer.
    session.recipients().saveExtraContent(session.pendingModel()->item(0).id,
                                          "本月工资: 8,000 元\n<image>/tmp/a.png</image>");
    session.recipients().setSelectedSent({1}, true, prompt);
    auto *viewer = new QTimer(&main);
    viewer->setInterval(50);
    connect(viewer, &QTimer::timeout, viewer, [viewer] {
        if (auto *dialog = qobject_cast<TfrmShowContentSMS *>(QApplication::activeModalWidget())) {
            viewer->stop();
            SaveScreenshot(dialog, "TfrmShowContentSMS");
            dialog->reject();
        }
    });
    viewer->start();
    QTreeView *pending = main.sendSMS()->findChild<QTreeView *>("_ListWaiting");
    pending->setCurrentIndex(session.pendingModel()->index(0, 0));
    main.sendSMS()->recipientLists()->showContent();
    SaveScreenshot(&main, "ProjectViewWithLists");
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

QTEST_MAIN(TestContactPage)
#include "tst_contactpage.moc"
