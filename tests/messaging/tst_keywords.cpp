// One recipient's copy of a message: the keyword rules.
#include "messaging/Keywords.h"

#include <QtTest>

class TestKeywords : public QObject
{
    Q_OBJECT
private slots:
    void compose_data();
    void compose();
    void customKeywords();
};

void TestKeywords::compose_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("expected");
    const QString greeting = QStringLiteral("您好{收信人名称}：{附加消息内容}");
    QTest::newRow("plain extra") << greeting << "请于周五前提交"
                                 << "您好张三：请于周五前提交";
    QTest::newRow("keyword list drops the extra keyword") << greeting << "{部门}销售部{/}{工号}A01"
                                                          << "您好张三：";
    QTest::newRow("keyword list values") << "{部门}/{工号}"
                                         << "{部门}销售部{/}{工号}A01"
                                         << "销售部/A01";
    QTest::newRow("piece without closing brace") << "{部门}/{工号}"
                                                 << "{部门销售部{/}{工号}A01"
                                                 << "{部门}/A01";
    QTest::newRow("key absent from the list stays") << "{部门}{岗位}"
                                                    << "{部门}销售部{/}"
                                                    << "销售部{岗位}";
    QTest::newRow("name inside plain extra") << "{附加消息内容}"
                                             << "{收信人名称}的工资"
                                             << "张三的工资";
    QTest::newRow("name inside a value stays") << "{备注}"
                                               << "{备注}{收信人名称}{/}"
                                               << "{收信人名称}";
    QTest::newRow("every occurrence, nothing trimmed") << "{a}|{a}"
                                                       << " {a} x {/}"
                                                       << " x | x ";
    QTest::newRow("case matters") << "{收信人名称}{A}"
                                  << "{a}1{/}"
                                  << "张三{A}";
    QTest::newRow("empty extra") << greeting << ""
                                 << "您好张三：";
}

void TestKeywords::compose()
{
    QFETCH(QString, templateText);
    QFETCH(QString, extra);
    QFETCH(QString, expected);
    QCOMPARE(Compose(templateText, QStringLiteral("张三"), extra), expected);
}

void TestKeywords::customKeywords()
{
    QCOMPARE(CustomKeywords(" {部门}销售部{/} { 工号 }A01{/}no key{/}{}x"),
             QStringList({"{部门}", "{工号}"}));
    QCOMPARE(CustomKeywords("plain {部门} text"), QStringList());
}

QTEST_GUILESS_MAIN(TestKeywords)
#include "tst_keywords.moc"
