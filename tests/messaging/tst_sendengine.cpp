// The send engine against the in-process wecom-sim: every kind, splitting, links, uploads, token
// renewal, failures with and without the countdown, and what ends in the lists, the history and
// the members' inboxes.
#include "ScriptedPrompt.h"
#include "SimCorp.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "WeComSim.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientStore.h"
#include "messaging/SendEngine.h"
#include "messaging/ServerRecordQueue.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QUrlQuery>
#include <QtTest>

#include <optional>

namespace {
// Bundles a WeComSim with the given number of members, a TestClock and a ScriptedPrompt installed
// as the global Clock and Prompt, the session's current project and a SendEngine over the pending
// and sent models. Members are built in declaration order, so t exists before pending, sent and
// engine use t.db(). The constructor body runs after all of them are built.
struct Fixture
{
    // The immediately invoked lambda builds the Options in the member initializer, since sim is
    // constructed from them.
    explicit Fixture(int members = 10)
        : sim([members] {
            WeComSim::Options o;
            o.members = members;
            return o;
        }())
    {
        // On failure QVERIFY records it and returns from the constructor, skipping the rest of the
        // setup.
        QVERIFY(sim.start());
        Clock::setInstance(&clock);
        Prompt::setInstance(&prompt);
        {
            // The session lives only in this block; project keeps its current project id.
            ProjectSession session(t.db());
            session.load();
            project = session.currentProject();
        }
        // After the session, which loads the (empty) stored application.
        UseSimCorp(sim);
        // Maps fxUserId to a target. For example "dept.3" gives partyId "3", and any other
        // non-empty id becomes userId. An empty id fails with an error naming the recipient.
        // checksBeforeARun shows start refusing after setResolver({}, false).
        engine.setResolver(
            [](const RecipientItem &i) {
                ResolvedTarget r;
                r.ok = !i.fxUserId.isEmpty();
                if (i.fxUserId.startsWith("dept."))
                    r.target.partyId = i.fxUserId.mid(5);
                else
                    r.target.userId = i.fxUserId;
                if (!r.ok)
                    r.error = "[ERR00].企业微信通讯簿中找不到成员或部门(" + i.name + ")";
                return r;
            },
            true);
    }
    // Clears the global instances before the members holding them are destroyed.
    ~Fixture()
    {
        Clock::setInstance(nullptr);
        Prompt::setInstance(nullptr);
    }
    // Returns the new recipient's id, which countdownEndCountsEveryFailureOfItsRuns compares with
    // recipientStarted.
    int add(const QString &name, const QString &userId, const QString &extra = QString())
    {
        return RecipientStore::addRecipient(t.db(), project, name, userId, QString(), extra);
    }
    // Needed after every add or direct SQL update, since the models show only what
    // LoadRecipientLists last read.
    void reload() { LoadRecipientLists(t.db(), project, pending, sent); }
    // autoResend is on only for the Countdown policy. The templates are derived from the message
    // here, so a test that edits j.message afterwards must recompute them, as
    // newsTitleLinkAndPicture does.
    SendJob job(const MessageFields &m, FailurePolicy policy = FailurePolicy::Stop)
    {
        SendJob j;
        j.project = project;
        j.message = m;
        j.templates = TemplatesOf(m);
        j.mode = OperatingMode::WeCom;
        j.policy = policy;
        j.options.autoResend = policy == FailurePolicy::Countdown;
        return j;
    }
    // Starts a run and waits for its end (the countdown's restarts included).
    bool run(const SendJob &j, int timeoutMs = 60000)
    {
        // The spy exists before start. If start refuses, run returns false at once; otherwise it
        // is true only if finished arrives within timeoutMs.
        QSignalSpy done(&engine, &SendEngine::finished);
        if (!engine.start(j, prompt))
            return false;
        return done.wait(timeoutMs);
    }
    QList<WeComSim::Delivery> inbox(const QString &userId) const { return sim.inbox(userId); }
    // Members are addressed by their position in sim.members().
    QString member(int i) const { return sim.members().at(i).userId; }
    QString memberName(int i) const { return sim.members().at(i).name; }

    TestDatabase t;
    WeComSim sim;
    TestClock clock;
    ScriptedPrompt prompt;
    int project = 0;
    RecipientListModel pending {t.db(), RecipientListModel::Kind::Pending};
    RecipientListModel sent {t.db(), RecipientListModel::Kind::Sent};
    SendEngine engine {t.db(), pending, sent};
};

// Builds a message with only content set; every other field keeps its default.
MessageFields Text(const QString &content)
{
    MessageFields m;
    m.content = content;
    return m;
}

// Writes a 64 by 32 solid-colour image; QImage::save picks the format from the file suffix.
QString MakePicture(const QString &path, QColor colour)
{
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(colour);
    img.save(path);
    return path;
}
} // namespace

class TestSendEngine : public QObject
{
    Q_OBJECT
private slots:
    void textArrivesExactlyOnceWithHistory();
    void splitStopsAtTheFirstFailedChunk();
    void newsTitleLinkAndPicture();
    void passwordStyleWithoutPassword();
    void imageAndFileKinds();
    void mpnewsInPersonalModeGoesAsText();
    void uncheckedItemsRotateWithThePause();
    void expiredTokenIsRenewedOnceAndTheSendRepeated();
    void serverModeRecordsOnTheServer();
    void checksBeforeARun();
    void messageCentreSend();
    void twoHundredWithFailuresAndTheCountdown();
    void countdownEndCountsEveryFailureOfItsRuns();
    void stoppedResendIsNoCompletion();
};

void TestSendEngine::textArrivesExactlyOnceWithHistory()
{
    Fixture f;
    // Mixes a backslash path, single and double quotes, an emoji and both LF and CRLF line ends,
    // so every kind of character must pass through.
    const QString extra = QString::fromUtf8("路径 C:\\temp\\a.txt 'x' \"引号\" 😀\n第二行\r\n第三行");
    f.add("张三", f.member(0), extra);
    // A department 张三 is not in.
    int dept = 0;
    // Looks for a department that member 0 is not in and whose id is not 1. This keeps the
    // department's copies out of 张三's inbox, so each inbox count below stays at one.
    for (const WeComSim::Department &d : f.sim.departments()) {
        bool holds = false;
        for (const WeComSim::Member &m : f.sim.members())
            holds |= m.userId == f.member(0) && m.departments.contains(d.id);
        if (!holds && d.id != 1) {
            dept = d.id;
            break;
        }
    }
    QVERIFY(dept);
    // The "dept." prefix goes through the fixture's resolver as a partyId.
    f.add("部门", "dept." + QString::number(dept));
    f.reload();
    // The confirm question is answered yes, then the closing Information prompt must report 2
    // successes.
    f.prompt.expectQuestion("是否开始发送消息?", true)
        .expect(ScriptedPrompt::Kind::Information,
                "完成消息发送，请确认.\r\n本次发送: 成功 2 位, 失败 0 位, 结果未知 0 位.");
    // The department has no extra content, so its copy ends right after the name placeholder,
    // giving "部门：".
    QVERIFY(f.run(f.job(Text("{收信人名称}：{附加消息内容}"))));
    QVERIFY(f.prompt.done());
    QCOMPARE(f.pending.rowCount(), 0);
    QCOMPARE(f.sent.rowCount(), 2);
    const QList<WeComSim::Delivery> box = f.inbox(f.member(0));
    QCOMPARE(box.size(), 1);
    QString expected = "张三：" + extra;
    expected.replace('"', QChar(0x201C)); // as users have always seen a double quote in a text
    QCOMPARE(box.first().content.value("content").toString(), expected);
    // The department reaches its members, each once, with the department's copy.
    int reached = 0;
    for (const WeComSim::Member &m : f.sim.members())
        if (m.departments.contains(dept)) {
            QCOMPARE(f.inbox(m.userId).size(), 1);
            QCOMPARE(f.inbox(m.userId).first().content.value("content").toString(), QString("部门："));
            ++reached;
        }
    QVERIFY(reached > 0);
    // Both the user row and the department row end with status 1.
    QCOMPARE(f.t.count("select * from SendSMS where Status=1"), 2);
    // History stores a kind prefix and a CRLF, then the content with the original double quote,
    // not the replaced one the inbox shows.
    QCOMPARE(f.t.scalar("select content from history where toname='张三'").toString(),
             QString("#文本消息# \r\n张三：") + extra);
    QCOMPARE(f.t.scalar("select fromname from history where toname='张三'").toString(),
             "企业号ID-" + f.sim.options().corpId);
    // One keep-alive connection for the run.
    QCOMPARE(f.engine.summary().sent, 2);
    // Every send request carries the same remote port, so the run kept one connection open.
    QSet<QByteArray> ports;
    for (const WeComSim::Request &r : f.sim.requestsTo("/cgi-bin/message/send"))
        ports.insert(r.headers.value("remote_port"));
    QCOMPARE(ports.size(), 1);
}

void TestSendEngine::splitStopsAtTheFirstFailedChunk()
{
    Fixture f;
    f.add("甲", f.member(0));
    f.add("乙", f.member(1));
    f.reload();
    QString text;
    // 1000 characters cycling through 50 code points. At splitLength 400 they make three chunks of
    // 400, 400 and 200.
    for (int i = 0; i < 1000; ++i)
        text += QChar(u'一' + i % 50);
    SendJob j = f.job(Text(text));
    j.options.split = true;
    j.options.splitLength = 400;
    // With confirm off, no question is asked, so the only prompt scripted is the failure warning.
    j.confirm = false;
    // The second call (甲's second chunk) fails: no third chunk, 甲 fails, the run ends.
    WeComSim::Script ok;
    // One scripted success, then error 60020 on the next send call.
    f.sim.script("/cgi-bin/message/send", ok, 1);
    f.sim.failNext("/cgi-bin/message/send", 60020);
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "第2段(共3段)发送失败");
    QVERIFY(f.run(j));
    QVERIFY(f.prompt.done());
    // Only two send calls: no third chunk, and 乙 made no calls of its own.
    QCOMPARE(f.sim.requestsTo("/cgi-bin/message/send").size(), 2);
    // 甲 is marked failed (status 2) both in the model and in SendSMS.
    QCOMPARE(f.pending.item(0).status, 2);
    QCOMPARE(f.t.scalar("select Status from SendSMS where Name='甲'").toInt(), 2);
    // 乙 shared 甲's calls and got the first part too. Sent again, it gets the other two, 400
    // and 200 characters, 500 ms apart.
    const QString first = f.inbox(f.member(1)).value(0).content.value("content").toString();
    QCOMPARE(first.size(), 400);
    // reset empties the inboxes, since box below holds only the second run's two chunks.
    f.sim.reset();
    // Unchecking 甲 leaves 乙 as the only recipient of the second run.
    ExecSql(f.t.db(), "update SendSMS set Tag=0 where Name='甲'");
    f.reload();
    const QDateTime before = f.clock.now();
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    QVERIFY(f.run(j));
    const QList<WeComSim::Delivery> box = f.inbox(f.member(1));
    QCOMPARE(box.size(), 2);
    QCOMPARE(box[0].content.value("content").toString().size(), 400);
    QCOMPARE(box[1].content.value("content").toString().size(), 200);
    QCOMPARE(first + box[0].content.value("content").toString() + box[1].content.value("content").toString(),
             text);
    // The held TestClock must have moved by at least the 500 ms gap between chunks plus 100 ms.
    QVERIFY(before.msecsTo(f.clock.now()) >= 100 + 500);
}

void TestSendEngine::newsTitleLinkAndPicture()
{
    QCOMPARE(SendEngine::NewsTitle(QString(65, QChar(u'字'))).size(), 32); // 130 bytes: cut to 64
    QCOMPARE(SendEngine::NewsTitle(QString(64, QChar(u'字'))).size(), 64); // 128 bytes: whole
    // "&" and "=" become their fullwidth forms, so they cannot break the link's query string.
    QCOMPARE(SendEngine::NewsTitle(QString("a&b=c")), QString("a＆b＝c"));
    // "|" becomes fullwidth, and each line break, CRLF or LF, becomes a plain "|".
    QCOMPARE(SendEngine::NewsBodyText("x|y\r\nz\nw"), QString("x｜y|z|w"));

    Fixture f;
    const QString picture = MakePicture(f.t.folder().path() + "/card.png", Qt::red);
    f.add("张三", f.member(0), "正文内容 #1 100% a+b");
    f.add("李四", f.member(1), "正文内容");
    f.reload();
    MessageFields m;
    // Type 1 is the news card, with title, link, picture and description.
    m.msgType = 1;
    m.title = "{收信人名称}的通知";
    m.content = "{附加消息内容}";
    // The two [%s] slots receive the title and the description, as the query checks below show.
    m.url = "http://show.example.org/a?t=[%s]&d=[%s]";
    m.picurl = picture;
    SendJob j = f.job(m);
    j.confirm = false;
    j.options.maxLinkLength = 500;
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    QVERIFY(f.run(j));
    const QJsonObject card =
        f.inbox(f.member(0)).value(0).content.value("articles").toArray().at(0).toObject();
    QCOMPARE(card.value("title").toString(), QString("张三的通知"));
    // Each value percent-encoded: "#", "%" and "+" reach the page as written.
    const QString url = card.value("url").toString();
    QVERIFY2(url.startsWith("http://show.example.org/a?t=%E5%BC%A0%E4%B8%89") && !url.contains('#')
                 && !url.contains('+'),
             qPrintable(url));
    // Reads the query as sent, then decodes each value to compare it with the original text.
    const QUrlQuery query(QUrl(url).query(QUrl::FullyEncoded));
    QCOMPARE(query.queryItemValue("t", QUrl::FullyDecoded), QString("张三的通知"));
    QCOMPARE(query.queryItemValue("d", QUrl::FullyDecoded), QString("正文内容 #1 100% a+b"));
    QCOMPARE(card.value("description").toString(), QString("正文内容 #1 100% a+b"));
    // The local picture path is replaced by the simulator's /pic/ address.
    QVERIFY(card.value("picurl").toString().startsWith(f.sim.baseUrl() + "/pic/"));
    // The picture went to WeCom's own upload once; the second card took it from the cache.
    QCOMPARE(f.sim.requestsTo("/cgi-bin/media/uploadimg").size(), 1);
    // One wx_pic row caches the uploaded picture for later cards.
    QCOMPARE(f.t.count("select * from wx_pic"), 1);
    // The picture appears in the history text as a "#图片#" marker followed by its URL.
    QVERIFY(f.t.scalar("select content from history where toname='李四'").toString().contains("#图片# http"));

    // A fixed part beyond the budget leaves no room for the text.
    f.sim.reset();
    // The first two recipients are already sent, so 王五 is the only pending one.
    f.add("王五", f.member(2), "正文内容");
    f.reload();
    j.options.maxLinkLength = 200;
    // The fixed part alone exceeds the 200 budget. The expected URL still carries the title but an
    // empty d, and the description is empty too.
    j.message.url = "http://show.example.org/" + QString(200, 'x') + "?t=[%s]&d=[%s]";
    // The templates are recomputed because the link changed after job() built them.
    j.templates = TemplatesOf(j.message);
    // With no picture, this run makes no upload.
    j.message.picurl.clear();
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    QVERIFY(f.run(j));
    const QJsonObject narrow =
        f.inbox(f.member(2)).value(0).content.value("articles").toArray().at(0).toObject();
    QVERIFY(narrow.value("url").toString().endsWith("?t=" + QUrl::toPercentEncoding("王五的通知") + "&d="));
    QCOMPARE(narrow.value("description").toString(), QString());
}

void TestSendEngine::passwordStyleWithoutPassword()
{
    Fixture f;
    f.add("张三", f.member(0), "正文");
    f.reload();
    MessageFields m;
    m.msgType = 1;
    m.title = "工资单";
    m.content = "{附加消息内容}";
    // The %s slot in p= makes this a password-style card, and no recipient here has a password.
    m.url = "http://127.0.0.1:9/article/show.php?appkey=000000&p=%s";
    SendJob j = f.job(m);
    j.confirm = false;
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "带密码的图文需要指定收信人密码");
    QVERIFY(f.run(j));
    QVERIFY(f.prompt.done());
    // No send call is made; the recipient is only marked failed.
    QVERIFY(f.sim.requestsTo("/cgi-bin/message/send").isEmpty());
    QCOMPARE(f.pending.item(0).status, 2);
}

void TestSendEngine::imageAndFileKinds()
{
    Fixture f;
    const QString given = MakePicture(f.t.folder().path() + "/given.png", Qt::blue);
    const QString doc = f.t.folder().path() + "/报告.pdf";
    {
        QFile out(doc);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // A 2048-byte stand-alone file named in every recipient's extra line.
        out.write(QByteArray(2048, 'p'));
    }
    for (int i = 0; i < 3; ++i)
        f.add("收信人" + QString::number(i), f.member(i), "<file>" + doc + "</file>");
    f.reload();
    // A given picture to three recipients is uploaded once.
    MessageFields image;
    // Type 3 with imageType 1 sends the one given picture to every recipient.
    image.msgType = 3;
    image.imageType = 1;
    image.picurl = given;
    SendJob j = f.job(image);
    j.confirm = false;
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    QVERIFY(f.run(j));
    // Three recipients, one upload call.
    QCOMPARE(f.sim.requestsTo("/cgi-bin/media/upload").size(), 1);
    QCOMPARE(f.inbox(f.member(2)).value(0).msgtype, QString("image"));
    QCOMPARE(f.inbox(f.member(2)).value(0).content.value("file_name").toString(), QString("given.png"));
    QCOMPARE(f.t.scalar("select content from history where toname='收信人1'").toString(),
             "#图片消息# \r\n<image>" + given + "</image>");

    // A file message: its text first, then the file of each recipient's line.
    ExecSql(f.t.db(), "update SendSMS set Status=0");
    f.sim.reset();
    f.reload();
    MessageFields file;
    file.msgType = 4;
    file.content = "请查收";
    j = f.job(file);
    j.confirm = false;
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    QVERIFY(f.run(j));
    const QList<WeComSim::Delivery> box = f.inbox(f.member(0));
    QCOMPARE(box.size(), 2);
    QCOMPARE(box[0].msgtype, QString("text"));
    QCOMPARE(box[1].msgtype, QString("file"));
    QCOMPARE(box[1].content.value("file_name").toString(), QString("报告.pdf"));
    // The newest history row holds both parts, with a CRLF added before the closing tag.
    QCOMPARE(f.t.scalar("select content from history where toname='收信人0' order by uniqid desc").toString(),
             "#文本消息# \r\n请查收\r\n#文件消息# \r\n<file>" + doc + "\r\n</file>");

    // Guide pictures with no picture line fail that recipient.
    ExecSql(f.t.db(), "update SendSMS set Status=0");
    f.reload();
    MessageFields guide;
    guide.msgType = 3;
    // imageType 2 takes the picture from the recipient's line, and these lines name only a PDF
    // file.
    guide.imageType = 2;
    j = f.job(guide);
    j.confirm = false;
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "错误:找不到图片，请检查是否存在.");
    QVERIFY(f.run(j));
    QVERIFY(f.prompt.done());
}

void TestSendEngine::mpnewsInPersonalModeGoesAsText()
{
    Fixture f;
    // An empty userId is fine here because this mode never goes through the resolver's WeCom
    // target.
    f.add("张三", QString(), "姓名:张三");
    f.reload();
    QStringList sentTexts;
    // Stands in for the personal channel. The key is the recipient name, as the expected "张三|"
    // shows, and completion is queued so the engine gets the result in a later event-loop turn,
    // not inside its own call.
    f.engine.setWebSender(
        [&](const QString &key, const QString &text, std::function<void(const WebSendResult &)> done) {
            sentTexts << key + "|" + text;
            QMetaObject::invokeMethod(
                &f.engine,
                [done] {
                    done(WebSendResult {WebSendResult::Sent, QString()});
                },
                Qt::QueuedConnection);
        });
    MessageFields m;
    m.msgType = 2;
    m.title = "工资";
    m.description = "摘要";
    m.content = "{附加消息内容}";
    // With isdescription 1, the text sent is what MpnewsContent builds from the extra line with
    // flag 1.
    m.isdescription = 1;
    SendJob j = f.job(m);
    j.mode = OperatingMode::PersonalWeChat;
    j.confirm = false;
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    QVERIFY(f.run(j));
    QCOMPARE(sentTexts.size(), 1);
    QCOMPARE(sentTexts.first(), "张三|" + MpnewsContent("姓名:张三", 1));
    QVERIFY(f.sim.requestsTo("/cgi-bin/message/send").isEmpty());
}

void TestSendEngine::uncheckedItemsRotateWithThePause()
{
    Fixture f;
    f.add("甲", f.member(0));
    f.add("乙", f.member(1));
    f.add("丙", f.member(2));
    // Only 丙 stays checked; 甲 and 乙 stay in the pending list and are passed over.
    ExecSql(f.t.db(), "update SendSMS set Tag=0 where Name in ('甲','乙')");
    f.reload();
    SendJob j = f.job(Text("通知"));
    j.confirm = false;
    j.options.pauseSeconds = 2;
    const QDateTime before = f.clock.now();
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    QVERIFY(f.run(j));
    // Two rotations and one send, each after the pause.
    QVERIFY(before.msecsTo(f.clock.now()) >= 3 * 2000);
    QCOMPARE(f.sent.rowCount(), 1);
    QCOMPARE(f.pending.rowCount(), 2);
    QVERIFY(f.inbox(f.member(0)).isEmpty());
}

void TestSendEngine::expiredTokenIsRenewedOnceAndTheSendRepeated()
{
    Fixture f;
    for (int i = 0; i < 4; ++i)
        f.add("成员" + QString::number(i), f.member(i));
    f.reload();
    SendJob j = f.job(Text("通知"));
    j.confirm = false;
    j.options.batch = false; // one call per member, so the token expires between them
    // Expiring the tokens after 成员1 finishes makes the next send meet an expired token.
    connect(&f.engine, &SendEngine::recipientFinished, &f.engine, [&](int, const QString &name) {
        if (name == "成员1")
            f.sim.expireTokens();
    });
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    QVERIFY(f.run(j));
    // All four are delivered exactly once, so the repeated send does not duplicate a message.
    QCOMPARE(f.sent.rowCount(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.inbox(f.member(i)).size(), 1);
    QCOMPARE(f.sim.requestsTo("/cgi-bin/gettoken").size(), 2); // the first and one renewal
}

void TestSendEngine::serverModeRecordsOnTheServer()
{
    Fixture f;
    f.add("张三", f.member(0));
    f.reload();
    QStringList statements;
    // Collects the SQL that would go to the server, in place of running it.
    f.engine.setServerRecorder([&](const QString &sql) { statements << sql; });
    // The apostrophe checks quoting: the statement below must contain it doubled.
    SendJob j = f.job(Text("O'Brien 你好"));
    j.mode = OperatingMode::CorporateServer;
    j.confirm = false;
    f.prompt.expect(ScriptedPrompt::Kind::Information, "完成消息发送");
    // The spy is set before the run so that a flush during the run still counts.
    QSignalSpy flushed(&f.engine.serverRecords(), &ServerRecordQueue::flushed);
    QVERIFY(f.run(j));
    // Written off the UI thread, from the local queue.
    QVERIFY(flushed.count() || flushed.wait(5000));
    QCOMPARE(statements.size(), 1);
    QVERIFY(
        statements.first().startsWith("Insert Into wx_messages (corpid,DataTag,CreateTime,FromUserName,"));
    QVERIFY(statements.first().contains("'O''Brien 你好'"));
    QVERIFY(statements.first().contains(",'" + f.member(0) + "',"));
    // In this mode nothing goes to local history, yet the recipient is still marked sent.
    QCOMPARE(f.t.count("select * from history"), 0);
    QCOMPARE(f.t.count("select * from SendSMS where Status=1"), 1);
}

// Each refusal is set up only after the previous one is cleared, so every start fails on exactly
// one check, with its own warning.
void TestSendEngine::checksBeforeARun()
{
    Fixture f;
    f.add("张三", f.member(0));
    f.reload();
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "不允许发送空消息");
    // Content that is only whitespace counts as empty.
    QVERIFY(!f.engine.start(f.job(Text("  \n")), f.prompt));
    MessageFields news;
    news.msgType = 1;
    news.title = "t";
    // A description is requested but left empty.
    news.isdescription = 1;
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "摘要不能为空．请取消指定摘要或输入摘要内容.");
    QVERIFY(!f.engine.start(f.job(news), f.prompt));
    // The secret is cleared to trigger the configuration warning and restored right after.
    CurrentCorp().CorpSecret.clear();
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "企业微信尚未配置.");
    QVERIFY(!f.engine.start(f.job(Text("x")), f.prompt));
    CurrentCorp().CorpSecret = f.sim.options().secret;
    SendJob web = f.job(Text("x"));
    // No web sender was set, so personal mode has no logged-in account.
    web.mode = OperatingMode::PersonalWeChat;
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "请先登录个人微信号.");
    QVERIFY(!f.engine.start(web, f.prompt));
    f.engine.setResolver({}, false);
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "尚未获取微信成员列表");
    QVERIFY(!f.engine.start(f.job(Text("x")), f.prompt));
    // Restores a resolver so the following checks can be reached.
    f.engine.setResolver([](const RecipientItem &) { return ResolvedTarget(); }, true);
    ExecSql(f.t.db(), "update SendSMS set Tag=0");
    f.reload();
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "没有勾选的收信人");
    QVERIFY(!f.engine.start(f.job(Text("x")), f.prompt));
    ExecSql(f.t.db(), "update SendSMS set Tag=1");
    f.reload();
    // Answering no to the confirm question also refuses the run.
    f.prompt.expectQuestion("是否开始发送消息?", false);
    QVERIFY(!f.engine.start(f.job(Text("x")), f.prompt));
    QVERIFY(f.prompt.done());
    // None of these refusals reached the send endpoint.
    QVERIFY(f.sim.requestsTo("/cgi-bin/message/send").isEmpty());
}

void TestSendEngine::messageCentreSend()
{
    Fixture f;
    std::optional<SendAnswer> result;
    // The answer arrives through the callback, so QTRY_VERIFY polls until it is set. The body
    // beginning with "{" is the raw JSON answer.
    MessageCentreSend(QString(), f.member(1), "text", "在吗?", false, &f.engine,
                      [&](const SendAnswer &r) { result = r; });
    QTRY_VERIFY(result.has_value());
    QVERIFY(result->sent);
    QVERIFY(result->body.startsWith("{"));
    QCOMPARE(f.inbox(f.member(1)).value(0).content.value("content").toString(), QString("在吗?"));
    // No recipient check and no invaliduser rule: WeCom's answer decides.
    result.reset();
    // The same member with "1" as the first argument is refused, and the answer carries an
    // explanation.
    MessageCentreSend("1", f.member(1), "text", "x", false, &f.engine,
                      [&](const SendAnswer &r) { result = r; });
    QTRY_VERIFY(result.has_value());
    QVERIFY(!result->sent);
    QVERIFY(!result->explanation.isEmpty());
}

void TestSendEngine::twoHundredWithFailuresAndTheCountdown()
{
    Fixture f(200);
    // One transaction for the 200 inserts. Each name gets its index appended so the history
    // queries by toname match one recipient.
    InTransaction(f.t.db(), [&] {
        for (int i = 0; i < 200; ++i)
            f.add(f.memberName(i) + QString::number(i), f.member(i));
    });
    f.reload();
    // Every twentieth send is refused: 5 % of the run.
    int started = 0;
    // Arms a 50001 refusal on every twentieth start. Each recipient starts once across all runs,
    // so starts 20, 40 … 200 fail: 10 failures, the last one on the last recipient.
    connect(&f.engine, &SendEngine::recipientStarted, &f.engine, [&] {
        if (++started % 20 == 0)
            f.sim.failNext("/cgi-bin/message/send", 50001);
    });
    int countdowns = 0;
    // A tick of 0 marks a finished countdown. 10 failures give 9 countdowns, because the last
    // failure ends the run instead of starting another.
    connect(&f.engine, &SendEngine::countdownTick, &f.engine, [&](int seconds) {
        if (seconds == 0)
            ++countdowns;
    });
    SendJob j = f.job(Text("通知 {收信人名称}"), FailurePolicy::Countdown);
    j.options.resendSeconds = 3;
    j.confirm = false;
    // Each failure hands over to the countdown; the last recipient fails too, so the last resend
    // run ends by naming its failure instead of reporting completion.
    // Every run's failures, not only the last run's.
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "以下 10 位收信人发送失败:\r\n");
    QVERIFY(f.run(j, 120000));
    QVERIFY(f.prompt.done());
    QCOMPARE(countdowns, 9);
    // 190 sent; the 10 failures stay pending, failed and unchecked, and none of them has an inbox
    // message or a history row.
    QCOMPARE(f.sent.rowCount(), 190);
    QCOMPARE(f.pending.rowCount(), 10);
    // Every sent recipient has exactly one message and one history row across all the runs.
    for (const RecipientItem &i : f.sent.items()) {
        QCOMPARE(f.inbox(i.fxUserId).size(), 1);
        QCOMPARE(f.t.count(QString("select * from history where toname='%1'").arg(i.name)), 1);
    }
    for (const RecipientItem &i : f.pending.items()) {
        QCOMPARE(i.status, 2);
        QVERIFY(!i.checked);
        QVERIFY(f.inbox(i.fxUserId).isEmpty());
        QCOMPARE(f.t.count(QString("select * from history where toname='%1'").arg(i.name)), 0);
    }
}

void TestSendEngine::countdownEndCountsEveryFailureOfItsRuns()
{
    Fixture f;
    int wang = 0;
    for (int i = 0; i < 5; ++i)
        if (i == 2)
            wang = f.add(QStringLiteral("王强"), f.member(i));
        else
            f.add(QStringLiteral("收信人%1").arg(i), f.member(i));
    f.reload();
    // 王强's own start arms the failure, so only he is refused.
    connect(&f.engine, &SendEngine::recipientStarted, &f.engine, [&](int id) {
        if (id == wang)
            f.sim.failNext("/cgi-bin/message/send", 50001);
    });
    SendJob j = f.job(Text("通知"), FailurePolicy::Countdown);
    j.options.resendSeconds = 1;
    j.options.batch = false;
    j.confirm = false;
    // 王强 fails in the first run, the countdown's run sends the other two: the end names him.
    f.prompt.expect(ScriptedPrompt::Kind::Warning, "重新发送结束,以下 1 位收信人发送失败:\r\n王强: ");
    QVERIFY(f.run(j));
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));
    // The final totals count both runs: 4 successes and 1 failure.
    QVERIFY2(f.prompt.shown().last().text.contains("成功 4 位, 失败 1 位, 结果未知 0 位"),
             qPrintable(f.prompt.shown().last().text));
    QCOMPARE(f.t.scalar("select Status from SendSMS where Name='王强'").toInt(), 2);
}

void TestSendEngine::stoppedResendIsNoCompletion()
{
    Fixture f;
    for (int i = 0; i < 4; ++i)
        f.add(f.memberName(i), f.member(i));
    f.reload();
    // The first recipient's send is refused.
    f.sim.failNext("/cgi-bin/message/send", 50001);
    SendJob j = f.job(Text("通知"), FailurePolicy::Countdown);
    j.options.resendSeconds = 1;
    j.options.batch = false;
    j.options.pauseSeconds = 5;
    j.confirm = false;
    // A held clock moves only through advance(), so the pause and the countdown go forward only as
    // the loop below moves them.
    f.clock.setHeld(true);
    QSignalSpy done(&f.engine, &SendEngine::finished);
    QVERIFY(f.engine.start(j, f.prompt));
    // The first fails, the countdown restarts the run, which sends one and is stopped in its pause.
    QSignalSpy one(&f.engine, &SendEngine::recipientFinished);
    // Advances 1 s every 5 ms of real time until two recipients have finished: the failed one and
    // the first one sent by the restarted run.
    for (int i = 0; i < 400 && one.size() < 2; ++i) {
        f.clock.advance(1000);
        QTest::qWait(5);
    }
    QCOMPARE(one.size(), 2);
    // The run now in progress is the countdown's restart.
    QVERIFY(f.engine.isAutoResendRun());
    f.prompt.expect(ScriptedPrompt::Kind::Information, "发送已停止,2 位勾选的收信人尚未发送.");
    // The stop comes during the 5-second pause, leaving 2 checked recipients unsent.
    f.engine.stop();
    QTRY_VERIFY(!done.isEmpty());
    QVERIFY(f.prompt.done());
    // The closing prompt must not report completion, yet it still gives both runs' counts.
    QVERIFY(!f.prompt.shown().last().text.contains("完成消息发送"));
    QVERIFY2(f.prompt.shown().last().text.contains("成功 1 位, 失败 1 位"),
             qPrintable(f.prompt.shown().last().text));
}

QTEST_MAIN(TestSendEngine)
#include "tst_sendengine.moc"
