#pragma once

#include <QString>

// Where the application keeps its files: $CORVANE_HOME, else the folder of the program `corvane`
// when it is a build tree or a portable copy (writable, not installed under /usr), else the per-user
// data location. corvane-cli decides it from the `corvane` beside it, so both programs share one
// folder. Every folder ends with "/".
class AppPaths
{
public:
    static AppPaths resolve();
    // The rule of resolve() on its inputs: $CORVANE_HOME, the program's folder and whether it may
    // be written, and the per-user data folder.
    static QString choose(const QString &corvaneHome, const QString &programFolder,
                          bool programFolderWritable, const QString &userDataFolder);
    // A folder under /usr holds installed programs: nothing is ever written beside them, even by root.
    static bool isInstalledFolder(const QString &folder);
    explicit AppPaths(const QString &applicationFolder);

    QString applicationFolder() const { return m_folder; }
    QString storeDataFolder() const { return m_folder + QLatin1String("StoreData/"); }
    QString tmpFolder() const { return m_folder + QLatin1String("TMP/"); }
    QString logFolder() const { return m_folder + QLatin1String("Log/"); }
    QString dataFolder() const { return m_folder + QLatin1String("Data/"); }
    QString databaseFile() const { return dataFolder() + QLatin1String("WXData.db"); }
    QString tipsFile() const { return m_folder + QLatin1String("Tips.txt"); }

    // Creates StoreData, TMP and Log when missing; a folder that cannot be made is left out.
    void createWorkingFolders() const;

private:
    QString m_folder;
};

// Creates a folder (and its parents) readable by its owner only, when it does not exist yet.
void MakeOwnerOnlyFolder(const QString &folder);
