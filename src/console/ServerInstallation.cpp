/*
 * Finds the server program, its configuration and its log folder by trying candidate layouts in a
 * fixed order, and turns the chosen layout into a ServiceControl::Unit. The macros below give the
 * packaged paths and can be overridden at build time.
 */
#include "console/ServerInstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef CORVANE_SERVER_PROGRAM
#define CORVANE_SERVER_PROGRAM "/usr/sbin/TolvServer"
#endif
#ifndef CORVANE_SERVER_CONFIG
#define CORVANE_SERVER_CONFIG "/etc/tolvserver/Config.ini"
#endif
#ifndef CORVANE_SERVER_LOG
#define CORVANE_SERVER_LOG "/var/log/tolvserver/"
#endif

QString ServerInstallation::caption()
{
    return tr("企业自建服务器");
}

QString ServerInstallation::description()
{
    return tr("服务端口, 企业号授权刷新, 通讯录数据同步, 自定义作业调度");
}

ServiceControl::Unit ServerInstallation::unit() const
{
    // The unit carries this layout's program and configFile, so an installed service runs the same
    // files the dialog edits.
    return {unitName(), QStringLiteral("Corvane corporate server (TolvServer)"), program, configFile};
}

bool ServerInstallation::programExists() const
{
    // This only checks that a regular file is there, not that it can be executed.
    return QFileInfo(program).isFile();
}

ServerInstallation ServerInstallation::inFolder(const QString &applicationFolder)
{
    QString folder = QDir::fromNativeSeparators(applicationFolder);
    // With the trailing "/" in place, names can be appended directly, e.g. "/opt/app" gives
    // "/opt/app/Config.ini".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    ServerInstallation s;
    s.program = folder + QLatin1String("TolvServer");
    s.configFile = folder + QLatin1String("Config.ini");
    s.logFolder = folder + QLatin1String("Log/");
    return s;
}

ServerInstallation ServerInstallation::packagedLayout()
{
    ServerInstallation s;
    s.program = QStringLiteral(CORVANE_SERVER_PROGRAM);
    s.configFile = QStringLiteral(CORVANE_SERVER_CONFIG);
    s.logFolder = QStringLiteral(CORVANE_SERVER_LOG);
    s.packaged = true;
    // Only the packaged layout names a service user; layouts from inFolder leave it empty.
    s.serviceUser = QStringLiteral("tolvserver");
    return s;
}

ServerInstallation ServerInstallation::find(const QString &programFolder)
{
    QString folder = QDir::fromNativeSeparators(programFolder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const ServerInstallation local = inFolder(folder);
    if (local.programExists())
        return local;
    // A build tree: the desktop program in src/, the server in server/ beside it. Its configuration
    // and log stay beside that program, as they would in an unpacked folder.
    const ServerInstallation built = inFolder(QDir::cleanPath(folder + QLatin1String("../server")));
    if (built.programExists())
        return built;
    const ServerInstallation packaged = packagedLayout();
    // When no candidate exists, the program folder's layout is returned, so its paths still say
    // where a server would be expected.
    return packaged.programExists() ? packaged : local;
}

ServerInstallation ServerInstallation::forThisProgram()
{
    // An installed Corvane keeps its data elsewhere; the server is looked for where the program is.
    return find(QCoreApplication::applicationDirPath());
}
