// Business data imported in bulk on the real TolvServer and PostgreSQL: files read, rows checked one
// by one, every row that passed stored in one transaction.
#include "PgFixture.h"
#include "ServerProcess.h"
#include "console/ConsoleKinds.h"
#include "console/CorpDataImport.h"
#include "console/RemoteHelpers.h"
#include "wecom/WxCorp.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The admin password and the corp id wwimport are used by every server call in this file.
const QString kAdminPassword = QStringLiteral("Adm1n-导入");
const QString kCorp = QStringLiteral("wwimport");
// The agent id passed to alreadyStored and statements; the stored rows are checked against agentid
// 1000002.
constexpr qint64 kAgent = 1000002;

// Builds one 7-field tab line: start, end, tag, title, member id, empty member name, content. The
// apostrophe in the content must come through SQL quoting unchanged. The title defaults to 标题i.
QString Line(int i, const QString &title = QString())
{
    return QStringLiteral("2026-12-01\t2026-12-31 23:59:59\t工资\t%1\tzhangsan\t\t第%2行 it's\n")
        .arg(title.isEmpty() ? QStringLiteral("标题%1").arg(i) : title)
        .arg(i);
}
} // namespace

class TestCorpDataImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void blankLinesMakeOneRowPerBlock();
    void tooManyFieldsNamesTheLine();
    void gb18030FileIsRead();
    void checks_data();
    void checks();
    void longTitleRefusesItsRowOnlyAndTheRestIsOneTransaction();
    void failedRunStoresNothing();

private:
    QString sql(const QString &s) { return m_server.sql(s); }
    ServerProcess m_server;
    // Loaded once in initTestCase and shared by every validate call.
    ImportMembers m_members;
};

void TestCorpDataImport::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty());
    CurrentCorp().CorpId = kCorp;
    // wangwu belongs to another corp, so only 3 members load. lisi and li4 share the name 李四,
    // which makes that name ambiguous.
    sql("insert into dbo.wx_userlist(corpid,userid,name) values ('wwimport','zhangsan','张三'),"
        "('wwimport','lisi','李四'),('wwimport','li4','李四'),('other','wangwu','王五')");
    m_members = CorpDataImport::loadMembers();
    QCOMPARE(m_members.size(), 3);
}

void TestCorpDataImport::cleanupTestCase()
{
    m_server.stop();
}

void TestCorpDataImport::blankLinesMakeOneRowPerBlock()
{
    const auto r = CorpDataImport::parse("甲1\n甲2\n\n\n\n乙\r\n  \n丙\n", CorpDataImport::Separator::Blank,
                                         ConsoleKind::PublicData);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.rows.size(), 3);
    QCOMPARE(r.rows[0].content, QString("甲1\r\n甲2"));
    QCOMPARE(r.rows[2].content, QString("丙"));
    QCOMPARE(r.rows[2].line, 8);
}

void TestCorpDataImport::tooManyFieldsNamesTheLine()
{
    const QString text = "header\n" + Line(1) + "a\tb\tc\td\te\tf\tg\th\n";
    const auto r = CorpDataImport::parse(text, CorpDataImport::Separator::Tab, ConsoleKind::PersonalData);
    QCOMPARE(r.error, QString("格式错误，请检查数据文件. 第 3 行"));
    QCOMPARE(r.rows.size(), 1);
    // A file holding only a header yields the no-data error.
    QCOMPARE(CorpDataImport::parse("header\n", CorpDataImport::Separator::Tab, ConsoleKind::EventData).error,
             QString("处理失败,数据文件没有任何数据."));
}

void TestCorpDataImport::gb18030FileIsRead()
{
    QStringEncoder gb("GB18030");
    const QByteArray bytes = gb.encode(QString("标题\n2026-12-01\t\t标签\t标题\t\t\t内容€"));
    // GB18030 bytes are decoded back to the same text, including "€".
    QCOMPARE(CorpDataImport::decode(bytes), QString("标题\n2026-12-01\t\t标签\t标题\t\t\t内容€"));
    // A UTF-8 byte-order mark is dropped from the decoded text.
    QCOMPARE(CorpDataImport::decode(QByteArray("\xef\xbb\xbf") + QString("内容").toUtf8()), QString("内容"));
}

void TestCorpDataImport::checks_data()
{
    // Each case gives one data line and the message validate must return, where empty means the
    // line passes. A non-empty userId is the id validate must fill in.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("userId");
    const int personal = ConsoleKind::PersonalData;
    const int event = ConsoleKind::EventData;
    QTest::newRow("no start") << personal << "\t\tt\t\tzhangsan\t\tc"
                              << "\"有效开始时间\"不能为空."
                              << "";
    QTest::newRow("bad start") << personal << "2026-13-01\t\tt\t\tzhangsan\t\tc"
                               << "\"有效开始时间\" 日期格式不正确."
                               << "";
    QTest::newRow("bad end") << personal << "2026-12-01\tx\tt\t\tzhangsan\t\tc"
                             << "\"有效结束时间\" 日期格式不正确."
                             << "";
    // A tag made only of spaces counts as empty.
    QTest::newRow("no tag") << personal << "2026-12-01\t\t \t\tzhangsan\t\tc"
                            << "\"交互标签\"不能为空."
                            << "";
    // 25 characters is one over the 24-character limit.
    QTest::newRow("long tag") << personal << "2026-12-01\t\t" + QString(25, 'k') + "\t\tzhangsan\t\tc"
                              << "\"交互标签\"超过 24 个字符."
                              << "";
    QTest::newRow("no member") << personal << "2026-12-01\t\tt\t\t\t\tc"
                               << "\"数据归属ID(成员ID)或数据归属(成员姓名)\" 不能同时为空."
                               << "";
    // Event data may have no member; personal data may not.
    QTest::newRow("event without member") << event << "2026-12-01\t\tt\t\t\t\tc"
                                          << ""
                                          << "";
    // wangwu exists only in another corp, so it is unknown here.
    QTest::newRow("unknown id") << personal << "2026-12-01\t\tt\t\twangwu\t\tc"
                                << "\"数据归属ID(成员ID)\" wangwu 不存在."
                                << "";
    QTest::newRow("name fills the id") << personal << "2026-12-01\t\tt\t\t\t张三\tc"
                                       << ""
                                       << "zhangsan";
    // 李四 names two members and is refused even for event data, where a member is optional.
    QTest::newRow("name of two") << event << "2026-12-01\t\tt\t\t\t李四\tc"
                                 << "\"数据归属(成员姓名)\" 李四 不止一位成员,请填写成员ID."
                                 << "";
    // The member is resolved before the empty content is reported.
    QTest::newRow("no content") << personal << "2026-12-01\t\tt\t\tzhangsan\t\t"
                                << "\"消息内容\"不能为空."
                                << "zhangsan";
}

void TestCorpDataImport::checks()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    QFETCH(QString, error);
    QFETCH(QString, userId);
    // The "h\n" is prepended because the first line is read as the header.
    auto read = CorpDataImport::parse("h\n" + line, CorpDataImport::Separator::Tab, kind);
    QCOMPARE(read.rows.size(), 1);
    QCOMPARE(CorpDataImport::validate(read.rows[0], kind, m_members), error);
    if (!userId.isEmpty())
        QCOMPARE(read.rows[0].userId, userId);
}

void TestCorpDataImport::longTitleRefusesItsRowOnlyAndTheRestIsOneTransaction()
{
    sql("delete from dbo.corpdata");
    QString text = "header\n";
    for (int i = 1; i <= 1200; ++i)
        text += Line(i, i == 600 ? QString(255, QChar(0x6807)) : QString());
    QTemporaryDir dir;
    QFile f(dir.filePath("工资.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    auto read =
        CorpDataImport::readFile(f.fileName(), CorpDataImport::Separator::Tab, ConsoleKind::PersonalData);
    QVERIFY(read.error.isEmpty());
    QCOMPARE(read.rows.size(), 1200);
    QStringList refused;
    for (ImportRow &r : read.rows)
        if (!CorpDataImport::validate(r, ConsoleKind::PersonalData, m_members).isEmpty())
            refused << QString::number(r.line) + ": " + r.error;
    QCOMPARE(refused, QStringList {"601: \"标题\"超过 254 个字符."});
    // The table was emptied above, so none of these rows are stored yet.
    QCOMPARE(CorpDataImport::alreadyStored(read.rows, ConsoleKind::PersonalData, kAgent), qint64(0));
    const QStringList batches = CorpDataImport::statements(read.rows, ConsoleKind::PersonalData, kAgent, 0);
    QList<int> sizes;
    // Each row adds one server-timestamp call, so counting those calls gives the rows in a batch.
    // 1199 valid rows split as 500+500+199, which shows the refused row is left out.
    for (const QString &s : batches)
        sizes << int(s.count("dbo.unix_timestamp()"));
    QCOMPARE(sizes, QList<int>({500, 500, 199}));
    const qint64 before = sql("select dbo.unix_timestamp()").toLongLong();
    QVERIFY(CorpDataImport::run(batches));
    QCOMPARE(
        sql("select count(*) from dbo.corpdata where corpid='wwimport' and datatag=7820 and agentid=1000002 "
            "and userid='zhangsan' and keyword='工资'"),
        QString("1199"));
    // The apostrophe in the content reaches the database intact.
    QCOMPARE(sql("select content from dbo.corpdata where title='标题1200'"), QString("第1200行 it's"));
    // Stamped by the server's clock.
    QVERIFY(sql("select min(createtime) from dbo.corpdata").toLongLong() >= before);
    // The same file again: every row that passed is already there.
    QCOMPARE(CorpDataImport::alreadyStored(read.rows, ConsoleKind::PersonalData, kAgent), qint64(1199));
}

void TestCorpDataImport::failedRunStoresNothing()
{
    // 700 valid rows make two batches: 500 and 200.
    sql("delete from dbo.corpdata");
    QList<ImportRow> rows;
    for (int i = 0; i < 700; ++i) {
        auto read =
            CorpDataImport::parse("h\n" + Line(i), CorpDataImport::Separator::Tab, ConsoleKind::PersonalData);
        QVERIFY(CorpDataImport::validate(read.rows[0], ConsoleKind::PersonalData, m_members).isEmpty());
        rows << read.rows[0];
    }
    QStringList batches = CorpDataImport::statements(rows, ConsoleKind::PersonalData, kAgent, 0);
    QCOMPARE(batches.size(), 2);
    // The second batch fails on the server: the first is not kept either.
    batches[1].replace("dbo.unix_timestamp()", "'x'::bigint");
    bool threw = false;
    try {
        CorpDataImport::run(batches);
    } catch (const std::exception &) {
        threw = true;
    }
    QVERIFY(threw);
    // No rows at all means the first batch was rolled back as well, because all batches run in one
    // transaction.
    QCOMPARE(sql("select count(*) from dbo.corpdata"), QString("0"));
}

QTEST_GUILESS_MAIN(TestCorpDataImport)
#include "tst_corpdataimport.moc"
