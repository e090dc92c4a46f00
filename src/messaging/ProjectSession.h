#pragma once

#include <memory>

#include "data/Settings.h"
#include "messaging/MessageContent.h"
#include "messaging/ProjectStore.h"
#include "messaging/RecipientListModel.h"
#include "messaging/TSMSCONFIG.h"

#include <QCoreApplication>
#include <QObject>
#include <QSqlDatabase>

class Prompt;

// The one owner of the current project, its messages, its current message and the operating
// mode. Windows (main window, navigation tree, project view) and later the send engine observe
// its signals instead of refreshing one another. A run in progress is a state of the session:
// while it runs, nothing that would change the project under it is allowed.
class RecipientCommands;
class ProjectSession : public QObject
{
    Q_OBJECT
public:
    explicit ProjectSession(const QSqlDatabase &db, QObject *parent = nullptr);
    ~ProjectSession() override;

    // The commands of the recipient lists (made on first use).
    RecipientCommands &recipients();
    QSqlDatabase database() const { return m_db; }

    // Loads the stored selection, makes sure a project exists and is current, and announces it all.
    void load();

    const TSMSCONFIG &config() const { return m_config; }
    TSMSCONFIG &config() { return m_config; }
    int currentProject() const { return m_config.currentProject; }
    QString currentProjectName() const { return m_config.currentProjectName; }
    int currentMessageId() const { return m_config.currentMessage; }
    const QList<ProjectEntry> &projects() const { return m_projects; }
    const QList<MessageEntry> &messages() const { return m_messages; }
    const MessageFields &currentMessage() const { return m_content; }
    // The pending and the sent list of the current project.
    RecipientListModel *pendingModel() { return &m_pending; }
    RecipientListModel *sentModel() { return &m_sent; }
    int waitingCount() const { return m_pending.rowCount(); }
    int totalCount() const { return m_pending.rowCount() + m_sent.rowCount(); }
    bool hasProject(int id) const;
    bool hasMessage(int id) const;

    OperatingMode mode() const { return m_mode; }
    // Stores setting 71 and announces the mode; the message list follows it (mode 0: texts only).
    void setMode(OperatingMode mode);

    bool isRunning() const { return m_running; }
    void setRunning(bool running);
    // False, after telling the user, while a run is in progress.
    bool checkIdle(Prompt &prompt) const;

    // The commands; each asks what it must through prompt and is refused while a run is in progress.
    // On a database error the selection stays as it was and the error is thrown.
    bool newProject(Prompt &prompt);
    bool openProject(int id, Prompt &prompt);
    // An empty name is refused (false): the project keeps its old one.
    bool renameProject(int id, const QString &name);
    bool deleteProject(int id, Prompt &prompt);
    // question: what the user is asked first (the tree and the editor ask differently).
    bool deleteMessage(int id, Prompt &prompt, const QString &question = QString());
    void openMessage(int id);
    // A new message is being written: none is current until it is saved.
    void beginNewMessage();
    // A saved message becomes the current one; the menus and the tree follow.
    void messageSaved(int id);
    // Makes a message current again after an edit was left (0 or a deleted one: none).
    void restoreMessage(int id);
    // Reloads what the recipient lists count (after a guide or a send changed them).
    void reloadRecipients();

signals:
    void projectsChanged();
    // The current project changed (opened, created, deleted, renamed).
    void currentProjectChanged();
    void messagesChanged();
    void currentMessageChanged();
    void recipientsChanged();
    void modeChanged(OperatingMode mode);
    void runningChanged(bool running);

private:
    void applyModeToApplication();
    // Everything from the database, then every signal: after load, a new or a deleted project.
    void reloadAll();
    QString projectName(int id) const;
    void reloadProjects();
    void reloadMessages();
    void reloadContent();
    void announceAll();

    QSqlDatabase m_db;
    std::unique_ptr<RecipientCommands> m_recipients;
    TSMSCONFIG m_config;
    ProjectStore m_store;
    QList<ProjectEntry> m_projects;
    QList<MessageEntry> m_messages;
    MessageFields m_content;
    OperatingMode m_mode = OperatingMode::WeCom;
    RecipientListModel m_pending;
    RecipientListModel m_sent;
    bool m_running = false;
};
