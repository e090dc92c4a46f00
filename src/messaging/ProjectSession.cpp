/*
 * Holds the state of the open project: the operating mode, the project and message lists, the
 * current message's fields and the pending and sent recipient lists, all read through the store
 * and the database. Each command changes the store first, then reloads only the cached lists it
 * touched and emits the matching change signals for the views. While a send runs, commands that
 * would change the project, its messages or the mode are refused through checkIdle or ignored by
 * setMode.
 */
#include "messaging/ProjectSession.h"

#include "messaging/RecipientCommands.h"
#include "wecom/ApiAddress.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include "data/Prompt.h"
#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

ProjectSession::ProjectSession(const QSqlDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_store(db, m_config)
    , m_pending(db, RecipientListModel::Kind::Pending)
    , m_sent(db, RecipientListModel::Kind::Sent)
{
}

ProjectSession::~ProjectSession() = default;

// The recipient commands are built on first use and share this session for the rest of its life.
RecipientCommands &ProjectSession::recipients()
{
    if (!m_recipients)
        m_recipients = std::make_unique<RecipientCommands>(*this);
    return *m_recipients;
}

// The mode is read and applied before the config and projects load, and a default and a current
// project are ensured before reloadAll reads them.
void ProjectSession::load()
{
    {
        QSqlQuery q(m_db);
        m_mode = GetOperatingMode(q);
    }
    applyModeToApplication();
    m_store.LoadSMSConfig();
    m_store.ensureDefaultProject();
    m_store.ensureCurrentProject(m_store.projects());
    reloadAll();
    // The views built before the load show the stored mode, not the default one.
    emit modeChanged(m_mode);
}

// Projects are reloaded first because the current project's name is looked up in that list. The
// recipient lists load without their own signal; announceAll then emits all five change signals.
void ProjectSession::reloadAll()
{
    reloadProjects();
    m_config.currentProjectName = projectName(m_config.currentProject);
    reloadMessages();
    reloadContent();
    LoadRecipientLists(m_db, m_config.currentProject, m_pending, m_sent);
    announceAll();
}

QString ProjectSession::projectName(int id) const
{
    for (const ProjectEntry &p : m_projects)
        if (p.id == id)
            return p.name;
    return QString();
}

bool ProjectSession::hasProject(int id) const
{
    return std::any_of(m_projects.cbegin(), m_projects.cend(),
                       [id](const ProjectEntry &p) { return p.id == id; });
}

bool ProjectSession::hasMessage(int id) const
{
    return std::any_of(m_messages.cbegin(), m_messages.cend(),
                       [id](const MessageEntry &m) { return m.id == id; });
}

void ProjectSession::announceAll()
{
    emit projectsChanged();
    emit currentProjectChanged();
    emit messagesChanged();
    emit currentMessageChanged();
    emit recipientsChanged();
}

void ProjectSession::reloadProjects()
{
    m_projects = m_store.projects();
}

void ProjectSession::reloadMessages()
{
    m_messages = m_store.messages(m_mode);
}

void ProjectSession::reloadContent()
{
    m_content = LoadMessage(m_db, m_config.currentProject, m_config.currentMessage);
}

void ProjectSession::reloadRecipients()
{
    LoadRecipientLists(m_db, m_config.currentProject, m_pending, m_sent);
    emit recipientsChanged();
}

// During a run only a switch to another mode is ignored; the same mode is stored again. The
// message list is reloaded because it is filtered by mode.
void ProjectSession::setMode(OperatingMode mode)
{
    if (m_running && mode != m_mode)
        return; // a run keeps the mode it started in
    QSqlQuery q(m_db);
    SetParameter(q, SettingNo::OperatingMode, QString::number(int(mode)));
    m_mode = mode;
    applyModeToApplication();
    emit modeChanged(mode);
    reloadMessages();
    emit messagesChanged();
}

void ProjectSession::applyModeToApplication()
{
    // The WeCom mode works with the local application; the others start with none in memory
    // (the server's is read at its login).
    TWXCORPData &c = CurrentCorp();
    c.ServerMode = m_mode == OperatingMode::CorporateServer;
    if (m_mode == OperatingMode::WeCom) {
        QSqlQuery q(m_db);
        LoadCorpLocal(q);
        TokenService::instance().setSettingsSide(std::make_shared<LocalCorpSettings>());
    } else {
        ClearCorpOnDisconnect();
        QSqlQuery q(m_db);
        c.ApiBase = WeComApiBase(q);
        ApplyApiCaFile(q);
    }
    // The token service adopts the current settings after either branch, so it follows every mode
    // change.
    TokenService::instance().adoptCurrent();
}

void ProjectSession::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged(running);
}

bool ProjectSession::checkIdle(Prompt &prompt) const
{
    if (!m_running)
        return true;
    prompt.warning(tr("提示"), tr("正在发送消息,请先停止发送."));
    return false;
}

// A cancelled dialog or an empty name returns false without creating anything.
bool ProjectSession::newProject(Prompt &prompt)
{
    if (!checkIdle(prompt))
        return false;
    QString name = tr("我的消息方案");
    if (!prompt.inputText(tr("新建消息方案"), tr("新消息方案名"), name, 36) || name.isEmpty())
        return false;
    m_store.newProject(name);
    reloadAll();
    return true;
}

// An unknown id returns false before the idle check, so no warning is shown. The project list is
// left as it is; only data that depends on the project is reloaded.
bool ProjectSession::openProject(int id, Prompt &prompt)
{
    if (!hasProject(id))
        return false;
    if (!checkIdle(prompt))
        return false;
    m_store.openProject(id, projectName(id));
    reloadMessages();
    reloadContent();
    reloadRecipients();
    emit currentProjectChanged();
    emit messagesChanged();
    emit currentMessageChanged();
    return true;
}

// The cached list is updated in place instead of being read again, and the current-project signal
// fires only when the renamed project is the open one.
bool ProjectSession::renameProject(int id, const QString &name)
{
    if (name.trimmed().isEmpty() || !hasProject(id))
        return false;
    m_store.renameProject(id, name);
    for (ProjectEntry &p : m_projects)
        if (p.id == id)
            p.name = name;
    emit projectsChanged();
    if (id == m_config.currentProject)
        emit currentProjectChanged();
    return true;
}

bool ProjectSession::deleteProject(int id, Prompt &prompt)
{
    if (!checkIdle(prompt))
        return false;
    // The store asks for confirmation; any outcome other than Deleted leaves every cached list
    // unchanged.
    if (m_store.deleteProject(id, projectName(id), prompt) != ProjectStore::DeleteOutcome::Deleted)
        return false;
    reloadAll();
    return true;
}

bool ProjectSession::deleteMessage(int id, Prompt &prompt, const QString &question)
{
    if (!checkIdle(prompt))
        return false;
    if (m_store.deleteMessage(id, prompt, question) != ProjectStore::DeleteOutcome::Deleted)
        return false;
    reloadMessages();
    reloadContent();
    emit messagesChanged();
    emit currentMessageChanged();
    return true;
}

void ProjectSession::openMessage(int id)
{
    if (!hasMessage(id))
        return;
    m_store.openMessage(id);
    reloadContent();
    emit messagesChanged();
    emit currentMessageChanged();
}

// Nothing is written; the current message is cleared to defaults in memory until the editor saves.
void ProjectSession::beginNewMessage()
{
    m_config.currentMessage = 0;
    m_content = MessageFields();
    emit messagesChanged();
}

void ProjectSession::messageSaved(int id)
{
    m_config.currentMessage = id;
    reloadMessages();
    reloadContent();
    emit messagesChanged();
    emit currentMessageChanged();
}

// An id that is no longer listed, 0 included, makes the store open message 0, so no message is
// current.
void ProjectSession::restoreMessage(int id)
{
    if (hasMessage(id)) {
        openMessage(id);
        return;
    }
    m_store.openMessage(0);
    reloadContent();
    emit messagesChanged();
    emit currentMessageChanged();
}
