/*
 * Tests the in-process WeComSim over real HTTP: tokens and their expiry on the sim's clock, the
 * department and member directory, external contacts, message sending with some or all recipients
 * unknown, media and picture uploads, scripted faults, large generated corporations and its
 * control endpoints. A last test starts the standalone executable. initTestCase starts one shared
 * sim and takes one token, and the tests that need them use both. Tests that move the clock,
 * change options or script faults mostly build a WeComSim of their own. Call() is the blocking
 * HTTP helper behind most requests: it runs a local event loop until the reply finishes and
 * returns the status, an error flag and the JSON object.
 */
#include "WeComSim.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QtTest>

namespace {

// status is 0 when no HTTP status came back, as with a cut connection. json is empty when the body
// is not a JSON object.
struct Answer
{
    int status = 0;
    bool failed = false;
    QJsonObject json;
};

// A multipart body takes precedence over method. Otherwise "POST" sends body and any other method
// is a GET. The 10 s transfer timeout bounds the local event loop, which runs until the reply
// finishes.
Answer Call(const QString &url, const QByteArray &method = "GET", const QByteArray &body = {},
            QHttpMultiPart *multipart = nullptr)
{
    QNetworkAccessManager nam;
    QNetworkRequest request {QUrl(url)};
    request.setTransferTimeout(10000);
    QNetworkReply *reply = nullptr;
    if (multipart)
        reply = nam.post(request, multipart);
    else if (method == "POST")
        reply = nam.post(request, body);
    else
        reply = nam.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Answer a;
    // Read before the reply is deleted; the reply is deleted before nam goes out of scope.
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.failed = reply->error() != QNetworkReply::NoError;
    a.json = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return a;
}

int Errcode(const Answer &a)
{
    // -1 when the answer has no errcode, as with an empty object, so a missing field never reads
    // as success.
    return a.json.value("errcode").toInt(-1);
}

// One form-data part named by field, media by default, with filename a.jpg and the given bytes as
// its body.
QHttpMultiPart *MediaPart(const QByteArray &bytes, const QString &field = "media")
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QString("form-data; name=\"%1\"; filename=\"a.jpg\"").arg(field));
    part.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpg");
    part.setBody(bytes);
    multi->append(part);
    return multi;
}

} // namespace

// Tests share m_sim and m_token, made once in initTestCase, so requests recorded by earlier tests
// stay in m_sim's log.
class TestWeComSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void token_data();
    void token();
    void tokenExpiresOnTheSimClock();
    void directory();
    void externalContacts();
    void send_data();
    void send();
    void mediaUpload_data();
    void mediaUpload();
    void pictureHost();
    void scriptedAnswers();
    void largeCorporation();
    void tokenIsReusedWhileValid();
    void idListsAndSimpleLists();
    void prefixStableCorporation();
    void controlEndpoints();
    void executable();

private:
    QString api(const QString &pathAndQuery) const { return m_sim->baseUrl() + pathAndQuery; }
    std::unique_ptr<WeComSim> m_sim;
    QString m_token;
};

void TestWeComSim::initTestCase()
{
    m_sim = std::make_unique<WeComSim>();
    QVERIFY(m_sim->start());
    // The token is requested with the sim's own corpId and secret from its options.
    const Answer a = Call(api(QString("/cgi-bin/gettoken?corpid=%1&corpsecret=%2")
                                  .arg(m_sim->options().corpId, m_sim->options().secret)));
    QCOMPARE(Errcode(a), 0);
    m_token = a.json.value("access_token").toString();
    // A fresh token reports its full lifetime of 7200 s.
    QCOMPARE(a.json.value("expires_in").toInt(), 7200);
}

void TestWeComSim::token_data()
{
    QTest::addColumn<QString>("corpid");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<int>("errcode");
    // Default options supply the right corpId and secret pair.
    const WeComSim::Options o;
    QTest::newRow("right") << o.corpId << o.secret << 0;
    QTest::newRow("wrong secret") << o.corpId << "nope" << 40001;
    QTest::newRow("wrong corp") << "ww_other" << o.secret << 40013;
}

void TestWeComSim::token()
{
    QFETCH(QString, corpid);
    QFETCH(QString, secret);
    QFETCH(int, errcode);
    // The program posts an empty body to gettoken; both methods are answered.
    for (const char *method : {"GET", "POST"}) {
        const Answer a =
            Call(api(QString("/cgi-bin/gettoken?corpid=%1&corpsecret=%2").arg(corpid, secret)), method);
        QCOMPARE(Errcode(a), errcode);
        QCOMPARE(a.json.contains("access_token"), errcode == 0);
    }
}

void TestWeComSim::tokenExpiresOnTheSimClock()
{
    WeComSim sim;
    QVERIFY(sim.start());
    // issueToken hands out a token directly, without an HTTP call.
    const QString token = sim.issueToken();
    QCOMPARE(Errcode(Call(sim.baseUrl() + "/cgi-bin/agent/list?access_token=" + token)), 0);
    // Worked through: at 7199 s the token still works. One more second makes 7200 and it answers
    // 42001. An unknown or missing token answers 40014 instead.
    sim.advanceClock(7199);
    QCOMPARE(Errcode(Call(sim.baseUrl() + "/cgi-bin/agent/list?access_token=" + token)), 0);
    sim.advanceClock(1);
    QCOMPARE(Errcode(Call(sim.baseUrl() + "/cgi-bin/agent/list?access_token=" + token)), 42001);
    QCOMPARE(Errcode(Call(sim.baseUrl() + "/cgi-bin/agent/list?access_token=made-up")), 40014);
    QCOMPARE(Errcode(Call(sim.baseUrl() + "/cgi-bin/agent/list")), 40014);
}

void TestWeComSim::directory()
{
    const Answer agents = Call(api("/cgi-bin/agent/list?access_token=" + m_token));
    QCOMPARE(agents.json.value("agentlist").toArray().first().toObject().value("agentid").toInt(), 1000002);

    const QJsonArray deps =
        Call(api("/cgi-bin/department/list?access_token=" + m_token)).json.value("department").toArray();
    // Four departments. Department 1 has parent 0; 2 hangs under 1 and 4 under 2.
    QCOMPARE(deps.size(), 4);
    QHash<int, int> parent;
    for (const QJsonValue &d : deps)
        parent.insert(d.toObject().value("id").toInt(), d.toObject().value("parentid").toInt());
    // Nested three levels: 4 under 2 under 1.
    QCOMPARE(parent.value(1), 0);
    QCOMPARE(parent.value(4), 2);
    QCOMPARE(parent.value(2), 1);
    QCOMPARE(deps.first().toObject().value("name").toString(), QString("总公司"));

    // fetch_child=1 adds the members of sub-departments; status=0 is passed on every call.
    auto usersOf = [&](int dep, bool children = false) {
        QStringList ids;
        const QJsonArray list =
            Call(api(QString("/cgi-bin/user/list?access_token=%1&department_id=%2&fetch_child=%3&status=0")
                         .arg(m_token)
                         .arg(dep)
                         .arg(children ? 1 : 0)))
                .json.value("userlist")
                .toArray();
        for (const QJsonValue &u : list)
            ids << u.toObject().value("userid").toString();
        return ids;
    };
    // The member of two departments is listed under both, with both in its department array.
    QVERIFY(usersOf(1).contains("user00001"));
    QVERIFY(usersOf(2).contains("user00001"));
    // Without fetch_child, the first member of department 2 must list both departments, 1 and 2.
    const QJsonObject first = Call(api("/cgi-bin/user/list?access_token=" + m_token + "&department_id=2"))
                                  .json.value("userlist")
                                  .toArray()
                                  .first()
                                  .toObject();
    QCOMPARE(first.value("department").toArray(), (QJsonArray {1, 2}));
    // With children, department 2 also counts the members of department 4 below it.
    QVERIFY(usersOf(2, true).size() > usersOf(2).size());
    // Two members share a name.
    QCOMPARE(m_sim->members().at(0).name, m_sim->members().at(1).name);
    QVERIFY(m_sim->members().at(0).userId != m_sim->members().at(1).userId);
    // An unknown department id answers 60003.
    QCOMPARE(Errcode(Call(api("/cgi-bin/user/list?access_token=" + m_token + "&department_id=99"))), 60003);
}

void TestWeComSim::externalContacts()
{
    const QJsonArray follow =
        Call(api("/cgi-bin/externalcontact/get_follow_user_list?access_token=" + m_token))
            .json.value("follow_user")
            .toArray();
    QCOMPARE(follow.size(), 3);
    const QString user = follow.first().toString();
    const QJsonArray ids =
        Call(api("/cgi-bin/externalcontact/list?access_token=" + m_token + "&userid=" + user))
            .json.value("external_userid")
            .toArray();
    // The first follow user has two external contacts, and each one can be fetched by its id.
    QCOMPARE(ids.size(), 2);
    const Answer one = Call(api("/cgi-bin/externalcontact/get?access_token=" + m_token
                                + "&external_userid=" + ids.first().toString()));
    QCOMPARE(Errcode(one), 0);
    QCOMPARE(one.json.value("external_contact").toObject().value("external_userid").toString(),
             ids.first().toString());
    // The member user00009 answers 84061 on this path.
    QCOMPARE(
        Errcode(Call(api("/cgi-bin/externalcontact/list?access_token=" + m_token + "&userid=user00009"))),
        84061);
}

void TestWeComSim::send_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("errcode");
    QTest::addColumn<QString>("invaliduser");
    QTest::addColumn<QString>("invalidparty");
    // These rows vary spacing and field types, such as agentid and safe as text or as a number,
    // and the sim must accept each form.
    QTest::newRow("text to a member")
        << QByteArray("{\"touser\": \"user00003\",\"msgtype\": \"text\",\"agentid\": \"1000002\","
                      "\"text\": {    \"content\": \"你好\"},\"safe\":\"0\"}")
        << 0 << ""
        << "";
    // Unknown user and party are reported in invaliduser and invalidparty while errcode stays 0,
    // because valid recipients remain.
    QTest::newRow("some recipients unknown") << QByteArray(
        "{\"touser\": \"user00003|ghost\",\"toparty\": \"2|77\",\"msgtype\": \"text\",\"agentid\": "
        "\"1000002\",\"text\": {\"content\": \"x\"}}")
                                             << 0 << "ghost"
                                             << "77";
    // With no valid recipient the whole call fails with 81013, and ghost is still named.
    QTest::newRow("nobody valid") << QByteArray(
        "{\"touser\": \"ghost\",\"msgtype\": \"text\",\"agentid\": \"1000002\","
        "\"text\": {\"content\": \"x\"}}")
                                  << 81013 << "ghost"
                                  << "";
    QTest::newRow("news to a department")
        << QByteArray("{\"toparty\": \"3\",\"msgtype\": \"news\",\"agentid\": \"1000002\",\"news\": "
                      "{\"articles\":[{\"title\": "
                      "\"T\",\"description\": \"D\",\"url\": \"http://x\",\"picurl\": \"\"}]}}")
        << 0 << ""
        << "";
    // A body cut off in the middle of the JSON answers 47001.
    QTest::newRow("malformed body") << QByteArray("{\"touser\": \"user00003\",\"msgtype\": ") << 47001 << ""
                                    << "";
    QTest::newRow("unknown media") << QByteArray(
        "{\"touser\": \"user00003\",\"msgtype\": \"image\",\"agentid\": "
        "\"1000002\",\"image\": {\"media_id\": \"nope\" },\"safe\":0}")
                                   << 40007 << ""
                                   << "";
    // An agentid other than the sim's agent answers 40056.
    QTest::newRow("wrong agent") << QByteArray(
        "{\"touser\": \"user00003\",\"msgtype\": \"text\",\"agentid\": \"1\","
        "\"text\": {\"content\": \"x\"}}")
                                 << 40056 << ""
                                 << "";
}

void TestWeComSim::send()
{
    QFETCH(QByteArray, body);
    QFETCH(int, errcode);
    QFETCH(QString, invaliduser);
    QFETCH(QString, invalidparty);
    const Answer a = Call(api("/cgi-bin/message/send?access_token=" + m_token), "POST", body);
    QCOMPARE(Errcode(a), errcode);
    // The invalid lists and unlicenseduser are checked only on answers that carry them: success
    // and 81013.
    if (errcode == 0 || errcode == 81013) {
        QCOMPARE(a.json.value("invaliduser").toString(), invaliduser);
        QCOMPARE(a.json.value("invalidparty").toString(), invalidparty);
        QVERIFY(a.json.contains("unlicenseduser"));
    }
    // The sim records the request body byte for byte, including malformed ones.
    QCOMPARE(m_sim->requestsTo("/cgi-bin/message/send").last().body, body);
    // A bad token is refused with 40014, whatever the body.
    QCOMPARE(Errcode(Call(api("/cgi-bin/message/send?access_token=bad"), "POST", body)), 40014);
}

void TestWeComSim::mediaUpload_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("errcode");
    QTest::newRow("image") << "image" << 2048 << 0;
    QTest::newRow("file") << "file" << 6 << 0;
    // Six bytes pass and five are refused; an image of 10 × 1024 × 1024 + 1 = 10485761 bytes is
    // refused as well.
    QTest::newRow("5 bytes refused") << "file" << 5 << 40006;
    QTest::newRow("image over 10 MB") << "image" << 10 * 1024 * 1024 + 1 << 40006;
    QTest::newRow("unknown type") << "movie" << 100 << 40004;
}

void TestWeComSim::mediaUpload()
{
    QFETCH(QString, type);
    QFETCH(int, size);
    QFETCH(int, errcode);
    const Answer a = Call(api("/cgi-bin/media/upload?access_token=" + m_token + "&type=" + type), "POST", {},
                          MediaPart(QByteArray(size, 'x')));
    QCOMPARE(Errcode(a), errcode);
    // Refused uploads have no media id to send.
    if (errcode != 0)
        return;
    const QString mediaId = a.json.value("media_id").toString();
    QVERIFY(!mediaId.isEmpty());
    // The media id can then be sent.
    const QByteArray body =
        QString("{\"touser\": \"user00003\",\"msgtype\": \"%1\",\"agentid\": \"1000002\",\"%1\": "
                "{\"media_id\": \"%2\" },\"safe\":0}")
            .arg(type, mediaId)
            .toUtf8();
    QCOMPARE(Errcode(Call(api("/cgi-bin/message/send?access_token=" + m_token), "POST", body)), 0);
}

void TestWeComSim::pictureHost()
{
    const QByteArray picture(300, 'p');
    const Answer a = Call(api("/ext/uploadimg.aspx?access_token=ww0123"), "POST", {}, MediaPart(picture));
    QCOMPARE(Errcode(a), 0);
    // The answered URL equals pictureUrl computed from the same bytes.
    QCOMPARE(a.json.value("url").toString(), m_sim->pictureUrl(picture));
    QVERIFY(a.json.contains("errmsg"));
    // A form field named other instead of media answers 44001.
    QCOMPARE(Errcode(Call(api("/ext/uploadimg.aspx?access_token=ww0123"), "POST", {},
                          MediaPart(picture, "other"))),
             44001);
}

void TestWeComSim::scriptedAnswers()
{
    WeComSim sim;
    QVERIFY(sim.start());
    const QString token = sim.issueToken();
    const QString url = sim.baseUrl() + "/cgi-bin/department/list?access_token=" + token;
    // The next two requests to the path answer 60011 and the third is served normally.
    sim.failNext("/cgi-bin/department/list", 60011, 2);
    QCOMPARE(Errcode(Call(url)), 60011);
    QCOMPARE(Errcode(Call(url)), 60011);
    QCOMPARE(Errcode(Call(url)), 0);

    WeComSim::Script slow;
    slow.delayMs = 300;
    // A script set on the shorter path /department/list still applies to /cgi-bin/department/list.
    sim.script("/department/list", slow);
    QElapsedTimer t;
    t.start();
    QCOMPARE(Errcode(Call(url)), 0);
    QVERIFY(t.elapsed() >= 250);

    WeComSim::Script drop;
    drop.drop = true;
    sim.script("/department/list", drop);
    // A dropped connection shows up as a network error.
    QVERIFY(Call(url).failed);

    WeComSim::Script status;
    status.httpStatus = 502;
    sim.script("/department/list", status);
    QCOMPARE(Call(url).status, 502);

    // Six recorded requests: three, then the slow one, the dropped one and the 502. Each fault is
    // still logged, and the log keeps the query.
    QCOMPARE(sim.requestsTo("/cgi-bin/department/list").size(), 6);
    QCOMPARE(sim.requestsTo("/cgi-bin/department/list").first().query.value("access_token"), token);
    // An unknown path answers HTTP 404.
    QCOMPARE(Call(sim.baseUrl() + "/nowhere").status, 404);
}

void TestWeComSim::largeCorporation()
{
    WeComSim::Options o;
    o.departments = 100;
    o.members = 50000;
    WeComSim sim(o);
    QVERIFY(sim.start());
    QCOMPARE(sim.departments().size(), 100);
    QCOMPARE(sim.members().size(), 50000);
    const QString token = sim.issueToken();
    const Answer a = Call(sim.baseUrl() + "/cgi-bin/user/list?access_token=" + token + "&department_id=100");
    // With 50000 members over 100 departments, department 100 lists 500.
    QCOMPARE(a.json.value("userlist").toArray().size(), 500);
    // Members are unique by user id.
    QSet<QString> ids;
    for (const WeComSim::Member &m : sim.members())
        ids.insert(m.userId);
    QCOMPARE(ids.size(), 50000);
}

void TestWeComSim::tokenIsReusedWhileValid()
{
    WeComSim sim;
    QVERIFY(sim.start());
    const QString url = sim.baseUrl() + "/cgi-bin/gettoken?corpid=" + sim.options().corpId
        + "&corpsecret=" + sim.options().secret;
    const Answer first = Call(url);
    // After 1000 s the same token comes back with 7200 − 1000 = 6200 s left.
    sim.advanceClock(1000);
    const Answer again = Call(url);
    QCOMPARE(again.json.value("access_token"), first.json.value("access_token"));
    QCOMPARE(again.json.value("expires_in").toInt(), 6200); // what it has left
    // 6200 s more brings the total to 7200, so the next call issues a new token with the full
    // lifetime.
    sim.advanceClock(6200);
    const Answer renewed = Call(url);
    QVERIFY(renewed.json.value("access_token") != first.json.value("access_token"));
    QCOMPARE(renewed.json.value("expires_in").toInt(), 7200);
}

void TestWeComSim::idListsAndSimpleLists()
{
    // list_id pages by cursor through every (member, department) pair.
    QStringList pairs;
    QString cursor;
    int pages = 0;
    do {
        const Answer a = Call(api("/cgi-bin/user/list_id?access_token=" + m_token), "POST",
                              QString(R"({"cursor":"%1","limit":4})").arg(cursor).toUtf8());
        QCOMPARE(Errcode(a), 0);
        for (const QJsonValue &v : a.json.value("dept_user").toArray())
            pairs << v.toObject().value("userid").toString() + "/"
                    + QString::number(v.toObject().value("department").toInt());
        cursor = a.json.value("next_cursor").toString();
        ++pages;
    } while (!cursor.isEmpty() && pages < 10);
    // At a limit of 4, the 11 pairs come in pages of 4, 4 and 3.
    QCOMPARE(pages, 3);
    QCOMPARE(pairs.size(), 11); // ten members, one of them in two departments
    QVERIFY(pairs.contains("user00001/2"));
    // A limit of 0 answers 40058.
    QCOMPARE(Errcode(Call(api("/cgi-bin/user/list_id?access_token=" + m_token), "POST", R"({"limit":0})")),
             40058);

    const QJsonObject simple =
        Call(api("/cgi-bin/user/simplelist?access_token=" + m_token + "&department_id=2"))
            .json.value("userlist")
            .toArray()
            .first()
            .toObject();
    // QJsonObject keeps its keys sorted, so this compares the exact set of fields.
    QCOMPARE(simple.keys(), QStringList({"department", "name", "open_userid", "userid"}));

    WeComSim::Options o;
    // With omitPrivateFields, the personal fields are left out of user/list while status stays.
    o.omitPrivateFields = true;
    WeComSim bare(o);
    QVERIFY(bare.start());
    const QJsonObject member =
        Call(bare.baseUrl() + "/cgi-bin/user/list?department_id=1&access_token=" + bare.issueToken())
            .json.value("userlist")
            .toArray()
            .first()
            .toObject();
    for (const char *field : {"gender", "mobile", "email", "avatar"})
        QVERIFY2(!member.contains(field), field);
    QVERIFY(member.contains("status"));
}

void TestWeComSim::prefixStableCorporation()
{
    WeComSim::Options small, large;
    small.members = 20;
    large.members = 200;
    // These sims are never started; members() is already filled when construction ends.
    const WeComSim a(small), b(large);
    // The first 20 members agree field by field, whatever the corporation's size.
    for (int i = 0; i < 20; ++i) {
        const WeComSim::Member &x = a.members()[i], &y = b.members()[i];
        QCOMPARE(x.userId, y.userId);
        QCOMPARE(x.name, y.name);
        QCOMPARE(x.departments, y.departments);
        QCOMPARE(x.mobile, y.mobile);
        QCOMPARE(x.gender, y.gender);
    }
    // The last two members of every corporation are disabled and not activated.
    QCOMPARE(a.members()[18].status, 2);
    // Members 18 and 19 of 20, and member 199 of 200, are the last two in their corporations.
    QCOMPARE(a.members()[19].status, 4);
    QCOMPARE(b.members()[199].status, 4);
}

void TestWeComSim::controlEndpoints()
{
    WeComSim sim;
    QVERIFY(sim.start());
    const QString base = sim.baseUrl();
    const QString token = sim.issueToken();
    // A script that matches one department only.
    QCOMPARE(Errcode(Call(
                 base + "/sim/script", "POST",
                 R"({"path":"/cgi-bin/user/list","match":{"department_id":"3"},"times":1,"errcode":60011})")),
             0);
    // The script matches department 3 only, so department 2 answers normally.
    QCOMPARE(Errcode(Call(base + "/cgi-bin/user/list?department_id=2&access_token=" + token)), 0);
    QCOMPARE(Errcode(Call(base + "/cgi-bin/user/list?department_id=3&access_token=" + token)), 60011);
    // "times":1 let the script answer once; the repeat call is served normally.
    QCOMPARE(Errcode(Call(base + "/cgi-bin/user/list?department_id=3&access_token=" + token)), 0);
    // A script without a path is refused with HTTP 400.
    QCOMPARE(Call(base + "/sim/script", "POST", R"({"errcode":1})").status, 400);

    // The requests received, oldest first, filtered by path.
    QNetworkAccessManager nam;
    // Call keeps only JSON objects, so arrays are read here with the same blocking loop.
    auto getArray = [&](const QString &url) {
        QNetworkReply *r = nam.get(QNetworkRequest(QUrl(url)));
        QEventLoop loop;
        QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonArray a = QJsonDocument::fromJson(r->readAll()).array();
        delete r;
        return a;
    };
    const QJsonArray seen = getArray(base + "/sim/requests?path=/cgi-bin/user/list");
    // The three user/list requests above, oldest first: index 1 is the first of the two department
    // 3 calls.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen[1].toObject().value("query").toObject().value("department_id").toString(), QString("3"));

    // Deliveries land in the inbox; beyond a member's limit a message is accepted and dropped.
    QCOMPARE(Errcode(Call(base + "/sim/limits", "POST", R"({"per_member_per_minute":2})")), 0);
    const QByteArray text =
        R"({"touser":"user00002","msgtype":"text","agentid":1000002,"text":{"content":"你好"}})";
    for (int i = 0; i < 2; ++i)
        QCOMPARE(Errcode(Call(base + "/cgi-bin/message/send?access_token=" + token, "POST", text)), 0);
    // The third message is accepted with errcode 0 but dropped.
    QCOMPARE(Errcode(Call(base + "/cgi-bin/message/send?access_token=" + token, "POST", text)), 0);
    // Posting the limit again answers with the dropped count, here 1.
    QCOMPARE(
        Call(base + "/sim/limits", "POST", R"({"per_member_per_minute":2})").json.value("dropped").toInt(),
        1);
    const QJsonArray inbox = getArray(base + "/sim/inbox?userid=user00002");
    // Only the two delivered messages sit in the inbox.
    QCOMPARE(inbox.size(), 2);
    QCOMPARE(inbox[0].toObject().value("content").toString(), QString("你好"));
    // Advancing 61 s moves past the minute, and the next send is accepted.
    QCOMPARE(Call(base + "/sim/clock", "POST", R"({"advance_seconds":61})").json.value("errcode").toInt(), 0);
    QCOMPARE(Errcode(Call(base + "/cgi-bin/message/send?access_token=" + token, "POST", text)), 0);

    // Expired tokens answer 42001; reset clears records and inboxes but keeps tokens.
    const QString kept = sim.issueToken();
    QCOMPARE(Errcode(Call(base + "/sim/reset", "POST", "{}")), 0);
    QCOMPARE(getArray(base + "/sim/inbox?userid=user00002").size(), 0);
    QCOMPARE(sim.requests().size(), 0);
    // The token issued before reset still works after it.
    QCOMPARE(Errcode(Call(base + "/cgi-bin/agent/list?access_token=" + kept)), 0);
    QCOMPARE(Errcode(Call(base + "/sim/expire-tokens", "POST", "{}")), 0);
    // expire-tokens ends all issued tokens, so the kept one answers 42001.
    QCOMPARE(Errcode(Call(base + "/cgi-bin/agent/list?access_token=" + kept)), 42001);
}

void TestWeComSim::executable()
{
    QProcess p;
    // The binary's path comes from WECOM_SIM_BIN; port 0 lets the system choose a free port.
    p.start(qEnvironmentVariable("WECOM_SIM_BIN"),
            {"--port", "0", "--corpid", "wwdemo", "--secret", "demo-secret", "--departments", "5",
             "--members", "20"});
    QVERIFY(p.waitForStarted());
    // Everything it prints, up to its last line.
    QString out;
    QElapsedTimer t;
    t.start();
    // Reads output in 100 ms slices until a line containing "agentid " appears or 10 s have
    // passed.
    while (!out.contains("agentid ") && t.elapsed() < 10000) {
        p.waitForReadyRead(100);
        out += QString::fromUtf8(p.readAll());
    }
    const QString first = out.section('\n', 0, 0).trimmed();
    QVERIFY2(first.startsWith("wecom-sim listening on http://127.0.0.1:"), qPrintable(out));
    // The last space-separated word of the first line is the base URL.
    const QString base = first.section(' ', -1);
    QVERIFY(out.contains("corpid wwdemo"));
    QVERIFY(out.contains("secret demo-secret"));
    const Answer a = Call(base + "/cgi-bin/gettoken?corpid=wwdemo&corpsecret=demo-secret");
    QCOMPARE(Errcode(a), 0);
    const QString token = a.json.value("access_token").toString();
    // The --departments 5 option shows in the department count the running process serves.
    QCOMPARE(Call(base + "/cgi-bin/department/list?access_token=" + token)
                 .json.value("department")
                 .toArray()
                 .size(),
             5);
    // terminate() asks the process to end, and the test waits up to 5 s for it to finish.
    p.terminate();
    QVERIFY(p.waitForFinished(5000));
}

QTEST_GUILESS_MAIN(TestWeComSim)
#include "tst_wecomsim.moc"
