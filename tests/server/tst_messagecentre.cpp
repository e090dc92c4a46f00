// The message centre's work on the real TolvServer and PostgreSQL, answering through wecom-sim:
// conversations, new messages by key, replies sent and stored.
#include "PgFixture.h"
#include "ServerProcess.h"
#include "SimCorp.h"
#include "WeComSim.h"
#include "console/MessageCentre.h"
#include "console/RemoteHelpers.h"
#include "console/ReplySender.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Used both to start the server and to log in as admin.
const QString kAdminPassword = QStringLiteral("Adm1n-消息");
} // namespace

// The server and the simulator start once per test case. Each test empties wx_messages and resets
// the simulator.
class TestMessageCentre : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void displayTexts_data();
    void displayTexts();
    void seededMessagesFormConversations();
    void twoMessagesOfOneSecondBothAppear();
    void storedIdsAreLiterals();
    void textReplyReachesTheMemberAndIsStored();
    void pictureReplyUploadsOnce();
    void emptyAnswerIsAFailure();

private:
    // Replies from the agent to member(1) and waits up to 30 seconds for the callback. A timeout
    // gives a Failed outcome with "no answer".
    ReplyOutcome reply(const QString &kind, const QString &content);
    // A member's message to the application, created `age` seconds ago; its key.
    qint64 seed(const QString &user, const QString &type, const QString &content, qint64 age = 0,
                qint64 createTime = 0);
    QString sql(const QString &s) { return m_server.sql(s); }
    QString agent() const { return QString::number(m_sim->options().agentId); }
    // Index into the simulator's members; the tests use 1 to 3.
    QString member(int i) const { return m_sim->members().at(i).userId; }
    ServerProcess m_server;
    std::unique_ptr<WeComSim> m_sim;
    // Context object for the ReplySender callback; it lives as long as the test object.
    QObject m_context;
};

void TestMessageCentre::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, kAdminPassword), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty());
    // UseSimCorp points the console at the simulator once it has started.
    m_sim = std::make_unique<WeComSim>();
    QVERIFY(m_sim->start());
    UseSimCorp(*m_sim);
}

void TestMessageCentre::cleanupTestCase()
{
    // The simulator goes first, then the server.
    m_sim.reset();
    m_server.stop();
}

void TestMessageCentre::init()
{
    sql("delete from dbo.wx_messages");
    m_sim->reset();
}

// A nonzero createTime is stored as given. Otherwise the time is the server's unix_timestamp()
// minus age, so age counts on the server's clock. The row is an incoming message: kind 9810,
// addressed to the corp id.
qint64 TestMessageCentre::seed(const QString &user, const QString &type, const QString &content, qint64 age,
                               qint64 createTime)
{
    const QString time =
        createTime ? QString::number(createTime) : QStringLiteral("dbo.unix_timestamp() - %1").arg(age);
    return sql(QStringLiteral("insert into dbo.wx_messages(corpid,datatag,createtime,fromusername,tousername,"
                              "agentid,content,msgtype) values ('%1',9810,%2,'%3','%1',%4,'%5','%6') "
                              "returning uniqid")
                   .arg(m_sim->options().corpId, time, user, agent(), content, type))
        .toLongLong();
}

ReplyOutcome TestMessageCentre::reply(const QString &kind, const QString &content)
{
    std::optional<ReplyOutcome> out;
    ReplySender::send(agent(), member(1), kind, content, &m_context, [&](const ReplyOutcome &o) { out = o; });
    // QTRY macros return on failure; the lambda lets them do that inside a function that returns a
    // value.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(out.has_value(), 30000); }();
    return out.value_or(ReplyOutcome {ReplyOutcome::State::Failed, "no answer"});
}

void TestMessageCentre::displayTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shown");
    // The simulated message types and the text each should show; "event" shows nothing.
    QTest::newRow("text") << "text"
                          << "你好";
    QTest::newRow("image") << "image"
                           << "[图片]";
    QTest::newRow("voice") << "voice"
                           << "[语音]";
    QTest::newRow("position") << "postition"
                              << "[位置]";
    QTest::newRow("other") << "event"
                           << "";
}

void TestMessageCentre::displayTexts()
{
    QFETCH(QString, type);
    QFETCH(QString, shown);
    QCOMPARE(MessageCentre::displayText(type, "你好"), shown);
}

void TestMessageCentre::seededMessagesFormConversations()
{
    // Member 1 sent at 300, 200 and 100 seconds ago, member 2 at 150 seconds, member 3 ten days
    // ago. The first argument acts as a span in days: 3 leaves out member 3 and 30 includes it.
    seed(member(1), "text", "第一条", 300);
    seed(member(1), "voice", "", 200);
    seed(member(1), "text-auto", "自动", 100);
    seed(member(2), "text", "别人的", 150);
    seed(member(3), "text", "太早了", 10 * 86400);
    QCOMPARE(MessageCentre::countChats(3), std::optional<qint64>(2));
    const auto chats = MessageCentre::chats(3, 1);
    QVERIFY(chats);
    QCOMPARE(chats->size(), 2);
    // Newest conversation first, showing its newest message (automatic ones included).
    QCOMPARE(chats->at(0).userId, member(1));
    // Member 1's newest message, text-auto at 100 seconds, is newer than member 2's at 150
    // seconds, so member 1 comes first.
    QCOMPARE(chats->at(0).msgType, QString("text-auto"));
    QCOMPARE(chats->at(0).agentId, agent());
    QCOMPARE(chats->at(1).userId, member(2));
    QCOMPARE(MessageCentre::chats(30, 1)->size(), 3);

    qint64 newest = 0;
    // From mark 0, member 1's three messages give two; the automatic one is hidden.
    const auto talk = MessageCentre::conversation(member(1), agent(), 0, &newest);
    QVERIFY(talk);
    QCOMPARE(talk->size(), 2);
    QCOMPARE(talk->at(0).content, QString("第一条"));
    QCOMPARE(MessageCentre::displayText(talk->at(1).msgType, talk->at(1).content), QString("[语音]"));
    // The hidden automatic message still moves the mark, so the next poll brings nothing.
    QVERIFY(newest > talk->at(1).id);
    QCOMPARE(MessageCentre::conversation(member(1), agent(), newest)->size(), 0);
}

void TestMessageCentre::twoMessagesOfOneSecondBothAppear()
{
    const qint64 now = sql("select dbo.unix_timestamp()").toLongLong();
    seed(member(1), "text", "先", 0, now);
    qint64 mark = 0;
    QCOMPARE(MessageCentre::conversation(member(1), agent(), 0, &mark)->size(), 1);
    seed(member(1), "text", "同一秒", 0, now);
    // Seconds would hide it: the old form asks for createtime after the newest shown.
    QCOMPARE(sql(QStringLiteral("select count(*) from dbo.sp_chat_wx_messages_from_username('%1',9999,1,500,"
                                "'%2','%3',%4)")
                     .arg(m_sim->options().corpId, member(1), agent())
                     .arg(now)),
             QString("0"));
    // The key mark from the first poll brings back only the second message.
    const auto fresh = MessageCentre::conversation(member(1), agent(), mark, &mark);
    QCOMPARE(fresh->size(), 1);
    QCOMPARE(fresh->at(0).content, QString("同一秒"));
}

void TestMessageCentre::storedIdsAreLiterals()
{
    seed(member(1), "text", "x", 10);
    // A member id or agent id read from stored data stays a value.
    QCOMPARE(MessageCentre::conversation("x' or '1'='1", agent(), 0)->size(), 0);
    QCOMPARE(MessageCentre::conversation(member(1), "0 or 1=1", 0)->size(), 0);
    QString error;
    // A non-numeric agent id fails, and the error quotes it.
    QVERIFY(!MessageCentre::storeSent(member(1), "1);delete from wx_messages;--", "text", "x", "{}", &error));
    QVERIFY(error.contains("1);delete"));
    QVERIFY(MessageCentre::storeSent("o'brien", agent(), "text", "it's", "{}", &error));
    // Only the seeded row and the o'brien row exist.
    QCOMPARE(sql("select count(*) from dbo.wx_messages"), QString("2"));
    QCOMPARE(sql("select content from dbo.wx_messages where tousername='o''brien'"), QString("it's"));
}

void TestMessageCentre::textReplyReachesTheMemberAndIsStored()
{
    const ReplyOutcome out = reply("text", "收到,马上处理");
    QVERIFY2(out.state == ReplyOutcome::State::Sent, qPrintable(out.text));
    const auto inbox = m_sim->inbox(member(1));
    QCOMPARE(inbox.size(), 1);
    QCOMPARE(inbox.at(0).content.value("content").toString(), QString("收到,马上处理"));
    // The reply is stored as kind 9820 from the corp id, with msgid equal to createtime.
    QCOMPARE(
        sql("select datatag||'|'||msgtype||'|'||content||'|'||fromusername||'|'||(msgid=createtime::text) "
            "from dbo.wx_messages"),
        QString("9820|text|收到,马上处理|%1|true").arg(m_sim->options().corpId));
    // xmldata holds the sent request, addressed to member 1.
    QVERIFY(sql("select xmldata from dbo.wx_messages").contains("\"touser\":\"" + member(1) + "\""));
    // It shows once in the conversation, from the application.
    const auto talk = MessageCentre::conversation(member(1), agent(), 0);
    QCOMPARE(talk->size(), 1);
    QCOMPARE(talk->at(0).from, m_sim->options().corpId);
}

void TestMessageCentre::pictureReplyUploadsOnce()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("回复.png");
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(file));
    const ReplyOutcome out = reply("image", file);
    QVERIFY2(out.state == ReplyOutcome::State::Sent, qPrintable(out.text));
    // One upload for one picture.
    QCOMPARE(m_sim->requestsTo("/cgi-bin/media/upload").size(), 1);
    QCOMPARE(m_sim->inbox(member(1)).value(0).msgtype, QString("image"));
    // A picture's content column is empty; its media_id is kept in xmldata.
    QCOMPARE(sql("select msgtype||'|'||content from dbo.wx_messages"), QString("image|"));
    QVERIFY(sql("select xmldata from dbo.wx_messages").contains("media_id"));
    // A missing file sends nothing.
    QCOMPARE(reply("file", dir.filePath("无.txt")).state, ReplyOutcome::State::Failed);
    QCOMPARE(m_sim->requestsTo("/cgi-bin/media/upload").size(), 1);
}

void TestMessageCentre::emptyAnswerIsAFailure()
{
    WeComSim::Script empty;
    // An HTTP 200 with an empty body must count as a failure and store nothing.
    empty.httpStatus = 200;
    m_sim->script("/cgi-bin/message/send", empty);
    const ReplyOutcome out = reply("text", "在吗");
    QCOMPARE(out.state, ReplyOutcome::State::Failed);
    QVERIFY(!out.text.isEmpty());
    QCOMPARE(sql("select count(*) from dbo.wx_messages"), QString("0"));
}

// No widgets are needed, but the event loop runs the asynchronous replies.
QTEST_GUILESS_MAIN(TestMessageCentre)
#include "tst_messagecentre.moc"
