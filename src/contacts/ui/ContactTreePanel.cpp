/*
 * Builds the contact tree page: a bar with the refresh button, the display-mode menu, the keyword
 * box and search, then the offline check box, a hidden progress label and the tree view over the
 * owned ContactTreeModel, plus a right-click menu. applyMode records the operating mode, restores
 * the offline state and shapes the bar. _refreshwxuserClick then fills the model by one of four
 * paths chosen from m_mode and m_offline: nothing, a server load, a local load that finishes
 * before it returns, or an asynchronous ContactTreeApiLoad whose signals drive
 * enabledTreeViewUser. The progress label's visibility is the busy flag that isBusy reads, so no
 * second refresh starts while one is shown as running.
 */
#include "contacts/ui/ContactTreePanel.h"

#include "contacts/ContactTreeCommands.h"
#include "contacts/ContactTreeLoad.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "ui/TextViewer.h"
#include "wecom/WxCorp.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The five display-mode captions, indexed by the mode number that setDisplayMode receives;
// QT_TRANSLATE_NOOP only marks them, and tr() translates them where they are used, in the
// ContactTreePanel context.
const char *const kModes[] = {
    QT_TRANSLATE_NOOP("ContactTreePanel", "显示姓名"), QT_TRANSLATE_NOOP("ContactTreePanel", "显示帐号"),
    QT_TRANSLATE_NOOP("ContactTreePanel", "显示帐号姓名"),
    QT_TRANSLATE_NOOP("ContactTreePanel", "显示手机号"), QT_TRANSLATE_NOOP("ContactTreePanel", "显示别名")};

// A member's head in the colour of its gender, grey while not followed.
QIcon MemberIcon(int image)
{
    // A 16×16 transparent pixmap gets a round head and a rounded-rectangle body, antialiased.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Worked cases: image 40 is female and followed (full pink), 42 is followed (full blue), 39 is
    // female but not followed (pink lightened to 160%), and any other value gives the lightened
    // blue.
    const bool followed = image == 40 || image == 42;
    const bool female = image == 39 || image == 40;
    QColor c = female ? QColor(214, 90, 140) : QColor(60, 120, 200);
    if (!followed)
        c = c.lighter(160);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8.5, 11, 6.5), 3, 3);
    return QIcon(pm);
}
} // namespace

ContactTreePanel::ContactTreePanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ContactTreePanel"));
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    // The model asks for icons by image index: 1 gets the style's folder icon, every other index a
    // head drawn by MemberIcon.
    m_model.setIconProvider([folder](int image) { return image == 1 ? folder : MemberIcon(image); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    _refreshwxuser = new QToolButton(this);
    _refreshwxuser->setObjectName(QStringLiteral("_refreshwxuser"));
    _refreshwxuser->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_refreshMenu = new QMenu(this);
    // The drop-down entry asks for confirmation before refreshing, while a plain click on the
    // button (connected below) refreshes at once; refreshButtonText attaches this menu only in
    // online WeCom mode.
    QAction *members = m_refreshMenu->addAction(tr("获取企业成员列表"));
    connect(members, &QAction::triggered, this, Guarded([this] {
                if (Prompt::instance().question(tr("提示"), tr("是否要［获取企业成员列表］?")))
                    _refreshwxuserClick();
            }));
    _ShowName = new QToolButton(this);
    _ShowName->setObjectName(QStringLiteral("_ShowName"));
    _ShowName->setText(tr("列表"));
    _ShowName->setPopupMode(QToolButton::InstantPopup);
    auto *modes = new QMenu(this);
    auto *group = new QActionGroup(this);
    // The five mode actions share an exclusive QActionGroup, so only one shows as checked; mode 0
    // starts checked, matching the tooltip set below.
    for (int i = 0; i < 5; ++i) {
        QAction *a = modes->addAction(tr(kModes[i]));
        a->setCheckable(true);
        a->setChecked(i == 0);
        a->setObjectName(QStringLiteral("actShowName%1").arg(i));
        group->addAction(a);
        connect(a, &QAction::triggered, this, Guarded([this, i] { setDisplayMode(i); }));
    }
    _ShowName->setMenu(modes);
    _ShowName->setToolTip(tr("列表:") + tr(kModes[0]));
    _Keyword = new QLineEdit(this);
    _Keyword->setObjectName(QStringLiteral("_Keyword"));
    // Room for a name or an account even in the narrow left-hand page.
    _Keyword->setMinimumWidth(90);
    _Keyword->setPlaceholderText(tr("名称/帐号"));
    _search = new QToolButton(this);
    _search->setObjectName(QStringLiteral("_search"));
    _search->setText(tr("搜索"));
    bar->addWidget(_refreshwxuser);
    bar->addWidget(_ShowName);
    bar->addWidget(_Keyword, 1);
    bar->addWidget(_search);
    layout->addLayout(bar);
    _LocalModel = new QCheckBox(tr("企业微信通讯录离线模式"), this);
    _LocalModel->setObjectName(QStringLiteral("_LocalModel"));
    layout->addWidget(_LocalModel);
    _showprocess = new QLabel(this);
    _showprocess->setObjectName(QStringLiteral("_showprocess"));
    _showprocess->setWordWrap(true);
    // Stays hidden until a load runs; its visibility is what isBusy reports.
    _showprocess->hide();
    layout->addWidget(_showprocess);
    _TreeViewUser = new QTreeView(this);
    _TreeViewUser->setObjectName(QStringLiteral("_TreeViewUser"));
    _TreeViewUser->setHeaderHidden(true);
    _TreeViewUser->setUniformRowHeights(true);
    _TreeViewUser->setModel(&m_model);
    _TreeViewUser->setContextMenuPolicy(Qt::CustomContextMenu);
    _TreeViewUser->setExpandsOnDoubleClick(true);
    layout->addWidget(_TreeViewUser, 1);
    buildContextMenu();

    connect(_refreshwxuser, &QToolButton::clicked, this, Guarded([this] { _refreshwxuserClick(); }));
    connect(_search, &QToolButton::clicked, this, Guarded([this] { _searchClick(); }));
    connect(_Keyword, &QLineEdit::returnPressed, this, Guarded([this] { _searchClick(); }));
    // clicked, unlike toggled, fires only for a user's click, so the setChecked call inside
    // setOffline does not come back here; userChange true stores the choice and offers a refresh.
    connect(_LocalModel, &QCheckBox::clicked, this, Guarded([this](bool on) { setOffline(on, true); }));
    connect(_TreeViewUser, &QTreeView::doubleClicked, this,
            Guarded([this](const QModelIndex &i) { quickAdd(i); }));
    // A right click first moves the current index to the row under the pointer, so copy and
    // details act on that row; over empty space the previous current row stays.
    connect(_TreeViewUser, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex at = _TreeViewUser->indexAt(pos);
        if (at.isValid())
            _TreeViewUser->setCurrentIndex(at);
        m_context->exec(_TreeViewUser->viewport()->mapToGlobal(pos));
    });
}

void ContactTreePanel::buildContextMenu()
{
    m_context = new QMenu(this);
    QAction *quick = m_context->addAction(tr("启用双击快速添加(&Q)"));
    quick->setObjectName(QStringLiteral("actQuickAdd"));
    quick->setCheckable(true);
    quick->setChecked(m_quickAdd);
    connect(quick, &QAction::toggled, this, [this](bool on) { m_quickAdd = on; });
    QMenu *delay = m_context->addMenu(tr("设置请求延迟"));
    auto *delays = new QActionGroup(this);
    // Each choice writes the shared value behind ContactTreeApiLoad::adaptiveDelay(), which later
    // API loads read; the "no delay" entry starts checked.
    for (int ms : {0, 100, 200, 300, 400, 500}) {
        QAction *a = delay->addAction(ms == 0 ? tr("不延迟") : QStringLiteral("%1ms").arg(ms));
        a->setCheckable(true);
        a->setChecked(ms == 0);
        delays->addAction(a);
        connect(a, &QAction::triggered, this, [ms] { ContactTreeApiLoad::adaptiveDelay() = ms; });
    }
    m_context->addAction(tr("复制文本(&C)"), this, [this] {
        // nodeOf gives a negative number when there is no current node, and copying is then
        // skipped.
        const int n = m_model.nodeOf(_TreeViewUser->currentIndex());
        if (n >= 0)
            QApplication::clipboard()->setText(m_model.caption(n));
    });
    m_context->addAction(tr("展开全部(&Z)"), _TreeViewUser, &QTreeView::expandAll);
    m_context->addAction(tr("收缩全部(&T)"), _TreeViewUser, &QTreeView::collapseAll);
    m_context->addSeparator();
    m_context->addAction(
        tr("将成员列表导出到本地通讯簿(&O)..."), this, Guarded([this] {
            // An empty tree warns instead of copying; CopyTreeToAddressBook also receives the
            // operating mode and returns the count shown afterwards.
            if (m_model.nodeCount() == 0) {
                Prompt::instance().warning(tr("提示"), tr("列表中没有联系人信息."));
                return;
            }
            if (!Prompt::instance().question(tr("提示"), tr("是否将成员列表中所有成员导到本地通讯簿中?")))
                return;
            const int n = CopyTreeToAddressBook(m_model, m_mode);
            Prompt::instance().information(tr("提示"), tr("导入完成，共 %1 个成员").arg(n));
        }));
    m_context->addAction(tr("详细信息(&R)..."), this, Guarded([this] { showDetails(); }));
}

void ContactTreePanel::setRunning(bool running)
{
    // Only the refresh button is disabled during a run; search, display modes and the context menu
    // stay usable.
    _refreshwxuser->setEnabled(!running);
}

void ContactTreePanel::applyMode(OperatingMode mode)
{
    // The same mode announced again (a session that loads) keeps the local copy it shows.
    const bool keepLocal = mode == m_mode && _LocalModel->isChecked();
    // m_mode must be set before setOffline, because setOffline calls refreshButtonText, which
    // reads it.
    m_mode = mode;
    // A changed mode, or an unchecked offline box, restores the stored offline setting from
    // ContactTreeOffline() without asking the user.
    if (!keepLocal)
        setOffline(ContactTreeOffline(), false);
    // A directory synchronised before (corvane-cli sync, an earlier session) is shown at once from
    // the local copy, so a send does not ask for the member list first.
    if (mode == OperatingMode::WeCom && m_model.rowCount() == 0
        && LocalDirectoryHasMembers(CurrentCorp().CorpId)) {
        // userChange false switches to the local copy for this page only: nothing is stored and no
        // question is asked before the load that follows.
        setOffline(true, false);
        _refreshwxuserClick();
    }
    _ShowName->setVisible(mode != OperatingMode::PersonalWeChat);
    _LocalModel->setVisible(mode == OperatingMode::WeCom);
    _Keyword->setMaximumWidth(mode == OperatingMode::WeCom ? 80 : 106);
    refreshButtonText();
}

void ContactTreePanel::refreshButtonText()
{
    // The menu is removed first, so only online WeCom mode re-attaches the refresh menu and every
    // other mode ends with a plain button.
    _refreshwxuser->setMenu(nullptr);
    _refreshwxuser->setPopupMode(QToolButton::DelayedPopup);
    switch (m_mode) {
    case OperatingMode::PersonalWeChat:
        _refreshwxuser->setText(tr("刷新"));
        _refreshwxuser->setToolTip(tr("刷新列表"));
        break;
    case OperatingMode::WeCom:
        if (m_offline) {
            _refreshwxuser->setText(tr("刷新成员列表"));
            _refreshwxuser->setToolTip(tr("从本地企业微信通讯录刷新成员列表"));
        } else {
            _refreshwxuser->setText(tr("获取成员列表"));
            _refreshwxuser->setToolTip(tr("从企业微信接口获取当前成员列表"));
            _refreshwxuser->setMenu(m_refreshMenu);
            _refreshwxuser->setPopupMode(QToolButton::MenuButtonPopup);
        }
        break;
    case OperatingMode::CorporateServer:
        _refreshwxuser->setText(tr("刷新"));
        _refreshwxuser->setToolTip(tr("从自建服务器刷新成员列表"));
        break;
    }
}

void ContactTreePanel::setOffline(bool offline, bool userChange)
{
    // setChecked does not emit clicked, so updating the box here cannot re-enter this method
    // through the constructor's connection.
    m_offline = offline;
    _LocalModel->setChecked(offline);
    if (userChange)
        SetContactTreeOffline(offline);
    refreshButtonText();
    // Calls from code stop here: the setting is not stored and the user is not asked about
    // refreshing.
    if (!userChange)
        return;
    const QString question = offline ? tr("切换模式为［企业微信通讯录离线模式］，是否马上重新刷新成员列表?")
                                     : tr("切换模式为［获取接口模式］，是否马上重新刷新成员列表?");
    // Declining clears the tree, so it no longer shows members loaded from the other source.
    if (Prompt::instance().question(tr("提示"), question))
        _refreshwxuserClick();
    else
        m_model.clear();
}

void ContactTreePanel::_refreshwxuserClick()
{
    // A shown progress label, or a refresh check that returns false (having told the user why),
    // stops the refresh before the tree changes.
    if (isBusy() || (m_refreshCheck && !m_refreshCheck()))
        return;
    // A new tree restarts keyword search from its top.
    m_searchPosition = 0;
    switch (m_mode) {
    case OperatingMode::PersonalWeChat:
        // The web session's contacts arrive with the personal WeChat mode.
        return;
    case OperatingMode::CorporateServer:
        if (!m_serverConnected) {
            Prompt::instance().warning(tr("提示"), tr("请先连接服务器."));
            return;
        }
        m_model.showLoading();
        Load_Users_List(m_model, CurrentCorp().CorpId);
        return;
    case OperatingMode::WeCom:
        break;
    }
    m_model.showLoading();
    // The local load completes inside this call, so the busy state is never shown; it returns
    // warning text, empty when there is nothing to report.
    if (m_offline) {
        const QString warning = Load_Users_List_Local(m_model, CurrentCorp().CorpId);
        _TreeViewUser->collapseAll();
        if (m_model.rowCount() > 0)
            _TreeViewUser->expand(m_model.index(0, 0));
        if (!warning.isEmpty())
            Prompt::instance().warning(tr("提示"), warning);
        return;
    }
    // The panel is the loader's QObject parent; m_load is a QPointer, so it turns null once
    // deleteLater destroys the loader.
    auto *load = new ContactTreeApiLoad(m_model, this);
    m_load = load;
    connect(load, &ContactTreeApiLoad::progress, this,
            [this](const QString &p) { enabledTreeViewUser(false, p); });
    connect(load, &ContactTreeApiLoad::warning, this,
            [](const QString &text) { Prompt::instance().warning(tr("提示"), text); });
    connect(load, &ContactTreeApiLoad::debugText, this, &ContactTreePanel::debugText);
    // finished re-enables the tree and restores the cursor, then schedules the loader's deletion
    // with deleteLater, since the loader is still emitting this signal.
    connect(load, &ContactTreeApiLoad::finished, this, [this, load] {
        enabledTreeViewUser(true);
        load->deleteLater();
        if (m_model.rowCount() > 0)
            _TreeViewUser->expand(m_model.index(0, 0));
    });
    // Disabling before start shows the progress label, so isBusy is true for the whole API load
    // and blocks a second refresh.
    enabledTreeViewUser(false);
    load->start();
}

void ContactTreePanel::enabledTreeViewUser(bool enabled, const QString &progress)
{
    // A progress of "3/10" is appended to the wait text as "(3/10)"; an empty progress adds no
    // parentheses.
    _showprocess->setText(
        tr("  正在获取中,请稍等...")
        + (progress.isEmpty() ? QString() : QStringLiteral("(") + progress + QStringLiteral(")")));
    _showprocess->setVisible(!enabled);
    _TreeViewUser->setEnabled(enabled);
    // The wait cursor is set only when no override cursor is active, so repeated progress updates
    // set it once, matching the single restore when the tree is enabled again.
    if (enabled)
        QApplication::restoreOverrideCursor();
    else if (!QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool ContactTreePanel::isBusy() const
{
    // isHidden, not isVisible, so the busy state holds even while the panel itself or its window
    // is hidden.
    return !_showprocess->isHidden();
}

void ContactTreePanel::_searchClick()
{
    _TreeViewUser->setFocus();
    const QString key = _Keyword->text();
    if (key.isEmpty())
        return;
    // The search starts from m_searchPosition, which a refresh resets to 0; a negative result
    // means no match and leaves the current row unchanged.
    const int n = m_model.search(key, m_searchPosition);
    if (n < 0)
        return;
    const QModelIndex i = m_model.indexOf(n);
    _TreeViewUser->scrollTo(i);
    _TreeViewUser->setCurrentIndex(i);
}

void ContactTreePanel::setDisplayMode(int mode)
{
    // qBound keeps the caption index within the five entries of kModes, while the model still
    // receives the unclamped mode.
    _ShowName->setToolTip(tr("列表:") + tr(kModes[qBound(0, mode, 4)]));
    m_model.setDisplayMode(mode);
}

void ContactTreePanel::quickAdd(const QModelIndex &index)
{
    if (!m_quickAdd || !index.isValid())
        return;
    const int n = m_model.nodeOf(index);
    const ContactNode &r = m_model.node(n);
    // Nodes with a negative ImageIndex are never added, and in personal WeChat mode neither are
    // nodes with image 1.
    if (r.ImageIndex < 0 || (m_mode == OperatingMode::PersonalWeChat && r.ImageIndex == 1))
        return;
    // The copy carries the caption as the current display mode shows it, not the node's stored
    // caption.
    ContactNode added = r;
    added.Caption = m_model.caption(n);
    emit addRecipientRequested(added);
}

void ContactTreePanel::showDetails()
{
    const int n = m_model.nodeOf(_TreeViewUser->currentIndex());
    if (n < 0 || m_model.node(n).ImageIndex < 0)
        return;
    // The member's details are loaded into the model's editable node before its text is built, so
    // the viewer shows the loaded fields; the heading comes back through the out parameter.
    LoadMemberDetails(m_model.editableNode(n), CurrentCorp().CorpId);
    QString heading;
    const QString text = m_model.details(n, &heading);
    TextViewer::view(this, heading + tr("- 详细信息"), text);
}
