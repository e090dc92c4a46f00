/*
 * A grid window of the jobs the server runs, built on ConsoleGridWindow with a JobScheduleGrid as
 * its source model and with toolbar, drop-down and menu entries wrapped in Guarded. New and edited
 * jobs go through one reused TfrmEditData_Job, and the accepted record is turned by rowOf into a
 * grid row that is appended or replaced in place without a reload. Standard jobs and deletions go
 * through JobStore and then reload the list. Each editing action returns at once while isBusy() is
 * true.
 */
#include "console/ui/TfrmJobSchedule.h"

#include "console/ServerInstallation.h"

#include "console/JobScheduleGrid.h"
#include "console/JobStore.h"
#include "console/ui/TfrmEditData_Job.h"
#include "data/ActionGuard.h"
#include "data/AppPaths.h"
#include "data/Prompt.h"
#include "link/TextError.h"
#include "schedule/ScheduleRules.h"
#include "ui/TextViewer.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

TfrmJobSchedule::TfrmJobSchedule(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<JobScheduleGrid>(), parent)
{
    setObjectName(QStringLiteral("TfrmJobSchedule"));
    setWindowTitle(tr("作业计划"));

    QAction *add = toolBar()->addAction(style()->standardIcon(QStyle::SP_FileIcon), tr("新建作业计划"));
    add->setObjectName(QStringLiteral("_NewJob"));
    QAction *edit =
        toolBar()->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("编辑作业计划"));
    edit->setObjectName(QStringLiteral("_EditJob"));
    QAction *remove = toolBar()->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除作业"));
    remove->setObjectName(QStringLiteral("_DeleteJob"));
    addRefreshButton();
    addExitAction();
    // The drop-down adds the server's standard jobs, one of each kind.
    auto *addMenu = new QMenu(this);
    addMenu->setObjectName(QStringLiteral("_NewJobMenu"));
    addMenu->addAction(tr("新建作业计划"), this, Guarded([this] { newJob(); }));
    addMenu->addSeparator();
    // One entry per standard kind, Token and Sync; each lambda captures its kind by value, so
    // every entry creates its own kind.
    for (const StandardJobs::Kind kind : {StandardJobs::Kind::Token, StandardJobs::Kind::Sync})
        addMenu->addAction(tr("新建标准作业: ") + StandardJobs::Name(kind), this,
                           Guarded([this, kind] { newStandardJob(kind); }));
    add->setMenu(addMenu);
    // With MenuButtonPopup a click on the button itself still runs newJob and only the arrow opens
    // the drop-down; when the toolbar has no tool button for the action the cast yields null and
    // the mode is left as it is.
    if (auto *button = qobject_cast<QToolButton *>(toolBar()->widgetForAction(add)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    connect(add, &QAction::triggered, this, Guarded([this] { newJob(); }));
    connect(edit, &QAction::triggered, this, Guarded([this] { editJob(); }));
    connect(remove, &QAction::triggered, this, Guarded([this] { deleteJobs(); }));
    connect(listView(), &QTreeView::doubleClicked, this, Guarded([this] { editJob(); }));

    // "文件" comes before the page sizes' "视图".
    auto *file = new QMenu(tr("文件(&F)"), menuBar());
    file->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    file->addSeparator();
    file->addAction(tr("服务器配置管理器..."), this, Guarded([this] { openServerConfig(); }));
    file->addAction(tr("打开服务器日志所在位置..."), this, Guarded([this] { openServerLog(); }));
    file->addSeparator();
    file->addAction(tr("退出(&X)"), this, [this] { close(); });
    // Inserting before the first existing menu puts 文件 at the front; on an empty menu bar value(0)
    // is null and the menu is appended.
    menuBar()->insertMenu(menuBar()->actions().value(0), file);
}

JobScheduleGrid &TfrmJobSchedule::grid() const
{
    // The cast holds because the source model is the JobScheduleGrid handed to the base class in
    // the constructor.
    return static_cast<JobScheduleGrid &>(model()->source());
}

TfrmEditData_Job *TfrmJobSchedule::editDialog()
{
    // Created on first use and parented to this window, so new and edit share one dialog that is
    // freed with the window.
    if (!m_edit)
        m_edit = new TfrmEditData_Job(this);
    return m_edit;
}

void TfrmJobSchedule::fillRowMenu(QMenu *menu)
{
    menu->addAction(tr("详细信息(&R)"), this, Guarded([this] { showDetails(); }));
}

GridRow TfrmJobSchedule::rowOf(const JobRecord &r, const QString &number) const
{
    const QString document = JobStore::document(r);
    QString next;
    // When nextRun throws TextError the row is still built, with an empty next-run cell.
    try {
        next = JobStore::nextRun(document, r.enabled);
    } catch (const TextError &) {
        // Saved all the same; the next refresh shows the server's plan.
    }
    GridRow row;
    row.id = r.id;
    // The order must match JobScheduleGrid's columns, because editJob reads the cells back by
    // those column indexes.
    row.cells = QStringList {number,
                             QString::number(r.kind),
                             grid().kindText(r.kind),
                             r.name,
                             JobScheduleGrid::enabledText(r.enabled),
                             JobScheduleGrid::statusText(0),
                             QString(),
                             QString(),
                             next,
                             document,
                             r.tag};
    return row;
}

void TfrmJobSchedule::newJob()
{
    if (isBusy())
        return;
    TfrmEditData_Job *dialog = editDialog();
    dialog->setWindowTitle(tr("新建作业计划"));
    dialog->setKinds(grid().kinds());
    dialog->setNewJob(QDate::currentDate());
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The new row is numbered after the last one, e.g. 4 in a list of three rows.
    model()->appendGridRow(rowOf(dialog->record(), QString::number(model()->rowCount() + 1)));
    Prompt::instance().information(tr("提示"), tr("完成操作,服务器将按新的计划运行该作业."));
}

void TfrmJobSchedule::newStandardJob(StandardJobs::Kind kind)
{
    if (isBusy())
        return;
    QString error;
    // A count of zero or less means nothing was added; error then holds the text shown, and the
    // list is not reloaded.
    if (JobStore::addStandard(kind, &error) <= 0) {
        Prompt::instance().warning(tr("提示"), error);
        return;
    }
    refreshList();
    Prompt::instance().information(tr("提示"), tr("完成操作,服务器将按新的计划运行该作业."));
}

void TfrmJobSchedule::editJob()
{
    if (isBusy())
        return;
    const int row = currentRow();
    if (row < 0) {
        Prompt::instance().warning(tr("提示"), tr("请选择要修改的作业."));
        return;
    }
    GridRow current = model()->gridRow(row);
    JobRecord r;
    r.id = current.id;
    // The record is rebuilt from the row's own cells: the kind from DataTag, enabled by comparing
    // with enabledText(true), and the schedule parsed from the Document cell.
    r.kind = current.cells.value(JobScheduleGrid::DataTag).toInt();
    r.name = current.cells.value(JobScheduleGrid::Name);
    r.enabled = current.cells.value(JobScheduleGrid::Enabled) == JobScheduleGrid::enabledText(true);
    r.tag = current.cells.value(JobScheduleGrid::JobTag);
    r.schedule = JobSchedule::Read(current.cells.value(JobScheduleGrid::Document));
    TfrmEditData_Job *dialog = editDialog();
    dialog->setWindowTitle(tr("编辑作业计划") + QStringLiteral(" - ") + r.name);
    dialog->setKinds(grid().kinds());
    dialog->setJob(r, QDate::currentDate());
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The run's state and last result stay as they were: the job runner writes them.
    GridRow updated = rowOf(dialog->record(), current.cells.value(JobScheduleGrid::No));
    for (int c : {JobScheduleGrid::Status, JobScheduleGrid::Result, JobScheduleGrid::LastTime})
        updated.cells[c] = current.cells.value(c);
    updated.alert = current.alert;
    model()->replaceGridRow(row, updated);
    Prompt::instance().information(tr("提示"), tr("完成操作,服务器将按新的计划运行该作业."));
}

void TfrmJobSchedule::deleteJobs()
{
    if (isBusy())
        return;
    // Standard jobs are the server's own: never deleted.
    for (int r = 0; r < model()->rowCount(); ++r)
        if (model()->gridRow(r).cells.value(JobScheduleGrid::DataTag).toInt() == JobStore::StandardJob)
            model()->setChecked(r, false);
    const QList<qint64> ids = model()->checkedIds();
    if (ids.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请勾选要处理的自定义作业."));
        return;
    }
    if (!Prompt::instance().question(tr("提示"), tr("是否要删除勾选的自定义作业?")))
        return;
    qint64 deleted = 0;
    // When runBusy returns false there is no message and no reload; deleted is captured by
    // reference and set inside the call.
    if (!runBusy([&] { deleted = JobStore::removeCustom(ids); }))
        return;
    Prompt::instance().information(
        tr("提示"), tr("删除完成，请确认. 成功删除 ") + QString::number(deleted) + tr(" 条作业."));
    // search() runs the query again, so the removed rows leave the list.
    search();
}

void TfrmJobSchedule::showDetails()
{
    const int row = currentRow();
    if (row < 0)
        return;
    TextViewer::view(this,
                     tr("NO:") + model()->gridRow(row).cells.value(JobScheduleGrid::No) + tr(" - 详细信息"),
                     grid().details(model()->gridRow(row)));
}

void TfrmJobSchedule::openServerConfig()
{
    // The main window's command, so both open the same manager after the same checks.
    if (QWidget *main = parentWidget() ? parentWidget()->window() : nullptr) {
        if (auto *command = main->findChild<QAction *>(QStringLiteral("actServerConfigManager"))) {
            command->trigger();
            return;
        }
    }
    // On this path nothing opens; the user only gets a warning, and only when the server program
    // is missing.
    if (!ServerInstallation::forThisProgram().programExists())
        Prompt::instance().warning(
            tr("提示"),
            tr("服务器配置管理器需要安装Corvane 企业自建服务器版才可使用,如要使用该功能,请安装 Corvane "
               "企业自建服务器版.\r\n说明:\r\n  "
               "服务器版主要安装在服务器上，如果本机不作为服务器，无需安装。\r\n"
               "  客户端直接配置 [连接服务器] 后，登录即可."));
}

void TfrmJobSchedule::openServerLog()
{
    const QString folder = AppPaths::resolve().logFolder();
    // mkpath creates the folder when it is missing, so openUrl always has a folder to open.
    QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
