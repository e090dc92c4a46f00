#include "PythonFixture.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "guides/CustomStyle.h"
#include "link/TextError.h"
#include "messaging/Keywords.h"
#include "messaging/RecipientStore.h"
#include "workbook/Workbook.h"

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
    QTest::newRow("unchecked") << "5600.5"
                               << "#,##0.00" << -1 << false << "5600.5";
    QTest::newRow("decimal value") << "5600.5"
                                   << "G/通用格式" << 2 << false << "5600.50";
    QTest::newRow("decimal format") << "12"
                                    << "0.00" << 1 << false << "12.0";
    QTest::newRow("integer format keeps whole") << "12"
                                                << "#,##0" << 2 << false << "12";
    QTest::newRow("percentage") << "0.125"
                                << "0.0%" << 2 << false << "12.5%";
    QTest::newRow("percentage no decimals") << "0.5"
                                            << "0%" << 2 << false << "50%";
    QTest::newRow("yuan") << "12"
                          << "\uFFE5#,##0" << 2 << false << "\uFFE512.00";
    QTest::newRow("negative stays") << "-5.5"
                                    << "0.00" << 2 << false << "-5.5";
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
    QCOMPARE(CustomValue(value, format, digits >= 0, qMax(digits, 0), isText), shown);
}

void TestCustomStyle::rowsBecomeKeywordsOfTheirRecipient()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    const auto book = Workbook::open(path("custom.xlsx"));
    QCOMPARE(CustomTitles(*book), QStringList({"姓名", "工资", "比例", "备注"}));
    const CustomPlan plan = PlanCustom(*book, 1, true, 2, t.db(), QString());
    // Without a directory, rows of one trimmed name are the namesakes.
    QStringList refused;
    for (const RefusedRow &r : plan.rows.refused)
        refused << QString::number(r.row) + ' ' + r.name;
    QCOMPARE(refused, QStringList({"4 张伟", "6 张伟"}));
    QCOMPARE(plan.rows.stopRow, 7);
    QCOMPARE(plan.escaped, QStringList {"第2行 备注"});
    const int project = RecipientStore::createProject(t.db(), "工资");
    QCOMPARE(WritePayslips(t.db(), project, plan.rows.slips), 3);

    const auto extraOf = [&](const QString &name) {
        return t
            .scalar("select e.ExcelText from SendSMS s join SendSMS_Content_Excel e on e.uSendSMS=s.Uniqid "
                    "where s.Name='"
                    + name + "'")
            .toString();
    };
    // Every column, the name's own included, in order; "{/}" in a value cannot start a new key.
    QCOMPARE(extraOf("张三"), QString("{姓名}张三{/}{工资}5600.50{/}{比例}12.5%{/}{备注}a{\uFF0F}b{/}"));
    QCOMPARE(extraOf("李四"), QString("{姓名}李四{/}{工资}12{/}{比例}50%{/}{备注}'引号'{/}"));
    const QString message = "{姓名}您好: 工资{工资}, 比例{比例}, 备注{备注}{附加消息内容}";
    QCOMPARE(Compose(message, "张三", extraOf("张三")),
             QString("张三您好: 工资5600.50, 比例12.5%, 备注a{\uFF0F}b"));
    QCOMPARE(Compose(message, "李四", extraOf("李四")), QString("李四您好: 工资12, 比例50%, 备注'引号'"));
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
    for (const auto &[id, name] : {std::pair {"zs1", "张三"},
                                   {"zs2", "张三"},
                                   {"ls", "李四"},
                                   {"李四", "李四四"},
                                   {"zw", "张伟"},
                                   {"ww", "王五"}})
        ExecSql(t.db(), "insert into wx_userlist(corpid,userid,name,isdel) values ('corp',?,?,0)",
                {id, name});
    const auto book = Workbook::open(path("custom.xlsx"));
    const CustomPlan plan = PlanCustom(*book, 1, false, 2, t.db(), "corp");
    QStringList gotKept, gotRefused;
    for (const Payslip &p : plan.rows.slips)
        gotKept << p.name + "->" + p.fxUserId;
    for (const RefusedRow &r : plan.rows.refused)
        gotRefused << QString::number(r.row) + ' ' + r.name + ": " + r.reason;
    QCOMPARE(gotKept, QStringList {"王五->ww"});
    QCOMPARE(gotRefused,
             QStringList({"2 张三: 同名: 2位成员名为\"张三\" (zs1, zs2)",
                          "3 李四: 同名: \"李四\"是成员 ls 的名称, 又是成员 李四 的帐号",
                          "4 张伟: 重复: 第4, 6行都是成员 zw (张伟)",
                          "6 张伟: 重复: 第4, 6行都是成员 zw (张伟)"}));
}

QTEST_GUILESS_MAIN(TestCustomStyle)
#include "tst_customstyle.moc"
