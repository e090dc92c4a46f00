#pragma once

#include <QCoreApplication>

#include "data/Settings.h"
#include "messaging/TSMSCONFIG.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class Prompt;

struct ProjectEntry
{
    int id = 0;
    QString name;
};

struct MessageEntry
{
    int id = 0;
    int msgType = 0;
    int imageType = 0;
    QString caption; // as the open-message menus and the tree show it
};

// Projects, their messages and the persistent current selection (_SMSConfig). Database errors
// are thrown as SqlError; the in-memory selection keeps what was set before the failing step.
class ProjectStore
{
    Q_DECLARE_TR_FUNCTIONS(ProjectStore)
public:
    ProjectStore(const QSqlDatabase &db, TSMSCONFIG &config);

    static QString defaultProjectName() { return QStringLiteral("默认消息方案"); }

    // Loads the current selection; a stored message of another project is dropped.
    void LoadSMSConfig();
    // Creates the default project, current, when there is none; true when it did.
    bool ensureDefaultProject();
    // A current project that no longer exists (or none at all) gives way to the first project, so
    // nothing is ever saved under a project id without a project.
    void ensureCurrentProject(const QList<ProjectEntry> &projects);
    QList<ProjectEntry> projects() const;
    QString projectName(int id) const;

    // A new current project with no message yet; the name is trimmed of nothing and must not be empty.
    int newProject(const QString &name);
    void openProject(int id, const QString &name);
    void renameProject(int id, const QString &name);

    enum class DeleteOutcome { Refused, Cancelled, Deleted };
    // Asks first; refuses the last project. The deletes and the new selection are one transaction.
    DeleteOutcome deleteProject(int id, const QString &caption, Prompt &prompt);
    // Asks first; true when the current message stayed current (else the branch is rebuilt).
    DeleteOutcome deleteMessage(int id, Prompt &prompt, const QString &question = QString(),
                                bool *currentKept = nullptr);

    // The messages of the current project as the open-message menus list them; mode 0 lists texts only.
    QList<MessageEntry> messages(OperatingMode mode) const;
    void openMessage(int id);
    int firstMessageOf(int project) const;
    int waitingCount() const;

    static QString messageCaption(int msgType, int imageType, const QString &title, const QString &text);

private:
    // Exactly one _SMSConfig row ends marked current, naming the current project and message.
    void storeSelection(int project, int message);

    QSqlDatabase m_db;
    TSMSCONFIG &m_config;
};
