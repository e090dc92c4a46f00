// The main window's menus, tool bar and tray menu, built from the command table, and the commands
// that open other windows or addresses.
#include "app/AppInfo.h"
#include "app/MenuDispatch.h"
#include "app/ui/NavigationTreeWidget.h"
#include "app/ui/TfrmLoginShow.h"
#include "app/ui/TfrmMain.h"

#include "app/ui/TfrmSysConfig.h"
#include "console/ui/TfrmJobSchedule.h"
#include "console/ui/TfrmReportAuth.h"
#include "console/ui/TfrmSystemLog.h"
#include "console/ui/TfrmUserPrivileges.h"
#include "console/ui/TfrmWXDataCentre.h"
#include "console/ui/TfrmWXDataReport.h"
#include "console/ui/TfrmWXMessages.h"
#include "contacts/ContactTreeCommands.h"
#include "contacts/WebContactTree.h"
#include "contacts/ui/ContactTreePanel.h"
#include "contacts/ui/TfrmAddressBook.h"
#include "contacts/ui/TfrmWXConfig.h"
#include "contacts/ui/TfrmWXContacts.h"
#include "contacts/ui/TfrmWXContactsLocal.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/TextHelpers.h"
#include "guides/ui/TfrmAttachmentGuide.h"
#include "guides/ui/TfrmExcelGuideCustom.h"
#include "guides/ui/TfrmExcelGuide_SMS.h"
#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"
#include "messaging/MessageEditor.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "records/ui/TfrmBlessing.h"
#include "records/ui/TfrmHistory.h"
#include "ui/Theme.h"
#include "ui_TfrmMain.h"
#include "wecom/WebSession.h"
#include "wecom/WxCorp.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>

namespace {
QString Translated(const char *text)
{
    // Looks the text up in the "MainCommands" translation context rather than this class's, so
    // table captions and menu paths all share one context.
    return QCoreApplication::translate("MainCommands", text);
}

// A caption without its accelerator and ellipsis, as window captions take it.
QString PlainCaption(QString caption)
{
    // Removes one accelerator of the form "(&X)" for any single character, then every "...". For
    // example, "Open(&O)..." becomes "Open".
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)"));
    caption.remove(accelerator);
    caption.remove(QStringLiteral("..."));
    return caption;
}

QIcon CommandIcon(int icon, QStyle *style)
{
    // Icon codes: 0 or more picks a navigation icon, -1 means no icon, and -2 or less maps to
    // standard pixmap -icon-2. So -2 gives pixmap 0 and -5 gives pixmap 3.
    if (icon >= 0)
        return NavigationIcon(icon);
    if (icon == -1)
        return QIcon();
    return style->standardIcon(QStyle::StandardPixmap(-icon - 2));
}
} // namespace

void TfrmMain::buildCommands()
{
    // Walks the command table once, in order, and builds the menu bar, tool bar and tray menu from
    // it. RzTrayIcon must already exist, and the fixed menu paths used after the loop must appear
    // in the table, because their menus are used without a null check.
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("_MainMenu"));
    _MainMenuBarSMS = addToolBar(QStringLiteral("_MainMenuBarSMS"));
    _MainMenuBarSMS->setObjectName(QStringLiteral("_MainMenuBarSMS"));
    _MainMenuBarSMS->setMovable(false);
    _MainMenuBarSMS->setMinimumHeight(40);
    _MainMenuBarSMS->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("_TrayMenu"));
    QStyle *st = style();

    // Menus by path; a path's menu is made when a row first names it.
    QHash<QString, QMenu *> menus;
    // Rows placed at "@tray" fill the tray menu, which is created beforehand rather than on
    // demand.
    menus.insert(QStringLiteral("@tray"), m_trayMenu);
    // A std::function, so the lambda can call itself for parent paths. The title is the last path
    // segment, translated. A path with no slash becomes a menu-bar menu. A child of "@toolbar"
    // becomes a free menu for a tool button. Any other path nests under its parent, which is built
    // first. For example, "A/B/C" makes "A" on the bar, "B" inside A and "C" inside B.
    std::function<QMenu *(const QString &)> menuOf = [&](const QString &path) -> QMenu * {
        if (QMenu *m = menus.value(path))
            return m;
        const int cut = path.lastIndexOf(QLatin1Char('/'));
        const QString title = Translated(path.mid(cut + 1).toUtf8().constData());
        QMenu *m = nullptr;
        if (cut < 0) {
            m = bar->addMenu(title);
        } else if (path.left(cut) == QLatin1String("@toolbar")) {
            // Parented to the window because a tool button does not take ownership of the menu set
            // on it.
            m = new QMenu(title, this); // the drop-down of a tool button, made by its row
        } else {
            m = menuOf(path.left(cut))->addMenu(title);
        }
        menus.insert(path, m);
        return m;
    };

    for (const MainCommandRow &row : MainCommandTable()) {
        const QString place = QString::fromUtf8(row.place);
        const QString name = QString::fromUtf8(row.objectName);
        const bool toolbar = place == QLatin1String("@toolbar");
        // An object name of "-" marks a separator at the row's place.
        if (name == QLatin1String("-")) {
            if (toolbar)
                _MainMenuBarSMS->addSeparator();
            else
                menuOf(place)->addSeparator();
            continue;
        }
        // An empty object name means the row only names a menu. The menu is created, and its menu
        // action joins the row's group so that modeChanged can show or hide the whole menu.
        if (name.isEmpty()) {
            QMenu *m = menuOf(place);
            if (row.group != CommandGroup::None)
                m_groups.append({row.group, m->menuAction()});
            continue;
        }
        const QString caption = Translated(row.caption);
        const QIcon icon = CommandIcon(row.icon, st);
        QAction *a = nullptr;
        if (toolbar && row.command == MainCommand::None) {
            // A drop-down button whose menu holds the "@toolbar/<caption>" rows.
            auto *button = new QToolButton(_MainMenuBarSMS);
            button->setObjectName(name);
            button->setText(caption);
            button->setIcon(icon);
            // The menu path uses the untranslated caption, so it matches the place strings of the
            // rows that fill it.
            button->setMenu(menuOf(place + QLatin1Char('/') + QString::fromUtf8(row.caption)));
            button->setPopupMode(QToolButton::InstantPopup);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            // addWidget returns the action that stands for the button, so object name, group
            // visibility and lookup work on it as on any other action.
            a = _MainMenuBarSMS->addWidget(button);
        } else {
            a = toolbar ? _MainMenuBarSMS->addAction(icon, caption) : menuOf(place)->addAction(icon, caption);
            // The row is captured by value, so the lambda keeps its own copy for when the action
            // fires.
            connect(a, &QAction::triggered, this, Guarded([this, row] { runCommand(row); }));
        }
        a->setObjectName(name);
        // If two rows share an object name, the later action replaces the earlier one in
        // m_actions.
        m_actions.insert(name, a);
        if (row.group != CommandGroup::None)
            m_groups.append({row.group, a});
    }

    m_adminMenu = menus.value(QStringLiteral("管理(&M)"));
    // Hidden until modeChanged shows it in corporate-server mode.
    m_adminMenu->menuAction()->setVisible(false);
    _NPopupMenuProject_SMS = menus.value(QStringLiteral("@toolbar/消息方案/打开消息方案"));
    _NPopupMenuProject_SMS->setObjectName(QStringLiteral("_NPopupMenuProject_SMS"));
    m_openMessageMenu = menus.value(QStringLiteral("@toolbar/消息/打开消息"));
    m_openMessageMenu->setObjectName(QStringLiteral("_OpenMessageMenu"));
    RzTrayIcon->setContextMenu(m_trayMenu);
    // Runs after the loop because it finds the address commands through m_actions.
    applyAddressCommands();

    // The small toolbar of the navigation page.
    _PopupMenuProject_SMS = new QMenu(this);
    _PopupMenuProject_SMS->setObjectName(QStringLiteral("_PopupMenuProject_SMS"));
    ui->_NewProjectButton->setIcon(st->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui->_OpenProjectButton->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    ui->_OpenProjectButton->setMenu(_PopupMenuProject_SMS);
    ui->_DeleteProjectButton->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    connect(ui->_NewProjectButton, &QToolButton::clicked, this, Guarded([this] { _NewProject_SMSClick(); }));
    connect(ui->_DeleteProjectButton, &QToolButton::clicked, this,
            Guarded([this] { _DeleteProject_SMSClick(); }));
}

void TfrmMain::runCommand(const MainCommandRow &row)
{
    switch (row.command) {
    case MainCommand::SetPassword:
        SetPasswordClick();
        break;
    case MainCommand::Exit:
        // Goes through closeEvent, so a running send or the close sequence can still keep the
        // window open.
        close();
        break;
    case MainCommand::HideToTray:
        HideToTrayClick();
        break;
    case MainCommand::OpenMenuCode:
        // The plain caption becomes the opened window's title. OnMenuProcess does nothing when the
        // caption is empty.
        OnMenuProcess(row.code, PlainCaption(Translated(row.caption)));
        break;
    case MainCommand::AttachmentGuide:
        AttachmentGuideClick();
        break;
    case MainCommand::EditRemark:
        NEditMemoClick();
        break;
    case MainCommand::ClearPictureCache:
        ClearPictureCacheClick();
        break;
    case MainCommand::ConnectionManager:
        openConnectionManager();
        break;
    case MainCommand::ServerConfigManager:
        openServerConfigManager();
        break;
    case MainCommand::Help:
        openAddress(SettingNo::HelpAddress, tr("联机帮助"));
        break;
    case MainCommand::WebSite:
        openAddress(SettingNo::WebSiteAddress, tr("官方网站"));
        break;
    case MainCommand::Feedback:
        openAddress(SettingNo::FeedbackAddress, tr("意见反馈"));
        break;
    case MainCommand::Upgrade:
        UpgradeClick();
        break;
    case MainCommand::About:
        showAbout();
        break;
    case MainCommand::NewTextMessage:
    case MainCommand::NewNewsMessage:
    case MainCommand::NewArticleMessage:
    case MainCommand::NewImageMessage:
    case MainCommand::NewFileMessage:
        if (m_sendSMS) {
            showProjectView();
            // The editor's pages: text 0, news 1, article 2, picture 3, file 4, as its own buttons.
            const MainCommand kinds[] = {MainCommand::NewTextMessage, MainCommand::NewNewsMessage,
                                         MainCommand::NewArticleMessage, MainCommand::NewImageMessage,
                                         MainCommand::NewFileMessage};
            // All five kinds are in the list, so the index is always 0 to 4. For example,
            // NewImageMessage finds index 3.
            m_sendSMS->NewSMSClick(
                int(std::find(std::begin(kinds), std::end(kinds), row.command) - std::begin(kinds)));
        }
        break;
    case MainCommand::EditMessage:
        if (m_sendSMS) {
            showProjectView();
            m_sendSMS->EditSMSClick();
        }
        break;
    case MainCommand::DeleteMessage:
        if (m_sendSMS)
            m_sendSMS->DeleteSMSClick();
        break;
    case MainCommand::Greetings:
        // Like the other dialogs here, it is made on first use, parented to this window and reused
        // after that.
        if (!m_blessing)
            m_blessing = new TfrmBlessing(m_session->database(), m_session->recipients(), this);
        m_blessing->exec();
        break;
    case MainCommand::NewProject:
        _NewProject_SMSClick();
        break;
    case MainCommand::DeleteProject:
        _DeleteProject_SMSClick();
        break;
    case MainCommand::WeComContacts:
        if (!m_contactsLocal)
            m_contactsLocal = new TfrmWXContactsLocal(this);
        m_contactsLocal->exec();
        break;
    default:
        // The windows behind the other commands are opened here as they are built.
        break;
    }
}

void TfrmMain::ClearPictureCacheClick()
{
    m_windowLogic.clearPictureCache(Prompt::instance());
}

void TfrmMain::openAddress(int settingNo, const QString &what)
{
    const QUrl url = m_windowLogic.address(settingNo, what, Prompt::instance());
    // An empty URL opens nothing.
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

void TfrmMain::applyAddressCommands()
{
    const bool help = m_windowLogic.hasAddress(SettingNo::HelpAddress);
    const bool site = m_windowLogic.hasAddress(SettingNo::WebSiteAddress);
    const bool feedback = m_windowLogic.hasAddress(SettingNo::FeedbackAddress);
    const bool upgrade = m_windowLogic.hasUpgradeProgram();
    // Names that no row defines have no action and are skipped.
    for (const auto &[name, shown] : {std::pair {"actHelp", help},
                                      {"trayHelp", help},
                                      {"actWebSite", site},
                                      {"trayWebSite", site},
                                      {"trayFeedback", feedback},
                                      {"actUpgrade", upgrade},
                                      {"trayUpgrade", upgrade},
                                      {"tbUpgrade", upgrade}})
        if (QAction *a = action(QString::fromLatin1(name)))
            a->setVisible(shown);
}

void TfrmMain::UpgradeClick()
{
    const QString program = m_windowLogic.upgradeProgram(Prompt::instance());
    // The window closes only if the program started. That close still passes through closeEvent
    // and can be refused.
    if (!program.isEmpty() && QProcess::startDetached(program, {}, m_paths.applicationFolder()))
        close();
}

void TfrmMain::showAbout()
{
    QMessageBox box(this);
    box.setWindowTitle(tr("关于"));
    // The splash picture is reused, scaled to 300 pixels wide with its aspect ratio kept.
    box.setIconPixmap(TfrmLoginShow::picture().scaledToWidth(300, Qt::SmoothTransformation));
    // The version line never breaks: QMessageBox wraps its label, so the text itself keeps its lines.
    const QString text = AppInfo::applicationName() + tr("\nVersion：") + m_version
        + QStringLiteral(" Build ") + QLocale().toString(AppInfo::buildDate(), QLocale::ShortFormat);
    // Rich text with white-space:pre keeps the newline and stops wrapping. toHtmlEscaped keeps
    // characters in the name or version from being read as markup.
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped()
                + QStringLiteral("</p>"));
    box.setObjectName(QStringLiteral("_AboutBox"));
    box.exec();
}

void TfrmMain::AttachmentGuideClick()
{
    // The guide works on the project view's current page, so it needs the view to exist.
    if (!m_sendSMS)
        return;
    // Without a contact panel, the count is 0.
    const int contacts = m_contacts ? m_contacts->model()->nodeCount() : 0;
    // The guide's own conditions are checked first, then whether the session is idle. Either check
    // can refuse through Prompt.
    if (!CheckAttachmentGuide(m_session->mode(), m_sendSMS->currentPage(),
                              m_session->currentMessage().imageType, m_session->waitingCount(), contacts,
                              Prompt::instance()))
        return;
    if (!m_session->checkIdle(Prompt::instance()))
        return;
    if (!m_attachmentGuide)
        m_attachmentGuide = new TfrmAttachmentGuide(guideHooks(), this);
    m_attachmentGuide->reset();
    m_attachmentGuide->exec();
}

GuideHooks TfrmMain::guideHooks()
{
    GuideHooks hooks;
    // The database is taken when the hooks are built. Every other hook is a lambda that reads the
    // window's state each time the guide calls it.
    hooks.db = m_session->database();
    hooks.project = [this] { return m_session->currentProject(); };
    hooks.corpId = [] { return CurrentCorp().CorpId; };
    hooks.leavePreview = [this] {
        if (m_sendSMS && m_sendSMS->editor().isPreview())
            m_sendSMS->editor().setPreview(false);
    };
    hooks.reloadRecipients = [this] { m_session->reloadRecipients(); };
    // The message is reopened only when no edit is in progress, so an unsaved edit is not
    // overwritten.
    hooks.reloadMessage = [this] {
        if (m_sendSMS && !m_sendSMS->editor().isEditing())
            m_session->openMessage(m_session->currentMessageId());
    };
    hooks.memberCount = [this] { return m_contacts ? m_contacts->model()->nodeCount() : 0; };
    hooks.storeMembers = [this] {
        return m_contacts ? StoreMember2Temp_SendSMS(*m_contacts->model(), m_session->mode()) : QString();
    };
    return hooks;
}

void TfrmMain::OnMenuProcess(int code, const QString &caption)
{
    if (caption.isEmpty())
        return;
    // MenuTargetOf maps the table's numeric code to a window. Codes it leaves to the default case
    // open nothing.
    const MenuTarget target = MenuTargetOf(code);
    switch (target) {
    case MenuTarget::AttachmentGuide:
        AttachmentGuideClick();
        break;
    case MenuTarget::ExcelGuide:
    case MenuTarget::PayslipGuide:
    case MenuTarget::CustomGuide: {
        // The Excel guides need the project view and an idle session.
        if (!m_sendSMS || !m_session->checkIdle(Prompt::instance()))
            break;
        // Built on each call, but used only when a guide is first created. An existing guide keeps
        // the hooks it was made with.
        const GuideHooks hooks = guideHooks();
        ExcelGuideWindow *guide = nullptr;
        if (target == MenuTarget::ExcelGuide) {
            if (!m_excelGuide)
                m_excelGuide = new TfrmExcelGuide_SMS(hooks, this);
            guide = m_excelGuide;
        } else if (target == MenuTarget::CustomGuide) {
            if (!m_customGuide)
                m_customGuide = new TfrmExcelGuideCustom(hooks, this);
            guide = m_customGuide;
        } else {
            if (!m_payslipGuide)
                m_payslipGuide = new TfrmExcelGuide_SMS_Pay(hooks, this);
            guide = m_payslipGuide;
        }
        // The title and the reset are applied each time, so a reused guide opens fresh under the
        // current caption.
        guide->setWindowTitle(caption);
        guide->reset();
        guide->exec();
        break;
    }
    case MenuTarget::AddressBook:
        if (!m_addressBook)
            m_addressBook = new TfrmAddressBook(m_session->database(), TfrmAddressBook::Mode::Browse, this);
        m_addressBook->exec();
        break;
    case MenuTarget::History:
        if (!m_history) {
            m_history = new TfrmHistory(m_session->database(), m_paths.storeDataFolder(), this);
            // A recall and a send never overlap: each is refused while the other runs.
            m_history->setSendRunning([this] { return m_session->isRunning(); });
            // A recall marks the session as running. The runningChanged connection in FormShow
            // then passes this on to the contact panel.
            connect(m_history, &TfrmHistory::recallRunningChanged, this,
                    [this](bool running) { m_session->setRunning(running); });
        }
        m_history->exec();
        break;
    case MenuTarget::DataCentre:
        if (!m_dataCentre)
            m_dataCentre = new TfrmWXDataCentre(this);
        // m_serverCaptionSuffix is appended as it stands, so in normal mode it may add nothing.
        m_dataCentre->setWindowTitle(caption + m_serverCaptionSuffix);
        // Shown maximised before exec, so the modal loop starts from the maximised state.
        m_dataCentre->showMaximized();
        m_dataCentre->exec();
        break;
    case MenuTarget::Messages:
        if (!m_messages)
            m_messages = new TfrmWXMessages(this);
        m_messages->setWindowTitle(caption + m_serverCaptionSuffix);
        m_messages->showMaximized();
        m_messages->exec();
        break;
    case MenuTarget::Contacts:
        if (!m_contactsServer)
            m_contactsServer = new TfrmWXContacts(this);
        m_contactsServer->setWindowTitle(caption + m_serverCaptionSuffix);
        m_contactsServer->exec();
        break;
    case MenuTarget::WeComConfig: {
        // The application a run sends through does not change under it.
        if (!m_session->checkIdle(Prompt::instance()))
            break;
        // Made on the stack each time and destroyed when exec returns. The title adds the server
        // marker when the current corp is in server mode.
        TfrmWXConfig config(this);
        config.setWindowTitle(caption + m_serverCaptionSuffix
                              + (CurrentCorp().ServerMode ? tr("(服务器)") : QString()));
        config.exec();
        break;
    }
    case MenuTarget::SysConfig:
        if (!m_sysConfig)
            m_sysConfig = new TfrmSysConfig(this);
        m_sysConfig->setWindowTitle(caption + m_serverCaptionSuffix);
        // Centred over the main window each time it opens.
        m_sysConfig->move(geometry().center() - m_sysConfig->rect().center());
        m_sysConfig->exec();
        // The dialog can change the address settings, so the address commands are refreshed
        // afterwards.
        applyAddressCommands();
        break;
    case MenuTarget::DataReport: {
        // These console windows are built fresh for each opening and do not outlive exec.
        TfrmWXDataReport window(this);
        window.setWindowTitle(caption + m_serverCaptionSuffix);
        window.showMaximized();
        window.exec();
        break;
    }
    case MenuTarget::ReportAuth: {
        TfrmReportAuth window(this);
        window.setWindowTitle(caption + m_serverCaptionSuffix);
        window.exec();
        break;
    }
    case MenuTarget::UserPrivileges: {
        TfrmUserPrivileges window(this);
        window.setWindowTitle(caption + m_serverCaptionSuffix);
        window.showMaximized();
        window.exec();
        break;
    }
    case MenuTarget::JobSchedule: {
        TfrmJobSchedule window(this);
        window.setWindowTitle(caption + m_serverCaptionSuffix);
        window.showMaximized();
        window.exec();
        break;
    }
    case MenuTarget::SystemLog: {
        TfrmSystemLog window(this);
        window.setWindowTitle(caption + m_serverCaptionSuffix);
        window.showMaximized();
        window.exec();
        break;
    }
    default:
        // The other windows are opened here as they are built.
        break;
    }
}

void TfrmMain::NEditMemoClick()
{
    // Uses m_sendSMS and m_contacts unchecked, so it may run only after FormShow.
    WebSession &web = m_sendSMS->webSession();
    ContactTreeModel *tree = m_contacts->model();
    // nodeOf gives a negative number when nothing is selected.
    const int n = tree->nodeOf(m_contacts->view()->currentIndex());
    // A contact under one of the three groups; a group itself has no remark.
    if (n < 0 || tree->node(n).IsDepartment || tree->node(n).WeixinId.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请先选择一个联系人."));
        return;
    }
    if (web.state() != WebSession::State::Ready) {
        Prompt::instance().warning(tr("提示"), tr("请先登录个人微信号.      "));
        return;
    }
    const QString userName = tree->node(n).WeixinId;
    QString nickName = tree->node(n).Name;
    QString remark;
    // The loop does not break, so the last matching contact wins. With no match, the tree's name
    // and an empty remark are used.
    for (const WebContact &c : web.contacts())
        if (c.userName == userName) {
            nickName = StripSpanTags(c.nickName);
            remark = c.remarkName;
        }
    QString answer = remark;
    // The input starts with the current remark. Cancelling changes nothing.
    if (!Prompt::instance().inputText(tr("昵称: ") + nickName, tr("设置备注:     "), answer))
        return;
    // Every ASCII double quote becomes U+201C.
    answer.replace(QLatin1Char('"'), QChar(0x201C));
    // An unchanged remark sends no request.
    if (answer == remark)
        return;
    // The reply comes back later through a callback. The QPointer lets the callback do nothing if
    // the window is gone by then.
    QPointer<TfrmMain> alive(this);
    web.setRemark(userName, answer, Guarded([alive, tree, &web](const QString &error) {
                      if (!alive)
                          return;
                      if (!error.isEmpty())
                          return Prompt::instance().warning(tr("提示"), error);
                      // On success the contact tree is rebuilt from the web session's contact
                      // list, so the new remark shows.
                      LoadWebContacts(*tree, web.contacts());
                  }));
}
