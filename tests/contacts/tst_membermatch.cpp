/*
 * Drives MemberIndex::match through a table of texts against seven members and checks the chosen
 * user id, the refusal kind and a piece of RefusalText. The rows show one rule: a text matches a
 * user id after trimming and ignoring case, and a member's name exactly apart from surrounding
 * spaces. A text that is one member's name and another's id, a name two members share, an unknown
 * text or a blank one is refused. An empty reason column requires RefusalText to be empty as well.
 */
#include "contacts/MemberMatch.h"

#include <QtTest>

class TestMemberMatch : public QObject
{
    Q_OBJECT

private slots:
    void oneRule_data();
    void oneRule();
};

void TestMemberMatch::oneRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("reason"); // a piece of the reason of a refusal

    const int none = int(MatchRefusal::None);
    QTest::newRow("an id and nobody's name, trimmed, without case") << "LiLy "
                                                                    << "lily" << none << "";
    QTest::newRow("the exact name of one") << "Lily Chen"
                                           << "lily" << none << "";
    QTest::newRow("a name differs by case: nobody's") << "lily chen"
                                                      << "" << int(MatchRefusal::NoMember) << "通讯录中没有";
    QTest::newRow("the name of one and the id of another")
        << "Lily"
        << "" << int(MatchRefusal::NameAndId) << "\"Lily\"是成员 bwang 的名称, 又是成员 lily 的帐号";
    QTest::newRow("the name of two") << "张三"
                                     << "" << int(MatchRefusal::SharedName) << "同名: 2位成员";
    QTest::newRow("a member's name that is another's id")
        << "zs1"
        << "" << int(MatchRefusal::NameAndId) << "是成员 zs9 的名称, 又是成员 zs1 的帐号";
    QTest::newRow("name and id of the same member") << "alice"
                                                    << "alice" << none << "";
    QTest::newRow("a unique name") << "王五"
                                   << "ww" << none << "";
    QTest::newRow("blank") << "  "
                           << "" << int(MatchRefusal::NoMember) << "没有收信人名称";
}

void TestMemberMatch::oneRule()
{
    QFETCH(QString, text);
    QFETCH(QString, userId);
    QFETCH(int, refusal);
    QFETCH(QString, reason);
    MemberIndex index;
    // 王五 is added with a trailing space, yet the row 王五 matches it; alice is both the name and the
    // id of one member, which is not refused.
    for (const auto &[id, name] : {std::pair {"lily", "Lily Chen"},
                                   {"bwang", "Lily"},
                                   {"zs1", "张三"},
                                   {"zs2", "张三"},
                                   {"zs9", "zs1"},
                                   {"ww", "王五 "},
                                   {"alice", "alice"}})
        index.add(id, name);
    const MemberMatch m = index.match(text);
    QCOMPARE(m.userId, userId);
    QCOMPARE(int(m.refusal), refusal);
    QVERIFY2(RefusalText(m, text).contains(reason), qPrintable(RefusalText(m, text)));
    QCOMPARE(RefusalText(m, text).isEmpty(), reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestMemberMatch)
#include "tst_membermatch.moc"
