/*
 * Manages the reports of one corporation application and the query controls of the selected
 * report. The left tree lists applications grouped by corp id, and double-clicking one makes it
 * the current pair. beforeLoad turns that pair into the grid's extra condition. When a report row
 * becomes current, its controls are loaded into the lower list and cached in m_controls, tagged
 * with m_controlsOf, so they reload only when a different report becomes current. Report, control
 * and authorisation edits go through dialogs that are created on first use and then reused. After
 * a dialog is accepted, the grid row is fetched again or the control list is reloaded.
 */
#include "console/ui/TfrmWXDataReport.h"

#include "console/ReportAuth.h"
#include "console/ReportGrid.h"
#include "console/ui/TfrmEditData_Report.h"
#include "console/ui/TfrmEditData_ReportDet.h"
#include "console/ui/TfrmReportAuth.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "wecom/WxCorp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Item data roles on application nodes. Corp nodes carry none of them, so chooseAgent sees an
// empty corp id on a corp node and ignores the double-click.
const int kCorpRole = Qt::UserRole + 1;
const int kAgentRole = Qt::UserRole + 2;
const int kNameRole = Qt::UserRole + 3;
} // namespace

TfrmWXDataReport::TfrmWXDataReport(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<ReportGrid>(), parent)
{
    setObjectName(QStringLiteral("TfrmWXDataReport"));
    setWindowTitle(tr("业务报表管理"));

    // The application tree stands where the other windows have their filter tree.
    QWidget *filter = findChild<QWidget *>(QStringLiteral("_PanelLeft"));
    filter->hide();
    auto *split = qobject_cast<QSplitter *>(filter->parentWidget());
    auto *agents = new QWidget(split);
    auto *agentsLayout = new QVBoxLayout(agents);
    agentsLayout->setContentsMargins(4, 4, 4, 4);
    agentsLayout->addWidget(new QLabel(tr("企业自建应用:"), agents));
    _TreeViewAgent = new QTreeWidget(agents);
    _TreeViewAgent->setObjectName(QStringLiteral("_TreeViewAgent"));
    _TreeViewAgent->setHeaderHidden(true);
    agentsLayout->addWidget(_TreeViewAgent);
    split->insertWidget(0, agents);
    // Sizes follow splitter order after the insert: the tree gets 220, the hidden filter panel 0,
    // and the next pane 880.
    split->setSizes({220, 0, 880});

    // Above the reports the current choice; below them the selected report's controls.
    auto *mainLayout = qobject_cast<QVBoxLayout *>(listView()->parentWidget()->layout());
    auto *choice = new QHBoxLayout;
    m_corpLabel = new QLabel(tr("企业ID："), this);
    m_corpLabel->setObjectName(QStringLiteral("_LabelCorp"));
    m_agentLabel = new QLabel(tr("自建应用："), this);
    m_agentLabel->setObjectName(QStringLiteral("_LabelAgent"));
    choice->addWidget(m_corpLabel);
    choice->addSpacing(24);
    choice->addWidget(m_agentLabel);
    choice->addStretch();
    mainLayout->insertLayout(0, choice);
    // replaceWidget puts a vertical splitter into the list view's slot in the layout. The list
    // view then becomes the splitter's top pane and the control pane its bottom pane.
    auto *lists = new QSplitter(Qt::Vertical, listView()->parentWidget());
    mainLayout->replaceWidget(listView(), lists);
    lists->addWidget(listView());
    auto *controls = new QWidget(lists);
    auto *controlsLayout = new QVBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 4, 0, 0);
    m_controlTools = new QToolBar(controls);
    m_controlTools->setObjectName(QStringLiteral("_ToolbarDet"));
    m_controlTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *addControl =
        m_controlTools->addAction(style()->standardIcon(QStyle::SP_FileIcon), tr("添加控件"));
    addControl->setObjectName(QStringLiteral("_AddControl"));
    QAction *editControlAction =
        m_controlTools->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("编辑控件"));
    editControlAction->setObjectName(QStringLiteral("_EditControl"));
    QAction *removeControl =
        m_controlTools->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除控件"));
    removeControl->setObjectName(QStringLiteral("_DeleteControl"));
    QAction *refreshControls =
        m_controlTools->addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("刷新"));
    refreshControls->setObjectName(QStringLiteral("_RefreshControls"));
    controlsLayout->addWidget(m_controlTools);
    _ListViewDet = new QTreeWidget(controls);
    _ListViewDet->setObjectName(QStringLiteral("_ListViewDet"));
    _ListViewDet->setRootIsDecorated(false);
    _ListViewDet->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _ListViewDet->setHeaderLabels({tr("ID"), tr("顺序"), tr("字段名称"), tr("控件类型"), tr("查询条件"),
                                   tr("默认值"), tr("是否必填"), tr("数据来源")});
    // One width per header label above, in the same order. The loop bound of 8 must match both
    // lists.
    const int widths[] = {60, 50, 120, 130, 64, 90, 64, 300};
    for (int i = 0; i < 8; ++i)
        _ListViewDet->header()->resizeSection(i, widths[i]);
    controlsLayout->addWidget(_ListViewDet);
    lists->addWidget(controls);
    lists->setSizes({380, 220});
    // Both start disabled; reportChanged enables them only while a report row is current.
    m_controlTools->setEnabled(false);
    _ListViewDet->setEnabled(false);

    QAction *add = toolBar()->addAction(style()->standardIcon(QStyle::SP_FileIcon), tr("新建报表"));
    add->setObjectName(QStringLiteral("_NewReport"));
    QAction *edit =
        toolBar()->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("编辑报表"));
    edit->setObjectName(QStringLiteral("_EditReport"));
    QAction *remove = toolBar()->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除报表"));
    remove->setObjectName(QStringLiteral("_DeleteReport"));
    addRefreshButton();
    QAction *auth =
        toolBar()->addAction(style()->standardIcon(QStyle::SP_DialogYesButton), tr("业务报表授权"));
    auth->setObjectName(QStringLiteral("_ReportAuth"));
    addExitAction();
    connect(add, &QAction::triggered, this, Guarded([this] { newReport(); }));
    connect(edit, &QAction::triggered, this, Guarded([this] { editReport(); }));
    connect(remove, &QAction::triggered, this, Guarded([this] { deleteReport(); }));
    connect(auth, &QAction::triggered, this, Guarded([this] { openAuthorisation(); }));
    connect(addControl, &QAction::triggered, this, Guarded([this] { newControl(); }));
    connect(editControlAction, &QAction::triggered, this, Guarded([this] { editControl(); }));
    connect(removeControl, &QAction::triggered, this, Guarded([this] { deleteControls(); }));
    connect(refreshControls, &QAction::triggered, this, Guarded([this] { loadControls(); }));
    connect(_ListViewDet, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { editControl(); }));
    // reportChanged runs on a current-row change and on a model reset. After any reload, the
    // control list therefore follows whatever row is current afterwards.
    connect(listView(), &QTreeView::doubleClicked, this, Guarded([this] { editReport(); }));
    connect(listView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { reportChanged(); }));
    connect(model(), &QAbstractItemModel::modelReset, this, Guarded([this] { reportChanged(); }));
    // Only a double-click changes the application; a single click just selects the node.
    connect(_TreeViewAgent, &QTreeWidget::itemDoubleClicked, this,
            Guarded([this](QTreeWidgetItem *item, int) { chooseAgent(item); }));

    QMenu *operations = menuBar()->addMenu(tr("操作(&T)"));
    operations->addAction(tr("新建报表(&N)"), this, Guarded([this] { newReport(); }));
    operations->addAction(tr("编辑报表(&E)"), this, Guarded([this] { editReport(); }));
    operations->addAction(tr("删除报表(&D)"), this, Guarded([this] { deleteReport(); }));
    operations->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    operations->addSeparator();
    operations->addAction(tr("业务报表授权"), this, Guarded([this] { openAuthorisation(); }));
    operations->addSeparator();
    operations->addAction(tr("退出(&X)"), this, [this] { close(); });
}

// Created on first request with this window as parent, then reused by every later call.
TfrmEditData_Report *TfrmWXDataReport::reportDialog()
{
    if (!m_reportDialog)
        m_reportDialog = new TfrmEditData_Report(this);
    return m_reportDialog;
}

TfrmEditData_ReportDet *TfrmWXDataReport::controlDialog()
{
    if (!m_controlDialog)
        m_controlDialog = new TfrmEditData_ReportDet(this);
    return m_controlDialog;
}

TfrmReportAuth *TfrmWXDataReport::authWindow()
{
    if (!m_auth)
        m_auth = new TfrmReportAuth(this);
    return m_auth;
}

// The applications are reloaded on every show, before the base class handles the show. The current
// pair is therefore settled by the time the base handling runs.
void TfrmWXDataReport::showEvent(QShowEvent *event)
{
    RunGuarded([this] { loadAgents(); });
    ConsoleGridWindow::showEvent(event);
}

// A new corp node is started whenever an application's corp id differs from the previous one's, so
// applications must arrive grouped by corp. For example, corps A, A, B, A give three top nodes: A,
// B, A.
void TfrmWXDataReport::loadAgents()
{
    _TreeViewAgent->clear();
    const QList<ReportAuth::Agent> agents = ReportAuth::Agents();
    const TWXCORPData &current = CurrentCorp();
    QTreeWidgetItem *chosen = nullptr;
    QTreeWidgetItem *corp = nullptr;
    for (const ReportAuth::Agent &a : agents) {
        if (!corp || corp->text(0) != a.corpId) {
            corp = new QTreeWidgetItem(_TreeViewAgent, {a.corpId});
            corp->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        }
        auto *item = new QTreeWidgetItem(
            corp, {a.name + QLatin1Char('(') + QString::number(a.agentId) + QLatin1Char(')')});
        item->setData(0, kCorpRole, a.corpId);
        item->setData(0, kAgentRole, a.agentId);
        item->setData(0, kNameRole, a.name);
        item->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
        // A kept pair always wins, even over an earlier configured match. The configured
        // application from CurrentCorp is used only while no pair is held. If the held pair is no
        // longer listed, nothing is chosen and the fields are cleared below, even when the
        // configured application is present.
        const bool kept = a.corpId == m_corpId && a.agentId == m_agentId;
        // The configured AgentId is compared as text. Agent 5 matches "5" but not "05".
        const bool configured = a.corpId == current.CorpId && QString::number(a.agentId) == current.AgentId;
        if (kept || (!chosen && configured && m_corpId.isEmpty()))
            chosen = item;
    }
    _TreeViewAgent->expandAll();
    if (chosen) {
        m_corpId = chosen->data(0, kCorpRole).toString();
        m_agentId = chosen->data(0, kAgentRole).toInt();
        m_agentCaption = chosen->text(0);
        m_agentName = chosen->data(0, kNameRole).toString();
    } else {
        m_corpId.clear();
        m_agentId = 0;
        m_agentCaption.clear();
        m_agentName.clear();
    }
    markAgent();
}

// Visits only second-level (application) items. The one equal to the current pair becomes bold and
// blue with an apply icon. Every other item is reset to the plain font, default colour and
// computer icon, so an earlier highlight never lingers.
void TfrmWXDataReport::markAgent()
{
    for (int c = 0; c < _TreeViewAgent->topLevelItemCount(); ++c)
        for (int i = 0; i < _TreeViewAgent->topLevelItem(c)->childCount(); ++i) {
            QTreeWidgetItem *item = _TreeViewAgent->topLevelItem(c)->child(i);
            const bool current = item->data(0, kCorpRole).toString() == m_corpId
                && item->data(0, kAgentRole).toInt() == m_agentId;
            QFont font = item->font(0);
            font.setBold(current);
            item->setFont(0, font);
            item->setForeground(0, current ? QBrush(Qt::blue) : QBrush());
            item->setIcon(
                0, style()->standardIcon(current ? QStyle::SP_DialogApplyButton : QStyle::SP_ComputerIcon));
        }
    m_corpLabel->setText(tr("企业ID: ") + m_corpId);
    m_agentLabel->setText(tr("自建应用:") + m_agentCaption);
}

// Ignored while busy and for corp nodes, which have no corp id. The control list is cleared first
// so no control of the previous application's report remains visible. The new pair is what
// beforeLoad puts into the grid condition.
void TfrmWXDataReport::chooseAgent(QTreeWidgetItem *item)
{
    if (isBusy() || !item || item->data(0, kCorpRole).toString().isEmpty())
        return;
    m_corpId = item->data(0, kCorpRole).toString();
    m_agentId = item->data(0, kAgentRole).toInt();
    m_agentCaption = item->text(0);
    m_agentName = item->data(0, kNameRole).toString();
    markAgent();
    _ListViewDet->clear();
    search();
}

void TfrmWXDataReport::beforeLoad()
{
    model()->setExtraCondition(ReportGrid::ApplicationCondition(m_corpId, m_agentId));
}

void TfrmWXDataReport::fillRowMenu(QMenu *menu)
{
    menu->addAction(tr("新建报表"), this, Guarded([this] { newReport(); }));
    menu->addAction(tr("编辑报表"), this, Guarded([this] { editReport(); }));
    menu->addAction(tr("删除报表"), this, Guarded([this] { deleteReport(); }));
}

// Returns 0 when there is no current row or the row lies beyond the model. Callers treat 0 as "no
// report".
qint64 TfrmWXDataReport::selectedReport() const
{
    const int row = currentRow();
    return row < 0 || row >= model()->rowCount() ? 0 : model()->gridRow(row).id;
}

// Rows are sorted ascending, so the ids come out in grid order rather than selection order.
QList<qint64> TfrmWXDataReport::selectedReports() const
{
    QList<int> rows;
    for (const QModelIndex &i : listView()->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    QList<qint64> ids;
    for (int r : rows)
        ids << model()->gridRow(r).id;
    return ids;
}

// Controls reload only when the current report differs from the one they were loaded for. For
// example, moving from report 7 to report 9 reloads them, while a reset that leaves 7 current
// keeps the list.
void TfrmWXDataReport::reportChanged()
{
    const bool any = selectedReport() != 0;
    m_controlTools->setEnabled(any);
    _ListViewDet->setEnabled(any);
    if (!any) {
        m_controlsOf = 0;
        m_controls.clear();
        _ListViewDet->clear();
        return;
    }
    if (selectedReport() != m_controlsOf)
        loadControls();
}

// m_controlsOf is set before the fetch, so a failed fetch still counts as loaded for that report.
// In that case the list stays empty until the selection changes or the refresh action calls this
// again.
void TfrmWXDataReport::loadControls()
{
    const qint64 report = selectedReport();
    m_controlsOf = report;
    _ListViewDet->clear();
    m_controls.clear();
    if (report == 0)
        return;
    if (!runBusy([&] { m_controls = ReportRecords::Controls(report); }))
        return;
    const QList<QPair<QString, QString>> types = ReportRecords::ControlTypes();
    for (const ReportControl &c : m_controls) {
        QString type = c.typeName;
        // Maps the stored type value to its caption. If several pairs match, the last one wins; an
        // unknown type is shown as stored.
        for (const auto &[value, caption] : types)
            if (value == c.typeName)
                type = caption;
        QString source = c.source;
        // Newlines are flattened to spaces so a multi-line data source fits one cell.
        source.replace(QLatin1Char('\n'), QLatin1Char(' '));
        auto *item =
            new QTreeWidgetItem(_ListViewDet,
                                {QString::number(c.id), QString::number(c.sort), c.name, type, c.condition,
                                 c.defaultValue, c.required ? tr("是") : tr("否"), source});
        // The control id kept here is what editControl and deleteControls read back.
        item->setData(0, Qt::UserRole, c.id);
    }
}

void TfrmWXDataReport::newReport()
{
    if (isBusy())
        return;
    // A report needs a chosen application, whose corp id, agent id and name prefill the record.
    if (m_corpId.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("未指定企业及自建应用"));
        return;
    }
    ReportRecord r;
    r.corpId = m_corpId;
    r.agentId = m_agentId;
    r.agentName = m_agentName;
    TfrmEditData_Report *dialog = reportDialog();
    dialog->setWindowTitle(tr("新建报表"));
    dialog->setRecord(r);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The new report's id comes back from the dialog's record. That single row is fetched and
    // appended at the end, instead of reloading the grid, and made current. If the fetch yields
    // nothing, the grid stays as it was.
    const qint64 id = dialog->record().id;
    // The constructor gives this window a ReportGrid as source, which is what makes this cast
    // hold.
    const auto &grid = static_cast<const ReportGrid &>(model()->source());
    if (const std::optional<GridRow> row = grid.fetch(id)) {
        model()->appendGridRow(*row);
        listView()->setCurrentIndex(model()->index(model()->rowCount() - 1, 0));
    }
}

void TfrmWXDataReport::editReport()
{
    if (isBusy())
        return;
    const int row = currentRow();
    if (row < 0) {
        Prompt::instance().warning(tr("提示"), tr("请选择要修改的项."));
        return;
    }
    // The record is read fresh from storage, not from the grid row. An id of 0 means the report no
    // longer exists.
    ReportRecord r = ReportRecords::Load(model()->gridRow(row).id);
    if (r.id == 0) {
        Prompt::instance().warning(tr("提示"), tr("报表已不存在,请刷新数据."));
        return;
    }
    // An empty stored application name is filled from the current choice for the dialog.
    if (r.agentName.isEmpty())
        r.agentName = m_agentName;
    TfrmEditData_Report *dialog = reportDialog();
    dialog->setWindowTitle(tr("编辑报表") + QStringLiteral(" - ") + r.name);
    dialog->setRecord(r);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const auto &grid = static_cast<const ReportGrid &>(model()->source());
    // The edited row is replaced in place at the same index. If the fetch finds nothing, the old
    // row stays.
    if (const std::optional<GridRow> updated = grid.fetch(r.id))
        model()->replaceGridRow(row, *updated);
}

void TfrmWXDataReport::deleteReport()
{
    if (isBusy())
        return;
    const QList<qint64> ids = selectedReports();
    if (ids.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择要处理的项."));
        return;
    }
    QString question;
    if (ids.size() == 1) {
        // With one report selected, the question quotes its id and name from the grid row found by
        // id. Several reports are asked about by count only.
        const GridRow &r = model()->gridRow(model()->rowOfId(ids.first()));
        question = tr("是否删除报表?") + QStringLiteral("\n") + tr("报表ID:") + QString::number(r.id)
            + QStringLiteral("\n") + tr("报表名称:") + r.cells.value(ReportGrid::Name) + QStringLiteral("\n");
    } else {
        question = tr("是否要删除所选 ") + QString::number(ids.size()) + tr("条记录 ?");
    }
    if (!Prompt::instance().question(tr("提示"), question + tr(" (提醒：删除后将不可恢复)")))
        return;
    qint64 deleted = 0;
    if (!runBusy([&] { deleted = ReportRecords::DeleteReports(ids); }))
        return;
    // The count reported is the one returned by the deletion, not the number selected. The grid is
    // then searched again.
    Prompt::instance().information(
        tr("提示"), tr("删除完成，请确认. 成功删除 ") + QString::number(deleted) + tr(" 条记录."));
    search();
}

void TfrmWXDataReport::newControl()
{
    if (isBusy())
        return;
    const int row = currentRow();
    if (row < 0) {
        Prompt::instance().warning(tr("提示"), tr("请选择报表"));
        return;
    }
    ReportControl c;
    c.reportId = model()->gridRow(row).id;
    // The next sort value is computed from the cached controls of the current report.
    c.sort = ReportRecords::NextSort(m_controls);
    TfrmEditData_ReportDet *dialog = controlDialog();
    dialog->setWindowTitle(tr("新建控件"));
    // The report name is passed along for the dialog to show.
    dialog->setControl(c, model()->gridRow(row).cells.value(ReportGrid::Name));
    if (dialog->exec() == QDialog::Accepted)
        loadControls();
}

void TfrmWXDataReport::editControl()
{
    if (isBusy())
        return;
    const int row = currentRow();
    QTreeWidgetItem *item = _ListViewDet->currentItem();
    if (row < 0 || !item) {
        Prompt::instance().warning(tr("提示"), tr("请选择要修改的项."));
        return;
    }
    // The control is looked up in the cache by the id stored on the item. If it is not there,
    // nothing opens and no message is shown.
    const qint64 id = item->data(0, Qt::UserRole).toLongLong();
    for (const ReportControl &c : m_controls)
        if (c.id == id) {
            TfrmEditData_ReportDet *dialog = controlDialog();
            dialog->setWindowTitle(tr("编辑控件") + QStringLiteral(" - ") + c.name);
            dialog->setControl(c, model()->gridRow(row).cells.value(ReportGrid::Name));
            if (dialog->exec() == QDialog::Accepted)
                loadControls();
            return;
        }
}

void TfrmWXDataReport::deleteControls()
{
    if (isBusy())
        return;
    const QList<QTreeWidgetItem *> items = _ListViewDet->selectedItems();
    if (items.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择要处理的项."));
        return;
    }
    QList<qint64> ids;
    // The ids follow selection order. For a single control, the question quotes column 2, the
    // field name.
    for (QTreeWidgetItem *item : items)
        ids << item->data(0, Qt::UserRole).toLongLong();
    const QString question = items.size() == 1
        ? tr("是否删除控件?") + QStringLiteral("\n") + tr("字段名称:") + items.first()->text(2)
            + QStringLiteral("\n")
        : tr("是否要删除所选 ") + QString::number(items.size()) + tr("条记录 ?");
    if (!Prompt::instance().question(tr("提示"), question + tr(" (提醒：删除后将不可恢复)")))
        return;
    qint64 deleted = 0;
    if (!runBusy([&] { deleted = ReportRecords::DeleteControls(ids); }))
        return;
    Prompt::instance().information(
        tr("提示"), tr("删除完成，请确认. 成功删除 ") + QString::number(deleted) + tr(" 条记录."));
    loadControls();
}

void TfrmWXDataReport::openAuthorisation()
{
    if (isBusy())
        return;
    // The authorisation window is modal. The report list is refreshed afterwards whether or not
    // anything changed.
    authWindow()->exec();
    refreshList();
}
