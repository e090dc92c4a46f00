/*
 * Runs the configuration dialog's connection checks. database writes the given configuration text
 * into a temporary folder and runs the server program with --check-database on that copy, waiting
 * at most 30 seconds. server only tries a TCP connection to the listen address. currentUser and
 * testedAs build the note that says which operating-system user the database check ran as. Each
 * test returns false with a reason in error, and neither touches the real configuration file.
 */
#include "console/ServerConnectionTest.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

bool ServerConnectionTest::database(const QString &serverProgram, const QByteArray &configText,
                                    QString *error)
{
    if (!QFileInfo(serverProgram).isExecutable()) {
        *error = tr("服务程序不存在: %1").arg(serverProgram);
        return false;
    }
    // The temporary folder and its Config.ini copy are removed when the function returns, after
    // the process has ended or been killed.
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("Config.ini")));
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly)) {
        *error = config.errorString();
        return false;
    }
    // The mode is narrowed to owner-only before the password text is written in.
    config.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // the password is in it
    config.write(configText);
    config.close();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    // The loop ends on whichever comes first: the process finishing, a process error, or the
    // 30-second timer. User input is excluded, so the window keeps painting but cannot be used
    // meanwhile.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    process.start(serverProgram,
                  {QStringLiteral("--config"), config.fileName(), QStringLiteral("--check-database")});
    if (process.waitForStarted(10000) && process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A process still running here means the timer ended the loop, so it is killed and the test
    // reports a timeout.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(2000);
        *error = tr("数据库连接测试超时.");
        return false;
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // Success means a normal exit with code 0. Otherwise the merged stdout and stderr become the
    // error, or Qt's process error text when the program printed nothing.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    *error = output.isEmpty() ? process.errorString() : output;
    return false;
}

bool ServerConnectionTest::server(const QString &address, const QString &port, QString *error)
{
    QString host = address.trimmed();
    // A server listening on every address is reached on this machine's own.
    if (host.isEmpty() || host == QLatin1String("0.0.0.0") || host == QLatin1String("::"))
        host = QStringLiteral("127.0.0.1");
    bool ok = false;
    const int n = port.trimmed().toInt(&ok);
    QTcpSocket socket;
    // Example: a port of "abc" or "0" connects to 8181, the same fallback the configuration editor
    // uses.
    socket.connectToHost(host, quint16(ok && n > 0 && n <= 65535 ? n : 8181));
    if (socket.waitForConnected(5000)) {
        // Once the connection is made the test has its answer, so the socket is dropped at once.
        socket.abort();
        return true;
    }
    *error = socket.errorString();
    return false;
}

QString ServerConnectionTest::currentUser()
{
    const passwd *pw = ::getpwuid(::geteuid());
    // When the effective user has no passwd entry, the USER environment variable names the user
    // instead.
    return pw ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
}

QString ServerConnectionTest::testedAs(const QString &serviceUser, const QString &serverName,
                                       const QString &serverProgram, const QString &configFile)
{
    const QString me = currentUser();
    QString text = tr("此测试以当前用户 %1 的身份进行.").arg(me);
    const QString host = serverName.trimmed();
    // An empty name, "." or a path such as "/var/run/postgresql" all count as the local socket.
    const bool localSocket =
        host.isEmpty() || host == QLatin1String(".") || host.startsWith(QLatin1Char('/'));
    // The extra line is added only when the service user is known, differs from the current user,
    // and the connection goes over the local socket.
    if (!serviceUser.isEmpty() && serviceUser != me && localSocket)
        text += QStringLiteral("\r\n")
            + tr("服务以用户 %1 运行; 经本地套接字连接时, 数据库按操作系统用户认证 (peer), "
                 "服务得到的结果可能不同. "
                 "以服务的身份测试:\r\n  sudo -u %1 %2 --config %3 --check-database")
                  .arg(serviceUser, serverProgram, configFile);
    return text;
}
