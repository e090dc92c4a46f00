/*
 * Implements ServiceControl on systemd. Every query and action runs an outside program (systemctl,
 * journalctl, or pkexec with cat or tee) through run, which waits in a local event loop and
 * collects the exit code and output. The state and failure checks parse the key=value lines that
 * systemctl show prints. install writes a unit file, then reloads systemd and enables the unit.
 * File access first tries the file directly and asks polkit through pkexec only when that fails,
 * so a user who already may read or write the file is never prompted.
 */
#include "console/SystemdServiceControl.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

SystemdServiceControl::Result SystemdServiceControl::run(const QString &program, const QStringList &arguments,
                                                         const QByteArray &input, int timeoutMs)
{
    Result r;
    // The program is looked up on PATH. When it is not found, only r.err is set and nothing is
    // started.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        r.err = tr("找不到程序 %1.").arg(program);
        return r;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // The window keeps painting while polkit asks for a password or a unit takes its time to start.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The timer ends the loop after timeoutMs even if the process keeps running.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    process.start();
    // Starting gets its own 10-second limit, apart from timeoutMs.
    if (!process.waitForStarted(10000)) {
        r.err = process.errorString();
        return r;
    }
    r.started = true;
    // A null input leaves stdin open with nothing written, while an empty but non-null array
    // closes stdin at once.
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    // A process that has already ended is not waited for. A quit that came before exec would be
    // lost, and the loop would then wait for the timer.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(2000);
        r.err = tr("%1 没有在时限内结束.").arg(program);
        return r;
    }
    // A crash gives -1, so callers that check for 0 treat it as a failure.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput();
    // stdout is kept as raw bytes for callers to parse, and the trimmed stderr becomes the error
    // text.
    r.err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return r;
}

bool SystemdServiceControl::systemctl(const QStringList &arguments, QString *error)
{
    const Result r = run(QStringLiteral("systemctl"), arguments);
    if (r.exitCode == 0)
        return true;
    if (error)
        *error = r.err.isEmpty()
            ? tr("systemctl %1 失败 (%2).").arg(arguments.join(QLatin1Char(' '))).arg(r.exitCode)
            : r.err;
    return false;
}

ServiceControl::State SystemdServiceControl::stateOf(const QString &showOutput)
{
    QString load, active;
    // Lines look like "LoadState=loaded". mid(10) drops the 10-character "LoadState=" prefix and
    // mid(12) drops "ActiveState=".
    for (const QString &line : showOutput.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("LoadState=")))
            load = line.mid(10).trimmed();
        else if (line.startsWith(QLatin1String("ActiveState=")))
            active = line.mid(12).trimmed();
    }
    // Output without a LoadState line cannot be read, so the manager counts as unreachable.
    if (load.isEmpty())
        return State::Unreachable;
    if (load == QLatin1String("not-found"))
        return State::NotInstalled;
    if (active == QLatin1String("active"))
        return State::Running;
    // A failed unit reads as Stopped here, and failing() is what tells a failure apart from a
    // plain stop.
    if (active == QLatin1String("inactive") || active == QLatin1String("failed"))
        return State::Stopped;
    if (active == QLatin1String("activating"))
        return State::StartPending;
    if (active == QLatin1String("deactivating"))
        return State::StopPending;
    if (active == QLatin1String("reloading"))
        return State::Reloading;
    return State::Unknown;
}

bool SystemdServiceControl::failingOf(const QString &showOutput)
{
    QString active, sub, result;
    for (const QString &line : showOutput.split(QLatin1Char('\n'))) {
        // section takes the text after the first "=", e.g. "Result=exit-code" gives "exit-code".
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        if (line.startsWith(QLatin1String("ActiveState=")))
            active = value;
        else if (line.startsWith(QLatin1String("SubState=")))
            sub = value;
        else if (line.startsWith(QLatin1String("Result=")))
            result = value;
    }
    // A unit that is active and running never counts as failing, whatever Result an earlier run
    // left behind.
    if (active == QLatin1String("active") && sub == QLatin1String("running"))
        return false;
    // Otherwise the unit is failing while systemd waits to restart it, while it is in the failed
    // state, or when its last Result is anything but success.
    return sub == QLatin1String("auto-restart") || active == QLatin1String("failed")
        || (!result.isEmpty() && result != QLatin1String("success"));
}

bool SystemdServiceControl::failing(const QString &unit)
{
    const Result r = run(QStringLiteral("systemctl"),
                         {QStringLiteral("show"), QStringLiteral("-p"), QStringLiteral("ActiveState"),
                          QStringLiteral("-p"), QStringLiteral("SubState"), QStringLiteral("-p"),
                          QStringLiteral("Result"), QStringLiteral("--"), unit},
                         QByteArray(), 20000);
    // When systemctl itself fails, the unit counts as not failing.
    return r.exitCode == 0 && failingOf(QString::fromUtf8(r.out));
}

QString SystemdServiceControl::recentLog(const QString &unit)
{
    // The journal is readable by the adm and systemd-journal groups; without them nothing comes back.
    const Result r =
        run(QStringLiteral("journalctl"),
            {QStringLiteral("--unit"), unit, QStringLiteral("--lines=8"), QStringLiteral("--no-pager"),
             QStringLiteral("--quiet"), QStringLiteral("--output=short")},
            QByteArray(), 20000);
    // A failed journalctl run, or a journal this user cannot read, gives empty text rather than an
    // error.
    return r.exitCode == 0 ? QString::fromUtf8(r.out).trimmed() : QString();
}

ServiceControl::State SystemdServiceControl::state(const QString &unit)
{
    const Result r = run(QStringLiteral("systemctl"),
                         {QStringLiteral("show"), QStringLiteral("-p"), QStringLiteral("LoadState"),
                          QStringLiteral("-p"), QStringLiteral("ActiveState"), QStringLiteral("--"), unit},
                         QByteArray(), 20000);
    // Without a running systemd (a container, a chroot) systemctl fails: the manager is unreachable.
    if (r.exitCode != 0)
        return State::Unreachable;
    return stateOf(QString::fromUtf8(r.out));
}

bool SystemdServiceControl::start(const QString &unit, QString *error)
{
    // The "--" ends the options, so a unit name that begins with "-" is not taken for an option.
    return systemctl({QStringLiteral("start"), QStringLiteral("--"), unit}, error);
}

bool SystemdServiceControl::stop(const QString &unit, QString *error)
{
    return systemctl({QStringLiteral("stop"), QStringLiteral("--"), unit}, error);
}

QString SystemdServiceControl::unitText(const Unit &unit, const QString &user)
{
    // ProtectSystem=strict makes the file system read-only for the service, so the configuration
    // folder is granted back through ReadWritePaths.
    const QString folder = QFileInfo(unit.configFile).absolutePath();
    // Paths with spaces are quoted; systemd reads C-style quoting in ExecStart.
    auto quoted = [](QString s) {
        // Backslashes are doubled before quotes are escaped, so the escapes added for quotes are
        // not doubled again. Example: a"b becomes "a\"b".
        s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QLatin1Char('"') + s + QLatin1Char('"');
    };
    // With Type=notify, systemd counts the unit as started only once the program reports that it
    // is ready. Until then the state reads activating.
    return QStringLiteral("[Unit]\n"
                          "Description=%1\n"
                          "After=network-online.target postgresql.service\n"
                          "Wants=network-online.target\n\n"
                          "[Service]\n"
                          "Type=notify\n"
                          "User=%2\n"
                          "ExecStart=%3 --config %4\n"
                          "ExecReload=/bin/sh -c \"kill -HUP $MAINPID\"\n"
                          "Restart=on-failure\n"
                          "NoNewPrivileges=yes\n"
                          "PrivateTmp=yes\n"
                          "ProtectSystem=strict\n"
                          "ReadWritePaths=%5\n\n"
                          "[Install]\n"
                          "WantedBy=multi-user.target\n")
        .arg(unit.description, user, quoted(unit.program), quoted(unit.configFile), quoted(folder));
}

bool SystemdServiceControl::install(const Unit &unit, QString *error)
{
    // The unit runs as the effective user of this desktop process, who is the one installing it.
    const passwd *pw = ::getpwuid(::geteuid());
    const QString user = pw ? QString::fromLocal8Bit(pw->pw_name) : qEnvironmentVariable("USER");
    const QString file = QStringLiteral("/etc/systemd/system/") + unit.name;
    // Each step runs only if the one before it succeeded. daemon-reload makes systemd read the new
    // file before enable uses it.
    return writeFile(file, unitText(unit, user).toUtf8(), error)
        && systemctl({QStringLiteral("daemon-reload")}, error)
        && systemctl({QStringLiteral("enable"), QStringLiteral("--"), unit.name}, error);
}

bool SystemdServiceControl::readFile(const QString &path, QByteArray *contents, QString *error)
{
    QFile file(path);
    // When the file can be read directly, no password prompt appears.
    if (file.open(QIODevice::ReadOnly)) {
        *contents = file.readAll();
        return true;
    }
    // A missing file fails without asking polkit, because more privilege would not make the file
    // exist.
    if (!file.exists()) {
        if (error)
            *error = tr("文件 %1 不存在.").arg(path);
        return false;
    }
    // pkexec runs cat as root after polkit authorisation, and cat's stdout is the file's contents.
    const Result r = run(QStringLiteral("pkexec"), {QStringLiteral("cat"), QStringLiteral("--"), path});
    if (r.exitCode == 0) {
        *contents = r.out;
        return true;
    }
    if (error)
        *error = tr("无法读取 %1: %2").arg(path, r.err.isEmpty() ? file.errorString() : r.err);
    return false;
}

bool SystemdServiceControl::writeFile(const QString &path, const QByteArray &contents, QString *error)
{
    const QFileInfo info(path);
    // An existing file needs write permission on itself, while a new file needs write permission
    // on its folder.
    if (info.exists() ? info.isWritable() : QFileInfo(info.absolutePath()).isWritable()) {
        // QSaveFile writes to a temporary file and renames it only on commit, so a failed write
        // leaves the old file whole.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(contents);
            // A failed open or commit falls through to the pkexec path.
            if (file.commit())
                return true;
        }
    }
    // tee writes the file in place, so its owner and mode (0600 for Config.ini) stay as they are.
    const Result r =
        run(QStringLiteral("pkexec"), {QStringLiteral("tee"), QStringLiteral("--"), path}, contents);
    if (r.exitCode == 0)
        return true;
    if (error)
        *error = tr("无法写入 %1: %2").arg(path, r.err);
    return false;
}
