// What an attacker on the network can throw at TolvServer: costly documents, trickling clients,
// a stop while a client hangs on, login timing and floods, odd command numbers and SQL.
#include "PgFixture.h"
#include "RemoteTestHelpers.h"
#include "ServerProcess.h"
#include "console/RemoteHelpers.h"
#include "link/LinkCodec.h"
#include "link/LinkMessages.h"
#include "link/MsgPack.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <QtTest>
#include <libpq-fe.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <csignal>

namespace {
const QString kAdminPassword = QStringLiteral("Pr0be-口令");

// A MessagePack array of n nils: a few bytes per element once compressed, ~57 bytes each decoded.
QByteArray NilArray(quint32 n)
{
    QByteArray doc;
    doc.append(char(0xdd));
    for (int shift : {24, 16, 8, 0})
        doc.append(char((n >> shift) & 0xff));
    doc.append(QByteArray(int(n), char(0xc0)));
    return doc;
}

// A CA and a server certificate it signs for 127.0.0.1, as PEM files in dir; answers the CA path.
QString MakeCaSignedCertificate(const QString &dir, const QString &prefix)
{
    auto write = [](const QString &path, auto writer) {
        BIO *bio = BIO_new(BIO_s_mem());
        writer(bio);
        char *data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data, n);
        BIO_free(bio);
    };
    auto makeCert = [](EVP_PKEY *key, X509_NAME *issuer, EVP_PKEY *signer, const char *cn, bool ca) {
        X509 *x = X509_new();
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), ca ? 1 : 2);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400);
        X509_set_pubkey(x, key);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
        X509_set_issuer_name(x, issuer ? issuer : X509_get_subject_name(x));
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        X509_EXTENSION *ext =
            X509V3_EXT_conf_nid(nullptr, &ctx, ca ? NID_basic_constraints : NID_subject_alt_name,
                                ca ? "critical,CA:TRUE" : "IP:127.0.0.1");
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
        X509_sign(x, signer, EVP_sha256());
        return x;
    };
    EVP_PKEY *caKey = EVP_EC_gen("P-256");
    X509 *ca = makeCert(caKey, nullptr, caKey, "Corvane test CA", true);
    EVP_PKEY *serverKey = EVP_EC_gen("P-256");
    X509 *server = makeCert(serverKey, X509_get_subject_name(ca), caKey, "127.0.0.1", false);
    const QString base = dir + QLatin1Char('/') + prefix;
    write(base + "-ca.pem", [&](BIO *b) { PEM_write_bio_X509(b, ca); });
    write(base + "-cert.pem", [&](BIO *b) { PEM_write_bio_X509(b, server); });
    write(base + "-key.pem",
          [&](BIO *b) { PEM_write_bio_PrivateKey(b, serverKey, nullptr, nullptr, 0, nullptr, nullptr); });
    X509_free(ca);
    X509_free(server);
    EVP_PKEY_free(caKey);
    EVP_PKEY_free(serverKey);
    return base + "-ca.pem";
}

} // namespace

class TestServerProbes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void costlyDocumentsAreRefused();
    void tricklingClientsLoseTheirSlot();
    void loginsLookAlikeInTime();
    void failedLoginsSlowDown();
    void oddCommandsAndSql();
    void consoleSqlCannotReachTheBookkeeping();
    void superuserRoleIsRefused();
    void stopEndsSlowClients();
    void linkOverTls();
    void linkVerifiedByCa();

private:
    QString m_pg;
    ServerProcess m_server;
};

void TestServerProbes::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    m_pg = conninfo;
    // Requests may inflate to 32 MB here: the costly document below is refused by its decoder, not
    // by its size.
    QVERIFY2(m_server.start(m_pg, kAdminPassword,
                            {"MaxConnections=4", "FrameTimeoutSeconds=2", "IdleTimeoutSeconds=60",
                             "LoginThrottleMs=0", "MaxRequestMB=32"}),
             qPrintable(m_server.output()));
}

void TestServerProbes::cleanupTestCase()
{
    m_server.stop();
}

void TestServerProbes::init()
{
    SetRemoteServer("127.0.0.1", m_server.port());
    SetRemoteToken(QString());
}

void TestServerProbes::costlyDocumentsAreRefused()
{
    // The decoder refuses such a request whatever its frame.
    const QByteArray doc = NilArray(16u << 20);
    QVERIFY_THROWS_EXCEPTION(LinkCodec::LinkError, MsgPack::Decode(NilArray(5000), MsgPack::RequestLimits()));
    QVERIFY(MsgPack::Decode(NilArray(5000)).toList().size() == 5000); // answers may be large

    QVERIFY(remote_command(-2).startsWith("TolvServer")); // a first connection: the worker's baseline
    const qint64 before = PeakKb(m_server.pid());
    QVERIFY(before > 0);
    const QByteArray frame = LinkCodec::EncodeFrame(LinkCodec::Compress(doc));
    QVERIFY(frame.size() < 64 * 1024);
    QVERIFY(ClosedWithoutAnswer(m_server.port(), frame));
    const qint64 preLogin = PeakKb(m_server.pid());
    QVERIFY2(preLogin - before < 5 * 1024,
             qPrintable(QString("before a login: %1 -> %2 kB").arg(before).arg(preLogin)));
    // After a login the frame may be larger, the document still not.
    remote_login("admin", kAdminPassword);
    QCOMPARE(remote_scalar("select 1"), QString("1"));
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, m_server.port());
    QVERIFY(s.waitForConnected(3000));
    const QByteArray withToken =
        LinkMessages::EncodeRequest({1, QString("select 1"), CurrentRemoteServer().token});
    s.write(LinkCodec::EncodeFrame(withToken));
    QVERIFY(s.waitForReadyRead(5000));
    s.readAll();
    s.write(frame);
    s.waitForBytesWritten(3000);
    QTRY_VERIFY_WITH_TIMEOUT(s.state() == QAbstractSocket::UnconnectedState || !s.waitForReadyRead(200),
                             5000);
    QCOMPARE(s.bytesAvailable(), qint64(0));
    QVERIFY(remote_command(-2).startsWith("TolvServer"));
    const qint64 after = PeakKb(m_server.pid());
    // What remains is the inflated text itself (16 MB here), never tens of bytes per element.
    QVERIFY2(after - preLogin < 3 * 16 * 1024,
             qPrintable(QString("after a login: %1 -> %2 kB").arg(preLogin).arg(after)));
    QVERIFY2(after < 100 * 1024, qPrintable(QString("peak %1 kB").arg(after)));
    remote_logout();
}

void TestServerProbes::tricklingClientsLoseTheirSlot()
{
    // Eight clients (twice the slots), each sending a byte every 500 ms: the frame deadline (2 s)
    // ends them, and a good client is served while they keep trying.
    QList<QTcpSocket *> slow;
    for (int i = 0; i < 8; ++i) {
        auto *s = new QTcpSocket;
        s->connectToHost(QHostAddress::LocalHost, m_server.port());
        QVERIFY(s->waitForConnected(3000));
        slow << s;
    }
    const QByteArray frame = LinkCodec::EncodeFrame(LinkMessages::EncodeRequest({-2, QString(), {}}));
    QElapsedTimer t;
    t.start();
    int sent = 0;
    while (t.elapsed() < 3500 && sent < frame.size()) {
        for (QTcpSocket *s : slow) {
            s->write(frame.mid(sent, 1));
            s->flush();
        }
        ++sent;
        QTest::qWait(500);
    }
    for (QTcpSocket *s : slow)
        QVERIFY(s->state() == QAbstractSocket::UnconnectedState || !s->waitForReadyRead(100));
    QTRY_VERIFY_WITH_TIMEOUT(ErrorOf([] { remote_command(-2); }).isEmpty(), 5000);
    qDeleteAll(slow);
}

void TestServerProbes::loginsLookAlikeInTime()
{
    remote_login("admin", kAdminPassword);
    m_server.sql("insert into dbo.users(userid,username,status) values('timing','计时',0)");
    remote_set_password("timing", "right");
    remote_logout();
    QList<qint64> unknown, wrong;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer t;
        t.start();
        ErrorOf([] { remote_login("nosuchuser", "x"); });
        unknown << t.nsecsElapsed();
        t.restart();
        ErrorOf([] { remote_login("timing", "x"); });
        wrong << t.nsecsElapsed();
    }
    // The fastest of each: what the server itself spends, without the load of other processes.
    const double a = *std::min_element(unknown.cbegin(), unknown.cend());
    const double b = *std::min_element(wrong.cbegin(), wrong.cend());
    QVERIFY2(qAbs(a - b) <= 0.2 * qMax(a, b),
             qPrintable(QString("unknown %1 ms, wrong %2 ms").arg(a / 1e6).arg(b / 1e6)));
    // "ADMIN\0" is not ADMIN.
    QCOMPARE(ErrorOf([] { remote_login(QString("ADMIN") + QChar(0), kAdminPassword); }),
             QString("登录失败，请检查用户ID或密码是否正确."));
}

void TestServerProbes::failedLoginsSlowDown()
{
    ServerProcess throttled;
    QVERIFY2(throttled.start(m_pg, kAdminPassword, {"LoginThrottleMs=150"}), qPrintable(throttled.output()));
    SetRemoteServer("127.0.0.1", throttled.port());
    QList<qint64> took;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        ErrorOf([] { remote_login("admin", "wrong"); });
        took << t.elapsed();
    }
    // 0, 150, 300, 600 ms of waiting on top of the check.
    QVERIFY2(took[4] - took[0] >= 500, qPrintable(QString("%1 .. %2 ms").arg(took[0]).arg(took[4])));
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty());
    throttled.stop();
}

void TestServerProbes::oddCommandsAndSql()
{
    // A command number beyond 32 bits is refused, not cut down to Query.
    MsgMap cmd {{"index", qlonglong(4294967297LL)}, {"data", QString("select 1")}, {"token", QString()}};
    const QByteArray doc = MsgPack::Encode(QVariant::fromValue(MsgMap {{"cmd", QVariant::fromValue(cmd)}}));
    QVERIFY(ClosedWithoutAnswer(m_server.port(), LinkCodec::EncodeFrame(LinkCodec::Compress(doc))));
    // An insert ending in a line comment still answers its new key.
    remote_login("admin", kAdminPassword);
    QVERIFY(remote_exec("insert into systemlogs(remark) values('probe') -- a note") > 0);
    remote_logout();
}

void TestServerProbes::consoleSqlCannotReachTheBookkeeping()
{
    remote_login("admin", kAdminPassword);
    if (remote_count("users", "userid='minor'") == 0)
        m_server.sql("insert into dbo.users(userid,username,status) values('minor','普通',0)");
    remote_set_password("minor", "minor-pw");
    remote_logout();
    remote_login("minor", "minor-pw");
    // The business tables and the users' names are there; the hashes, device logins and stored
    // files are not, and nothing runs programs.
    QCOMPARE(remote_scalar("select username from users where userid='minor'"), QString("普通"));
    for (const char *sql :
         {"update users set password='x' where userid='admin'", "select password from users",
          "select * from devicetokens", "delete from stored_files", "copy (select 1) to program 'true'",
          "reset role; select password from users"}) {
        const QString error = ErrorOf([&] { remote_exec(sql); });
        QVERIFY2(!error.isEmpty(), sql);
    }
    QVERIFY(!remote_login("admin", kAdminPassword).token.isEmpty()); // ADMIN's password is untouched
    remote_logout();
}

void TestServerProbes::superuserRoleIsRefused()
{
    ServerProcess refused;
    QVERIFY(!refused.start(m_pg, kAdminPassword, {"AllowSuperuser=0"}));
    QVERIFY2(refused.output().contains("superuser"), qPrintable(refused.output()));
}

void TestServerProbes::stopEndsSlowClients()
{
    ServerProcess stopping;
    QVERIFY2(stopping.start(m_pg, kAdminPassword), qPrintable(stopping.output()));
    QTcpSocket slow;
    slow.connectToHost(QHostAddress::LocalHost, stopping.port());
    QVERIFY(slow.waitForConnected(3000));
    slow.write(QByteArray::fromHex("12")); // the first byte of a frame, and nothing more
    slow.flush();
    QTest::qWait(300);
    QElapsedTimer t;
    t.start();
    ::kill(pid_t(stopping.pid()), SIGTERM);
    QVERIFY(stopping.waitForExit(8000));
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString("%1 ms").arg(t.elapsed())));
}

void TestServerProbes::linkOverTls()
{
    ServerProcess tls;
    QVERIFY2(tls.start(m_pg, kAdminPassword, {"LinkTls=1"}), qPrintable(tls.output()));
    QVERIFY(tls.output().contains("link certificate fingerprint (SHA-256): "));
    // Plain TCP is not spoken to a TLS server.
    SetRemoteServer("127.0.0.1", tls.port());
    QVERIFY(!ErrorOf([] { remote_command(-2); }).isEmpty());
    // The first connection pins what it saw; the same certificate is accepted again.
    SetRemoteTls(true, QString());
    QVERIFY(remote_command(-2).startsWith("TolvServer"));
    const QString pin = CurrentRemoteServer().pin;
    QCOMPARE(pin.size(), 32 * 3 - 1);
    QVERIFY(tls.output().contains(pin));
    QCOMPARE(ErrorOf([] { remote_login("admin", "wrong", true); }),
             QString("登录失败，请检查用户ID或密码是否正确."));
    QVERIFY(!remote_login("admin", kAdminPassword, true).token.isEmpty());
    QCOMPARE(remote_scalar("select 40+2"), QString("42"));
    // Another certificate (a changed pin) is refused with a clear message.
    SetRemoteTls(true, QString(pin).replace(0, 2, pin.startsWith("00") ? "11" : "00"));
    const QString refused = ErrorOf([] { remote_command(-2); });
    QVERIFY2(refused.contains("指纹不符"), qPrintable(refused));
    QVERIFY(refused.contains(pin));
    tls.stop();
}

void TestServerProbes::linkVerifiedByCa()
{
    QTemporaryDir dir;
    const QString ca = MakeCaSignedCertificate(dir.path(), "good");
    const QString otherCa = MakeCaSignedCertificate(dir.path(), "other");
    ServerProcess tls;
    QVERIFY2(tls.start(m_pg, kAdminPassword,
                       {"LinkTls=1", "TlsCertFile=" + dir.path() + "/good-cert.pem",
                        "TlsKeyFile=" + dir.path() + "/good-key.pem"}),
             qPrintable(tls.output()));
    SetRemoteServer("127.0.0.1", tls.port());
    SetRemoteTls(true, QString(), ca);
    QVERIFY(remote_command(-2).startsWith("TolvServer"));
    QVERIFY(CurrentRemoteServer().pin.isEmpty()); // verified, not pinned
    SetRemoteTls(true, QString(), otherCa);
    QVERIFY(!ErrorOf([] { remote_command(-2); }).isEmpty());
    tls.stop();
}

QTEST_GUILESS_MAIN(TestServerProbes)
#include "tst_serverprobes.moc"
