/*
 * Lists the rich-article templates from TemplateStore in a modal dialog and opens TfrmTemplateModi
 * to create or edit one. reload keeps m_templates and the view's rows in the same order, and it
 * runs on each show and after an editor is accepted. Deleting collects the selected rows' ids and
 * warns how many business records use those templates, counted by CorpDataStore. The templates are
 * removed only on confirmation.
 */
#include "console/ui/TfrmTemplateAdmin.h"

#include "console/CorpDataStore.h"
#include "console/RemoteHelpers.h"
#include "console/ui/TfrmTemplateModi.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

TfrmTemplateAdmin::TfrmTemplateAdmin(QWidget *parent)
    : QDialog(parent)
    , m_model(new QStandardItemModel(this))
{
    setModal(true);
    setWindowTitle(tr("图文模版管理"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *add = tools->addAction(style()->standardIcon(QStyle::SP_FileIcon), tr("新建模版"));
    QAction *modify =
        tools->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("修改模板"));
    QAction *remove = tools->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除模版"));
    QAction *exit = tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("退出"));
    root->addWidget(tools);
    _ListView = new QTreeView(this);
    _ListView->setObjectName(QStringLiteral("_ListView"));
    _ListView->setRootIsDecorated(false);
    _ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Extended selection lets deleteTemplates act on several rows at once, while modifyTemplate
    // uses only the current row.
    _ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    _ListView->setModel(m_model);
    root->addWidget(_ListView, 1);
    m_status = new QLabel(this);
    m_status->setContentsMargins(6, 3, 6, 3);
    root->addWidget(m_status);
    connect(add, &QAction::triggered, this, Guarded([this] { newTemplate(); }));
    connect(modify, &QAction::triggered, this, Guarded([this] { modifyTemplate(); }));
    connect(remove, &QAction::triggered, this, Guarded([this] { deleteTemplates(); }));
    // Exit accepts the dialog rather than rejecting it.
    connect(exit, &QAction::triggered, this, &QDialog::accept);
    connect(_ListView, &QTreeView::doubleClicked, this, Guarded([this] { modifyTemplate(); }));
    connect(_ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu popup(this);
        popup.addAction(tr("新建模版(&N)"), this, Guarded([this] { newTemplate(); }));
        popup.addAction(tr("修改模版(&E)"), this, Guarded([this] { modifyTemplate(); }));
        popup.addAction(tr("删除模版(&D)"), this, Guarded([this] { deleteTemplates(); }));
        popup.addSeparator();
        popup.addAction(tr("全选(&A)"), _ListView, &QTreeView::selectAll);
        popup.exec(_ListView->viewport()->mapToGlobal(pos));
    });
    resize(420, 460);
}

void TfrmTemplateAdmin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base showEvent, so the list is fetched fresh on every show, not only the
    // first.
    RunGuarded([this] { reload(); });
}

void TfrmTemplateAdmin::reload()
{
    m_templates = TemplateStore::list();
    // clear() drops the header labels as well, so they are set again on the next line.
    m_model->clear();
    m_model->setHorizontalHeaderLabels({tr("模版名称")});
    for (const TemplateRecord &t : m_templates)
        m_model->appendRow(new QStandardItem(style()->standardIcon(QStyle::SP_FileIcon), t.name));
    m_status->setText(tr(" 共 ") + QString::number(m_templates.size()) + tr(" 项"));
}

void TfrmTemplateAdmin::newTemplate()
{
    TfrmTemplateModi editor(this);
    editor.setTemplate(TemplateRecord(), QByteArray());
    if (editor.exec() == QDialog::Accepted)
        reload();
}

void TfrmTemplateAdmin::modifyTemplate()
{
    const QModelIndex current = _ListView->currentIndex();
    if (!current.isValid()) {
        Prompt::instance().warning(tr("提示"), tr("请选择要修改的模版."));
        return;
    }
    // value() gives a default record for an out-of-range row instead of failing.
    const TemplateRecord t = m_templates.value(current.row());
    // The picture is fetched from the server only when the template has one; an empty array makes
    // the editor show no picture.
    const QByteArray picture = t.picUrl.isEmpty() ? QByteArray() : remote_get_file(t.picUrl);
    TfrmTemplateModi editor(this);
    editor.setTemplate(t, picture);
    if (editor.exec() == QDialog::Accepted)
        reload();
}

void TfrmTemplateAdmin::deleteTemplates()
{
    QList<qint64> ids;
    QString name;
    for (const QModelIndex &i : _ListView->selectionModel()->selectedRows()) {
        ids << m_templates.value(i.row()).id;
        // Only the last selected row's name is kept, and it is shown only when exactly one row is
        // selected.
        name = m_templates.value(i.row()).name;
    }
    if (ids.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择要删除的项"));
        return;
    }
    // With three rows selected, for example, the question asks to delete 3 items and shows no
    // names.
    QString question = ids.size() == 1 ? tr("是否要删除: ") + name
                                       : tr("是否要删除选中的 ") + QString::number(ids.size()) + tr(" 个项?");
    // Business data that shows the template would lose its card: say how much.
    const qint64 used = CorpDataStore::countUsingTemplates(ids);
    if (used > 0)
        question +=
            QStringLiteral("\r\n") + tr("注意: 有 ") + QString::number(used) + tr(" 条业务数据使用所选模版.");
    if (Prompt::instance().question(tr("提示"), question))
        TemplateStore::remove(ids);
    // Reloads whether or not the user confirmed, so the list matches the store afterwards.
    reload();
}
