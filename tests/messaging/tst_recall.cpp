// Runs as records and their recall: the real engine against the in-process wecom-sim, recipients
// looked up in a contact tree loaded from it.
#include "ScriptedPrompt.h"
#include "SimCorp.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "data/SqlHelpers.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecallEngine.h"
#include "messaging/RecipientStore.h"
#include "messaging/SendEngine.h"
#include "records/RunStore.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds the whole stack for one test, in this order. It starts the simulator with the given
// member count and 4 departments, and installs the test clock and scripted prompt as the global
// instances. It then loads the session, points the corp settings at the sim, and waits up to 20 s
// for the contact tree to load from the sim's API. Finally it wires the engine to resolve
// recipients through that tree.
struct Fixture
{
    explicit Fixture(int members = 12)
        : sim([members] {
            WeComSim::Options o;
            o.members = members;
            o.departments = 4;
            return o;
        }())
    {
        QVERIFY(sim.start());
        Clock::setInstance(&clock);
        Prompt::setInstance(&prompt);
        session.load();
        UseSimCorp(sim);
        ContactTreeApiLoad load(tree);
        QSignalSpy done(&load, &ContactTreeApiLoad::finished);
        load.start();
        QVERIFY(done.wait(20000));
        engine.setResolver([this](const RecipientItem &i) { return TargetFromTree(tree, i); }, true);
        // Marks the session as running whenever the engine is not Idle. recall() and the
        // refused-recall test pass this flag to RecallEngine::start.
        QObject::connect(&engine, &SendEngine::stateChanged, &engine,
                         [this](SendEngine::State s) { session.setRunning(s != SendEngine::State::Idle); });
        sim.reset();
    }
    ~Fixture()
    {
        // Clears the global instances so nothing keeps pointing at members that are about to be
        // destroyed.
        Clock::setInstance(nullptr);
        Prompt::setInstance(nullptr);
    }
    // Registers sim member i as a recipient of the current project, with optional per-recipient
    // extra content. The list models are not reloaded here; send() does that.
    void add(int i, const QString &extra = QString())
    {
        const WeComSim::Member &m = sim.members().at(i);
        RecipientStore::addRecipient(t.db(), session.currentProject(), m.name, m.userId, QString(), extra);
    }
    // A run of the members [from, to); batched unless told otherwise.
    int send(int from, int to, bool batch = true)
    {
        for (int i = from; i < to; ++i)
            add(i);
        session.reloadRecipients();
        SendJob j;
        j.project = session.currentProject();
        j.message.content = QStringLiteral("三月工资条已发放,请查收");
        j.templates = TemplatesOf(j.message);
        j.policy = FailurePolicy::Continue;
        j.confirm = false;
        j.reportEnd = false;
        j.options.paceMs = 0;
        j.options.batch = batch;
        QSignalSpy done(&engine, &SendEngine::finished);
        // Returns 0 when the engine refuses to start or the run does not finish within 60 s;
        // otherwise it returns the id of the run just completed.
        if (!engine.start(j, prompt) || !done.wait(60000))
            return 0;
        return engine.runId();
    }
    bool recall(const RecallPlan &plan)
    {
        QSignalSpy done(&recaller, &RecallEngine::finished);
        return recaller.start(plan, prompt, false, session.isRunning()) && done.wait(60000);
    }
    // The History row ids of one run, in ascending order.
    QList<int> historyOf(int run)
    {
        QList<int> ids;
        QSqlQuery q(t.db());
        ExecSql(q, "select uniqid from History where RunId=? order by uniqid", {run});
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    // Counts the messages still held in the inboxes of the first `members` sim members. The count
    // falls as recalls succeed.
    int inboxTotal(int members) const
    {
        int n = 0;
        for (int i = 0; i < members; ++i)
            n += int(sim.inbox(sim.members().at(i).userId).size());
        return n;
    }

    // Declaration order is construction order: the database and the sim come first, the session is
    // built before the engine that takes its two models, and the tree exists before the resolver
    // lambda reads it.
    TestDatabase t;
    WeComSim sim;
    TestClock clock;
    ScriptedPrompt prompt;
    ProjectSession session {t.db()};
    ContactTreeModel tree;
    SendEngine engine {t.db(), *session.pendingModel(), *session.sentModel()};
    RecallEngine recaller {t.db()};
};
} // namespace

class TestRecall : public QObject
{
    Q_OBJECT
private slots:
    void aRunIsARecordWithItsReceipt();
    void batchedRunOf300IsRecalledCallForCall();
    void runOlderThan24HoursIsRefusedPerRow();
    void partlyRecalledRunRecallsOnlyTheRest();
    void recallDuringASendIsRefused();
    void partlyFailedSplitMessageIsRecalledPartForPart();
};

void TestRecall::aRunIsARecordWithItsReceipt()
{
    Fixture f;
    f.add(0);
    // A recipient whose user id the sim does not know, so its send fails.
    RecipientStore::addRecipient(f.t.db(), f.session.currentProject(), "nobody", "no-such-user", QString(),
                                 QString());
    // Together with member 0 and "nobody", members 1 and 2 make four recipients, sent unbatched:
    // three deliveries and one failure.
    const int run = f.send(1, 3, false);
    QVERIFY(run);
    const RunRecord r = RunStore(f.t.db()).run(run);
    QCOMPARE(r.sent, 3);
    QCOMPARE(r.failed, 1);
    QCOMPARE(r.unknown, 0);
    QVERIFY(!r.started.isEmpty());
    QVERIFY(!r.ended.isEmpty());
    QVERIFY(r.message.contains("三月工资条"));
    // Each delivered message names its run and keeps the msgid of its call.
    const QList<ReceiptRow> rows = RunStore(f.t.db()).receipt(run);
    QCOMPARE(rows.size(), 4);
    QStringList msgids;
    for (const ReceiptRow &row : rows) {
        if (row.status == "发送失败") {
            QCOMPARE(row.name, QString("nobody"));
            QVERIFY(!row.reason.isEmpty());
            continue;
        }
        QCOMPARE(row.status, QString("已发送"));
        QVERIFY(row.msgid.startsWith("sim-msg-"));
        msgids << row.msgid;
    }
    QCOMPARE(QSet<QString>(msgids.cbegin(), msgids.cend()).size(), 3);
    // The first receipt row is member 0, the first recipient added, and its msgid matches the
    // message in that member's inbox.
    QCOMPARE(f.sim.inbox(f.sim.members().at(0).userId).first().msgid, rows.first().msgid);
    const QString csv = RunStore::receiptCsv(rows);
    QVERIFY(csv.startsWith("name,userid,status,time,msgid,reason\r\n"));
    QCOMPARE(QueryScalar(f.t.db(), "select count(*) from SendSMS where RunId=? and MsgId<>''", {run}).toInt(),
             3);
}

void TestRecall::batchedRunOf300IsRecalledCallForCall()
{
    // 330 members are created because only those with status 1 count as active, and the test needs
    // 300 of them.
    Fixture f(330);
    // 300 active members: five with a copy of their own go one call each, the others share one.
    QList<int> active;
    for (int i = 0; i < f.sim.members().size() && active.size() < 300; ++i)
        if (f.sim.members().at(i).status == 1)
            active << i;
    QCOMPARE(active.size(), 300);
    for (int k = 0; k < 300; ++k)
        f.add(active.at(k), k < 5 ? QStringLiteral("附加%1").arg(k) : QString());
    const int run = f.send(0, 0);
    QVERIFY(run);
    QCOMPARE(f.engine.summary().sent, 300);
    const int sends = int(f.sim.requestsTo("/cgi-bin/message/send").size());
    // The five recipients with extra content need one call each, and the other 295 share a single
    // call: 5 + 1 = 6.
    QCOMPARE(sends, 6);
    QCOMPARE(f.inboxTotal(330), 300);
    // Asking for one row of the shared call reaches everyone that call reached.
    const QList<int> rows = f.historyOf(run);
    // rows.last() belongs to the shared call, because the five extra rows were added first.
    // Planning that one row expands to all 295 rows with the same msgid, since a recall removes
    // the message for everyone the call reached.
    const RecallPlan one = RecallEngine::planRows(f.t.db(), {rows.last()});
    QCOMPARE(one.rows.size(), 295);
    QCOMPARE(one.msgids.size(), 1);
    QVERIFY(RecallEngine::confirmText(one).contains("295 位收信人"));

    const RecallPlan plan = RecallEngine::planRun(f.t.db(), run);
    QCOMPARE(plan.rows.size(), 300);
    QCOMPARE(plan.people(), 300);
    QVERIFY(f.recall(plan));
    // One recall request per msgid, so the count equals the 6 send calls.
    QCOMPARE(f.sim.requestsTo("/cgi-bin/message/recall").size(), sends);
    QCOMPARE(f.recaller.summary().recalled, 300);
    QVERIFY(f.recaller.summary().failures.isEmpty());
    QCOMPARE(f.inboxTotal(330), 0);
    QCOMPARE(f.sim.recalled().size(), 300);
    QCOMPARE(
        QueryScalar(f.t.db(), "select count(*) from History where RunId=? and RecallState=1", {run}).toInt(),
        300);
    for (const ReceiptRow &r : RunStore(f.t.db()).receipt(run))
        QCOMPARE(r.status, QString("已撤回"));
}

void TestRecall::runOlderThan24HoursIsRefusedPerRow()
{
    Fixture f;
    const int run = f.send(0, 3, false);
    QVERIFY(run);
    // Only the sim's clock moves, so the local plan still admits every row. The sim then refuses
    // each recall, and the refusal is recorded per row with RecallState 2 and the reason.
    f.sim.advanceClock(24 * 3600 + 60);
    QVERIFY(f.recall(RecallEngine::planRun(f.t.db(), run)));
    QCOMPARE(f.recaller.summary().recalled, 0);
    QCOMPARE(f.recaller.summary().failures.size(), 3);
    for (const auto &[row, why] : f.recaller.summary().failures)
        QCOMPARE(why, QString("发送已超过24小时,无法撤回"));
    QCOMPARE(f.inboxTotal(3), 3);
    QCOMPARE(QueryScalar(f.t.db(),
                         "select count(*) from History where RunId=? and RecallState=2 and RecallReason=?",
                         {run, "发送已超过24小时,无法撤回"})
                 .toInt(),
             3);
    // By this side's clock too: older rows are refused without a call.
    f.sim.clearRequests();
    // Resets the recorded refusals so the second half can show they are written again without any
    // call.
    ExecSql(f.t.db(), "update History set RecallState=0,RecallReason='' where RunId=?", {run});
    // Now the local clock is 24 h 60 s ahead as well, and planRun itself puts all 3 rows into
    // refused with no msgids. start then shows the warning and returns false.
    f.clock.setNow(f.clock.now().addSecs(24 * 3600 + 60));
    const RecallPlan late = RecallEngine::planRun(f.t.db(), run);
    QCOMPARE(late.refused.size(), 3);
    QVERIFY(late.msgids.isEmpty());
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "没有可撤回的消息");
    QVERIFY(!f.recaller.start(late, f.prompt, true, false));
    QVERIFY(f.sim.requestsTo("/cgi-bin/message/recall").isEmpty());
    QCOMPARE(QueryScalar(f.t.db(),
                         "select count(*) from History where RunId=? and RecallState=2 and RecallReason=?",
                         {run, "发送已超过24小时,无法撤回"})
                 .toInt(),
             3);
}

void TestRecall::partlyRecalledRunRecallsOnlyTheRest()
{
    Fixture f;
    const int run = f.send(0, 4, false);
    QVERIFY(run);
    const QList<int> rows = f.historyOf(run);
    QCOMPARE(rows.size(), 4);
    // Recalls only the first two rows of a four-row run.
    QVERIFY(f.recall(RecallEngine::planRows(f.t.db(), {rows.at(0), rows.at(1)})));
    QCOMPARE(f.recaller.summary().recalled, 2);
    QCOMPARE(f.inboxTotal(4), 2);
    f.sim.clearRequests();
    // The new plan separates the 2 rows already recalled from the 2 still to recall. The start
    // below, with its third argument true, asks a question naming the count 2, and only 2 recall
    // requests follow.
    const RecallPlan rest = RecallEngine::planRun(f.t.db(), run);
    QCOMPARE(rest.alreadyRecalled.size(), 2);
    QCOMPARE(rest.rows.size(), 2);
    f.prompt.expectQuestion("将撤回 2 条消息", true);
    QSignalSpy done(&f.recaller, &RecallEngine::finished);
    QVERIFY(f.recaller.start(rest, f.prompt, true, false));
    QVERIFY(done.wait(20000));
    QCOMPARE(f.sim.requestsTo("/cgi-bin/message/recall").size(), 2);
    QCOMPARE(f.recaller.summary().recalled, 2);
    QCOMPARE(f.recaller.summary().alreadyRecalled, 2);
    QCOMPARE(f.inboxTotal(4), 0);
}

void TestRecall::recallDuringASendIsRefused()
{
    Fixture f;
    const int first = f.send(0, 2, false);
    QVERIFY(first);
    // A second run whose call is slow to answer: the recall comes while it is out.
    f.add(5);
    f.session.reloadRecipients();
    WeComSim::Script slow;
    slow.delayMs = 1500;
    // A 1500 ms delay on send keeps the second run in flight, so the engine is not Idle and the
    // session reports running.
    f.sim.script("/cgi-bin/message/send", slow);
    SendJob j;
    j.project = f.session.currentProject();
    j.message.content = QStringLiteral("第二次");
    j.templates = TemplatesOf(j.message);
    j.policy = FailurePolicy::Continue;
    j.confirm = false;
    j.reportEnd = false;
    j.options.paceMs = 0;
    QSignalSpy done(&f.engine, &SendEngine::finished);
    QVERIFY(f.engine.start(j, f.prompt));
    QVERIFY(f.session.isRunning());
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "正在发送消息,请先停止发送.");
    // Refused with the queued warning because isRunning() is true. After the send finishes, no
    // recall request was made and both messages of the first run are still delivered.
    QVERIFY(!f.recaller.start(RecallEngine::planRun(f.t.db(), first), f.prompt, true, f.session.isRunning()));
    QVERIFY(f.prompt.done());
    QVERIFY(done.wait(20000));
    QVERIFY(f.sim.requestsTo("/cgi-bin/message/recall").isEmpty());
    QCOMPARE(f.inboxTotal(2), 2);
}

void TestRecall::partlyFailedSplitMessageIsRecalledPartForPart()
{
    Fixture f;
    f.add(2);
    f.add(3);
    f.session.reloadRecipients();
    // Two parts each; the second member's second part is refused.
    connect(&f.engine, &SendEngine::recipientStarted, &f.engine, [&](int, const QString &name) {
        if (name == f.sim.members().at(3).name) {
            WeComSim::Script ok;
            f.sim.script("/cgi-bin/message/send", ok, 1);
            f.sim.failNext("/cgi-bin/message/send", 60020);
        }
    });
    SendJob j;
    j.project = f.session.currentProject();
    // 90 characters with splitLength 60 give two parts per recipient: 60 and 30.
    j.message.content = QString(60, QChar(u'甲')) + QString(30, QChar(u'乙'));
    j.templates = TemplatesOf(j.message);
    j.policy = FailurePolicy::Continue;
    j.confirm = false;
    j.reportEnd = false;
    j.options.paceMs = 0;
    j.options.batch = false;
    j.options.split = true;
    j.options.splitLength = 60;
    QSignalSpy done(&f.engine, &SendEngine::finished);
    QVERIFY(f.engine.start(j, f.prompt));
    QVERIFY(done.wait(20000));
    const int run = f.engine.runId();
    QCOMPARE(f.engine.summary().sent, 1);
    QCOMPARE(f.engine.summary().failed, 1);
    // Member 2 received both parts and member 3 only the first: 3 messages, but the run counts
    // member 3 as failed.
    QCOMPARE(f.inboxTotal(4), 3); // two parts and one
    // Every message the run delivered: both parts of the first, the first part of the second.
    const RecallPlan plan = RecallEngine::planRun(f.t.db(), run);
    // The plan covers every delivered part, including the first part of the failed recipient: 3
    // messages to 2 people.
    QCOMPARE(plan.messages(), 3);
    QCOMPARE(plan.people(), 2);
    QVERIFY(f.recall(plan));
    QCOMPARE(f.recaller.summary().recalled, 3);
    QCOMPARE(f.recaller.summary().failed, 0);
    QCOMPARE(f.sim.recalled().size(), 3);
    QCOMPARE(f.inboxTotal(4), 0);
    bool partsNamed = false;
    for (const ReceiptRow &row : RunStore(f.t.db()).receipt(run))
        partsNamed |= row.status == "发送失败" && row.reason.contains("已送达的部分已撤回");
    QVERIFY(partsNamed);
    // A second recall finds them all recalled before.
    QCOMPARE(RecallEngine::planRun(f.t.db(), run).alreadyRecalled.size(), 2);
    QCOMPARE(RecallEngine::planRun(f.t.db(), run).rows.size(), 0);
}

QTEST_GUILESS_MAIN(TestRecall)
#include "tst_recall.moc"
