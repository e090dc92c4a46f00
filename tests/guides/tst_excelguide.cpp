/*
 * Tests the ExcelGuide core against workbooks that a Python script writes once into a temporary
 * directory, with a fresh TestDatabase for each test that needs one. The fieldText and preview
 * tests check how a row's chosen columns become one text. The other tests cover PlanPayslips,
 * which matches each sheet row to a directory member and refuses rows it cannot pin to exactly one
 * member, and WritePayslips, which stores the planned texts. They also cover the extra-content
 * keyword, CheckNames and Distribute, which matches rows to pending recipients or to the member
 * tree. Members go into wx_userlist under corp id 'corp', the id these tests pass to PlanPayslips
 * and Distribute.
 */
#include "PythonFixture.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "guides/ExcelGuideCore.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientStore.h"
#include "workbook/Workbook.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace ExcelGuide;

class TestExcelGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldText_data();
    void fieldText();
    void headerAndPreview();
    void payslipRowsAndNamesakes_data();
    void payslipRowsAndNamesakes();
    void payslipNamesByTheOneRule_data();
    void payslipNamesByTheOneRule();
    void runningTwiceReplacesTheRowsNeverTried();
    void keywordWhereTheKindAllows_data();
    void keywordWhereTheKindAllows();
    void stopKeepsWhatWasWritten();
    void emptyNamesFailTheCheck();
    void distributionFromThePendingList();
    void distributionFromTheMemberTree();
    void distributionByTheOneRuleAndEachMemberOnce();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Inserts a live member (isdel 0) under corp 'corp'. Lookups made with another corp id would
    // not see it.
    static void addMember(const QSqlDatabase &db, const QString &userId, const QString &name)
    {
        ExecSql(db, "insert into wx_userlist(corpid,userid,name,isdel) values ('corp',?,?,0)",
                {userId, name});
    }
    // Directory where the cell "Lily" is ambiguous: it is bwang's name, and it also matches lily's
    // user id when compared without case. 张三 belongs to two members, zs1 and zs2. 王五 and Lily Chen
    // each have a single owner.
    static void addNamesakes(const QSqlDatabase &db)
    {
        for (const auto &[id, name] : {std::pair {"lily", "Lily Chen"},
                                       {"bwang", "Lily"},
                                       {"zs1", "张三"},
                                       {"zs2", "张三"},
                                       {"ww", "王五"}})
            addMember(db, id, name);
    }
    // Formats each refusal as "row name: reason" so a whole list can be compared in one QCOMPARE.
    // A recipient refused without a sheet row shows as row 0, as in
    // distributionFromThePendingList.
    static QStringList RowsAndReasons(const QList<RefusedRow> &refused)
    {
        QStringList out;
        for (const RefusedRow &r : refused)
            out << QString::number(r.row) + ' ' + r.name + ": " + r.reason;
        return out;
    }
    // Holds the fixture workbooks for every test function. It is filled once in initTestCase and
    // removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestExcelGuide::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // RunPythonFixture returns an error text, which is empty on success. A failed script stops the
    // whole test case here, before any test opens a workbook.
    const QString failure = RunPythonFixture(QFINDTESTDATA("make_payslips.py"), m_dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestExcelGuide::fieldText_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("dropZero");
    QTest::addColumn<int>("digits"); // -1: the decimals box unchecked
    QTest::addColumn<QStringList>("values"); // value, format pairs of the fields A and B
    QTest::addColumn<QString>("text");

    // Both fields use the general format, so the style rows below differ only in how title, value
    // and separator are laid out.
    const QStringList plain {"x", "G/通用格式", "y", "G/通用格式"};
    QTest::newRow("style 0") << 0 << ";" << false << -1 << plain << "A:x;B:y;";
    QTest::newRow("style 1") << 1 << "." << false << -1 << plain << "<A>:x.<B>:y.";
    QTest::newRow("style 2") << 2 << "/" << false << -1 << plain << "[A]:x/[B]:y/";
    QTest::newRow("style 3") << 3 << "#" << false << -1 << plain << "Ax#By#";
    // With style 4 the title is left out, and the separator "<换行>" becomes "\r\n" after each
    // value.
    QTest::newRow("style 4 line break") << 4 << "<换行>" << false << -1 << plain << "x\r\ny\r\n";
    // Style 5 puts a space before each value and writes the separator once, at the end, not after
    // each field.
    QTest::newRow("style 5 separator once") << 5 << "<BR>" << false << -1 << plain << " x y<BR>";
    QTest::newRow("style 6 custom") << 6 << ";" << false << -1 << plain << "{A}x{/}{B}y{/}";
    // With dropZero, "0" shown as 0.00 and an empty cell are both skipped, so nothing is left and
    // the text is empty.
    QTest::newRow("zero and empty dropped")
        << 0 << ";" << true << -1 << QStringList {"0", "0.00", "", "@"} << "";
    // Unchecked, the zero stays and the empty field still prints its title and separator.
    QTest::newRow("zero kept unchecked")
        << 0 << ";" << false << -1 << QStringList {"0", "0", "", "@"} << "A:0;B:;";
    // A percentage format keeps its own decimals even with the decimals box at 2: 0.125 in 0.00%
    // gives 12.50%, and 0.5 in 0% gives 50%.
    QTest::newRow("percentage with its own decimals")
        << 0 << ";" << false << 2 << QStringList {"0.125", "0.00%", "0.5", "0%"} << "A:12.50%;B:50%;";
    // The currency sign from the format is kept, and the box's 2 decimals win over the format's: 7
    // in 0.0 gives 7.00.
    QTest::newRow("currency") << 0 << ";" << false << 2 << QStringList {"12", "￥#,##0.00", "7", "0.0"}
                              << "A:￥12.00;B:7.00;";
    // Under the general format, 1.5 is padded to 1.500 while the whole number 15 is left as 15.
    QTest::newRow("decimals on a number without a format sign")
        << 0 << ";" << false << 3 << QStringList {"1.5", "G/通用格式", "15", "G/通用格式"} << "A:1.500;B:15;";
    // -5 keeps its sign as 0.00 shows it. With dropZero, "-0" counts as zero, so field B
    // disappears entirely.
    QTest::newRow("negative as the sheet shows it, a negative zero dropped")
        << 0 << ";" << true << 2 << QStringList {"-5", "0.00", "-0", "0.00"} << "A:-5.00;";
    // 100000.5 comes out as written, while 100000 gets two decimals.
    QTest::newRow("five zeros before the point are not numeric")
        << 0 << ";" << false << 2 << QStringList {"100000.5", "0.00", "100000", "0.00"}
        << "A:100000.5;B:100000.00;";
}

void TestExcelGuide::fieldText()
{
    QFETCH(int, style);
    QFETCH(QString, separator);
    QFETCH(bool, dropZero);
    QFETCH(int, digits);
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    FieldOptions o;
    o.style = style;
    o.separator = separator;
    o.dropZero = dropZero;
    // A digits value of -1 means the decimals box is unchecked. digits is still clamped to 0 so
    // the option never carries a negative count.
    o.fixDigits = digits >= 0;
    o.digits = qMax(digits, 0);
    // Field A takes values[0] and values[1] as its value and format; field B takes values[2] and
    // values[3].
    QCOMPARE(FieldsText({{"A", values[0], values[1]}, {"B", values[2], values[3]}}, o), text);
}

void TestExcelGuide::headerAndPreview()
{
    const auto book = Workbook::open(path("payslips.xls"));
    // Reads the sheet name and the titles of the header row of the workbook's sheet.
    const SheetHeader h = ReadHeader(*book);
    QCOMPARE(h.sheetName, QString("工资"));
    QCOMPARE(h.titles, QStringList({"姓名", "工号", "基本工资", "绩效", "扣款", "实发"}));
    FieldOptions o;
    o.separator = "<换行>";
    o.fixDigits = true;
    o.dropZero = true;
    // Columns are counted from 1: 1 姓名, 4 绩效, 5 扣款, 6 实发. 扣款 is missing from the expected text
    // because dropZero removes it in the previewed row. 实发 shows grouping and two decimals
    // (5,600.50).
    QCOMPARE(PreviewText(h, {1, 4, 5, 6}, o), QString("姓名:张三\r\n绩效:12.50%\r\n实发:5,600.50\r\n"));
}

void TestExcelGuide::payslipRowsAndNamesakes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("nameColumn");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("userIds");
    QTest::addColumn<QStringList>("refused");
    // The .xlsx and .xls fixtures hold the same rows, so both must give the same plan.
    for (const char *file : {"payslips.xlsx", "payslips.xls"}) {
        // Two rows for 张伟 and two members named 赵六: none of them gets a payslip.
        // A row of blanks names nobody.
        QTest::addRow("%s by name", file)
            << QString(file) << 1 << QStringList {"张三", "李四"} << QStringList {"zhangsan", "lisi"}
            << QStringList {"张伟", "张伟", "赵六", "   "};
        // By user id each gets their own, namesakes or not; an id the directory lacks gets nothing.
        QTest::addRow("%s by user id", file)
            << QString(file) << 2 << QStringList {"zhangsan", "zw1", "zw2", "zl", "lisi"}
            << QStringList {"zhangsan", "zw1", "zw2", "zl", "lisi"} << QStringList {"blank"};
    }
}

void TestExcelGuide::payslipRowsAndNamesakes()
{
    QFETCH(QString, file);
    QFETCH(int, nameColumn);
    QFETCH(QStringList, names);
    QFETCH(QStringList, userIds);
    QFETCH(QStringList, refused);
    TestDatabase t;
    QVERIFY(t.isOpen());
    // Two members share 张伟 and two share 赵六, so a lookup by either name finds two members.
    for (const auto &[id, name] : {std::pair {"zhangsan", "张三"},
                                   {"zw1", "张伟"},
                                   {"zw2", "张伟"},
                                   {"zl", "赵六"},
                                   {"zl2", "赵六"},
                                   {"lisi", "李四"}})
        addMember(t.db(), id, name);
    const auto book = Workbook::open(path(file));
    FieldOptions o;
    o.separator = "<换行>";
    // Columns 1, 2 and 6 form the text. Name lookups use corp 'corp', the corp of the members
    // added above.
    const PayslipPlan plan = PlanPayslips(*book, nameColumn, {1, 2, 6}, o, t.db(), "corp");
    QStringList refusedNames;
    for (const RefusedRow &r : plan.refused)
        refusedNames << r.name;
    // Refusals keep sheet order, and each refused row is listed on its own.
    QCOMPARE(refusedNames, refused);
    const int project = RecipientStore::createProject(t.db(), "工资");
    // WritePayslips returns how many payslips it stored, one for each planned slip.
    QCOMPARE(WritePayslips(t.db(), project, plan.slips), int(names.size()));

    QSqlQuery q(t.db());
    // Ordering by Uniqid yields the rows in the order they were written, which follows the sheet.
    QVERIFY(q.exec(
        "select s.Name,s.FxUserId,e.ExcelText,s.PhoneNumber from SendSMS s join SendSMS_Content_Excel e "
        "on e.uSendSMS=s.Uniqid order by s.Uniqid"));
    QStringList gotNames, gotIds;
    while (q.next()) {
        gotNames << q.value(3).toString();
        gotIds << q.value(1).toString();
        if (q.value(0).toString() == "张三")
            QCOMPARE(q.value(2).toString(), QString("姓名:张三\r\n工号:zhangsan\r\n实发:5600.5\r\n"));
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotIds, userIds);
}

void TestExcelGuide::payslipNamesByTheOneRule_data()
{
    QTest::addColumn<QString>("file");
    // Each slip is given as "row userid". Rows are sheet rows, so the first data row is 2.
    QTest::addColumn<QStringList>("slips"); // row, user id
    QTest::addColumn<QStringList>("refused"); // row, name: reason
    QTest::addColumn<int>("stopRow");
    QTest::addColumn<int>("rowsAfterStop");
    // In names.xlsx, row 3 "lily " finds only lily, and row 5 王五 finds only ww. Row 2 "Lily" hits
    // bwang's name and lily's id, and row 4 hits two members named 张三.
    QTest::newRow("a name of one and the id of another; a name of two")
        << "names.xlsx" << QStringList {"3 lily", "5 ww"}
        << QStringList {"2 Lily: 同名: \"Lily\"是成员 bwang 的名称, 又是成员 lily 的帐号",
                        "4 张三: 同名: 2位成员名为\"张三\" (zs1, zs2)"}
        << 6 << 2;
    // In dupes.xlsx, 王五 and WW both resolve to ww, and Lily Chen and LILY both resolve to lily.
    // Every such row is refused, so none of those members gets a payslip, and no stop is reported.
    QTest::newRow("rows of one member however spelled; no member")
        << "dupes.xlsx" << QStringList {}
        << QStringList {"2 王五: 重复: 第2, 3行都是成员 ww (王五)", "3 WW: 重复: 第2, 3行都是成员 ww (王五)",
                        "4 Lily Chen: 重复: 第4, 5行都是成员 lily (Lily Chen)",
                        "5 LILY: 重复: 第4, 5行都是成员 lily (Lily Chen)",
                        "6 钱八: 通讯录中没有名称或帐号为\"钱八\"的成员"}
        << 0 << 0;
}

void TestExcelGuide::payslipNamesByTheOneRule()
{
    QFETCH(QString, file);
    QFETCH(QStringList, slips);
    QFETCH(QStringList, refused);
    QFETCH(int, stopRow);
    QFETCH(int, rowsAfterStop);
    TestDatabase t;
    addNamesakes(t.db());
    const auto book = Workbook::open(path(file));
    // Reads names from column 1 and puts columns 1 and 2 into the text, with default field
    // options.
    const PayslipPlan plan = PlanPayslips(*book, 1, {1, 2}, {}, t.db(), "corp");
    QStringList got;
    for (const Payslip &p : plan.slips)
        got << QString::number(p.row) + ' ' + p.fxUserId;
    QCOMPARE(got, slips);
    QCOMPARE(RowsAndReasons(plan.refused), refused);
    QCOMPARE(plan.stopRow, stopRow);
    QCOMPARE(plan.rowsAfterStop, rowsAfterStop);
    // StopText is empty exactly when no rows follow the stop row.
    QCOMPARE(StopText(plan.stopRow, 1, plan.rowsAfterStop).isEmpty(), rowsAfterStop == 0);
}

void TestExcelGuide::runningTwiceReplacesTheRowsNeverTried()
{
    TestDatabase t;
    const auto book = Workbook::open(path("payslips.xlsx"));
    const int project = RecipientStore::createProject(t.db(), "工资");
    // Nobody gets a second row: the second run's texts replace the first's, never tried.
    for (int run = 0; run < 2; ++run)
        WritePayslips(t.db(), project, PlanPayslips(*book, 2, {1, 6}, {}, t.db(), QString()).slips);
    // Six rows after two runs of six: the second run replaced the first run's rows instead of
    // adding to them.
    QCOMPARE(t.scalar("select count(*) from SendSMS").toInt(), 6);
    QCOMPARE(t.scalar("select count(*) from SendSMS_Content_Excel").toInt(), 6);

    // The current text message gets the keyword once, saved.
    MessageFields m;
    m.content = "您好";
    // SaveMessage returns the saved message, and StoreCurrentMessage makes it the project's
    // current one. AppendExtraKeyword works on that current message.
    StoreCurrentMessage(t.db(), project, SaveMessage(t.db(), project, m));
    QVERIFY(AppendExtraKeyword(t.db(), project).appended);
    QVERIFY(!AppendExtraKeyword(t.db(), project).appended);
    QCOMPARE(t.scalar("select ContentText from SendSMS_Content").toString(), QString("您好{附加消息内容}"));
}

void TestExcelGuide::keywordWhereTheKindAllows_data()
{
    // kind is stored as the message's msgType. For kind 3, imageType selects how the picture is
    // given.
    QTest::addColumn<int>("kind"); // -1: no message
    QTest::addColumn<int>("imageType");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("saved"); // the content afterwards
    QTest::addColumn<QString>("refusal"); // a piece of why not; "" when it carries it
    const QString k = "{附加消息内容}";
    QTest::newRow("text") << 0 << 0 << "请查收，{收信人名称}"
                          << "请查收，{收信人名称}" + k << "";
    QTest::newRow("news body") << 1 << 0 << "通知"
                               << "通知" + k << "";
    QTest::newRow("article") << 2 << 0 << "<p>工资</p>"
                             << "<p>工资</p>" + k << "";
    QTest::newRow("one given picture") << 3 << 1 << "见图"
                                       << "见图" + k << "";
    // When the picture is drawn from the text and the content is empty, nothing is appended and no
    // refusal is given.
    QTest::newRow("a picture drawn from the text") << 3 << 0 << ""
                                                   << ""
                                                   << "";
    QTest::newRow("guide pictures") << 3 << 2 << ""
                                    << ""
                                    << "向导图片消息";
    QTest::newRow("files") << 4 << 0 << ""
                           << ""
                           << "文件消息";
    // A 795-character text gets no keyword. The refusal reports its current length.
    QTest::newRow("a full text") << 0 << 0 << QString(795, 'x') << QString(795, 'x') << "已有795字";
    QTest::newRow("no message") << -1 << 0 << ""
                                << ""
                                << "没有消息";
}

void TestExcelGuide::keywordWhereTheKindAllows()
{
    QFETCH(int, kind);
    QFETCH(int, imageType);
    QFETCH(QString, content);
    QFETCH(QString, saved);
    QFETCH(QString, refusal);
    TestDatabase t;
    const int project = RecipientStore::createProject(t.db(), "工资");
    if (kind >= 0) {
        MessageFields m;
        m.msgType = kind;
        m.imageType = imageType;
        m.content = content;
        StoreCurrentMessage(t.db(), project, SaveMessage(t.db(), project, m));
    }
    const KeywordAppend r = AppendExtraKeyword(t.db(), project);
    // The keyword counts as appended exactly when the stored content changed.
    QCOMPARE(r.appended, saved != content);
    // contains("") is always true, so the next line pins that a refusal is empty exactly when none
    // is expected.
    QVERIFY2(r.refusal.contains(refusal), qPrintable(r.refusal));
    QCOMPARE(r.refusal.isEmpty(), refusal.isEmpty());
    if (kind >= 0)
        QCOMPARE(t.scalar("select ContentText from SendSMS_Content").toString(), saved);
}

void TestExcelGuide::stopKeepsWhatWasWritten()
{
    TestDatabase t;
    const auto book = Workbook::open(path("payslips.xlsx"));
    const int project = RecipientStore::createProject(t.db(), "工资");
    const auto slips = PlanPayslips(*book, 2, {1, 6}, {}, t.db(), QString()).slips;
    // The callback receives a count and lets writing go on while it returns true. With n < 2 the
    // run ends after two payslips, and those two stay stored in both tables.
    QCOMPARE(WritePayslips(t.db(), project, slips, [](int n) { return n < 2; }), 2);
    QCOMPARE(t.scalar("select count(*) from SendSMS").toInt(), 2);
    QCOMPARE(t.scalar("select count(*) from SendSMS_Content_Excel").toInt(), 2);
}

void TestExcelGuide::emptyNamesFailTheCheck()
{
    const auto book = Workbook::open(path("payslips.xlsx"));
    // Starts at -1 so the comparison below shows that CheckNames always writes the count.
    int errors = -1;
    // Column 7 has no title and no values: every row of the check reports an empty name.
    QCOMPARE(CheckNames(*book, 7, &errors), QStringList(5, QString()));
    QCOMPARE(errors, 5);
    // A clean name column gives an empty list and resets the count to 0.
    QVERIFY(CheckNames(*book, 1, &errors).isEmpty());
    QCOMPARE(errors, 0);
}

void TestExcelGuide::distributionFromThePendingList()
{
    TestDatabase t;
    for (const auto &[id, name] : {std::pair {"zw1", "张伟"}, {"zw2", "张伟"}})
        addMember(t.db(), id, name);
    const int project = RecipientStore::createProject(t.db(), "通知");
    // The fifth argument is the recipient's existing extra content, which text() reads back. 张三丰
    // and 钱八 start with content so the test can check whether they kept it.
    const int zhang = RecipientStore::addRecipient(t.db(), project, "张三", "", "", "");
    const int wei1 = RecipientStore::addRecipient(t.db(), project, "张伟", "zw1", "", "");
    const int wei2 = RecipientStore::addRecipient(t.db(), project, "张伟", "zw2", "", "");
    const int feng = RecipientStore::addRecipient(t.db(), project, "张三丰", "", "", "旧内容");
    const int nobody = RecipientStore::addRecipient(t.db(), project, "钱八", "", "", "保留");
    const auto book = Workbook::open(path("payslips.xlsx"));
    const auto text = [&](int id) { return RecipientStore::extraContent(t.db(), id); };

    DistributionOptions o;
    // Source 0 distributes to the project's pending recipients, keyed here by sheet column 1
    // (names) with columns 2 and 6 as the text.
    o.source = 0;
    o.keyColumn = 1;
    o.columns = {2, 6};
    DistributionResult r = Distribute(*book, o, t.db(), project, "corp");
    // Default field options give "title:value;" for each column.
    QCOMPARE(text(zhang), QString("工号:zhangsan;实发:5600.5;"));
    // Two recipients named 张伟 with no user-id rows: nobody gets both 张伟 rows.
    QCOMPARE(text(wei1), QString());
    QCOMPARE(text(wei2), QString());
    // The two 张伟 rows name two members; the two recipients are told why they got nothing.
    QCOMPARE(RowsAndReasons(r.refused),
             QStringList({"3 张伟: 同名: 2位成员名为\"张伟\" (zw1, zw2)",
                          "4 张伟: 同名: 2位成员名为\"张伟\" (zw1, zw2)",
                          "0 张伟: 同名: 2位成员名为\"张伟\" (zw1, zw2)"}));
    // The stop point is reported as in PlanPayslips: row 8, with two rows after it.
    QCOMPARE(r.stopRow, 8);
    QCOMPARE(r.rowsAfterStop, 2);
    // Under the default rule, 张三丰 does not match the cell 张三. Unmatched recipients keep their old
    // content.
    QCOMPARE(text(feng), QString("旧内容"));
    QCOMPARE(text(nobody), QString("保留"));

    // Keyed by user id, each namesake gets their own row; append mode adds to what was there.
    o.keyColumn = 2;
    o.append = true;
    r = Distribute(*book, o, t.db(), project, "corp");
    QCOMPARE(text(wei1), QString("工号:zw1;实发:4100;"));
    QCOMPARE(text(wei2), QString("工号:zw2;实发:4200;"));
    QVERIFY(r.refused.isEmpty());

    // 包含(反向): the recipient's name contains the cell.
    o.keyColumn = 1;
    o.append = false;
    // Rule 3 matches a recipient whose name contains the cell, so 张三丰 takes the 张三 row. Append is
    // off, so 旧内容 is replaced.
    o.rule = 3;
    Distribute(*book, o, t.db(), project, "corp");
    QCOMPARE(text(feng), QString("工号:zhangsan;实发:5600.5;"));
    // Replacing content updates the recipient's existing row in SendSMS_Content_Excel instead of
    // adding a second one.
    QCOMPARE(t.scalar("select count(*) from SendSMS_Content_Excel where uSendSMS=" + QString::number(feng))
                 .toInt(),
             1);
}

void TestExcelGuide::distributionFromTheMemberTree()
{
    TestDatabase t;
    addMember(t.db(), "lisi", "李四");
    const int project = RecipientStore::createProject(t.db(), "通知");
    // Source 1 reads names from Temp_SendSMS. Entries prefixed "${DEPT}" are departments, and the
    // others are members listed under them.
    ExecSql(t.db(), "create table if not exists Temp_SendSMS(Name nvarchar(200))");
    for (const QString name : {"${DEPT}财务部", "李四", "周九"})
        ExecSql(t.db(), "insert into Temp_SendSMS(Name) values (?)", {name});
    const auto book = Workbook::open(path("payslips.xls"));
    DistributionOptions o;
    o.source = 1;
    o.restriction = 0;
    o.keyColumn = 1;
    o.columns = {6};
    o.fields.style = 4;
    int calls = 0;
    // The progress callback's second argument is a total. The test expects two calls and returns
    // true only for a total of 2.
    const DistributionResult r = Distribute(*book, o, t.db(), project, "corp", [&](int, int total) {
        ++calls;
        return total == 2;
    });
    QCOMPARE(calls, 2);
    // 李四 matched and was added with the member's user id; 周九 matched nothing and was not added.
    QCOMPARE(r.added, 1);
    QCOMPARE(t.scalar("select group_concat(Name||'/'||FxUserId) from SendSMS").toString(),
             QString("李四/lisi"));
    // Style 4 with the default separator leaves only the value followed by ";".
    QCOMPARE(t.scalar("select ExcelText from SendSMS_Content_Excel").toString(), QString("7000;"));
    // No pending name appears twice, so DuplicatePendingName returns an empty string.
    QCOMPARE(DuplicatePendingName(t.db(), project), QString());
}

void TestExcelGuide::distributionByTheOneRuleAndEachMemberOnce()
{
    TestDatabase t;
    addNamesakes(t.db());
    addMember(t.db(), "lisi", "李四");
    const int project = RecipientStore::createProject(t.db(), "通知");
    ExecSql(t.db(), "create table if not exists Temp_SendSMS(Name nvarchar(200))");
    // 李四 stands under two departments.
    for (const QString name : {"${DEPT}财务部", "Lily Chen", "Lily", "李四", "${DEPT}销售部", "李四"})
        ExecSql(t.db(), "insert into Temp_SendSMS(Name) values (?)", {name});
    DistributionOptions o;
    o.source = 1;
    o.restriction = 2;
    o.keyColumn = 1;
    o.columns = {2};
    o.fields.style = 4;
    o.append = true;
    // Only column 2 goes into the text, and style 4 reduces it to "2;". Distribute applies the
    // same one-member rule as PlanPayslips.
    const DistributionResult r = Distribute(*Workbook::open(path("names.xlsx")), o, t.db(), project, "corp");
    // "lily " is Lily Chen's; "Lily" is nobody's: the name of bwang and the id of lily.
    QCOMPARE(t.scalar("select group_concat(s.Name||'/'||s.FxUserId||'/'||e.ExcelText) from SendSMS s join "
                      "SendSMS_Content_Excel e on e.uSendSMS=s.Uniqid")
                 .toString(),
             QString("Lily Chen/lily/2;"));
    // Only the first two refusals are compared. They carry the same wording that PlanPayslips
    // gives for these rows.
    QCOMPARE(RowsAndReasons(r.refused).mid(0, 2),
             QStringList({"2 Lily: 同名: \"Lily\"是成员 bwang 的名称, 又是成员 lily 的帐号",
                          "4 张三: 同名: 2位成员名为\"张三\" (zs1, zs2)"}));

    // Appending once more: a member of two departments gets its rows once.
    o.keyColumn = 1;
    const auto book = Workbook::open(path("payslips.xls"));
    o.columns = {6};
    Distribute(*book, o, t.db(), project, "corp");
    // Appending payslips.xls adds 李四's row to the text once, although he stands under two
    // departments.
    QCOMPARE(t.scalar("select e.ExcelText from SendSMS s join SendSMS_Content_Excel e on e.uSendSMS=s.Uniqid "
                      "where s.Name='李四'")
                 .toString(),
             QString("7000;"));
}

QTEST_GUILESS_MAIN(TestExcelGuide)
#include "tst_excelguide.moc"
