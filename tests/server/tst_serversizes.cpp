// What one logged-in request may cost TolvServer (its inflated text, its answer, the files of a
// user), what it may leave in texts (secrets in the log, the job results, the answers), how long a
// bare connection may sit before TLS, and how long a request waits when the pool is full.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ServerProcess.h"
#include "WeComSim.h"
#include "console/RemoteHelpers.h"
#include "link/LinkCodec.h"
#include "link/LinkMessages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QtConcurrent>

#include <QtTest>

namespace {
const QString kAdminPassword = QStringLiteral("S1zes-口令");

QByteArray Picture(int bytes, quint32 seed)
{
    QByteArray file(bytes, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(file.data()), file.size() / 4);
    file.replace(0, 4, "\x89PNG");
    return file;
}
} // namespace

class TestServerSizes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void requestTextIsCapped();
    void answerIsCapped_data();
    void answerIsCapped();
    void cappedAnswerWritesNothing();
    void filesHaveOwnersAndAQuota();
    void secretsAreMasked();
    void bareConnectionGetsTheSessionlessLimit();
    void fullPoolAnswersBusyAfterOneWait();

private:
    QString m_pg;
    ServerProcess m_server;
};

void TestServerSizes::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    m_pg = conninfo;
    QVERIFY2(m_server.start(m_pg, kAdminPassword,
                            {"LoginThrottleMs=0", "MaxRequestMB=1", "MaxAnswerRows=1000", "MaxAnswerMB=1",
                             "FileQuotaMB=1"}),
             qPrintable(m_server.output()));
}

void TestServerSizes::cleanupTestCase()
{
    m_server.stop();
}

void TestServerSizes::init()
{
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteToken(QString());
    remote_login("admin", kAdminPassword);
}

void TestServerSizes::requestTextIsCapped()
{
    // Two MB of statement, a few kB on the wire: refused with a reason, and the link goes on.
    const QString big =
        QStringLiteral("select length('") + QString(2 * 1024 * 1024, QLatin1Char('x')) + QStringLiteral("')");
    const qint64 before = PeakKb(m_server.pid());
    QCOMPARE(ErrorOf([&] { remote_scalar(big); }), QString("请求数据超过1 MB,请分批发送"));
    QVERIFY2(PeakKb(m_server.pid()) - before < 8 * 1024,
             qPrintable(QString("%1 -> %2 kB").arg(before).arg(PeakKb(m_server.pid()))));
    // Below the cap it runs.
    const QString fits =
        QStringLiteral("select length('") + QString(512 * 1024, QLatin1Char('x')) + QStringLiteral("')");
    QCOMPARE(remote_scalar(fits), QString::number(512 * 1024));

    // On one connection: the refused request is answered and the next one served.
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, m_server.port());
    QVERIFY(s.waitForConnected(3000));
    const QString token = CurrentRemoteServer().token;
    for (const QString &sql : {big, QStringLiteral("select 7")}) {
        s.write(LinkCodec::EncodeFrame(LinkMessages::EncodeRequest({LinkMessages::Scalar, sql, token})));
        QByteArray frame;
        while (frame.size() < LinkCodec::HeaderSize && s.waitForReadyRead(10000))
            frame += s.readAll();
        QVERIFY(frame.size() >= LinkCodec::HeaderSize);
        const LinkCodec::FrameHeader h = LinkCodec::ParseHeader(frame.left(LinkCodec::HeaderSize));
        while (frame.size() < LinkCodec::HeaderSize + qint64(h.length) && s.waitForReadyRead(10000))
            frame += s.readAll();
        const LinkMessages::Answer a = LinkMessages::DecodeAnswer(frame.mid(LinkCodec::HeaderSize));
        QCOMPARE(a.result, sql.size() < 100);
    }
}

void TestServerSizes::answerIsCapped_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("rows at the cap") << "select g from generate_series(1,1000) g" << QString();
    QTest::newRow("one row past it") << "select g from generate_series(1,1001) g"
                                     << "查询结果超过1000行,请缩小查询范围";
    QTest::newRow("two MB in 500 rows") << "select repeat('x',4096) from generate_series(1,500)"
                                        << "查询结果超过1 MB,请缩小查询范围";
    // Every statement of a batch is held to it, not only the last.
    QTest::newRow("a batch") << "select g from generate_series(1,5000) g; select 1"
                             << "查询结果超过1000行,请缩小查询范围";
    QTest::newRow("a million rows, stopped early") << "select g from generate_series(1,1000000) g"
                                                   << "查询结果超过1000行,请缩小查询范围";
}

void TestServerSizes::answerIsCapped()
{
    QFETCH(QString, sql);
    QFETCH(QString, refusal);
    QCOMPARE(ErrorOf([&] { remote_query(sql); }), refusal);
    // The connection it ran on serves the next statement.
    QCOMPARE(remote_scalar("select 'next'"), QString("next"));
}

void TestServerSizes::cappedAnswerWritesNothing()
{
    // Rows a statement returns past the cap: refused, and what it wrote is rolled back.
    QCOMPARE(ErrorOf([] {
                 remote_query("insert into corpdata(corpid,keyword) select 'capped','k' from "
                              "generate_series(1,1001) returning keyword");
             }),
             QString("查询结果超过1000行,请缩小查询范围"));
    QCOMPARE(remote_count("corpdata", "corpid='capped'"), 0);
    // A statement's answer is one number whatever its RETURNING gave the server: not capped.
    remote_exec("insert into corpdata(corpid,keyword) select 'capped','k' from generate_series(1,1001)");
    QCOMPARE(remote_count("corpdata", "corpid='capped'"), 1001);
}

void TestServerSizes::filesHaveOwnersAndAQuota()
{
    const QString admin = m_server.sql("select uniqid from dbo.users where upper(userid)='ADMIN'");
    const QString first = remote_put_file(Picture(600 * 1024, 1));
    QVERIFY(!first.isEmpty());
    QCOMPARE(m_server.sql("select uusers || ':' || bytes from dbo.stored_files where name='" + first + "'"),
             admin + ":" + QString::number(600 * 1024));
    // A second one would take the user past 1 MB.
    QCOMPARE(ErrorOf([] { remote_put_file(Picture(600 * 1024, 2)); }),
             QString("文件存储空间已满(每个用户1 MB),请删除不用的文件后再试"));
    QCOMPARE(m_server.sql("select count(*) from dbo.stored_files"), QString("1"));
    QCOMPARE(QDir(m_server.folder() + "/Pictures").entryList(QDir::Files).size(), 1);
    // Four at once, each of which alone would fit: one at most gets in.
    QVERIFY(remote_delete_file(first));
    QList<QFuture<QString>> stores;
    for (quint32 i = 0; i < 4; ++i)
        stores << QtConcurrent::run([i] {
            QString name;
            ErrorOf([&] { name = remote_put_file(Picture(600 * 1024, 10 + i)); });
            return name;
        });
    int stored = 0;
    for (QFuture<QString> &f : stores)
        stored += f.result().isEmpty() ? 0 : 1;
    QCOMPARE(stored, 1);
    QCOMPARE(m_server.sql("select sum(bytes) from dbo.stored_files where uusers=" + admin),
             QString::number(600 * 1024));
    // Another user has a quota of his own.
    remote_add_user("clerk01", "文员", "Clerk-pw1");
    remote_login("clerk01", "Clerk-pw1");
    QVERIFY(!remote_put_file(Picture(600 * 1024, 3)).isEmpty());
}

void TestServerSizes::secretsAreMasked()
{
    // gettoken answered with an HTTP error: the job runner's failure text names the address.
    WeComSim sim;
    QVERIFY(sim.start());
    WeComSim::Script refuse;
    refuse.httpStatus = 500;
    sim.script("/cgi-bin/gettoken", refuse, 1000);
    ServerProcess jobs;
    QVERIFY2(jobs.start(m_pg, kAdminPassword, {"LoginThrottleMs=0", "WeComApiUrl=" + sim.baseUrl()}),
             qPrintable(jobs.output()));
    const QString secret = QStringLiteral("TopSecret0123456789abcdef");
    jobs.sql(
        QString("insert into dbo.wx_agentlist(corpid,agentid,name,corpsecret) values('wwmask',1,'通知','%1')")
            .arg(secret));
    jobs.sql(
        "insert into dbo.jobschedule(datatag,name,enable,runnow,xmldata) values(6810,'令牌刷新',0,1,'')");
    QTRY_VERIFY_WITH_TIMEOUT(!jobs.sql("select remark from dbo.systemlogs where datatag=10020").isEmpty(),
                             30000);
    const QString result = jobs.sql("select result from dbo.jobschedule");
    const QString logged = jobs.sql("select remark from dbo.systemlogs where datatag=10020");
    QVERIFY2(result.contains("gettoken"), qPrintable(result));
    QVERIFY2(!result.contains(secret) && result.contains("corpsecret=****"), qPrintable(result));
    QVERIFY2(!logged.contains(secret), qPrintable(logged));

    // An answer's message (the database's words) and the server's own log.
    SetRemoteServer("127.0.0.1", jobs.port());
    remote_login("admin", kAdminPassword);
    const QString answer =
        ErrorOf([] { remote_query("select * from \"x?access_token=tok123&corpsecret=abc987\""); });
    QVERIFY2(answer.contains("access_token=****") && !answer.contains("tok123") && !answer.contains("abc987"),
             qPrintable(answer));
    jobs.stop();
    QFile log(jobs.folder() + "/Log/TolvServer.log");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll() + jobs.output().toUtf8();
    QVERIFY(text.contains("gettoken"));
    QVERIFY2(!text.contains(secret.toUtf8()), text.constData());
}

void TestServerSizes::bareConnectionGetsTheSessionlessLimit()
{
    ServerProcess tls;
    QVERIFY2(tls.start(
                 m_pg, kAdminPassword,
                 {"LoginThrottleMs=0", "LinkTls=1", "SessionlessTimeoutSeconds=2", "FrameTimeoutSeconds=30"}),
             qPrintable(tls.output()));
    // One that never sends a byte, one that sends a byte and no more.
    for (const QByteArray &first : {QByteArray(), QByteArray("\x16")}) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, tls.port());
        QVERIFY(s.waitForConnected(3000));
        if (!first.isEmpty()) {
            s.write(first);
            s.waitForBytesWritten(1000);
        }
        QElapsedTimer t;
        t.start();
        while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 15000) {
            s.waitForReadyRead(200);
            s.readAll();
        }
        QVERIFY2(t.elapsed() < 6000, qPrintable(QString("held %1 ms").arg(t.elapsed())));
    }
    tls.stop();
}

void TestServerSizes::fullPoolAnswersBusyAfterOneWait()
{
    // One console connection in all, held by a long statement: the next request waits for it
    // once (not again for the rollback of its failed begin) and is told the server is busy.
    ServerProcess small;
    QVERIFY2(small.start(m_pg, kAdminPassword,
                         {"LoginThrottleMs=0", "DatabaseConnections=2", "PoolWaitSeconds=3"}),
             qPrintable(small.output()));
    SetRemoteServer("127.0.0.1", small.port());
    remote_login("admin", kAdminPassword);
    QFuture<QString> sleeper =
        QtConcurrent::run([] { return ErrorOf([] { remote_scalar("select pg_sleep(9)"); }); });
    QTest::qWait(1000);
    QElapsedTimer t;
    t.start();
    QCOMPARE(ErrorOf([] { remote_scalar("select 1"); }), QString("服务器忙,请稍后再试"));
    QVERIFY2(t.elapsed() < 5500, qPrintable(QString("%1 ms").arg(t.elapsed())));
    QCOMPARE(sleeper.result(), QString());
    QCOMPARE(remote_scalar("select 2"), QString("2"));
    small.stop();
}

QTEST_GUILESS_MAIN(TestServerSizes)
#include "tst_serversizes.moc"
