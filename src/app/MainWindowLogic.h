#pragma once

#include "app/NavigationTree.h"
#include "data/AppPaths.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QUrl>

class Prompt;

// What the main window's own commands decide (addresses, the updater, the picture cache, the
// server configuration manager), without the window.
class MainWindowLogic
{
    Q_DECLARE_TR_FUNCTIONS(MainWindowLogic)
public:
    MainWindowLogic(const QSqlDatabase &db, const AppPaths &paths);

    QList<MenuRow> menuRows() const;
    // The configured address of setting settingNo; an empty URL after telling the user when none.
    QUrl address(int settingNo, const QString &what, Prompt &prompt) const;
    // The updater to start, after the user agreed; empty when none is configured or the user declined.
    // Only a program in the application folder is started, whatever the setting names.
    QString upgradeProgram(Prompt &prompt) const;
    // Whether the address of settingNo, or the updater, is set (its commands are hidden otherwise).
    bool hasAddress(int settingNo) const;
    bool hasUpgradeProgram() const;
    // Deletes the cached picture links of news pictures; asks first. True when cleared.
    bool clearPictureCache(Prompt &prompt) const;
    // False, after explaining it, when no server program is found from Corvane's own folder
    // (beside it, in its build tree, or installed by the tolvserver package).
    bool checkServerProgram(Prompt &prompt,
                            const QString &programFolder = QCoreApplication::applicationDirPath()) const;

private:
    QString setting(int nm) const;

    QSqlDatabase m_db;
    AppPaths m_paths;
};
