// The recipient list commands on a real local database, through the session's list models.
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "contacts/ContactNode.h"
#include "data/SqlHelpers.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientCommands.h"

#include <QAbstractItemModelTester>
#include <QSqlQuery>
#include <QtTest>

using K = ScriptedPrompt::Kind;
using Kind = RecipientListModel::Kind;

// init and cleanup run around every slot, so each test gets a fresh database, prompt, session and
// command object. cleanup first checks that every queued prompt was used. It then destroys the
// objects in reverse order of dependency and clears the global prompt before freeing it.
class TestRecipientCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addedItemsAreStoredWithTheirId();
    void clearingThePendingListRemovesFailedRows();
    void statusCommands();
    void reorderKeepsTheCheckAndSortReverses();
    void exportWritesTextAndCsv();
    void extraContentIsClearedAndSavedInOneStep();
    void searchBoxAddsByAddressOrByText();
    void removeAndRename();

private:
    // Lists the names in the pending or sent model and marks unchecked items "(-)", so comparisons
    // also cover the check state.
    QStringList names(Kind kind) const;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ProjectSession> m_session;
    std::unique_ptr<RecipientCommands> m_cmd;
    std::unique_ptr<ScriptedPrompt> m_prompt;
};

void TestRecipientCommands::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_prompt = std::make_unique<ScriptedPrompt>();
    // Installed before the session is built, so any prompt raised from then on is answered by the
    // script.
    Prompt::setInstance(m_prompt.get());
    m_session = std::make_unique<ProjectSession>(m_db->db());
    m_session->load();
    m_cmd = std::make_unique<RecipientCommands>(*m_session);
}

void TestRecipientCommands::cleanup()
{
    // Fails the test if a queued interaction was never consumed.
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    m_cmd.reset();
    m_session.reset();
    Prompt::setInstance(nullptr);
    m_prompt.reset();
    m_db.reset();
}

QStringList TestRecipientCommands::names(Kind kind) const
{
    RecipientListModel *m = kind == Kind::Pending ? m_session->pendingModel() : m_session->sentModel();
    QStringList out;
    for (const RecipientItem &i : m->items())
        out << i.name + (i.checked ? "" : "(-)");
    return out;
}

void TestRecipientCommands::addedItemsAreStoredWithTheirId()
{
    // The model tester checks the pending model's signals and indexes while rows are added.
    QAbstractItemModelTester tester(m_session->pendingModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    ContactNode a = MakeMemberNode("zhangsan1", "张三", "", "[1]", "", "", "1", "", "", "", "1", "", 0);
    ContactNode b = MakeMemberNode("zhangsan2", "张三", "", "[2]", "", "", "1", "", "", "", "1", "", 0);
    ContactNode d = MakeDepartmentNode("7", "市场部", "1", "0");
    // Two members with the same name stay two rows, each stored with its own user id. A department
    // is stored as "dept." followed by its id, and AddListItem splits name and address at the tab.
    const int ida = m_cmd->addFromTree(a);
    const int idb = m_cmd->addFromTree(b);
    m_cmd->addFromTree(d);
    m_cmd->AddListItem("李四\tlisi@example.com");
    QCOMPARE(names(Kind::Pending), QStringList({"张三", "张三", "市场部", "李四"}));
    // Namesakes stay two recipients, each with its own member.
    QCOMPARE(m_db->scalar(QString("select FxUserId from SendSMS where Uniqid=%1").arg(ida)).toString(),
             QString("zhangsan1"));
    QCOMPARE(m_db->scalar(QString("select FxUserId from SendSMS where Uniqid=%1").arg(idb)).toString(),
             QString("zhangsan2"));
    QCOMPARE(m_db->scalar("select FxUserId from SendSMS where Name='市场部'").toString(), QString("dept.7"));
    QCOMPARE(m_db->scalar("select PhoneNumber from SendSMS where Name='李四'").toString(),
             QString("lisi@example.com"));
    m_session->reloadRecipients();
    // After a reload the order is unchanged, so row 1 is still the second namesake.
    QCOMPARE(m_session->pendingModel()->item(1).fxUserId, QString("zhangsan2"));
}

void TestRecipientCommands::clearingThePendingListRemovesFailedRows()
{
    // Failed rows are pending rows: clearing the list removes them with their extra content.
    const int ok = m_cmd->AddListItem("甲");
    const int failed = m_cmd->AddListItem("乙");
    // Status 2 marks the row as failed, yet it stays in the pending list.
    ExecSql(m_db->db(), "update SendSMS set Status=2 where Uniqid=?", {failed});
    m_cmd->saveExtraContent(failed, "乙的内容");
    m_cmd->saveExtraContent(ok, "甲的内容");
    m_session->reloadRecipients();
    m_prompt->expectQuestion("是否要清空待发列表?", true);
    // Clearing removes every SendSMS row along with its SendSMS_Content_Excel extra content.
    QVERIFY(m_cmd->clearList(Kind::Pending, *m_prompt));
    QCOMPARE(m_session->pendingModel()->rowCount(), 0);
    QCOMPARE(m_db->count("select * from SendSMS"), 0);
    QCOMPARE(m_db->count("select * from SendSMS_Content_Excel"), 0);
    m_session->reloadRecipients();
    QCOMPARE(names(Kind::Pending), QStringList());
}

void TestRecipientCommands::statusCommands()
{
    for (const char *n : {"甲", "乙", "丙"})
        m_cmd->AddListItem(n);
    // With nothing in the sent list, setAllUnsent only warns and returns false.
    m_prompt->expect(K::Warning, "<已发列表>中没有已发送的收信人.");
    QVERIFY(!m_cmd->setAllUnsent(*m_prompt));
    m_prompt->expect(K::Warning, "请选择<待发列表>的收信人.");
    // With the flag false the call only warns; with true, row 1 (乙) moves to the sent list.
    QVERIFY(!m_cmd->setSelectedSent({1}, false, *m_prompt));
    QVERIFY(m_cmd->setSelectedSent({1}, true, *m_prompt));
    QCOMPARE(names(Kind::Pending), QStringList({"甲", "丙"}));
    QCOMPARE(names(Kind::Sent), QStringList({"乙"}));
    m_prompt->expectQuestion("是否将<待发列表>所有收信人状态设为 \"已发送\"?", true);
    QVERIFY(m_cmd->setAllSent(*m_prompt));
    QCOMPARE(m_db->count("select * from SendSMS where Status=1"), 3);
    m_prompt->expectQuestion("是否将<已发列表>所有收信人状态设为 \"未发送\"?", true);
    QVERIFY(m_cmd->setAllUnsent(*m_prompt));
    // After setAllUnsent every row is expected at Status 0 with Tag 1, and all three return to
    // pending.
    QCOMPARE(m_db->count("select * from SendSMS where Status=0 and Tag=1"), 3);
    QCOMPARE(names(Kind::Sent), QStringList());
    QCOMPARE(names(Kind::Pending).size(), 3);
}

void TestRecipientCommands::reorderKeepsTheCheckAndSortReverses()
{
    for (const char *n : {"b", "C", "a"})
        m_cmd->AddListItem(n);
    RecipientListModel *pending = m_session->pendingModel();
    QAbstractItemModelTester tester(pending, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Unchecks "a" at row 2 so the move can be seen to carry the check with the item.
    QVERIFY(pending->setData(pending->index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
    // Each move returns the item's new row: 0 at the front, 2 at the end, and -1 with a warning
    // when no row is selected.
    QCOMPARE(m_cmd->moveToFront(2, *m_prompt), 0);
    QCOMPARE(names(Kind::Pending), QStringList({"a(-)", "b", "C"}));
    QCOMPARE(m_cmd->moveToEnd(0, *m_prompt), 2);
    QCOMPARE(names(Kind::Pending), QStringList({"b", "C", "a(-)"}));
    m_prompt->expect(K::Warning, "请选择\"待发列表\"中的收信人.");
    QCOMPARE(m_cmd->moveToFront(-1, *m_prompt), -1);
    // The first sort is ascending and ignores case; sorting the same column again reverses it.
    m_cmd->sortPending(RecipientListModel::NameColumn);
    QCOMPARE(names(Kind::Pending), QStringList({"a(-)", "b", "C"})); // case ignored
    m_cmd->sortPending(RecipientListModel::NameColumn);
    QCOMPARE(names(Kind::Pending), QStringList({"C", "b", "a(-)"}));
}

void TestRecipientCommands::exportWritesTextAndCsv()
{
    // An empty list cannot be exported and only warns.
    m_prompt->expect(K::Warning, "”待发列表“中无任何内容可导出");
    QVERIFY(!m_cmd->exportList(Kind::Pending, *m_prompt));
    const int id = m_cmd->AddListItem("张三");
    const int other = m_cmd->AddListItem("O\"Neil, Jr");
    m_cmd->saveExtraContent(other, "第一行\r\n第二行");
    const QString dir = m_db->folder().path();
    // The file name chosen in the save dialog decides the format. The .txt file is written as
    // GB18030 with CRLF line ends.
    m_prompt->expect(K::SaveFile, "", dir + "/list.txt").expectQuestion("是否现在打开文件存放的目录", false);
    QVERIFY(m_cmd->exportList(Kind::Pending, *m_prompt));
    QFile txt(dir + "/list.txt");
    QVERIFY(txt.open(QIODevice::ReadOnly));
    QStringDecoder gbk("GB18030");
    const QStringList lines = QString(gbk.decode(txt.readAll())).split("\r\n");
    QCOMPARE(lines[0], QString("未发送,张三,,,,,%1,%1").arg(id));

    m_prompt->expect(K::SaveFile, "", dir + "/list.csv").expectQuestion("是否现在打开文件存放的目录", false);
    QVERIFY(m_cmd->exportList(Kind::Pending, *m_prompt));
    QFile csv(dir + "/list.csv");
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    // The .csv file starts with a UTF-8 byte order mark. A field containing a comma, a quote or a
    // line break is quoted, and its inner quotes are doubled.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(QString::fromUtf8(bytes).contains(
        QString("未发送,\"O\"\"Neil, Jr\",,\"第一行\r\n第二行\",%1\r\n").arg(other)));
}

void TestRecipientCommands::extraContentIsClearedAndSavedInOneStep()
{
    const int a = m_cmd->AddListItem("甲");
    // Two extra-content rows for one recipient; extraContent joins them in order as "一二".
    ExecSql(m_db->db(), "insert into SendSMS_Content_Excel(uSendSMS,ExcelText) values(?,'一'),(?,'二')",
            {a, a});
    QCOMPARE(m_cmd->extraContent(a), QString("一二"));
    // Saving replaces both rows with a single row and updates the model item at once.
    m_cmd->saveExtraContent(a, "三");
    QCOMPARE(m_db->count("select * from SendSMS_Content_Excel"), 1);
    QCOMPARE(m_session->pendingModel()->item(0).extra, QString("三"));
    m_prompt->expectQuestion("是否清除<待发列表>中所有收信人的'附加消息内容'？", true);
    // Clearing the pending list's extra content deletes the rows and empties the model's extra
    // field.
    QVERIFY(m_cmd->clearExtra(Kind::Pending, *m_prompt));
    QCOMPARE(m_db->count("select * from SendSMS_Content_Excel"), 0);
    QCOMPARE(m_session->pendingModel()->item(0).extra, QString());
}

void TestRecipientCommands::searchBoxAddsByAddressOrByText()
{
    ExecSql(m_db->db(), "insert into AddressBook(Name,EmailAddress) values('王五','wangwu'),('王_六','w6')");
    QCOMPARE(m_cmd->lookup("王"), QStringList({"王五\twangwu", "王_六\tw6"}));
    // The underscore matches only itself, so "王_" finds just "王_六".
    QCOMPARE(m_cmd->lookup("王_"), QStringList({"王_六\tw6"})); // _ is a character here
    // An address found in the address book is added directly without a question, and it is
    // returned.
    QCOMPARE(m_cmd->searchEnter("wangwu", *m_prompt), QString("wangwu"));
    m_prompt->expectQuestion("名称: 陌生人 不在通讯簿中,是否要添加至待发列表?", true);
    // Unknown text is added after a yes, using the text itself as the address; the call then
    // returns an empty string.
    QCOMPARE(m_cmd->searchEnter("陌生人", *m_prompt), QString());
    QCOMPARE(names(Kind::Pending), QStringList({"王五", "陌生人"}));
    QCOMPARE(m_session->pendingModel()->item(1).address, QString("陌生人"));
}

void TestRecipientCommands::removeAndRename()
{
    m_cmd->AddListItem("甲");
    const int b = m_cmd->AddListItem("乙");
    m_cmd->saveExtraContent(b, "x");
    m_prompt->expect(K::Warning, "请选择收信人.");
    // Removing with no selected rows warns and returns false.
    QVERIFY(!m_cmd->removeSelected(Kind::Pending, {}, *m_prompt));
    m_prompt->expectQuestion("是否要删除<待发列表>当前选中的收信人?", true);
    // Removing row 1 also deletes that recipient's extra content.
    QVERIFY(m_cmd->removeSelected(Kind::Pending, {1}, *m_prompt));
    QCOMPARE(names(Kind::Pending), QStringList({"甲"}));
    QCOMPARE(m_db->count("select * from SendSMS_Content_Excel"), 0);
    m_prompt->expect(K::InputText, "收信人名称", "甲'二");
    // The new name comes from the scripted text input, and its single quote is stored unchanged.
    QVERIFY(m_cmd->rename(Kind::Pending, 0, *m_prompt));
    QCOMPARE(m_db->scalar("select Name from SendSMS").toString(), QString("甲'二"));
}

QTEST_MAIN(TestRecipientCommands)
#include "tst_recipientcommands.moc"
