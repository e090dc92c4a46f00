#pragma once

#include <QCoreApplication>

#include "data/AppPaths.h"
#include "data/Settings.h"

#include <QSqlDatabase>
#include <QString>

class Prompt;
class UnsavedMessage;

// What the start-up and close sequence decide, without the windows that show it.
class StartupLogic
{
    Q_DECLARE_TR_FUNCTIONS(StartupLogic)
public:
    StartupLogic(const QSqlDatabase &db, const AppPaths &paths);

    enum class DeferredStep { None, ServerLogin, PasswordCheck };

    OperatingMode operatingMode() const;
    bool serverMode() const { return operatingMode() == OperatingMode::CorporateServer; }
    // What the main window's start-up timer opens.
    DeferredStep deferredStep() const;

    struct Tips
    {
        QString caption; // the first line
        QString hint; // the following lines joined, "<BR>" as line breaks
    };
    // Empty when the tips file is missing or unreadable.
    Tips readTips() const;
    QString tipsAddress() const;

    // The close request: false when the user cancels. Otherwise the orphaned per-recipient
    // content is removed (an error there is logged, the program still ends).
    bool closeRequested(Prompt &prompt, UnsavedMessage *unsaved);
    void removeOrphanedContent();

private:
    QSqlDatabase m_db;
    AppPaths m_paths;
};
