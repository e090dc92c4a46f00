/*
 * Builds the main window and runs its life cycle. The constructor lays out the splitter, status
 * bar, tray icon, menus and toolbar. The first show loads the navigation tree, the configuration
 * and the projects, and opens the message window. Two chained one-second single-shot timers then
 * run the deferred start-up step and load the tips. Mode changes from the message window retitle
 * the frame and toggle mode-specific commands, and the close event runs StartupLogic's close
 * sequence.
 */
#include "app/TfrmMain.h"

#include "app/AppInfo.h"
#include "app/NavigationTreeWidget.h"
#include "app/TipsFetcher.h"
#include "data/Prompt.h"
#include "data/TADOMain.h"
#include "messaging/TfrmSendSMS.h"
#include "records/StartupPassword.h"
#include "records/TfrmLogin.h"
#include "records/TfrmPassword.h"
#include "ui/ScrollingLabel.h"
#include "ui/Theme.h"
#include "ui_TfrmMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QSqlQuery>
#include <QStatusBar>
#include <QSystemTrayIcon>

TfrmMain::TfrmMain(TADOMain &data, const AppPaths &paths, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TfrmMain>())
    , m_data(data)
    , m_paths(paths)
    , m_logic(data.ADOConn(), paths)
    , m_store(std::make_unique<ProjectStore>(data.ADOConn(), m_config))
    , m_password(std::make_unique<StartupPassword>(data.ADOConn()))
{
    ui->setupUi(this);
    ApplyColourScheme(this);
    // Stretch factors 0 and 1 send all extra width to the right pane, so the tree keeps its
    // 240-pixel starting width as the window grows.
    ui->_Splitter->setStretchFactor(0, 0);
    ui->_Splitter->setStretchFactor(1, 1);
    ui->_Splitter->setSizes({240, 940});

    m_version = AppInfo::version();
    m_paths.createWorkingFolders();
    // Order matters here: buildMenus sets the tray icon's context menu, so buildTray must run
    // before it, and the version label set below exists only after buildStatusBar.
    buildStatusBar();
    buildTray();
    buildMenus();
    buildToolBar();
    _VersionStatus->setText(AppInfo::versionStatusText(m_version));
    setWindowTitle(AppInfo::caption(m_version));
    ui->_MenuPanelSMS->setCurrentIndex(0);

    // FormShow starts this timer, so the deferred step runs one second after the first show; its
    // handler starts the tips timer, so the tips come one second after that.
    m_startupTimer.setSingleShot(true);
    m_startupTimer.setInterval(1000);
    connect(&m_startupTimer, &QTimer::timeout, this, &TfrmMain::StartupTimerTimer);
    m_tipsTimer.setSingleShot(true);
    m_tipsTimer.setInterval(1000);
    connect(&m_tipsTimer, &QTimer::timeout, this, &TfrmMain::TipsTimerTimer);

    NavigationTreeWidget *tree = ui->_TreeViewSMS;
    connect(tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { _TreeViewSMSChange(node); });
    connect(tree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *node) { _TreeViewSMSEdited(node); });
    connect(tree, &NavigationTreeWidget::nodeActivated, this, &TfrmMain::_TreeViewSMSDblClick);

    // The shortcut is parented to the main window, so Ctrl+W closes the active MDI child from
    // anywhere inside the window.
    auto *closeChild = new QShortcut(QKeySequence(QStringLiteral("Ctrl+W")), this);
    connect(closeChild, &QShortcut::activated, ui->_MdiArea, &QMdiArea::closeActiveSubWindow);
}

// Defined here rather than in the header because std::unique_ptr<Ui::TfrmMain> needs the complete
// Ui type to destroy it.
TfrmMain::~TfrmMain() = default;

NavigationTreeWidget *TfrmMain::tree() const
{
    return ui->_TreeViewSMS;
}

// Each call reads the setting through a new query and trims surrounding whitespace, so a blank
// setting comes back empty.
QString TfrmMain::setting(int nm) const
{
    QSqlQuery q(m_data.ADOConn());
    return GetParameter(q, nm).trimmed();
}

void TfrmMain::buildStatusBar()
{
    m_notice = new QLabel(QStringLiteral(" Corvane 企业微信消息群发 "), this);
    _VersionStatus = new QLabel(this);
    _VersionStatus->setObjectName(QStringLiteral("_VersionStatus"));
    _Status_TBATips = new ScrollingLabel(this);
    _Status_TBATips->setObjectName(QStringLiteral("_Status_TBATips"));
    _StatusTipMessageText = new QLabel(this);
    _StatusTipMessageText->setObjectName(QStringLiteral("_StatusTipMessageText"));
    for (QLabel *l :
         {m_notice, _VersionStatus, static_cast<QLabel *>(_Status_TBATips), _StatusTipMessageText})
        l->setContentsMargins(6, 0, 6, 0);
    statusBar()->addWidget(m_notice);
    statusBar()->addWidget(_VersionStatus);
    // Stretch 1 gives the scrolling tips label the free width between the other labels; the
    // tip-message label is permanent, so it stays at the right edge.
    statusBar()->addWidget(_Status_TBATips, 1);
    statusBar()->addPermanentWidget(_StatusTipMessageText);
}

void TfrmMain::buildTray()
{
    RzTrayIcon = new QSystemTrayIcon(NavigationIcon(0), this);
    RzTrayIcon->setObjectName(QStringLiteral("RzTrayIcon"));
    // Only a single click or a double click restores the window; a context click opens the tray
    // menu set up in buildMenus instead.
    connect(RzTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            RestoreFromTray();
    });
}

void TfrmMain::HideToTrayClick()
{
    // Without a tray to come back from, hiding would lose the window: minimise instead.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();
        return;
    }
    RzTrayIcon->show();
    hide();
}

void TfrmMain::RestoreFromTray()
{
    // The icon is shown only while the window is hidden to the tray, so restoring hides it again.
    RzTrayIcon->hide();
    showMaximized();
    activateWindow();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The flag limits FormShow to the first show; restoring from the tray shows the window again
    // and would otherwise build a second message window.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    m_serverMode = m_logic.serverMode();
    RzTrayIcon->setToolTip(AppInfo::applicationName() + QLatin1Char(' ') + m_version);
    ReloadInterFace_SMS();
    LoadSMSConfig();
    InitProject_SMS();

    // Both captions are stored only now; until then modeChanged leaves the title alone, so an
    // empty caption never replaces it.
    m_normalCaption = windowTitle();
    m_serverCaption = AppInfo::serverModeCaption(m_version);

    // Created without a parent; addSubWindow places it in the MDI area, which takes it over.
    m_sendSMS = new TfrmSendSMS(m_data.ADOConn(), m_config);
    m_sendSMS->setObjectName(QStringLiteral("TfrmSendSMS"));
    m_sendSMS->setWindowTitle(QStringLiteral("消息_") + m_config.currentProjectName);
    connect(m_sendSMS, &TfrmSendSMS::openMessagesChanged, this, &TfrmMain::openMessagesChanged);
    connect(m_sendSMS, &TfrmSendSMS::modeChanged, this, &TfrmMain::modeChanged);
    QMdiSubWindow *child = ui->_MdiArea->addSubWindow(m_sendSMS);
    child->showMaximized();
    // Applied once by hand because the modeChanged connection above only catches later changes.
    modeChanged(m_sendSMS->mode());
    m_startupTimer.start();
}

void TfrmMain::modeChanged(OperatingMode mode)
{
    m_serverMode = mode == OperatingMode::CorporateServer;
    if (!m_normalCaption.isEmpty())
        setWindowTitle(m_serverMode ? m_serverCaption : m_normalCaption);
    // The tab text is picked by int(mode), so the mode's values must stay within 0 to 2, in this
    // order.
    static const char *const contactTabs[] = {"个人微信号", "企业微信", "企业微信-企业自建服务器"};
    ui->_MenuPanelSMS->setTabText(1, QString::fromUtf8(contactTabs[int(mode)]));
    // Contact-directory commands show only in WeCom mode. Password commands hide and the admin
    // menu shows in corporate-server mode, where the server login replaces the start-up password.
    // Image messages hide for personal WeChat.
    for (QAction *a : std::as_const(m_wxContactsCommands))
        a->setVisible(mode == OperatingMode::WeCom);
    for (QAction *a : std::as_const(m_passwordCommands))
        a->setVisible(mode != OperatingMode::CorporateServer);
    m_adminMenuAction->setVisible(m_serverMode);
    m_newImage->setVisible(mode != OperatingMode::PersonalWeChat);
}

void TfrmMain::StartupTimerTimer()
{
    m_startupTimer.stop();
    // The tips timer starts before any dialog opens, so it still fires while the modal login
    // dialog's event loop is running.
    m_tipsTimer.start();
    switch (m_logic.deferredStep()) {
    case StartupLogic::DeferredStep::ServerLogin:
        emit serverLoginRequested();
        break;
    case StartupLogic::DeferredStep::PasswordCheck:
        // Created once and reused. A rejected login only emits terminateRequested; this slot does
        // not close the window itself.
        if (!m_loginDialog)
            m_loginDialog = new TfrmLogin(*m_password, this);
        if (m_loginDialog->exec() != QDialog::Accepted)
            emit terminateRequested();
        break;
    case StartupLogic::DeferredStep::None:
        break;
    }
}

void TfrmMain::TipsTimerTimer()
{
    m_tipsTimer.stop();
    // The tips are read from the file as soon as the fetch call returns, so they show whatever the
    // file holds at that moment.
    StartTipsFetch(m_logic.tipsAddress(), m_paths.tipsFile());
    const StartupLogic::Tips tips = m_logic.readTips();
    _Status_TBATips->setText(tips.caption);
    _Status_TBATips->setToolTip(tips.hint);
}

void TfrmMain::SetPasswordClick()
{
    // Created on first use, parented to the window and reused afterwards; it shares the same
    // StartupPassword as the login dialog.
    if (!m_passwordDialog)
        m_passwordDialog = new TfrmPassword(*m_password, this);
    m_passwordDialog->exec();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open when the user cancels. Otherwise the tray icon is
    // hidden before terminateRequested is emitted.
    if (!m_logic.closeRequested(Prompt::instance(), m_unsaved)) {
        event->ignore();
        return;
    }
    event->accept();
    RzTrayIcon->hide();
    emit terminateRequested();
}
