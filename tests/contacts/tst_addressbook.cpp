// The local address book: pages, prefix search, groups, merge, passwords, the contact dialog, and
// the window as a picker of recipients.
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "contacts/AddressBookStore.h"
#include "contacts/ui/TfrmAddressBook.h"
#include "contacts/ui/TfrmAddressbookGuide.h"
#include "data/Csv.h"
#include "data/SqlHelpers.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStringEncoder>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Builds a contact from the three values these tests vary: name in slot 0, address in slot 3 and
// company in slot 8 of the thirteen values, with every other slot empty.
AddressContact Contact(const QString &name, const QString &address, const QString &company = QString())
{
    AddressContact c;
    c.values = {name, "", "", address, "", "", "", "", company, "", "", "", ""};
    return c;
}
} // namespace

class TestAddressBook : public QObject
{
    Q_OBJECT
private slots:
    void pagesSearchAndGroups();
    void mergeKeepsTheFirstOfEachAddress();
    void mergeComparesAddressesWithoutCase();
    void passwordsOfTheChosenClasses();
    void windowAsAPicker();
    void guideMapsColumnsNamedByTheirCaption();
    void guideImportsMappedColumnsAndExportsChosenFields();
    void guideReadsTheEncodingItShows();
};

void TestAddressBook::pagesSearchAndGroups()
{
    TestDatabase t;
    AddressBookStore book(t.db());
    InTransaction(t.db(), [&] {
        // Odd i go to 甲公司 and even i to 乙公司, so 59 of the 118 fall to 甲公司; each address is 1380000
        // followed by i padded to four digits.
        for (int i = 0; i < 118; ++i)
            book.save(Contact(QString("联系人%1").arg(i), QString("1380000%1").arg(i, 4, 10, QChar('0')),
                              i % 2 ? "甲公司" : "乙公司"));
        book.save(Contact("张三", "zhangsan", "甲公司"));
        // The address holds % and _, the SQL LIKE wildcards, so the searches below can tell a
        // literal match from a pattern match.
        book.save(Contact("李三", "100%_ok", "丙公司"));
    });
    AddressQuery all;
    QCOMPARE(book.count(all), 120);
    // Pages count from 1: at 50 a page, pages 1 and 2 hold 100 contacts and page 3 the remaining
    // 120 − 100 = 20.
    QCOMPARE(book.page(all, 3, 50).size(), 20);
    AddressQuery q;
    q.keyword = "张";
    QCOMPARE(book.count(q), 1);
    q.keyword = "三";
    QCOMPARE(book.count(q), 0); // a prefix, not a part
    q.keyword = "100%";
    QCOMPARE(book.count(q), 1); // matched literally in the address
    // Were % a wildcard, 1% would match every generated address starting with 1; a count of 0
    // shows the keyword is taken literally as a prefix.
    q.keyword = "1%";
    QCOMPARE(book.count(q), 0);
    AddressQuery group;
    group.group = AddressQuery::Group::Company;
    // Each distinct company appears once, in code-point order (丙 U+4E19, 乙 U+4E59, 甲 U+7532), not
    // in the order the contacts were saved.
    QCOMPARE(book.groupValues(group.group), QStringList({"丙公司", "乙公司", "甲公司"}));
    group.groupValues = {"甲公司"};
    // The 59 odd-numbered contacts plus 张三 give 60.
    QCOMPARE(book.count(group), 60);
    group.groupValues.clear();
    // With a group chosen but no value selected, the query matches nobody rather than everyone.
    QCOMPARE(book.count(group), 0);
}

void TestAddressBook::mergeKeepsTheFirstOfEachAddress()
{
    TestDatabase t;
    AddressBookStore book(t.db());
    // Two addresses repeat, exactly (a1) or up to surrounding spaces (" a2" and "a2 "), and two
    // contacts share the empty address.
    for (const auto &[name, address] : QList<QPair<QString, QString>> {
             {"甲", "a1"}, {"乙", " a2"}, {"丙", "a1"}, {"丁", "a2 "}, {"戊", ""}, {"己", ""}})
        book.save(Contact(name, address));
    ExecSql(t.db(), "delete from AddressBook where Name='甲' and 0");
    // Three rows go: 丙 repeats 甲's a1, 丁 repeats 乙's a2 once trimmed, and 己 repeats 戊's empty
    // address; the earliest of each keeps its place.
    QCOMPARE(book.mergeDuplicates(), 3);
    const QList<AddressContact> left = book.page(AddressQuery(), 1, 50);
    QCOMPARE(left.size(), 3);
    QCOMPARE(left.at(0).name(), QString("甲"));
    QCOMPARE(left.at(1).name(), QString("乙"));
    QCOMPARE(left.at(1).address(), QString("a2")); // trimmed
    QCOMPARE(left.at(2).name(), QString("戊"));
    // 丙 and 丁 were saved before 戊 and are removed, so 戊 is the third row left and gets id 3 from
    // that position.
    QCOMPARE(left.at(2).id, 3); // renumbered
    // The table keeps its id column: a new contact gets the next id.
    QCOMPARE(book.save(Contact("庚", "a9")), 4);
    // AddressBook_tmp is left holding six rows, one for each contact saved before the merge.
    QCOMPARE(t.count("select * from AddressBook_tmp"), 6);
}

void TestAddressBook::mergeComparesAddressesWithoutCase()
{
    TestDatabase t;
    AddressBookStore book(t.db());
    for (const auto &[name, address] : QList<QPair<QString, QString>> {
             {"甲", "Li.Lei@Example.com"}, {"乙", "li.lei@example.com "}, {"丙", "x"}})
        book.save(Contact(name, address));
    // Only 乙 goes: its address equals 甲's once the trailing space is trimmed and case is ignored;
    // 丙's x is unique.
    QCOMPARE(book.mergeDuplicates(), 1);
    const QList<AddressContact> left = book.page(AddressQuery(), 1, 50);
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0).name(), QString("甲"));
    QCOMPARE(left.at(1).name(), QString("丙"));
}

void TestAddressBook::passwordsOfTheChosenClasses()
{
    TestDatabase t;
    AddressBookStore book(t.db());
    const int id = book.save(Contact("甲", "a"));
    book.save(Contact("乙", "b"));
    // Of the four class flags after the length only the first is set, and the check below finds
    // each of the 12 characters a digit.
    const QHash<int, QString> one = book.generatePasswords({id}, 12, true, false, false, false);
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.value(id).size(), 12);
    QVERIFY(std::all_of(one.value(id).cbegin(), one.value(id).cend(), [](QChar c) { return c.isDigit(); }));
    QCOMPARE(book.contact(id).values.last(), one.value(id));
    // An empty id list covers every contact, so both 甲 and 乙 get a password.
    QCOMPARE(book.generatePasswords({}, 8, true, true, true, false).size(), 2);
    book.clearPasswords({id});
    QVERIFY(book.contact(id).values.last().isEmpty());
}

void TestAddressBook::windowAsAPicker()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    // Prompts raised by the window and dialog go to this scripted prompt, which checks them
    // against the expect calls until it is uninstalled at the end.
    Prompt::setInstance(&prompt);
    AddressBookStore book(t.db());
    const QStringList companies {"华东销售部", "研发中心", "财务部"};
    InTransaction(t.db(), [&] {
        for (int i = 0; i < 120; ++i) {
            AddressContact c = Contact(QString("员工%1").arg(i + 1),
                                       QString("1390000%1").arg(i, 4, 10, QChar('0')), companies.at(i % 3));
            c.values[7] = i % 2 ? "经理" : "专员";
            c.values[11] = "021-6000" + QString::number(i);
            book.save(c);
        }
    });
    TfrmAddressBook window(t.db(), TfrmAddressBook::Mode::Picker);
    window.show();
    QCOMPARE(window.model()->rowCount(), 120);
    auto *list = window.findChild<QTreeView *>("_ListView");
    // Rows 1 and 4 hold 员工2 and 员工5, that is i = 1 and i = 4, with addresses 13900000001 and
    // 13900000004.
    list->selectionModel()->select(list->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->selectionModel()->select(list->model()->index(4, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.addToPicker();
    QCOMPARE(window.picked(), QStringList({"员工2\t13900000001", "员工5\t13900000004"}));
    SaveScreenshot(&window, "TfrmAddressBook");
    // Paging at 50: three pages; next on the last does nothing.
    auto *size = window.findChild<QSpinBox *>("_Pagecount");
    size->setValue(50);
    window.search();
    window.nextPage();
    window.nextPage();
    window.nextPage();
    QCOMPARE(window.page(), 3);
    QCOMPARE(window.model()->rowCount(), 20);
    // The contact dialog refuses an empty name and stays open.
    TfrmAddressbookedit dialog(Contact("", ""), &window);
    // The expectation is set before saveClick because the warning is raised inside that call.
    prompt.expect(ScriptedPrompt::Kind::Warning, "名称不能为空,请重新输入.");
    dialog.saveClick();
    QCOMPARE(dialog.result(), 0);
    QVERIFY(prompt.done());
    Prompt::setInstance(nullptr);
}

void TestAddressBook::guideMapsColumnsNamedByTheirCaption()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    const QString in = t.folder().path() + "/in.csv";
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF手机号码,名称,备注\r\n13800000001,张三,x\r\n");
    f.close();
    TfrmAddressbookGuide guide(t.db(), TfrmAddressbookGuide::Direction::Import);
    guide.setFileName(in);
    // The first nextClick reads the file and fills the mapping list with one row per column; the
    // second one imports.
    guide.nextClick();
    const QTreeWidget *list = guide.mappingList();
    // Text column 1 shows the field a column maps to: captions that name a field are mapped and
    // checked, while 备注 names none and stays blank and unchecked.
    QCOMPARE(list->topLevelItem(0)->text(1), QString("手机号码"));
    QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked);
    QCOMPARE(list->topLevelItem(1)->text(1), QString("名称"));
    QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Checked);
    QCOMPARE(list->topLevelItem(2)->text(1), QString());
    QCOMPARE(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
    prompt.expect(ScriptedPrompt::Kind::Information, "导入完成,共成功导入1 条记录");
    guide.nextClick();
    QCOMPARE(t.scalar("select EmailAddress from AddressBook where Name='张三'").toString(),
             QString("13800000001"));
    QVERIFY(prompt.done());
    Prompt::setInstance(nullptr);
}

void TestAddressBook::guideImportsMappedColumnsAndExportsChosenFields()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    const QString in = t.folder().path() + "/in.csv";
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Four columns with a quoted name that holds a comma and an apostrophe.
    f.write("\xEF\xBB\xBF旧名,备注,号码,姓名\r\n甲,x,1001,\"O'Brien, Jr\"\r\n乙,y,1002,李四\r\n");
    f.close();
    TfrmAddressbookGuide guide(t.db(), TfrmAddressbookGuide::Direction::Import);
    guide.setFileName(in);
    guide.nextClick();
    QCOMPARE(guide.mappingList()->topLevelItemCount(), 4);
    // mapRow(row, field, checked): 旧名 goes to field 0 (名称) and 号码 to field 3, the address.
    guide.mapRow(0, 0, true);
    guide.mapRow(2, 3, true);
    guide.mapRow(3, 0, true); // the later mapping to 名称 wins
    QCOMPARE(guide.mappingList()->topLevelItem(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(guide.mappingList()->topLevelItem(0)->text(1), QString());
    guide.show();
    SaveScreenshot(&guide, "TfrmAddressbookGuide");
    prompt.expect(ScriptedPrompt::Kind::Information, "导入完成,共成功导入2 条记录");
    guide.nextClick();
    QCOMPARE(guide.imported(), 2);
    QCOMPARE(t.scalar("select Name from AddressBook where EmailAddress='1001'").toString(),
             QString("O'Brien, Jr"));

    const QString out = t.folder().path() + "/out.csv";
    TfrmAddressbookGuide exporter(t.db(), TfrmAddressbookGuide::Direction::Export);
    exporter.setFileName(out);
    exporter.nextClick();
    prompt.expect(ScriptedPrompt::Kind::Warning, "请选择输出的字段");
    exporter.nextClick();
    // Fields 0 and 11 are 名称 and 电话, the two captions the header of the written file must show.
    exporter.checkExportField(0, true);
    exporter.checkExportField(11, true);
    exporter.setGbk(true);
    prompt.expectQuestion("成功导出文件完成", false);
    exporter.nextClick();
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = ParseCsv(written.readAll());
    QCOMPARE(rows.value(0), QStringList({"名称", "电话"}));
    // O'Brien, Jr comes first with an empty telephone, since no imported column was mapped to
    // field 11.
    QCOMPARE(rows.value(1), QStringList({"O'Brien, Jr", ""}));
    QVERIFY(prompt.done());
    Prompt::setInstance(nullptr);
}

void TestAddressBook::guideReadsTheEncodingItShows()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        const QString path = t.folder().path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    };
    QStringEncoder gbk("GB18030");
    // The file is encoded as GB18030; after the header come a record with a bare quote inside an
    // unquoted value, an all-empty row, a row with no name and a complete row.
    const QString gbkFile =
        write("gbk.csv", gbk.encode(QString("名称,公司\r\n周九,北京\"华为\r\n,\r\n,深圳\r\n李四,上海\r\n")));
    TfrmAddressbookGuide guide(t.db(), TfrmAddressbookGuide::Direction::Import);
    guide.setFileName(gbkFile);
    // Chosen as UTF-8, the GBK file is refused on the file step with the line it fails on.
    guide.setReadCharset(CsvCharset::Utf8);
    prompt.expect(ScriptedPrompt::Kind::Warning, "第 1 行");
    guide.nextClick();
    QCOMPARE(guide.mappingList()->topLevelItemCount(), 0);
    guide.setReadCharset(CsvCharset::Auto);
    guide.nextClick();
    QVERIFY2(guide.readInfo().contains("GB18030"), qPrintable(guide.readInfo()));
    // Row 1 is the 公司 column; text column 2 shows its value from the first record, bare quote
    // kept.
    QCOMPARE(guide.mappingList()->topLevelItem(1)->text(2), QString("北京\"华为")); // the first record
    guide.mapRow(0, 0, true);
    guide.mapRow(1, 8, true);
    prompt.expect(ScriptedPrompt::Kind::Warning,
                  "共成功导入2 条记录，跳过 1 个空行，拒绝 1 行 (没有名称: 第 4 行)");
    guide.nextClick();
    QCOMPARE(guide.imported(), 2);
    QCOMPARE(t.scalar("select Company from AddressBook where Name='周九'").toString(), QString("北京\"华为"));

    // A file that ends inside quotes imports nothing.
    TfrmAddressbookGuide again(t.db(), TfrmAddressbookGuide::Direction::Import);
    again.setFileName(write("open.csv", "名称\n甲\n\"乙\n丙\n"));
    prompt.expect(ScriptedPrompt::Kind::Warning, "第 3 行开始的带引号的值");
    again.nextClick();
    QCOMPARE(again.mappingList()->topLevelItemCount(), 0);
    QVERIFY(prompt.done());
    Prompt::setInstance(nullptr);
}

// QTEST_MAIN supplies main() and the application object the widgets need.
QTEST_MAIN(TestAddressBook)
#include "tst_addressbook.moc"
