// What keeps large runs safe and within WeCom's limits: the journal of recipients in flight,
// per-member pacing, back-off on 45009, batches, the duplicate check, the pace and the day's quota.
#include "ScriptedPrompt.h"
#include "SimCorp.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "data/SqlHelpers.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientStore.h"
#include "messaging/SendEngine.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// The member count is configurable. The session lives only long enough to read the current
// project. The engine sits in a unique_ptr so a test can destroy it mid-run like a crash and build
// a new one.
struct Fixture
{
    explicit Fixture(int members = 10)
        : sim([members] {
            WeComSim::Options o;
            o.members = members;
            return o;
        }())
    {
        QVERIFY(sim.start());
        Clock::setInstance(&clock);
        Prompt::setInstance(&prompt);
        {
            ProjectSession session(t.db());
            session.load();
            project = session.currentProject();
        }
        UseSimCorp(sim);
        makeEngine();
    }
    ~Fixture()
    {
        // The engine goes first, while the clock and prompt it may use are still installed.
        engine.reset();
        Clock::setInstance(nullptr);
        Prompt::setInstance(nullptr);
    }
    void makeEngine()
    {
        engine = std::make_unique<SendEngine>(t.db(), pending, sent);
        // Every recipient resolves, with its fxUserId taken as the user id and no lookup, so
        // invalid ids reach the simulator.
        engine->setResolver(
            [](const RecipientItem &i) {
                ResolvedTarget r;
                r.ok = true;
                r.target.userId = i.fxUserId;
                return r;
            },
            true);
    }
    void reload() { LoadRecipientLists(t.db(), project, pending, sent); }
    SendJob job(const QString &text)
    {
        SendJob j;
        j.project = project;
        j.message.content = text;
        j.templates = TemplatesOf(j.message);
        j.policy = FailurePolicy::Continue;
        j.confirm = false;
        j.reportEnd = false;
        return j;
    }
    bool run(const SendJob &j, int timeoutMs = 60000)
    {
        QSignalSpy done(engine.get(), &SendEngine::finished);
        if (!engine->start(j, prompt))
            return false;
        return done.wait(timeoutMs);
    }
    QString member(int i) const { return sim.members().at(i).userId; }

    TestDatabase t;
    WeComSim sim;
    TestClock clock;
    ScriptedPrompt prompt;
    int project = 0;
    RecipientListModel pending {t.db(), RecipientListModel::Kind::Pending};
    RecipientListModel sent {t.db(), RecipientListModel::Kind::Sent};
    std::unique_ptr<SendEngine> engine;
};
} // namespace

class TestSendPacing : public QObject
{
    Q_OBJECT
private slots:
    void aRecipientInFlightIsUnknownAfterACrash();
    void fortyToOneMemberInAMinuteAllArrive();
    void aBurstMeetingFreqLimitsSendsEveryoneOnce();
    void batchesOfAThousandWithInvalidIds();
    void duplicateCheckAndPace();
    void theDaysQuota();
};

void TestSendPacing::aRecipientInFlightIsUnknownAfterACrash()
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
        RecipientStore::addRecipient(f.t.db(), f.project, "成员" + QString::number(i), f.member(i), QString(),
                                     QString());
    f.reload();
    // The first answer never comes in time: the process ends while it is in flight.
    WeComSim::Script slow;
    slow.delayMs = 3000;
    // No count is given, so the 3000 ms delay is applied to the send calls from here on.
    f.sim.script("/cgi-bin/message/send", slow);
    SendJob j = f.job("通知 {收信人名称}");
    QVERIFY(f.engine->start(j, f.prompt));
    QTRY_COMPARE(f.sim.requestsTo("/cgi-bin/message/send").size(), 1);
    // Before any answer, the recipient is already journalled as in flight: Status 3 and a send
    // time taken from the test clock.
    QCOMPARE(f.t.scalar("select Status from SendSMS where Name='成员0'").toInt(), 3);
    QCOMPARE(f.t.scalar("select SendTime from SendSMS where Name='成员0'").toString(),
             f.clock.now().toString("yyyy-MM-dd hh:mm:ss"));
    f.engine.reset(); // as a crash would
    f.makeEngine();

    // At the next start it is unknown and unchecked; the run sends the others only.
    f.reload();
    QCOMPARE(f.pending.item(0).status, 3);
    QVERIFY(!f.pending.item(0).checked);
    QVERIFY(RecipientListModel::statusText(f.pending.item(0)).startsWith("结果未知 "));
    // 3200 ms outlasts the 3000 ms delay, so the request left behind has reached member 0 by now.
    QTest::qWait(3200); // the slow answer has delivered it meanwhile
    QVERIFY(f.run(j));
    QCOMPARE(f.engine->summary().sent, 2);
    QCOMPARE(f.sim.inbox(f.member(0)).size(), 1);
    QCOMPARE(f.t.scalar("select Status from SendSMS where Name='成员0'").toInt(), 3);
    // Checking it is the user's decision to send it again.
    QVERIFY(f.pending.setData(f.pending.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(f.t.scalar("select Status from SendSMS where Name='成员0'").toInt(), 0);
    QVERIFY(f.run(j));
    QCOMPARE(f.sim.inbox(f.member(0)).size(), 2);
    QCOMPARE(f.sent.rowCount(), 3);
}

void TestSendPacing::fortyToOneMemberInAMinuteAllArrive()
{
    Fixture f;
    f.sim.setLimits({30, 1000, 0});
    RecipientStore::addRecipient(f.t.db(), f.project, "张三", f.member(0), QString(), QString());
    f.reload();
    QString text;
    for (int i = 0; i < 40 * 50; ++i)
        text += QChar(u'一' + i % 40);
    SendJob j = f.job(text);
    j.options.split = true;
    j.options.splitLength = 50;
    j.options.paceMs = 0;
    // The engine waits out the minute; the fake's clock moves with it.
    QStringList waits;
    // Each wait the engine announces moves the simulator's clock 61 seconds, past the minute
    // window, so the engine's wait and the fake's window stay in step.
    connect(f.engine.get(), &SendEngine::processing, f.engine.get(), [&](const QString &why) {
        if (why.startsWith("等待中")) {
            waits << why;
            f.sim.advanceClock(61);
        }
    });
    QVERIFY(f.run(j));
    QCOMPARE(f.sim.inbox(f.member(0)).size(), 40);
    QCOMPARE(f.sim.dropped(), 0);
    QCOMPARE(waits.size(), 1);
    QVERIFY(waits.first().contains("每分钟最多接收 30 条"));
    // The 40 parts count as one sent recipient.
    QCOMPARE(f.engine->summary().sent, 1);
}

void TestSendPacing::aBurstMeetingFreqLimitsSendsEveryoneOnce()
{
    Fixture f;
    f.sim.setLimits({0, 0, 3});
    for (int i = 0; i < 10; ++i)
        RecipientStore::addRecipient(f.t.db(), f.project, "成员" + QString::number(i), f.member(i), QString(),
                                     QString());
    f.reload();
    SendJob j = f.job("{收信人名称}");
    j.options.paceMs = 0;
    connect(f.engine.get(), &SendEngine::processing, f.engine.get(), [&](const QString &why) {
        // Each 45009 back-off moves the simulator's clock one second, so its limit frees up again
        // and the run can finish.
        if (why.contains("45009"))
            f.sim.advanceClock(1);
    });
    QVERIFY(f.run(j));
    QVERIFY(f.engine->backoffs() > 0);
    QCOMPARE(f.engine->summary().sent, 10);
    QCOMPARE(f.engine->summary().failed, 0);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(f.sim.inbox(f.member(i)).size(), 1);
}

void TestSendPacing::batchesOfAThousandWithInvalidIds()
{
    Fixture f(2495);
    InTransaction(f.t.db(), [&] {
        for (int i = 0; i < 2500; ++i) {
            // i % 500 == 250 marks i = 250, 750, 1250, 1750 and 2250 as invalid. The valid ids
            // skip them: i = 251 gives member 251 - 1 = 250, and i = 2499 gives 2499 - 5 = 2494,
            // so members 0 to 2494 are each used once.
            const bool invalid = i % 500 == 250;
            const QString id = invalid ? QString("NoBody%1").arg(i) : f.member(i - (i + 250) / 500);
            RecipientStore::addRecipient(f.t.db(), f.project, invalid ? "无效" + QString::number(i) : id, id,
                                         QString(), QString());
        }
    });
    f.reload();
    QCOMPARE(f.pending.rowCount(), 2500);
    SendJob j = f.job("全体通知");
    j.options.paceMs = 0;
    QVERIFY(f.run(j));
    // Three calls for 2500 recipients; a bad id fails only its own recipient, not its batch.
    QCOMPARE(f.sim.requestsTo("/cgi-bin/message/send").size(), 3);
    const RunSummary &sum = f.engine->summary();
    QCOMPARE(sum.sent, 2495);
    QCOMPARE(sum.failed, 5);
    QStringList named;
    for (const RunFailure &x : sum.failures) {
        QVERIFY(x.name.startsWith("无效"));
        QVERIFY(x.userId.startsWith("NoBody"));
        QVERIFY(x.reason.contains("invaliduser"));
        named << x.name;
    }
    QCOMPARE(named.size(), 5);
    int delivered = 0;
    for (const WeComSim::Member &m : f.sim.members())
        delivered += int(f.sim.inbox(m.userId).size());
    QCOMPARE(delivered, 2495);
    QCOMPARE(f.t.count("select * from history"), 2495);
    QCOMPARE(f.t.count("select * from SendSMS where Status=2"), 5);
    // Batching off: one call per recipient.
    f.sim.reset();
    ExecSql(f.t.db(),
            "update SendSMS set Status=0, Tag=1 where Uniqid in (select Uniqid from SendSMS limit 20)");
    ExecSql(f.t.db(), "update SendSMS set Tag=0 where Status<>0");
    f.reload();
    j.options.batch = false;
    QVERIFY(f.run(j));
    QCOMPARE(f.sim.requestsTo("/cgi-bin/message/send").size(), 20);
}

void TestSendPacing::duplicateCheckAndPace()
{
    Fixture f;
    RecipientStore::addRecipient(f.t.db(), f.project, "张三", f.member(0), QString(), QString());
    f.reload();
    SendJob j = f.job("同一条通知");
    j.options.duplicateCheck = true;
    j.options.duplicateInterval = 600;
    j.options.paceMs = 0;
    const QDateTime start = f.clock.now();
    QVERIFY(f.run(j));
    // The clock is not held. With pace 0 the test clock did not move; with pace 250 it moves by
    // exactly 250 ms for the single recipient.
    QCOMPARE(start.msecsTo(f.clock.now()), 0); // pace 0: no waits at all
    QVERIFY(
        f.sim.requestsTo("/cgi-bin/message/send").first().body.contains("\"duplicate_check_interval\":600"));
    ExecSql(f.t.db(), "update SendSMS set Status=0");
    f.reload();
    j.options.paceMs = 250;
    QVERIFY(f.run(j));
    QCOMPARE(start.msecsTo(f.clock.now()), 250);
    // WeCom (and the fake) does not deliver the same content again within the interval.
    QCOMPARE(f.sim.inbox(f.member(0)).size(), 1);
    // The second send falls within the 600-second interval, so the simulator counts it as a
    // duplicate and does not deliver it.
    QCOMPARE(f.sim.duplicates(), 1);
}

void TestSendPacing::theDaysQuota()
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
        RecipientStore::addRecipient(f.t.db(), f.project, "成员" + QString::number(i), f.member(i), QString(),
                                     QString());
    f.reload();
    InTransaction(f.t.db(), [&] {
        // 199 messages already sent today. With one seat the warning expects 1 left, which puts
        // one seat's day at 200; two seats leave 201, enough for three recipients.
        for (int i = 0; i < 199; ++i)
            ExecSql(f.t.db(),
                    "insert into history (ddatetime,fromname,toname,content) values (?,'a','b','c')",
                    {f.clock.now().toString("yyyy-MM-dd hh:mm:ss")});
    });
    SendJob j = f.job("x");
    j.options.seatLimit = 1;
    j.quota = QuotaCheck::Refuse;
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "今日发送配额剩余 1 条");
    QVERIFY(!f.engine->start(j, f.prompt));
    j.quota = QuotaCheck::Ask;
    // With the quota check set to ask, a no to the question also refuses the start.
    f.prompt.expectQuestion("是否继续发送?", false);
    QVERIFY(!f.engine->start(j, f.prompt));
    j.options.seatLimit = 2;
    QVERIFY(f.run(j));
    QVERIFY(f.prompt.done());
}

QTEST_MAIN(TestSendPacing)
#include "tst_sendpacing.moc"
