/*
 * Builds and drives the contacts dialog shared by the local and server windows: a department check
 * tree on the left, a paged member list with a field search on the right, and a background
 * synchronisation. Showing the dialog clears both views, then half a second later fills the search
 * fields and calls refreshAll, which reloads the tree and the first page. Every list read first
 * goes through filter, which turns the checked departments into the logic's filter; refreshList
 * then asks the logic for one page and updates the model and status line. The busy panel acts as
 * the shared lock: while it is busy, searching, paging, synchronising, closing and rejecting do
 * nothing.
 */
#include "contacts/ui/WxContactsWindow.h"

#include "console/ServerDirectoryStore.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "ui/BusyPanel.h"
#include "wecom/DirectorySync.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSplitter>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Item data role holding a department's numeric id in the tree; filter reads it back to build the
// list of checked ids.
const int kIdRole = Qt::UserRole + 1;
}

// The member model's columns and the header widths both come from the logic for this side, so
// header section i gets the width of column i.
WxContactsWindow::WxContactsWindow(WxContactsLogic::Side side, QWidget *parent)
    : QDialog(parent)
    , m_logic(side)
    , m_model(new WxMemberModel(this))
    , m_departments(new QStandardItemModel(this))
{
    setModal(true);
    buildForm();
    m_model->setColumns(m_logic.columns());
    const QList<WxMemberColumn> columns = m_logic.columns();
    for (int i = 0; i < columns.size(); ++i)
        _ListView->header()->resizeSection(i, columns[i].width);
    resize(980, 620);
}

WxContactsWindow::~WxContactsWindow() = default;

// Lays out the menu bar, tool bar, splitter with tree and list, status label and busy panel, then
// wires the controls; actions that can throw are wrapped in Guarded, so an error is shown and the
// event loop keeps running.
void WxContactsWindow::buildForm()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *menu = new QMenuBar(this);
    QMenu *file = menu->addMenu(tr("文件(&F)"));
    QMenu *view = menu->addMenu(tr("视图(&V)"));
    root->setMenuBar(menu);

    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *execute = tools->addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("执行同步"));
    execute->setObjectName(QStringLiteral("_Execute"));
    auto *refreshMenu = new QMenu(this);
    QAction *refresh = refreshMenu->addAction(tr("刷新数据"));
    QAction *refreshAllAction = refreshMenu->addAction(tr("刷新所有数据"));
    refreshAllAction->setObjectName(QStringLiteral("actRefreshAll"));
    // Refresh is a split button: clicking it refreshes the current page, while its arrow opens the
    // menu holding the full refresh.
    auto *refreshButton = new QToolButton(this);
    refreshButton->setObjectName(QStringLiteral("_refreshdata"));
    refreshButton->setText(tr("刷新数据"));
    refreshButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    refreshButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    refreshButton->setPopupMode(QToolButton::MenuButtonPopup);
    refreshButton->setMenu(refreshMenu);
    tools->addWidget(refreshButton);
    QAction *closeAction = tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("退出"));
    closeAction->setObjectName(QStringLiteral("_Close"));
    root->addWidget(tools);

    file->addAction(tr("执行同步(&E)"), this, Guarded([this] { _ExecuteClick(); }));
    file->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    file->addSeparator();
    file->addAction(tr("退出(&X)"), this, [this] { this->close(); });
    QMenu *paging = view->addMenu(tr("分页显示"));
    auto *sizes = new QActionGroup(this);
    // Each pair is a caption and a page size; 100 matches the initial m_pageSize, which is why
    // only that entry starts checked, and the action group keeps one entry checked at a time.
    const QList<QPair<QString, int>> pageSizes {{tr("无"), 100000},        {tr("页行数:100"), 100},
                                                {tr("页行数:200"), 200},   {tr("页行数:500"), 500},
                                                {tr("页行数:1000"), 1000}, {tr("页行数:5000"), 5000}};
    for (const auto &[caption, rows] : pageSizes) {
        QAction *a = paging->addAction(caption);
        a->setCheckable(true);
        a->setChecked(rows == 100);
        a->setObjectName(QStringLiteral("actPageSize%1").arg(rows));
        sizes->addAction(a);
        // The init-capture copies the structured binding into the lambda; setPageSize then
        // searches again from page 1.
        connect(a, &QAction::triggered, this, Guarded([this, rows = rows] { setPageSize(rows); }));
    }
    QAction *showIds = view->addAction(tr("组织架构显示ID"));
    showIds->setCheckable(true);
    // Toggling ids rebuilds the tree with bracketed-id captions and reloads from page 1, so every
    // department's check mark is reset to checked.
    connect(showIds, &QAction::toggled, this, Guarded([this](bool on) {
                m_showIds = on;
                refreshAll();
            }));

    auto *split = new QSplitter(this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    _TreeView = new QTreeView(left);
    _TreeView->setObjectName(QStringLiteral("_TreeView"));
    _TreeView->setHeaderHidden(true);
    _TreeView->setModel(m_departments);
    leftLayout->addWidget(_TreeView);
    auto *leftBar = new QHBoxLayout;
    chkItemCheck = new QCheckBox(tr("组织架构"), left);
    chkItemCheck->setObjectName(QStringLiteral("chkItemCheck"));
    chkItemCheck->setChecked(true);
    auto *filterButton = new QPushButton(tr("筛选"), left);
    filterButton->setObjectName(QStringLiteral("btnFilter"));
    leftBar->addWidget(chkItemCheck);
    leftBar->addStretch();
    leftBar->addWidget(filterButton);
    leftLayout->addLayout(leftBar);

    auto *main = new QWidget(split);
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    auto *searchBar = new QHBoxLayout;
    _fields = new QComboBox(main);
    _fields->setObjectName(QStringLiteral("_fields"));
    _fields->setMinimumWidth(100);
    _Keyword = new QLineEdit(main);
    _Keyword->setObjectName(QStringLiteral("_Keyword"));
    auto *searchButton = new QPushButton(tr("搜索"), main);
    searchButton->setObjectName(QStringLiteral("btnSearch"));
    _check = new QCheckBox(tr("全部勾选"), main);
    _check->setObjectName(QStringLiteral("_check"));
    auto *previous = new QPushButton(tr("上一页"), main);
    previous->setObjectName(QStringLiteral("btnPrevious"));
    auto *next = new QPushButton(tr("下一页"), main);
    next->setObjectName(QStringLiteral("btnNext"));
    searchBar->addWidget(_fields);
    searchBar->addWidget(_Keyword, 1);
    searchBar->addWidget(searchButton);
    searchBar->addWidget(_check);
    searchBar->addSpacing(12);
    searchBar->addWidget(previous);
    searchBar->addWidget(next);
    mainLayout->addLayout(searchBar);
    _ListView = new QTreeView(main);
    _ListView->setObjectName(QStringLiteral("_ListView"));
    _ListView->setRootIsDecorated(false);
    _ListView->setUniformRowHeights(true);
    _ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    _ListView->setModel(m_model);
    mainLayout->addWidget(_ListView, 1);
    _debug = new QPlainTextEdit(main);
    _debug->setObjectName(QStringLiteral("_debug"));
    _debug->setReadOnly(true);
    _debug->setMaximumHeight(140);
    _debug->hide();
    mainLayout->addWidget(_debug);
    split->addWidget(left);
    split->addWidget(main);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 760});
    root->addWidget(split, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setContentsMargins(6, 3, 6, 3);
    root->addWidget(m_status);

    _ProcessPanel = new BusyPanel(this);

    connect(execute, &QAction::triggered, this, Guarded([this] { _ExecuteClick(); }));
    connect(refreshButton, &QToolButton::clicked, this, Guarded([this] {
                if (!isBusy())
                    refreshList();
            }));
    connect(refresh, &QAction::triggered, this, Guarded([this] {
                if (!isBusy())
                    refreshList();
            }));
    // A full refresh asks for confirmation first, then reloads the tree, resets every department
    // to checked and returns to page 1.
    connect(refreshAllAction, &QAction::triggered, this, Guarded([this] {
                if (!isBusy() && Prompt::instance().question(tr("提示"), tr("是否要刷新所有数据?")))
                    refreshAll();
            }));
    connect(closeAction, &QAction::triggered, this, [this] { close(); });
    // Connected to clicked rather than toggled, so only a user click checks or clears every
    // department; loadTree setting the box in code leaves the tree alone.
    connect(chkItemCheck, &QCheckBox::clicked, this, Guarded([this](bool on) { setAllDepartments(on); }));
    connect(filterButton, &QPushButton::clicked, this, Guarded([this] { search(); }));
    connect(searchButton, &QPushButton::clicked, this, Guarded([this] { search(); }));
    connect(_Keyword, &QLineEdit::returnPressed, this, Guarded([this] { search(); }));
    connect(previous, &QPushButton::clicked, this, Guarded([this] { previousPage(); }));
    connect(next, &QPushButton::clicked, this, Guarded([this] { nextPage(); }));
    // Checks or clears every row in the model without reloading; refreshList unchecks this box
    // after each load.
    connect(_check, &QCheckBox::clicked, this, [this](bool on) { m_model->setAllChecked(on); });
    connect(_fields, &QComboBox::activated, this, [this] {
        _Keyword->setFocus();
        _Keyword->selectAll();
    });
    // The popup is built on each request and run with exec, so it lives only while open; pos is in
    // viewport coordinates, hence the mapping through the viewport.
    connect(_ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu popup(this);
        popup.addAction(tr("详细信息(&R)"), this, Guarded([this] { showDetails(); }));
        popup.addAction(tr("刷新数据(&F)"), this, Guarded([this] {
                            if (!isBusy())
                                refreshList();
                        }));
        popup.exec(_ListView->viewport()->mapToGlobal(pos));
    });
    auto *debugKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+I")), this);
    connect(debugKey, &QShortcut::activated, this, [this] { _debug->setVisible(!_debug->isVisible()); });
}

bool WxContactsWindow::isBusy() const
{
    return _ProcessPanel->isBusy();
}

void WxContactsWindow::showEvent(QShowEvent *event)
{
    // Clears both views and shows the busy text at once, then defers the first load by 500 ms
    // through the Clock, which lets the dialog appear before the read runs; the busy state lasts
    // until refreshList, or a failing loadTree, ends it.
    QDialog::showEvent(event);
    m_departments->clear();
    m_model->setRows({});
    _ProcessPanel->showText(tr("读取数据中..."));
    Clock::instance().singleShot(500, this, Guarded([this] {
                                     _Keyword->clear();
                                     _fields->clear();
                                     // Search fields come from the logic as caption and field-name
                                     // pairs; the field name is stored as item data and later
                                     // passed to the page query.
                                     for (const auto &[caption, field] : m_logic.fields())
                                         _fields->addItem(caption, field);
                                     _fields->setCurrentIndex(0);
                                     refreshAll();
                                 }));
}

void WxContactsWindow::closeEvent(QCloseEvent *event)
{
    // Closing is refused while busy, and reject (Escape) likewise does nothing, so a running read
    // or synchronisation keeps its window.
    if (isBusy())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void WxContactsWindow::reject()
{
    if (!isBusy())
        QDialog::reject();
}

void WxContactsWindow::refreshAll()
{
    // The page resets before loading, so a smaller result never leaves m_page past the last page.
    m_page = 1;
    loadTree();
    refreshList();
}

void WxContactsWindow::loadTree()
{
    m_departments->clear();
    QList<WxDepartmentRow> deps;
    {
        // A failed read ends the busy state; a good one leaves it to the list that follows.
        auto hideBusy = qScopeGuard([this] { _ProcessPanel->hideBusy(); });
        deps = m_logic.departments();
        hideBusy.dismiss();
    }
    QHash<qint64, QStandardItem *> byId;
    QList<QStandardItem *> items;
    for (const WxDepartmentRow &d : deps) {
        // The caption carries the id in brackets when m_showIds is set: id 3 named Sales shows as
        // [3]Sales.
        auto *item = new QStandardItem(m_showIds ? QStringLiteral("[%1]%2").arg(d.id).arg(d.name) : d.name);
        item->setData(d.id, kIdRole);
        item->setCheckable(true);
        // Every department starts checked, matching chkItemCheck being checked below, so the first
        // list covers all departments.
        item->setCheckState(Qt::Checked);
        item->setEditable(false);
        item->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
        // Ids are mapped to items before any linking, so a child listed before its parent can
        // still be attached in the second pass; with a duplicate id the later item replaces the
        // earlier one in the map.
        byId.insert(d.id, item);
        items << item;
    }
    // A node whose parent is known goes under it; the others stay at the top.
    for (int i = 0; i < items.size(); ++i) {
        // A department naming itself as parent is a root, as is one whose parent id is absent
        // (value returns null): deps 1 under 1, 2 under 1, 5 under 9 give roots 1 and 5 with 2
        // beneath 1.
        QStandardItem *parent = deps[i].parentId != deps[i].id ? byId.value(deps[i].parentId) : nullptr;
        if (parent)
            parent->appendRow(items[i]);
        else
            m_departments->appendRow(items[i]);
    }
    chkItemCheck->setChecked(true);
    if (m_logic.side() == WxContactsLogic::Side::Server)
        _TreeView->expandAll();
    else
        _TreeView->collapseAll();
}

bool WxContactsWindow::filter(WxContactsLogic::Filter &out)
{
    out = WxContactsLogic::Filter();
    // Walks every node depth-first, counting nodes and collecting the ids of checked ones; a
    // parent's check state is independent of its children. With nodes but none checked it warns
    // and returns false; with no nodes it returns true, an empty id list and all set. all holds
    // only when every node is checked: 4 of 4 sets it, 3 of 4 does not.
    int total = 0;
    std::function<void(QStandardItem *)> walk = [&](QStandardItem *item) {
        ++total;
        if (item->checkState() == Qt::Checked)
            out.ids << item->data(kIdRole).toLongLong();
        for (int r = 0; r < item->rowCount(); ++r)
            walk(item->child(r));
    };
    for (int r = 0; r < m_departments->rowCount(); ++r)
        walk(m_departments->item(r));
    if (total > 0 && out.ids.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请勾选组织架构."));
        return false;
    }
    out.all = out.ids.size() == total;
    return true;
}

void WxContactsWindow::refreshList()
{
    WxContactsLogic::Filter f;
    // A rejected filter ends any busy state left by showEvent or loadTree, since this path returns
    // before the guard below exists.
    if (!filter(f)) {
        _ProcessPanel->hideBusy();
        return;
    }
    _ProcessPanel->showText(tr("读取数据中..."));
    // The guard hides the busy panel however page() ends, including by an exception, which Guarded
    // then reports.
    const auto hideBusy = qScopeGuard([this] { _ProcessPanel->hideBusy(); });
    const WxContactsLogic::Page page =
        m_logic.page(f, _fields->currentData().toString(), _Keyword->text(), m_page, m_pageSize);
    // The logic's last query condition is echoed only while the debug pane is visible.
    if (_debug->isVisible())
        _debug->appendPlainText(m_logic.lastCondition());
    m_model->setRows(page.rows);
    m_rowCount = page.rowCount;
    m_pageCount = page.pageCount;
    // Rows arrive unchecked, so the check-all box is cleared to match.
    _check->setChecked(false);
    m_status->setText(statusText());
}

QString WxContactsWindow::statusText() const
{
    // Page 2 of 7 with 650 rows gives " 第 2 页 共 7 页  [总记录数: 650]".
    return tr(" 第 ") + QString::number(m_page) + tr(" 页 ") + tr("共 ") + QString::number(m_pageCount)
        + tr(" 页  [总记录数: ") + QString::number(m_rowCount) + QLatin1Char(']');
}

void WxContactsWindow::setAllDepartments(bool checked)
{
    // Sets the same state on every node at every depth, because the items are not tristate and
    // children do not follow their parent.
    std::function<void(QStandardItem *)> walk = [&](QStandardItem *item) {
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        for (int r = 0; r < item->rowCount(); ++r)
            walk(item->child(r));
    };
    for (int r = 0; r < m_departments->rowCount(); ++r)
        walk(m_departments->item(r));
}

void WxContactsWindow::setPageSize(int rows)
{
    // The new size is kept even when search returns early because the panel is busy; it then
    // applies to the next load.
    m_pageSize = rows;
    search();
}

void WxContactsWindow::search()
{
    if (isBusy())
        return;
    m_page = 1;
    refreshList();
}

void WxContactsWindow::nextPage()
{
    if (isBusy())
        return;
    // At the last page it only clamps m_page without reloading, and with m_pageCount 0 the clamp
    // gives 1; page 2 of 3 moves to 3 and reloads, page 3 of 3 stays.
    if (m_page + 1 > m_pageCount) {
        m_page = qMax(1, m_pageCount);
        return;
    }
    ++m_page;
    refreshList();
}

void WxContactsWindow::previousPage()
{
    if (isBusy())
        return;
    // On page 1 the page stays and nothing reloads.
    if (m_page - 1 < 1) {
        m_page = 1;
        return;
    }
    --m_page;
    refreshList();
}

void WxContactsWindow::showDetails()
{
    // Uses the current row, not the selection; the first column's text titles the dialog and the
    // logic formats the whole row.
    const QModelIndex current = _ListView->currentIndex();
    if (!current.isValid())
        return;
    const QStringList row = m_model->row(current.row());
    ShowTextDialog(this, row.value(0) + tr(" - 详细信息"), m_logic.details(row));
}

void WxContactsWindow::_ExecuteClick()
{
    if (isBusy())
        return;
    if (!Prompt::instance().question(tr("提示"), tr("是否要执行同步?")))
        return;
    // The busy text stays up through the whole synchronisation and is only hidden in syncFinished.
    _ProcessPanel->showText(tr("执行同步中..."));
    // The local sync is chosen by side alone; the server sync works over a ServerDirectoryStore it
    // shares ownership of.
    auto *sync = m_logic.side() == WxContactsLogic::Side::Local
        ? new DirectorySync(DirectorySync::Side::Local, this)
        : new DirectorySync(std::make_shared<ServerDirectoryStore>(), this);
    // m_sync is a QPointer, so it turns null once the finished handler's deleteLater has run.
    m_sync = sync;
    connect(sync, &DirectorySync::busyText, _ProcessPanel, &BusyPanel::showText);
    connect(sync, &DirectorySync::debugText, this, [this](const QString &text) {
        if (_debug->isVisible())
            _debug->appendPlainText(text.left(4000));
    });
    connect(sync, &DirectorySync::finished, this, Guarded([this, sync](const SyncResult &result) {
                // deleteLater rather than delete, because the sync is still emitting finished
                // while this handler runs.
                sync->deleteLater();
                syncFinished(result);
            }));
    sync->start();
}

void WxContactsWindow::syncFinished(const SyncResult &result)
{
    // On success everything reloads from page 1; otherwise the warning lists the error followed by
    // at most 20 failures, one per line, plus an ellipsis line when more remain: 25 failures show
    // 20 and then the ellipsis.
    _ProcessPanel->hideBusy();
    if (result.complete) {
        Prompt::instance().information(tr("提示"), tr("完成执行同步，请确认"));
        refreshAll();
        return;
    }
    QString text = result.error;
    for (const QString &f : result.failures.mid(0, 20))
        text += QStringLiteral("\r\n") + f;
    if (result.failures.size() > 20)
        text += QStringLiteral("\r\n…");
    Prompt::instance().warning(tr("提示"), text);
}
