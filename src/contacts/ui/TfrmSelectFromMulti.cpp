/*
 * Builds a two-list dialog with a checkable department and member tree on the left and the chosen
 * members on the right; on OK it grants one report to every chosen member. The tree view shows a
 * check proxy wrapped around the tree model, so view indexes must be mapped back to the source
 * before asking for a node. m_ids mirrors the user IDs in the chosen list and stops a member from
 * being added twice, so each add or removal updates both. Showing the dialog clears both sides and
 * schedules load, which fills the tree for the configured or current corporation.
 */
#include "contacts/ui/TfrmSelectFromMulti.h"

#include "console/ReportGrants.h"
#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/NodeCheckProxy.h"
#include "contacts/ui/SelectionPlacement.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "ui/BusyPanel.h"
#include "wecom/WxCorp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

TfrmSelectFromMulti::TfrmSelectFromMulti(QWidget *parent)
    : QDialog(parent)
    , m_tree(new ContactTreeModel(this))
    , m_checks(new NodeCheckProxy(m_tree, this))
    , m_chosen(new QStandardItemModel(this))
{
    setModal(true);
    setWindowTitle(tr("成员列表"));
    // Node image 1 gets the folder icon and every other image gets the file icon; addNode treats
    // image 1 as a department and refuses it.
    m_tree->setIconProvider([this](int image) {
        return style()->standardIcon(image == 1 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    });
    auto *root = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *tools = new QToolBar(this);
    QAction *refresh = tools->addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("刷新"));
    _Keyword = new QLineEdit(this);
    _Keyword->setObjectName(QStringLiteral("_Keyword"));
    _Keyword->setPlaceholderText(tr("输入关键字,查找定位."));
    tools->addWidget(_Keyword);
    QAction *findAction = tools->addAction(tr("查找"));
    left->addWidget(tools);
    _TreeViewUser = new QTreeView(this);
    _TreeViewUser->setObjectName(QStringLiteral("_TreeViewUser"));
    _TreeViewUser->setHeaderHidden(true);
    _TreeViewUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _TreeViewUser->setModel(m_checks);
    left->addWidget(_TreeViewUser, 1);
    lists->addLayout(left, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    QPushButton *allRight = new QPushButton(tr("全部右移"), this);
    QPushButton *allLeft = new QPushButton(tr("全部左移"), this);
    QPushButton *checkedRight = new QPushButton(tr("选中右移"), this);
    QPushButton *selectedLeft = new QPushButton(tr("选中左移"), this);
    for (QPushButton *b : {allRight, allLeft, checkedRight, selectedLeft})
        middle->addWidget(b);
    middle->addStretch();
    lists->addLayout(middle);
    _RzListView = new QTreeView(this);
    _RzListView->setObjectName(QStringLiteral("_RzListView"));
    _RzListView->setRootIsDecorated(false);
    _RzListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _RzListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _RzListView->setModel(m_chosen);
    lists->addWidget(_RzListView, 1);
    root->addLayout(lists, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(tr("取消"), this);
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    root->addLayout(buttons);
    _ProcessPanel = new BusyPanel(this);

    // A refresh clicked while the busy panel is showing is ignored, so it cannot start a second
    // load on top of a running one.
    connect(refresh, &QAction::triggered, this, Guarded([this] {
                if (!_ProcessPanel->isBusy())
                    load();
            }));
    connect(findAction, &QAction::triggered, this, [this] { find(); });
    connect(_Keyword, &QLineEdit::returnPressed, this, [this] { find(); });
    connect(allRight, &QPushButton::clicked, this, [this] { moveAllRight(); });
    connect(allLeft, &QPushButton::clicked, this, [this] { moveAllLeft(); });
    connect(checkedRight, &QPushButton::clicked, this, [this] { moveCheckedRight(); });
    connect(selectedLeft, &QPushButton::clicked, this, [this] { moveSelectedLeft(); });
    // The view shows the check proxy, so its index is mapped back to the tree model before the
    // node number is looked up. addNode then ignores negative numbers, departments and members
    // already chosen.
    connect(_TreeViewUser, &QTreeView::doubleClicked, this,
            [this](const QModelIndex &i) { addNode(m_tree->nodeOf(m_checks->mapToSource(i))); });
    connect(_RzListView, &QTreeView::doubleClicked, this, [this] { moveSelectedLeft(); });
    connect(ok, &QPushButton::clicked, this, &TfrmSelectFromMulti::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 480);
}

void TfrmSelectFromMulti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PlaceNearPointer(this);
    // Setting m_firstLoad makes the next load also clear m_ids, so a dialog shown again starts
    // with no member counted as chosen.
    m_firstLoad = true;
    m_tree->clear();
    m_chosen->clear();
    _ProcessPanel->showText(tr("读取数据中..."));
    // Loading is deferred by 500 through Clock, so the dialog is already on screen with its busy
    // text when the tree is read.
    Clock::instance().singleShot(500, this, Guarded([this] {
                                     load();
                                     _TreeViewUser->setFocus();
                                 }));
}

void TfrmSelectFromMulti::load()
{
    _ProcessPanel->showText(tr("读取数据中..."));
    // Only the first load after showing forgets the chosen members. A refresh keeps them, and
    // m_ids still blocks adding them again.
    if (m_firstLoad) {
        m_ids.clear();
        m_chosen->clear();
        m_firstLoad = false;
    }
    // Headers and the widths 100 and 149 are set on every load because clearing the model also
    // removes its header labels.
    m_chosen->setHorizontalHeaderLabels({tr("成员ID"), tr("成员名称")});
    _RzListView->header()->resizeSection(0, 100);
    _RzListView->header()->resizeSection(1, 149);
    // An error is shown by the caller's guard; the dialog stays usable (refresh tries again).
    const auto hideBusy = qScopeGuard([this] { _ProcessPanel->hideBusy(); });
    // An empty m_corpId falls back to the corp ID of CurrentCorp.
    Load_Users_List(*m_tree, m_corpId.isEmpty() ? CurrentCorp().CorpId : m_corpId);
    _TreeViewUser->collapseAll();
    // This is reset so that the next find searches from the start of the reloaded tree.
    m_findPosition = 0;
}

void TfrmSelectFromMulti::addNode(int node)
{
    if (node < 0)
        return;
    const ContactNode &n = m_tree->node(node);
    // Image index 1 or the department flag marks a department, and a user ID already in m_ids is a
    // duplicate; either case returns without adding a row.
    if (n.ImageIndex == 1 || n.IsDepartment || m_ids.contains(n.UserId))
        return;
    m_ids.insert(n.UserId);
    // The chosen row reuses the icon the tree model gives the node, so it matches the left side.
    auto *id =
        new QStandardItem(m_tree->data(m_tree->indexOf(node), Qt::DecorationRole).value<QIcon>(), n.UserId);
    m_chosen->appendRow({id, new QStandardItem(m_tree->caption(node))});
}

void TfrmSelectFromMulti::moveCheckedRight()
{
    // Walking in tree order keeps the right list in tree order. A checked department node adds
    // nothing itself, because addNode refuses it.
    for (int node : m_tree->treeOrder())
        if (m_checks->isChecked(node))
            addNode(node);
}

void TfrmSelectFromMulti::moveAllRight()
{
    // Checks are cleared first because every member is about to be added anyway; members already
    // chosen still appear only once.
    m_checks->setAllUnchecked();
    for (int node : m_tree->treeOrder())
        addNode(node);
}

void TfrmSelectFromMulti::moveSelectedLeft()
{
    QList<int> rows;
    for (const QModelIndex &i : _RzListView->selectionModel()->selectedRows())
        rows << i.row();
    // Rows are removed from the highest down so each removal leaves the lower row numbers valid.
    // For selected rows 2 and 5, row 5 goes first, then row 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows) {
        // The ID also leaves m_ids, so the member can be added again later.
        m_ids.remove(m_chosen->item(r, 0)->text());
        m_chosen->removeRow(r);
    }
}

void TfrmSelectFromMulti::moveAllLeft()
{
    // removeRows keeps the header labels, which clear would drop.
    m_chosen->removeRows(0, m_chosen->rowCount());
    m_ids.clear();
}

void TfrmSelectFromMulti::find()
{
    // The keyword is trimmed before searching. A negative result means no match and leaves the
    // current item unchanged.
    const int node = m_tree->search(_Keyword->text().trimmed(), m_findPosition);
    if (node < 0)
        return;
    // The tree model index must be mapped into the proxy before the view can scroll to it.
    const QModelIndex i = m_checks->mapFromSource(m_tree->indexOf(node));
    _TreeViewUser->scrollTo(i);
    _TreeViewUser->setCurrentIndex(i);
}

void TfrmSelectFromMulti::accept()
{
    // Each chosen row becomes a pair of m_reportId and that row's user ID. QDialog::accept runs
    // only once GrantReports has returned.
    RunGuarded([this] {
        QList<QPair<qint64, QString>> grants;
        for (int r = 0; r < m_chosen->rowCount(); ++r)
            grants << qMakePair(m_reportId, m_chosen->item(r, 0)->text());
        GrantReports(grants);
        QDialog::accept();
    });
}
