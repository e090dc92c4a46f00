// The contacts windows and the configuration window on the local database and wecom-sim.
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "contacts/WxContactsLogic.h"
#include "contacts/ui/TfrmWXConfig.h"
#include "contacts/ui/TfrmWXContactsLocal.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

using K = ScriptedPrompt::Kind;

class TestWxContacts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void memberSearch_data();
    void memberSearch();
    void localWindowSynchronisesAndPages();
    void configWindowFetchesTheToken();

private:
    void addMember(const QString &userid, const QString &name, const QString &department, int gender);
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<WeComSim> m_sim;
    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<ScriptedPrompt> m_prompt;
};

// Qt Test calls init before every test function, so each test starts on a fresh database, a newly
// started simulator, its own clock and an empty prompt script.
void TestWxContacts::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    m_sim = std::make_unique<WeComSim>();
    QVERIFY(m_sim->start());
    m_clock = std::make_unique<TestClock>();
    // The clock and the prompt are installed as process-wide instances, so the code under test
    // reads time and shows messages through this test's objects; cleanup clears both pointers
    // before those objects are destroyed.
    Clock::setInstance(m_clock.get());
    m_prompt = std::make_unique<ScriptedPrompt>();
    Prompt::setInstance(m_prompt.get());
    TWXCORPData &c = CurrentCorp();
    // Overwriting the current corp record with a default one drops any secret, agent or token a
    // previous test stored; then only the simulator's base URL and corp id are filled in.
    c = TWXCORPData();
    c.ApiBase = m_sim->baseUrl();
    c.CorpId = m_sim->options().corpId;
    // TokenService is given a local settings side, and adoptCurrent runs only after CurrentCorp
    // already holds the simulator's values.
    TokenService::instance().setSettingsSide(std::make_shared<LocalCorpSettings>());
    TokenService::instance().adoptCurrent();
}

void TestWxContacts::cleanup()
{
    // A test fails here if any scripted prompt expectation was never met, and the prompt's report
    // becomes the failure message.
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    Prompt::setInstance(nullptr);
    Clock::setInstance(nullptr);
    m_prompt.reset();
    m_sim.reset();
    m_db.reset();
}

// Inserts one member row for the current corp with status 1, binding every value by placeholder;
// department is stored as the text given, such as "[1,2]".
void TestWxContacts::addMember(const QString &userid, const QString &name, const QString &department,
                               int gender)
{
    QSqlQuery q(m_db->db());
    q.prepare("insert into wx_userlist(corpid,userid,name,department,gender,status) values (?,?,?,?,?,1)");
    q.addBindValue(CurrentCorp().CorpId);
    q.addBindValue(userid);
    q.addBindValue(name);
    q.addBindValue(department);
    q.addBindValue(gender);
    QVERIFY(q.exec());
}

// Fixture for every row: a is in [1], b is in [1,2], c is in [2] and d is in [12]; b and d have
// gender 2. Each row gives the department ids to filter on, the search field and keyword, and the
// sorted userids expected.
void TestWxContacts::memberSearch_data()
{
    QTest::addColumn<QList<qint64>>("departments"); // empty: all
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("all") << QList<qint64>() << ""
                         << "" << QStringList {"a", "b", "c", "d"};
    // Member b belongs to both departments 1 and 2, so it shows up under each of them.
    QTest::newRow("department 1 holds the member of two") << QList<qint64> {1} << ""
                                                          << "" << QStringList {"a", "b"};
    QTest::newRow("department 2 holds it too") << QList<qint64> {2} << ""
                                               << "" << QStringList {"b", "c"};
    // The stored text "[12]" must not count as containing department 1 or 2, so a filter on 12
    // returns d alone.
    QTest::newRow("department 12 is not 1 or 2") << QList<qint64> {12} << ""
                                                 << "" << QStringList {"d"};
    // The word 女 has to select gender 2, the value given to b and d; a word with no mapping
    // selects nobody rather than everyone.
    QTest::newRow("gender word") << QList<qint64>() << "gender"
                                 << "女" << QStringList {"b", "d"};
    QTest::newRow("unknown gender word") << QList<qint64>() << "gender"
                                         << "其他" << QStringList {};
    // Names are matched by prefix, so 张 finds 张三 and 张五.
    QTest::newRow("name prefix") << QList<qint64>() << "name"
                                 << "张" << QStringList {"a", "c"};
    // The quote and the SQL comment must be taken as part of the keyword, so this search finds no
    // rows instead of all four.
    QTest::newRow("quote is a literal") << QList<qint64>() << "name"
                                        << "' or 1=1 --" << QStringList {};
    // Searching on department matches by the department's name: 市场 matches 市场部, which has id 2 and
    // holds b and c.
    QTest::newRow("department name") << QList<qint64>() << "department"
                                     << "市场" << QStringList {"b", "c"};
}

void TestWxContacts::memberSearch()
{
    QFETCH(QList<qint64>, departments);
    QFETCH(QString, field);
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);
    QSqlQuery q(m_db->db());
    const QString corp = CurrentCorp().CorpId;
    // Each string becomes the id, name and parentid values that follow the corp id, so "1,'总公司',0"
    // makes department 1 a root, and 2 and 12 are children of 1.
    for (const QString &row : {QString("1,'总公司',0"), QString("2,'市场部',1"), QString("12,'财务部',1")})
        QVERIFY(q.exec(
            QString("insert into wx_department(corpid,id,name,parentid) values ('%1',%2)").arg(corp, row)));
    addMember("a", "张三", "[1]", 1);
    addMember("b", "李四", "[1,2]", 2);
    addMember("c", "张五", "[2]", 1);
    addMember("d", "赵六", "[12]", 2);
    WxContactsLogic logic(WxContactsLogic::Side::Local);
    QCOMPARE(logic.departments().size(), 3);
    WxContactsLogic::Filter f;
    // Filter.all is set only when no ids are given; otherwise only the listed departments are
    // searched.
    f.all = departments.isEmpty();
    f.ids = departments;
    const WxContactsLogic::Page page = logic.page(f, field, keyword, 1, 100);
    QStringList ids;
    // Column 2 of a page row holds the userid; the ids are sorted because the test does not check
    // row order.
    for (const QStringList &row : page.rows)
        ids << row[2];
    ids.sort();
    QCOMPARE(ids, found);
    // rowCount must count every match, not only the rows on the page.
    QCOMPARE(page.rowCount, qint64(found.size()));
    if (ids.contains("b")) {
        const QStringList b = page.rows[found.indexOf("b")];
        QCOMPARE(b[8], QString("总公司; 总公司\\市场部")); // the path of each of its departments
    }
}

void TestWxContacts::localWindowSynchronisesAndPages()
{
    // The secret is set so the synchronisation can authenticate against the simulator.
    CurrentCorp().CorpSecret = m_sim->options().secret;
    TfrmWXContactsLocal window;
    window.show();
    // Waits for the window to finish its first load; the local table starts with no members.
    QTRY_VERIFY(!window.isBusy());
    QCOMPARE(window.memberModel()->rowCount(), 0);

    // Prompts are scripted in order: the question is answered yes, and the information message is
    // expected when the synchronisation finishes.
    m_prompt->expectQuestion("是否要执行同步?", true).expect(K::Information, "完成执行同步，请确认");
    window._ExecuteClick();
    // _ExecuteClick returns while the synchronisation is still running, so the window is busy
    // straight after the click.
    QVERIFY(window.isBusy());
    // A running synchronisation keeps the window open.
    window.close();
    QVERIFY(window.isVisible());
    // Allows up to 20 seconds; the simulator supplies ten members.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy(), 20000);
    QCOMPARE(window.memberModel()->rowCount(), 10);
    SaveScreenshot(&window, "TfrmWXContactsLocal");

    // A page size of 3 over 10 rows gives 4 pages, and the last page holds 10 - 3*3 = 1 row.
    window.setPageSize(3);
    QCOMPARE(window.pageCount(), 4);
    window.previousPage(); // on page 1: stays
    QCOMPARE(window.pageNumber(), 1);
    // Five calls from page 1 must stop at page 4 rather than go past the last page.
    for (int i = 0; i < 5; ++i)
        window.nextPage();
    QCOMPARE(window.pageNumber(), 4);
    QCOMPARE(window.memberModel()->rowCount(), 1);
    // A page size larger than the row count puts all 10 rows on a single page.
    window.setPageSize(100000);
    QCOMPARE(window.memberModel()->rowCount(), 10);
    window.close();
    QVERIFY(!window.isVisible());
}

void TestWxContacts::configWindowFetchesTheToken()
{
    TfrmWXConfig window;
    window.setWindowTitle("企业微信配置(本地)");
    window.show();
    // Waits until the status label shows the ready text before any field is used.
    QTRY_COMPARE(window.findChild<QLabel *>("panel_expires")->text(), QString(" 就绪"));
    auto *corp = window.findChild<QLineEdit *>("_corpid");
    auto *secret = window.findChild<QLineEdit *>("_corpsecret");
    QCOMPARE(secret->echoMode(), QLineEdit::Password);

    // A corp id shaped like an agent id must bring up only the warning; no question is scripted,
    // so a question here would not match the script.
    corp->setText("1000002");
    m_prompt->expect(K::Warning, "请填写正确的企业ID(CorpID)(注意不是AgentId).");
    window._GetAccessTokenClick();

    corp->setText(m_sim->options().corpId);
    secret->setText(m_sim->options().secret);
    // With the simulator's corp id and secret, the click asks, confirms success, then reports both
    // applications and names the one in use.
    m_prompt->expectQuestion("是否要获取企业微信凭证授权(AccessToken)？", true)
        .expect(K::Information, "成功获取[企业微信]凭证授权，请确认")
        .expect(K::Information,
                "该企业有 2 个自建应用，当前使用“1000003 工资条助手”。\r\n"
                "请在“发送所用应用”中选择发送消息所用的应用。");
    window._GetAccessTokenClick();
    const QString token = window.findChild<QPlainTextEdit *>("_access_token")->toPlainText();
    // The token shown in the window must be the one stored in CurrentCorp.
    QCOMPARE(token, CurrentCorp().AccessToken);
    QVERIFY(window.findChild<QLabel *>("panel_expires")->text().startsWith(" 凭证获取时间:"));
    auto *list = window.findChild<QTreeWidget *>("_RzListView");
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->currentItem()->text(0), QString("默认"));
    // Column 2 of a list row starts with the agent id and a dot, and the agent name field holds
    // the text after the first dot.
    QCOMPARE(window.findChild<QLineEdit *>("_agentname")->text(),
             list->currentItem()->text(2).section('.', 1));
    QVERIFY(window.findChild<QPushButton *>("_GetAccessToken")->isEnabled());
    // None of the shown prompt texts may contain the secret or the token.
    for (const ScriptedPrompt::Shown &s : m_prompt->shown())
        QVERIFY(!s.text.contains(m_sim->options().secret) && !s.text.contains(token));
    SaveScreenshot(&window, "TfrmWXConfig");

    // The fake sends only with 1000002: the user picks it, and it is what is stored and used.
    auto *choice = window.findChild<QComboBox *>("cboAgent");
    QVERIFY(choice);
    QCOMPARE(choice->count(), 2);
    // The combo starts on 1000003; Key_Up moves to the previous entry, 1000002, and that choice
    // must reach CurrentCorp, the stored parameter NM=84, the agent id field and the current list
    // row.
    QCOMPARE(choice->currentData().toString(), QString("1000003"));
    QTest::keyClick(choice, Qt::Key_Up);
    QCOMPARE(CurrentCorp().AgentId, QString("1000002"));
    QCOMPARE(m_db->scalar("select ParaValue from _parameter where NM=84").toString(), QString("1000002"));
    QCOMPARE(window.findChild<QLineEdit *>("_agentid")->text(), QString("1000002"));
    QCOMPARE(list->currentItem()->text(0), QString("默认"));
    QVERIFY(list->currentItem()->text(2).startsWith("1000002."));

    // The confirmation text names the corp id after a blank line; answering yes removes the row
    // from both the list and wx_agentlist.
    m_prompt->expectQuestion("是否要删除选中的项?\r\n\r\n企业ID: " + m_sim->options().corpId, true);
    window._DelAgentClick();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(m_db->count("select * from wx_agentlist"), 1);
}

QTEST_MAIN(TestWxContacts)
#include "tst_wxcontacts.moc"
