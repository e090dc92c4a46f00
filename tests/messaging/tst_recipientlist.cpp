/*
 * Exercises RecipientListModel against a fresh TestDatabase per test. Rows go straight into
 * SendSMS and SendSMS_Content_Excel, and LoadRecipientLists fills a pending and a sent model for
 * one project. The tests then check which rows land in which list, how extra content is joined and
 * shown, and that check-state edits write Tag back to the database. Three of the tests attach
 * QAbstractItemModelTester, so any inconsistent model signal or index fails them as a QtTest
 * failure.
 */
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "messaging/RecipientListModel.h"

#include <QAbstractItemModelTester>
#include <QSqlQuery>
#include <QtTest>

// QtTest runs each private slot as one test case; every slot builds its own database, so no state
// passes between them.
class TestRecipientList : public QObject
{
    Q_OBJECT
private slots:
    void loadsBothListsInQueryOrder();
    void checkChangesAreStored();
    void aFailedStoreKeepsTheItem();
    void checkAllAndMoveFirstToEnd();
    void aPayslipIsOneLineWithTheWholeTextOnHover();
};

namespace {
// Inserts one SendSMS row, with the phone number made from the name plus "@x", and returns its
// lastInsertId. That id is the key used for SendSMS_Content_Excel.uSendSMS and for the Tag and
// Status queries; a tag of 1 is a checked row.
int AddRecipient(const QSqlDatabase &db, int project, const QString &name, int status, int tag)
{
    QSqlQuery q(db);
    ExecSql(q, "insert into SendSMS(uSendProject,Name,PhoneNumber,Status,Tag) values(?,?,?,?,?)",
            {project, name, name + "@x", status, tag});
    return q.lastInsertId().toInt();
}

// Joins the display text of the status and name columns as "status:name" for every row, so one
// comparison checks order and status together: a status-0 row named 张三 gives "未发送:张三".
QStringList Names(const RecipientListModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, RecipientListModel::StatusColumn)).toString() + ":"
                + m.data(m.index(r, RecipientListModel::NameColumn)).toString();
    return out;
}
} // namespace

void TestRecipientList::loadsBothListsInQueryOrder()
{
    TestDatabase t;
    // The padded name comes back as "张三" in the expected list below, so names are trimmed on load.
    AddRecipient(t.db(), 1, " 张三 ", 0, 1);
    // The id is kept to hang an extra-content row on a sent recipient.
    const int li = AddRecipient(t.db(), 1, "李四", 1, 1);
    AddRecipient(t.db(), 1, "王五", 2, 0);
    AddRecipient(t.db(), 1, "赵六", 7, 1); // an unknown status is left out
    // Project 2 must appear in neither list, since only project 1 is loaded.
    AddRecipient(t.db(), 2, "其他方案", 0, 1);
    const int two = AddRecipient(t.db(), 1, "两条附加", 0, 1);
    // The expected extra "甲 乙" shows both rows kept in insert order, their padding removed and one
    // space between them.
    ExecSql(t.db(), "insert into SendSMS_Content_Excel(uSendSMS,ExcelText) values(?,' 甲 '),(?,'乙')",
            {two, two});
    ExecSql(t.db(), "insert into SendSMS_Content_Excel(uSendSMS,ExcelText) values(?,'已发内容')", {li});

    RecipientListModel pending(t.db(), RecipientListModel::Kind::Pending);
    RecipientListModel sent(t.db(), RecipientListModel::Kind::Sent);
    QAbstractItemModelTester pendingTester(&pending, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester sentTester(&sent, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // One call fills both models: statuses 0 and 2 go to pending and 1 to sent, going by the
    // expected lists.
    LoadRecipientLists(t.db(), 1, pending, sent);

    // A recipient with two extra-content rows is one item with both, in their order.
    QCOMPARE(Names(pending), (QStringList {"未发送:张三", "发送失败:王五", "未发送:两条附加"}));
    QCOMPARE(Names(sent), QStringList {"已发送:李四"});
    QCOMPARE(pending.item(2).extra, QString("甲 乙"));
    // Row 1 is 王五, inserted with tag 0, so it shows unchecked.
    QCOMPARE(pending.data(pending.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(pending.flags(pending.index(0, 0)) & Qt::ItemIsUserCheckable);
    // Sent items carry no check box and return no check-state data at all.
    QVERIFY(!(sent.flags(sent.index(0, 0)) & Qt::ItemIsUserCheckable));
    QVERIFY(!sent.data(sent.index(0, 0), Qt::CheckStateRole).isValid());
    QCOMPARE(pending.headerData(1, Qt::Horizontal).toString(), QString("收信人名称"));
}

void TestRecipientList::aPayslipIsOneLineWithTheWholeTextOnHover()
{
    TestDatabase t;
    const int id = AddRecipient(t.db(), 1, "张三", 0, 1);
    // Holds CRLF breaks and one blank line. The display text below turns each break into two
    // spaces and drops the empty line, while the tooltip and the item keep the raw text.
    const QString payslip = "基本工资:5000\r\n奖金:300\r\n\r\n实发:5300";
    ExecSql(t.db(), "insert into SendSMS_Content_Excel(uSendSMS,ExcelText) values(?,?)", {id, payslip});
    RecipientListModel pending(t.db(), RecipientListModel::Kind::Pending);
    RecipientListModel sent(t.db(), RecipientListModel::Kind::Sent);
    LoadRecipientLists(t.db(), 1, pending, sent);
    const QModelIndex extra = pending.index(0, RecipientListModel::ExtraColumn);
    QCOMPARE(pending.data(extra).toString(), QString("基本工资:5000  奖金:300  实发:5300"));
    QCOMPARE(pending.data(extra, Qt::ToolTipRole).toString(), payslip);
    QCOMPARE(pending.item(0).extra, payslip);
}

void TestRecipientList::checkChangesAreStored()
{
    TestDatabase t;
    const int id = AddRecipient(t.db(), 1, "张三", 0, 1);
    RecipientListModel pending(t.db(), RecipientListModel::Kind::Pending);
    RecipientListModel sent(t.db(), RecipientListModel::Kind::Sent);
    QAbstractItemModelTester tester(&pending, QAbstractItemModelTester::FailureReportingMode::QtTest);
    LoadRecipientLists(t.db(), 1, pending, sent);
    // Unchecking writes Tag 0 to the row at once, as the scalar query and checkedCount confirm.
    QVERIFY(pending.setData(pending.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(t.scalar(QString("select Tag from SendSMS where Uniqid=%1").arg(id)).toInt(), 0);
    QCOMPARE(pending.checkedCount(), 0);
    // Only column 0 is checkable, so a check-state edit on column 1 is refused.
    QVERIFY(!pending.setData(pending.index(0, 1), Qt::Checked, Qt::CheckStateRole));
}

void TestRecipientList::aFailedStoreKeepsTheItem()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    AddRecipient(t.db(), 1, "张三", 0, 1);
    RecipientListModel pending(t.db(), RecipientListModel::Kind::Pending);
    RecipientListModel sent(t.db(), RecipientListModel::Kind::Sent);
    LoadRecipientLists(t.db(), 1, pending, sent);
    // With the table gone the Tag update fails. The scripted prompt then expects an Error naming
    // SendSMS, setData returns false and the item stays Checked, so the model does not drift from
    // the stored Tag.
    ExecSql(t.db(), "drop table SendSMS");
    prompt.expect(ScriptedPrompt::Kind::Error, "SendSMS");
    QVERIFY(!pending.setData(pending.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(pending.data(pending.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestRecipientList::checkAllAndMoveFirstToEnd()
{
    TestDatabase t;
    for (const char *n : {"甲", "乙", "丙"})
        AddRecipient(t.db(), 1, n, 0, 0);
    AddRecipient(t.db(), 1, "已发", 1, 0);
    RecipientListModel pending(t.db(), RecipientListModel::Kind::Pending);
    RecipientListModel sent(t.db(), RecipientListModel::Kind::Sent);
    QAbstractItemModelTester tester(&pending, QAbstractItemModelTester::FailureReportingMode::QtTest);
    LoadRecipientLists(t.db(), 1, pending, sent);
    // Only the three pending rows get Tag 1; the status-1 row keeps Tag 0.
    pending.setAllChecked(true);
    QCOMPARE(pending.checkedCount(), 3);
    QCOMPARE(t.count("select * from SendSMS where Tag=1"), 3); // not the sent one
    // Rotates 甲 from the front to the back of the pending list.
    pending.moveFirstToEnd();
    QCOMPARE(Names(pending), (QStringList {"未发送:乙", "未发送:丙", "未发送:甲"}));
    // After a reload the count is still 3, so the checked state comes back from the stored Tag.
    LoadRecipientLists(t.db(), 1, pending, sent);
    QCOMPARE(pending.checkedCount(), 3);
}

QTEST_MAIN(TestRecipientList)
#include "tst_recipientlist.moc"
