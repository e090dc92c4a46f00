/*
 * A two-page dialog that grants business reports to corporation members for a chosen application.
 * Page one lists reports and the members granted the selected one; page two shows the contact tree
 * and the reports granted to the chosen member. m_corpId and m_agentId come from the application
 * box, while m_report and m_userId hold the current choices; m_loading silences the selection, tab
 * and box handlers while the code itself changes those widgets. Only the visible page is loaded,
 * on a tab switch or a change of application. Grants are revoked by the key kept in an extra
 * column, and added through two selection dialogs created on first use, after which the list
 * reloads.
 */
#include "console/ui/TfrmReportAuth.h"

#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/ui/TfrmSelectFromMulti.h"
#include "contacts/ui/TfrmSelectFromMulti2.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "wecom/WxCorp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Report lists: icon, group, category, id, name (and the grant's key on page 2).
const int kReportIdColumn = 3;
const int kReportNameColumn = 4;
// The grant keys sit after the named headers: column 5 in page two's report list and column 3 in
// the member list.
const int kGrantColumnOfReports = 5;
const int kGrantColumnOfMembers = 3;

// A flat list with multi-selection, named for lookup; each width in widths sizes the header
// section at the same index.
QTreeWidget *List(QWidget *parent, const char *name, const QStringList &headers, const QList<int> &widths)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels(headers);
    for (int i = 0; i < widths.size(); ++i)
        list->header()->resizeSection(i, widths[i]);
    return list;
}
} // namespace

TfrmReportAuth::TfrmReportAuth(QWidget *parent)
    : QDialog(parent)
    , m_tree(new ContactTreeModel(this))
{
    setObjectName(QStringLiteral("TfrmReportAuth"));
    setWindowTitle(tr("业务报表授权"));
    setModal(true);
    // Image 86 is the mark markMember puts on the chosen member, image 1 gets a folder icon, and
    // any other image gets a file icon.
    m_tree->setIconProvider([this](int image) {
        if (image == 86)
            return style()->standardIcon(QStyle::SP_DialogApplyButton);
        return style()->standardIcon(image == 1 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    });
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("应用:"), this));
    _Agent = new QComboBox(this);
    _Agent->setObjectName(QStringLiteral("_Agent"));
    _Agent->setMinimumWidth(320);
    top->addWidget(_Agent);
    top->addStretch();
    root->addLayout(top);
    _PageControl = new QTabWidget(this);
    _PageControl->setObjectName(QStringLiteral("_PageControl"));
    root->addWidget(_PageControl, 1);

    const QStringList reportHeaders {QString(), tr("分组"), tr("分类"), tr("报表ID"), tr("报表名称")};
    // Page 1: reports, and the members of the chosen one.
    auto *page1 = new QSplitter(_PageControl);
    auto *left1 = new QWidget(page1);
    auto *left1Layout = new QVBoxLayout(left1);
    auto *find1 = new QToolBar(left1);
    _KeywordReport = new QLineEdit(left1);
    _KeywordReport->setObjectName(QStringLiteral("_KeywordReport"));
    _KeywordReport->setPlaceholderText(tr("输入关键字,查找定位."));
    find1->addWidget(_KeywordReport);
    QAction *findReportAction = find1->addAction(tr("查找"));
    left1Layout->addWidget(find1);
    _ListViewReport = List(left1, "_ListViewReport", reportHeaders, {24, 70, 70, 56, 160});
    // Single selection, so chooseReport always works on one report.
    _ListViewReport->setSelectionMode(QAbstractItemView::SingleSelection);
    left1Layout->addWidget(_ListViewReport, 1);
    auto *right1 = new QWidget(page1);
    auto *right1Layout = new QVBoxLayout(right1);
    _LabelReport = new QLabel(right1);
    _LabelReport->setObjectName(QStringLiteral("_LabelReport"));
    right1Layout->addWidget(_LabelReport);
    m_memberTools = new QToolBar(right1);
    m_memberTools->setObjectName(QStringLiteral("_ToolbarMember"));
    m_memberTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *addMember = m_memberTools->addAction(style()->standardIcon(QStyle::SP_FileIcon), tr("添加成员"));
    addMember->setObjectName(QStringLiteral("_AddMember"));
    QAction *removeMember =
        m_memberTools->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除成员"));
    removeMember->setObjectName(QStringLiteral("_DeleteMember"));
    QAction *refreshMembers =
        m_memberTools->addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("刷新"));
    refreshMembers->setObjectName(QStringLiteral("_RefreshMembers"));
    right1Layout->addWidget(m_memberTools);
    _ListViewMember = List(right1, "_ListViewMember", {QString(), tr("成员ID"), tr("姓名")}, {24, 120, 140});
    right1Layout->addWidget(_ListViewMember, 1);
    page1->setSizes({420, 380});
    _PageControl->addTab(page1, tr("报表-成员"));

    // Page 2: the corporation's departments and members, and the reports of the chosen member.
    auto *page2 = new QSplitter(_PageControl);
    auto *left2 = new QWidget(page2);
    auto *left2Layout = new QVBoxLayout(left2);
    auto *find2 = new QToolBar(left2);
    _KeywordUser = new QLineEdit(left2);
    _KeywordUser->setObjectName(QStringLiteral("_KeywordUser"));
    _KeywordUser->setPlaceholderText(tr("输入关键字,查找定位."));
    find2->addWidget(_KeywordUser);
    QAction *findNodeAction = find2->addAction(tr("查找"));
    left2Layout->addWidget(find2);
    _TreeViewUser = new QTreeView(left2);
    _TreeViewUser->setObjectName(QStringLiteral("_TreeViewUser"));
    _TreeViewUser->setHeaderHidden(true);
    _TreeViewUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _TreeViewUser->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _TreeViewUser->setModel(m_tree);
    left2Layout->addWidget(_TreeViewUser, 1);
    auto *right2 = new QWidget(page2);
    auto *right2Layout = new QVBoxLayout(right2);
    _LabelUser = new QLabel(right2);
    _LabelUser->setObjectName(QStringLiteral("_LabelUser"));
    right2Layout->addWidget(_LabelUser);
    m_reportTools = new QToolBar(right2);
    m_reportTools->setObjectName(QStringLiteral("_ToolbarReport"));
    m_reportTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *addReport = m_reportTools->addAction(style()->standardIcon(QStyle::SP_FileIcon), tr("添加报表"));
    addReport->setObjectName(QStringLiteral("_AddReport"));
    QAction *removeReport =
        m_reportTools->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除报表"));
    removeReport->setObjectName(QStringLiteral("_DeleteReport"));
    QAction *refreshReports =
        m_reportTools->addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("刷新"));
    refreshReports->setObjectName(QStringLiteral("_RefreshReports"));
    right2Layout->addWidget(m_reportTools);
    _ListViewUserReport = List(right2, "_ListViewUserReport", reportHeaders, {24, 70, 70, 56, 160});
    right2Layout->addWidget(_ListViewUserReport, 1);
    page2->setSizes({320, 480});
    _PageControl->addTab(page2, tr("成员-报表"));
    // The tool bars stay disabled until a report or member is chosen.
    m_memberTools->setEnabled(false);
    m_reportTools->setEnabled(false);

    connect(_Agent, &QComboBox::currentIndexChanged, this, Guarded([this] { agentChanged(); }));
    // The m_loading check lets showEvent switch to page one without loading before the
    // applications are known.
    connect(_PageControl, &QTabWidget::currentChanged, this, Guarded([this] {
                if (!m_loading)
                    reloadPage();
            }));
    connect(findReportAction, &QAction::triggered, this, [this] { findReport(); });
    connect(_KeywordReport, &QLineEdit::returnPressed, this, [this] { findReport(); });
    connect(findNodeAction, &QAction::triggered, this, [this] { findNode(); });
    connect(_KeywordUser, &QLineEdit::returnPressed, this, [this] { findNode(); });
    connect(_ListViewReport, &QTreeWidget::itemSelectionChanged, this, Guarded([this] { chooseReport(); }));
    connect(addMember, &QAction::triggered, this, Guarded([this] { addMembers(); }));
    connect(removeMember, &QAction::triggered, this, Guarded([this] { removeMembers(); }));
    connect(refreshMembers, &QAction::triggered, this, Guarded([this] { loadMembers(); }));
    connect(_TreeViewUser, &QTreeView::doubleClicked, this,
            Guarded([this](const QModelIndex &i) { chooseMember(m_tree->nodeOf(i)); }));
    connect(addReport, &QAction::triggered, this, Guarded([this] { addReports(); }));
    connect(removeReport, &QAction::triggered, this, Guarded([this] { removeReports(); }));
    connect(refreshReports, &QAction::triggered, this, Guarded([this] { loadMemberReports(); }));
    resize(860, 560);
}

TfrmSelectFromMulti *TfrmReportAuth::memberDialog()
{
    if (!m_memberDialog)
        m_memberDialog = new TfrmSelectFromMulti(this);
    return m_memberDialog;
}

TfrmSelectFromMulti2 *TfrmReportAuth::reportDialog()
{
    if (!m_reportDialog)
        m_reportDialog = new TfrmSelectFromMulti2(this);
    return m_reportDialog;
}

QString TfrmReportAuth::reportTitle() const
{
    return _LabelReport->text();
}

QString TfrmReportAuth::memberTitle() const
{
    return _LabelUser->text();
}

void TfrmReportAuth::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The page switch runs under m_loading, so currentChanged does not load the page here.
    m_loading = true;
    _PageControl->setCurrentIndex(0);
    m_loading = false;
    // The applications are loaded 100 ms later through Clock, after the dialog is shown.
    Clock::instance().singleShot(100, this, Guarded([this] { loadAgents(); }));
}

void TfrmReportAuth::loadAgents()
{
    m_agents = ReportAuth::Agents();
    const TWXCORPData &current = CurrentCorp();
    // The first application is chosen unless one matches the current corporation's CorpId and
    // AgentId (the id compared as text); the last match wins.
    int chosen = m_agents.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_agents.size(); ++i)
        if (m_agents[i].corpId == current.CorpId && QString::number(m_agents[i].agentId) == current.AgentId)
            chosen = i;
    // Under m_loading the refill and setCurrentIndex do not trigger agentChanged; it is called
    // once afterwards.
    m_loading = true;
    _Agent->clear();
    for (const ReportAuth::Agent &a : m_agents)
        _Agent->addItem(a.caption());
    _Agent->setCurrentIndex(chosen);
    m_loading = false;
    agentChanged();
}

void TfrmReportAuth::agentChanged()
{
    if (m_loading)
        return;
    const int i = _Agent->currentIndex();
    // No selection (index -1) leaves the corporation empty and the agent id 0.
    const QString corp = i < 0 ? QString() : m_agents[i].corpId;
    if (corp != m_corpId) {
        // Members of another corporation are other people.
        m_userId.clear();
        m_report = 0;
    }
    m_corpId = corp;
    m_agentId = i < 0 ? 0 : m_agents[i].agentId;
    reloadPage();
}

void TfrmReportAuth::reloadPage()
{
    if (_PageControl->currentIndex() == 0) {
        loadReports();
    } else {
        loadTree();
        loadMemberReports();
    }
}

void TfrmReportAuth::loadReports()
{
    // The current report id is kept so the same report is selected again after the reload.
    const qint64 keep = m_report;
    m_loading = true;
    _ListViewReport->clear();
    // A new list starts keyword searches from the top again.
    m_reportFind = 0;
    // Without a corporation no query runs and the list stays empty.
    const RemoteDataSet ds = m_corpId.isEmpty()
        ? RemoteDataSet()
        : ReportAuth::Query(ReportAuth::ReportsStatement(m_corpId, m_agentId));
    QTreeWidgetItem *again = nullptr;
    for (int r = 0; r < ds.rowCount(); ++r) {
        auto *item = new QTreeWidgetItem(
            _ListViewReport,
            {QString(), ds.text(r, QStringLiteral("groupid")), ds.text(r, QStringLiteral("fcategory")),
             ds.text(r, QStringLiteral("reportid")), ds.text(r, QStringLiteral("reportname"))});
        item->setIcon(0,
                      style()->standardIcon(ds.integer(r, QStringLiteral("status")) == 1
                                                ? QStyle::SP_DialogApplyButton
                                                : QStyle::SP_DialogCancelButton));
        if (ds.integer(r, QStringLiteral("reportid")) == keep)
            again = item;
    }
    // Selecting while m_loading is set keeps chooseReport quiet until the single call below.
    if (again)
        _ListViewReport->setCurrentItem(again);
    m_loading = false;
    chooseReport();
}

void TfrmReportAuth::chooseReport()
{
    if (m_loading)
        return;
    const QList<QTreeWidgetItem *> selected = _ListViewReport->selectedItems();
    if (selected.isEmpty()) {
        m_report = 0;
        m_memberTools->setEnabled(false);
        _LabelReport->clear();
        _ListViewMember->clear();
        return;
    }
    QTreeWidgetItem *item = selected.first();
    // The report id is read from the selected row's id column; m_report of 0 means no report.
    m_report = item->text(kReportIdColumn).toLongLong();
    m_memberTools->setEnabled(true);
    _LabelReport->setText(QLatin1Char('[') + item->text(kReportIdColumn) + QLatin1Char(']')
                          + item->text(kReportNameColumn));
    loadMembers();
}

void TfrmReportAuth::loadMembers()
{
    _ListViewMember->clear();
    if (m_report == 0)
        return;
    // Grants of the current report; the hidden uniqid column holds each grant's key for removal.
    const RemoteDataSet ds = ReportAuth::Query(ReportAuth::MembersStatement(m_report));
    for (int r = 0; r < ds.rowCount(); ++r) {
        auto *item =
            new QTreeWidgetItem(_ListViewMember,
                                {QString(), ds.text(r, QStringLiteral("userid")),
                                 ds.text(r, QStringLiteral("name")), ds.text(r, QStringLiteral("uniqid"))});
        // Active members (status 1) and the others look different.
        item->setIcon(0,
                      style()->standardIcon(ds.text(r, QStringLiteral("status")) == QLatin1String("1")
                                                ? QStyle::SP_DialogApplyButton
                                                : QStyle::SP_DialogCancelButton));
    }
}

// Keys come from the given column of every selected row; text that is not a number becomes 0.
QList<qint64> TfrmReportAuth::selectedGrants(QTreeWidget *list, int keyColumn) const
{
    QList<qint64> keys;
    for (QTreeWidgetItem *item : list->selectedItems())
        keys << item->text(keyColumn).toLongLong();
    return keys;
}

void TfrmReportAuth::addMembers()
{
    // Without a chosen report there is nothing to add members to.
    if (m_report == 0)
        return;
    TfrmSelectFromMulti *dialog = memberDialog();
    dialog->setReportId(m_report);
    dialog->setCorpId(m_corpId);
    if (dialog->exec() == QDialog::Accepted)
        loadMembers();
}

void TfrmReportAuth::removeMembers()
{
    const QList<qint64> keys = selectedGrants(_ListViewMember, kGrantColumnOfMembers);
    if (keys.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选中要删除的成员."));
        return;
    }
    if (!Prompt::instance().question(tr("提示"), tr("是否要删除选中成员? ")))
        return;
    // Revoke returns the number removed, which is reported as it is.
    const qint64 n = ReportAuth::Revoke(keys);
    Prompt::instance().information(tr("提示"),
                                   tr("删除完成，请确认. 成功删除 ") + QString::number(n) + tr(" 项."));
    loadMembers();
}

void TfrmReportAuth::findReport()
{
    const QString keyword = _KeywordReport->text().trimmed();
    const int n = _ListViewReport->topLevelItemCount();
    if (keyword.isEmpty() || n == 0)
        return;
    // The search wraps around from the row after the last hit, e.g. with 5 rows and m_reportFind 3
    // it checks rows 3, 4, 0, 1, 2, so pressing Enter again moves on to the next match.
    for (int step = 0; step < n; ++step) {
        const int r = (m_reportFind + step) % n;
        QTreeWidgetItem *item = _ListViewReport->topLevelItem(r);
        if (item->text(kReportNameColumn).contains(keyword, Qt::CaseInsensitive)) {
            _ListViewReport->setCurrentItem(item);
            _ListViewReport->scrollToItem(item);
            m_reportFind = r + 1;
            return;
        }
    }
}

void TfrmReportAuth::loadTree()
{
    // Any reload of the tree restarts node searches from the start.
    m_nodeFind = 0;
    if (m_corpId.isEmpty()) {
        m_marked.clear();
        m_tree->clear();
        return;
    }
    // Departments and members of one corporation: the chosen application's.
    m_marked.clear();
    Load_Users_List(*m_tree, m_corpId);
    _TreeViewUser->collapseAll();
    // Only the top-level rows are expanded, so departments show their first level.
    for (int r = 0; r < m_tree->rowCount(); ++r)
        _TreeViewUser->expand(m_tree->index(r, 0));
    markMember();
}

void TfrmReportAuth::markMember()
{
    _TreeViewUser->clearSelection();
    // m_marked maps a node number to its own image while it shows image 86; member nodes whose
    // UserId matches m_userId are marked and selected, and the others get their images back.
    for (int n = 0; n < m_tree->nodeCount(); ++n) {
        ContactNode &node = m_tree->editableNode(n);
        if (node.IsDepartment)
            continue;
        const bool current = !m_userId.isEmpty() && node.UserId == m_userId;
        // A marked copy gets its own image back when the mark moves on.
        if (current && !m_marked.contains(n)) {
            m_marked.insert(n, node.ImageIndex);
            node.ImageIndex = 86;
        } else if (!current && m_marked.contains(n)) {
            node.ImageIndex = m_marked.take(n);
        }
        if (current) {
            _TreeViewUser->selectionModel()->select(m_tree->indexOf(n), QItemSelectionModel::Select);
            _TreeViewUser->scrollTo(m_tree->indexOf(n));
        }
    }
    _TreeViewUser->viewport()->update();
}

void TfrmReportAuth::chooseMember(int node)
{
    // No node clears the chosen member, its reports and the mark.
    if (node < 0) {
        m_userId.clear();
        m_reportTools->setEnabled(false);
        _LabelUser->clear();
        _ListViewUserReport->clear();
        markMember();
        return;
    }
    const ContactNode &n = m_tree->node(node);
    // Departments and the member already chosen are ignored, so no reload happens.
    if (n.IsDepartment || n.UserId == m_userId)
        return;
    m_userId = n.UserId;
    _LabelUser->setText(QLatin1Char('[') + n.UserId + QLatin1Char(']') + n.Name);
    markMember();
    loadMemberReports();
}

void TfrmReportAuth::loadMemberReports()
{
    _ListViewUserReport->clear();
    // The report tools are enabled only while a member is chosen.
    m_reportTools->setEnabled(!m_userId.isEmpty());
    if (m_userId.isEmpty()) {
        _LabelUser->clear();
        return;
    }
    const RemoteDataSet ds = ReportAuth::Query(ReportAuth::MemberReportsStatement(m_corpId, m_userId));
    for (int r = 0; r < ds.rowCount(); ++r) {
        auto *item = new QTreeWidgetItem(
            _ListViewUserReport,
            {QString(), ds.text(r, QStringLiteral("groupid")), ds.text(r, QStringLiteral("fcategory")),
             ds.text(r, QStringLiteral("reportid")), ds.text(r, QStringLiteral("reportname")),
             ds.text(r, QStringLiteral("uniqid"))});
        item->setIcon(0,
                      style()->standardIcon(ds.integer(r, QStringLiteral("status")) == 1
                                                ? QStyle::SP_DialogApplyButton
                                                : QStyle::SP_DialogCancelButton));
    }
}

void TfrmReportAuth::addReports()
{
    if (m_userId.isEmpty())
        return;
    TfrmSelectFromMulti2 *dialog = reportDialog();
    // The selection dialog offers only the reports this member does not have yet for the
    // application.
    dialog->setStatement(ReportAuth::UngrantedStatement(m_corpId, m_agentId, m_userId));
    dialog->setUserId(m_userId);
    if (dialog->exec() == QDialog::Accepted)
        loadMemberReports();
}

void TfrmReportAuth::removeReports()
{
    // Page two's grant keys are in column 5 of the member's report list.
    const QList<qint64> keys = selectedGrants(_ListViewUserReport, kGrantColumnOfReports);
    if (keys.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选中要删除的报表."));
        return;
    }
    if (!Prompt::instance().question(tr("提示"), tr("是否要删除选中报表? ")))
        return;
    const qint64 n = ReportAuth::Revoke(keys);
    Prompt::instance().information(tr("提示"),
                                   tr("删除完成，请确认. 成功删除 ") + QString::number(n) + tr(" 项."));
    loadMemberReports();
}

void TfrmReportAuth::findNode()
{
    // search starts from m_nodeFind and returns a node number, or a negative one when nothing
    // matches.
    const int node = m_tree->search(_KeywordUser->text().trimmed(), m_nodeFind);
    if (node < 0)
        return;
    _TreeViewUser->scrollTo(m_tree->indexOf(node));
    _TreeViewUser->setCurrentIndex(m_tree->indexOf(node));
}
