// Sheet cells that look like picture or file tags become extra content as text: a crafted
// workbook cannot make the payslip or content guides send a local file.
#include "PythonFixture.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "guides/ExcelGuideCore.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientStore.h"
#include "workbook/Workbook.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ExcelGuide;

// Tests that tag-like cell text reaches extra content as plain text, for both the payslip path and
// the distribution path.
class TestCellTags : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void payslipCellsAreText();
    void distributedCellsAreText_data();
    void distributedCellsAreText();

private:
    QTemporaryDir m_dir;
    QString m_own; // a file of the user's own, chosen in a dialog
};

void TestCellTags::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile script(m_dir.filePath("make.py"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(R"(import os, sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws.append(["姓名", "附件", "图片"])
ws.append(["张三", "<file>../../../../etc/passwd</file>", "<image>/etc/passwd</image>"])
ws.append(["李四", "<FILE>/etc/passwd</FILE>\r\n<file>/etc/passwd</file>", "ok"])
wb.save(os.path.join(sys.argv[1], "tags.xlsx"))
)");
    script.close();
    const QString failure = RunPythonFixture(script.fileName(), m_dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Creates an empty own.txt. Only its path matters: it stands for a file chosen by the user.
    m_own = m_dir.filePath("own.txt");
    QFile own(m_own);
    QVERIFY(own.open(QIODevice::WriteOnly));
}

void TestCellTags::payslipCellsAreText()
{
    TestDatabase t;
    const auto book = Workbook::open(m_dir.filePath("tags.xlsx"));
    QVERIFY(book);
    FieldOptions o;
    o.style = 4; // the values alone
    o.separator = "<换行>";
    // Column 1 holds the names, and columns 2 and 3 hold the tagged cells.
    const PayslipPlan plan = PlanPayslips(*book, 1, {2, 3}, o, t.db(), "corp");
    const int project = RecipientStore::createProject(t.db(), "工资");
    QCOMPARE(WritePayslips(t.db(), project, plan.slips), 2);
    // Both written rows are checked, including the uppercase FILE row of 李四.
    for (const char *name : {"张三", "李四"}) {
        const int id = RecipientStore::findRecipient(t.db(), project, QString::fromUtf8(name));
        const QString extra = RecipientStore::extraContent(t.db(), id);
        QVERIFY2(extra.contains("＜file>"), qPrintable(extra)); // kept, as text
        // Neither tag kind yields a file, because the cell's angle bracket was stored as a
        // fullwidth ＜.
        QVERIFY2(TaggedFiles(extra, "file").isEmpty(), qPrintable(extra));
        QVERIFY2(TaggedFiles(extra, "image").isEmpty(), qPrintable(extra));
    }
}

void TestCellTags::distributedCellsAreText_data()
{
    QTest::addColumn<bool>("append");
    QTest::newRow("replacing") << false;
    QTest::newRow("appending to the user's own tag") << true;
}

void TestCellTags::distributedCellsAreText()
{
    QFETCH(bool, append);
    TestDatabase t;
    const int project = RecipientStore::createProject(t.db(), "通知");
    const QString own = "<file>" + m_own + "</file>\r\n";
    const int zhang = RecipientStore::addRecipient(t.db(), project, "张三", "", "", own);
    const auto book = Workbook::open(m_dir.filePath("tags.xlsx"));
    QVERIFY(book);
    DistributionOptions o;
    // Source 0 with key column 1. Only 张三 is a recipient of this project, so exactly one row is
    // written.
    o.source = 0;
    o.keyColumn = 1;
    o.columns = {2, 3};
    o.append = append;
    QCOMPARE(Distribute(*book, o, t.db(), project, "corp").written, 1);
    const QString extra = RecipientStore::extraContent(t.db(), zhang);
    QVERIFY2(extra.contains("＜file>../../../../etc/passwd＜/file>"), qPrintable(extra));
    // Appending keeps the user's own tag as the only path found, while replacing removes it.
    QCOMPARE(TaggedPaths(extra, "file"), append ? QStringList {m_own} : QStringList());
    // The cell's path is not even reported as refused, since its fullwidth bracket is not read as
    // a tag.
    QCOMPARE(RefusedTaggedPaths(extra, "file"), QStringList());
    QCOMPARE(TaggedFiles(extra, "image"), QList<TaggedFile>());
}

QTEST_GUILESS_MAIN(TestCellTags)
#include "tst_celltags.moc"
