// The contact tree: loads, arrangement, display modes, search, recipient resolution and the two
// hand-overs (Temp_SendSMS, the address book).
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "contacts/ContactTreeCommands.h"
#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/RecipientResolve.h"
#include "data/SqlHelpers.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

// Qt Test calls init() before and cleanup() after each test function, so each gets a fresh
// database and the shared m_tree is emptied between them.
class TestContactTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void localLoadNestsEveryCopy();
    void displayModes_data();
    void displayModes();
    void searchWrapsToTheTop();
    void recipientsResolveByIdAndRefuseNamesakes();
    void recipientsByNameFollowTheOneRule_data();
    void recipientsByNameFollowTheOneRule();
    void namesForTheGuidesAndTheAddressBook();
    void apiLoadBuildsTheTree();

private:
    QString captionsOf(const ContactTreeModel &m) const;
    std::unique_ptr<TestDatabase> m_db;
    ContactTreeModel m_tree;
};

void TestContactTree::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    // Resets the current company to its defaults and gives it the corpid of the rows inserted
    // below.
    CurrentCorp() = TWXCORPData();
    CurrentCorp().CorpId = "wwc";
    const QSqlDatabase db = m_db->db();
    // Three departments in a chain: 总公司 at the top with parent 0, 市场部 under it, 财务部 under 市场部.
    for (const QVariantList &d :
         QList<QVariantList> {{1, "总公司", 0, 10}, {2, "市场部", 1, 20}, {3, "财务部", 2, 30}})
        ExecSql(db, "insert into wx_department(corpid,id,name,parentid,\"order\") values('wwc',?,?,?,?)", d);
    // Member a is in departments 1 and 2, b has the alias 小李, c's department 9 does not exist, and
    // d shares a's name 张三.
    for (const QVariantList &m : QList<QVariantList> {{"a", "张三", "", "[1,2]", "13800000001", 1, 1},
                                                      {"b", "李四", "小李", "[2]", "13800000002", 2, 1},
                                                      {"c", "王五", "", "[9]", "13800000003", 1, 4},
                                                      {"d", "张三", "", "[3]", "13800000004", 1, 1}})
        ExecSql(db,
                "insert into wx_userlist(corpid,userid,name,alias,department,mobile,gender,status) "
                "values('wwc',?,?,?,?,?,?,?)",
                m);
    // Mode 0 captions members by name; it is reset here because displayModes changes it on the
    // shared tree.
    m_tree.setDisplayMode(0);
}

void TestContactTree::cleanup()
{
    m_tree.clear();
    m_db.reset();
}

// Lists the captions in tree order, each prefixed by one dash per ancestor found by walking
// parentOf up to -1; 财务部 under 市场部 under 总公司 becomes --财务部.
QString TestContactTree::captionsOf(const ContactTreeModel &m) const
{
    QStringList out;
    for (int n : m.treeOrder()) {
        int depth = 0;
        for (int p = m.parentOf(n); p >= 0; p = m.parentOf(p))
            ++depth;
        out << QString(depth, '-') + m.caption(n);
    }
    return out.join(' ');
}

void TestContactTree::localLoadNestsEveryCopy()
{
    QAbstractItemModelTester tester(&m_tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // An empty message means the load succeeded.
    QCOMPARE(Load_Users_List_Local(m_tree, "wwc"), QString());
    // The member of two departments under both; one without a known department on top; the count
    // on the first node counts copies.
    QCOMPARE(captionsOf(m_tree), QString("总公司(5) -市场部 --财务部 ---张三 --张三 --李四 -张三 王五"));
    const int a = m_tree.nodesWithKey("a").first();
    QString heading;
    const QString details = m_tree.details(a, &heading);
    QCOMPARE(heading, QString("成员：张三"));
    QVERIFY(details.contains("[所在部门]：总公司(5) -> 市场部\r\n"));
    QVERIFY(details.contains("[激活状态]：已激活\r\n"));
    // a, with status 1, shows as 已激活 and image 42; c, with status 4, gets image 41.
    QCOMPARE(m_tree.node(a).ImageIndex, 42);
    QCOMPARE(m_tree.node(m_tree.nodesWithKey("c").first()).ImageIndex, 41); // not followed

    // With no departments the load reports that nothing was found, yet still lists the members at
    // the top: five rows for four members, matching the two departments listed for a.
    ExecSql(m_db->db(), "delete from wx_department");
    QCOMPARE(Load_Users_List_Local(m_tree, "wwc"),
             QString("离线企业微信通讯录中未找到任何成员，请先到功能[企业微信通讯录]执行同步"));
    QCOMPARE(m_tree.rowCount(), 5); // members stay at the top
}

void TestContactTree::displayModes_data()
{
    // Each row gives a mode and the captions expected for b and for a; the department caption
    // checked below stays 市场部 in every mode.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("a");
    QTest::newRow("name") << 0 << "李四"
                          << "张三";
    QTest::newRow("user id") << 1 << "b"
                             << "a";
    QTest::newRow("user id and name") << 2 << "b李四"
                                      << "a张三";
    QTest::newRow("mobile") << 3 << "13800000002"
                            << "13800000001";
    // a has no alias, so mode 4 falls back to the name 张三.
    QTest::newRow("alias, else name") << 4 << "小李"
                                      << "张三";
}

void TestContactTree::displayModes()
{
    QFETCH(int, mode);
    QFETCH(QString, b);
    QFETCH(QString, a);
    Load_Users_List_Local(m_tree, "wwc");
    m_tree.setDisplayMode(mode);
    QCOMPARE(m_tree.caption(m_tree.nodesWithKey("b").first()), b);
    QCOMPARE(m_tree.caption(m_tree.nodesWithKey("a").first()), a);
    QCOMPARE(m_tree.caption(m_tree.nodesWithKey("dept.2").first()), QString("市场部"));
}

void TestContactTree::searchWrapsToTheTop()
{
    Load_Users_List_Local(m_tree, "wwc");
    // position carries each search on from the previous hit.
    int position = 0;
    QList<int> hits;
    for (int i = 0; i < 5; ++i)
        hits << m_tree.search("张三", position);
    const QList<int> copies = m_tree.nodesWithCaption("张三");
    QCOMPARE(copies.size(), 3);
    // Five searches: the three copies of 张三 in tree order, -1 once past the last, then the first
    // again.
    QCOMPARE(hits, (QList<int> {copies[0], copies[1], copies[2], -1, copies[0]}));
    QCOMPARE(m_tree.search("", position), -1);
}

void TestContactTree::recipientsResolveByIdAndRefuseNamesakes()
{
    Load_Users_List_Local(m_tree, "wwc");
    // Two members, a and d, are named 张三, so the name alone chooses nothing.
    const ResolvedRecipient byName = ResolveRecipient(m_tree, "张三", QString());
    QVERIFY(byName.ambiguous);
    QCOMPARE(byName.node, -1);
    QVERIFY(byName.error.contains("多个同名"));
    // Giving the user id d picks d's node.
    QCOMPARE(m_tree.node(ResolveRecipient(m_tree, "张三", "d").node).UserId, QString("d"));
    QCOMPARE(m_tree.node(ResolveRecipient(m_tree, "李四", QString()).node).UserId, QString("b"));
    QCOMPARE(m_tree.node(ResolveRecipient(m_tree, "市场部", "dept.2").node).DepartmentId, QString("2"));
    QVERIFY(ResolveRecipient(m_tree, "无名", QString())
                .error.startsWith("[ERR00].企业微信通讯簿中找不到成员或部门(无名)"));
    // A member listed under two departments is still one recipient.
    QCOMPARE(ResolveRecipient(m_tree, "a张三", QString()).node, -1);
    m_tree.setDisplayMode(2);
    // In mode 2 a's caption is a张三, so the text now names a even though a has two nodes.
    QVERIFY(ResolveRecipient(m_tree, "a张三", QString()).node >= 0);
}

void TestContactTree::recipientsByNameFollowTheOneRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("userId"); // "" when refused
    QTest::addColumn<QString>("error"); // a piece of the refusal
    QTest::newRow("the name of one, the id of another") << "Lily"
                                                        << ""
                                                        << "又是成员(lily)的帐号";
    QTest::newRow("an id, trimmed, without case") << "LiLy "
                                                  << "lily"
                                                  << "";
    QTest::newRow("an exact name") << "Lily Chen"
                                   << "lily"
                                   << "";
    QTest::newRow("a name is exact") << "lily chen"
                                     << ""
                                     << "找不到成员或部门";
    QTest::newRow("a department by name") << "市场部"
                                          << ""
                                          << "";
}

void TestContactTree::recipientsByNameFollowTheOneRule()
{
    QFETCH(QString, name);
    QFETCH(QString, userId);
    QFETCH(QString, error);
    // Adds lily named Lily Chen and bwang named Lily, so Lily is one member's name and, ignoring
    // case, another's id.
    for (const QVariantList &m : QList<QVariantList> {{"lily", "Lily Chen", "[1]"}, {"bwang", "Lily", "[2]"}})
        ExecSql(m_db->db(), "insert into wx_userlist(corpid,userid,name,department) values('wwc',?,?,?)", m);
    Load_Users_List_Local(m_tree, "wwc");
    const ResolvedRecipient r = ResolveRecipient(m_tree, name, QString());
    QVERIFY2(r.error.contains(error), qPrintable(r.error));
    // The error is empty exactly when the row expects none; a department found by name also
    // resolves without error.
    QCOMPARE(r.error.isEmpty(), error.isEmpty());
    if (error.isEmpty())
        QCOMPARE(m_tree.node(r.node).UserId, userId);
}

void TestContactTree::namesForTheGuidesAndTheAddressBook()
{
    Load_Users_List_Local(m_tree, "wwc");
    QCOMPARE(StoreMember2Temp_SendSMS(m_tree, OperatingMode::WeCom), QString());
    QStringList names;
    QSqlQuery q(m_db->db());
    q.exec("select Name from Temp_SendSMS");
    while (q.next())
        names << q.value(0).toString();
    // Every node but the top department 总公司 is written in tree order: departments with the ${DEPT}
    // prefix, members once per copy, so 张三 appears three times.
    QCOMPARE(names, QStringList({"${DEPT}市场部", "${DEPT}财务部", "张三", "张三", "李四", "张三", "王五"}));

    // Mode 1 captions members by user id, so the copied Name is b and its AliasName 李四.
    m_tree.setDisplayMode(1);
    QCOMPARE(CopyTreeToAddressBook(m_tree, OperatingMode::WeCom), 5);
    // A second copy adds five more rows instead of replacing them, hence two rows for b.
    QCOMPARE(CopyTreeToAddressBook(m_tree, OperatingMode::WeCom), 5);
    QCOMPARE(
        m_db->count(
            "select * from AddressBook where Name='b' and AliasName='李四' and EmailAddress='13800000002' "
            "and DepartMent='市场部'"),
        2);
}

void TestContactTree::apiLoadBuildsTheTree()
{
    WeComSim sim;
    QVERIFY(sim.start());
    TestClock clock;
    Clock::setInstance(&clock);
    TWXCORPData &c = CurrentCorp();
    // Points the current company at the local simulated server, with a test clock installed,
    // before the token service takes up that company.
    c.ApiBase = sim.baseUrl();
    c.CorpId = sim.options().corpId;
    c.CorpSecret = sim.options().secret;
    TokenService::instance().adoptCurrent();
    QAbstractItemModelTester tester(&m_tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ContactTreeApiLoad load(m_tree);
    QSignalSpy done(&load, &ContactTreeApiLoad::finished);
    load.start();
    QVERIFY(done.wait(10000));
    // Four departments three levels deep, ten members, one of them in two departments.
    QCOMPARE(m_tree.memberCount(), 11);
    QCOMPARE(m_tree.caption(m_tree.treeOrder().first()), QString("总公司(11)"));
    QCOMPARE(m_tree.nodesWithKey("user00001").size(), 2);
    QCOMPARE(m_tree.departmentPath(m_tree.nodesWithKey("dept.4").first()), QString("总公司(11) -> 研发中心"));
    // A transport failure of a member list leaves the tree flat and slows the next load.
    WeComSim::Script drop;
    drop.drop = true;
    drop.match = {{"department_id", "3"}};
    // On the next load, the member-list request for department 3 has its transport dropped.
    sim.script("/cgi-bin/user/list", drop);
    const int before = ContactTreeApiLoad::adaptiveDelay();
    load.start();
    QVERIFY(done.wait(10000));
    QCOMPARE(ContactTreeApiLoad::adaptiveDelay(), before + 100);
    // adaptiveDelay() returns a reference that outlives the load; it is reset so other tests start
    // from 0.
    ContactTreeApiLoad::adaptiveDelay() = 0;
    Clock::setInstance(nullptr);
}

QTEST_MAIN(TestContactTree)
#include "tst_contacttree.moc"
