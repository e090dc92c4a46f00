// The main window's navigation tree and its projects and messages: building, opening, creating,
// renaming, deleting, and what activating a node does.
#include "app/AppInfo.h"
#include "app/MenuDispatch.h"
#include "app/NavigationTreeWidget.h"
#include "app/TfrmMain.h"
#include "data/Prompt.h"
#include "data/SqlError.h"
#include "data/TADOMain.h"
#include "messaging/TfrmSendSMS.h"
#include "ui_TfrmMain.h"

#include <QMenu>
#include <QToolButton>

void TfrmMain::ReloadInterFace_SMS()
{
    // With no menu rows the tree is left as it was rather than emptied. Otherwise it is rebuilt,
    // with the application name and version as the root caption.
    const QList<MenuRow> rows = ReadLocalMenuRows(m_data.ADOConn());
    if (rows.isEmpty())
        return;
    ui->_TreeViewSMS->load(
        BuildNavigationTree(rows, AppInfo::applicationName() + QLatin1Char(' ') + m_version));
}

void TfrmMain::ReloadInterFace_SELF(int index, const QList<MenuRow> &rows)
{
    ui->_TreeViewSMS->ReloadInterFace_SELF(index, rows);
}

int TfrmMain::GetTreeIndex() const
{
    return ui->_TreeViewSMS->GetTreeIndex();
}

void TfrmMain::LoadSMSConfig()
{
    m_store->LoadSMSConfig();
}

void TfrmMain::fillProjectMenus(const QList<ProjectEntry> &projects)
{
    // Both project menus are rebuilt from the same list so they stay alike. clear() deletes the
    // actions the menu owns, and their connections go with them.
    for (QMenu *menu : {_PopupMenuProject_SMS, _NPopupMenuProject_SMS}) {
        menu->clear();
        for (const ProjectEntry &p : projects) {
            QAction *a = menu->addAction(p.name);
            a->setData(p.id);
            a->setCheckable(true);
            a->setChecked(p.id == m_config.currentProject);
            // The id is copied into the lambda, so each entry opens its own project.
            const int id = p.id;
            connect(a, &QAction::triggered, this, [this, id] { OpenProject_SMSOnClick(id); });
        }
    }
}

void TfrmMain::checkProjectItems(int projectId)
{
    // Checks only the entries whose data equals projectId and unchecks the rest; an id that
    // matches no entry leaves all of them unchecked.
    for (QMenu *menu : {_PopupMenuProject_SMS, _NPopupMenuProject_SMS})
        for (QAction *a : menu->actions())
            a->setChecked(a->data().toInt() == projectId);
}

void TfrmMain::InitProject_SMS()
{
    // Order matters here: the default project is ensured before the list is read, and the current
    // project is settled against that list before its name is looked up. If no entry matches,
    // currentProjectName keeps its previous value.
    m_store->ensureDefaultProject();
    const QList<ProjectEntry> projects = m_store->projects();
    m_store->ensureCurrentProject(projects);
    for (const ProjectEntry &p : projects)
        if (p.id == m_config.currentProject)
            m_config.currentProjectName = p.name;
    fillProjectMenus(projects);
    ui->_TreeViewSMS->setProjects(projects, m_config.currentProject);
    // The message list is emptied here; the message window refills it through openMessagesChanged.
    ui->_TreeViewSMS->setMessages({}, 0);
    if (m_sendSMS)
        m_sendSMS->setWindowTitle(QStringLiteral("消息_") + m_config.currentProjectName);
}

void TfrmMain::OpenProject_SMSOnClick(int projectId)
{
    QString name;
    // The name comes from the popup-menu entry with this id; if there is no such entry, it stays
    // empty.
    for (QAction *a : _PopupMenuProject_SMS->actions())
        if (a->data().toInt() == projectId)
            name = a->text();
    m_store->openProject(projectId, name);
    checkProjectItems(projectId);
    ui->_TreeViewSMS->markCurrent(ui->_TreeViewSMS->nodeOfCode(NavigationCodes::Projects), projectId);
    // The message window is refreshed only after the store has switched projects.
    if (m_sendSMS) {
        m_sendSMS->setWindowTitle(name);
        m_sendSMS->ShowSMS();
        m_sendSMS->ShowOpenSMS();
        m_sendSMS->GetSendSMSList();
    }
}

void TfrmMain::openMessagesChanged(const QList<MessageEntry> &messages, int currentId)
{
    // The open-message menu and the tree's message list are both rebuilt from the list the message
    // window sends, with the current message checked.
    m_openMessageMenu->clear();
    for (const MessageEntry &m : messages) {
        QAction *a = m_openMessageMenu->addAction(m.caption);
        a->setData(m.id);
        a->setCheckable(true);
        a->setChecked(m.id == currentId);
        const int id = m.id;
        connect(a, &QAction::triggered, this, [this, id] {
            if (m_sendSMS)
                m_sendSMS->OpenSMSOnClick(id);
        });
    }
    ui->_TreeViewSMS->setMessages(messages, currentId);
}

void TfrmMain::_NewProject_SMSClick()
{
    // The current project is set to 0 while the name is asked for. It is restored when the dialog
    // is cancelled, when the name is empty, or when the store throws; in that last case the
    // SqlError is passed on after restoring.
    const int previous = m_config.currentProject;
    m_config.currentProject = 0;
    QString name = QStringLiteral("我的消息方案");
    if (!Prompt::instance().inputText(QStringLiteral("新建消息方案"), QStringLiteral("新消息方案名"), name,
                                      36)
        || name.isEmpty()) {
        m_config.currentProject = previous;
        return;
    }
    try {
        m_store->newProject(name);
    } catch (const SqlError &) {
        m_config.currentProject = previous;
        throw;
    }
    // After the project is created, the project list and menus are reloaded and the message window
    // is cleared.
    InitProject_SMS();
    if (m_sendSMS) {
        m_sendSMS->clearView();
        m_sendSMS->ShowOpenSMS();
    }
}

void TfrmMain::_TreeViewSMSChange(QTreeWidgetItem *node)
{
    // The delete button is enabled only on a project or message node, and its tooltip says which
    // of the two it will delete.
    QString hint = QStringLiteral("删除消息方案或消息");
    bool enabled = false;
    if (NavigationTreeWidget::isProjectNode(node)) {
        hint = QStringLiteral("删除消息方案");
        enabled = true;
    } else if (NavigationTreeWidget::isMessageNode(node)) {
        hint = QStringLiteral("删除消息");
        enabled = true;
    }
    ui->_DeleteProjectButton->setEnabled(enabled);
    ui->_DeleteProjectButton->setToolTip(hint);
}

void TfrmMain::_TreeViewSMSEdited(QTreeWidgetItem *node)
{
    if (!NavigationTreeWidget::isProjectNode(node))
        return;
    STRUMENU_NODE_DATA data = NavigationTreeWidget::nodeData(node);
    const QString name = node->text(0);
    // itemChanged fires for any change to the item, so a text that has not changed ends here.
    if (name == data.caption)
        return;
    // Blocks the tree's signals during the edits below, so they cannot re-enter this slot through
    // itemChanged. Example: renaming "A" to spaces restores "A".
    const QSignalBlocker block(ui->_TreeViewSMS);
    // A project keeps a name: clearing it in place restores the old one.
    if (name.trimmed().isEmpty()) {
        node->setText(0, data.caption);
        return;
    }
    // After the store renames the project, the new name is copied into the node's data, into both
    // project menus and, for the current project, into the message window's title.
    m_store->renameProject(data.code, name);
    data.caption = name;
    NavigationTreeWidget::setNodeData(node, data);
    for (QMenu *menu : {_PopupMenuProject_SMS, _NPopupMenuProject_SMS})
        for (QAction *a : menu->actions())
            if (a->data().toInt() == data.code)
                a->setText(name);
    if (data.code == m_config.currentProject && m_sendSMS)
        m_sendSMS->setWindowTitle(QStringLiteral("消息_") + name);
}

void TfrmMain::_DeleteProject_SMSClick()
{
    Prompt &prompt = Prompt::instance();
    QTreeWidgetItem *node = ui->_TreeViewSMS->currentItem();
    // With nothing selected there is only a warning.
    if (!node) {
        prompt.warning(QStringLiteral("提示"), QStringLiteral("请选择要删除的消息方案."));
        return;
    }
    const STRUMENU_NODE_DATA data = NavigationTreeWidget::nodeData(node);
    if (NavigationTreeWidget::isProjectNode(node)) {
        // Any outcome other than Deleted leaves all views unchanged.
        if (m_store->deleteProject(data.code, node->text(0), prompt) != ProjectStore::DeleteOutcome::Deleted)
            return;
        InitProject_SMS();
        if (m_sendSMS) {
            // If the current project is 0 after the reload, the message window is cleared before
            // it is refreshed.
            if (m_config.currentProject == 0)
                m_sendSMS->clearView();
            m_sendSMS->ShowSMS();
            m_sendSMS->ShowOpenSMS();
            m_sendSMS->GetSendSMSList();
        }
    } else if (NavigationTreeWidget::isMessageNode(node)) {
        bool kept = false;
        if (m_store->deleteMessage(data.code, prompt, &kept) != ProjectStore::DeleteOutcome::Deleted)
            return;
        // When deleteMessage reports kept, the project list is not rebuilt; the message window is
        // refreshed either way.
        if (!kept)
            InitProject_SMS();
        if (m_sendSMS) {
            m_sendSMS->ShowOpenSMS();
            m_sendSMS->ShowSMS();
        }
    }
}

void TfrmMain::_TreeViewSMSDblClick(QTreeWidgetItem *node)
{
    if (!NavigationTreeWidget::hasData(node))
        return;
    const STRUMENU_NODE_DATA data = NavigationTreeWidget::nodeData(node);
    // Project and message nodes are recognised by their image index and parent code. The id must
    // still be present in the project menu or in the open-message list, so a node left over from
    // an earlier state opens nothing.
    if (data.imageIndex == NavigationCodes::ImageOther || data.imageIndex == NavigationCodes::ImageCurrent) {
        const int parent = NavigationTreeWidget::parentCode(node);
        if (parent == NavigationCodes::Projects) {
            for (QAction *a : _PopupMenuProject_SMS->actions())
                if (a->data().toInt() == data.code) {
                    OpenProject_SMSOnClick(data.code);
                    break;
                }
        } else if (parent == NavigationCodes::Messages && m_sendSMS) {
            for (const MessageEntry &m : m_sendSMS->openMessages())
                if (m.id == data.code) {
                    m_sendSMS->OpenSMSOnClick(data.code);
                    break;
                }
        }
        return;
    }
    // A server node without children switches to corporate-server mode after the user confirms,
    // then requests the server login; declining the switch requests nothing.
    if (data.code == NavigationCodes::Server && node->childCount() == 0) {
        if (!m_sendSMS)
            return;
        if (m_sendSMS->mode() != OperatingMode::CorporateServer) {
            if (!Prompt::instance().question(QStringLiteral("提示"),
                                             QStringLiteral("是否切换到企业自建服务器模式?")))
                return;
            m_sendSMS->setMode(OperatingMode::CorporateServer);
        }
        emit serverLoginRequested();
        return;
    }
    // Any other node goes to OnMenuProcess with its code and caption, which ignores an empty
    // caption.
    OnMenuProcess(data.code, data.caption);
}
