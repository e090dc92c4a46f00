#include "data/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString WithSlash(const QString &folder)
{
    QString f = QDir::cleanPath(QDir(folder).absolutePath());
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

bool IsWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}
} // namespace

AppPaths::AppPaths(const QString &applicationFolder)
    : m_folder(WithSlash(applicationFolder))
{
}

AppPaths AppPaths::resolve()
{
    const QString home = qEnvironmentVariable("CORVANE_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return AppPaths(home);
    }
    const QString exeFolder = QCoreApplication::applicationDirPath();
    if (!exeFolder.isEmpty() && IsWritableFolder(exeFolder))
        return AppPaths(exeFolder);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return AppPaths(data);
}

void AppPaths::createWorkingFolders() const
{
    for (const QString &f : {tmpFolder(), logFolder(), storeDataFolder()})
        QDir().mkpath(f);
}
