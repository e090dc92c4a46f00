// The main window's navigation tree and its projects and messages: what the session announces is
// shown in the tree and the menus; what the user does there goes to the session.
#include "app/AppInfo.h"
#include "app/MenuDispatch.h"
#include "app/UnsavedMessage.h"
#include "app/ui/NavigationTreeWidget.h"
#include "app/ui/TfrmMain.h"
#include "contacts/ui/ContactTreePanel.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/MessageEditor.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "ui_TfrmMain.h"

#include <QMenu>
#include <QToolButton>

// Holds a possibly null view; each method below checks it, so without a view nothing counts as
// unsaved and save or discard does nothing.
EditorUnsaved::EditorUnsaved(TfrmSendSMS *view)
    : m_view(view)
{
}

bool EditorUnsaved::hasUnsavedMessage() const
{
    // True only when all three hold: there is a view, its editor is in editing mode, and the
    // editor reports changes.
    return m_view && m_view->editor().isEditing() && m_view->editor().modified();
}

void EditorUnsaved::saveMessage()
{
    if (m_view)
        m_view->editor().save();
}

void EditorUnsaved::discardChanges()
{
    // Only clears the modified flag and does not revert the editor's text; afterwards
    // hasUnsavedMessage() returns false until the editor is changed again.
    if (m_view)
        m_view->editor().setModified(false);
}

// Every step is tied to `editing`, so a call with true locks the window into message editing and a
// call with false undoes each step. While editing, project commands and the listed new/delete
// actions are disabled, the SMS menu panel and the open-message menu are hidden, and the edit
// action turns into the save action.
void TfrmMain::messageEditingChanged(bool editing)
{
    // Only actions registered in the Project command group are touched; the other groups keep
    // their state.
    for (const auto &[group, a] : std::as_const(m_groups))
        if (group == CommandGroup::Project)
            a->setEnabled(!editing);
    ui->_MenuPanelSMS->setVisible(!editing);
    // Actions are looked up by object name, and a name with no matching action is skipped rather
    // than failing.
    for (const char *name :
         {"actNewText", "actNewNews", "actNewArticle", "actNewImage", "actNewFile", "actDeleteMessage"})
        if (QAction *a = action(QString::fromLatin1(name)))
            a->setEnabled(!editing);
    m_openMessageMenu->menuAction()->setVisible(!editing);
    if (QAction *edit = action(QStringLiteral("actEditMessage")))
        edit->setText(editing ? tr("保存消息内容") : tr("编辑消息"));
    if (QAction *del = action(QStringLiteral("actDeleteMessage")))
        del->setVisible(!editing);
}

// With reload false, the contact model is cleared only when the corp changed; for example, (false,
// true) just empties the list and (false, false) does nothing. With reload true, the contacts page
// is brought forward, the model is emptied and a fresh fetch starts.
void TfrmMain::reloadContacts(bool reload, bool corpChanged)
{
    if (!reload) {
        if (corpChanged)
            m_contacts->model()->clear();
        return;
    }
    ui->_MenuPanelSMS->setCurrentWidget(ui->_PageContacts);
    m_contacts->model()->clear();
    m_contacts->_refreshwxuserClick();
}

void TfrmMain::ReloadInterFace_SMS()
{
    const QList<MenuRow> rows = m_windowLogic.menuRows();
    // With no rows, the tree keeps what it shows instead of being replaced by an empty one.
    if (rows.isEmpty())
        return;
    // The root caption is the application name and m_version joined by one space.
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

// Both project popup menus are rebuilt from the session's list, with one checkable action per
// project that carries the project id and is checked when it is the current one; the tree then
// gets the same list.
void TfrmMain::projectsChanged()
{
    const QList<ProjectEntry> &projects = m_session->projects();
    const int current = m_session->currentProject();
    for (QMenu *menu : {_PopupMenuProject_SMS, _NPopupMenuProject_SMS}) {
        // Clearing first means a project the session no longer lists leaves no entry behind.
        menu->clear();
        for (const ProjectEntry &p : projects) {
            QAction *a = menu->addAction(p.name);
            a->setData(p.id);
            a->setCheckable(true);
            a->setChecked(p.id == current);
            // The id is copied into the lambda, so each entry opens the project it was built for,
            // whatever the menu holds later.
            const int id = p.id;
            connect(a, &QAction::triggered, this, Guarded([this, id] { OpenProject_SMSOnClick(id); }));
        }
    }
    // The tree's signals are blocked while it is refilled, so the refill raises none of its
    // selection or edit signals.
    const QSignalBlocker block(ui->_TreeViewSMS);
    ui->_TreeViewSMS->setProjects(projects, current);
}

// Rebuilds nothing: only the check marks follow the new current id, compared with each action's
// stored id, and the tree marks the matching child of its Projects node.
void TfrmMain::currentProjectChanged()
{
    const int current = m_session->currentProject();
    for (QMenu *menu : {_PopupMenuProject_SMS, _NPopupMenuProject_SMS})
        for (QAction *a : menu->actions())
            a->setChecked(a->data().toInt() == current);
    {
        const QSignalBlocker block(ui->_TreeViewSMS);
        ui->_TreeViewSMS->markCurrent(ui->_TreeViewSMS->nodeOfCode(NavigationCodes::Projects), current);
    }
    // The send window's title carries the current project's name, so it is updated here too when
    // that window exists.
    if (m_sendSMS)
        m_sendSMS->setWindowTitle(tr("消息_") + m_session->currentProjectName());
}

// Works like projectsChanged but for the one open-message menu; choosing an entry opens that
// message in the session and then shows the project view.
void TfrmMain::messagesChanged()
{
    const QList<MessageEntry> &messages = m_session->messages();
    const int current = m_session->currentMessageId();
    m_openMessageMenu->clear();
    for (const MessageEntry &m : messages) {
        QAction *a = m_openMessageMenu->addAction(m.caption);
        a->setData(m.id);
        a->setCheckable(true);
        a->setChecked(m.id == current);
        const int id = m.id;
        connect(a, &QAction::triggered, this, Guarded([this, id] {
                    m_session->openMessage(id);
                    showProjectView();
                }));
    }
    const QSignalBlocker block(ui->_TreeViewSMS);
    ui->_TreeViewSMS->setMessages(messages, current);
}

void TfrmMain::OpenProject_SMSOnClick(int projectId)
{
    // The view switches only when the session reports the project as opened; a declined prompt or
    // a failed open leaves the current view as it is.
    if (m_session->openProject(projectId, Prompt::instance()))
        showProjectView();
}

void TfrmMain::_NewProject_SMSClick()
{
    if (m_session->newProject(Prompt::instance()))
        showProjectView();
}

// The delete button is enabled only on a project node or a message node, and its tooltip names
// which of the two would be deleted; any other node gets a disabled button and the combined hint.
void TfrmMain::_TreeViewSMSChange(QTreeWidgetItem *node)
{
    QString hint = tr("删除消息方案或消息");
    bool enabled = false;
    if (NavigationTreeWidget::isProjectNode(node)) {
        hint = tr("删除消息方案");
        enabled = true;
    } else if (NavigationTreeWidget::isMessageNode(node)) {
        hint = tr("删除消息");
        enabled = true;
    }
    ui->_DeleteProjectButton->setEnabled(enabled);
    ui->_DeleteProjectButton->setToolTip(hint);
}

void TfrmMain::_TreeViewSMSEdited(QTreeWidgetItem *node)
{
    // Only project nodes are renamed; an unchanged caption returns early, so no store is
    // attempted.
    if (!NavigationTreeWidget::isProjectNode(node))
        return;
    const STRUMENU_NODE_DATA data = NavigationTreeWidget::nodeData(node);
    const QString name = node->text(0);
    if (name == data.caption)
        return;
    bool renamed = false;
    // A project keeps a name: clearing it in place (or a failed store) restores the old one.
    RunGuarded([&] { renamed = m_session->renameProject(data.code, name); });
    // The old caption is put back with the tree's signals blocked, so the restore does not arrive
    // here again as a new edit.
    if (!renamed) {
        const QSignalBlocker block(ui->_TreeViewSMS);
        node->setText(0, data.caption);
    }
}

void TfrmMain::_DeleteProject_SMSClick()
{
    Prompt &prompt = Prompt::instance();
    QTreeWidgetItem *node = ui->_TreeViewSMS->currentItem();
    // With no selection the user is warned; a selected node that is neither a project nor a
    // message is ignored without a message.
    if (!node) {
        prompt.warning(tr("提示"), tr("请选择要删除的消息方案."));
        return;
    }
    const STRUMENU_NODE_DATA data = NavigationTreeWidget::nodeData(node);
    if (NavigationTreeWidget::isProjectNode(node))
        m_session->deleteProject(data.code, prompt);
    else if (NavigationTreeWidget::isMessageNode(node))
        m_session->deleteMessage(data.code, prompt);
}

void TfrmMain::_TreeViewSMSDblClick(QTreeWidgetItem *node)
{
    // Nodes without attached data, such as plain group headers, are ignored.
    if (!NavigationTreeWidget::hasData(node))
        return;
    const STRUMENU_NODE_DATA data = NavigationTreeWidget::nodeData(node);
    // Either list image marks an entry of a list. Under Projects it opens that project; under
    // Messages it opens the message only while the session still has it. Any other parent does
    // nothing, and none of these cases falls through to the menu dispatch.
    if (data.imageIndex == NavigationCodes::ImageOther || data.imageIndex == NavigationCodes::ImageCurrent) {
        const int parent = NavigationTreeWidget::parentCode(node);
        if (parent == NavigationCodes::Projects) {
            OpenProject_SMSOnClick(data.code);
        } else if (parent == NavigationCodes::Messages && m_session->hasMessage(data.code)) {
            m_session->openMessage(data.code);
            showProjectView();
        }
        return;
    }
    // Only the childless server node asks for a login; once it has children it falls through to
    // OnMenuProcess like any other command node.
    if (data.code == NavigationCodes::Server && node->childCount() == 0) {
        if (m_session->mode() != OperatingMode::CorporateServer) {
            // Declining the switch to corporate-server mode cancels the login request, and the
            // mode stays as it was.
            if (!Prompt::instance().question(tr("提示"), tr("是否切换到企业自建服务器模式?")))
                return;
            m_session->setMode(OperatingMode::CorporateServer);
        }
        emit serverLoginRequested();
        return;
    }
    OnMenuProcess(data.code, data.caption);
}
