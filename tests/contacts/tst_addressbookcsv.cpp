// Address-book CSV: 1,000 awkward contacts out and back in UTF-8 and GBK, header mapping, stop.
#include "TestDatabase.h"
#include "contacts/AddressBookCsv.h"
#include "data/Csv.h"
#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
// Reads the thirteen text columns of every contact in Uniqid order, so two databases compare equal
// only when they hold the same values in the same order.
QList<QStringList> Contacts(const TestDatabase &t)
{
    QList<QStringList> out;
    QSqlQuery q(t.db());
    q.exec(
        "select Name,Aliasname,Gender,EmailAddress,CountryRegion,StateProvince,City,Post,Company,Department,"
        "office,Tel,Password from AddressBook order by Uniqid");
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 13; ++i)
            row << q.value(i).toString();
        out << row;
    }
    return out;
}
} // namespace

class TestAddressBookCsv : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void headerMapping();
    void stopKeepsWhatWentIn();
    void emptyRowsSkippedNamelessRowsRefused();
};

void TestAddressBookCsv::roundTrip_data()
{
    QTest::addColumn<int>("encoding");
    QTest::newRow("utf-8 with bom") << int(CsvEncoding::Utf8Bom);
    QTest::newRow("gbk") << int(CsvEncoding::Gbk);
}

void TestAddressBookCsv::roundTrip()
{
    QFETCH(int, encoding);
    TestDatabase source;
    // Each of the 1,000 rows carries values CSV must quote or preserve: quotes and a comma in the
    // alias, a comma in the company, CRLF and LF in the department, an emoji in two of every three
    // offices, spaces around the telephone.
    InTransaction(source.db(), [&] {
        for (int i = 0; i < 1000; ++i)
            ExecSql(
                source.db(),
                "insert into AddressBook (Name,Aliasname,Gender,EmailAddress,Company,Department,office,Tel,"
                "Password) values (?,?,?,?,?,?,?,?,?)",
                {QString("张三%1").arg(i), QString("O'Brien, \"Bob\" %1").arg(i), i % 2 ? "男" : "女",
                 QString("1380000%1").arg(i, 4, 10, QChar('0')), "销售部,华东", "第一行\r\n第二行\n第三行",
                 i % 3 ? QString("😀 %1").arg(i) : QString(), " 前后空格 ", QString()});
    });
    // Indexes 0 up to the field count minus one select every field for export.
    QList<int> all;
    for (int i = 0; i < AddressFields().size(); ++i)
        all << i;
    const QByteArray bytes = EncodeCsv(AddressBookCsv(source.db()).exportText(all), CsvEncoding(encoding));
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), encoding == int(CsvEncoding::Utf8Bom));

    TestDatabase target;
    const QList<QStringList> lines = ParseCsv(bytes);
    // One header line plus 1,000 records: the quoted line breaks do not split records.
    QCOMPARE(lines.size(), 1001);
    const AddressBookCsv::ImportResult r =
        AddressBookCsv(target.db()).import(lines, AddressBookCsv::mapHeader(lines.first()));
    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.imported, 1000);
    QCOMPARE(Contacts(target), Contacts(source));
}

void TestAddressBookCsv::headerMapping()
{
    QStringList ignored;
    const QList<int> mapping = AddressBookCsv::mapHeader({"名称", "工号", "手机号码", "名称"}, &ignored);
    // The later "名称" takes the field.
    QCOMPARE(mapping, QList<int>({-1, -1, 3, 0}));
    // 工号 names no field, so it maps to -1 and is reported as ignored; the first 名称 is -1 because
    // the later one took the field.
    QCOMPARE(ignored, QStringList({"工号"}));
    TestDatabase t;
    const AddressBookCsv::ImportResult r = AddressBookCsv(t.db()).import(
        {{"名称", "工号", "手机号码", "名称"}, {"旧名", "A1", "13800000000", "李四"}, {"x", "y"}}, mapping);
    QCOMPARE(r.imported, 1);
    // The name comes from column 3, not from 旧名 in column 0, and the address from column 2.
    QCOMPARE(Contacts(t).first().mid(0, 4), QStringList({"李四", "", "", "13800000000"}));
    QCOMPARE(r.refused, QList<int>({3})); // a short line leaves its name empty: refused
}

void TestAddressBookCsv::stopKeepsWhatWentIn()
{
    TestDatabase t;
    QList<QStringList> lines {{"名称"}};
    for (int i = 0; i < 10; ++i)
        lines << QStringList {QString("联系人%1").arg(i)};
    const AddressBookCsv::ImportResult r =
        AddressBookCsv(t.db()).import(lines, {0}, [](int done) { return done == 4; });
    QVERIFY(r.stopped);
    QCOMPARE(r.imported, 4);
    QCOMPARE(t.count("select * from AddressBook"), 4);
}

void TestAddressBookCsv::emptyRowsSkippedNamelessRowsRefused()
{
    TestDatabase t;
    // As Excel leaves them: rows of bare commas inside the used range, and a row someone cleared
    // but for its telephone; a blank line and a short last line.
    const QByteArray file(
        "名称,手机号码,电话\r\n\r\n张三,138,\r\n,,\r\n , ,\r\n,139,0571\r\n李四,140,\r\n王五");
    const CsvTable lines = ReadCsv(file);
    const AddressBookCsv::ImportResult r =
        AddressBookCsv(t.db()).import(lines, AddressBookCsv::mapHeader(lines.rows.first()));
    QCOMPARE(r.imported, 3);
    QCOMPARE(r.skipped, 2);
    QCOMPARE(r.refused, QList<int>({6}));
    QVERIFY(r.error.isEmpty());
    QCOMPARE(t.count("select * from AddressBook"), 3);
    QCOMPARE(t.count("select * from AddressBook where Name=''"), 0);
    // The short last line leaves its missing fields empty.
    QCOMPARE(t.count("select * from AddressBook where Name='王五' and EmailAddress='' and Tel=''"), 1);
    const QString summary = AddressBookCsv::summary(r);
    QVERIFY2(summary.contains("3 条记录") && summary.contains("跳过 2") && summary.contains("第 6 行"),
             qPrintable(summary));
    // Without a column for the name nothing can go in.
    const AddressBookCsv::ImportResult none = AddressBookCsv(t.db()).import(lines, {-1, 3, 11});
    QCOMPARE(none.imported, 0);
    QVERIFY(!none.error.isEmpty());
}

QTEST_MAIN(TestAddressBookCsv)
#include "tst_addressbookcsv.moc"
