#include "data/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

// The folder of the desktop program. The command-line companion is installed beside it (and sits
// one folder below it in a build tree): both programs must decide the same application folder.
QString ProgramFolder()
{
    const QString own = QCoreApplication::applicationDirPath();
    if (own.isEmpty())
        return own;
    for (const QString &folder : {own, own + QLatin1String("/..")}) {
        const QFileInfo program(folder + QLatin1String("/corvane"));
        if (program.isFile() && program.isExecutable())
            return QDir::cleanPath(folder);
    }
    return own;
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
        MakeOwnerOnlyFolder(home);
        return AppPaths(home);
    }
    const QString exeFolder = ProgramFolder();
    if (!exeFolder.isEmpty() && IsWritableFolder(exeFolder))
        return AppPaths(exeFolder);
    // Named after the desktop program whichever program asks, so the companion finds the same folder.
    const QString data =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1String("/Corvane");
    MakeOwnerOnlyFolder(data);
    return AppPaths(data);
}

void AppPaths::createWorkingFolders() const
{
    // Logs, rendered pictures and scratch files are the user's own: nobody else reads them.
    for (const QString &f : {tmpFolder(), logFolder(), storeDataFolder()})
        if (QDir().mkpath(f))
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void MakeOwnerOnlyFolder(const QString &folder)
{
    // Only a folder made here is narrowed; one the user made stays as they set it.
    if (QFileInfo::exists(folder))
        return;
    if (QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
