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

bool AppPaths::isInstalledFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // The link's target counts too: /bin is /usr/bin on a merged-/usr system.
    const QString real = QFileInfo(clean).canonicalFilePath();
    for (const QString &f : {clean, real})
        if (f == QLatin1String("/usr") || f.startsWith(QLatin1String("/usr/")))
            return true;
    return false;
}

QString AppPaths::choose(const QString &corvaneHome, const QString &programFolder, bool programFolderWritable,
                         const QString &userDataFolder)
{
    if (!corvaneHome.isEmpty())
        return corvaneHome;
    if (!programFolder.isEmpty() && programFolderWritable && !isInstalledFolder(programFolder))
        return programFolder;
    return userDataFolder;
}

AppPaths AppPaths::resolve()
{
    const QString home = qEnvironmentVariable("CORVANE_HOME");
    const QString exeFolder = home.isEmpty() ? ProgramFolder() : QString();
    // Named after the desktop program whichever program asks, so the companion finds the same folder.
    const QString data =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1String("/Corvane");
    const QString folder = choose(home, exeFolder, !exeFolder.isEmpty() && IsWritableFolder(exeFolder), data);
    if (folder != exeFolder)
        MakeOwnerOnlyFolder(folder);
    return AppPaths(folder);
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
