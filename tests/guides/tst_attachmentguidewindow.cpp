/*
 * Drives the attachment guide dialog through its two pages. A scripted prompt answers the guide's
 * warnings, questions and open-file dialog. The hooks helper builds a test project whose current
 * message is a file message, adds three directory members, and returns GuideHooks whose
 * storeMembers callback fills Temp_SendSMS from a given member tree. Each test queues its expected
 * prompts with expect or expectQuestion, clicks _Next, and then checks prompt.done(). The first
 * test maps files to members and expects the pending list to be cleared. The second covers the
 * many-files question, the equality rule and an empty pending list.
 */
#include "ButtonClick.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "guides/ui/TfrmAttachmentGuide.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientStore.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using K = ScriptedPrompt::Kind;

class TestAttachmentGuideWindow : public QObject
{
    Q_OBJECT

private slots:
    void filesThenMembersGetTheirOwn();
    void shortNamesAreAskedAndThePendingListKept();

private:
    // Writes 2048 bytes of 'x' into m_dir, which the file list later shows as "2.00KB". Returns an
    // empty string if the file cannot be opened.
    QString makeFile(const QString &name)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(QByteArray(2048, 'x'));
        return f.fileName();
    }
    // A project whose current message is a file message, and a member tree of these names.
    GuideHooks hooks(TestDatabase &t, int *project, const QStringList &tree)
    {
        *project = RecipientStore::createProject(t.db(), "附件");
        MessageFields m;
        m.msgType = int(MessageKind::File);
        m.content = "工资单请查收";
        // The saved file message becomes the project's current message, so the guide sees a
        // project with an attachment message.
        StoreCurrentMessage(t.db(), *project, SaveMessage(t.db(), *project, m));
        // Three live members (isdel 0) of corp "corp". 张三 and 张伟 share the character 张, which the
        // second test relies on for its one-character recipient.
        for (const auto &[id, name] : {std::pair {"zs", "张三"}, {"ls", "李四"}, {"zw", "张伟"}})
            ExecSql(t.db(), "insert into wx_userlist(corpid,userid,name,isdel) values ('corp',?,?,0)",
                    {id, name});
        GuideHooks h;
        h.db = t.db();
        const int p = *project;
        // The project id is copied into the lambda, so the hook returns the same id each time it
        // is called.
        h.project = [p] { return p; };
        h.corpId = [] { return QString("corp"); };
        // Counts every tree entry, including the "${DEPT}" department line of the first test, so
        // it reports 4 there and 0 in the second test.
        h.memberCount = [tree] { return int(tree.size()); };
        // Rewrites Temp_SendSMS from the tree on every call. The delete keeps repeated calls from
        // piling up duplicate names. The callback returns an empty string.
        h.storeMembers = [db = t.db(), tree] {
            ExecSql(db, "create table if not exists Temp_SendSMS(Name nvarchar(200))");
            ExecSql(db, "delete from Temp_SendSMS");
            for (const QString &n : tree)
                ExecSql(db, "insert into Temp_SendSMS(Name) values (?)", {n});
            return QString();
        };
        return h;
    }
    // One temporary directory for the whole test object, shared by the files of both tests.
    QTemporaryDir m_dir;
};

void TestAttachmentGuideWindow::filesThenMembersGetTheirOwn()
{
    QVERIFY(m_dir.isValid());
    TestDatabase t;
    int project = 0;
    ScriptedPrompt prompt;
    // The tree begins with a department entry, followed by the three directory names.
    TfrmAttachmentGuide guide(hooks(t, &project, {"${DEPT}总公司", "张三", "李四", "张伟"}));
    // A pending recipient that has never been tried, with extra content "x". The mapping step must
    // delete it before members are compared.
    const int untried = RecipientStore::addRecipient(t.db(), project, "旧", "", "", "x");
    guide.resize(760, 540);
    guide.show();
    QCOMPARE(guide.findChild<QToolButton *>("_AddFile")->text(), QString("添加文件(&S)..."));
    // Queued before the click because the scripted prompt answers in the order its expectations
    // were added. With no files, the guide warns and stays put.
    prompt.expect(K::Warning, "请添加文件.");
    QVERIFY(ClickButton(&guide, "_Next"));

    const QString zhang = makeFile("张三.pdf");
    const QString li = makeFile("李四 工资单.PDF");
    // The open-file dialog is answered with zhang's path, so AddFileClick adds exactly that one
    // file.
    prompt.expect(K::OpenFile, QString(), zhang);
    guide.AddFileClick();
    prompt.expect(K::Warning, "以下1个文件未加入列表:");
    // 缺.pdf was never written, so it is the single refused file that the warning counts, while li
    // is added as the second row.
    guide.addFiles({li, m_dir.filePath("缺.pdf")});
    QVERIFY2(prompt.shown().last().text.startsWith("以下1个文件未加入列表:"),
             qPrintable(prompt.shown().last().text));
    QCOMPARE(guide.fileList()->topLevelItemCount(), 2);
    // Column 2 holds the size: 2048 bytes gives 2.00KB.
    QCOMPARE(guide.fileList()->topLevelItem(0)->text(2), QString("2.00KB"));
    SaveScreenshot(&guide, "TfrmAttachmentGuide-1-files");
    // With every file unchecked, Next must warn and leave the guide on page 0.
    guide.UnSelectAllClick();
    prompt.expect(K::Warning, "请选择参与分配的文件:");
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 0);
    guide.SelectAllClick();
    QVERIFY(ClickButton(&guide, "_Next"));
    QCOMPARE(guide.page(), 1);
    QCOMPARE(guide.mappingList()->topLevelItemCount(), 2);
    // Index 1 is the member-list source, which the later question names as [成员列表]. It is the
    // default here.
    QCOMPARE(guide.fromSource()->currentIndex(), 1);
    QCOMPARE(guide.type()->itemText(2), QString("所有"));
    guide.rule()->setCurrentIndex(1); // 包含
    SaveScreenshot(&guide, "TfrmAttachmentGuide-2-mapping");

    // The pending list holds nobody never tried but 旧: the members are compared, 旧 is cleared.
    prompt.expectQuestion("将分配给2位收信人, 1位收信人没有相符的文件.\r\n是否开始分配?", true)
        .expectQuestion(
            "选择来源为[成员列表]时，必须先清空[待发列表]，是否清空？\r\n将删除1位未发送过的收信人", true)
        .expect(K::Information, "已完成分配，请确认");
    // The prompts come in three steps. First, 张三 and 李四 get a file and 张伟 has none, and the answer
    // is Yes. Second, the guide asks to clear the one never-sent recipient, and the answer is Yes.
    // Third, a completion notice is shown.
    QVERIFY(ClickButton(&guide, "_Next"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    QCOMPARE(guide.result(), int(QDialog::Accepted));
    // Counts the one removed recipient, 旧, whose row is then checked to be gone.
    QCOMPARE(guide.lastResult().cleared, 1);
    QCOMPARE(t.count("select * from SendSMS where Uniqid=" + QString::number(untried)), 0);
    QCOMPARE(t.scalar("select group_concat(s.FxUserId||'='||e.ExcelText, ';') from SendSMS s join "
                      "SendSMS_Content_Excel e on e.uSendSMS=s.Uniqid")
                 .toString(),
             QString("zs=<file>%1</file>;ls=<file>%2</file>").arg(zhang, li));
}

void TestAttachmentGuideWindow::shortNamesAreAskedAndThePendingListKept()
{
    QVERIFY(m_dir.isValid());
    TestDatabase t;
    int project = 0;
    ScriptedPrompt prompt;
    // An empty tree, because this test compares against the pending list, not members.
    TfrmAttachmentGuide guide(hooks(t, &project, {}));
    // The recipient name is just "张", so the contains rule matches both 张三.pdf and 张伟.pdf.
    const int zhang = RecipientStore::addRecipient(t.db(), project, "张", "", "", "旧内容");
    guide.show();
    guide.addFiles({makeFile("张三.pdf"), makeFile("张伟.pdf")});
    QVERIFY(ClickButton(&guide, "_Next"));
    // Index 0 is the pending-list source, and the type then reads 追加 (append).
    guide.fromSource()->setCurrentIndex(0);
    QCOMPARE(guide.type()->currentText(), QString("追加"));
    guide.rule()->setCurrentIndex(1);
    // "张" is in both file names: asked before anything is written; No writes nothing.
    prompt.expectQuestion("各收信人将得到的文件数:\r\n张: 2个文件\r\n\r\n有收信人将得到多个文件, 是否继续?",
                          false);
    // Answering No leaves the guide on page 1, and 张's old extra content stays unchanged, as the
    // next lines check.
    QVERIFY(ClickButton(&guide, "_Next"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    QCOMPARE(guide.page(), 1);
    QCOMPARE(RecipientStore::extraContent(t.db(), zhang), QString("旧内容"));
    // Equality wants the whole name: nobody matches.
    guide.rule()->setCurrentIndex(0);
    // Under the equality rule, "张" equals neither 张三 nor 张伟, so nobody matches.
    prompt.expect(K::Warning, "没有收信人的名称与所选文件的文件名相符");
    QVERIFY(ClickButton(&guide, "_Next"));
    // With the pending list empty of recipients never tried, nothing to compare.
    ExecSql(t.db(), "update SendSMS set Status=2");
    prompt.expect(K::Warning, "选择对比来源为:\"待发列表\",\"待发件列表\"不能为空.");
    QVERIFY(ClickButton(&guide, "_Next"));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    QCOMPARE(guide.page(), 1);
}

QTEST_MAIN(TestAttachmentGuideWindow)
#include "tst_attachmentguidewindow.moc"
