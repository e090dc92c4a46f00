// TolvServer as a systemd service: readiness, reloading on SIGHUP, the password from a file, and
// the configuration dialog's database test on what its fields hold.
#include "FakeServiceControl.h"
#include "PgFixture.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "console/ui/TfrmConfig.h"
#include "link/IniFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QString Field(const QString &conninfo, const QString &key)
{
    const QRegularExpressionMatch m = QRegularExpression(key + QStringLiteral("=(\\S+)")).match(conninfo);
    return m.captured(1);
}
} // namespace

// Each slot but the last starts a server of its own on the fixture's database, so reload and
// notify settings never leak between tests; the last starts none and drives the configuration
// dialog.
class TestServerService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readyIsSentToSystemd();
    void sighupReloadsTheLimits();
    void passwordFileThatCannotBeRead();
    void generatedSecretsStayOutOfConfig();
    void databaseTestUsesTheFields();

private:
    QString m_pg;
};

void TestServerService::initTestCase()
{
    // The macro supplies conninfo; it is kept in m_pg for the slots that start servers and for
    // Field.
    CORVANE_REQUIRE_PG(conninfo);
    m_pg = conninfo;
}

void TestServerService::readyIsSentToSystemd()
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("notify").toUtf8();
    // A datagram socket bound before the server starts, so the notification has somewhere to
    // arrive.
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    // Set only around start and removed right after, so servers started by later slots do not
    // write to this socket.
    qputenv("NOTIFY_SOCKET", path);
    ServerProcess server;
    const bool started = server.start(m_pg, "Adm1n-pass");
    qunsetenv("NOTIFY_SOCKET");
    QVERIFY2(started, qPrintable(server.output()));
    pollfd p {fd, POLLIN, 0};
    // Up to 20 s for the one socket to become readable; 1 means it was.
    QVERIFY(::poll(&p, 1, 20000) == 1);
    char buffer[256] = {};
    // One byte is kept back so the buffer stays terminated; the compare is exact, so any other
    // field sent in the same datagram fails it.
    const auto n = ::recv(fd, buffer, sizeof buffer - 1, 0);
    QCOMPARE(QByteArray(buffer, int(n)), QByteArray("READY=1"));
    ::close(fd);
}

void TestServerService::sighupReloadsTheLimits()
{
    ServerProcess server;
    QVERIFY2(server.start(m_pg, "Adm1n-pass", {"MaxConnectionsPerAddress=8"}), qPrintable(server.output()));
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, server.port());
    // Held open across the reload: it is what the lowered limit of one counts.
    QVERIFY(first.waitForConnected(5000));

    // Lower the limit to one connection from an address, keeping the rest of the file.
    const QString file = server.folder() + "/Config.ini";
    // Load and save through IniFile, so every other key of the server's own file stays as it was.
    IniFile ini;
    QVERIFY(ini.load(file));
    ini.setValue("ServerConfig", "MaxConnectionsPerAddress", "1");
    ini.setValue("ServerConfig", "IOCPServerPort", "1"); // not taken over: named as needing a restart
    QVERIFY(ini.save(file));
    QVERIFY(::kill(pid_t(server.pid()), SIGHUP) == 0);
    // Waiting for this line makes sure the second connection meets the new limit, not the old one.
    QVERIFY2(server.waitForOutput("configuration reloaded", 10000), qPrintable(server.output()));
    QVERIFY2(server.output().contains("a restart is needed for: IOCPServerIP/IOCPServerPort"),
             qPrintable(server.output()));

    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, server.port());
    // The TCP connect itself succeeds; the refusal shows as the server closing it, possibly before
    // this check runs.
    QVERIFY(second.waitForConnected(5000));
    QVERIFY(second.state() == QAbstractSocket::UnconnectedState || second.waitForDisconnected(5000));
    QVERIFY2(server.waitForOutput("the limit of 1 from one address is reached", 5000),
             qPrintable(server.output()));
    // The lower limit turns away new connections only; the one already open stays.
    QCOMPARE(first.state(), QAbstractSocket::ConnectedState);
}

void TestServerService::passwordFileThatCannotBeRead()
{
    QTemporaryDir dir;
    QFile config(dir.filePath("Config.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // A relative password file name: the message must show it joined to the config's folder.
    config.write("[ServerConfig]\r\nServerName=127.0.0.1\r\nServerPWDFile=missing-password\r\n");
    config.close();
    QProcess check;
    // Merged, so the message counts whether the server writes it to stdout or stderr.
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(qEnvironmentVariable("TOLV_SERVER_BIN"), {"--config", config.fileName(), "--check-database"});
    QVERIFY(check.waitForFinished(20000));
    QCOMPARE(check.exitCode(), 1);
    const QString out = QString::fromUtf8(check.readAll());
    QVERIFY2(out.contains("cannot read the database password from " + dir.filePath("missing-password")),
             qPrintable(out));
}

void TestServerService::generatedSecretsStayOutOfConfig()
{
    // A packaged Config.ini is a conffile the service may not write: what the server generates goes
    // to its state folder, and a restart finds it there.
    ServerProcess server;
    QVERIFY2(server.start(m_pg, "admin-pw", {"StateFolder=state"}), qPrintable(server.output()));
    QFile ini(server.folder() + "/Config.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();
    QVERIFY2(!before.contains("ConsoleRolePWD"), before.constData());
    const QString secret = server.folder() + "/state/console-role-password";
    QVERIFY(QFile::exists(secret));
    // Any bit outside the owner's read and write leaves something after the mask; a 0644 file, for
    // one, keeps ReadGroup and fails.
    QCOMPARE(QFile::permissions(secret)
                 & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
             QFile::Permissions());
    QFile f(secret);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray generated = f.readAll();
    f.close();
    QVERIFY(generated.trimmed().size() >= 32);
    QVERIFY2(server.restart(), qPrintable(server.output()));
    // Read again after the restart, so an equal content shows the secret was reused and not
    // generated anew.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), generated); // kept, not made again
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), before);
}

void TestServerService::databaseTestUsesTheFields()
{
    ScriptedPrompt prompt;
    // Messages of the dialog go to the script instead of modal boxes; the script lives on the
    // stack, hence the reset to null at the end.
    Prompt::setInstance(&prompt);
    QTemporaryDir dir;
    const QString file = dir.filePath("Config.ini");
    // Built from the fixture's conninfo fields, so a first Test click has a server that answers.
    const QString saved = "[ServerConfig]\r\nServerName=" + Field(m_pg, "host")
        + "\r\nServerID=" + Field(m_pg, "user")
        + "\r\nDynamicServerPort=0\r\nServerPort=" + Field(m_pg, "port") + "\r\nDatabase=postgres\r\n";
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(saved.toUtf8());
    f.close();
    FakeServiceControl control;
    TfrmConfig dialog(control, qEnvironmentVariable("TOLV_SERVER_BIN"), file);
    QVERIFY(dialog.loadConfig());
    auto *test = dialog.findChild<QPushButton *>("btnTest");
    auto *port = dialog.findChild<QLineEdit *>("txtServerPort");

    prompt.expect(ScriptedPrompt::Kind::Information, "连接成功.");
    QTest::mouseClick(test, Qt::LeftButton);
    // A port nothing listens on, typed and not saved: the test uses it.
    port->setText("1");
    prompt.expect(ScriptedPrompt::Kind::Warning, "无法连接到数据库服务器,请检查配置是否正确.\r\n\r\n");
    QTest::mouseClick(test, Qt::LeftButton);
    QVERIFY(prompt.shown().last().text.size() > 30); // with the database's own reason
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), saved); // a test saves nothing
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
    Prompt::setInstance(nullptr);
}

// QTEST_MAIN, unlike the other tests, because the dialog's widgets need a QApplication.
QTEST_MAIN(TestServerService)
#include "tst_serverservice.moc"
