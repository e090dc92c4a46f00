/*
 * Builds the strings that name the program and its version, and takes the build date from the
 * executable's modification date.
 */
#include "app/AppInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

QString AppInfo::applicationName()
{
    return QStringLiteral("Corvane");
}

QString AppInfo::version()
{
    return QStringLiteral(CORVANE_VERSION);
}

QString AppInfo::caption(const QString &version)
{
    // Major and minor only: "1.0", never a cut that ends in a dot.
    return applicationName() + QLatin1Char(' ') + version.section(QLatin1Char('.'), 0, 1);
}

QString AppInfo::serverModeCaption(const QString &version)
{
    return applicationName() + QLatin1Char(' ') + version;
}

QString AppInfo::versionStatusText(const QString &version)
{
    return QCoreApplication::translate("AppInfo", "版本:") + version;
}

QDate AppInfo::buildDate()
{
    // A null QDate comes back when the executable's path no longer exists.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.exists() ? exe.lastModified().date() : QDate();
}
