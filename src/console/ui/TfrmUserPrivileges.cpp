/*
 * Turns the generic grid window into a privilege editor: a user list replaces the left panel, and
 * the grid shows functions for the current user, which can be checked and granted or revoked in
 * bulk. reloadUsers fetches the users into m_users in the same order as the list's rows, so a row
 * index finds its user. It restores the previous selection and then calls userChosen, which
 * retitles the panel, enables the grant controls only for non-admin users and searches again.
 * beforeLoad passes the current user's uniqid to the PrivilegeGrid. Adding, editing and deleting
 * users go through TfrmEditData_User or remote calls and end with a reload.
 */
#include "console/ui/TfrmUserPrivileges.h"

#include "console/RemoteHelpers.h"
#include "console/ui/TfrmEditData_User.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmUserPrivileges::TfrmUserPrivileges(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<PrivilegeGrid>(), parent)
{
    setObjectName(QStringLiteral("TfrmUserPrivileges"));
    setWindowTitle(tr("权限管理"));

    // The users take the place of the kind tree.
    auto *users = new QGroupBox(tr("用户列表"), this);
    users->setObjectName(QStringLiteral("_PanelUsers"));
    auto *usersLayout = new QVBoxLayout(users);
    auto *userTools = new QToolBar(users);
    userTools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    userTools->setIconSize(QSize(20, 20));
    // Each user tool gets a stock icon, an object name and a Guarded handler; these actions live
    // only in the group's tool bar.
    const auto addUserTool = [this, userTools](const char *name, QStyle::StandardPixmap icon,
                                               const QString &caption, std::function<void()> fn) {
        QAction *a = userTools->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, Guarded(std::move(fn)));
    };
    addUserTool("_NewUser", QStyle::SP_FileIcon, tr("添加"), [this] { newUser(); });
    addUserTool("_EditUser", QStyle::SP_FileDialogDetailedView, tr("编辑"), [this] { editUser(); });
    addUserTool("_DeleteUser", QStyle::SP_TrashIcon, tr("删除"), [this] { deleteUser(); });
    addUserTool("_RefreshUsers", QStyle::SP_BrowserReload, tr("刷新"), [this] { reloadUsers(); });
    usersLayout->addWidget(userTools);
    _ListViewUser = new QTreeWidget(users);
    _ListViewUser->setObjectName(QStringLiteral("_ListViewUser"));
    _ListViewUser->setRootIsDecorated(false);
    _ListViewUser->setHeaderLabels({tr("NO"), tr("用户ID"), tr("用户名称")});
    _ListViewUser->setColumnWidth(0, 44);
    _ListViewUser->setColumnWidth(1, 100);
    // Extended selection lets several users be chosen for deleteUser; the other commands use only
    // the current item.
    _ListViewUser->setSelectionMode(QAbstractItemView::ExtendedSelection);
    usersLayout->addWidget(_ListViewUser, 1);
    connect(_ListViewUser, &QTreeWidget::currentItemChanged, this, Guarded([this] { userChosen(); }));
    connect(_ListViewUser, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { editUser(); }));
    // The users box takes the hidden left panel's place as the splitter's first pane, and the
    // sizes give it 330, the hidden panel 0 and the grid 670. If no such panel with a splitter
    // parent is found, the box is not inserted.
    if (QWidget *left = findChild<QWidget *>(QStringLiteral("_PanelLeft"))) {
        left->hide();
        if (auto *split = qobject_cast<QSplitter *>(left->parentWidget())) {
            split->insertWidget(0, users);
            split->setSizes({330, 0, 670});
        }
    }

    // The function list has no search: its bar carries the panel's title.
    _fields->hide();
    _Keyword->hide();
    if (auto *search = findChild<QWidget *>(QStringLiteral("btnSearch")))
        search->hide();
    m_title = new QLabel(tr("权限列表:"), this);
    m_title->setObjectName(QStringLiteral("_PanelRightTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    // Stretch 1 lets the title fill the space the hidden search fields leave.
    searchBar()->insertWidget(0, m_title, 1);
    _check->setText(tr("勾选全部"));

    QAction *grant = toolBar()->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("授权"));
    grant->setObjectName(QStringLiteral("_Grant"));
    connect(grant, &QAction::triggered, this, Guarded([this] { setGranted(true); }));
    QAction *revoke =
        toolBar()->addAction(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("取消授权"));
    revoke->setObjectName(QStringLiteral("_Revoke"));
    connect(revoke, &QAction::triggered, this, Guarded([this] { setGranted(false); }));
    // Kept so userChosen can enable or disable them. The menu's grant and revoke entries below are
    // separate actions that stay enabled, which is why setGranted checks the user itself.
    m_grantActions = {grant, revoke};
    addRefreshButton();
    addExitAction();
    QMenu *operations = menuBar()->addMenu(tr("操作(&T)"));
    operations->addAction(tr("添加用户(&N)"), this, Guarded([this] { newUser(); }));
    operations->addAction(tr("编辑用户(&E)"), this, Guarded([this] { editUser(); }));
    operations->addAction(tr("删除用户(&D)"), this, Guarded([this] { deleteUser(); }));
    operations->addSeparator();
    operations->addAction(tr("授权"), this, Guarded([this] { setGranted(true); }));
    operations->addAction(tr("取消授权"), this, Guarded([this] { setGranted(false); }));
    operations->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    operations->addSeparator();
    operations->addAction(tr("退出(&X)"), this, [this] { close(); });
    resize(1000, 560);
}

PrivilegeGrid &TfrmUserPrivileges::grid() const
{
    // The downcast relies on the source being the PrivilegeGrid passed to the base constructor.
    return static_cast<PrivilegeGrid &>(model()->source());
}

void TfrmUserPrivileges::showEvent(QShowEvent *event)
{
    // Users are reloaded before the base class handles the show.
    RunGuarded([this] { reloadUsers(); });
    ConsoleGridWindow::showEvent(event);
}

void TfrmUserPrivileges::beforeLoad()
{
    const ConsoleUser *user = currentUser();
    // -1 stands for no current user.
    grid().setUser(user ? user->uniqid : -1);
}

const ConsoleUser *TfrmUserPrivileges::currentUser() const
{
    const QTreeWidgetItem *item = _ListViewUser->currentItem();
    if (!item)
        return nullptr;
    // The const_cast is needed only because indexOfTopLevelItem takes a non-const item. The bounds
    // check turns a row with no matching entry in m_users into null.
    const int index = _ListViewUser->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item));
    return index >= 0 && index < m_users.size() ? &m_users[index] : nullptr;
}

void TfrmUserPrivileges::reloadUsers()
{
    // The list and m_users are both rebuilt, so the previous user is remembered by uniqid, or 0
    // with none.
    const qint64 chosen = currentUser() ? currentUser()->uniqid : 0;
    m_users = PrivilegeGrid::users();
    // Signals stay blocked until the method returns, including during the setCurrentItem below, so
    // currentItemChanged does not fire while rebuilding. userChosen is called once by hand at the
    // end instead.
    const QSignalBlocker quiet(_ListViewUser);
    _ListViewUser->clear();
    QTreeWidgetItem *select = nullptr;
    for (int i = 0; i < m_users.size(); ++i) {
        const ConsoleUser &u = m_users[i];
        auto *item = new QTreeWidgetItem(_ListViewUser, {QString::number(i + 1), u.userId, u.name});
        item->setIcon(0,
                      style()->standardIcon(u.isAdmin()     ? QStyle::SP_ComputerIcon
                                                : u.enabled ? QStyle::SP_DialogYesButton
                                                            : QStyle::SP_DialogNoButton));
        if (!u.enabled)
            for (int c = 0; c < 3; ++c)
                item->setForeground(c, Qt::gray);
        // The first row is the fallback, but a later row with the remembered uniqid replaces it.
        // For example, with users 3 and 7 and 7 chosen, item 0 is taken first and item 1 wins.
        if (u.uniqid == chosen || (!select && i == 0))
            select = item;
    }
    if (select)
        _ListViewUser->setCurrentItem(select);
    userChosen();
}

void TfrmUserPrivileges::userChosen()
{
    const ConsoleUser *user = currentUser();
    const int number = user ? _ListViewUser->indexOfTopLevelItem(_ListViewUser->currentItem()) + 1 : 0;
    // The row number is 1-based, e.g. the second user with ID abc gives the title 权限列表: [2]abc.
    m_title->setText(user ? tr("权限列表: [%1]%2").arg(number).arg(user->userId) : tr("权限列表:"));
    // ADMIN holds every function by being ADMIN: nothing to grant or revoke.
    const bool editable = user && !user->isAdmin();
    for (QAction *a : m_grantActions)
        a->setEnabled(editable);
    listView()->setEnabled(editable);
    _check->setEnabled(editable);
    // The grid is re-queried only while the window is visible.
    if (isVisible())
        search();
}

void TfrmUserPrivileges::newUser()
{
    // Id 0 opens the user dialog for a new user.
    TfrmEditData_User dialog(0, this);
    dialog.setWindowTitle(tr("添加") + tr("用户"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Clearing m_users makes currentUser null, so reloadUsers falls back to the first row. The
    // loop then moves to the row whose user ID column matches the new user; with duplicates the
    // last match wins. This setCurrentItem is not blocked, so userChosen runs again.
    m_users.clear();
    reloadUsers();
    for (int i = 0; i < _ListViewUser->topLevelItemCount(); ++i)
        if (_ListViewUser->topLevelItem(i)->text(1) == dialog.userId())
            _ListViewUser->setCurrentItem(_ListViewUser->topLevelItem(i));
}

void TfrmUserPrivileges::editUser()
{
    const ConsoleUser *user = currentUser();
    if (!user) {
        Prompt::instance().warning(tr("提示"), tr("请选择要编辑的用户."));
        return;
    }
    // Accepting reloads, and the uniqid kept by reloadUsers keeps the edited user selected.
    TfrmEditData_User dialog(user->uniqid, this);
    dialog.setWindowTitle(tr("编辑用户") + QStringLiteral(" - ") + user->name);
    if (dialog.exec() == QDialog::Accepted)
        reloadUsers();
}

void TfrmUserPrivileges::deleteUser()
{
    QStringList ids;
    bool admin = false;
    for (QTreeWidgetItem *item : _ListViewUser->selectedItems()) {
        // value() rather than [] gives a default-constructed user for an index outside m_users.
        // Admins never enter ids, and users with an empty ID are skipped.
        const ConsoleUser &u = m_users.value(_ListViewUser->indexOfTopLevelItem(item));
        if (u.isAdmin())
            admin = true;
        else if (!u.userId.isEmpty())
            ids << u.userId;
    }
    // There are three outcomes: nothing usable selected, only admins selected (refused), or some
    // deletable users, in which case any admins among them are silently left out.
    if (ids.isEmpty() && !admin) {
        Prompt::instance().warning(tr("提示"), tr("请选中要删除的用户."));
        return;
    }
    if (ids.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("无权删除系统管理员."));
        return;
    }
    if (!Prompt::instance().question(tr("提示"), tr("是否要删除选中用户? ")))
        return;
    int deleted = 0;
    // deleted grows after each remote_delete_user call returns, so the message counts the calls
    // that completed.
    runBusy([&] {
        for (const QString &id : ids) {
            remote_delete_user(id);
            ++deleted;
        }
    });
    Prompt::instance().information(tr("提示"), tr("删除完成，请确认. 成功删除 %1 个用户.").arg(deleted));
    reloadUsers();
}

void TfrmUserPrivileges::setGranted(bool grant)
{
    const ConsoleUser *user = currentUser();
    // The method returns silently for no user or an admin, since the menu entries reach here even
    // when the tool bar's actions are disabled.
    if (!user || user->isAdmin())
        return;
    const QList<qint64> checked = model()->checkedIds();
    if (checked.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请勾选要处理的项."));
        return;
    }
    const QString caption = grant ? tr("授权") : tr("取消授权");
    if (!Prompt::instance().question(tr("提示"), tr("是否要%1勾选的项?").arg(caption)))
        return;
    QList<int> codes;
    // Checked row ids are sent to the server as int function codes.
    for (qint64 id : checked)
        codes << int(id);
    // Copied before runBusy so the call holds no pointer into m_users.
    const QString userId = user->userId;
    // A false result from runBusy ends here with no message.
    if (!runBusy([&] { remote_set_privileges(userId, codes, grant); }))
        return;
    Prompt::instance().information(tr("提示"),
                                   tr("完成%1，请确认. 成功处理 %2 项.").arg(caption).arg(codes.size()));
    refreshAll();
}
