// Every recipient exactly once, whatever happens during a run: the real engine and recipient
// commands against the in-process wecom-sim, recipients looked up in a contact tree loaded from it.
#include "DroppingProxy.h"
#include "ScriptedPrompt.h"
#include "SimCorp.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "data/SqlHelpers.h"
#include "link/TextError.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientCommands.h"
#include "messaging/RecipientStore.h"
#include "messaging/SendEngine.h"
#include "messaging/ServerRecordQueue.h"
#include "records/RunStore.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
// Each test builds its own Fixture. Members are constructed in declaration order: t, sim, clock,
// prompt, session (which uses t.db()), tree, then engine (which dereferences the session's
// models). Moving engine or session above their sources would hand them unconstructed objects.
struct Fixture
{
    Fixture()
        : sim([] {
            // Twelve members in four departments give DepartmentWithout enough departments to pick
            // from.
            WeComSim::Options o;
            o.members = 12;
            o.departments = 4;
            return o;
        }())
    {
        // QVERIFY only returns from the constructor, so after a failure here the test body still
        // runs and fails on its own checks.
        QVERIFY(sim.start());
        Clock::setInstance(&clock);
        Prompt::setInstance(&prompt);
        session.load();
        UseSimCorp(sim);
        // The tree the window sends from, loaded from the API as the window loads it.
        ContactTreeApiLoad load(tree);
        // The spy is attached before start() so that a finish emitted during start() is still
        // recorded.
        QSignalSpy done(&load, &ContactTreeApiLoad::finished);
        load.start();
        QVERIFY(done.wait(20000));
        QVERIFY(tree.rowCount() > 0);
        // Recipients are resolved against the tree loaded above, so a send fails the same way the
        // window's would if the tree lacks someone.
        engine.setResolver([this](const RecipientItem &i) { return TargetFromTree(tree, i); }, true);
        // As the project view does: a run is a state of the session.
        QObject::connect(&engine, &SendEngine::stateChanged, &engine,
                         [this](SendEngine::State s) { session.setRunning(s != SendEngine::State::Idle); });
        sim.reset();
    }
    // The globals are reset here because the clock and prompt members are destroyed right after
    // this body, and a later Fixture must not find pointers to them.
    ~Fixture()
    {
        Clock::setInstance(nullptr);
        Prompt::setInstance(nullptr);
    }
    int project() { return session.currentProject(); }
    // Returns the new recipient row's id. status() and tag() use that id as SendSMS.Uniqid. The
    // optional extra text is what a {附加消息内容} template expands to.
    int addMember(int i, const QString &extra = QString())
    {
        const WeComSim::Member &m = sim.members().at(i);
        return RecipientStore::addRecipient(t.db(), project(), m.name, m.userId, QString(), extra);
    }
    // A department recipient: its user id is "dept." followed by the number, so id 3 becomes
    // "dept.3", and its name comes from the simulator.
    int addParty(int id)
    {
        return RecipientStore::addRecipient(t.db(), project(), departmentName(id),
                                            "dept." + QString::number(id), QString(), QString());
    }
    // Linear search; an unknown id gives an empty name.
    QString departmentName(int id) const
    {
        for (const WeComSim::Department &d : sim.departments())
            if (d.id == id)
                return d.name;
        return QString();
    }
    void reload() { session.reloadRecipients(); }
    // Defaults every test starts from: continue past failures, no confirmation, no end report, and
    // a pace of 0 so that no wait falls between recipients. Tests change options after this call.
    SendJob job(const QString &text)
    {
        SendJob j;
        j.project = project();
        j.message.content = text;
        j.templates = TemplatesOf(j.message);
        j.policy = FailurePolicy::Continue;
        j.confirm = false;
        j.reportEnd = false;
        j.options.paceMs = 0;
        return j;
    }
    // Returns false both when start() refuses the job and when no finished signal arrives within
    // timeoutMs.
    bool run(const SendJob &j, int timeoutMs = 30000)
    {
        QSignalSpy done(&engine, &SendEngine::finished);
        if (!engine.start(j, prompt))
            return false;
        return done.wait(timeoutMs);
    }
    // The event loop runs until cond; with a held clock, time moves on by step when asked.
    bool pumpUntil(const std::function<bool()> &cond, int step = 0, int maxMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!cond() && timer.elapsed() < maxMs) {
            QTest::qWait(5);
            if (step)
                clock.advance(step);
        }
        return cond();
    }
    // The Status values these tests rely on: 0 waiting, 1 sent, 2 failed, 3 outcome unknown.
    int status(int id)
    {
        return QueryScalar(t.db(), "select Status from SendSMS where Uniqid=?", {id}).toInt();
    }
    // Tag is the check mark: 1 checked, 0 unchecked.
    int tag(int id) { return QueryScalar(t.db(), "select Tag from SendSMS where Uniqid=?", {id}).toInt(); }
    QString member(int i) const { return sim.members().at(i).userId; }
    QList<WeComSim::Delivery> inbox(int i) const { return sim.inbox(member(i)); }

    TestDatabase t;
    WeComSim sim;
    TestClock clock;
    ScriptedPrompt prompt;
    // The session owns the pending and sent models that the engine below is built on.
    ProjectSession session {t.db()};
    ContactTreeModel tree;
    SendEngine engine {t.db(), *session.pendingModel(), *session.sentModel()};
};

// A department none of the first members is in, and its members.
int DepartmentWithout(const WeComSim &sim, const QStringList &userIds, QStringList *members)
{
    for (const WeComSim::Department &d : sim.departments()) {
        if (d.id == 1)
            continue;
        QStringList in;
        bool clash = false;
        for (const WeComSim::Member &m : sim.members())
            if (m.departments.contains(d.id)) {
                in << m.userId;
                // A member can sit in several departments; one match with userIds is enough to
                // rule the department out.
                clash |= userIds.contains(m.userId);
            }
        if (!clash && !in.isEmpty()) {
            *members = in;
            return d.id;
        }
    }
    return 0;
}
} // namespace

// QtTest runs each private slot as a test; a slot ending in _data feeds rows to the test slot of
// the same name.
class TestSendFaults : public QObject
{
    Q_OBJECT
private slots:
    void batchOfMembersAndDepartmentsReachesEveryone();
    void listsCannotChangeUnderARun();
    void timedOutRequestIsUnknownAndNotSentAgain_data();
    void timedOutRequestIsUnknownAndNotSentAgain();
    void resentSplitTextSendsOnlyTheMissingParts();
    void serverRecordFailureKeepsTheRecipientSent();
    void stopDuringBackoffSendsNothingMore();
    void clearEmptiesThePendingList();
    void checkAllLeavesUnknownOutcomesAlone();
    void treeLoadGoesOnPastAFailedDepartment();
    void aRunEndedByAnErrorCountsWhatWasNotTried();
    void lostAnswerLeavesEveryRecipientOfTheCallUnknown_data();
    void lostAnswerLeavesEveryRecipientOfTheCallUnknown();
    void runLeftOpenByADeadProcessIsClosedFromItsRows();
    void aFailedWriteEndsTheRunWithTheCountsOfItsRows();
};

// Two members and one department go out in a single batch: the run counts three recipients,
// because the department is one recipient however many people are in it, and the simulator must
// see exactly one send call.
void TestSendFaults::batchOfMembersAndDepartmentsReachesEveryone()
{
    Fixture f;
    f.addMember(3);
    f.addMember(4);
    QStringList deptMembers;
    // The department is picked so that neither member 3 nor member 4 belongs to it; otherwise one
    // of them would be reached through both touser and toparty, and the one-delivery inbox checks
    // could not hold.
    const int dept = DepartmentWithout(f.sim, {f.member(3), f.member(4)}, &deptMembers);
    QVERIFY(dept);
    f.addParty(dept);
    f.reload();
    QVERIFY(f.run(f.job("通知:明天开会")));
    QCOMPARE(f.engine.summary().sent, 3);
    QCOMPARE(f.engine.summary().failed, 0);
    // One call naming both.
    const QList<WeComSim::Request> calls = f.sim.requestsTo("/cgi-bin/message/send");
    QCOMPARE(calls.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(calls.first().body).object();
    QVERIFY(body.contains("touser"));
    QVERIFY(body.contains("toparty"));
    QCOMPARE(f.inbox(3).size(), 1);
    QCOMPARE(f.inbox(4).size(), 1);
    for (const QString &m : deptMembers)
        QCOMPARE(f.sim.inbox(m).size(), 1);
}

// With a held clock and a 5-second pause, the run sits between its two recipients long enough for
// the test to try every list-changing command while it is running.
void TestSendFaults::listsCannotChangeUnderARun()
{
    Fixture f;
    f.addMember(0);
    f.addMember(1, "张三的附加内容");
    f.reload();
    SendJob j = f.job("你好");
    j.options.pauseSeconds = 5;
    // Batching is turned off so that each recipient is its own call and is paced separately.
    j.options.batch = false;
    // From here on the clock moves only when the test advances it.
    f.clock.setHeld(true);
    QSignalSpy done(&f.engine, &SendEngine::finished);
    QVERIFY(f.engine.start(j, f.prompt));
    // The first goes after the pause; the run then waits out its pause before the second.
    f.clock.advance(5000);
    // Step 0 keeps the clock still, so the second recipient stays waiting while the commands below
    // are tried.
    QVERIFY(f.pumpUntil([&] { return f.session.sentModel()->rowCount() == 1; }, 0));
    QVERIFY(f.session.isRunning());
    const QString busy = "正在发送消息,请先停止发送.";
    // One warning per refused command, consumed in order; prompt.done() then proves that no other
    // prompt appeared.
    f.prompt.expect(ScriptedPrompt::Kind::Warning, busy)
        .expect(ScriptedPrompt::Kind::Warning, busy)
        .expect(ScriptedPrompt::Kind::Warning, busy)
        .expect(ScriptedPrompt::Kind::Warning, busy);
    RecipientCommands &commands = f.session.recipients();
    QVERIFY(!commands.clearList(RecipientListModel::Kind::Pending, f.prompt));
    QVERIFY(!commands.setAllSent(f.prompt));
    QVERIFY(!commands.removeSelected(RecipientListModel::Kind::Pending, {0}, f.prompt));
    QVERIFY(!f.session.newProject(f.prompt));
    QVERIFY(f.prompt.done());
    // The refused clear and remove left the remaining pending row in place.
    QCOMPARE(f.session.pendingModel()->rowCount(), 1);
    // The pause ends and the second one goes as planned.
    QVERIFY(f.pumpUntil([&] { return !done.isEmpty(); }, 1000));
    QCOMPARE(f.engine.summary().sent, 2);
    QCOMPARE(f.inbox(1).size(), 1);
    QVERIFY(!f.session.isRunning());
}

void TestSendFaults::timedOutRequestIsUnknownAndNotSentAgain_data()
{
    QTest::addColumn<bool>("batch");
    QTest::newRow("one call each") << false;
    QTest::newRow("one call for both") << true;
}

void TestSendFaults::timedOutRequestIsUnknownAndNotSentAgain()
{
    QFETCH(bool, batch);
    Fixture f;
    const int a = f.addMember(0);
    const int b = f.addMember(1);
    f.reload();
    // WeCom takes the message but answers after the client gave up.
    WeComSim::Script slow;
    // The 2500 ms delay is far above the 800 ms client timeout, and the script covers two calls,
    // enough for the two separate calls of the unbatched row.
    slow.delayMs = 2500;
    f.sim.script("/cgi-bin/message/send", slow, 2);
    SendJob j = f.job("工资已发放");
    j.options.batch = batch;
    j.apiTimeoutMs = 800;
    QVERIFY(f.run(j));
    // A timed-out call counts as unknown, not failed: each row is left at Status 3 and unchecked.
    QCOMPARE(f.engine.summary().unknown, 2);
    QCOMPARE(f.engine.summary().failed, 0);
    for (const int id : {a, b}) {
        QCOMPARE(f.status(id), 3);
        QCOMPARE(f.tag(id), 0);
    }
    // The delayed answers still deliver, so each member ends up with exactly one message despite
    // the timeout.
    QVERIFY(f.pumpUntil([&] { return f.inbox(0).size() == 1 && f.inbox(1).size() == 1; }, 0, 8000));
    // The next run sends nobody twice: nothing is checked.
    f.reload();
    // Unknown rows are unchecked, so the next start has nobody to send to and warns instead.
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "待发列表中没有勾选的收信人");
    QVERIFY(!f.engine.start(f.job("工资已发放"), f.prompt));
    QVERIFY(f.prompt.done());
    // Gives any stray request time to land before the inboxes are counted.
    QTest::qWait(300);
    QCOMPARE(f.inbox(0).size(), 1);
    QCOMPARE(f.inbox(1).size(), 1);
}

void TestSendFaults::resentSplitTextSendsOnlyTheMissingParts()
{
    Fixture f;
    const int id = f.addMember(2);
    f.reload();
    // 150 characters split at 60 become parts of 60, 60 and 30 characters.
    QStringList parts {QString(60, QChar(u'甲')), QString(60, QChar(u'乙')), QString(30, QChar(u'丙'))};
    SendJob j = f.job(parts.join(QString()));
    j.options.split = true;
    j.options.splitLength = 60;
    j.options.paceMs = 10;
    // With a held clock and a 10 ms pace, each pumpUntil round with step 10 lets exactly one paced
    // part go out.
    f.clock.setHeld(true);
    QSignalSpy done(&f.engine, &SendEngine::finished);
    QVERIFY(f.engine.start(j, f.prompt));
    // The first part arrives and is journalled before the second leaves...
    QVERIFY(f.pumpUntil(
        [&] {
            return QueryScalar(f.t.db(), "select PartsDone from SendSMS where Uniqid=?", {id}).toInt() == 1;
        },
        10));
    // ...which WeCom refuses.
    WeComSim::Script refuse;
    refuse.errcode = 48002;
    f.sim.script("/cgi-bin/message/send", refuse, 1);
    QVERIFY(f.pumpUntil([&] { return !done.isEmpty(); }, 10));
    QCOMPARE(f.engine.summary().failed, 1);
    QVERIFY(f.engine.summary().failures.first().reason.contains("第2段(共3段)发送失败"));
    // The whole recipient is failed (Status 2), while its inbox holds only the first part.
    QCOMPARE(f.status(id), 2);
    QCOMPARE(f.inbox(2).size(), 1);

    // Sent again: the second and the third part, once each, and the result says so.
    f.reload();
    QSignalSpy finishedOne(&f.engine, &SendEngine::recipientFinished);
    done.clear();
    QVERIFY(f.engine.start(j, f.prompt));
    QVERIFY(f.pumpUntil([&] { return !done.isEmpty(); }, 10));
    QCOMPARE(f.engine.summary().sent, 1);
    QStringList got;
    for (const WeComSim::Delivery &d : f.inbox(2))
        got << d.content.value("content").toString();
    QCOMPARE(got, parts);
    // Four calls: part 1, the refused part 2, then part 2 and part 3 on the second run. Part 1 is
    // not repeated.
    QCOMPARE(f.sim.requestsTo("/cgi-bin/message/send").size(), 4); // the refused part twice
    QCOMPARE(finishedOne.size(), 1);
    // The fourth argument of recipientFinished carries the result text checked here.
    const QString result = finishedOne.first().at(3).toString();
    QVERIFY2(result.contains("本次发送第2-3部分(共3部分)") && result.contains("第1部分(共3部分)已于"),
             qPrintable(result));
    QCOMPARE(f.status(id), 1);
}

void TestSendFaults::serverRecordFailureKeepsTheRecipientSent()
{
    Fixture f;
    const int id = f.addMember(5);
    f.reload();
    QStringList written;
    bool linkUp = false;
    // The recorder throws until linkUp is set, so writing the server record fails after the
    // message itself has gone.
    f.engine.setServerRecorder([&](const QString &sql) {
        if (!linkUp)
            throw TextError("连接服务器失败");
        written << sql;
    });
    SendJob j = f.job("服务器模式的消息");
    j.mode = OperatingMode::CorporateServer;
    QSignalSpy flushed(&f.engine.serverRecords(), &ServerRecordQueue::flushed);
    QVERIFY(f.run(j));
    QCOMPARE(f.engine.summary().sent, 1);
    QCOMPARE(f.status(id), 1);
    // One flush attempt ends with the record still queued and nothing written; the recipient stays
    // Status 1 all the same.
    QVERIFY(flushed.wait(5000));
    QCOMPARE(f.engine.serverRecords().queued(), 1);
    QVERIFY(written.isEmpty());
    // The link answers again: the record arrives, and only once.
    linkUp = true;
    // A manual flush with the link up writes the queued SQL once and empties the queue.
    f.engine.serverRecords().flush();
    QVERIFY(flushed.wait(5000));
    QCOMPARE(written.size(), 1);
    QVERIFY(written.first().contains("wx_messages") && written.first().contains(f.member(5)));
    QCOMPARE(f.engine.serverRecords().queued(), 0);
    QCOMPARE(f.inbox(5).size(), 1);
}

void TestSendFaults::stopDuringBackoffSendsNothingMore()
{
    Fixture f;
    const int a = f.addMember(0, "甲");
    f.addMember(1, "乙");
    f.reload();
    WeComSim::Script tooFast;
    // 45009 is scripted for one call only, which makes the engine back off once.
    tooFast.errcode = 45009;
    f.sim.script("/cgi-bin/message/send", tooFast, 1);
    SendJob j = f.job("{附加消息内容}");
    j.options.paceMs = 10;
    f.clock.setHeld(true);
    QSignalSpy done(&f.engine, &SendEngine::finished);
    QVERIFY(f.engine.start(j, f.prompt));
    QVERIFY(f.pumpUntil([&] { return f.engine.backoffs() == 1; }, 10));
    // stop() must emit finished synchronously: done is checked straight after, without waiting.
    f.engine.stop();
    QCOMPARE(done.size(), 1);
    QCOMPARE(f.engine.state(), SendEngine::State::Idle);
    // However long one waits now, nothing leaves.
    f.clock.advance(120000);
    QTest::qWait(200);
    QCOMPARE(f.sim.requestsTo("/cgi-bin/message/send").size(), 1);
    // The first recipient ends as it began, waiting and checked, so both rows stay in the pending
    // list.
    QCOMPARE(f.status(a), 0);
    QCOMPARE(f.tag(a), 1);
    QCOMPARE(f.session.pendingModel()->rowCount(), 2);
}

void TestSendFaults::clearEmptiesThePendingList()
{
    Fixture f;
    const int waiting = f.addMember(0, "a");
    const int failed = f.addMember(1, "b");
    const int unknown = f.addMember(2, "c");
    const int sent = f.addMember(3, "d");
    // Direct SQL gives four rows in four states: waiting, failed (2), unknown and unchecked (3),
    // and sent (1). Only the sent one leaves the pending list, so pending shows three.
    ExecSql(f.t.db(), "update SendSMS set Status=2 where Uniqid=?", {failed});
    ExecSql(f.t.db(), "update SendSMS set Status=3,Tag=0 where Uniqid=?", {unknown});
    ExecSql(f.t.db(), "update SendSMS set Status=1 where Uniqid=?", {sent});
    f.reload();
    QCOMPARE(f.session.pendingModel()->rowCount(), 3);
    f.prompt.expectQuestion("是否要清空待发列表?", true);
    // After a yes to the question, the pending rows and their SendSMS_Content_Excel extra text are
    // deleted, leaving only the sent row with its "d".
    QVERIFY(f.session.recipients().clearList(RecipientListModel::Kind::Pending, f.prompt));
    QCOMPARE(f.t.count("select * from SendSMS"), 1);
    QCOMPARE(f.t.scalar("select Uniqid from SendSMS").toInt(), sent);
    QCOMPARE(f.t.scalar("select ExcelText from SendSMS_Content_Excel").toString(), QString("d"));
    QCOMPARE(f.t.count("select * from SendSMS_Content_Excel"), 1);
    f.reload();
    QCOMPARE(f.session.pendingModel()->rowCount(), 0);
    QCOMPARE(f.session.sentModel()->rowCount(), 1);
    Q_UNUSED(waiting);
    // The command line's clear does the same.
    f.addMember(4, "e");
    const int failedToo = f.addMember(5, "f");
    ExecSql(f.t.db(), "update SendSMS set Status=2 where Uniqid=?", {failedToo});
    // The store-level clear asks nothing and returns the number of rows removed: the waiting "e"
    // and the failed "f" make 2.
    QCOMPARE(RecipientStore::clearPending(f.t.db(), f.project()), 2);
    QCOMPARE(f.t.count("select * from SendSMS"), 1);
    QCOMPARE(f.t.count("select * from SendSMS_Content_Excel"), 1);
}

void TestSendFaults::checkAllLeavesUnknownOutcomesAlone()
{
    Fixture f;
    f.addMember(0);
    const int unknown = f.addMember(1);
    // Every row starts unchecked; one of them is then made unknown.
    ExecSql(f.t.db(), "update SendSMS set Tag=0");
    ExecSql(f.t.db(), "update SendSMS set Status=3 where Uniqid=?", {unknown});
    f.reload();
    // Answering no checks the one ordinary row and leaves the unknown row at Status 3 and
    // unchecked.
    f.prompt.expectQuestion("1 位收信人的发送结果未知", false);
    f.session.recipients().checkAll(true, f.prompt);
    QCOMPARE(f.status(unknown), 3);
    QCOMPARE(f.tag(unknown), 0);
    QCOMPARE(f.session.pendingModel()->checkedCount(), 1);
    // Answering yes turns the unknown row back into a checked, waiting row (Status 0), so both are
    // counted as checked.
    f.prompt.expectQuestion("1 位收信人的发送结果未知", true);
    f.session.recipients().checkAll(true, f.prompt);
    QCOMPARE(f.status(unknown), 0);
    QCOMPARE(f.tag(unknown), 1);
    QCOMPARE(f.session.pendingModel()->checkedCount(), 2);
    QVERIFY(f.prompt.done());
}

void TestSendFaults::treeLoadGoesOnPastAFailedDepartment()
{
    Fixture f;
    QStringList lost;
    // With an empty list, any department with members qualifies.
    const int dept = DepartmentWithout(f.sim, {}, &lost);
    QVERIFY(dept);
    WeComSim::Script drop;
    drop.drop = true;
    // The drop applies only to the member-list request for that department, and only once.
    drop.match.insert("department_id", QString::number(dept));
    f.sim.script("/cgi-bin/user/list", drop, 1);
    // A fresh tree, separate from the fixture's, so that the dropped request falls inside this
    // load.
    ContactTreeModel tree;
    ContactTreeApiLoad load(tree);
    QSignalSpy done(&load, &ContactTreeApiLoad::finished);
    QSignalSpy warned(&load, &ContactTreeApiLoad::warning);
    load.start();
    QVERIFY(done.wait(20000));
    // Members of every other department are there; the failed one is named.
    int found = 0;
    for (const WeComSim::Member &m : f.sim.members()) {
        // A member whose every department is the dropped one cannot be in the tree and is skipped;
        // a member with no departments at all is skipped too, since the loop leaves onlyLost true.
        bool onlyLost = true;
        for (const int d : m.departments)
            onlyLost &= d == dept;
        if (onlyLost)
            continue;
        RecipientItem item;
        item.name = m.name;
        item.fxUserId = m.userId;
        // Found, whether or not the member may receive (the fake has disabled members too).
        const ResolvedTarget r = TargetFromTree(tree, item);
        // Any error other than "not found" (找不到) is accepted here, since resolution can fail for
        // other reasons.
        QVERIFY2(r.ok || !r.error.contains("找不到"), qPrintable(m.userId + r.error));
        ++found;
    }
    QVERIFY(found > 0);
    // The loader reports the dropped department by name in exactly one warning and still finishes.
    QCOMPARE(warned.size(), 1);
    QVERIFY(warned.first().first().toString().contains(f.departmentName(dept)));
}

void TestSendFaults::aRunEndedByAnErrorCountsWhatWasNotTried()
{
    Fixture f;
    f.addMember(0, "甲");
    f.addMember(1, "乙");
    f.addMember(2, "丙");
    f.reload();
    // The database refuses every write from the second mark on (a full disk behaves the same).
    ExecSql(f.t.db(),
            "create trigger full_disk before update of Status on SendSMS "
            "when new.Status=3 and (select count(*) from History)>=1 "
            "begin select raise(abort, 'database or disk is full'); end");
    f.prompt.expect(ScriptedPrompt::Kind::Error, "database or disk is full");
    QVERIFY(f.run(f.job("{附加消息内容}")));
    QVERIFY(f.prompt.done());
    const RunSummary &s = f.engine.summary();
    QVERIFY(!s.error.isEmpty());
    // The run stops at that error: one sent, and the other two are counted as not attempted rather
    // than failed or unknown.
    QCOMPARE(s.sent, 1);
    QCOMPARE(s.notAttempted, 2);
    QCOMPARE(f.inbox(0).size(), 1);
    QCOMPARE(f.inbox(1).size(), 0);
}

void TestSendFaults::lostAnswerLeavesEveryRecipientOfTheCallUnknown_data()
{
    QTest::addColumn<bool>("batch");
    QTest::newRow("one call each") << false;
    QTest::newRow("one call for all three") << true;
}

void TestSendFaults::lostAnswerLeavesEveryRecipientOfTheCallUnknown()
{
    QFETCH(bool, batch);
    Fixture f;
    const QList<int> ids {f.addMember(0), f.addMember(1), f.addMember(2)};
    f.reload();
    // WeCom gets the second message call, and its answer is lost on the kept connection.
    DroppingProxy proxy("127.0.0.1", QUrl(f.sim.baseUrl()).port());
    std::atomic<int> sends {0};
    // The answer is dropped only on the second send call, and only when it travels on a reused
    // connection (onConnection > 1).
    proxy.setRule([&sends](int, int onConnection, const std::string &path) {
        return path == "/cgi-bin/message/send" && ++sends == 2 && onConnection > 1;
    });
    // From here the API base points at the proxy, so every later call passes through it.
    CurrentCorp().ApiBase = QStringLiteral("http://127.0.0.1:%1").arg(proxy.port());
    // Batched, the text goes in two parts: the second call is the lost one.
    SendJob j = f.job(QString(60, QChar(u'甲')) + QString(30, QChar(u'乙')));
    j.options.batch = batch;
    j.options.split = batch;
    j.options.splitLength = 60;
    QVERIFY(f.run(j));
    QCOMPARE(proxy.dropped(), 1);
    const RunSummary &s = f.engine.summary();
    // Batched, all three recipients are unknown and none is sent; unbatched, one is unknown and
    // two are sent.
    const QList<int> lost = batch ? ids : QList<int> {ids.at(1)};
    QCOMPARE(s.unknown, int(lost.size()));
    QCOMPARE(s.sent, 3 - int(lost.size()));
    QCOMPARE(s.failed, 0);
    for (int k = 0; k < 3; ++k) {
        // Every message arrived once; nobody got a copy twice.
        QCOMPARE(f.inbox(k).size(), batch ? 2 : 1);
        QCOMPARE(f.status(ids.at(k)), lost.contains(ids.at(k)) ? 3 : 1);
    }
    // The simulator received every call, the lost one included: two calls batched, three
    // unbatched.
    QCOMPARE(f.sim.requestsTo("/cgi-bin/message/send").size(), batch ? 2 : 3);
    // Each unknown recipient also gets a row in the run's receipt.
    QCOMPARE(f.t.count("select * from SendRunOutcome where Status=3"), int(lost.size()));
}

namespace {
// The id of a process that has ended.
qint64 DeadPid()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}
} // namespace

void TestSendFaults::runLeftOpenByADeadProcessIsClosedFromItsRows()
{
    Fixture f;
    const int a = f.addMember(0, "甲");
    f.addMember(1, "乙");
    const int c = f.addMember(2, "丙");
    f.addMember(3, "丁");
    f.reload();
    // The first send fails, so 甲 ends the run as failed (Status 2).
    f.sim.failNext("/cgi-bin/message/send", 60020);
    QVERIFY(f.run(f.job("{附加消息内容}")));
    const int run = f.engine.runId();
    // As a process killed in the middle leaves it: 丙's request out, the record never ended.
    ExecSql(f.t.db(), "update SendSMS set Status=3,Tag=1,SendTime='2026-01-01 10:00:00' where Uniqid=?", {c});
    ExecSql(f.t.db(), "delete from History where RunId=? and UserId=?", {run, f.member(2)});
    ExecSql(f.t.db(), "update SendRun set Ended='',Sent=0,Failed=0,Unknown=0 where Uniqid=?", {run});
    QSqlQuery owner(f.t.db());
    owner.prepare("update SendRun set Pid=? where Uniqid=?");
    // The run is owned by a process that no longer exists, so a later start can treat the run as
    // abandoned.
    owner.addBindValue(DeadPid());
    owner.addBindValue(run);
    owner.exec();
    QCOMPARE(f.status(a), 2);
    // The next start (another process: another engine) closes it with what its rows say, before
    // its own run.
    f.reload();
    // A second engine on the same database and models stands for another process starting up.
    SendEngine next(f.t.db(), *f.session.pendingModel(), *f.session.sentModel());
    next.setResolver([&f](const RecipientItem &i) { return TargetFromTree(f.tree, i); }, true);
    QSignalSpy done(&next, &SendEngine::finished);
    QVERIFY(next.start(f.job("{附加消息内容}"), f.prompt));
    QVERIFY(done.wait(20000));
    QVERIFY(next.runId() != run);
    const QSqlRecord closed = [&] {
        QSqlQuery q(f.t.db());
        q.exec(QString("select Ended,Sent,Failed,Unknown from SendRun where Uniqid=%1").arg(run));
        q.next();
        return q.record();
    }();
    // The old run is closed from its rows: 乙 and 丁 sent, 甲 failed, and 丙 unknown because its
    // request was out.
    QVERIFY(!closed.value(0).toString().isEmpty());
    QCOMPARE(closed.value(1).toInt(), 2); // 乙 and 丁
    QCOMPARE(closed.value(2).toInt(), 1); // 甲
    QCOMPARE(closed.value(3).toInt(), 1); // 丙, whose request was out
    // 丙 is named in the run's receipt, unchecked and not sent again.
    QCOMPARE(f.t.count(QString("select * from SendRunOutcome where RunId=%1 and Status=3 and Name='%2'")
                           .arg(run)
                           .arg(f.sim.members().at(2).name)),
             1);
    // 丙 comes out unchecked and is not sent again: its inbox still holds only the first run's
    // copy.
    QCOMPARE(f.tag(c), 0);
    QCOMPARE(f.inbox(2).size(), 1);
}

void TestSendFaults::aFailedWriteEndsTheRunWithTheCountsOfItsRows()
{
    Fixture f;
    const int a = f.addMember(0, "甲");
    f.addMember(1, "乙");
    f.addMember(2, "丙");
    f.reload();
    // The disk fills once 甲's request is out: no write after that goes through, the run's record
    // included.
    ExecSql(f.t.db(), "create table full_disk (x int)");
    ExecSql(f.t.db(),
            "create trigger full_mark after update of Status on SendSMS when new.Status=3 "
            "begin insert into full_disk values (1); end");
    // Each pair becomes a trigger; for example SendRun with update gives "create trigger
    // full_SendRun before update on SendRun", which aborts once the flag table has a row.
    for (const auto &[table, change] :
         {std::pair {"SendSMS", "update"}, std::pair {"SendRun", "update"}, std::pair {"History", "insert"},
          std::pair {"SendRunOutcome", "insert"}})
        ExecSql(f.t.db(),
                QString("create trigger full_%1 before %2 on %1 when (select count(*) from full_disk)>0 "
                        "begin select raise(abort, 'database or disk is full'); end")
                    .arg(table, change));
    f.prompt.expect(ScriptedPrompt::Kind::Error, "database or disk is full");
    QVERIFY(f.run(f.job("{附加消息内容}")));
    QVERIFY(f.prompt.done());
    // 甲 got it, but the database could not say so: the summary says what the rows say.
    QCOMPARE(f.inbox(0).size(), 1);
    // 甲's Status stayed at 3 because the write recording the result aborted. The summary follows
    // the rows (none sent, one unknown), and the run record was never ended.
    QCOMPARE(f.status(a), 3);
    const RunSummary &s = f.engine.summary();
    QCOMPARE(s.sent, 0);
    QCOMPARE(s.unknown, 1);
    QVERIFY(QueryScalar(f.t.db(), "select Ended from SendRun where Uniqid=?", {f.engine.runId()})
                .toString()
                .isEmpty());
    // Space again, and the next start: the run ends with those counts.
    ExecSql(f.t.db(), "delete from full_disk");
    // full_mark is dropped so that closing the run cannot refill the flag.
    ExecSql(f.t.db(), "drop trigger full_mark");
    ExecSql(f.t.db(), "update SendRun set Pid=? where Uniqid=?", {DeadPid(), f.engine.runId()});
    const RunRecord run = [&] {
        // closeAbandoned ends the dead process's run at the time string given, with counts taken
        // from its rows, and leaves 甲 unchecked.
        RunStore(f.t.db()).closeAbandoned("2026-01-01 12:00:00");
        return RunStore(f.t.db()).run(f.engine.runId());
    }();
    QCOMPARE(run.ended, QString("2026-01-01 12:00:00"));
    QCOMPARE(run.sent, 0);
    QCOMPARE(run.unknown, 1);
    QCOMPARE(f.tag(a), 0);
}

QTEST_MAIN(TestSendFaults)
#include "tst_sendfaults.moc"
