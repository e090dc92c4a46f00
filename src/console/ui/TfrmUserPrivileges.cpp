#include "console/ui/TfrmUserPrivileges.h"

#include "console/RemoteHelpers.h"
#include "console/UserGrid.h"
#include "console/ui/TfrmEditData_User.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

TfrmUserPrivileges::TfrmUserPrivileges(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<UserGrid>(), parent)
{
    setObjectName(QStringLiteral("TfrmUserPrivileges"));
    setWindowTitle(tr("权限管理"));
    // Users have no kinds to filter by: the tree's panel has nothing to offer.
    if (QWidget *left = findChild<QWidget *>(QStringLiteral("_PanelLeft")))
        left->hide();
    const auto add = [this](const QString &name, QStyle::StandardPixmap icon, const QString &caption,
                            std::function<void()> fn) {
        QAction *a = toolBar()->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, Guarded(std::move(fn)));
    };
    add(QStringLiteral("_NewUser"), QStyle::SP_FileIcon, tr("新建用户"), [this] { newUser(); });
    add(QStringLiteral("_EditUser"), QStyle::SP_FileDialogDetailedView, tr("编辑用户"),
        [this] { editUser(); });
    add(QStringLiteral("_EnableUser"), QStyle::SP_DialogApplyButton, tr("启用"),
        [this] { setEnabled(true); });
    add(QStringLiteral("_DisableUser"), QStyle::SP_DialogCancelButton, tr("停用"),
        [this] { setEnabled(false); });
    add(QStringLiteral("_DeleteUser"), QStyle::SP_TrashIcon, tr("删除用户"), [this] { deleteUser(); });
    addRefreshButton();
    addExitAction();
    QMenu *operations = menuBar()->addMenu(tr("操作(&T)"));
    operations->addAction(tr("新建用户(&N)"), this, Guarded([this] { newUser(); }));
    operations->addAction(tr("编辑用户(&E)"), this, Guarded([this] { editUser(); }));
    operations->addAction(tr("删除用户(&D)"), this, Guarded([this] { deleteUser(); }));
    operations->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    operations->addSeparator();
    operations->addAction(tr("退出(&X)"), this, [this] { close(); });
}

void TfrmUserPrivileges::fillRowMenu(QMenu *menu)
{
    menu->addAction(tr("编辑用户"), this, Guarded([this] { editUser(); }));
    menu->addAction(tr("删除用户"), this, Guarded([this] { deleteUser(); }));
}

QString TfrmUserPrivileges::currentUserId() const
{
    const int row = currentRow();
    return row < 0 ? QString() : model()->gridRow(row).cells.value(UserGrid::UserId);
}

void TfrmUserPrivileges::newUser()
{
    TfrmEditData_User dialog(0, this);
    if (dialog.exec() == QDialog::Accepted)
        refreshList();
}

void TfrmUserPrivileges::editUser()
{
    const int row = currentRow();
    if (row < 0) {
        Prompt::instance().warning(tr("提示"), tr("请选择要编辑的用户."));
        return;
    }
    TfrmEditData_User dialog(model()->gridRow(row).id, this);
    if (dialog.exec() == QDialog::Accepted)
        refreshList();
}

void TfrmUserPrivileges::setEnabled(bool enable)
{
    const QString userId = currentUserId();
    if (userId.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择用户."));
        return;
    }
    if (runBusy([&] { remote_enable_user(userId, enable); }))
        refreshList();
}

void TfrmUserPrivileges::deleteUser()
{
    const QString userId = currentUserId();
    if (userId.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择要删除的用户."));
        return;
    }
    if (!Prompt::instance().question(tr("提示"), tr("确定删除用户 %1 吗?").arg(userId)))
        return;
    if (runBusy([&] { remote_delete_user(userId); }))
        refreshList();
}
