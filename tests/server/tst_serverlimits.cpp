// What a request may cost TolvServer and how long a connection may hold a slot: nested documents,
// large frames of a logged-in client on fresh connections, and crowds of connections that never log in.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ServerProcess.h"
#include "console/RemoteHelpers.h"
#include "link/LinkCodec.h"
#include "link/LinkMessages.h"
#include "link/MsgPack.h"
#include "wecom/Directory.h"

#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>

#include <QtTest>
#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
const QString kAdminPassword = QStringLiteral("L1mits-口令");
// Not the address the tests' own client uses: the crowd comes from a neighbour on loopback.
const QHostAddress kCrowd(QStringLiteral("127.0.0.2"));

QByteArray ArrayHeader(quint32 n)
{
    if (n < 16)
        return QByteArray(1, char(0x90 | n));
    QByteArray h(1, char(0xdc));
    h.append(char(n >> 8)).append(char(n & 0xff));
    return h;
}

// outer arrays of middle arrays of inner nils: each array within the per-array limit, their
// product far beyond anything a request holds.
QByteArray NestedNils(quint32 outer, quint32 middle, quint32 inner)
{
    const QByteArray leaf = ArrayHeader(inner) + QByteArray(int(inner), char(0xc0));
    QByteArray mid = ArrayHeader(middle);
    mid.reserve(mid.size() + leaf.size() * int(middle));
    for (quint32 i = 0; i < middle; ++i)
        mid += leaf;
    QByteArray doc = ArrayHeader(outer);
    for (quint32 i = 0; i < outer; ++i)
        doc += mid;
    return doc;
}

// A request document with the given command, token and raw MessagePack data.
QByteArray RequestWith(int index, const QString &token, const QByteArray &data)
{
    const QByteArray head = MsgPack::Encode(QVariant::fromValue(MsgMap {{"index", index}, {"token", token}}));
    // Turn the two-entry map into a three-entry one and add "data".
    QByteArray doc = MsgPack::Encode(QVariant::fromValue(MsgMap {{"cmd", QVariant()}}));
    doc.chop(1); // the nil
    doc += char(0x83) + head.mid(1) + MsgPack::Encode(QString("data")) + data;
    return doc;
}

// A connection from the given address.
std::unique_ptr<QTcpSocket> ConnectFrom(const QHostAddress &from, quint16 port)
{
    auto s = std::make_unique<QTcpSocket>();
    s->bind(from, 0);
    s->connectToHost(QHostAddress::LocalHost, port);
    s->waitForConnected(3000);
    return s;
}

bool StillOpen(QTcpSocket &s)
{
    s.waitForReadyRead(0);
    return s.state() == QAbstractSocket::ConnectedState;
}

int Backends(const QString &pg, const QString &database)
{
    PGconn *c = PQconnectdb(pg.toUtf8().constData());
    const QByteArray sql = "select count(*) from pg_stat_activity where datname='" + database.toUtf8() + "'";
    PGresult *r = PQexec(c, sql.constData());
    const int n = PQresultStatus(r) == PGRES_TUPLES_OK ? atoi(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    PQfinish(c);
    return n;
}
} // namespace

class TestServerLimits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void nestedDocumentBeforeLogin();
    void nestedDocumentAfterLogin();
    void largeRequestsOfASession();
    void largeFrameWithoutSessionIsAnswered();
    void crowdsWithoutLoginHoldNoSlots();
    void pooledConnectionsComeBackClean();
    void unreachableDatabaseLeaksNothing();

private:
    QString m_pg;
    ServerProcess m_server;
};

void TestServerLimits::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    m_pg = conninfo;
    // Requests may inflate to 16 MB here: the nested document below is refused by its decoder, not
    // by its size.
    QVERIFY2(m_server.start(m_pg, kAdminPassword,
                            {"SessionlessTimeoutSeconds=3", "LoginThrottleMs=0", "MaxRequestMB=16"}),
             qPrintable(m_server.output()));
}

void TestServerLimits::cleanupTestCase()
{
    m_server.stop();
}

void TestServerLimits::init()
{
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteToken(QString());
}

void TestServerLimits::nestedDocumentBeforeLogin()
{
    // Arrays of arrays, each within the limit of 1024: the document as a whole is refused.
    QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError,
                             MsgPack::Decode(NestedNils(1, 1000, 1000), MsgPack::RequestLimits()));
    QCOMPARE(MsgPack::Decode(NestedNils(1, 1000, 1000)).toList().first().toList().size(), 1000);

    // Before a login: a frame of 60 kB, a valid request whose data nests 60,000 values.
    const QByteArray small = RequestWith(-2, QString(), NestedNils(1, 60, 1000));
    QVERIFY(small.size() < 64 * 1024);
    QVERIFY(ClosedWithoutAnswer(m_server.port(), LinkCodec::EncodeFrame(LinkCodec::Compress(small))));
}

void TestServerLimits::nestedDocumentAfterLogin()
{
    // On the session's connection: ten million values in 10 MB, a few kB compressed.
    remote_login("admin", kAdminPassword);
    const QString token = CurrentRemoteServer().token;
    QVERIFY(remote_command(-2).startsWith("TolvServer")); // the workers' baseline
    const qint64 before = PeakKb(m_server.pid());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, m_server.port());
    QVERIFY(s.waitForConnected(3000));
    s.write(LinkCodec::EncodeFrame(LinkMessages::EncodeRequest({1, QString("select 1"), token})));
    QVERIFY(s.waitForReadyRead(5000));
    QTest::qWait(100);
    s.readAll();
    const QByteArray bomb = LinkCodec::Compress(RequestWith(1, token, NestedNils(10, 1000, 1000)));
    QVERIFY(bomb.size() < 64 * 1024);
    s.write(LinkCodec::EncodeFrame(bomb));
    s.waitForBytesWritten(3000);
    QTRY_VERIFY_WITH_TIMEOUT(!StillOpen(s) || s.bytesAvailable() > 0, 60000);
    const qint64 after = PeakKb(m_server.pid());
    // What remains is the inflated document itself, never tens of bytes per value.
    QVERIFY2(after - before < 40 * 1024, qPrintable(QString("%1 -> %2 kB").arg(before).arg(after)));
    QCOMPARE(s.bytesAvailable(), qint64(0));
    QCOMPARE(remote_scalar("select 1"), QString("1"));
    remote_logout();
}

void TestServerLimits::largeRequestsOfASession()
{
    // Every request goes on a fresh connection: a logged-in client's large ones must get through.
    remote_login("admin", kAdminPassword);
    QByteArray file(1 << 20, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(file.data()), file.size() / 4);
    file.replace(0, 4, "\x89PNG");
    QString stored;
    const QString refused = ErrorOf([&] { stored = remote_put_file(file); });
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QCOMPARE(remote_get_file(stored), file);

    // A department of 2,000 members merged in one statement.
    QList<WxMember> members;
    for (int i = 0; i < 2000; ++i) {
        WxMember m;
        m.userid = QStringLiteral("member%1").arg(i, 4, 10, QLatin1Char('0'));
        m.name = QStringLiteral("成员%1").arg(i);
        m.department = QStringLiteral("[7]");
        m.position = QStringLiteral("职员");
        m.mobile = QStringLiteral("1380000%1").arg(i, 4, 10, QLatin1Char('0'));
        m.gender = QStringLiteral("1");
        m.email = m.userid + QStringLiteral("@example.com");
        m.status = m.wxpluginStatus = QStringLiteral("1");
        m.extattr = QStringLiteral("{\"attrs\":[]}");
        members << m;
    }
    const QString sql = ServerMemberMergeSql(QStringLiteral("wwlimits"), members, QStringLiteral("run1"));
    QVERIFY(MsgPack::Encode(sql).size() > 64 * 1024);
    const QString error = ErrorOf([&] { remote_exec(sql); });
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(remote_count("wx_userlist", "corpid='wwlimits'"), 2000);
    remote_logout();
}

void TestServerLimits::largeFrameWithoutSessionIsAnswered()
{
    // Without a valid session a large frame, or one that inflates large, is refused, and the
    // client is told so.
    QByteArray noise(1 << 20, Qt::Uninitialized);
    QRandomGenerator(9).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const QString expected = QStringLiteral("未登录或登录已过期,请重新登录.");
    for (const QString &token : {QString(), QString(64, QLatin1Char('a'))}) {
        SetRemoteToken(token);
        for (const QByteArray &file : {noise, QByteArray(1 << 20, 'x')})
            QCOMPARE(ErrorOf([&] { remote_put_file(file); }), expected);
    }
    // The small ones of a stale token are answered as before.
    QCOMPARE(ErrorOf([] { remote_scalar("select 1"); }), expected);
}

void TestServerLimits::crowdsWithoutLoginHoldNoSlots()
{
    const int backendsBefore = Backends(m_pg, m_server.database());
    // Seventy connections from one neighbour that never log in: bare ones, and ones that ask for
    // the server information now and then.
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    const QByteArray info = LinkCodec::EncodeFrame(LinkMessages::EncodeRequest({-2, QString(), {}}));
    for (int i = 0; i < 70; ++i) {
        crowd.push_back(ConnectFrom(kCrowd, m_server.port()));
        if (i % 2 == 0) {
            crowd.back()->write(info);
            crowd.back()->flush();
        }
    }
    const auto held = [&] {
        return std::count_if(crowd.begin(), crowd.end(), [](auto &s) { return StillOpen(*s); });
    };
    // The refused ones are closed as soon as the server has taken them from its queue.
    QTRY_VERIFY_WITH_TIMEOUT(held() <= 8, 10000);
    // No database connection is opened for them.
    QCOMPARE(Backends(m_pg, m_server.database()), backendsBefore);

    // Meanwhile every login from elsewhere gets through.
    int through = 0;
    for (int i = 0; i < 20; ++i)
        through += ErrorOf([] { remote_login("admin", kAdminPassword); }).isEmpty() ? 1 : 0;
    QCOMPARE(through, 20);
    qInfo("logins through while 70 connections without a session were held: %d of 20", through);

    // Without a session a connection ends after its 3 seconds, asking for the information or not.
    QTRY_VERIFY_WITH_TIMEOUT(std::none_of(crowd.begin(), crowd.end(),
                                          [&](auto &s) {
                                              if (s->state() == QAbstractSocket::ConnectedState
                                                  && s->bytesAvailable() == 0)
                                                  s->write(info);
                                              s->readAll();
                                              return StillOpen(*s);
                                          }),
                             10000);

    // The refusals were written once, not once a connection.
    QFile log(m_server.folder() + "/Log/TolvServer.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    int refusals = 0;
    for (const QByteArray &line : log.readAll().split('\n'))
        refusals += line.contains("connection refused") && line.contains("127.0.0.2") ? 1 : 0;
    QCOMPARE(refusals, 1);
}

void TestServerLimits::pooledConnectionsComeBackClean()
{
    // What a statement leaves on a connection must not reach the next user of it (a change of role
    // is refused outright: see the console probes).
    remote_login("admin", kAdminPassword);
    const QString pid = remote_scalar("select pg_backend_pid()");
    const QString role = remote_scalar("select current_user");
    const QString timeout = remote_scalar("select current_setting('statement_timeout')");
    const QString path = remote_scalar("select current_setting('search_path')");
    QCOMPARE(remote_scalar("select pg_backend_pid()"), pid); // one connection, used again
    // What a statement leaves behind: a role, settings, a temporary table, an open transaction.
    remote_exec(
        "set statement_timeout = 1234; set search_path to public; create temp table left_behind(x int)");
    // Each console statement is a transaction of the server's own: nothing stays open after it.
    remote_exec("begin; insert into systemlogs(remark) values('one statement')");
    QCOMPARE(remote_scalar("select pg_backend_pid()"), pid);
    QCOMPARE(remote_scalar("select current_user"), role);
    QCOMPARE(remote_scalar("select current_setting('statement_timeout')"), timeout);
    QCOMPARE(remote_scalar("select current_setting('search_path')"), path);
    QCOMPARE(remote_scalar("select count(*) from pg_tables where tablename='left_behind'"), QString("0"));
    QCOMPARE(remote_scalar("select count(*) from systemlogs where remark='one statement'"), QString("1"));
    remote_logout();
}

void TestServerLimits::unreachableDatabaseLeaksNothing()
{
    // A fresh server: pooled connections of an earlier test would still be open.
    ServerProcess fresh;
    QVERIFY2(fresh.start(m_pg, kAdminPassword, {"LoginThrottleMs=0", "PoolWaitSeconds=1"}),
             qPrintable(fresh.output()));
    SetRemoteServer("127.0.0.1", fresh.port());
    PGconn *admin = PQconnectdb(m_pg.toUtf8().constData());
    QVERIFY(PQstatus(admin) == CONNECTION_OK);
    // The database takes no more ordinary logins for a moment (a console role made unable to log
    // in is put right by the server, so that is no way to shut it out).
    const QByteArray database = QString("\"%1\"").arg(fresh.database()).toUtf8();
    remote_login("admin", kAdminPassword);
    PQclear(PQexec(admin, "alter database " + database + " connection limit 0"));
    // The information needs no database; the first statement (no console connection is open yet)
    // waits as for a full pool, then says the server is busy and no more.
    QCOMPARE(ErrorOf([] { remote_command(-2); }), QString());
    const QString text = ErrorOf([] { remote_scalar("select 1"); });
    PQclear(PQexec(admin, "alter database " + database + " connection limit -1"));
    PQfinish(admin);
    QCOMPARE(text, QString("服务器忙,请稍后再试"));
    QCOMPARE(remote_scalar("select 2"), QString("2"));
    fresh.stop();
}

QTEST_GUILESS_MAIN(TestServerLimits)
#include "tst_serverlimits.moc"
