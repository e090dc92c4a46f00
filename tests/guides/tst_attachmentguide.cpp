#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "guides/AttachmentGuide.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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
    void folderTakesOnlyRegularFilesInside();
    void pathsAreStoredAndUsedExactly();
    void picturesAreCheckedByContentAndSize();
    void aFileIsAttachedOnce();
    void aSecondMemberRunGivesNobodyASecondCopy();

private:
    // Writes size bytes of 'x' into the shared temporary folder and returns the path, or an empty
    // string if the file cannot be opened.
    QString makeFile(const QString &name, qint64 size = 10)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(QByteArray(size, 'x'));
        return f.fileName();
    }
    // Inserts an active member (isdel=0) under the corp id "corp", the same id that the tests pass
    // to PlanAttachments.
    static void addMember(const QSqlDatabase &db, const QString &userId, const QString &name)
    {
        ExecSql(db, "insert into wx_userlist(corpid,userid,name,isdel) values ('corp',?,?,0)",
                {userId, name});
    }
    // Rebuilds Temp_SendSMS with the given names. The member-source tests read their member list
    // from this table.
    static void fillTree(const QSqlDatabase &db, const QStringList &names)
    {
        ExecSql(db, "create table if not exists Temp_SendSMS(Name nvarchar(200))");
        ExecSql(db, "delete from Temp_SendSMS");
        for (const QString &n : names)
            ExecSql(db, "insert into Temp_SendSMS(Name) values (?)", {n});
    }
    // This folder is shared by every test in the object, so files made by makeFile in one test
    // stay there for later ones.
    QTemporaryDir m_dir;
};

void TestAttachmentGuide::rules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("matching"); // the rules under which the file is the name's
    const QList<int> none;
    // An exact name satisfies every positive rule at once.
    QTest::newRow("exact") << "张三.pdf"
                           << "张三" << QList<int> {Equal, Contains, ContainedIn, Starts, Ends};
    // Case, surrounding spaces and the extension are ignored, so these two still match under all
    // five rules.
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
    // Only the last extension is removed, so the name still carries ".工资" and counts as starting
    // with the name rather than equal to it.
    QTest::newRow("only the last extension goes") << "张三.工资.pdf"
                                                  << "张三" << QList<int> {Contains, NotContainedIn, Starts};
    // A name that is only spaces matches nothing, not even Contains.
    QTest::newRow("no name matches nothing") << "张三.pdf"
                                             << "  " << none;
}

void TestAttachmentGuide::rules()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QList<int>, matching);
    QList<int> got;
    // The loop assumes the rule values run consecutively from Equal to Ends, so the expected lists
    // must follow that order.
    for (int rule = Equal; rule <= Ends; ++rule)
        if (Matches(rule, file, name))
            got << rule;
    QCOMPARE(got, matching);
}

void TestAttachmentGuide::collectingFiles()
{
    QVERIFY(m_dir.isValid());
    // 1536 bytes is 1536/1024, shown as "1.50KB". 1258292 bytes is about 1.2000 times 1048576,
    // shown as "1.20MB".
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
    // FolderFiles drops the subfolder, the hidden file and the name containing angle brackets, and
    // returns the rest sorted by name.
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
    // This name differs only by a leading space. Because matching ignores outer spaces, it is
    // indistinguishable from the row above, which is why the plan refuses them.
    RecipientStore::addRecipient(t.db(), project, " 赵六", "", "", "");
    // Status 2 marks this recipient as tried, so it is excluded from the pending list and also
    // left out of plan.without.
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
    // In append mode both files for this recipient follow the old content, in file-list order and
    // separated by CRLF. r.written counts recipients, not files.
    QCOMPARE(extra(zhang), "旧内容\r\n" + tag(0) + "\r\n" + tag(2));
    // Nothing before: no line break in front.
    QCOMPARE(extra(li), tag(1));
    QCOMPARE(extra(failed), QString());

    o.append = false;
    o.picture = true;
    plan = PlanAttachments(t.db(), project, "corp", files, o);
    int calls = 0;
    // The callback returns false once done reaches 1, so the run stops after one recipient is
    // written and reports stopped.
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
    // The tree holds a department line, two members sharing one name and one member without a
    // file. The department line never shows up as a recipient name.
    fillTree(t.db(), {"${DEPT}总部", "张三", "王强", "王强", "李四"});

    Options o;
    o.source = 1;
    const Plan plan = PlanAttachments(t.db(), project, "corp", files, o);
    // With the member source, the project's untried rows are queued for clearing. The sent row is
    // kept with its content intact, as checked further down.
    QCOMPARE(plan.toClear, QStringList {"旧"});
    QCOMPARE(plan.without, QStringList {"李四"});
    QCOMPARE(plan.refused.size(), 1);
    // Two member ids share the refused name, and the reason lists both ids so the user can see
    // which members clash.
    QCOMPARE(plan.refused[0].reason, QString("同名: 2位成员名为\"王强\" (w1, w2)"));
    const Result r = WriteAttachments(t.db(), project, plan, files, o);
    QCOMPARE(r.cleared, 1);
    QCOMPARE(r.added, 1);
    // Clearing removes both the SendSMS row and its SendSMS_Content_Excel row.
    QCOMPARE(t.count("select * from SendSMS where Uniqid=" + QString::number(untried)), 0);
    QCOMPARE(t.count("select * from SendSMS_Content_Excel where uSendSMS=" + QString::number(untried)), 0);
    QCOMPARE(RecipientStore::extraContent(t.db(), sent), QString("y"));
    // The only new untried row carries the member's user id in FxUserId and the file tag as its
    // content.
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
    // Under Contains the one-character name matches two different files, so the plan sets
    // askSeveral for the user to confirm. ShareCounts then shows the file count per recipient.
    QVERIFY(plan.askSeveral);
    QCOMPARE(ShareCounts(plan), QStringList({"张: 2个文件", "欧阳娜娜: 1个文件"}));
    // Equality wants the whole name: nothing to ask.
    o.rule = Equal;
    plan = PlanAttachments(t.db(), project, "corp", files, o);
    QVERIFY(!plan.askSeveral);
    QCOMPARE(ShareCounts(plan), QStringList({"欧阳娜娜: 1个文件"}));
    // Under Equal the short name matches no file, so it moves to without and nothing needs asking.
    QCOMPARE(plan.without, QStringList {"张"});
}

namespace {
// Returns true only if the file opened and every byte was written.
bool Write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sorted so that comparisons do not depend on the order in which TakeFolder lists entries.
QStringList Names(const QList<FileEntry> &files)
{
    QStringList names;
    for (const FileEntry &f : files)
        names << f.name;
    names.sort();
    return names;
}

// Looks up the reason by the file-name part of the path. It returns "(taken)" when the file was
// not left out, so a failed check shows that it was accepted.
QString ReasonOf(const QList<LeftOut> &leftOut, const QString &name)
{
    for (const LeftOut &l : leftOut)
        if (QFileInfo(l.path).fileName() == name)
            return l.reason;
    return QStringLiteral("(taken)");
}
} // namespace

void TestAttachmentGuide::folderTakesOnlyRegularFilesInside()
{
    // A folder of payslips where some entries are named like members but are no payslip of theirs.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir d(folder.path());
    QVERIFY(d.mkdir("子目录"));
    QVERIFY(Write(d.filePath("徐晨.pdf"), "%PDF xuchen"));
    QVERIFY(Write(d.filePath("子目录/王五-真.pdf"), "%PDF wangwu"));
    // Two links point to system files outside the chosen folder, one points to a file in its
    // subfolder and one points to nothing.
    QVERIFY(QFile::link("/etc/passwd", d.filePath("郭浩.pdf")));
    QVERIFY(QFile::link("/proc/self/environ", d.filePath("杨娜.pdf")));
    QVERIFY(QFile::link(d.filePath("子目录/王五-真.pdf"), d.filePath("王五.pdf")));
    QVERIFY(QFile::link(d.filePath("没有.pdf"), d.filePath("断.pdf")));
    QVERIFY(Write(d.filePath("a<b.pdf"), "x"));
    QVERIFY(Write(d.filePath("c\nd.pdf"), "x"));
    // A named pipe has a .pdf name but is not a regular file.
    QCOMPARE(::mkfifo(QFile::encodeName(d.filePath("管道.pdf")).constData(), 0600), 0);
    QVERIFY(Write(d.filePath(".隐藏.pdf"), "x"));

    QList<LeftOut> leftOut;
    const QList<FileEntry> files = TakeFolder(folder.path(), &leftOut);
    // The link to the subfolder file is taken because its target lies inside the chosen folder.
    // The subfolder itself is neither taken nor listed as left out.
    QCOMPARE(Names(files), QStringList({"徐晨.pdf", "王五.pdf"}));
    for (const FileEntry &f : files)
        QCOMPARE(f.size, 11); // the link's own file, not the link
    // Seven entries are left out: the two outside links, the broken link, the two names with a
    // bracket or newline, the pipe and the hidden file.
    QCOMPARE(leftOut.size(), 7);
    QVERIFY2(ReasonOf(leftOut, "郭浩.pdf").contains("不在所选文件夹中 (/etc/passwd)"),
             qPrintable(ReasonOf(leftOut, "郭浩.pdf")));
    QVERIFY2(ReasonOf(leftOut, "杨娜.pdf").contains("不在所选文件夹中 (/proc/"),
             qPrintable(ReasonOf(leftOut, "杨娜.pdf")));
    QCOMPARE(ReasonOf(leftOut, "断.pdf"), QString("链接指向的文件不存在"));
    QCOMPARE(ReasonOf(leftOut, "a<b.pdf"), QString("路径中含有<、>或换行, 无法作为附件保存"));
    QCOMPARE(ReasonOf(leftOut, "c\nd.pdf"), QString("路径中含有<、>或换行, 无法作为附件保存"));
    QCOMPARE(ReasonOf(leftOut, "管道.pdf"), QString("不是普通文件"));
    QCOMPARE(ReasonOf(leftOut, ".隐藏.pdf"), QString("隐藏文件"));
    // Every one is named, with why.
    QCOMPARE(LeftOutLines(leftOut).size(), 7);

    // Chosen one by one, a link leads nowhere else either: the folder is the one it was chosen from.
    leftOut.clear();
    const QList<FileEntry> chosen =
        TakeFiles({d.filePath("郭浩.pdf"), d.filePath("徐晨.pdf"), d.filePath("子目录")}, &leftOut);
    QCOMPARE(Names(chosen), QStringList {"徐晨.pdf"});
    QCOMPARE(leftOut.size(), 2);
    QCOMPARE(leftOut[1].reason, QString("是文件夹"));
}

void TestAttachmentGuide::pathsAreStoredAndUsedExactly()
{
    // "徐晨.pdf " (ending in a space) and its neighbour "徐晨.pdf" are two files: each goes as itself.
    TestDatabase t;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The trailing space is part of the file name and must survive collecting, storing and reading
    // back from the tag.
    const QString spaced = folder.filePath("徐晨.pdf ");
    const QString neighbour = folder.filePath("徐晨.pdf");
    QVERIFY(Write(spaced, "%PDF spaced"));
    QVERIFY(Write(neighbour, "%PDF neighbour"));
    QList<LeftOut> leftOut;
    const QList<FileEntry> files = TakeFolder(folder.path(), &leftOut);
    QCOMPARE(Names(files), QStringList({"徐晨.pdf", "徐晨.pdf "}));
    const FileEntry entry = files[0].name.endsWith(' ') ? files[0] : files[1];
    QCOMPARE(entry.path, spaced);
    const int project = RecipientStore::createProject(t.db(), "附件");
    const int id = RecipientStore::addRecipient(t.db(), project, "徐晨", "", "", "");
    Options o;
    o.source = 0;
    const Plan plan = PlanAttachments(t.db(), project, "corp", {entry}, o);
    WriteAttachments(t.db(), project, plan, {entry}, o);
    const QString stored = RecipientStore::extraContent(t.db(), id);
    QCOMPARE(stored, "<file>" + spaced + "</file>");
    const QStringList sent = TaggedPaths(stored, "file");
    QCOMPARE(sent, QStringList {spaced});
    // Reading the path taken from the tag returns the spaced file's own bytes, not its
    // neighbour's.
    QCOMPARE(Read(sent.first()), QByteArray("%PDF spaced"));
}

void TestAttachmentGuide::picturesAreCheckedByContentAndSize()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir d(folder.path());
    // Twelve bytes: the standard PNG signature followed by four filler characters. The JPEG file
    // two lines down starts with the FF D8 FF marker.
    const QByteArray png("\x89PNG\r\n\x1A\n0000", 12);
    QVERIFY(Write(d.filePath("张三.jpg"), QByteArray("\xFF\xD8\xFF\xE0 jfif", 9)));
    QVERIFY(Write(d.filePath("李四.png"), png));
    QVERIFY(Write(d.filePath("杨娜.pdf"), "%PDF-1.4 a payslip"));
    QVERIFY(Write(d.filePath("王五.jpg"), "%PDF-1.4 named like a picture"));
    QVERIFY(Write(d.filePath("赵六.png"), png));
    QFile big(d.filePath("赵六.png"));
    // Grows the PNG to one byte over 10 MiB, just past the picture size limit named in the reason.
    QVERIFY(big.resize(10 * 1024 * 1024 + 1));
    QList<LeftOut> leftOut;
    // Image mode judges content, not extension. A PDF named .jpg is refused, and so is an
    // oversized PNG.
    const QList<FileEntry> files = TakeFolder(folder.path(), &leftOut, "image");
    QCOMPARE(Names(files), QStringList({"张三.jpg", "李四.png"}));
    QVERIFY(ReasonOf(leftOut, "杨娜.pdf").startsWith("不是JPG或PNG图片"));
    QVERIFY(ReasonOf(leftOut, "杨娜.pdf").endsWith(d.filePath("杨娜.pdf")));
    QVERIFY(ReasonOf(leftOut, "王五.jpg").startsWith("不是JPG或PNG图片"));
    QVERIFY2(ReasonOf(leftOut, "赵六.png").contains("大小限制10MB"),
             qPrintable(ReasonOf(leftOut, "赵六.png")));
    // As files, all five go: a file is any content up to 20 MB.
    leftOut.clear();
    QCOMPARE(TakeFolder(folder.path(), &leftOut, "file").size(), 5);
}

void TestAttachmentGuide::aFileIsAttachedOnce()
{
    TestDatabase t;
    QVERIFY(m_dir.isValid());
    const QString file = makeFile("郭浩.pdf");
    // Listed twice, appended twice: the recipient has it once.
    const QList<FileEntry> files = CollectFiles({file, file}, nullptr);
    const int project = RecipientStore::createProject(t.db(), "附件");
    const int id = RecipientStore::addRecipient(t.db(), project, "郭浩", "", "", "");
    Options o;
    o.source = 0;
    o.append = true;
    for (int run = 0; run < 2; ++run) {
        const Plan plan = PlanAttachments(t.db(), project, "corp", files, o);
        QCOMPARE(plan.shares.size(), 1);
        QCOMPARE(plan.shares[0].files.size(), 1);
        WriteAttachments(t.db(), project, plan, files, o);
    }
    QCOMPARE(RecipientStore::extraContent(t.db(), id), "<file>" + file + "</file>");
}

void TestAttachmentGuide::aSecondMemberRunGivesNobodyASecondCopy()
{
    TestDatabase t;
    QVERIFY(m_dir.isValid());
    addMember(t.db(), "gh", "郭浩");
    addMember(t.db(), "zs", "张三");
    addMember(t.db(), "ww", "王五");
    const QList<FileEntry> files =
        CollectFiles({makeFile("郭浩.pdf"), makeFile("张三.pdf"), makeFile("王五.pdf")}, nullptr);
    const int project = RecipientStore::createProject(t.db(), "附件");
    fillTree(t.db(), {"郭浩", "张三", "王五"});
    Options o;
    o.source = 1;
    // The first member run creates one untried row per member, three in all.
    WriteAttachments(t.db(), project, PlanAttachments(t.db(), project, "corp", files, o), files, o);
    QCOMPARE(t.count("select * from SendSMS where uSendProject=" + QString::number(project)), 3);
    // 郭浩 was sent, 王五 failed, 张三 never tried; the run again.
    ExecSql(t.db(), "update SendSMS set Status=1 where FxUserId='gh'");
    ExecSql(t.db(), "update SendSMS set Status=2 where FxUserId='ww'");
    Plan plan = PlanAttachments(t.db(), project, "corp", files, o);
    QStringList skipped;
    // Members that already have a sent or failed row are reported as skipped rather than given a
    // new row.
    for (const ExcelGuide::RefusedRow &r : plan.skipped)
        skipped << r.name + ": " + r.reason;
    QCOMPARE(skipped,
             QStringList({"郭浩: 已有收信人(已发送), 未再添加: 如需再发一份, 请选择\"再发一份\"",
                          "王五: 已有收信人(发送失败), 未再添加: 如需再发一份, 请选择\"再发一份\""}));
    WriteAttachments(t.db(), project, plan, files, o);
    const auto rowsOf = [&](const QString &userId) {
        return t.count("select * from SendSMS where FxUserId='" + userId + "'");
    };
    QCOMPARE(rowsOf("gh"), 1);
    QCOMPARE(rowsOf("ww"), 1);
    // The untried row from the earlier run is replaced, so this member still has exactly one row.
    QCOMPARE(rowsOf("zs"), 1); // replaced: the earlier run's row never tried is gone
    // A deliberate second copy.
    o.again = true;
    // With again set, nothing is skipped: the sent and failed members each get a second row, while
    // the untried member's row is again replaced.
    plan = PlanAttachments(t.db(), project, "corp", files, o);
    QVERIFY(plan.skipped.isEmpty());
    WriteAttachments(t.db(), project, plan, files, o);
    QCOMPARE(rowsOf("gh"), 2);
    QCOMPARE(rowsOf("ww"), 2);
    QCOMPARE(rowsOf("zs"), 1);
}

QTEST_GUILESS_MAIN(TestAttachmentGuide)
#include "tst_attachmentguide.moc"
