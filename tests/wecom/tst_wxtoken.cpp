// The application configuration and the token service against the in-process wecom-sim.
#include "ScriptedPrompt.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "data/Settings.h"
#include "wecom/TokenService.h"
#include "wecom/WxConfigLogic.h"
#include "wecom/WxCorp.h"

#include <QSqlQuery>
#include <QtTest>

class TestWxToken : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void inputChecks_data();
    void inputChecks();
    void fetchStoresTokenAndApplications();
    void sameTokenKeepsItsTime();
    void oneApplicationIsChosenWhateverWasAsked();
    void nonNumericAgentIdIsStoredAsZero();
    void anApplicationNamedLikeAnErrorIsTaken();
    void deletionIsByCorporationAndSecret();
    void failedFetchLeavesTheTokenEmpty();
    void twoFailuresRenewOnce();
    void tokenIsRenewedBeforeExpiry();

private:
    QString setting(int nm);
    // Recreated in every init and dropped in cleanup, so no database rows and no simulator state
    // carry over from one test to the next.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<WeComSim> m_sim;
    // Pinned at 2026-12-01 09:00 and installed as the global Clock, so every stored token time can
    // be compared as an exact string.
    std::unique_ptr<TestClock> m_clock;
};

// The simulator's base URL is written into the freshly reset CurrentCorp before adoptCurrent runs,
// so whatever the service takes from CurrentCorp is blank data aimed at the simulator and not a
// token left by an earlier test.
void TestWxToken::init()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->isOpen());
    m_sim = std::make_unique<WeComSim>();
    QVERIFY(m_sim->start());
    m_clock = std::make_unique<TestClock>(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    Clock::setInstance(m_clock.get());
    CurrentCorp() = TWXCORPData();
    CurrentCorp().ApiBase = m_sim->baseUrl();
    TokenService::instance().setSettingsSide(std::make_shared<LocalCorpSettings>());
    TokenService::instance().adoptCurrent();
}

// The global clock pointer is cleared first, so nothing reads the TestClock that the next init
// destroys when it replaces m_clock; the simulator then stops before the database closes.
void TestWxToken::cleanup()
{
    Clock::setInstance(nullptr);
    m_sim.reset();
    m_db.reset();
}

// Reads the value actually persisted through GetParameter, so tests check what was saved and not
// only what fetch returned.
QString TestWxToken::setting(int nm)
{
    QSqlQuery q(m_db->db());
    return GetParameter(q, nm);
}

// Both "1000002" and "12.5" get the same refusal, so any purely numeric corp id is taken for an
// agent id; an empty refusal means the input is accepted.
void TestWxToken::inputChecks_data()
{
    QTest::addColumn<QString>("corpId");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no corpid") << ""
                               << "s"
                               << "请填写企业ID(CorpID).";
    QTest::newRow("agent id given as corpid") << "1000002"
                                              << "s"
                                              << "请填写正确的企业ID(CorpID)(注意不是AgentId).";
    QTest::newRow("decimal corpid") << "12.5"
                                    << "s"
                                    << "请填写正确的企业ID(CorpID)(注意不是AgentId).";
    QTest::newRow("no secret") << "ww01"
                               << ""
                               << "请填写管理组凭证密钥(Secret).";
    QTest::newRow("fine") << "ww01"
                          << "s"
                          << "";
}

void TestWxToken::inputChecks()
{
    QFETCH(QString, corpId);
    QFETCH(QString, secret);
    QFETCH(QString, refusal);
    QCOMPARE(WxConfigLogic::checkInput(corpId, secret), refusal);
}

// A successful fetch persists corp id, secret, token, agent id, token time and lifetime, and
// builds the status line from the same time (09:00:00, the pinned clock) and lifetime 7200.
void TestWxToken::fetchStoresTokenAndApplications()
{
    WxConfigLogic logic;
    const auto r = logic.fetch(m_sim->options().corpId, m_sim->options().secret, "1000002");
    QVERIFY(r.tokenOk && r.agentsOk);
    QCOMPARE(r.agentId, QString("1000002"));
    QCOMPARE(r.agentName, QString("企业通知"));
    QCOMPARE(r.messages.last().text, QString("成功获取[企业微信]凭证授权，请确认"));
    QCOMPARE(setting(SettingNo::CorpId), m_sim->options().corpId);
    QCOMPARE(setting(SettingNo::Secret), m_sim->options().secret);
    QCOMPARE(setting(SettingNo::AccessToken), r.token);
    QCOMPARE(setting(SettingNo::AgentId), QString("1000002"));
    QCOMPARE(setting(SettingNo::TokenTime), QString("2026-12-01 09:00:00"));
    QCOMPARE(setting(SettingNo::TokenLifetime), QString("7200"));
    QCOMPARE(r.status, QString(" 凭证获取时间:2026-12-01 09:00:00    凭证有效时间(秒):7200"));
    const QList<AgentRow> rows = logic.rows();
    // The simulator's default list yields two applications; the first stored row carries the
    // secret and the token of this fetch.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].corpSecret, m_sim->options().secret);
    QCOMPARE(rows[0].accessToken, r.token);
}

void TestWxToken::sameTokenKeepsItsTime()
{
    WxConfigLogic logic;
    const auto first = logic.fetch(m_sim->options().corpId, m_sim->options().secret, "1000002");
    // Ten minutes later the old token is still valid, so the stored time must stay at the first
    // fetch's 09:00:00.
    m_clock->setNow(m_clock->now().addSecs(600));
    const auto second = logic.fetch(m_sim->options().corpId, m_sim->options().secret, "1000002");
    QCOMPARE(second.token, first.token); // the fake hands out the same token while it is valid
    QCOMPARE(CurrentCorp().TokenTime, QString("2026-12-01 09:00:00"));
    // A new token after expiry takes the time it was obtained.
    m_sim->expireTokens();
    const auto third = logic.fetch(m_sim->options().corpId, m_sim->options().secret, "1000002");
    QVERIFY(third.token != first.token);
    // 09:00:00 plus the 600 seconds added above gives 09:10:00, the moment the fresh token was
    // obtained.
    QCOMPARE(CurrentCorp().TokenTime, QString("2026-12-01 09:10:00"));
}

void TestWxToken::oneApplicationIsChosenWhateverWasAsked()
{
    WeComSim::Script one;
    one.rawBody = R"({"errcode":0,"errmsg":"ok","agentlist":[{"agentid":1000009,"name":"唯一应用",)"
                  R"("square_logo_url":"","round_logo_url":""}]})";
    // The scripted list holds only agent 1000009 while 1000002 is asked for; the single
    // application is taken and also stored as the agent id.
    m_sim->script("/cgi-bin/agent/list", one);
    WxConfigLogic logic;
    const auto r = logic.fetch(m_sim->options().corpId, m_sim->options().secret, "1000002");
    QCOMPARE(r.agentId, QString("1000009"));
    QCOMPARE(r.agentName, QString("唯一应用"));
    QCOMPARE(setting(SettingNo::AgentId), QString("1000009"));
}

void TestWxToken::nonNumericAgentIdIsStoredAsZero()
{
    WeComSim::Script odd;
    // The agent id arrives as the string "abc" and the name contains an apostrophe, which must
    // survive being written and read back.
    odd.rawBody = R"({"errcode":0,"errmsg":"ok","agentlist":[{"agentid":"abc","name":"O'Neil 应用"}]})";
    m_sim->script("/cgi-bin/agent/list", odd);
    WxConfigLogic logic;
    logic.fetch(m_sim->options().corpId, m_sim->options().secret, QString());
    const QList<AgentRow> rows = logic.rows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].agentId, QString("0"));
    QCOMPARE(rows[0].name, QString("O'Neil 应用"));
}

// The list's answer is a value, not a text searched for error words: a name is only a name.
void TestWxToken::anApplicationNamedLikeAnErrorIsTaken()
{
    WeComSim::Script named;
    named.rawBody = R"({"errcode":0,"errmsg":"ok","agentlist":[{"agentid":1000007,"name":"errmsg 提醒"}]})";
    m_sim->script("/cgi-bin/agent/list", named);
    WxConfigLogic logic;
    // The requested agent id matches the scripted one, and a name containing "errmsg" must not
    // make the list count as failed.
    const auto r = logic.fetch(m_sim->options().corpId, m_sim->options().secret, "1000007");
    QVERIFY(r.tokenOk);
    QVERIFY(r.agentsOk);
    QCOMPARE(r.agentName, QString("errmsg 提醒"));
    QCOMPARE(setting(SettingNo::AgentId), QString("1000007"));
}

void TestWxToken::deletionIsByCorporationAndSecret()
{
    const QString corp = m_sim->options().corpId;
    const QString secret = m_sim->options().secret;
    // Seeds four rows: same corp and secret, same corp with empty secret, same corp with another
    // secret, and another corp with the same secret.
    for (const auto &[c, s, a] : QList<std::tuple<QString, QString, int>> {
             {corp, secret, 1}, {corp, "", 2}, {corp, "other-secret", 3}, {"ww-other", secret, 4}})
        QVERIFY(QSqlQuery(m_db->db())
                    .exec(QString("insert into wx_agentlist(corpid,agentid,corpsecret) values ('%1',%2,'%3')")
                              .arg(c)
                              .arg(a)
                              .arg(s)));
    WxConfigLogic logic;
    // The fetch removes rows 1 and 2 (same corp, same or empty secret), keeps 3 and 4, and adds
    // 1000002 and 1000003 from the simulator, giving four rows in all.
    logic.fetch(corp, secret, "1000002");
    QStringList kept;
    for (const AgentRow &r : logic.rows())
        kept << r.corpId + "/" + r.agentId;
    // Both lists are sorted because the order of rows() is not asserted.
    kept.sort();
    QStringList expected {corp + "/1000002", corp + "/1000003", corp + "/3", "ww-other/4"};
    expected.sort();
    QCOMPARE(kept, expected);
    // Deleting one row takes that row only.
    logic.deleteRow(logic.rows().first().uniqid);
    QCOMPARE(logic.rows().size(), 3);
}

void TestWxToken::failedFetchLeavesTheTokenEmpty()
{
    // A row holding 'old-token' is written first; afterwards the access-token setting must read
    // empty, so a failed fetch does not leave an earlier value in place.
    QVERIFY(QSqlQuery(m_db->db()).exec("insert into _parameter(NM,ParaValue) values (83,'old-token')"));
    WxConfigLogic logic;
    const auto r = logic.fetch(m_sim->options().corpId, "wrong-secret", "1000002");
    QVERIFY(!r.tokenOk);
    QCOMPARE(r.status, QString(" 获取失败"));
    QCOMPARE(r.messages.size(), 1);
    QVERIFY(r.messages[0].text.startsWith("企业微信授权获取失败.\r\n"));
    // The one failure message must not echo the secret that was sent.
    QVERIFY(!r.messages[0].text.contains("wrong-secret"));
    QCOMPARE(setting(SettingNo::AccessToken), QString());
    QCOMPARE(setting(SettingNo::AgentId), QString());
}

void TestWxToken::twoFailuresRenewOnce()
{
    TWXCORPData &c = CurrentCorp();
    c.CorpId = m_sim->options().corpId;
    c.CorpSecret = m_sim->options().secret;
    // The issued token is expired right away and the request log cleared, so only the renewals
    // made below are counted.
    c.AccessToken = m_sim->issueToken();
    const QString stale = c.AccessToken;
    m_sim->expireTokens();
    m_sim->clearRequests();

    QStringList got;
    // Any error reported to a waiter fails the test; each delivered token is recorded in arrival
    // order.
    auto collect = [&](const QString &token, const QString &error) {
        QVERIFY(error.isEmpty());
        got << token;
    };
    TokenService &service = TokenService::instance();
    service.renewAfterFailure(stale, collect);
    service.renewAfterFailure(stale, collect);
    // QTRY_COMPARE spins the event loop until both waiters are answered, since renewal completes
    // asynchronously.
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(m_sim->requestsTo("/cgi-bin/gettoken").size(), 1);
    QCOMPARE(got[0], got[1]);
    QVERIFY(got[0] != stale);
    QCOMPARE(setting(SettingNo::AccessToken), got[0]);
    // A late report of the same stale token takes the new one without asking again.
    service.renewAfterFailure(stale, collect);
    // A plain QCOMPARE here, not QTRY: the third caller is answered inside the call, with no new
    // request to the simulator.
    QCOMPARE(got.size(), 3);
    QCOMPARE(got[2], got[0]);
    QCOMPARE(m_sim->requestsTo("/cgi-bin/gettoken").size(), 1);
}

void TestWxToken::tokenIsRenewedBeforeExpiry()
{
    TWXCORPData &c = CurrentCorp();
    c.CorpId = m_sim->options().corpId;
    c.CorpSecret = m_sim->options().secret;
    c.AccessToken = m_sim->issueToken();
    c.TokenTime = "2026-12-01 09:00:00";
    c.ExpiresIn = "7200";
    TokenService &service = TokenService::instance();
    // Called after the fields are filled, so the service adopts this token with its time and
    // lifetime.
    service.adoptCurrent();
    m_sim->clearRequests();

    QString got;
    service.withToken([&](const QString &token, const QString &) { got = token; });
    QCOMPARE(got, c.AccessToken); // fresh: handed out at once
    QCOMPARE(m_sim->requestsTo("/cgi-bin/gettoken").size(), 0);

    // Moves the clock one second past the point that lies kMarginSeconds before the 7200-second
    // expiry, so the token is still valid but must be renewed.
    m_clock->setNow(m_clock->now().addSecs(7200 - TokenService::kMarginSeconds + 1));
    got.clear();
    service.withToken([&](const QString &token, const QString &) { got = token; });
    QTRY_VERIFY(!got.isEmpty());
    QCOMPARE(m_sim->requestsTo("/cgi-bin/gettoken").size(), 1);
    // The renewed token is stamped with the moved clock's time, not the original 09:00:00.
    QCOMPARE(setting(SettingNo::TokenTime), m_clock->now().toString("yyyy-MM-dd hh:mm:ss"));
}

QTEST_GUILESS_MAIN(TestWxToken)
#include "tst_wxtoken.moc"
