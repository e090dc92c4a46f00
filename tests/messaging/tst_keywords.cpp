// One recipient's copy of a message: the keyword rules.
#include "messaging/ExtraContentCheck.h"
#include "messaging/Keywords.h"

#include <QtTest>

class TestKeywords : public QObject
{
    Q_OBJECT
private slots:
    void compose_data();
    void compose();
    void customKeywords();
    void unusedExtraContent_data();
    void unusedExtraContent();
};

void TestKeywords::compose_data()
{
    QTest::addColumn<QString>("templateText");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("expected");
    // The greeting uses both built-in keywords: {收信人名称} takes the name passed to Compose, and
    // {附加消息内容} takes the extra.
    const QString greeting = QStringLiteral("您好{收信人名称}：{附加消息内容}");
    QTest::newRow("plain extra") << greeting << "请于周五前提交"
                                 << "您好张三：请于周五前提交";
    // When the extra is a keyword list of {key}value{/} pieces, {附加消息内容} becomes empty and each
    // key in the template takes its value.
    QTest::newRow("keyword list drops the extra keyword") << greeting << "{部门}销售部{/}{工号}A01"
                                                          << "您好张三：";
    QTest::newRow("keyword list values") << "{部门}/{工号}"
                                         << "{部门}销售部{/}{工号}A01"
                                         << "销售部/A01";
    // The first piece lacks its key's closing brace, so it yields no value and {部门} stays as
    // written, while {工号} still resolves.
    QTest::newRow("piece without closing brace") << "{部门}/{工号}"
                                                 << "{部门销售部{/}{工号}A01"
                                                 << "{部门}/A01";
    QTest::newRow("key absent from the list stays") << "{部门}{岗位}"
                                                    << "{部门}销售部{/}"
                                                    << "销售部{岗位}";
    // In plain extra the name keyword is replaced after the extra is placed; inside a list value
    // (558) it is left as written.
    QTest::newRow("name inside plain extra") << "{附加消息内容}"
                                             << "{收信人名称}的工资"
                                             << "张三的工资";
    QTest::newRow("name inside a value stays") << "{备注}"
                                               << "{备注}{收信人名称}{/}"
                                               << "{收信人名称}";
    // Every occurrence is replaced, and the spaces around a value are kept.
    QTest::newRow("every occurrence, nothing trimmed") << "{a}|{a}"
                                                       << " {a} x {/}"
                                                       << " x | x ";
    // Keys match case-sensitively, so {a} leaves {A} untouched.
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
    // Spaces inside the braces are trimmed, so { 工号 } gives {工号}; a piece with no key or an empty
    // {} key gives nothing. Text without {/} holds no list at all.
    QCOMPARE(CustomKeywords(" {部门}销售部{/} { 工号 }A01{/}no key{/}{}x"),
             QStringList({"{部门}", "{工号}"}));
    QCOMPARE(CustomKeywords("plain {部门} text"), QStringList());
}

void TestKeywords::unusedExtraContent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("imageType");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("unused"); // of: plain extra, a keyword list with {工号}, none, unchecked plain

    const int text = int(MessageKind::Text), news = int(MessageKind::News), image = int(MessageKind::Image);
    QTest::newRow("text without keywords") << text << 0 << "请查收，{收信人名称}"
                                           << "" << 2;
    QTest::newRow("text with the keyword") << text << 0 << "请查收{附加消息内容}"
                                           << "" << 1;
    QTest::newRow("text with the list's key") << text << 0 << "工号{工号}"
                                              << "" << 1;
    QTest::newRow("news title carries it") << news << 0 << ""
                                           << "{附加消息内容}" << 1;
    // Pictures drawn from the text, guide pictures and files report nothing unused, while a given
    // picture with a text that has no keyword reports both rows.
    QTest::newRow("a picture drawn from the text") << image << 0 << ""
                                                   << "" << 0;
    QTest::newRow("guide pictures") << image << 2 << ""
                                    << "" << 0;
    QTest::newRow("one given picture") << image << 1 << "见图"
                                       << "" << 2;
    QTest::newRow("files") << int(MessageKind::File) << 0 << ""
                           << "" << 0;
}

void TestKeywords::unusedExtraContent()
{
    QFETCH(int, kind);
    QFETCH(int, imageType);
    QFETCH(QString, content);
    QFETCH(QString, title);
    QFETCH(int, unused);
    MessageFields m;
    m.msgType = kind;
    m.imageType = imageType;
    m.content = content;
    m.title = title;
    // Of the five pending rows, row 2 has no extra, row 3 is unchecked and row 4 has status 3, so
    // only rows 0 and 1 can count. Unused is therefore 0, 1 or 2: a text with {附加消息内容} uses row
    // 0's plain extra and leaves row 1 unused.
    QList<RecipientItem> pending(5);
    pending[0].extraRaw = "基本工资:5000";
    pending[1].extraRaw = "{工号}A01{/}";
    pending[3].extraRaw = "基本工资:5000";
    pending[3].checked = false;
    pending[4].extraRaw = "基本工资:5000";
    pending[4].status = 3; // an unknown outcome is not sent again
    QCOMPARE(UnusedExtraCount(m, TemplatesOf(m), pending), unused);
}

QTEST_GUILESS_MAIN(TestKeywords)
#include "tst_keywords.moc"
