// The console grid and the business data centre's work on the real TolvServer and PostgreSQL:
// paging, filters, searches, checks, saving and deleting; report grants; template pictures.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "console/CorpDataGrid.h"
#include "console/CorpDataLookups.h"
#include "console/CorpDataStore.h"
#include "console/RemoteGridModel.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "console/ReportGrants.h"
#include "console/TemplateStore.h"
#include "console/ui/TfrmEditData.h"
#include "data/Prompt.h"
#include "wecom/WxCorp.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {
// Used both to start the server and to log in as admin, so the two uses must keep the same value.
const QString kAdminPassword = QStringLiteral("Adm1n-数据");
// The corporation every test acts as; rows seeded under 'other' must never appear while this id is
// current.
const QString kCorp = QStringLiteral("wwcorp01");

// Breadth-first search of the filter tree for the first item whose NmRole data equals nm, visiting
// every top-level row before any child; returns nullptr when no item matches.
QStandardItem *NodeOf(QStandardItemModel *tree, int nm)
{
    // Seed the queue with every top-level row so the search starts at depth zero.
    QList<QStandardItem *> queue;
    for (int r = 0; r < tree->rowCount(); ++r)
        queue << tree->item(r);
    while (!queue.isEmpty()) {
        QStandardItem *i = queue.takeFirst();
        // An item with no NmRole data converts to 0, so such an item can only match nm == 0.
        if (i->data(RemoteGridModel::NmRole).toInt() == nm)
            return i;
        for (int r = 0; r < i->rowCount(); ++r)
            queue << i->child(r);
    }
    return nullptr;
}
} // namespace

// Every test shares one server process, started once in initTestCase and stopped in
// cleanupTestCase, while init reseeds dbo.corpdata before each test, so no test depends on rows
// another test saved or deleted there.
class TestDataCentre : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pagingClampsWithoutReloading();
    void treeFilters();
    void search_data();
    void search();
    void neverExpiresIgnoresTheDates();
    void checkAllAndDelete();
    void editChecksInOrder_data();
    void editChecksInOrder();
    void saveShowsOnlyConfirmedRows();
    void memberLookupTakesTypedTextLiterally();
    void dialogNeverSavesAnUnconfirmedMember();
    void referencesAreChecked_data();
    void referencesAreChecked();
    void grantingTwiceLeavesOneRow();
    void templatePictures();
    void deletingATemplateRemovesItsPicture();

private:
    // Builds a fresh grid model for each test, so paging, filter and check state never carry over
    // between tests.
    std::unique_ptr<RemoteGridModel> grid();
    // Returns the server's text answer to a statement; when error is given it receives the failure
    // text.
    QString sql(const QString &s, QString *error = nullptr) { return m_server.sql(s, error); }
    ServerProcess m_server;
};

void TestDataCentre::initTestCase()
{
    // Provides the conninfo the server is started with below.
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    // The remote helpers must point at the started server's port before remote_login or any later
    // remote call.
    SetRemoteServer("127.0.0.1", m_server.port());
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty());
    // Stores, lookups and grid queries below all filter by this corporation id.
    CurrentCorp().CorpId = kCorp;
    QString error;
    // 'other' repeats the member id zhangsan and the application name 考勤, so a missing corporation
    // filter would show as extra rows. The doubled quote in o''neil stores the single-quoted id
    // o'neil.
    m_server.sql("insert into dbo.wx_userlist(corpid,userid,name) values ('wwcorp01','zhangsan','张三'),"
                 "('wwcorp01','lisi','李四'),('wwcorp01','li_si','李_四'),('wwcorp01','o''neil','奥尼尔'),"
                 "('other','zhangsan','别处张三');"
                 "insert into dbo.wx_agentlist(corpid,agentid,name) values ('wwcorp01',1000002,'考勤'),"
                 "('wwcorp01',1000003,'工资条'),('other',1000009,'考勤')",
                 &error);
    // A failed fixture insert stops the whole test case here.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDataCentre::cleanupTestCase()
{
    m_server.stop();
}

void TestDataCentre::init()
{
    // Runs before each test. Generated row g starts 1796083200+g seconds, so title250 starts last,
    // and all 250 expire at the base plus 86400*30 = 2592000 seconds. The five hand rows have
    // expiretime 0, and four of them belong to wwcorp01.
    QString error;
    // 250 public rows of 1000002 starting on 2026-12-01, and a few to search for.
    m_server.sql(
        "delete from dbo.corpdata;"
        "insert into dbo.corpdata(corpid,agentid,datatag,keyword,title,content,starttime,expiretime)"
        " select 'wwcorp01',1000002,7810,'kw'||g,'title'||g,'c',1796083200+g,1796083200+86400*30"
        " from generate_series(1,250) g;"
        "insert into dbo.corpdata(corpid,agentid,datatag,keyword,title,userid,content,starttime,expiretime)"
        " values ('wwcorp01',1000003,7820,'工资','100%','zhangsan','c',1796083200,0),"
        " ('wwcorp01',1000003,7820,'工资','a_b','li_si','c',1796083200,0),"
        " ('wwcorp01',1000003,7830,'enter_agent','it''s','lisi','c',1796083200,0),"
        " ('wwcorp01',1000003,7830,'enter_agent','axb','lisi','c',1796083200,0),"
        " ('other',1000009,7810,'kw1','title1','','c',1796083200,0)",
        &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

std::unique_ptr<RemoteGridModel> TestDataCentre::grid()
{
    // The model owns its CorpDataGrid source; lookups are loaded before the tree so application
    // and kind names can be shown.
    auto model = std::make_unique<RemoteGridModel>(std::make_unique<CorpDataGrid>());
    model->source().loadLookups();
    model->loadTree();
    return model;
}

void TestDataCentre::pagingClampsWithoutReloading()
{
    auto g = grid();
    g->setFixedKinds(QList<int> {7810});
    QVERIFY(g->reload());
    // 250 rows at 100 a page gives 3 pages.
    QCOMPARE(g->recordCount(), qint64(250));
    QCOMPARE(g->pageCount(), 3);
    QCOMPARE(g->rowCount(), 100);
    // Latest start first.
    QCOMPARE(g->gridRow(0).cells[CorpDataGrid::Title], QString("title250"));
    QVERIFY(g->nextPage());
    QCOMPARE(g->statusText(), QString(" 第 2 页 共 3 页  [总记录数: 250]"));
    // Rows come latest start first, so page 1 holds title250 down to title151 and page 2 opens
    // with title150.
    QCOMPARE(g->gridRow(0).cells[CorpDataGrid::Title], QString("title150"));
    QVERIFY(g->nextPage());
    // The last page holds 250 - 200 = 50 rows.
    QCOMPARE(g->rowCount(), 50);
    // Past the end: the page stays, nothing is asked of the server, even when rows come meanwhile.
    sql("insert into dbo.corpdata(corpid,datatag,starttime) select 'wwcorp01',7810,1 from "
        "generate_series(1,60)");
    // The 60 rows inserted above would change the count on any reload, and the saved statement
    // lets the test prove that nextPage sent nothing.
    const QString before = g->lastStatement();
    QVERIFY(!g->nextPage());
    QCOMPARE(g->page(), 3);
    QCOMPARE(g->rowCount(), 50);
    QCOMPARE(g->lastStatement(), before);
    // Back to page 1 with a reload, where previousPage must refuse and keep the page.
    g->setPage(1);
    QVERIFY(g->reload());
    QVERIFY(!g->previousPage());
    QCOMPARE(g->page(), 1);
    // "无": every row on one page.
    g->setPageSize(RemoteGridModel::AllRowsPageSize);
    QVERIFY(g->reload());
    // After the reload the 60 new rows are counted: 250 + 60 = 310, all on one page.
    QCOMPARE(g->pageCount(), 1);
    QCOMPARE(g->rowCount(), 310);
    // Names come from the lookups; an expiry of 0 shows empty.
    QCOMPARE(g->gridRow(0).cells[CorpDataGrid::AgentName], QString("考勤"));
    QCOMPARE(g->gridRow(0).cells[CorpDataGrid::KindText], QString("公共数据"));
}

void TestDataCentre::treeFilters()
{
    // The scripted prompt replaces real message boxes, so each warning is checked against what the
    // test expects; it is uninstalled at the end because the instance outlives the test.
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    auto g = grid();
    QStandardItem *root = NodeOf(g->filterTree(), 7800);
    QVERIFY(root);
    // The root's three children are the kinds 7810, 7820 and 7830.
    QCOMPARE(root->rowCount(), 3);
    QVERIFY(g->reload());
    // 250 generated rows plus the four wwcorp01 hand rows gives 254.
    QCOMPARE(g->recordCount(), qint64(254)); // the other corporation's row is never shown
    // As a click in the tree does it.
    QStandardItem *publicData = NodeOf(g->filterTree(), 7810);
    // Setting CheckStateRole on the model, as a view does, runs the model's own check propagation,
    // which is what makes the root partly checked.
    g->filterTree()->setData(publicData->index(), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(root->checkState(), Qt::PartiallyChecked);
    QVERIFY(g->reload());
    // Only the 7820 and 7830 rows remain: two of each, four in all.
    QCOMPARE(g->recordCount(), qint64(4));
    // Kept to prove that a refused reload leaves the shown rows untouched.
    const int rows = g->rowCount();
    // Unchecking the parent unchecks its children.
    g->filterTree()->setData(root->index(), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(NodeOf(g->filterTree(), 7830)->checkState(), Qt::Unchecked);
    // With nothing checked, reload warns, returns false and keeps both the rows and the count of
    // the last load.
    prompt.expect(ScriptedPrompt::Kind::Warning, "请勾选左侧业务数据列表.");
    QVERIFY(!g->reload());
    QCOMPARE(g->rowCount(), rows);
    QCOMPARE(g->recordCount(), qint64(4));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    Prompt::setInstance(nullptr);
}

void TestDataCentre::search_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("titles");
    // % and _ are matched as plain characters, so each finds one title instead of every row.
    QTest::newRow("percent is a percent") << 6 << "%" << QStringList {"100%"};
    QTest::newRow("underscore is an underscore") << 6 << "_" << QStringList {"a_b"};
    QTest::newRow("quote") << 6 << "it's" << QStringList {"it's"};
    // Quote characters stay part of the keyword, and this text matches no title.
    QTest::newRow("injection stays text") << 6 << "x' or '1'='1" << QStringList {};
    // Only the two 7830 rows, axb and it's, carry a kind caption that contains 事件.
    QTest::newRow("kind caption") << 0 << "事件" << QStringList {"axb", "it's"};
    // Application 1000003 is named 工资条, which contains 工资, so all four hand rows match; 考勤 of
    // 1000002 does not.
    QTest::newRow("application name") << 3 << "工资" << QStringList {"100%", "a_b", "axb", "it's"};
    QTest::newRow("member name") << 5 << "张三" << QStringList {"100%"};
    // The literal underscore matches 李_四 (li_si) but not 李四 (lisi).
    QTest::newRow("member name with underscore") << 5 << "李_" << QStringList {"a_b"};
    // The typed text is compared with the numeric application id column and finds all four rows of
    // application 1000003.
    QTest::newRow("integer column") << 2 << "1000003" << QStringList {"100%", "a_b", "axb", "it's"};
}

void TestDataCentre::search()
{
    QFETCH(int, field);
    QFETCH(QString, keyword);
    QFETCH(QStringList, titles);
    auto g = grid();
    // Spaces around the keyword prove that the search ignores them.
    g->setSearch(field, "  " + keyword + " ");
    QVERIFY(g->reload());
    QStringList got;
    for (int r = 0; r < g->rowCount(); ++r)
        got << g->gridRow(r).cells[CorpDataGrid::Title];
    got.sort();
    QCOMPARE(got, titles);
}

void TestDataCentre::neverExpiresIgnoresTheDates()
{
    auto g = grid();
    g->setExtraCondition(
        CorpDataGrid::dateCondition(CorpDataGrid::NeverExpires, QDate(2000, 1, 1), QDate(2000, 1, 2)));
    QVERIFY(g->reload());
    // NeverExpires keeps only rows with expiretime 0, whatever dates are passed: the four wwcorp01
    // hand rows.
    QCOMPARE(g->recordCount(), qint64(4));
    QCOMPARE(g->gridRow(0).cells[CorpDataGrid::ExpireTime], QString());
    // 1796083200 is 2026-12-01 00:00:00 of the clock; rows 1..250 start a second apart after it.
    g->setExtraCondition(
        CorpDataGrid::dateCondition(CorpDataGrid::Starts, QDate(2026, 12, 1), QDate(2026, 12, 1)));
    // A one-day Starts range keeps all 254 rows: hand rows start at the base second, and generated
    // rows start 1 to 250 seconds after it.
    QVERIFY(g->reload());
    QCOMPARE(g->recordCount(), qint64(254));
    // The range above depends on the local clock reading the base second as the day's first
    // second.
    QCOMPARE(SecondsText(1796083200), QString("2026-12-01 00:00:00"));
}

void TestDataCentre::checkAllAndDelete()
{
    auto g = grid();
    g->setFixedKinds(QList<int> {7810});
    QVERIFY(g->reload());
    // Page 1 holds 100 rows, so checking all and then unchecking row 0 leaves 99 ids.
    g->setAllChecked(true);
    g->setChecked(0, false);
    QCOMPARE(g->checkedIds().size(), 99);
    // remove returns the number of rows deleted.
    QCOMPARE(CorpDataStore::remove(g->checkedIds()), qint64(99));
    QVERIFY(g->reload());
    // 250 - 99 = 151 rows remain.
    QCOMPARE(g->recordCount(), qint64(151));
    // Only the current corporation's rows, whatever ids are passed.
    const QString otherId = sql("select uniqid from dbo.corpdata where corpid='other'");
    QCOMPARE(CorpDataStore::remove({otherId.toLongLong()}), qint64(0));
}

void TestDataCentre::editChecksInOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("agent");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("everything missing") << 0 << ""
                                        << "" << qint64(0) << ""
                                        << "请指定数据类型.";
    QTest::newRow("tag") << 7810 << "  "
                         << "" << qint64(0) << ""
                         << "请输入交互标签.";
    QTest::newRow("application") << 7810 << "t"
                                 << "" << qint64(0) << ""
                                 << "请指定应用ID.";
    QTest::newRow("application not a number") << 7810 << "t"
                                              << "1 or 1=1" << qint64(0) << "x"
                                              << "请指定应用ID.";
    QTest::newRow("start") << 7810 << "t"
                           << "1000002" << qint64(0) << ""
                           << "请输入有效开始时间.";
    QTest::newRow("content") << 7810 << "t"
                             << "1000002" << qint64(5) << ""
                             << "请输入消息内容.";
    QTest::newRow("fine") << 7810 << "t"
                          << "1000002" << qint64(5) << "x"
                          << "";
    // Past the server's widths: named in Chinese before the database answers in English.
    QTest::newRow("tag too long") << 7810 << QString(25, 'k') << "1000002" << qint64(5) << "x"
                                  << "\"交互标签\"不能超过 24 个字符.";
}

void TestDataCentre::editChecksInOrder()
{
    QFETCH(int, kind);
    QFETCH(QString, tag);
    QFETCH(QString, agent);
    QFETCH(qint64, start);
    QFETCH(QString, content);
    QFETCH(QString, refusal);
    CorpDataRecord r;
    r.kind = kind;
    r.tag = tag;
    r.agentId = agent;
    r.startTime = start;
    r.content = content;
    // Empty text means the record passed every check.
    QCOMPARE(CorpDataStore::check(r).text, refusal);
}

void TestDataCentre::saveShowsOnlyConfirmedRows()
{
    // Public data (7810) saved with a userId is stored with an empty userid. Quotes, braces and %
    // in the other fields are stored exactly as given.
    CorpDataRecord r;
    r.kind = 7810;
    r.tag = "it's";
    r.agentId = "1000002";
    r.userId = "zhangsan"; // public data belongs to nobody
    r.title = "O'Brien";
    r.startTime = LocalSeconds(QDateTime(QDate(2026, 12, 24), QTime(8, 0)));
    r.content = "{姓名}'s 100%";
    QString error;
    // save fills r.id with the new row's uniqid.
    QVERIFY2(CorpDataStore::save(r, &error), qPrintable(error));
    QVERIFY(r.id > 0);
    // All columns are read back as one joined string so a single compare covers them.
    QCOMPARE(sql("select keyword||'|'||title||'|'||content||'|'||userid||'|'||starttime from dbo.corpdata "
                 "where uniqid="
                 + QString::number(r.id)),
             "it's|O'Brien|{姓名}'s 100%||" + QString::number(r.startTime));
    // Saving again with the same id updates that row in place; as 7820 the owner lisi is stored.
    r.title = "改";
    r.kind = 7820;
    r.userId = "lisi";
    QVERIFY2(CorpDataStore::save(r, &error), qPrintable(error));
    QCOMPARE(sql("select title||'|'||datatag||'|'||userid from dbo.corpdata where uniqid="
                 + QString::number(r.id)),
             QString("改|7820|lisi"));
    // A row the server no longer has: not confirmed, reported.
    sql("delete from dbo.corpdata where uniqid=" + QString::number(r.id));
    // The row was deleted behind the store, so save returns false with this message instead of
    // reporting success.
    QVERIFY(!CorpDataStore::save(r, &error));
    QCOMPARE(error, QString("服务器未确认保存,数据未保存."));
}

void TestDataCentre::memberLookupTakesTypedTextLiterally()
{
    // Runs the member lookup statement for the typed text and lists codeid=tagname pairs; no
    // dataset gives an empty list.
    const auto codes = [](const QString &typed) {
        QStringList out;
        const std::optional<RemoteDataSet> ds = remote_query(CorpDataLookups::memberLookupStatement(typed));
        for (int r = 0; ds && r < ds->rowCount(); ++r)
            out << ds->text(r, "codeid") + "=" + ds->text(r, "tagname");
        return out;
    };
    // 'li' matches both li_si and lisi.
    QCOMPARE(codes("li"), QStringList({"li_si=李_四", "lisi=李四"}));
    // The typed underscore is literal, so only li_si matches.
    QCOMPARE(codes("li_"), QStringList({"li_si=李_四"}));
    QCOMPARE(codes("%"), QStringList());
    QCOMPARE(codes("张"), QStringList({"zhangsan=张三"})); // not the other corporation's
    // Quote characters in the typed text match no member.
    QCOMPARE(codes("' or ''='"), QStringList());
    // A corporation id is a quoted text too.
    CurrentCorp().CorpId = "ww'corp";
    QCOMPARE(codes("li"), QStringList());
    auto g = grid();
    QVERIFY(g->reload());
    QCOMPARE(g->recordCount(), qint64(0));
    // Later tests rely on the current corporation being kCorp again.
    CurrentCorp().CorpId = kCorp;
}

// A typed id that finds nobody clears the name shown, and OK does not save it under the last
// member's name; a malformed start is named before the end.
void TestDataCentre::dialogNeverSavesAnUnconfirmedMember()
{
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    // Lookups are loaded before the dialog is built, because memberLeft reads member names from
    // them.
    CorpDataLookups lookups;
    lookups.load();
    TfrmEditData dialog(lookups, nullptr);
    CorpDataRecord r;
    r.kind = 7820;
    r.agentId = "1000002";
    dialog.setRecord(r, true);
    dialog.show();
    auto *member = dialog.findChild<QLineEdit *>("_CodeID");
    auto *name = dialog.findChild<QLineEdit *>("_Tagname");
    dialog.findChild<QLineEdit *>("_Keyword")->setText("工资");
    // The start is typed as invalid and the expiry as junk, so the first accept must stop at the
    // start before it looks at the end.
    QTest::keyClicks(dialog.findChild<QLineEdit *>("_StartTime"), "2026-13-45");
    QTest::keyClicks(dialog.findChild<QLineEdit *>("_ExpireTime"), "later");
    dialog.findChild<QPlainTextEdit *>("_Content")->setPlainText("x");
    QTest::keyClicks(member, "lisi");
    // memberLeft fills the name from the lookups, as leaving the member field would.
    dialog.memberLeft();
    QCOMPARE(name->text(), QString("李四"));
    prompt.expect(ScriptedPrompt::Kind::Warning, "请输入有效开始时间.");
    // accept warns about the start and keeps the dialog open.
    dialog.accept();
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    dialog.findChild<QLineEdit *>("_StartTime")->setText("2026-12-01");
    dialog.findChild<QLineEdit *>("_ExpireTime")->clear();
    // zzz matches no member. accept must warn, clear the name that still shows 李四, stay open and
    // store nothing.
    member->setText("zzz");
    prompt.expect(ScriptedPrompt::Kind::Warning, "没有符合条件的数据");
    dialog.accept();
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    QCOMPARE(name->text(), QString());
    QVERIFY(dialog.isVisible());
    QCOMPARE(sql("select count(*) from dbo.corpdata where userid='zzz'"), QString("0"));
    Prompt::setInstance(nullptr);
}

void TestDataCentre::referencesAreChecked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("agent");
    QTest::addColumn<QString>("user");
    QTest::addColumn<qint64>("templateId");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("unknown application") << 7810 << "999"
                                         << "" << qint64(0) << "应用ID 999 不存在.";
    // 1000009 exists only under 'other', so it is refused like an unknown id.
    QTest::newRow("other corporation's application") << 7810 << "1000009"
                                                     << "" << qint64(0) << "应用ID 1000009 不存在.";
    // Kind 7820 needs a member, while 7830 may have none, as the passing row below shows.
    QTest::newRow("personal without member") << 7820 << "1000002"
                                             << "" << qint64(0) << "\"数据归属ID(成员ID)\"不能为空.";
    QTest::newRow("unknown member") << 7830 << "1000002"
                                    << "nobody" << qint64(0) << "\"数据归属ID(成员ID)\" nobody 不存在.";
    // No template with this id exists, so the reference is refused.
    QTest::newRow("unknown template") << 7810 << "1000002"
                                      << "" << qint64(424242) << "图文模版 424242 不存在.";
    QTest::newRow("event without member") << 7830 << "1000002"
                                          << "" << qint64(0) << "";
    QTest::newRow("personal of a member") << 7820 << "1000003"
                                          << "zhangsan" << qint64(0) << "";
}

void TestDataCentre::referencesAreChecked()
{
    QFETCH(int, kind);
    QFETCH(QString, agent);
    QFETCH(QString, user);
    QFETCH(qint64, templateId);
    QFETCH(QString, refusal);
    CorpDataRecord r;
    r.kind = kind;
    r.tag = "t";
    r.agentId = agent;
    r.userId = user;
    r.templateId = templateId;
    // Every other field is valid, so only the reference checks decide the outcome.
    r.startTime = 5;
    r.content = "x";
    QCOMPARE(CorpDataStore::checkReferences(r).text, refusal);
}

void TestDataCentre::grantingTwiceLeavesOneRow()
{
    // The table is emptied first so the counts below are exact.
    sql("delete from dbo.w_reportauth");
    const QList<QPair<qint64, QString>> pairs {{7, "zhangsan"}, {7, "o'neil"}, {8, "zhangsan"}};
    // The count of grants added, not a row id; someone who is no member is left out.
    QCOMPARE(GrantReports(pairs), qint64(3));
    // The same pairs again add nothing; a non-member adds nothing either.
    QCOMPARE(GrantReports(pairs), qint64(0));
    QCOMPARE(GrantReports({{7, "stranger"}}), qint64(0));
    // Four consoles granting the same at once.
    std::vector<std::thread> threads;
    // The four threads grant the three existing pairs plus one new pair, and all race to insert
    // (9,'lisi').
    QList<QPair<qint64, QString>> more = pairs;
    more << qMakePair(qint64(9), QString("lisi"));
    // Atomic because the threads can increment it at the same time.
    std::atomic<int> failures {0};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            try {
                // The exception is caught inside the thread, because an exception that escapes a
                // std::thread function calls std::terminate.
                GrantReports(more);
            } catch (...) {
                ++failures;
            }
        });
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(failures.load(), 0);
    // One row per distinct pair survives the race: 3 + 1 = 4.
    QCOMPARE(sql("select count(*) from dbo.w_reportauth"), QString("4"));
    QCOMPARE(sql("select count(*) from dbo.w_reportauth where reportid=7 and userid='o''neil'"),
             QString("1"));
    // The key holds whoever writes: a second row of a pair is refused by the database itself.
    QString error;
    // Inserting a pair that already exists fails on the unique key w_reportauth_key.
    sql("insert into dbo.w_reportauth(reportid,userid) values (9,'lisi')", &error);
    QVERIFY2(error.contains("w_reportauth_key"), qPrintable(error));
}

void TestDataCentre::templatePictures()
{
    QTemporaryDir dir;
    // Uncompressed pictures of known sizes: 380×380 and 450×450 pixels of 3 bytes.
    QImage small(380, 380, QImage::Format_RGB888);
    small.fill(Qt::red);
    QVERIFY(small.save(dir.filePath("small.bmp")));
    QImage big(450, 450, QImage::Format_RGB888);
    big.fill(Qt::blue);
    QVERIFY(big.save(dir.filePath("big.bmp")));
    QVERIFY(QFileInfo(dir.filePath("small.bmp")).size() < 500000);
    QVERIFY(QFileInfo(dir.filePath("big.bmp")).size() > 500000);
    // A file named .png that holds text, refused for its format rather than its size.
    QFile junk(dir.filePath("junk.png"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    QByteArray bytes;
    QCOMPARE(TemplateStore::readPicture(dir.filePath("big.bmp"), &bytes),
             QString("图片过大,请选择500KB以下的图片"));
    QCOMPARE(TemplateStore::readPicture(dir.filePath("junk.png"), &bytes), QString("图片格式不正确."));
    QCOMPARE(TemplateStore::readPicture(dir.filePath("small.bmp"), &bytes), QString());
    // On success the bytes are the whole file, unchanged.
    QCOMPARE(bytes.size(), int(QFileInfo(dir.filePath("small.bmp")).size()));

    TemplateRecord t;
    // check refuses in order: name, link, then a description when hasDescription is set.
    QCOMPARE(TemplateStore::check(t).text, QString("请输入模版名称."));
    t.name = "周报";
    QCOMPARE(TemplateStore::check(t).text, QString("请输入链接地址."));
    t.url = "http://example.com/tpl/index.aspx?id=[%s] ";
    t.hasDescription = true;
    QCOMPARE(TemplateStore::check(t).text, QString("指定摘要."));
    t.description = "本周'摘要'";
    QString error;
    // save uploads the bytes, then sets id and picUrl; no earlier picture URL is passed.
    QVERIFY2(TemplateStore::save(t, bytes, QString(), &error), qPrintable(error));
    QVERIFY(t.id > 0);
    QVERIFY(!t.picUrl.isEmpty());
    QCOMPARE(remote_get_file(t.picUrl), bytes);
    const QList<TemplateRecord> all = TemplateStore::list();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].description, QString("本周'摘要'"));
    QVERIFY(all[0].hasDescription);
    // Unchecked: stored as 0, the text kept.
    t.hasDescription = false;
    // Empty bytes together with the current picUrl keep the stored picture.
    QVERIFY2(TemplateStore::save(t, QByteArray(), t.picUrl, &error), qPrintable(error));
    // isdescription is stored as 0 while the description text stays.
    QCOMPARE(sql("select isdescription||'|'||description from dbo.wx_template"), QString("0|本周'摘要'"));
}

void TestDataCentre::deletingATemplateRemovesItsPicture()
{
    // Emptied so this test's template is the only one.
    sql("delete from dbo.wx_template");
    QImage picture(40, 40, QImage::Format_RGB888);
    picture.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is written to memory, so no file is needed.
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    TemplateRecord t;
    t.name = "卡片";
    t.url = "http://example.com";
    QString error;
    QVERIFY2(TemplateStore::save(t, bytes, QString(), &error), qPrintable(error));
    CorpDataRecord row;
    row.kind = 7810;
    row.tag = "t";
    row.agentId = "1000002";
    row.startTime = 5;
    row.content = "c";
    row.templateId = t.id;
    QVERIFY(CorpDataStore::save(row, &error));
    // One corpdata row now refers to the template.
    QCOMPARE(CorpDataStore::countUsingTemplates({t.id}), qint64(1));
    // A replaced picture goes at once.
    const QString first = t.picUrl;
    // The extra zero byte makes the content differ, so a new file is stored; passing first as the
    // old URL deletes it at once.
    QVERIFY(TemplateStore::save(t, bytes + QByteArray(1, '\0'), first, &error));
    QVERIFY(t.picUrl != first);
    // ErrorOf returns the error text the call raised.
    QCOMPARE(ErrorOf([&] { remote_get_file(first); }), QString("文件不存在"));
    // remove returns 1 even though one corpdata row still refers to the template.
    QCOMPARE(TemplateStore::remove({t.id}), qint64(1));
    QCOMPARE(ErrorOf([&] { remote_get_file(t.picUrl); }), QString("文件不存在"));
    // Neither file name remains in dbo.stored_files.
    QCOMPARE(sql("select count(*) from dbo.stored_files where name in ('" + first + "','" + t.picUrl + "')"),
             QString("0"));
    // Names the server did not issue are refused.
    QCOMPARE(ErrorOf([] { remote_delete_file("../Config.ini"); }), QString("文件不存在"));
}

QTEST_MAIN(TestDataCentre)
#include "tst_datacentre.moc"
