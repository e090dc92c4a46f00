// The sending history: pages of 50, whole days, literal keywords, deletion that removes only the
// pictures Corvane rendered, export, and the window as the user sees it.
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "data/Csv.h"
#include "data/SqlHelpers.h"
#include "messaging/RecallEngine.h"
#include "records/HistoryStore.h"
#include "records/RunStore.h"
#include "records/ui/TfrmHistory.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QtTest>

namespace {
// Inserts all rows in one transaction at one-minute steps from 08:00: hour 8 + i/60, minute i%60.
// So row 60 lands at 09:00 and 120 rows span 08:00 to 09:59 in insertion order. Recipients are
// numbered from 1.
void AddRows(TestDatabase &t, int count, const QString &day, const QString &content = "#文本消息# \r\n你好")
{
    InTransaction(t.db(), [&] {
        for (int i = 0; i < count; ++i)
            ExecSql(t.db(), "insert into history (ddatetime,fromname,toname,content) values (?,?,?,?)",
                    {QString("%1 %2:%3:00")
                         .arg(day)
                         .arg(8 + i / 60, 2, 10, QChar('0'))
                         .arg(i % 60, 2, 10, QChar('0')),
                     "企业号ID-ww01", QString("收信人%1").arg(i + 1), content});
    });
}
} // namespace

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void pagesDaysAndKeywords();
    void deletingKeepsTheUsersPictures();
    void windowPagesDeletesAndExports();
    void windowShowsRecallsAndRefusesDuringASend();
};

void TestHistory::pagesDaysAndKeywords()
{
    TestDatabase t;
    AddRows(t, 120, "2026-12-01");
    // One row at the last second of 2 December and one at midnight of 3 December test the end-date
    // boundary. A quote in the recipient and a percent sign in the content test literal keyword
    // matching.
    ExecSql(t.db(),
            "insert into history (ddatetime,fromname,toname,content) values "
            "('2026-12-02 23:59:59','a','O''Brien','100% 完成'),('2026-12-03 00:00:00','a','b','x')");
    HistoryStore store(t.db(), t.folder().paths().storeDataFolder());
    HistoryFilter f;
    f.begin = f.end = QDate(2026, 12, 1);
    QCOMPARE(store.count(f), 120);
    // 120 rows at 50 per page give 50 + 50 + 20, so three pages.
    QCOMPARE(HistoryStore::pages(120), 3);
    const QList<HistoryRow> third = store.page(f, 3);
    QCOMPARE(third.size(), 20);
    // The third page holds rows 101 to 120 in ascending time order.
    QCOMPARE(third.first().to, QString("收信人101"));
    QCOMPARE(third.last().to, QString("收信人120"));
    // The end date holds its whole day and no more.
    f.end = QDate(2026, 12, 2);
    // Ending on 2 December adds its 23:59:59 row but not the midnight row of the 3rd: 120 + 1.
    QCOMPARE(store.count(f), 121);
    // Keywords are literal.
    f.field = HistoryFilter::To;
    f.keyword = "O'Brien";
    QCOMPARE(store.count(f), 1);
    f.field = HistoryFilter::Content;
    f.keyword = "100%";
    QCOMPARE(store.count(f), 1);
    f.keyword = "%";
    // A lone "%" matches only the row that contains one, and "_" matches none, so neither acts as
    // a wildcard.
    QCOMPARE(store.count(f), 1);
    f.keyword = "_";
    QCOMPARE(store.count(f), 0);
}

void TestHistory::deletingKeepsTheUsersPictures()
{
    TestDatabase t;
    const QString store = t.folder().paths().storeDataFolder();
    // storeDataFolder() is joined without a slash, so it already ends in one.
    QDir().mkpath(store + "20261201");
    const QString rendered = store + "20261201/PICTURE_abc.jpg";
    const QString chosen = t.folder().path() + "/my photo.jpg";
    for (const QString &f : {rendered, chosen})
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(f, "JPG"));
    // Three rows are inserted. The first is a picture message naming a file under the store
    // folder. The second is a picture message naming a file outside it. The third is a text
    // message naming that outside file.
    ExecSql(t.db(),
            "insert into history (ddatetime,fromname,toname,content) values (?,?,?,?),(?,?,?,?),(?,?,?,?)",
            {"2026-12-01 09:00:00", "a", "b", "#图片消息# \r\n<image>" + rendered + "</image>",
             "2026-12-01 09:00:01", "a", "c", "#图片消息# \r\n<image>" + chosen + "</image>",
             "2026-12-01 09:00:02", "a", "d", "#文本消息# \r\n<image>" + chosen + "</image>"});
    HistoryStore history(t.db(), store);
    // The expected result of 1 matches the single picture file removed, while all three rows are
    // deleted.
    QCOMPARE(history.remove({1, 2, 3}), 1);
    QVERIFY(!QFile::exists(rendered));
    QVERIFY(QFile::exists(chosen));
    QCOMPARE(t.count("select * from history"), 0);
}

void TestHistory::windowPagesDeletesAndExports()
{
    TestDatabase t;
    TestClock clock(QDateTime(QDate(2026, 12, 1), QTime(18, 0)));
    Clock::setInstance(&clock);
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    // The content holds line breaks, a comma and quotes, so the export below must quote fields for
    // them to read back intact.
    AddRows(t, 120, "2026-12-01",
            "#文本消息# \r\n各位同事：本周五下午三点在三楼会议室开会, 请准时参加。\r\n\"会议室\"已预订");
    TfrmHistory window(t.db(), t.folder().paths().storeDataFolder());
    window.show();
    QCOMPARE(window.pageCount(), 3);
    QCOMPARE(window.model()->rowCount(), 50);
    window.nextPage();
    window.nextPage();
    QCOMPARE(window.page(), 3);
    QCOMPARE(window.model()->rowCount(), 20);
    // Moving past the last page leaves the page unchanged.
    window.nextPage(); // the last page stays
    QCOMPARE(window.page(), 3);
    window.previousPage();
    // Page 2 starts with the 51st row.
    QCOMPARE(window.model()->rows().first().to, QString("收信人51"));
    QCOMPARE(window.findChild<QLabel *>("_StatusBar")->text(), QString(" 第 2 页 共 3 页  [总记录数: 120]"));
    SaveScreenshot(&window, "TfrmHistory");

    // Export what is listed and read it back.
    const QString file = t.folder().path() + "/历史发送记录.csv";
    // The save dialog is answered with the chosen file, and the follow-up question with No.
    prompt.expect(ScriptedPrompt::Kind::SaveFile, QString(), file).expectQuestion("导出完成", false);
    window.exportRows();
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = ParseCsv(in.readAll());
    // One header row plus the 50 rows of the current page: only what is listed is exported.
    QCOMPARE(rows.size(), 51);
    QCOMPARE(rows.at(1).at(3), window.model()->rows().first().content);
    window.setExportGbk(true);
    prompt.expect(ScriptedPrompt::Kind::SaveFile, QString(), file).expectQuestion("导出完成", false);
    window.exportRows();
    QFile gbk(file);
    QVERIFY(gbk.open(QIODevice::ReadOnly));
    const QByteArray gbkBytes = gbk.readAll();
    // The GBK export has no UTF-8 byte-order mark, yet ParseCsv is expected to read it back to the
    // same rows.
    QVERIFY(!gbkBytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(ParseCsv(gbkBytes), rows);

    // The viewer opens once, read-only; closing it leaves the list.
    int viewersShown = 0;
    bool readOnly = false;
    // viewSelected blocks in a modal loop. A zero-interval timer keeps firing inside it, counts
    // the viewer when it appears, records whether its editor is read-only, and rejects it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *viewer = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!viewer || viewer->objectName() != "TfrmShowContentSMS")
            return;
        ++viewersShown;
        readOnly = viewer->findChild<QPlainTextEdit *>()->isReadOnly();
        SaveScreenshot(viewer, "TextViewer");
        viewer->reject();
    });
    closer.start(0);
    auto *list = window.findChild<QTreeView *>("_ListView");
    list->setCurrentIndex(window.model()->index(0, 0));
    window.viewSelected();
    closer.stop();
    QCOMPARE(viewersShown, 1);
    QVERIFY(readOnly);

    // Delete two checked rows.
    prompt.expect(ScriptedPrompt::Kind::Warning, "请勾选要处理的项.");
    window.deleteChecked();
    window.model()->setData(window.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    window.model()->setData(window.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    prompt.expectQuestion("是否要删除勾选记录?", true).expect(ScriptedPrompt::Kind::Information, "删除完成");
    window.deleteChecked();
    // After deleting, the window returns to page 1, and 120 - 2 rows remain.
    QCOMPARE(window.page(), 1);
    QCOMPARE(t.count("select * from history"), 118);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
}

void TestHistory::windowShowsRecallsAndRefusesDuringASend()
{
    TestDatabase t;
    TestClock clock(QDateTime(QDate(2026, 12, 1), QTime(18, 0)));
    Clock::setInstance(&clock);
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    const char *const insert =
        "insert into history (ddatetime,fromname,toname,content,RunId,UserId,MsgId,RecallState,"
        "RecallReason) values (?,?,?,?,?,?,?,?,?)";
    const QString text = "#文本消息# \r\n三月工资条已发放,请查收";
    // Two rows share call sim-msg-1 and are recalled (state 1). One row has state 2 with a reason.
    // Two rows share call sim-msg-3 with state 0.
    ExecSql(t.db(), insert,
            {"2026-12-01 09:00:00", "企业号ID-ww01", "张刚", text, 7, "user00001", "sim-msg-1", 1, ""});
    ExecSql(t.db(), insert,
            {"2026-12-01 09:00:00", "企业号ID-ww01", "李娜", text, 7, "user00003", "sim-msg-1", 1, ""});
    ExecSql(t.db(), insert,
            {"2026-12-01 09:00:01", "企业号ID-ww01", "王伟", text, 7, "user00004", "sim-msg-2", 2,
             "发送已超过24小时,无法撤回"});
    ExecSql(t.db(), insert,
            {"2026-12-01 09:00:02", "企业号ID-ww01", "赵敏", text, 7, "user00005", "sim-msg-3", 0, ""});
    ExecSql(t.db(), insert,
            {"2026-12-01 09:00:02", "企业号ID-ww01", "陈静", text, 7, "user00006", "sim-msg-3", 0, ""});
    TfrmHistory window(t.db(), t.folder().paths().storeDataFolder());
    // The callback reports a send in progress for the whole test.
    window.setSendRunning([] { return true; });
    window.show();
    HistoryPageModel &m = *window.model();
    QCOMPARE(m.rowCount(), 5);
    QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QString("撤回状态"));
    // State 1 shows as recalled, state 2 as not recalled followed by its reason, and state 0 as an
    // empty cell.
    QCOMPARE(m.index(0, 4).data().toString(), QString("已撤回"));
    QCOMPARE(m.index(2, 4).data().toString(), QString("未撤回: 发送已超过24小时,无法撤回"));
    QCOMPARE(m.index(3, 4).data().toString(), QString());
    SaveScreenshot(&window, "TfrmHistory-recalled");

    // One checked row reaches whoever shared its call; recalled rows are left out.
    const int id = m.rows().at(3).id;
    // Planning from one row pulls in the other row sharing its call id. That gives two rows and
    // one call, while the recalled sim-msg-1 rows stay out.
    const RecallPlan plan = RecallEngine::planRows(t.db(), {id});
    QCOMPARE(plan.rows.size(), 2);
    QCOMPARE(plan.msgids, QStringList {"sim-msg-3"});
    const QString question = RecallEngine::confirmText(plan);
    QVERIFY(question.startsWith("将撤回 2 条消息(2 位收信人,企业微信调用 1 次)"));
    QVERIFY(question.contains("其中 1 条与勾选的消息是同一次调用发出的"));
    // The box is built here only to capture a screenshot of the confirmation text.
    QMessageBox box(QMessageBox::Question, "提示", question, QMessageBox::Yes | QMessageBox::No, &window);
    box.show();
    SaveScreenshot(&box, "RecallConfirm");
    box.hide();

    // While a send runs, nothing is asked and nothing recalled.
    m.setData(m.index(3, 0), Qt::Checked, Qt::CheckStateRole);
    prompt.expect(ScriptedPrompt::Kind::Warning, "正在发送消息,请先停止发送.");
    window.recallChecked();
    QVERIFY(prompt.done());
    // While a send runs, both unrecalled rows keep state 0 and the checked row stays checked.
    QCOMPARE(QueryScalar(t.db(), "select count(*) from history where RecallState=0").toInt(), 2);
    QCOMPARE(m.checkedIds(), QSet<int> {id});
    // The receipt of the selected row's run.
    auto *list = window.findChild<QTreeView *>("_ListView");
    // The receipt covers the run of the selected row, run 7, which includes all five rows.
    list->setCurrentIndex(m.index(2, 0));
    const QString file = t.folder().path() + "/回执.csv";
    prompt.expect(ScriptedPrompt::Kind::SaveFile, QString(), file)
        .expect(ScriptedPrompt::Kind::Information, "回执已导出");
    window.exportReceipt();
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // The receipt is UTF-8 with a byte-order mark and CRLF line ends, led by a fixed header.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFname,userid,status,time,msgid,reason\r\n"));
    const QString csv = QString::fromUtf8(bytes);
    QVERIFY(
        csv.contains("王伟,user00004,已发送,2026-12-01 09:00:01,sim-msg-2,\"发送已超过24小时,无法撤回\""));
    QVERIFY(csv.contains("张刚,user00001,已撤回,"));
    QVERIFY(prompt.done());
    Clock::setInstance(nullptr);
    Prompt::setInstance(nullptr);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
