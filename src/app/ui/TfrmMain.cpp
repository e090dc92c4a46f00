/*
 * Builds and runs the main window. The constructor lays out the splitter, status bar, tray and
 * commands, and connects the navigation tree, contact panel and ProjectSession signals. The
 * heavier start-up waits for the first showEvent, which runs FormShow once. FormShow creates the
 * project view over the session, loads the session and, one second later, runs StartupTimerTimer.
 * That step schedules TipsTimerTimer a further second on and runs the deferred login or password
 * step. modeChanged keeps captions, tab text, grouped commands and the first-start band in line
 * with the operating mode. closeEvent lets a running send stop first, then runs the close sequence
 * and emits terminateRequested.
 */
#include "app/ui/TfrmMain.h"
#include "console/ServiceControl.h"

#include "wecom/WebSession.h"

#include "app/AppInfo.h"
#include "app/TipsFetcher.h"
#include "app/UnsavedMessage.h"
#include "app/ui/FirstStartPanel.h"
#include "app/ui/NavigationTreeWidget.h"
#include "contacts/ui/ContactTreePanel.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "data/TADOMain.h"
#include "messaging/RecipientCommands.h"
#include "messaging/SendEngine.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "records/StartupPassword.h"
#include "records/ui/TfrmLogin.h"
#include "records/ui/TfrmPassword.h"
#include "ui/ScrollingLabel.h"
#include "ui/Theme.h"
#include "ui_TfrmMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

// m_logic, m_windowLogic, the session and the start-up password all work on the same connection
// from data.ADOConn(). Members initialise in their declaration order in the header, which matches
// this list.
TfrmMain::TfrmMain(TADOMain &data, const AppPaths &paths, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TfrmMain>())
    , m_data(data)
    , m_paths(paths)
    , m_logic(data.ADOConn(), paths)
    , m_windowLogic(data.ADOConn(), paths)
    , m_session(std::make_unique<ProjectSession>(data.ADOConn()))
    , m_password(std::make_unique<StartupPassword>(data.ADOConn()))
{
    ui->setupUi(this);
    // The screen's size beneath the maximised state: a desktop that does not maximise the window, or
    // a restore, still leaves the whole screen to the project view and its recipient lists.
    if (const QScreen *s = screen())
        setGeometry(s->availableGeometry());
    ApplyColourScheme(this);
    // The navigation pane keeps its width when the window grows, and all extra width goes to the
    // right pane. The first split is 240 to 940 pixels.
    ui->_Splitter->setStretchFactor(0, 0);
    ui->_Splitter->setStretchFactor(1, 1);
    ui->_Splitter->setSizes({240, 940});
    // The first-start band sits above the project view, beside the navigation.
    m_firstStart = new FirstStartPanel(this);
    // Stays hidden until updateFirstStartPanel decides that the hint is needed.
    m_firstStart->hide();
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    // Index 1 held the MDI area. replaceWidget takes it out of the splitter and hides it, which is
    // why it is shown again below once it sits in the new column.
    ui->_Splitter->replaceWidget(1, right);
    rightLayout->addWidget(m_firstStart);
    // A stretch of 1 gives the MDI area all the height that the band leaves over.
    rightLayout->addWidget(ui->_MdiArea, 1);
    ui->_MdiArea->show();
    // The stretch factor set above belonged to the widget then at index 1, so it is set again for
    // the new column.
    ui->_Splitter->setStretchFactor(1, 1);

    m_version = AppInfo::version();
    m_paths.createWorkingFolders();
    // buildStatusBar must run before the version text is set on _VersionStatus. buildTray must run
    // before buildCommands, which attaches the tray menu to RzTrayIcon.
    buildStatusBar();
    buildTray();
    buildCommands();
    _VersionStatus->setText(AppInfo::versionStatusText(m_version));
    setWindowTitle(AppInfo::caption(m_version));
    ui->_MenuPanelSMS->setCurrentIndex(0);

    NavigationTreeWidget *tree = ui->_TreeViewSMS;
    connect(tree, &QTreeWidget::currentItemChanged, this,
            Guarded([this](QTreeWidgetItem *node, QTreeWidgetItem *) { _TreeViewSMSChange(node); }));
    connect(tree, &QTreeWidget::itemChanged, this,
            Guarded([this](QTreeWidgetItem *node, int) { _TreeViewSMSEdited(node); }));
    connect(tree, &NavigationTreeWidget::nodeActivated, this,
            Guarded([this](QTreeWidgetItem *node) { _TreeViewSMSDblClick(node); }));

    m_contacts = new ContactTreePanel(ui->_PageContacts);
    ui->pageContactsLayout->addWidget(m_contacts);
    // Before refreshing, the contact panel asks whether the session's recipient list is idle.
    // Prompt lets that check ask the user.
    m_contacts->setRefreshCheck([this] { return m_session->recipients().checkIdle(Prompt::instance()); });
    connect(m_contacts, &ContactTreePanel::addRecipientRequested, this,
            Guarded([this](const ContactNode &node) { m_session->recipients().addFromTree(node); }));
    // Connected to this window itself, so code that starts the server login only has to emit the
    // signal.
    connect(this, &TfrmMain::serverLoginRequested, this, Guarded([this] { openServerLogin(); }));
    ProjectSession *s = m_session.get();
    // These can arrive before FormShow has created the project view. modeChanged and
    // updateFirstStartPanel allow for that.
    connect(s, &ProjectSession::projectsChanged, this, &TfrmMain::projectsChanged);
    connect(s, &ProjectSession::currentProjectChanged, this, &TfrmMain::currentProjectChanged);
    connect(s, &ProjectSession::messagesChanged, this, &TfrmMain::messagesChanged);
    connect(s, &ProjectSession::modeChanged, this, &TfrmMain::modeChanged);

    // The sub-windows' own Ctrl+W is cleared as they are added (see showProjectView), so this one
    // shortcut closes the active child wherever the focus is.
    auto *closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    // The object name lets the shortcut be found with findChild.
    closeChild->setObjectName(QStringLiteral("closeChildShortcut"));
    connect(closeChild, &QShortcut::activated, ui->_MdiArea, &QMdiArea::closeActiveSubWindow);
}

TfrmMain::~TfrmMain() = default;

NavigationTreeWidget *TfrmMain::tree() const
{
    return ui->_TreeViewSMS;
}

void TfrmMain::buildStatusBar()
{
    m_notice = new QLabel(tr(" Corvane 企业微信消息群发 "), this);
    _VersionStatus = new QLabel(this);
    _VersionStatus->setObjectName(QStringLiteral("_VersionStatus"));
    _Status_TBATips = new ScrollingLabel(this);
    _Status_TBATips->setObjectName(QStringLiteral("_Status_TBATips"));
    _StatusTipMessageText = new QLabel(this);
    _StatusTipMessageText->setObjectName(QStringLiteral("_StatusTipMessageText"));
    // The cast gives the braced list one element type, which ScrollingLabel can take only as a
    // QLabel.
    for (QLabel *l :
         {m_notice, _VersionStatus, static_cast<QLabel *>(_Status_TBATips), _StatusTipMessageText})
        l->setContentsMargins(6, 0, 6, 0);
    statusBar()->addWidget(m_notice);
    statusBar()->addWidget(_VersionStatus);
    // A stretch of 1 lets the scrolling tips take the free width. The permanent widget stays at
    // the right end.
    statusBar()->addWidget(_Status_TBATips, 1);
    statusBar()->addPermanentWidget(_StatusTipMessageText);
}

void TfrmMain::buildTray()
{
    // The icon is made here but shown only by HideToTrayClick, and hidden again on restore or
    // close.
    RzTrayIcon = new QSystemTrayIcon(NavigationIcon(0), this);
    RzTrayIcon->setObjectName(QStringLiteral("RzTrayIcon"));
    connect(RzTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A single click or a double click restores the window. The context-menu click opens the
        // tray menu that buildCommands attaches.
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
    RzTrayIcon->hide();
    // The window always comes back maximised, whatever its state was before it was hidden.
    showMaximized();
    activateWindow();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown lets FormShow run on the first show only, not after each restore from the tray.
    if (!m_shown) {
        m_shown = true;
        RunGuarded([this] { FormShow(); });
    }
}

void TfrmMain::FormShow()
{
    // Only the starting value. modeChanged overwrites it whenever the session reports a mode.
    m_serverMode = m_logic.serverMode();
    RzTrayIcon->setToolTip(AppInfo::applicationName() + QLatin1Char(' ') + m_version);
    // Takes the title that the constructor set. Until this is filled, modeChanged leaves the
    // caption alone.
    m_normalCaption = windowTitle();
    m_serverCaption = AppInfo::serverModeCaption(m_version);

    // The project view exists before the session announces its first state, so it sees it.
    m_sendSMS = new TfrmSendSMS(*m_session);
    m_sendSMS->setContactTree(m_contacts->model());
    connect(m_session.get(), &ProjectSession::runningChanged, m_contacts, &ContactTreePanel::setRunning);
    connect(m_sendSMS, &TfrmSendSMS::serverLoginClicked, this, Guarded([this] { openServerLogin(); }));
    connect(m_sendSMS, &TfrmSendSMS::editingChanged, this, &TfrmMain::messageEditingChanged);
    connect(&m_sendSMS->webSession(), &WebSession::stateChanged, this, [this](WebSession::State state) {
        // The tab text follows the web session only in personal WeChat mode. When the session is
        // ready the tab shows the nickname, while contacts load it shows a loading text, and
        // otherwise it shows the plain label.
        if (m_session->mode() != OperatingMode::PersonalWeChat)
            return;
        const QString nick = m_sendSMS->webSession().nickName();
        ui->_MenuPanelSMS->setTabText(1,
                                      state == WebSession::State::Ready ? tr("个人微信号-") + nick
                                          : state == WebSession::State::LoadingContacts
                                          ? tr("个人微信号-Loading...")
                                          : tr("个人微信号"));
    });
    connect(m_sendSMS, &TfrmSendSMS::contactsReloadRequested, this,
            Guarded([this](bool reload, bool corpChanged) { reloadContacts(reload, corpChanged); }));
    // m_editorUnsaved owns the editor's check. m_unsaved is what the close sequence asks, and
    // setUnsavedMessage can point it elsewhere.
    m_editorUnsaved = std::make_unique<EditorUnsaved>(m_sendSMS);
    m_unsaved = m_editorUnsaved.get();
    m_sendSMS->setObjectName(QStringLiteral("TfrmSendSMS"));
    ReloadInterFace_SMS();
    // The session is loaded only after the project view is wired to it.
    m_session->load();
    showProjectView();
    // Called directly because the mode signal may have arrived before m_sendSMS and
    // m_normalCaption existed. Now the caption, tabs and first-start band can all be set.
    modeChanged(m_session->mode());
    // The deferred start-up steps run one second after the first show.
    Clock::instance().singleShot(1000, this, Guarded([this] { StartupTimerTimer(); }));
}

void TfrmMain::showProjectView()
{
    // Nothing can be shown before FormShow has created the project view.
    if (!m_sendSMS)
        return;
    if (!m_sendSMSWindow) {
        // The sub-window is made only once. m_sendSMSWindow is a QPointer, so it reads null again
        // if the frame is ever destroyed.
        m_sendSMSWindow = ui->_MdiArea->addSubWindow(m_sendSMS);
        // The project view is the hub other windows call into: closing it only hides it.
        m_sendSMSWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        // Its system menu's Ctrl+W would make the frame's own shortcut ambiguous.
        for (QAction *a : m_sendSMSWindow->systemMenu()->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            // removeAll returns how many entries it removed, so an action's shortcuts are
            // rewritten only when it actually held Ctrl+W.
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                a->setShortcuts(keys);
        }
    }
    m_sendSMS->show();
    // Maximised within the MDI area, so the project view fills it.
    m_sendSMSWindow->showMaximized();
    ui->_MdiArea->setActiveSubWindow(m_sendSMSWindow);
}

void TfrmMain::modeChanged(OperatingMode mode)
{
    m_contacts->applyMode(mode);
    m_serverMode = mode == OperatingMode::CorporateServer;
    if (!m_normalCaption.isEmpty())
        setWindowTitle(m_serverMode ? m_serverCaption : m_normalCaption);
    // Indexed by int(mode), so the order of this table must match the values of OperatingMode.
    static const char *const contactTabs[] = {QT_TR_NOOP("个人微信号"), QT_TR_NOOP("企业微信"),
                                              QT_TR_NOOP("企业微信-企业自建服务器")};
    // Also replaces any nickname text that the web-session handler in FormShow has put on tab 1.
    ui->_MenuPanelSMS->setTabText(1, tr(contactTabs[int(mode)]));
    // m_groups pairs each grouped action or menu action from buildCommands with its group. Actions
    // of any other group keep their visibility.
    for (const auto &[group, a] : std::as_const(m_groups)) {
        switch (group) {
        case CommandGroup::WeComContacts:
            a->setVisible(mode == OperatingMode::WeCom);
            break;
        case CommandGroup::Password:
            a->setVisible(mode != OperatingMode::CorporateServer);
            break;
        case CommandGroup::NewImage:
            a->setVisible(mode != OperatingMode::PersonalWeChat);
            break;
        case CommandGroup::PersonalWeChat:
            a->setVisible(mode == OperatingMode::PersonalWeChat);
            break;
        default:
            break;
        }
    }
    // m_adminMenu comes from buildCommands, so this needs the commands to be built first, as the
    // constructor does.
    m_adminMenu->menuAction()->setVisible(m_serverMode);
    updateFirstStartPanel();
}

void TfrmMain::updateFirstStartPanel()
{
    // Needs the project view, because the configure button clicks a button inside it.
    // m_firstStartShown also means the connect below is made only once.
    if (!m_firstStartShown && m_sendSMS && m_logic.needsFirstStartHint(m_session->mode())) {
        m_firstStartShown = true; // once per start: closed, it stays closed
        m_firstStart->show();
        connect(m_firstStart, &FirstStartPanel::configureClicked, this, Guarded([this] {
                    // Finds the project view's "_login" button by object name and does nothing if
                    // there is no such button.
                    if (auto *login = m_sendSMS->findChild<QPushButton *>(QStringLiteral("_login")))
                        login->click();
                    // Checks again after the login, so the band hides once the hint is no longer
                    // needed.
                    updateFirstStartPanel();
                }));
    } else if (m_firstStart->isVisible() && !m_logic.needsFirstStartHint(m_session->mode())) {
        m_firstStart->hide();
    }
}

void TfrmMain::StartupTimerTimer()
{
    // Scheduled before the switch, so the tips timer is already queued when a modal dialog below
    // blocks in exec. The dialog's own event loop still runs the timer.
    Clock::instance().singleShot(1000, this, Guarded([this] { TipsTimerTimer(); }));
    switch (m_logic.deferredStep()) {
    case StartupLogic::DeferredStep::ServerLogin:
        startInServerMode();
        break;
    case StartupLogic::DeferredStep::PasswordCheck:
        if (!m_loginDialog)
            m_loginDialog = new TfrmLogin(*m_password, this);
        // Rejecting the start-up password ends the program. The dialog is kept for reuse.
        if (m_loginDialog->exec() != QDialog::Accepted)
            emit terminateRequested();
        break;
    case StartupLogic::DeferredStep::None:
        break;
    }
}

void TfrmMain::TipsTimerTimer()
{
    StartTipsFetch(m_logic.tipsAddress(), m_paths.tipsFile());
    const StartupLogic::Tips tips = m_logic.readTips();
    _Status_TBATips->setText(tips.caption);
    _Status_TBATips->setToolTip(tips.hint);
}

void TfrmMain::SetPasswordClick()
{
    // Made on first use, parented to this window and reused after that.
    if (!m_passwordDialog)
        m_passwordDialog = new TfrmPassword(*m_password, this);
    m_passwordDialog->exec();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // A send going on is asked about first and stopped properly: the window closes when its run
    // has ended, with its record.
    if (m_sendSMS) {
        // A close that comes while a stopping run has not yet finished is ignored, so the user is
        // not asked twice.
        if (m_closingAfterRun) {
            event->ignore();
            return;
        }
        SendEngine::CloseAnswer send = SendEngine::CloseAnswer::None;
        // If the stop step fails, it is treated as though no send was running, and the close goes
        // on to the close sequence.
        if (!RunGuarded([&] { send = m_sendSMS->engine().stopForClose(Prompt::instance()); }))
            send = SendEngine::CloseAnswer::None;
        if (send == SendEngine::CloseAnswer::Refused) {
            event->ignore();
            return;
        }
        if (send == SendEngine::CloseAnswer::Stopping) {
            // A one-shot connection waits for the run's finished signal. The close is queued so
            // that it happens after finished's handlers return. The flag is cleared first, so the
            // repeated closeEvent passes the check above.
            m_closingAfterRun = true;
            connect(
                &m_sendSMS->engine(), &SendEngine::finished, this,
                [this] {
                    QMetaObject::invokeMethod(
                        this,
                        [this] {
                            m_closingAfterRun = false;
                            close();
                        },
                        Qt::QueuedConnection);
                },
                Qt::SingleShotConnection);
            event->ignore();
            return;
        }
    }
    bool close = true;
    // A failure of the close sequence itself must not keep the program from ending.
    if (!RunGuarded([&] { close = m_logic.closeRequested(Prompt::instance(), m_unsaved); }))
        close = true;
    if (!close) {
        event->ignore();
        return;
    }
    event->accept();
    // The tray icon is hidden before the program ends. Ending it is left to whatever receives
    // terminateRequested.
    RzTrayIcon->hide();
    emit terminateRequested();
}
