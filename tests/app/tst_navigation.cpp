/*
 * Checks how menu rows become the navigation tree, and when the attachment guide may open. Row
 * builds a menu row whose caption defaults to its code, and Shape flattens a tree into one string,
 * so a whole structure is compared in a single QCOMPARE. build feeds data-driven rows through
 * BuildNavigationTree, covering order, orphans, cycles, duplicates and empty input. captions and
 * localMenuRows check caption cleanup and rows read from a test database. attachmentGuideChecks
 * drives CheckAttachmentGuide with a ScriptedPrompt that expects one warning or none.
 */
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "app/MenuDispatch.h"
#include "app/NavigationTree.h"
#include "data/SqlHelpers.h"

#include <QtTest>

namespace {
// The caption falls back to the code only when none is passed, so Row(1300, 0) is captioned
// "1300", while an explicit "" stays empty because it is not null.
MenuRow Row(int nm, int upper, const QString &caption = QString(), bool showNm = false)
{
    MenuRow r;
    r.nm = nm;
    r.upperNm = upper;
    r.caption = caption.isNull() ? QString::number(nm) : caption;
    r.isShowNm = showNm;
    return r;
}

// "code(child,child)" for each root, depth-first: a compact picture of the tree.
QString Shape(const NavigationTree &tree)
{
    // The lambda is held in a std::function so that it can call itself, and it visits children in
    // list order. Root 0 with children 9000, 1100 and 1300, where 1300 has 1310 and 1320, gives
    // "0(9000,1100,1300(1310,1320))". Roots are joined by spaces, so a tree with no roots gives
    // "".
    std::function<QString(int)> node = [&](int i) {
        QString s = QString::number(tree.nodes[i].data.code);
        if (!tree.nodes[i].children.isEmpty()) {
            QStringList kids;
            for (int c : tree.nodes[i].children)
                kids << node(c);
            s += "(" + kids.join(",") + ")";
        }
        return s;
    };
    QStringList roots;
    for (int r : tree.roots)
        roots << node(r);
    return roots.join(" ");
}
} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void captions();
    void localMenuRows();
    void attachmentGuideChecks_data();
    void attachmentGuideChecks();
};

void TestNavigation::build_data()
{
    QTest::addColumn<QList<MenuRow>>("rows");
    QTest::addColumn<QString>("shape");
    // Siblings follow input order, not code order, so 9000 comes before 1100.
    QTest::newRow("siblings keep row order")
        << QList<MenuRow> {Row(0, -1),   Row(9000, 0),    Row(1100, 0),
                           Row(1300, 0), Row(1310, 1300), Row(1320, 1300)}
        << "0(9000,1100,1300(1310,1320))";
    // The child comes before its parent in the list and is still adopted, so links are not made in
    // a single pass over the rows.
    QTest::newRow("child listed before its parent")
        << QList<MenuRow> {Row(1310, 1300), Row(0, -1), Row(1300, 0)} << "0(1300(1310))";
    // The parent code 4242 matches no row, so 5000 becomes a second root after 0.
    QTest::newRow("unknown parent stays on top")
        << QList<MenuRow> {Row(0, -1), Row(5000, 4242), Row(1100, 0)} << "0(1100) 5000";
    QTest::newRow("names itself") << QList<MenuRow> {Row(0, -1), Row(77, 77), Row(1100, 0)} << "0(1100) 77";
    // 71 and 72 each name the other. Both end up as roots, yet 73 still hangs under 72, so only
    // the links inside the cycle are dropped.
    QTest::newRow("two name each other")
        << QList<MenuRow> {Row(0, -1), Row(71, 72), Row(72, 71), Row(73, 72)} << "0 71 72(73)";
    // This cycle runs 1→3→2→1 and has no true root. All three become roots in row order, and 4
    // keeps its place under 1.
    QTest::newRow("longer cycle") << QList<MenuRow> {Row(1, 3), Row(2, 1), Row(3, 2), Row(4, 1)}
                                  << "1(4) 2 3";
    // 51 attaches to the first row coded 50. The second 50, whose parent is -1, stands as its own
    // root.
    QTest::newRow("duplicate code: first one is the parent")
        << QList<MenuRow> {Row(0, -1), Row(50, 0), Row(50, -1), Row(51, 50)} << "0(50(51)) 50";
    QTest::newRow("no rows") << QList<MenuRow> {} << "";
}

void TestNavigation::build()
{
    QFETCH(QList<MenuRow>, rows);
    QFETCH(QString, shape);
    const NavigationTree tree = BuildNavigationTree(rows, "Corvane 1.0.0.0");
    QCOMPARE(Shape(tree), shape);
    // Every row is in the tree exactly once.
    QList<int> order = tree.displayOrder();
    QCOMPARE(order.size(), rows.size());
    std::sort(order.begin(), order.end());
    // std::unique returns end only when no neighbours are equal. Together with the size check,
    // this means each node appears exactly once in display order.
    QCOMPARE(std::unique(order.begin(), order.end()), order.end());
}

void TestNavigation::captions()
{
    MenuRow shown = Row(1310, 0, "  Excel-内容分配向导 ", true);
    shown.remark = "  note ";
    const NavigationTree tree =
        BuildNavigationTree({Row(0, -1, "root"), shown, Row(1320, 0, " 工资条 ")}, "Corvane 2.1.0.0");
    // The root's own caption "root" is replaced by the string given to BuildNavigationTree.
    QCOMPARE(tree.nodes[0].data.caption, QString("Corvane 2.1.0.0"));
    // With isShowNm set, the trimmed caption gets the code as a prefix. Node indices here follow
    // row order.
    QCOMPARE(tree.nodes[1].data.caption, QString("1310 Excel-内容分配向导"));
    QCOMPARE(tree.nodes[1].data.remark, QString("note"));
    // Without isShowNm, the caption is only trimmed.
    QCOMPARE(tree.nodes[2].data.caption, QString("工资条"));
}

void TestNavigation::localMenuRows()
{
    TestDatabase t;
    // A hidden row is left out, except the root, which always shows.
    ExecSql(t.db(), "update _MainMenu set IsDel=1 where NM in (0, 9001)");
    // This row is neither hidden nor orphaned, but it has another CodeID, and the read leaves it
    // out.
    ExecSql(t.db(),
            "insert into _MainMenu(CodeID,NM,UpperNM,Caption,OrderID) values(3,777,0,'other family',5)");
    const QList<MenuRow> rows = ReadLocalMenuRows(t.db());
    QStringList codes;
    for (const MenuRow &r : rows)
        codes << QString::number(r.nm);
    QVERIFY(codes.contains("0"));
    QVERIFY(!codes.contains("9001"));
    QVERIFY(!codes.contains("777"));
    const NavigationTree tree = BuildNavigationTree(rows, "Corvane");
    const QList<int> order = tree.displayOrder();
    QCOMPARE(tree.nodes[order[0]].data.code, 0);
    // In the seeded menu, NavigationCodes::Projects is third in display order.
    QCOMPARE(tree.nodes[order[2]].data.code, int(NavigationCodes::Projects));
    QCOMPARE(tree.nodes[order[0]].data.caption, QString("Corvane"));
}

void TestNavigation::attachmentGuideChecks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("imageType");
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("contacts");
    // An empty warning marks a case that must pass with no prompt.
    QTest::addColumn<QString>("warning");
    // Mode 0 gives the mode warning whatever the page and counts are.
    QTest::newRow("personal mode: only the mode warning")
        << 0 << 0 << 0 << 0 << 0 << "该功能暂不支持 [个人微信]";
    QTest::newRow("text page") << 1 << 0 << 0 << 5 << 5
                               << "请先新建或选择[文件消息]或[图片消息->向导图片类型].";
    QTest::newRow("image page, rendered type") << 1 << 3 << 0 << 5 << 5 << "请先新建或选择";
    // Page 4 with no waiting members and no contacts has nobody to assign.
    QTest::newRow("nobody to assign") << 2 << 4 << 0 << 0 << 0 << "没有任何用于分配的成员";
    // A waiting list alone is enough on page 4.
    QTest::newRow("file page with waiting list") << 1 << 4 << 0 << 3 << 0 << "";
    QTest::newRow("guide pictures with contacts") << 2 << 3 << 2 << 0 << 7 << "";
}

void TestNavigation::attachmentGuideChecks()
{
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(int, imageType);
    QFETCH(int, waiting);
    QFETCH(int, contacts);
    QFETCH(QString, warning);
    ScriptedPrompt prompt;
    if (!warning.isEmpty())
        prompt.expect(ScriptedPrompt::Kind::Warning, warning);
    // The return value must be true exactly when no warning is expected.
    QCOMPARE(CheckAttachmentGuide(OperatingMode(mode), page, imageType, waiting, contacts, prompt),
             warning.isEmpty());
    // done() confirms that each expected prompt appeared, and report() explains any mismatch.
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    if (!warning.isEmpty())
        QCOMPARE(prompt.shown().first().caption, QString("提示"));
}

// The test builds no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
