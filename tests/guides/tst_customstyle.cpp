/*
 * Tests the core of the custom-style Excel guide without its window. The covered steps are title
 * checks, cell formatting with an optional decimal count, planning rows into payslips with
 * refusals, writing them to a project, and composing messages from the stored blocks. initTestCase
 * runs make_custom_books.py once into a temporary directory shared by every test, and each test
 * opens its own TestDatabase. Extra content is a block of {title}value{/} pairs. Several tests
 * read it back through SendSMS_Content_Excel, joined on uSendSMS, and pass it to Compose to see
 * what a message would say.
 */
#include "PythonFixture.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "guides/CustomStyle.h"
#include "link/TextError.h"
#include "messaging/ExtraContentCheck.h"
#include "messaging/Keywords.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientStore.h"
#include "workbook/Workbook.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace ExcelGuide;

class TestCustomStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void titles_data();
    void titles();
    void numbers_data();
    void numbers();
    void rowsBecomeKeywordsOfTheirRecipient();
    void namesakesGetNothing();
    void titleWithSpacesIsTheEditorsKeyword();
    void aSecondRunGivesNobodyASecondCopy();
    void aValueIsNeverExpandedAgain_data();
    void aValueIsNeverExpandedAgain();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestCustomStyle::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString failure = RunPythonFixture(QFINDTESTDATA("make_custom_books.py"), m_dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestCustomStyle::titles_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("problem"); // the start of the refusal; "" when accepted
    // Slashes and square brackets are accepted in titles, while braces and a " / " title are
    // refused.
    QTest::newRow("plain") << QStringList {"姓名", "工资", "a/b", "[x]"} << "";
    QTest::newRow("none") << QStringList {} << "标题行:第1行第1列不能为空";
    QTest::newRow("twice") << QStringList {"姓名", "工资", "工资"}
                           << "标题名不能重复,请检查一下Excel内容.重复值:工资";
    QTest::newRow("open brace") << QStringList {"姓名", "{工资"} << "标题不能含有";
    QTest::newRow("close brace") << QStringList {"姓名", "工}资"} << "标题不能含有";
    QTest::newRow("separator") << QStringList {"姓名", " / "} << "标题不能含有";
}

void TestCustomStyle::titles()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, problem);
    // An empty result means the titles are accepted. Only the start of a refusal is compared, so
    // each row fixes the reason but not the rest of the message.
    const QString got = CustomTitleProblem(titles);
    if (problem.isEmpty())
        QCOMPARE(got, QString());
    else
        QVERIFY2(got.startsWith(problem), qPrintable(got));
}

void TestCustomStyle::numbers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("digits"); // -1: the decimals box unchecked
    QTest::addColumn<bool>("isText");
    QTest::addColumn<QString>("shown");
    // With the box unchecked, the value comes back unformatted even though the format has
    // thousands separators and decimals.
    QTest::newRow("unchecked") << "5600.5"
                               << "#,##0.00" << -1 << false << "5600.5";
    // A general format with 2 digits gives 5600.50, without a thousands separator.
    QTest::newRow("decimal value") << "5600.5"
                                   << "G/通用格式" << 2 << false << "5600.50";
    QTest::newRow("decimal format") << "12"
                                    << "0.00" << 1 << false << "12.0";
    // An integer format ignores the requested digits, so 12 stays 12.
    QTest::newRow("integer format keeps whole") << "12"
                                                << "#,##0" << 2 << false << "12";
    // A percentage keeps its format's decimals rather than the requested 2, so 0.125 becomes
    // 12.5%.
    QTest::newRow("percentage") << "0.125"
                                << "0.0%" << 2 << false << "12.5%";
    QTest::newRow("percentage no decimals") << "0.5"
                                            << "0%" << 2 << false << "50%";
    // A currency format takes the requested 2 digits, so 12 becomes ￥12.00.
    QTest::newRow("yuan") << "12"
                          << "\uFFE5#,##0" << 2 << false << "\uFFE512.00";
    QTest::newRow("negative as shown") << "-5.5"
                                       << "0.00" << 2 << false << "-5.50";
    // 1.005 rounds to 1.01, so the rounding is not thrown off by the value's binary
    // representation.
    QTest::newRow("half away from zero") << "1.005"
                                         << "0.00" << 2 << false << "1.01";
    // A text cell is returned as written, leading zeros included.
    QTest::newRow("text cell stays") << "00123.5"
                                     << "@" << 2 << true << "00123.5";
}

void TestCustomStyle::numbers()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(int, digits);
    QFETCH(bool, isText);
    QFETCH(QString, shown);
    // A digits value of -1 means the box is unchecked, and the count is clamped to 0.
    QCOMPARE(CustomValue(value, format, digits >= 0, qMax(digits, 0), isText), shown);
}

void TestCustomStyle::rowsBecomeKeywordsOfTheirRecipient()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    const auto book = Workbook::open(path("custom.xlsx"));
    QCOMPARE(CustomTitles(*book), QStringList({"姓名", "工资", "比例", "备注"}));
    // Key column 1 and 2 digits, with no corp, so no directory lookup.
    const CustomPlan plan = PlanCustom(*book, 1, true, 2, t.db(), QString());
    // Without a directory, rows of one trimmed name are the namesakes.
    QStringList refused;
    for (const RefusedRow &r : plan.rows.refused)
        refused << QString::number(r.row) + ' ' + r.name;
    // Rows 4 and 6 both carry 张伟 and are both refused.
    QCOMPARE(refused, QStringList({"4 张伟", "6 张伟"}));
    // Row 7 is where the first column is blank and planning stops.
    QCOMPARE(plan.rows.stopRow, 7);
    // Records the cell whose {/} was rewritten, so the guide can report it.
    QCOMPARE(plan.escaped, QStringList {"第2行 备注"});
    const int project = RecipientStore::createProject(t.db(), "工资");
    // 张三, 李四 and 王五 are the three slips left after the refusals.
    QCOMPARE(WritePayslips(t.db(), project, plan.rows.slips), 3);

    const auto extraOf = [&](const QString &name) {
        return t
            .scalar("select e.ExcelText from SendSMS s join SendSMS_Content_Excel e on e.uSendSMS=s.Uniqid "
                    "where s.Name='"
                    + name + "'")
            .toString();
    };
    // Every column, the name's own included, in order; "{/}" in a value cannot start a new key.
    QCOMPARE(extraOf("张三"), QString("{姓名}张三{/}{工资}5,600.50{/}{比例}12.5%{/}{备注}a{\uFF0F}b{/}"));
    QCOMPARE(extraOf("李四"), QString("{姓名}李四{/}{工资}12{/}{比例}50%{/}{备注}'引号'{/}"));
    const QString message = "{姓名}您好: 工资{工资}, 比例{比例}, 备注{备注}{附加消息内容}";
    // Compose swaps each keyword for its value and drops {附加消息内容}. The fullwidth slash reaches the
    // message as stored.
    QCOMPARE(Compose(message, "张三", extraOf("张三")),
             QString("张三您好: 工资5,600.50, 比例12.5%, 备注a{\uFF0F}b"));
    QCOMPARE(Compose(message, "李四", extraOf("李四")), QString("李四您好: 工资12, 比例50%, 备注'引号'"));
    // The keywords come back in column order.
    QCOMPARE(CustomKeywords(extraOf("王五")), QStringList({"{姓名}", "{工资}", "{比例}", "{备注}"}));

    // A blank name is nobody, with or without a directory.
    const CustomPlan byNote = PlanCustom(*book, 4, false, 2, t.db(), QString());
    refused.clear();
    for (const RefusedRow &r : byNote.rows.refused)
        refused << QString::number(r.row) + ": " + r.reason;
    QCOMPARE(refused, QStringList({"4: 没有收信人名称", "6: 没有收信人名称"}));
    QCOMPARE(byNote.rows.slips.size(), 3);

    // A title the stored form would misread stops the plan before anything is planned.
    const auto empty = Workbook::open(path("empty_first.xlsx"));
    // Planning throws TextError instead of returning a plan. The text starts like
    // CustomTitleProblem's refusal.
    try {
        PlanCustom(*empty, 1, false, 2, t.db(), QString());
        QFAIL("an empty first title was taken");
    } catch (const TextError &e) {
        QVERIFY(e.text().startsWith("标题行:第1行第1列不能为空"));
    }
}

void TestCustomStyle::namesakesGetNothing()
{
    // 张三 is two members, 李四 the name of one and the user id of another, 张伟 on two rows: only
    // 王五 is somebody alone.
    TestDatabase t;
    // Two members are named 张三. 李四 is both the name of ls and the user id of another member. 张伟
    // and 王五 appear once each in the directory.
    for (const auto &[id, name] : {std::pair {"zs1", "张三"},
                                   {"zs2", "张三"},
                                   {"ls", "李四"},
                                   {"李四", "李四四"},
                                   {"zw", "张伟"},
                                   {"ww", "王五"}})
        ExecSql(t.db(), "insert into wx_userlist(corpid,userid,name,isdel) values ('corp',?,?,0)",
                {id, name});
    const auto book = Workbook::open(path("custom.xlsx"));
    // With corp "corp", each row is resolved against the directory, and a row is kept only when it
    // names exactly one member who is on no other row.
    const CustomPlan plan = PlanCustom(*book, 1, false, 2, t.db(), "corp");
    QStringList gotKept, gotRefused;
    for (const Payslip &p : plan.rows.slips)
        gotKept << p.name + "->" + p.fxUserId;
    for (const RefusedRow &r : plan.rows.refused)
        gotRefused << QString::number(r.row) + ' ' + r.name + ": " + r.reason;
    QCOMPARE(gotKept, QStringList {"王五->ww"});
    // Each refusal reason names its case: several members, a name that is also an id, or one
    // member on two rows, which refuses both rows.
    QCOMPARE(gotRefused,
             QStringList({"2 张三: 同名: 2位成员名为\"张三\" (zs1, zs2)",
                          "3 李四: 同名: \"李四\"是成员 ls 的名称, 又是成员 李四 的帐号",
                          "4 张伟: 重复: 第4, 6行都是成员 zw (张伟)",
                          "6 张伟: 重复: 第4, 6行都是成员 zw (张伟)"}));
}

void TestCustomStyle::titleWithSpacesIsTheEditorsKeyword()
{
    // The title " 工资 ": the editor offers the keywords of the stored content; the one it offers
    // is the one substituted and the one the "content unused" check looks for.
    TestDatabase t;
    const auto book = Workbook::open(path("spaces.xlsx"));
    // Titles are trimmed, so " 工资 " is listed as 工资.
    QCOMPARE(CustomTitles(*book), QStringList({"姓名", "工资", "备注"}));
    const CustomPlan plan = PlanCustom(*book, 1, false, 2, t.db(), QString());
    QCOMPARE(plan.rows.slips.size(), 2);
    const QString extra = plan.rows.slips.first().text;
    const QStringList offered = CustomKeywords(extra);
    QCOMPARE(offered, QStringList({"{姓名}", "{工资}", "{备注}"}));
    const QString message = offered[0] + "的工资: " + offered[1];
    QCOMPARE(Compose(message, "张三", extra), QString("张三的工资: 5600"));
    MessageFields m;
    m.msgType = int(MessageKind::Text);
    m.content = message;
    // The check is true when the message uses an offered keyword. A message with none, like 您好,
    // leaves the extra content unused.
    QVERIFY(ExtraContentUsed(m, TemplatesOf(m), extra));
    m.content = "您好";
    QVERIFY(!ExtraContentUsed(m, TemplatesOf(m), extra));
    // A cell holding another column's keyword is text: "{c{工资}" goes out as written.
    QCOMPARE(Compose("备注: {备注}", "张三", extra), QString("备注: {c{工资}"));
}

void TestCustomStyle::aSecondRunGivesNobodyASecondCopy()
{
    // The custom guide run twice on one project, the sheet changed in between.
    TestDatabase t;
    for (const auto &[id, name] : {std::pair {"zg", "张刚"}, {"gh", "郭浩"}, {"ww", "王五"}})
        ExecSql(t.db(), "insert into wx_userlist(corpid,userid,name,isdel) values ('corp',?,?,0)",
                {id, name});
    const int project = RecipientStore::createProject(t.db(), "工资");
    // Builds three slips numbered from row 2, whose blocks carry the given amount under {金额}.
    const auto slips = [](const QString &amount) {
        QList<Payslip> list;
        int row = 2;
        for (const auto &[id, name] : {std::pair {"zg", "张刚"}, {"gh", "郭浩"}, {"ww", "王五"}})
            list << Payslip {row++, name, id, name, "{姓名}" + QString(name) + "{/}{金额}" + amount + "{/}"};
        return list;
    };
    WriteOutcome first = WriteRecipients(t.db(), project, "corp", slips("1"));
    // The first run writes all three and has nothing to replace.
    QCOMPARE(first.written, 3);
    QCOMPARE(first.replaced, 0);
    // 郭浩 was sent, 王五 failed; 张刚 was never tried.
    ExecSql(t.db(), "update SendSMS set Status=1 where FxUserId='gh'");
    ExecSql(t.db(), "update SendSMS set Status=2 where FxUserId='ww'");
    // Only 张刚 is still never tried, so his row is replaced. 郭浩 and 王五 are skipped with a reason
    // pointing at 再发一份.
    const WriteOutcome second = WriteRecipients(t.db(), project, "corp", slips("999"));
    QCOMPARE(second.written, 1);
    QCOMPARE(second.replaced, 1);
    QStringList skipped;
    for (const RefusedRow &r : second.skipped)
        skipped << QString::number(r.row) + ' ' + r.name + ": " + r.reason;
    QCOMPARE(skipped,
             QStringList({"3 郭浩: 已有收信人(已发送), 未再添加: 如需再发一份, 请选择\"再发一份\"",
                          "4 王五: 已有收信人(发送失败), 未再添加: 如需再发一份, 请选择\"再发一份\""}));
    // Reads every block of one member in row order and composes {金额}. The result is one amount per
    // row.
    const auto extrasOf = [&](const QString &userId) {
        QStringList extras;
        QSqlQuery q(t.db());
        q.exec("select e.ExcelText from SendSMS s join SendSMS_Content_Excel e on e.uSendSMS=s.Uniqid "
               "where s.FxUserId='"
               + userId + "' order by s.Uniqid");
        while (q.next())
            extras << Compose("{金额}", "", q.value(0).toString());
        return extras;
    };
    // Nobody has two: 张刚 has this run's amount only.
    QCOMPARE(extrasOf("zg"), QStringList {"999"});
    QCOMPARE(extrasOf("gh"), QStringList {"1"});
    QCOMPARE(extrasOf("ww"), QStringList {"1"});
    // Still three content rows, so replacing did not add one.
    QCOMPARE(t.count("select * from SendSMS_Content_Excel"), 3);
    // Rows of one member a faulty earlier run left twice, never tried, become one.
    ExecSql(
        t.db(),
        "insert into SendSMS(uSendProject,Name,FxUserId,PhoneNumber,Status) values (?,'张刚','zg','张刚',0)",
        {project});
    WriteRecipients(t.db(), project, "corp", slips("7"));
    QCOMPARE(extrasOf("zg"), QStringList {"7"});
    QCOMPARE(t.count("select * from SendSMS where FxUserId='zg'"), 1);
    // A deliberate second copy is asked for.
    const WriteOutcome again = WriteRecipients(t.db(), project, "corp", slips("8"), {}, true);
    QCOMPARE(again.written, 3);
    QVERIFY(again.skipped.isEmpty());
    QCOMPARE(extrasOf("gh"), QStringList({"1", "8"}));
    QCOMPARE(extrasOf("zg"), QStringList {"8"});
}

void TestCustomStyle::aValueIsNeverExpandedAgain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("sent");
    // a's value is "{b}", which stays literal even though b is a key.
    QTest::newRow("value holds a later key") << "{a}-{b}"
                                             << "{a}{b}{/}{b}5{/}"
                                             << "{b}-5";
    QTest::newRow("value holds an earlier key") << "{a}-{b}"
                                                << "{a}1{/}{b}x{a}{/}"
                                                << "1-x{a}";
    // Only the complete {b} is replaced, and the stray brace before it stays.
    QTest::newRow("brace before a keyword") << "{c{b}"
                                            << "{b}5{/}"
                                            << "{c5";
    // a's value joins the following text into {xb}, which is not looked up, although xb is a key.
    QTest::newRow("value makes a keyword with the text") << "{{a}b}"
                                                         << "{a}x{/}{xb}no{/}"
                                                         << "{xb}";
    // The block key "{ 工资 }" answers to the trimmed {工资}. The spaced form in the text is left
    // alone.
    QTest::newRow("key with spaces is its trimmed title") << "{工资}/{ 工资 }"
                                                          << "{ 工资 }7{/}"
                                                          << "7/{ 工资 }";
    // When a key appears twice, the first value is used.
    QTest::newRow("first of a key wins") << "{a}"
                                         << "{a}1{/}{a}2{/}"
                                         << "1";
}

void TestCustomStyle::aValueIsNeverExpandedAgain()
{
    QFETCH(QString, text);
    QFETCH(QString, block);
    QFETCH(QString, sent);
    QCOMPARE(Compose(text, "名", block), sent);
}

QTEST_GUILESS_MAIN(TestCustomStyle)
#include "tst_customstyle.moc"
