// Greeting phrases: storing without repeats, the download from the fake source (and its cancel),
// and the random distribution over the pending recipients.
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "data/Settings.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientCommands.h"
#include "records/GreetingStore.h"
#include "records/ui/TfrmBlessing.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

// Each slot opens its own TestDatabase. The download slot also installs a TestClock through
// Clock::setInstance and clears it again at its end.
class TestBlessing : public QObject
{
    Q_OBJECT
private slots:
    void storeSkipsRepeats();
    void longPhraseStoredOnce();
    void downloadAndCancel();
    void distributionGivesEveryoneAPhrase();
};

void TestBlessing::storeSkipsRepeats()
{
    TestDatabase t;
    GreetingStore store(t.db());
    // The count is taken first because the database may already hold phrases; only the difference
    // is checked.
    const int before = store.count(GreetingStore::allTypes(), QString());
    // Of the four pairs only the first is stored. The exact repeat and the same phrase under
    // another occasion are both skipped, so repeats are judged by content alone, and the empty
    // phrase is not stored.
    QCOMPARE(
        store.store({{"春节", "新春快乐"}, {"春节", "新春快乐"}, {"新的节日", "新春快乐"}, {"生日", ""}}), 1);
    QCOMPARE(store.count(GreetingStore::allTypes(), QString()), before + 1);
    QVERIFY(store.types().contains("新的节日")); // its occasion is added all the same
    // The first entry of types() is the catch-all entry, ahead of any stored occasion.
    QCOMPARE(store.types().first(), QString("全部"));
    // count filters by occasion and by a keyword contained in the phrase.
    QCOMPARE(store.count("春节", "快乐"), 1);
    QCOMPARE(store.count("生日", QString()), 0);
}

void TestBlessing::longPhraseStoredOnce()
{
    TestDatabase t;
    GreetingStore store(t.db());
    // Longer than the 800 characters the column keeps; the second download finds it stored.
    const QString phrase = QString("祝你新年快乐，万事如意。").repeated(80);
    QCOMPARE(store.store({{"春节", phrase}}), 1);
    // The second store returns 0, so the repeat check must compare against the cut 800-character
    // value and not the full 960 characters.
    QCOMPARE(store.store({{"春节", phrase}}), 0);
    QCOMPARE(t.count("select * from _Blessing where length(Content)=800"), 1);
}

void TestBlessing::downloadAndCancel()
{
    TestDatabase t;
    TestClock clock;
    Clock::setInstance(&clock);
    WeComSim sim;
    QVERIFY(sim.start());
    QSqlQuery q(t.db());
    // The source address is stored as a setting and read back through
    // GreetingStore::sourceAddress(), so the download reaches the simulator.
    SetParameter(q, SettingNo::GreetingSourceAddress, sim.baseUrl() + "/greetings/api");
    GreetingDownload all(t.db(), GreetingStore(t.db()).sourceAddress());
    QSignalSpy done(&all, &GreetingDownload::finished);
    all.start();
    QVERIFY(done.wait(10000));
    // finished carries an error text; an empty text means the download succeeded.
    QCOMPARE(done.first().first().toString(), QString());
    QCOMPARE(all.added(), 11); // twelve phrases, one repeated
    // Pages are requested until one comes back empty, and the first request asks for page "0".
    QCOMPARE(all.requests(), 4); // three pages and the empty one
    QCOMPARE(sim.requestsTo("/greetings/api").first().query.value("pn"), QString("0"));

    TestDatabase other;
    GreetingDownload cancelled(other.db(), sim.baseUrl() + "/greetings/api");
    // The cancel is made from the first progress signal.
    connect(&cancelled, &GreetingDownload::progress, &cancelled, [&] { cancelled.cancel(); });
    QSignalSpy stopped(&cancelled, &GreetingDownload::finished);
    cancelled.start();
    QVERIFY(stopped.wait(10000));
    // Phrases stored before the cancel are kept rather than rolled back.
    QCOMPARE(cancelled.added(), 4); // what came before the cancel stays
    QCOMPARE(GreetingStore(other.db()).count("春节", "恭喜"), 1);
    Clock::setInstance(nullptr);
}

void TestBlessing::distributionGivesEveryoneAPhrase()
{
    TestDatabase t;
    ScriptedPrompt prompt;
    Prompt::setInstance(&prompt);
    ProjectSession session(t.db());
    session.load();
    GreetingStore(t.db()).store(
        {{"春节", "新春快乐,万事如意!"}, {"春节", "恭喜发财!"}, {"生日", "生日快乐!"}});
    TfrmBlessing window(t.db(), session.recipients());
    // With no pending recipients, distribute only warns and assigns nothing.
    prompt.expect(ScriptedPrompt::Kind::Warning, "[待发消息列表]中没有收信人");
    window.distribute();
    for (const char *name : {"张三", "李四", "王五"})
        session.recipients().AddListItem(name);
    window.show();
    QCOMPARE(window.list()->topLevelItemCount(), 3);
    SaveScreenshot(&window, "TfrmBlessing");
    // Only the second list row is checked. Every pending recipient then gets the second stored
    // phrase, which shows that only checked rows are drawn from and that a single checked row
    // makes the random result fixed.
    for (int i = 0; i < 3; ++i)
        window.list()->topLevelItem(i)->setCheckState(0, i == 1 ? Qt::Checked : Qt::Unchecked);
    prompt.expectQuestion("是否祝福语随机分配给[待发消息列表]中的收信人?", true)
        .expect(ScriptedPrompt::Kind::Information, "随机分配完成");
    window.distribute();
    QVERIFY(prompt.done());
    // Both the pending model's item and the recipients' stored extra content must carry the
    // phrase.
    for (const RecipientItem &i : session.pendingModel()->items()) {
        QCOMPARE(i.extra, QString("恭喜发财!"));
        QCOMPARE(session.recipients().extraContent(i.id), QString("恭喜发财!"));
    }
    Prompt::setInstance(nullptr);
}

QTEST_MAIN(TestBlessing)
#include "tst_blessing.moc"
