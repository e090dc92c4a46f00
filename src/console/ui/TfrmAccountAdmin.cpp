/*
 * Connection manager that lists the saved server accounts from a ServerAccounts opened on the main
 * connection. refresh rebuilds the list and stores each account's uniqid on its item, which edit
 * and delete read back. New and edit open TfrmAccountModi and reload the list only when that
 * dialog is accepted. Delete asks once, then removes every selected id in a single call.
 */
#include "console/ui/TfrmAccountAdmin.h"

#include "console/ui/TfrmAccountModi.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/TADOMain.h"
#include "ui/EnterAsTab.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmAccountAdmin::TfrmAccountAdmin(QWidget *parent)
    : QDialog(parent)
    , m_accounts(TADOMain::connection())
{
    setObjectName(QStringLiteral("TfrmAccountAdmin"));
    setWindowTitle(tr("连接管理"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *add = tools->addAction(style()->standardIcon(QStyle::SP_FileIcon), tr("新建连接"));
    QAction *edit =
        tools->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("修改连接"));
    QAction *remove = tools->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除连接"));
    QAction *quit = tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("退出"));
    layout->addWidget(tools);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("_ListView"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({tr("连接名"), tr("连接地址"), tr("登录名"), tr("密码"), tr("保存密码")});
    // One width for each of the five header labels, in the same order.
    const int widths[] = {120, 220, 100, 90, 92};
    for (int i = 0; i < 5; ++i)
        m_list->header()->resizeSection(i, widths[i]);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_list, 1);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    resize(660, 360);

    connect(add, &QAction::triggered, this, Guarded([this] { newConnection(); }));
    connect(edit, &QAction::triggered, this, Guarded([this] { editConnection(); }));
    connect(remove, &QAction::triggered, this, Guarded([this] { deleteConnections(); }));
    // Leaving through the tool bar accepts the dialog rather than rejecting it.
    connect(quit, &QAction::triggered, this, &QDialog::accept);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { editConnection(); }));
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(tr("全选(&A)"), m_list, &QTreeWidget::selectAll);
        menu.addAction(tr("新建连接(&N)"), this, Guarded([this] { newConnection(); }));
        menu.addAction(tr("修改连接(&E)"), this, Guarded([this] { editConnection(); }));
        menu.exec(m_list->viewport()->mapToGlobal(pos));
    });
    // The first fill runs during construction, so the list is populated before the dialog shows.
    RunGuarded([this] { refresh(); });
}

void TfrmAccountAdmin::refresh()
{
    // The list is rebuilt from scratch each time, and the status line shows the number of accounts
    // read.
    m_list->clear();
    const QList<ServerAccount> rows = m_accounts.accounts();
    for (const ServerAccount &a : rows) {
        auto *item = new QTreeWidgetItem(
            m_list,
            // Stars stand for a saved login only: a password never saved shows nothing.
            {a.name, a.addr, a.userName, a.hasSavedLogin() ? QStringLiteral("********") : QString(),
             a.saveLogin ? tr("是") : tr("否")});
        // The uniqid on column 0 is the only link from an item back to its account.
        item->setData(0, Qt::UserRole, a.uniqid);
    }
    m_status->setText(tr(" 共 ") + QString::number(rows.size()) + tr(" 项"));
}

void TfrmAccountAdmin::newConnection()
{
    ServerAccount a;
    // A new connection starts with saveLogin on, so the save-password box opens checked.
    a.saveLogin = true;
    TfrmAccountModi dialog(m_accounts, a, this);
    dialog.setWindowTitle(tr("新建连接"));
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}

void TfrmAccountAdmin::editConnection()
{
    QTreeWidgetItem *item = m_list->currentItem();
    // The item must be both current and selected: a ctrl-click can deselect the current item and
    // leave it current.
    if (!item || !item->isSelected()) {
        Prompt::instance().warning(tr("提示"), tr("请选择要修改的连接."));
        return;
    }
    // The account is looked up by the stored uniqid, and the dialog edits a copy of it.
    TfrmAccountModi dialog(m_accounts, m_accounts.find(item->data(0, Qt::UserRole).toLongLong()), this);
    dialog.setWindowTitle(tr("修改连接"));
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}

void TfrmAccountAdmin::deleteConnections()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择要删除的项"));
        return;
    }
    // With one item the question names it; with several it gives their count.
    const QString question = selected.size() == 1
        ? tr("是否要删除: ") + selected.first()->text(0)
        : tr("是否要删除选中的 ") + QString::number(selected.size()) + tr(" 个项?");
    if (!Prompt::instance().question(tr("提示"), question))
        return;
    QList<qint64> ids;
    for (QTreeWidgetItem *i : selected)
        ids << i->data(0, Qt::UserRole).toLongLong();
    // All ids go to remove in one call, then the list is rebuilt.
    m_accounts.remove(ids);
    refresh();
}
