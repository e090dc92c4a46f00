// The job schedule window on the real TolvServer and PostgreSQL, the server's clock set by the test
// far from this computer's: the next runs shown are the server's, new and edited jobs go through
// the dialog's buttons and checks, and only custom jobs are deleted.
#include "PgFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "TestClock.h"
#include "console/JobScheduleGrid.h"
#include "console/JobStore.h"
#include "console/RemoteHelpers.h"
#include "console/ui/TfrmEditData_Job.h"
#include "console/ui/TfrmJobSchedule.h"
#include "schedule/JobSchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <libpq-fe.h>

namespace {
const QString kAdminPassword = QStringLiteral("J0b-窗口");
// The server's clock: months before this computer's, so a next run reckoned here would differ.
const QString kServerNow = QStringLiteral("2026-03-05 12:00:05");

// Builds a schedule document with fixed settings. With repeat false the job runs once a day at
// 03:00:00. With repeat true it runs every 15 of interval tag "1" between 09:00:00 and 17:00:00;
// the edit test later shows this tag as minutes. The schedule starts on 2026-01-01, and an empty
// end leaves it with no end date.
QString Document(const QString &kind, const QString &name, const QString &enable, bool repeat,
                 const QString &end = {})
{
    JobSchedule s;
    s.datatag = kind;
    s.name = name;
    s.enable = enable;
    s.type = "0";
    s.interval = "1";
    // "1" is the repeating schedule that the dialog's _opfreq_type1 shows, and "0" is the
    // once-a-day schedule at freqTime.
    s.freqType = repeat ? "1" : "0";
    s.freqTime = "03:00:00";
    s.freqIntervalTag = "1";
    s.freqIntervalValue = "15";
    s.beginTime = "09:00:00";
    s.endTime = "17:00:00";
    s.beginDate = "2026-01-01";
    s.endDate = end;
    return s.toDocument();
}

// Looks up a child widget of any type by object name. When it is missing, the warning names it and
// null is returned, so a renamed widget shows in the log.
template<typename T> T *Child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

// The tool bar's button of a command, clicked as a user would.
void ClickTool(TfrmJobSchedule &w, const char *action)
{
    // Goes through the toolbar's own button for the action rather than triggering the action.
    // QVERIFY here returns only from this helper, not from the calling test.
    auto *a = w.findChild<QAction *>(QLatin1String(action));
    QVERIFY(a);
    auto *button = qobject_cast<QToolButton *>(w.findChild<QToolBar *>("_RzToolbar")->widgetForAction(a));
    QVERIFY(button);
    button->click();
}

// Clicking OK runs the dialog's checks and save. A refused save leaves the dialog open, which the
// tests then check with isVisible.
void ClickOk(QWidget *dialog)
{
    Child<QPushButton>(dialog, "btnOK")->click();
}
} // namespace

// Runs against one server started per test case, with its clock read from a file. Each test starts
// with an empty jobschedule table and a new ScriptedPrompt, and cleanup fails the test when an
// expected prompt did not come.
class TestJobWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void listShowsTheServersNextRuns();
    void newJobThroughTheDialog_data();
    void newJobThroughTheDialog();
    void editReadsColumnsAndKeepsARunningStatus();
    void standardJobKeepsItsName();
    void deleteLeavesStandardJobs();
    void standardJobsFromTheNewJobMenu();
    void scheduleTheServerWouldRefuseIsNotSaved();

private:
    // An SQL error is only logged. The caller still gets the output text, so the check that
    // follows fails on that value instead.
    QString sql(const QString &s)
    {
        QString error;
        const QString out = m_server.sql(s, &error);
        if (!error.isEmpty())
            qWarning("%s: %s", qPrintable(s), qPrintable(error));
        return out;
    }
    // Inserts a row whose columns match the document Document builds, and returns its uniqid. Only
    // kind 6820 gets the job tag, which the edit test reads back in _JobTag.
    qint64 addJob(int kind, const QString &name, int enable, bool repeat, const QString &end = {})
    {
        return sql(QString("insert into dbo.jobschedule(datatag,name,enable,xmldata,jobtag) "
                           "values(%1,'%2',%3,'%4','%5') returning uniqid")
                       .arg(kind)
                       .arg(name)
                       .arg(enable)
                       .arg(Document(QString::number(kind), name, QString::number(enable), repeat, end),
                            kind == 6820 ? QStringLiteral("工资") : QString()))
            .toLongLong();
    }
    // The window with its first page loaded.
    void open(TfrmJobSchedule &w, int rows)
    {
        w.resize(1280, 600);
        w.show();
        // The first page loads asynchronously, so the row count is polled until it reaches the
        // expected number.
        QTRY_COMPARE(w.model()->rowCount(), rows);
        // Once loaded, no load is still running when the test starts clicking.
        QVERIFY(!w.isBusy());
    }
    // Returns -1 when no row has that name; the standard-job test uses it instead of relying on
    // the order of the rows.
    int rowNamed(TfrmJobSchedule &w, const QString &name)
    {
        for (int r = 0; r < w.model()->rowCount(); ++r)
            if (w.model()->gridRow(r).cells[JobScheduleGrid::Name] == name)
                return r;
        return -1;
    }

    // Holds the clock file for the whole test case; TOLV_TEST_CLOCK_FILE points into it.
    QTemporaryDir m_dir;
    ServerProcess m_server;
    // Installed as the console's Clock in initTestCase. It is separate from the server's clock,
    // which comes from the file.
    TestClock m_clock;
    // Created in init and deleted in cleanup, after Prompt's instance has been cleared.
    ScriptedPrompt *m_prompt = nullptr;
};

// The clock file and the environment variable are in place before the server process starts, so
// the started server inherits the variable.
void TestJobWindow::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QSaveFile clock(m_dir.filePath("clock"));
    QVERIFY(clock.open(QIODevice::WriteOnly));
    // Holds the seconds since epoch of kServerNow, read in local time. QSaveFile writes the file
    // only when commit succeeds.
    clock.write(
        QByteArray::number(QDateTime::fromString(kServerNow, "yyyy-MM-dd HH:mm:ss").toSecsSinceEpoch()));
    QVERIFY(clock.commit());
    qputenv("TOLV_TEST_CLOCK_FILE", m_dir.filePath("clock").toUtf8());
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    // Console remote calls go to the local server, and the login gives the token the window needs
    // before it loads.
    SetRemoteServer("127.0.0.1", m_server.port());
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty());
    Clock::setInstance(&m_clock);
}

void TestJobWindow::cleanupTestCase()
{
    // Cleared before the TestClock member is destroyed with the test object.
    Clock::setInstance(nullptr);
    m_server.stop();
}

void TestJobWindow::init()
{
    // Row counts, row positions and the No column below all assume an empty table.
    sql("delete from dbo.jobschedule");
    m_prompt = new ScriptedPrompt;
    // Every prompt the window shows now goes to the scripted prompt, which must have been told to
    // expect it.
    Prompt::setInstance(m_prompt);
}

void TestJobWindow::cleanup()
{
    // Fails the test, with the prompt's report, when done() is false.
    QVERIFY2(m_prompt->done(), qPrintable(m_prompt->report()));
    Prompt::setInstance(nullptr);
    delete m_prompt;
}

void TestJobWindow::listShowsTheServersNextRuns()
{
    // Four rows: an enabled daily job, a disabled one, an enabled repeating one, and an enabled
    // daily one whose end date falls before the server's day.
    addJob(6810, "令牌刷新", 1, false);
    addJob(6810, "通讯录同步", 0, false);
    addJob(6820, "工资条推送", 1, true);
    addJob(6820, "年度推送", 1, false, "2026-02-01");
    // The third row's result starts with failure text; that is the row expected below to carry the
    // alert flag.
    sql("update dbo.jobschedule set result='成功: 令牌已更新', lasttime='2026-03-05 03:00:00' where "
        "name='令牌刷新';"
        "update dbo.jobschedule set result='失败: 没有可推送的数据', lasttime='2026-03-05 12:00:00' "
        "where name='工资条推送'");
    // The job runner has planned every job.
    QTRY_COMPARE(sql("select count(*) from dbo.jobschedule where nexttime=''"), QString("0"));
    TfrmJobSchedule w(nullptr);
    open(w, 4);
    // The server's clock reads 2026-03-05 12:00:05. Row 0 runs daily at 03:00, which has already
    // passed that day, so its next run is 03:00 on the sixth. Row 1 is disabled and shows no plan.
    // Row 2 steps 15 minutes from 09:00, so its next run is 12:15:00. Row 3 ended on 2026-02-01,
    // so it also shows no plan.
    const QStringList next = {"2026-03-06 03:00:00", "未计划", "2026-03-05 12:15:00", "未计划"};
    const QStringList enabled = {"是", "否", "是", "是"};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(w.model()->gridRow(r).cells[JobScheduleGrid::NextTime], next[r]);
        QCOMPARE(w.model()->gridRow(r).cells[JobScheduleGrid::Enabled], enabled[r]);
        QCOMPARE(w.model()->gridRow(r).cells[JobScheduleGrid::Status], QString("空闲"));
    }
    QCOMPARE(w.model()->gridRow(0).cells[JobScheduleGrid::KindText], QString("内置标准作业"));
    QCOMPARE(w.model()->gridRow(2).cells[JobScheduleGrid::LastTime], QString("2026-03-05 12:00:00"));
    QVERIFY(w.model()->gridRow(2).alert);
    // All four rows fit on one page.
    QCOMPARE(w.statusText(), QString(" 第 1 页 共 1 页  [总记录数: 4]"));
    SaveScreenshot(&w, "TfrmJobSchedule");

    // "已启用" searches by 是/否.
    Child<QComboBox>(&w, "_fields")->setCurrentIndex(2);
    Child<QLineEdit>(&w, "_Keyword")->setText("否");
    Child<QPushButton>(&w, "btnSearch")->click();
    // Only the disabled job matches "否".
    QCOMPARE(w.model()->rowCount(), 1);
    QCOMPARE(w.model()->gridRow(0).cells[JobScheduleGrid::Name], QString("通讯录同步"));
}

// Each row gives the warning expected when OK is pressed; an empty refusal means the job saves.
void TestJobWindow::newJobThroughTheDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("endDate"); // "" for none
    QTest::addColumn<QString>("refusal");
    // A name of spaces only counts as no name.
    QTest::newRow("no name") << "  "
                             << "08:00:00"
                             << "18:00:00"
                             << ""
                             << "请输入作业名称.";
    QTest::newRow("tag in name") << "晨报<推送>"
                                 << "08:00:00"
                                 << "18:00:00"
                                 << ""
                                 << "作业名称不能包含";
    QTest::newRow("ends before it begins") << "晨报"
                                           << "18:00:00"
                                           << "08:00:00"
                                           << ""
                                           << "结束时间不能小于开始时间";
    QTest::newRow("end date first") << "晨报"
                                    << "08:00:00"
                                    << "18:00:00"
                                    << "2026-02-01"
                                    << "结束日期不能小于开始日期";
    QTest::newRow("saved") << "晨报推送"
                           << "08:00:00"
                           << "18:00:00"
                           << "2026-12-31"
                           << "";
}

// The dialog runs modally inside ClickTool, so its checks are queued with singleShot(0) and run
// once the dialog's event loop starts. acted shows that they ran. A QVERIFY inside the lambda
// returns only from the lambda.
void TestJobWindow::newJobThroughTheDialog()
{
    QFETCH(QString, name);
    QFETCH(QString, begin);
    QFETCH(QString, end);
    QFETCH(QString, endDate);
    QFETCH(QString, refusal);
    addJob(6810, "令牌刷新", 1, false);
    TfrmJobSchedule w(nullptr);
    open(w, 1);
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
        TfrmEditData_Job *d = w.editDialog();
        acted = true;
        // A new job: custom, enabled, once a day at midnight from today, no end date.
        QCOMPARE(d->windowTitle(), QString("新建作业计划"));
        auto *kind = Child<QComboBox>(d, "_DataTag");
        QCOMPARE(kind->currentText(), QString("自定义作业"));
        QVERIFY(!kind->isEnabled());
        QVERIFY(Child<QCheckBox>(d, "_Enable")->isChecked());
        QVERIFY(Child<QRadioButton>(d, "_Opfreq_type0")->isChecked());
        QVERIFY(!Child<QSpinBox>(d, "_freq_interval_value")->isEnabled());
        QVERIFY(Child<QRadioButton>(d, "_OpDate2")->isChecked());
        QVERIFY(!Child<QDateEdit>(d, "_enddate")->isEnabled());
        QCOMPARE(d->remark(),
                 "在每天的 00:00:00 执行。将从 " + QDate::currentDate().toString("yyyy-MM-dd")
                     + " 开始使用计划。");
        Child<QLineEdit>(d, "_Name")->setText(name);
        Child<QLineEdit>(d, "_JobTag")->setText("晨报");
        if (name == "晨报推送")
            SaveScreenshot(d, "TfrmEditData_Job-daily");
        // Every 30 minutes between the two times, from the first of March.
        Child<QRadioButton>(d, "_opfreq_type1")->click();
        QVERIFY(!Child<QTimeEdit>(d, "_freq_time")->isEnabled());
        auto *value = Child<QSpinBox>(d, "_freq_interval_value");
        auto *unit = Child<QComboBox>(d, "_freq_interval_tag");
        // After the unit is switched, a 5 is raised to the 10-second minimum.
        unit->setCurrentIndex(2); // seconds: never below 10
        value->setValue(5);
        QCOMPARE(value->value(), 10);
        // Back to minutes; the remark below confirms "每 30 分钟".
        unit->setCurrentIndex(1);
        value->setValue(30);
        Child<QTimeEdit>(d, "_begintime")->setTime(QTime::fromString(begin, "HH:mm:ss"));
        Child<QTimeEdit>(d, "_endtime")->setTime(QTime::fromString(end, "HH:mm:ss"));
        // The plan starts on the first of March, before the server's fifth, so it is already in
        // effect when saved.
        Child<QDateEdit>(d, "_begindate")->setDate(QDate(2026, 3, 1));
        if (!endDate.isEmpty()) {
            Child<QRadioButton>(d, "_OpDate1")->click();
            Child<QDateEdit>(d, "_enddate")->setDate(QDate::fromString(endDate, "yyyy-MM-dd"));
        }
        // A refusal warns and keeps the dialog open. Cancel then closes it, so ClickTool returns.
        if (!refusal.isEmpty()) {
            m_prompt->expect(ScriptedPrompt::Kind::Warning, refusal);
            ClickOk(d);
            QVERIFY(d->isVisible()); // refused: nothing lost, nothing saved
            Child<QPushButton>(d, "btnCancel")->click();
            return;
        }
        QCOMPARE(d->remark(),
                 QString("每天在 %1 和 %2 之间、每 30 分钟 执行。将在 2026-03-01 到 2026-12-31之间使用计划。")
                     .arg(begin, end));
        SaveScreenshot(d, "TfrmEditData_Job-repeat");
        // The link down: said with the statement, and the dialog keeps what was typed.
        SetRemoteServer("127.0.0.1", 1);
        m_prompt->expect(ScriptedPrompt::Kind::Error, "insert into jobschedule");
        ClickOk(d);
        QVERIFY(d->isVisible());
        // The port is restored, so the second OK saves.
        SetRemoteServer("127.0.0.1", m_server.port());
        m_prompt->expect(ScriptedPrompt::Kind::Information, "完成操作");
        ClickOk(d);
    });
    ClickTool(w, "_NewJob");
    QVERIFY(acted);
    if (!refusal.isEmpty()) {
        // A refused dialog leaves only the seeded job, both in the grid and in the table.
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(sql("select count(*) from dbo.jobschedule"), QString("1"));
        return;
    }
    QCOMPARE(w.model()->rowCount(), 2);
    const GridRow &row = w.model()->gridRow(1);
    // The next run on the server's clock (12:00:05 on the fifth of March), not on this computer's.
    QCOMPARE(row.cells[JobScheduleGrid::NextTime], QString("2026-03-05 12:30:00"));
    // The No column is 1-based and the new job comes second.
    QCOMPARE(row.cells[JobScheduleGrid::No], QString("2"));
    QCOMPARE(row.cells[JobScheduleGrid::Status], QString("空闲"));
    // Kind 6820 is the custom kind the dialog showed. enable is 1, the tag comes from _JobTag, and
    // status 0 is idle.
    QCOMPARE(
        sql(QString("select datatag||'|'||name||'|'||enable||'|'||jobtag||'|'||status from dbo.jobschedule "
                    "where uniqid=%1")
                .arg(row.id)),
        QString("6820|晨报推送|1|晨报|0"));
    const JobSchedule saved =
        JobSchedule::Read(sql(QString("select xmldata from dbo.jobschedule where uniqid=%1").arg(row.id)));
    QCOMPARE(saved.name, QString("晨报推送"));
    QCOMPARE(saved.freqIntervalValue, QString("30"));
    QCOMPARE(saved.endDate, QString("2026-12-31"));
    // The job runner plans it the same.
    QTRY_COMPARE(sql(QString("select nexttime from dbo.jobschedule where uniqid=%1").arg(row.id)),
                 QString("2026-03-05 12:30:00"));
}

void TestJobWindow::editReadsColumnsAndKeepsARunningStatus()
{
    const qint64 id = addJob(6820, "旧名称", 1, true);
    // The columns say otherwise than the document; a run is in progress (on another server: it
    // holds the job's lock, so no job runner takes the run for abandoned).
    PGconn *runner =
        PQconnectdb((PgFixture::connectionInfo() + " dbname=" + m_server.database()).toUtf8().constData());
    const auto guard = qScopeGuard([runner] { PQfinish(runner); });
    // The lock's result is freed and not checked.
    PQclear(PQexec(runner, QString("select pg_advisory_lock(6800, %1)").arg(id).toUtf8().constData()));
    // The columns say enabled and running under a new name, while the document's enable tag is
    // switched to 0. The dialog is expected to show the columns.
    sql(QString("update dbo.jobschedule set name='工资条推送', enable=1, status=1 where uniqid=%1;"
                "update dbo.jobschedule set xmldata=replace(xmldata,'<enable>1<enable>','<enable>0<enable>') "
                "where uniqid=%1")
            .arg(id));
    TfrmJobSchedule w(nullptr);
    open(w, 1);
    QCOMPARE(w.model()->gridRow(0).cells[JobScheduleGrid::Status], QString("正在运行中"));
    // Nothing chosen yet.
    w.listView()->setCurrentIndex(QModelIndex());
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请选择要修改的作业.");
    ClickTool(w, "_EditJob");

    // Any column's index selects the row; column 3 is used.
    w.listView()->setCurrentIndex(w.model()->index(0, 3));
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
        TfrmEditData_Job *d = w.editDialog();
        acted = true;
        QCOMPARE(d->windowTitle(), QString("编辑作业计划 - 工资条推送"));
        QCOMPARE(Child<QLineEdit>(d, "_Name")->text(), QString("工资条推送"));
        QVERIFY(Child<QCheckBox>(d, "_Enable")->isChecked());
        QCOMPARE(Child<QLineEdit>(d, "_JobTag")->text(), QString("工资"));
        QVERIFY(Child<QRadioButton>(d, "_opfreq_type1")->isChecked());
        QCOMPARE(Child<QSpinBox>(d, "_freq_interval_value")->value(), 15);
        QCOMPARE(Child<QComboBox>(d, "_freq_interval_tag")->currentText(), QString("分钟"));
        // Unchecking enable must not touch status. The select below expects status 1 to remain.
        Child<QCheckBox>(d, "_Enable")->setChecked(false);
        m_prompt->expect(ScriptedPrompt::Kind::Information, "完成操作");
        ClickOk(d);
    });
    ClickTool(w, "_EditJob");
    QVERIFY(acted);
    // Disabled, and the run still ends as it would: its status is the job runner's.
    QCOMPARE(
        sql(QString("select enable||'|'||status||'|'||name from dbo.jobschedule where uniqid=%1").arg(id)),
        QString("0|1|工资条推送"));
    const GridRow &row = w.model()->gridRow(0);
    QCOMPARE(row.cells[JobScheduleGrid::Enabled], QString("否"));
    // A disabled job shows no planned run.
    QCOMPARE(row.cells[JobScheduleGrid::NextTime], QString("未计划"));
    QCOMPARE(row.cells[JobScheduleGrid::Status], QString("正在运行中"));
}

void TestJobWindow::standardJobKeepsItsName()
{
    const qint64 id = addJob(6810, "通讯录同步", 1, false);
    TfrmJobSchedule w(nullptr);
    open(w, 1);
    w.listView()->setCurrentIndex(w.model()->index(0, 3));
    bool acted = false;
    QTimer::singleShot(0, this, [&] {
        TfrmEditData_Job *d = w.editDialog();
        acted = true;
        // For kind 6810 the name is read-only and the tag is disabled.
        QVERIFY(Child<QLineEdit>(d, "_Name")->isReadOnly());
        QVERIFY(!Child<QLineEdit>(d, "_JobTag")->isEnabled());
        QCOMPARE(d->remark(), QString("在每天的 03:00:00 执行。将从 2026-01-01 开始使用计划。"));
        // 04:30 on the fifth is already past at 12:00:05, so the next run becomes 04:30 on the
        // sixth.
        Child<QTimeEdit>(d, "_freq_time")->setTime(QTime(4, 30));
        m_prompt->expect(ScriptedPrompt::Kind::Information, "完成操作");
        ClickOk(d);
    });
    // A double click on a row edits it too.
    emit w.listView()->doubleClicked(w.model()->index(0, 3));
    QVERIFY(acted);
    QCOMPARE(w.model()->gridRow(0).cells[JobScheduleGrid::NextTime], QString("2026-03-06 04:30:00"));
    // The saved name stays the standard job's.
    QCOMPARE(sql(QString("select name from dbo.jobschedule where uniqid=%1").arg(id)), QString("通讯录同步"));
}

void TestJobWindow::deleteLeavesStandardJobs()
{
    addJob(6810, "令牌刷新", 1, false);
    addJob(6820, "工资条推送", 1, true);
    addJob(6820, "考勤推送", 0, false);
    TfrmJobSchedule w(nullptr);
    open(w, 3);
    // Only the standard job checked: nothing to delete.
    w.model()->setChecked(0, true);
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "请勾选要处理的自定义作业.");
    ClickTool(w, "_DeleteJob");
    // The header check box ticks all three rows, but only the two custom ones are deleted, hence
    // the count 2.
    Child<QCheckBox>(&w, "_check")->click(); // every row checked
    // The confirmation question is answered yes.
    m_prompt->expectQuestion("是否要删除勾选的自定义作业?", true);
    m_prompt->expect(ScriptedPrompt::Kind::Information, "删除完成，请确认. 成功删除 2 条作业.");
    ClickTool(w, "_DeleteJob");
    QCOMPARE(w.model()->rowCount(), 1);
    QCOMPARE(sql("select string_agg(name, ',') from dbo.jobschedule"), QString("令牌刷新"));
}

void TestJobWindow::standardJobsFromTheNewJobMenu()
{
    addJob(6820, "工资条推送", 1, true);
    TfrmJobSchedule w(nullptr);
    open(w, 1);
    auto *menu = w.findChild<QMenu *>("_NewJobMenu");
    QVERIFY(menu);
    QList<QAction *> entries;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            entries << a;
    // Separators are skipped. entries[0] is not checked here; entries 1 and 2 add the two standard
    // jobs.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[1]->text(), QString("新建标准作业: 令牌刷新"));
    QCOMPARE(entries[2]->text(), QString("新建标准作业: 通讯录同步"));
    m_prompt->expect(ScriptedPrompt::Kind::Information, "完成操作");
    entries[1]->trigger();
    // The menu action adds its row asynchronously, so the count is polled.
    QTRY_COMPARE(w.model()->rowCount(), 2);
    // One of each kind: the server knows a standard job by its name.
    m_prompt->expect(ScriptedPrompt::Kind::Warning, "已有作业 \"令牌刷新\", 未再新建.");
    // The same name is refused, so the row count stays at 2.
    entries[1]->trigger();
    m_prompt->expect(ScriptedPrompt::Kind::Information, "完成操作");
    entries[2]->trigger();
    QTRY_COMPARE(w.model()->rowCount(), 3);
    QCOMPARE(
        sql("select string_agg(datatag||'|'||name||'|'||enable, ',' order by uniqid) from dbo.jobschedule "
            "where datatag=6810"),
        QString("6810|令牌刷新|1,6810|通讯录同步|1"));
    QCOMPARE(w.model()->gridRow(rowNamed(w, "令牌刷新")).cells[JobScheduleGrid::KindText],
             QString("内置标准作业"));
    // The menu is popped up only for the screenshot, then hidden.
    menu->popup(w.mapToGlobal(QPoint(20, 60)));
    SaveScreenshot(&w, "TfrmJobSchedule-standard");
    SaveScreenshot(menu, "TfrmJobSchedule-newmenu");
    menu->hide();
}

// JobStore::check validates a record without the dialog, and save refuses a record that check
// rejects, before any row is written.
void TestJobWindow::scheduleTheServerWouldRefuseIsNotSaved()
{
    JobRecord r;
    r.kind = 6820;
    r.name = "x";
    r.schedule = JobSchedule::Read(Document("6820", "x", "1", true, {}));
    // Empty text means the record is accepted.
    QCOMPARE(JobStore::check(r).text, QString());
    // With tag "2" the interval is in seconds, and 1 is below the 10-second minimum the spin box
    // also enforced; 10 passes.
    r.schedule.freqIntervalTag = "2";
    r.schedule.freqIntervalValue = "1";
    QVERIFY2(JobStore::check(r).text.contains("最少为 10 秒"), qPrintable(JobStore::check(r).text));
    r.schedule.freqIntervalValue = "10";
    QCOMPARE(JobStore::check(r).text, QString());
    r.schedule.freqType = "0";
    // A once-a-day time of 25:61:00 is rejected, and the message quotes the value.
    r.schedule.freqTime = "25:61:00";
    QVERIFY2(JobStore::check(r).text.contains("25:61:00"), qPrintable(JobStore::check(r).text));
    QString error;
    QVERIFY(!JobStore::save(r, &error));
    QCOMPARE(sql("select count(*) from dbo.jobschedule"), QString("0"));
}

QTEST_MAIN(TestJobWindow)
#include "tst_jobwindow.moc"
