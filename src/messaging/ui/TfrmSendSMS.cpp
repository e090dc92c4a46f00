/*
 * Builds the project view and ties it to the ProjectSession. The constructor sets up the two
 * recipient lists over the session's pending and sent models, then creates the list controller,
 * the MessageEditor, the editor pane, the send controls and the web session, in that order. The
 * order matters because later steps use earlier objects: the pane needs m_editor and m_lists, and
 * the web-session handlers use the m_engine made by buildSendControls. Session signals then keep
 * the mode, the open menu, the counts and the shown message current. The login button's action
 * follows the operating mode, and a lost personal WeChat session logs in again only after any send
 * run has ended.
 */
#include "messaging/ui/TfrmSendSMS.h"

#include "contacts/ContactTreeModel.h"
#include "contacts/WebContactTree.h"
#include "messaging/ui/WeChatLoginPage.h"
#include "wecom/WebSession.h"

#include "contacts/ui/TfrmWXConfig.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "messaging/MessageEditor.h"
#include "messaging/ProjectSession.h"
#include "messaging/SendEngine.h"
#include "messaging/ui/MessageEditorPane.h"
#include "messaging/ui/RecipientListController.h"
#include "messaging/ui/SendSMSPages.h"
#include "ui_TfrmSendSMS.h"
#include "wecom/WxCorp.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTimer>

TfrmSendSMS::TfrmSendSMS(ProjectSession &session, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmSendSMS>())
    , m_session(session)
{
    ui->setupUi(this);
    // The recipient lists get half the view: their extra content (a payslip, a greeting) needs the
    // width as much as the editor does.
    ui->_Splitter->setStretchFactor(0, 1);
    ui->_Splitter->setStretchFactor(1, 1);
    // Starting sizes of 1 and 1 are relative weights, so the splitter divides its real width
    // equally between the two sides.
    ui->_Splitter->setSizes({1, 1});
    ui->_ListWaiting->setModel(session.pendingModel());
    ui->_ListSent->setModel(session.sentModel());
    // Both lists get the same look: flat rows, Ctrl/Shift multi-selection, and first two columns
    // of 100 and 140 px.
    for (QTreeView *list : {ui->_ListWaiting, ui->_ListSent}) {
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->header()->resizeSection(0, 100);
        list->header()->resizeSection(1, 140);
    }
    // A dot per state: grey not sent, green sent, red failed, blue sending.
    auto icons = [](int state) {
        static const QColor colours[] = {QColor(150, 150, 150), QColor(60, 170, 80), QColor(210, 60, 50),
                                         QColor(50, 120, 210)};
        QPixmap pm(12, 12);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The state picks the colour. qBound clamps it to 0..3, so a value below 0 draws grey and
        // a value above 3 draws blue.
        p.setBrush(colours[qBound(0, state, 3)]);
        // An 8 px dot with a 2 px margin, centred in the 12 px pixmap.
        p.drawEllipse(QRectF(2, 2, 8, 8));
        return QIcon(pm);
    };
    // One provider serves both models, so a state has the same dot in either list.
    session.pendingModel()->setIconProvider(icons);
    session.sentModel()->setIconProvider(icons);
    // The controller takes both views and the send layout, and works from the session's
    // recipients.
    m_lists = new RecipientListController(session, session.recipients(), ui->_ListWaiting, ui->_ListSent,
                                          ui->sendLayout, this);
    m_editor = new MessageEditor(session, this);
    // The editor asks the page for its fields through pageFields, which reads m_pane; buildEditor
    // creates m_pane on the next line.
    m_editor->setFieldsSource([this] { return pageFields(); });
    buildEditor();
    buildSendControls();
    buildWebSession();
    // Sets the combo and the login button from the session's mode once; later changes arrive
    // through modeChanged.
    showMode();
    // activated is emitted only for the user's picks, so showMode's own setCurrentIndex does not
    // re-enter modeActivated.
    connect(ui->_WXType, &QComboBox::activated, this, Guarded([this](int index) { modeActivated(index); }));
    connect(&session, &ProjectSession::modeChanged, this, &TfrmSendSMS::showMode);
    connect(&session, &ProjectSession::modeChanged, this, [this] { rebuildOpenMenu(); });
    connect(ui->_login, &QPushButton::clicked, this, Guarded([this] { loginClick(); }));
    // Another project: the preview of the old one's message ends before the new one is shown.
    connect(&session, &ProjectSession::currentProjectChanged, this, Guarded([this] {
        if (m_editor->isPreview())
            m_editor->setPreview(false);
    }));
    connect(&session, &ProjectSession::currentMessageChanged, this, Guarded([this] {
        // While a message is written the page is the editor's, not the stored row's.
        if (!m_editor->isEditing())
            ShowSMS();
    }));
    connect(&session, &ProjectSession::messagesChanged, this, [this] { rebuildOpenMenu(); });
    connect(&session, &ProjectSession::recipientsChanged, this, &TfrmSendSMS::showCounts);
    // A changed recipient list ends any preview, since the preview copies belong to the old
    // recipients.
    connect(&session, &ProjectSession::recipientsChanged, this, Guarded([this] { CancelPrev(); }));
    // These four connections let the pane follow the editor's fields, preview state and templates;
    // the view itself only follows the editing state.
    connect(m_editor, &MessageEditor::fieldsShown, m_pane, &MessageEditorPane::showFields);
    connect(m_editor, &MessageEditor::editingChanged, this, &TfrmSendSMS::editingStateChanged);
    connect(m_editor, &MessageEditor::previewChanged, m_pane, &MessageEditorPane::previewStateChanged);
    connect(m_editor, &MessageEditor::restoreTemplates, m_pane, &MessageEditorPane::restoreTemplates);
    // Outside preview, picking a recipient shows nothing extra; in preview the pane shows that
    // recipient's own copy.
    connect(m_lists, &RecipientListController::previewRecipient, this, Guarded([this](int id) {
                if (m_editor->isPreview())
                    m_pane->showPreviewCopy(id);
            }));
}

TfrmSendSMS::~TfrmSendSMS() = default;

void TfrmSendSMS::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_shown makes the delayed first load happen on the first show only, not each time the view
    // is shown again.
    if (!m_shown) {
        m_shown = true;
        // The first load waits for the view to be on screen, as the user sees it appear.
        Clock::instance().singleShot(500, this, Guarded([this] {
                                         ShowSMS();
                                         rebuildOpenMenu();
                                         GetSendSMSList();
                                         // The loading indicator goes only after the message, menu
                                         // and lists have been requested.
                                         ui->_Loading->hide();
                                     }));
    }
}

void TfrmSendSMS::showMode()
{
    {
        // The blocker keeps this programmatic change from emitting the combo's signals.
        const QSignalBlocker block(ui->_WXType);
        ui->_WXType->setCurrentIndex(int(m_session.mode()));
    }
    // One text per mode value, 0 to 2, in the same order as the combo entries. The texts are
    // marked for translation here and translated by tr() at use.
    static const char *const kLogin[] = {QT_TR_NOOP("登录个人微信"), QT_TR_NOOP("企业微信配置"),
                                         QT_TR_NOOP("连接到服务器...")};
    // When connected in server mode, the button offers to disconnect instead.
    ui->_login->setText(m_serverConnected && m_session.mode() == OperatingMode::CorporateServer
                            ? tr("断开与服务器连接")
                            : tr(kLogin[int(m_session.mode())]));
    // Text width plus 24 px, so the translated label is never cut off.
    ui->_login->setMinimumWidth(ui->_login->fontMetrics().horizontalAdvance(ui->_login->text()) + 24);
    // The web session sends texts only.
    const bool corp = m_session.mode() != OperatingMode::PersonalWeChat;
    // m_sendUi exists only once buildSendControls has run.
    if (m_sendUi)
        m_sendUi->safe->setVisible(corp);
    m_pane->offerAllKinds(corp);
}

void TfrmSendSMS::modeActivated(int index)
{
    // If the editor refuses the change, the combo is put back to whatever m_session.mode() still
    // reports.
    if (!m_editor->changeMode(index, Prompt::instance()))
        showMode();
}

void TfrmSendSMS::setServerConnected(bool connected)
{
    m_serverConnected = connected;
    // While connected, the mode cannot be switched.
    ui->_WXType->setEnabled(!connected);
    showMode();
}

void TfrmSendSMS::loginClick()
{
    // Nothing here runs while the session is busy; checkIdle prompts and the click ends.
    if (!m_session.checkIdle(Prompt::instance()))
        return;
    switch (m_session.mode()) {
    case OperatingMode::WeCom: {
        // The ids are copied before the dialog so they can be compared with the ones it leaves
        // behind.
        const QString corp = CurrentCorp().CorpId;
        const QString agent = CurrentCorp().AgentId;
        TfrmWXConfig config(this);
        config.setWindowTitle(tr("企业微信配置(本地)"));
        config.exec();
        const bool corpChanged = CurrentCorp().CorpId != corp;
        // Only a change of corp or agent asks the question.
        if (corpChanged || CurrentCorp().AgentId != agent) {
            const bool reload =
                Prompt::instance().question(tr("提示"), tr("企业微信配置变更，是否重新获取成员列表?"));
            // A corp change always emits, even when the user answers no (reload false), so the old
            // corp's tree can be emptied. A change of agent alone with a "no" emits nothing.
            if (reload || corpChanged)
                emit contactsReloadRequested(reload, corpChanged);
        }
        break;
    }
    case OperatingMode::CorporateServer:
        emit serverLoginClicked();
        break;
    default:
        // Logged in: the button logs out; otherwise a new QR code.
        showLoginPage(true);
        if (m_web->state() == WebSession::State::Ready)
            m_web->logout();
        else
            m_web->login();
        break;
    }
}

void TfrmSendSMS::buildWebSession()
{
    // The web session's hosts come from the settings.
    m_web = new WebSession(WebHosts::fromSettings(), this);
    m_loginPage = new WeChatLoginPage(*m_web, this);
    m_loginPage->hide();
    // The login page sits directly after the page control in the editor layout, taking the same
    // stretch; showLoginPage swaps the two.
    ui->editorLayout->insertWidget(ui->editorLayout->indexOf(ui->_PageControl) + 1, m_loginPage, 1);
    connect(m_loginPage, &WeChatLoginPage::backClicked, this, [this] { showLoginPage(false); });
    connect(m_web, &WebSession::stateChanged, this, Guarded([this](WebSession::State state) {
                const bool ready = state == WebSession::State::Ready;
                // The engine sends as the account only while the session is ready; a run keeps
                // its sender, which answers what ended the session, so the run ends with that.
                if (ready)
                    m_engine->setWebSender([this](const QString &key, const QString &text,
                                                  std::function<void(const WebSendResult &)> done) {
                        // The engine's text, key and completion callback go straight to the web
                        // session; the result reaches the engine through done.
                        m_web->send(key, text, std::move(done));
                    });
                else if (m_engine->state() != SendEngine::State::Sending)
                    m_engine->setWebSender(nullptr);
                // m_tree stays null until setContactTree is called. Without it, contacts are not
                // loaded and the QR page stays up.
                if (ready && m_tree) {
                    LoadWebContacts(*m_tree, m_web->contacts());
                    showLoginPage(false);
                } else if (state == WebSession::State::LoadingContacts && m_tree) {
                    m_tree->showLoading();
                }
                ui->_login->setText(ready ? tr("注销-") + m_web->nickName() : tr("登录个人微信"));
                ui->_login->setToolTip(ready ? m_web->ownHint() : QString());
                // The mode may change only while logged out and not connected to the server.
                ui->_WXType->setEnabled(!ready && !m_serverConnected);
            }));
    // The service ended the session: back to the QR page, and a new QR code once no run is going
    // on (a run ends first, with the session's word for those it did not reach).
    connect(m_web, &WebSession::sessionEnded, this, Guarded([this] {
                showLoginPage(true);
                // The flag records that a new login is owed, whichever of the two paths below pays
                // it.
                m_reloginAfterRun = true;
                // The zero timer defers the login to the event loop. During a run, the engine's
                // stateChanged handler below calls reloginAfterRun once the run leaves Sending.
                if (m_engine->state() != SendEngine::State::Sending)
                    QTimer::singleShot(0, this, Guarded([this] { reloginAfterRun(); }));
            }));
    // This is where a sender kept through a run is dropped: when the run ends and the session is
    // no longer ready.
    connect(m_engine, &SendEngine::stateChanged, this, Guarded([this](SendEngine::State state) {
                if (state == SendEngine::State::Sending)
                    return;
                if (m_web->state() != WebSession::State::Ready)
                    m_engine->setWebSender(nullptr);
                reloginAfterRun();
            }));
}

void TfrmSendSMS::reloginAfterRun()
{
    // Reached from both the session-ended path and the engine's state change. It does nothing
    // unless a login is owed and no run is sending.
    if (!m_reloginAfterRun || m_engine->state() == SendEngine::State::Sending)
        return;
    // Cleared before login so the owed login happens only once.
    m_reloginAfterRun = false;
    // Unless the user started one meanwhile.
    if (m_web->state() == WebSession::State::LoggedOut)
        m_web->login();
}

void TfrmSendSMS::showLoginPage(bool on)
{
    // The login page and the editor with its bars are exclusive: exactly one side is visible.
    m_loginPage->setVisible(on);
    ui->_PageControl->setVisible(!on);
    ui->_ToolBar->setVisible(!on);
    ui->_TitleBar->setVisible(!on);
}

int TfrmSendSMS::currentPage() const
{
    return ui->_PageControl->currentIndex();
}

void TfrmSendSMS::ShowSMS()
{
    m_editor->showCurrent();
}

void TfrmSendSMS::GetSendSMSList()
{
    m_session.reloadRecipients();
}

void TfrmSendSMS::showCounts()
{
    // One text with its number, so a translation can put the number where its grammar wants it.
    ui->_WaitingLabel->setText(tr("待发列表") + QStringLiteral("  ")
                               + tr("共 %1 位收信人").arg(m_session.waitingCount()));
    // Sent is everything not waiting: 50 in total with 12 waiting shows 38.
    ui->_SentLabel->setText(tr("已发列表") + QStringLiteral("  ")
                            + tr("共 %1 位收信人").arg(m_session.totalCount() - m_session.waitingCount()));
}

void TfrmSendSMS::rebuildOpenMenu()
{
    // clear() deletes the actions the menu owns, and their connections go with them, so each
    // rebuild starts fresh.
    _PopupMenuOpen_SMS->clear();
    const int current = m_session.currentMessageId();
    const QStyle *st = style();
    for (const MessageEntry &m : m_session.messages()) {
        QAction *a = _PopupMenuOpen_SMS->addAction(m.caption);
        a->setData(m.id);
        a->setCheckable(true);
        // One checkable entry per stored message; only the session's current message is checked.
        a->setChecked(m.id == current);
        // Image and file messages get an icon; any other kind gets none.
        if (m.msgType == int(MessageKind::Image))
            a->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
        else if (m.msgType == int(MessageKind::File))
            a->setIcon(st->standardIcon(QStyle::SP_FileIcon));
        // The id is copied so the lambda does not keep a reference into the message list.
        const int id = m.id;
        connect(a, &QAction::triggered, this, Guarded([this, id] { m_session.openMessage(id); }));
    }
}
