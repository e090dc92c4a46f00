/*
 * Sets up the generic grid window as a browser for corporate data records. It offers commands to
 * create, edit, delete and import records of three kinds and to open template administration. A
 * date filter in the search bar picks a time field and a range, and beforeLoad turns that into an
 * extra condition on the model. New and edited records go through one reused TfrmEditData and are
 * put into the grid locally as rows built by the CorpDataGrid. Deletions rerun the search and
 * imports refresh the list. Most commands return early while the window is busy.
 */
#include "console/ui/TfrmWXDataCentre.h"

#include "console/ConsoleKinds.h"
#include "console/CorpDataGrid.h"
#include "console/CorpDataStore.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "console/ui/TfrmEditData.h"
#include "console/ui/TfrmImportCorpData.h"
#include "console/ui/TfrmTemplateAdmin.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "wecom/WxCorp.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

TfrmWXDataCentre::TfrmWXDataCentre(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<CorpDataGrid>(), parent)
{
    setObjectName(QStringLiteral("TfrmWXDataCentre"));
    setWindowTitle(tr("业务数据中心"));

    // Builds a tool-bar button whose click opens its menu at once (InstantPopup); the menu is
    // owned by the button.
    const auto dropDown = [this](const QString &name, const QString &caption, QStyle::StandardPixmap icon,
                                 const QList<QAction *> &items) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(caption);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        menu->addActions(items);
        button->setMenu(menu);
        toolBar()->addWidget(button);
        return button;
    };
    // The tool bar's new-data menu gets actions owned by this window, while the operations menu
    // and each row menu build their own copies through newActions.
    dropDown(QStringLiteral("_NewData"), tr("新建数据"), QStyle::SP_FileIcon, newActions(this));
    QAction *edit =
        toolBar()->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("编辑数据"));
    edit->setObjectName(QStringLiteral("_EditData"));
    QAction *remove = toolBar()->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除数据"));
    remove->setObjectName(QStringLiteral("_DeleteData"));
    addRefreshButton();
    QList<QAction *> imports;
    for (const auto &[kind, caption] :
         QList<QPair<int, QString>> {{ConsoleKind::PublicData, tr("导入公共数据")},
                                     {ConsoleKind::PersonalData, tr("导入个人数据")},
                                     {ConsoleKind::EventData, tr("导入事件数据")}}) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QStringLiteral("actImport%1").arg(kind));
        // kind = kind copies the structured binding into the capture, since C++17 lambdas cannot
        // capture bindings by name. The list is refreshed after the import window closes, whatever
        // its result.
        connect(a, &QAction::triggered, this, Guarded([this, kind = kind] {
                    TfrmImportCorpData window(kind, ConsoleKindText(kind), this);
                    window.exec();
                    refreshList();
                }));
        imports << a;
    }
    dropDown(QStringLiteral("_ImportData"), tr("导入数据"), QStyle::SP_DialogOpenButton, imports);
    QAction *templates =
        toolBar()->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), tr("图文模版管理"));
    templates->setObjectName(QStringLiteral("_Templates"));
    addExitAction();
    connect(edit, &QAction::triggered, this, Guarded([this] { editData(); }));
    connect(remove, &QAction::triggered, this, Guarded([this] { deleteData(); }));
    connect(templates, &QAction::triggered, this, Guarded([this] { openTemplates(); }));

    QMenu *operations = menuBar()->addMenu(tr("操作(&T)"));
    operations->addActions(newActions(operations));
    operations->addSeparator();
    operations->addAction(tr("编辑数据(&E)"), this, Guarded([this] { editData(); }));
    operations->addAction(tr("删除数据(&D)"), this, Guarded([this] { deleteData(); }));
    operations->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    operations->addSeparator();
    operations->addAction(tr("退出(&X)"), this, [this] { close(); });
    QMenu *tools = menuBar()->addMenu(tr("工具(&T)"));
    tools->addAction(tr("图文模版管理"), this, Guarded([this] { openTemplates(); }));

    _datetime = new QComboBox(this);
    _datetime->setObjectName(QStringLiteral("_datetime"));
    _datetime->addItems({tr("创建时间"), tr("有效开始时间"), tr("有效结束时间"), tr("无过期时间")});
    _begindate = new QDateEdit(this);
    _begindate->setObjectName(QStringLiteral("_begindate"));
    _begindate->setCalendarPopup(true);
    _begindate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_to = new QLabel(tr("至"), this);
    _enddate = new QDateEdit(this);
    _enddate->setObjectName(QStringLiteral("_enddate"));
    _enddate->setCalendarPopup(true);
    _enddate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    searchBar()->insertWidget(0, _datetime);
    searchBar()->insertWidget(1, _begindate);
    searchBar()->insertWidget(2, m_to);
    searchBar()->insertWidget(3, _enddate);
    searchBar()->insertSpacing(4, 8);
    // The no-expiry entry has no range to set, so the date editors and the 至 label are disabled
    // while it is chosen.
    connect(_datetime, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool dates = index != CorpDataGrid::NeverExpires;
        _begindate->setEnabled(dates);
        _enddate->setEnabled(dates);
        m_to->setEnabled(dates);
    });
}

CorpDataGrid &TfrmWXDataCentre::grid() const
{
    return static_cast<CorpDataGrid &>(model()->source());
}

// Each call makes a fresh set of three actions owned by owner, so they are deleted with that menu
// or window. The connection's context is this window, and each caption doubles as the edit
// dialog's title.
QList<QAction *> TfrmWXDataCentre::newActions(QObject *owner)
{
    QList<QAction *> out;
    for (const auto &[kind, caption] :
         QList<QPair<int, QString>> {{ConsoleKind::PublicData, tr("新建公共数据")},
                                     {ConsoleKind::PersonalData, tr("新建个人数据")},
                                     {ConsoleKind::EventData, tr("新建事件数据")}}) {
        auto *a = new QAction(caption, owner);
        a->setObjectName(QStringLiteral("actNew%1").arg(kind));
        connect(a, &QAction::triggered, this,
                Guarded([this, kind = kind, caption = caption] { newData(kind, caption); }));
        out << a;
    }
    return out;
}

void TfrmWXDataCentre::showEvent(QShowEvent *event)
{
    // Each show resets the filter, before the base class's handling, to the start-time field and
    // the last seven days: shown on day D, the range is D-7 to D.
    const QDate today = QDate::currentDate();
    _begindate->setDate(today.addDays(-7));
    _enddate->setDate(today);
    _datetime->setCurrentIndex(CorpDataGrid::Starts);
    ConsoleGridWindow::showEvent(event);
}

void TfrmWXDataCentre::beforeLoad()
{
    model()->setExtraCondition(
        CorpDataGrid::dateCondition(_datetime->currentIndex(), _begindate->date(), _enddate->date()));
}

void TfrmWXDataCentre::fillRowMenu(QMenu *menu)
{
    // These actions belong to the menu passed in, so they go away with it.
    menu->addActions(newActions(menu));
    menu->addAction(tr("编辑数据(&E)"), this, Guarded([this] { editData(); }));
    menu->addAction(tr("删除数据(&D)"), this, Guarded([this] { deleteData(); }));
}

TfrmEditData *TfrmWXDataCentre::editDialog()
{
    // Created once with the grid's lookups, then reused by newData and editData.
    if (!m_edit)
        m_edit = new TfrmEditData(grid().lookups(), this);
    return m_edit;
}

void TfrmWXDataCentre::newData(int kind, const QString &caption)
{
    // Ignored while busy, as are editData, deleteData and openTemplates.
    if (isBusy())
        return;
    CorpDataRecord r;
    r.kind = kind;
    // Event records start with the tag enter_agent, and every new record takes the current corp's
    // AgentId.
    if (kind == ConsoleKind::EventData)
        r.tag = QStringLiteral("enter_agent");
    r.agentId = CurrentCorp().AgentId;
    TfrmEditData *dialog = editDialog();
    dialog->setWindowTitle(caption);
    // The second argument is true for a new record here and false in editData.
    dialog->setRecord(r, true);
    // Cancelling leaves the grid untouched. On acceptance the row is appended locally without a
    // new search.
    if (dialog->exec() != QDialog::Accepted)
        return;
    // Shown as saved; the creation time is the server's clock, this one's to the second.
    model()->appendGridRow(grid().rowOf(dialog->record(), LocalSeconds(QDateTime::currentDateTime())));
}

void TfrmWXDataCentre::editData()
{
    if (isBusy())
        return;
    const int row = currentRow();
    if (row < 0) {
        Prompt::instance().warning(tr("提示"), tr("请选择要修改的项."));
        return;
    }
    // This is a reference to the model's row, and its CreateTime cell is read again after the
    // dialog closes.
    const GridRow &current = model()->gridRow(row);
    const CorpDataRecord r = CorpDataGrid::recordOf(current);
    TfrmEditData *dialog = editDialog();
    dialog->setWindowTitle(tr("编辑数据") + QStringLiteral(" - ") + r.title);
    dialog->setRecord(r, false);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // The rebuilt row gets 0 as its creation time, then takes the original row's CreateTime cell,
    // so editing never changes the shown creation time.
    GridRow updated = grid().rowOf(dialog->record(), 0);
    updated.cells[CorpDataGrid::CreateTime] = current.cells.value(CorpDataGrid::CreateTime);
    model()->replaceGridRow(row, updated);
}

void TfrmWXDataCentre::deleteData()
{
    if (isBusy())
        return;
    // Deletes the checked rows, not the current one.
    const QList<qint64> ids = model()->checkedIds();
    if (ids.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请勾选要处理的项."));
        return;
    }
    if (!Prompt::instance().question(tr("提示"), tr("是否要删除勾选记录?(提醒：删除后将不可恢复)")))
        return;
    qint64 deleted = 0;
    // A false runBusy ends with no message. Otherwise the count returned by CorpDataStore::remove
    // is reported and the search rerun, so the deleted rows drop out.
    if (!runBusy([&] { deleted = CorpDataStore::remove(ids); }))
        return;
    Prompt::instance().information(
        tr("提示"), tr("删除完成，请确认. 成功删除 ") + QString::number(deleted) + tr(" 条记录."));
    search();
}

void TfrmWXDataCentre::openTemplates()
{
    if (isBusy())
        return;
    TfrmTemplateAdmin admin(this);
    admin.exec();
    // The lookups are reloaded after the template window closes, whatever its result.
    runBusy([this] { grid().loadLookups(); });
}
