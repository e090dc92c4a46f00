// The main window's menus, toolbar and the commands that open other windows or addresses.
#include "app/AppInfo.h"
#include "app/MenuDispatch.h"
#include "app/NavigationTreeWidget.h"
#include "app/TfrmLoginShow.h"
#include "app/TfrmMain.h"
#include "app/TfrmSysConfig.h"
#include "data/Prompt.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "messaging/TfrmSendSMS.h"
#include "ui/Theme.h"
#include "ui_TfrmMain.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {
// Adds an action with the given text and runs fn each time it triggers. The receiver is the
// connection's context object, so the connection ends when the receiver is destroyed. The action
// is returned so callers can keep it in the lists that modeChanged toggles.
QAction *Add(QMenu *menu, const QString &text, QObject *receiver, std::function<void()> fn)
{
    QAction *a = menu->addAction(text);
    QObject::connect(a, &QAction::triggered, receiver, [fn] { fn(); });
    return a;
}
} // namespace

// Needs RzTrayIcon to exist, because the tray menu built at the end is set on it; the constructor
// therefore calls buildTray first.
void TfrmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("_MainMenu"));

    QMenu *file = bar->addMenu(QStringLiteral("文件(&F)"));
    // Kept in m_passwordCommands so modeChanged can hide it in corporate-server mode.
    m_passwordCommands << Add(file, QStringLiteral("设置登录密码(&P)"), this, [this] { SetPasswordClick(); });
    file->addSeparator();
    // close() runs closeEvent, so quitting from a menu still goes through the unsaved-message
    // question and the clean-up.
    Add(file, QStringLiteral("退出(&X)"), this, [this] { close(); });

    QMenu *view = bar->addMenu(QStringLiteral("查看(&V)"));
    Add(view, QStringLiteral("最小化到任务栏(&M)"), this, [this] { HideToTrayClick(); });

    QMenu *tools = bar->addMenu(QStringLiteral("工具(&T)"));
    // Kept in m_wxContactsCommands, so it is visible only in WeCom mode.
    m_wxContactsCommands << Add(tools, QStringLiteral("企业微信通讯录..."), this, [] {});
    // The numeric codes go to OnMenuProcess, which maps them through MenuTargetOf. The toolbar
    // reuses the same codes and captions, so both entries reach the same place.
    Add(tools, QStringLiteral("本地通讯簿(&B)..."), this,
        [this] { OnMenuProcess(9000, QStringLiteral("本地通讯簿")); });
    Add(tools, QStringLiteral("历史发送记录(&L)..."), this,
        [this] { OnMenuProcess(9001, QStringLiteral("历史发送记录")); });
    QMenu *helpers = tools->addMenu(QStringLiteral("功能助手"));
    Add(helpers, QStringLiteral("Excel-内容分配向导"), this,
        [this] { OnMenuProcess(1310, QStringLiteral("Excel-内容分配向导")); });
    Add(helpers, QStringLiteral("Excel-工资条处理向导"), this,
        [this] { OnMenuProcess(1320, QStringLiteral("Excel-工资条处理向导")); });
    Add(helpers, QStringLiteral("Excel-自定义样式处理向导"), this,
        [this] { OnMenuProcess(1330, QStringLiteral("Excel-自定义样式处理向导")); });
    tools->addSeparator();
    Add(tools, QStringLiteral("清除图文图片链接缓存(&C)"), this, [this] { ClearPictureCacheClick(); });
    Add(tools, QStringLiteral("祝福语管理..."), this, [] {});

    // The menu's own action is kept so the whole menu can be hidden. It starts hidden, and
    // modeChanged shows it only in corporate-server mode.
    m_adminMenu = bar->addMenu(QStringLiteral("管理(&M)"));
    m_adminMenuAction = m_adminMenu->menuAction();
    Add(m_adminMenu, QStringLiteral("连接管理..."), this, [] {});
    Add(m_adminMenu, QStringLiteral("服务器配置管理器..."), this, [this] {
        // Looks for the server program at the path given by m_paths and warns when that file does
        // not exist.
        if (!QFileInfo::exists(m_paths.serverProgram()))
            Prompt::instance().warning(
                QStringLiteral("提示"),
                QStringLiteral(
                    "服务器配置管理器需要安装Corvane 企业自建服务器版才可使用,如要使用该功能,请安装 Corvane "
                    "企业自建服务器版.\r\n说明:\r\n  "
                    "服务器版主要安装在服务器上，如果本机不作为服务器，无需安装。\r\n"
                    "  客户端直接配置 [连接服务器] 后，登录即可."));
    });
    m_adminMenuAction->setVisible(false);

    QMenu *help = bar->addMenu(QStringLiteral("帮助(&H)"));
    // openAddress reads the numbered setting on every use, so an address changed in the database
    // takes effect without a restart.
    Add(help, QStringLiteral("联机帮助(&H)"), this,
        [this] { openAddress(SettingNo::HelpAddress, QStringLiteral("联机帮助")); });
    Add(help, QStringLiteral("官方网站(&K)"), this,
        [this] { openAddress(SettingNo::WebSiteAddress, QStringLiteral("官方网站")); });
    Add(help, QStringLiteral("在线升级(&U)"), this, [this] { UpgradeClick(); });
    help->addSeparator();
    Add(help, QStringLiteral("关于(&A)..."), this, [this] { showAbout(); });

    // A separate menu parented to the window and used as the tray icon's context menu. It repeats
    // the help commands and adds feedback.
    auto *tray = new QMenu(this);
    Add(tray, QStringLiteral("在线升级"), this, [this] { UpgradeClick(); });
    Add(tray, QStringLiteral("联机帮助(&H)"), this,
        [this] { openAddress(SettingNo::HelpAddress, QStringLiteral("联机帮助")); });
    Add(tray, QStringLiteral("官方网站"), this,
        [this] { openAddress(SettingNo::WebSiteAddress, QStringLiteral("官方网站")); });
    Add(tray, QStringLiteral("意见反馈"), this,
        [this] { openAddress(SettingNo::FeedbackAddress, QStringLiteral("意见反馈")); });
    Add(tray, QStringLiteral("关于软件"), this, [this] { showAbout(); });
    tray->addSeparator();
    // Like the menu entry, this quits through close() and the close sequence, even while the
    // window is hidden to the tray.
    Add(tray, QStringLiteral("退出软件"), this, [this] { close(); });
    RzTrayIcon->setContextMenu(tray);
}

// Builds the top toolbar from drop-down buttons and plain actions, then wires up the small project
// toolbar that comes from the form.
void TfrmMain::buildToolBar()
{
    _MainMenuBarSMS = addToolBar(QStringLiteral("_MainMenuBarSMS"));
    _MainMenuBarSMS->setObjectName(QStringLiteral("_MainMenuBarSMS"));
    _MainMenuBarSMS->setMovable(false);
    _MainMenuBarSMS->setMinimumHeight(40);
    _MainMenuBarSMS->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle *st = style();

    // InstantPopup opens the menu as soon as the button is pressed, since these buttons have no
    // action of their own.
    auto dropDown = [this](const QString &text, const QIcon &icon, QMenu *menu) {
        auto *button = new QToolButton(_MainMenuBarSMS);
        button->setText(text);
        button->setIcon(icon);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        _MainMenuBarSMS->addWidget(button);
        return button;
    };

    // 消息方案
    auto *projects = new QMenu(this);
    m_projectCommands << Add(projects, QStringLiteral("新建消息方案(&N)"), this,
                             [this] { _NewProject_SMSClick(); });
    // Left empty here; fillProjectMenus fills it, together with _PopupMenuProject_SMS, with one
    // checkable entry per project.
    _NPopupMenuProject_SMS = projects->addMenu(QStringLiteral("打开消息方案"));
    _NPopupMenuProject_SMS->setObjectName(QStringLiteral("_NPopupMenuProject_SMS"));
    m_projectCommands << _NPopupMenuProject_SMS->menuAction();
    m_projectCommands << Add(projects, QStringLiteral("删除消息方案(&D)"), this,
                             [this] { _DeleteProject_SMSClick(); });
    dropDown(QStringLiteral("消息方案"), st->standardIcon(QStyle::SP_DirIcon), projects);

    // 消息
    auto *messages = new QMenu(this);
    QMenu *compose = messages->addMenu(QStringLiteral("撰写新消息"));
    compose->addAction(QStringLiteral("新建文本消息"))->setData(0);
    m_newNews = compose->addAction(QStringLiteral("新建图文消息"));
    m_newNews->setData(1);
    // The news entry stays hidden. modeChanged toggles only m_newImage, which it hides in personal
    // WeChat mode.
    m_newNews->setVisible(false);
    m_newImage = compose->addAction(QStringLiteral("新建图片消息"));
    m_newImage->setData(3);
    m_openMessageMenu = messages->addMenu(QStringLiteral("打开消息"));
    m_openMessageMenu->setObjectName(QStringLiteral("_OpenMessageMenu"));
    messages->addAction(QStringLiteral("编辑消息"));
    messages->addAction(QStringLiteral("删除消息"));
    dropDown(QStringLiteral("消息"), st->standardIcon(QStyle::SP_FileIcon), messages);

    _MainMenuBarSMS->addAction(NavigationIcon(20), QStringLiteral("本地通讯簿"), this,
                               [this] { OnMenuProcess(9000, QStringLiteral("本地通讯簿")); });
    m_wxContactsCommands << _MainMenuBarSMS->addAction(st->standardIcon(QStyle::SP_DriveNetIcon),
                                                       QStringLiteral("企业微信通讯录"));

    auto *guides = new QMenu(this);
    Add(guides, QStringLiteral("Excel-内容分配向导"), this,
        [this] { OnMenuProcess(1310, QStringLiteral("Excel-内容分配向导")); });
    Add(guides, QStringLiteral("Excel-工资条处理向导"), this,
        [this] { OnMenuProcess(1320, QStringLiteral("Excel-工资条处理向导")); });
    Add(guides, QStringLiteral("Excel-自定义样式处理向导"), this,
        [this] { OnMenuProcess(1330, QStringLiteral("Excel-自定义样式处理向导")); });
    // The doubled ampersand shows a single literal & in the text instead of marking a shortcut
    // letter.
    Add(guides, QStringLiteral("图片&&文件分配向导"), this, [this] { AttachmentGuideClick(); });
    dropDown(QStringLiteral("功能助手"), NavigationIcon(80), guides);

    _MainMenuBarSMS->addAction(QStringLiteral("祝福语"))->setVisible(false);
    _MainMenuBarSMS->addAction(NavigationIcon(21), QStringLiteral("历史记录(本地)"), this,
                               [this] { OnMenuProcess(9001, QStringLiteral("历史发送记录")); });
    _MainMenuBarSMS->addSeparator();
    // Also kept in m_passwordCommands, so this button hides together with the matching menu entry.
    m_passwordCommands << _MainMenuBarSMS->addAction(st->standardIcon(QStyle::SP_DialogResetButton),
                                                     QStringLiteral("设置登录密码"), this,
                                                     [this] { SetPasswordClick(); });
    _MainMenuBarSMS->addAction(st->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("在线升级(&U)"),
                               this, [this] { UpgradeClick(); });
    _MainMenuBarSMS->addAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("退出"), this,
                               [this] { close(); });

    // The small toolbar of the navigation page.
    _PopupMenuProject_SMS = new QMenu(this);
    // This menu is refilled by fillProjectMenus and is the list that OpenProject_SMSOnClick and
    // the double-click handler search for project ids.
    _PopupMenuProject_SMS->setObjectName(QStringLiteral("_PopupMenuProject_SMS"));
    ui->_NewProjectButton->setIcon(st->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui->_OpenProjectButton->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    ui->_OpenProjectButton->setMenu(_PopupMenuProject_SMS);
    ui->_DeleteProjectButton->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    connect(ui->_NewProjectButton, &QToolButton::clicked, this, &TfrmMain::_NewProject_SMSClick);
    connect(ui->_DeleteProjectButton, &QToolButton::clicked, this, &TfrmMain::_DeleteProject_SMSClick);
}

void TfrmMain::ClearPictureCacheClick()
{
    // Asks for confirmation first, then deletes every row of wx_pic with no condition.
    Prompt &prompt = Prompt::instance();
    if (!prompt.question(QStringLiteral("提示"), QStringLiteral("清除图文图片链接缓存?")))
        return;
    ExecSql(m_data.ADOConn(), QStringLiteral("delete from wx_pic"));
    prompt.information(QStringLiteral("提示"), QStringLiteral("清除完成，请确认."));
}

void TfrmMain::openAddress(int settingNo, const QString &what)
{
    // setting() trims the value, and QUrl::fromUserInput then accepts a bare host name by adding
    // an http scheme. An empty setting, or one that still gives an invalid URL, only shows a
    // not-configured message.
    const QString address = setting(settingNo);
    const QUrl url = QUrl::fromUserInput(address);
    if (address.isEmpty() || !url.isValid()) {
        Prompt::instance().information(QStringLiteral("提示"),
                                       QStringLiteral("尚未配置") + what + QStringLiteral("地址."));
        return;
    }
    QDesktopServices::openUrl(url);
}

void TfrmMain::UpgradeClick()
{
    Prompt &prompt = Prompt::instance();
    // Only a program in the application folder is started, whatever the setting names.
    const QString name = QFileInfo(setting(SettingNo::UpdaterProgram)).fileName();
    // Example: a setting of tools/upd.exe keeps only upd.exe, which is joined to
    // applicationFolder() with no separator added, so that folder path must already end in one.
    const QString program = m_paths.applicationFolder() + name;
    // A name that is empty or does not point to an executable file shows the not-configured
    // message and starts nothing.
    if (name.isEmpty() || !QFileInfo(program).isExecutable()) {
        prompt.information(QStringLiteral("提示"), QStringLiteral("尚未配置在线升级程序,无法在线升级."));
        return;
    }
    if (!prompt.question(QStringLiteral("提示"), QStringLiteral("是否要执行在线升级?")))
        return;
    // The updater runs detached with the application folder as its working directory. The window
    // closes, through closeEvent's close sequence, only if the program actually starts.
    if (QProcess::startDetached(program, {}, m_paths.applicationFolder()))
        close();
}

void TfrmMain::showAbout()
{
    // A modal box built on the stack. It shows the login picture scaled to 300 pixels wide with
    // its aspect ratio kept, and the version with the build date in the locale's short format.
    QMessageBox box(this);
    box.setWindowTitle(QStringLiteral("关于"));
    box.setIconPixmap(TfrmLoginShow::picture().scaledToWidth(300, Qt::SmoothTransformation));
    box.setText(AppInfo::applicationName() + QStringLiteral("\nVersion：") + m_version
                + QStringLiteral(" Build ") + QLocale().toString(AppInfo::buildDate(), QLocale::ShortFormat));
    box.exec();
}

void TfrmMain::AttachmentGuideClick()
{
    // There is nothing to check until FormShow has created the message window.
    if (!m_sendSMS)
        return;
    const int contacts = 0; // the contact tree comes with the directory
    // The check uses the message window's mode, current page, image type and waiting count; a
    // false result ends the command here.
    if (!CheckAttachmentGuide(m_sendSMS->mode(), m_sendSMS->currentPage(), m_sendSMS->imageType(),
                              m_sendSMS->waitingCount(), contacts, Prompt::instance()))
        return;
    // The picture and file guide opens here once it exists.
}

void TfrmMain::OnMenuProcess(int code, const QString &caption)
{
    // An empty caption ends the command before any lookup is made.
    if (caption.isEmpty())
        return;
    const MenuTarget target = MenuTargetOf(code);
    switch (target) {
    case MenuTarget::AttachmentGuide:
        AttachmentGuideClick();
        break;
    case MenuTarget::SysConfig:
        // The configuration dialog is created once and reused; each time it opens, its title is
        // the caption plus the server caption suffix.
        if (!m_sysConfig)
            m_sysConfig = new TfrmSysConfig(this);
        m_sysConfig->setWindowTitle(caption + m_serverCaptionSuffix);
        // Centres the dialog on the main window. Example: with the window centred at (600, 400)
        // and a 400×300 dialog whose rect centre is (199, 149), the dialog moves to (401, 251).
        m_sysConfig->move(geometry().center() - m_sysConfig->rect().center());
        m_sysConfig->exec();
        break;
    default:
        // The other windows are opened here as they are built.
        break;
    }
}
