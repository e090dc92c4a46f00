#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "guides/AttachmentGuide.h"
#include "messaging/RecipientStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace AttachmentGuide;

class TestAttachmentGuide : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void collectingFiles();
    void replaceOrAppendOnThePendingList();
    void memberSourceClearsOnlyTheUntried();
    void shortNamesWithSeveralFilesAreAsked();

private:
    QString makeFile(const QString &name, qint64 size = 10)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(QByteArray(size, 'x'));
        return f.fileName();
    }
    static void addMember(const QSqlDatabase &db, const QString &userId, const QString &name)
    {
        ExecSql(db, "insert into wx_userlist(corpid,userid,name,isdel) values ('corp',?,?,0)",
                {userId, name});
    }
    static void fillTree(const QSqlDatabase &db, const QStringList &names)
    {
        ExecSql(db, "create table if not exists Temp_SendSMS(Name nvarchar(200))");
        ExecSql(db, "delete from Temp_SendSMS");
        for (const QString &n : names)
            ExecSql(db, "insert into Temp_SendSMS(Name) values (?)", {n});
    }
    QTemporaryDir m_dir;
};

void TestAttachmentGuide::rules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("matching"); // the rules under which the file is the name's
    const QList<int> none;
    QTest::newRow("exact") << "张三.pdf"
                           << "张三" << QList<int> {Equal, Contains, ContainedIn, Starts, Ends};
    QTest::newRow("case and spaces") << " Zhang San .PDF"
                                     << "zhang san "
                                     << QList<int> {Equal, Contains, ContainedIn, Starts, Ends};
    QTest::newRow("name inside") << "2026年1月 张三 工资单.pdf"
                                 << "张三" << QList<int> {Contains, NotContainedIn};
    QTest::newRow("name first") << "张三_2026年1月.pdf"
                                << "张三" << QList<int> {Contains, NotContainedIn, Starts};
    QTest::newRow("name last") << "工资单-ZHANGSAN.pdf"
                               << "ZhangSan" << QList<int> {Contains, NotContainedIn, Ends};
    QTest::newRow("longer name") << "张三丰.pdf"
                                 << "张三" << QList<int> {Contains, NotContainedIn, Starts};
    QTest::newRow("part of the name") << "张.jpg"
                                      << "张三" << QList<int> {NotContains, ContainedIn};
    QTest::newRow("someone else") << "李四.pdf"
                                  << "张三" << QList<int> {NotContains, NotContainedIn};
    QTest::newRow("only the last extension goes") << "张三.工资.pdf"
                                                  << "张三" << QList<int> {Contains, NotContainedIn, Starts};
    QTest::newRow("no name matches nothing") << "张三.pdf"
                                             << "  " << none;
}

void TestAttachmentGuide::rules()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QList<int>, matching);
    QList<int> got;
    for (int rule = Equal; rule <= Ends; ++rule)
        if (Matches(rule, file, name))
            got << rule;
    QCOMPARE(got, matching);
}

void TestAttachmentGuide::collectingFiles()
{
    QVERIFY(m_dir.isValid());
    const QString small = makeFile("小.pdf", 1536);
    const QString large = makeFile("大 File.PDF", 1258292);
    QStringList missing;
    const QList<FileEntry> files =
        CollectFiles({small, m_dir.filePath("缺.pdf"), large, m_dir.path()}, &missing);
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[0].name, QString("小.pdf"));
    QCOMPARE(SizeText(files[0].size), QString("1.50KB"));
    QCOMPARE(SizeText(files[1].size), QString("1.20MB"));
    // Not there, or a folder: left out and named, never a negative size.
    QCOMPARE(missing, QStringList({m_dir.filePath("缺.pdf"), m_dir.path()}));

    QTemporaryDir folder;
    QDir(folder.path()).mkdir("子目录");
    for (const QString name : {"b.pdf", "a.pdf", ".隐藏.pdf", "x<file>y.pdf"}) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList names;
    for (const FileEntry &f : FolderFiles(folder.path()))
        names << f.name;
    QCOMPARE(names, QStringList({"a.pdf", "b.pdf"}));
}

void TestAttachmentGuide::replaceOrAppendOnThePendingList()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    QVERIFY(m_dir.isValid());
    const QList<FileEntry> files = CollectFiles(
        {makeFile("张三.pdf"), makeFile("李四.pdf"), makeFile("张三.jpg"), makeFile("赵六.pdf")}, nullptr);
    const int project = RecipientStore::createProject(t.db(), "附件");
    const int zhang = RecipientStore::addRecipient(t.db(), project, "张三", "", "", "旧内容");
    const int li = RecipientStore::addRecipient(t.db(), project, "李四", "", "", "");
    const int failed = RecipientStore::addRecipient(t.db(), project, "王五", "", "", "");
    RecipientStore::addRecipient(t.db(), project, "赵六", "", "", "");
    RecipientStore::addRecipient(t.db(), project, " 赵六", "", "", "");
    ExecSql(t.db(), "update SendSMS set Status=2 where Uniqid=?", {failed});
    const auto extra = [&](int id) { return RecipientStore::extraContent(t.db(), id); };
    const auto tag = [&](int i) { return "<file>" + files[i].path + "</file>"; };

    Options o;
    o.source = 0;
    o.append = true;
    Plan plan = PlanAttachments(t.db(), project, "corp", files, o);
    // Only the recipients never tried are the pending list; two 赵六 cannot tell whose file it is.
    QCOMPARE(plan.without, QStringList());
    QCOMPARE(plan.refused.size(), 2);
    QCOMPARE(plan.refused[0].reason, QString("同名: 待发列表中有多位收信人名为\"赵六\""));
    Result r = WriteAttachments(t.db(), project, plan, files, o);
    QCOMPARE(r.written, 2);
    QCOMPARE(r.added, 0);
    QCOMPARE(extra(zhang), "旧内容\r\n" + tag(0) + "\r\n" + tag(2));
    // Nothing before: no line break in front.
    QCOMPARE(extra(li), tag(1));
    QCOMPARE(extra(failed), QString());

    o.append = false;
    o.picture = true;
    plan = PlanAttachments(t.db(), project, "corp", files, o);
    int calls = 0;
    r = WriteAttachments(t.db(), project, plan, files, o, [&](int done, int) { return ++calls, done < 1; });
    QVERIFY(r.stopped);
    QCOMPARE(r.written, 1);
    QCOMPARE(extra(zhang), "<image>" + files[0].path + "</image>\r\n<image>" + files[2].path + "</image>");
    // Stopped before it: kept as it was.
    QCOMPARE(extra(li), tag(1));
}

void TestAttachmentGuide::memberSourceClearsOnlyTheUntried()
{
    TestDatabase t;
    QVERIFY(m_dir.isValid());
    addMember(t.db(), "zs", "张三");
    addMember(t.db(), "w1", "王强");
    addMember(t.db(), "w2", "王强");
    addMember(t.db(), "ls", "李四");
    const QList<FileEntry> files = CollectFiles({makeFile("张三.pdf"), makeFile("王强.pdf")}, nullptr);
    const int project = RecipientStore::createProject(t.db(), "附件");
    const int untried = RecipientStore::addRecipient(t.db(), project, "旧", "", "", "x");
    const int sent = RecipientStore::addRecipient(t.db(), project, "已发", "", "", "y");
    ExecSql(t.db(), "update SendSMS set Status=1 where Uniqid=?", {sent});
    fillTree(t.db(), {"${DEPT}总部", "张三", "王强", "王强", "李四"});

    Options o;
    o.source = 1;
    const Plan plan = PlanAttachments(t.db(), project, "corp", files, o);
    QCOMPARE(plan.toClear, QStringList {"旧"});
    QCOMPARE(plan.without, QStringList {"李四"});
    QCOMPARE(plan.refused.size(), 1);
    QCOMPARE(plan.refused[0].reason, QString("同名: 2位成员名为\"王强\" (w1, w2)"));
    const Result r = WriteAttachments(t.db(), project, plan, files, o);
    QCOMPARE(r.cleared, 1);
    QCOMPARE(r.added, 1);
    QCOMPARE(t.count("select * from SendSMS where Uniqid=" + QString::number(untried)), 0);
    QCOMPARE(t.count("select * from SendSMS_Content_Excel where uSendSMS=" + QString::number(untried)), 0);
    QCOMPARE(RecipientStore::extraContent(t.db(), sent), QString("y"));
    QCOMPARE(t.scalar("select group_concat(s.Name||'/'||s.FxUserId||'/'||e.ExcelText) from SendSMS s join "
                      "SendSMS_Content_Excel e on e.uSendSMS=s.Uniqid where s.Status=0")
                 .toString(),
             "张三/zs/<file>" + files[0].path + "</file>");
}

void TestAttachmentGuide::shortNamesWithSeveralFilesAreAsked()
{
    TestDatabase t;
    QVERIFY(m_dir.isValid());
    const QList<FileEntry> files =
        CollectFiles({makeFile("张三.pdf"), makeFile("张伟.pdf"), makeFile("欧阳娜娜.pdf")}, nullptr);
    const int project = RecipientStore::createProject(t.db(), "附件");
    RecipientStore::addRecipient(t.db(), project, "张", "", "", "");
    RecipientStore::addRecipient(t.db(), project, "欧阳娜娜", "", "", "");
    Options o;
    o.source = 0;
    o.rule = Contains;
    Plan plan = PlanAttachments(t.db(), project, "corp", files, o);
    QVERIFY(plan.askSeveral);
    QCOMPARE(ShareCounts(plan), QStringList({"张: 2个文件", "欧阳娜娜: 1个文件"}));
    // Equality wants the whole name: nothing to ask.
    o.rule = Equal;
    plan = PlanAttachments(t.db(), project, "corp", files, o);
    QVERIFY(!plan.askSeveral);
    QCOMPARE(ShareCounts(plan), QStringList({"欧阳娜娜: 1个文件"}));
    QCOMPARE(plan.without, QStringList {"张"});
}

QTEST_GUILESS_MAIN(TestAttachmentGuide)
#include "tst_attachmentguide.moc"
