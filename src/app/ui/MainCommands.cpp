/*
 * Holds the static table of every main-window action, from which the menus, the tray menu and the
 * tool bar are built in row order, and marks captions and menu titles for translation. Each row
 * names its place as a path, along with its objectName, caption, icon, command, a menu code and a
 * mode group. Separators, submenu placeholders and drop-down buttons are all encoded as ordinary
 * rows. The table is reachable only through MainCommandTable. The same command can appear in
 * several rows, such as Exit in the file menu, the tray menu and the tool bar.
 */
#include "app/ui/MainCommands.h"

#include <QStyle>

namespace {
// A standard icon of the style, told apart from navigation image indexes by its sign.
constexpr int Std(QStyle::StandardPixmap p)
{
    // Maps a StandardPixmap p to -(p + 2): p = 0 gives -2 and p = 1 gives -3. Every style icon is
    // therefore -2 or lower and never equals NoIcon (-1) or a non-negative navigation image index;
    // p is recovered as -icon - 2.
    return -(int(p) + 2);
}
// An icon value of -1 means the row has no icon; it sits between the navigation indexes (0 and up)
// and the Std values (-2 and down).
constexpr int NoIcon = -1;
using C = MainCommand;
using G = CommandGroup;

// The menus' own titles (the last part of a row's place), translated where a menu is made.
[[maybe_unused]] const char *const kMenuTitles[] = {
    QT_TRANSLATE_NOOP("MainCommands", "文件(&F)"),     QT_TRANSLATE_NOOP("MainCommands", "查看(&V)"),
    QT_TRANSLATE_NOOP("MainCommands", "工具(&T)"),     QT_TRANSLATE_NOOP("MainCommands", "管理(&M)"),
    QT_TRANSLATE_NOOP("MainCommands", "帮助(&H)"),     QT_TRANSLATE_NOOP("MainCommands", "功能助手"),
    QT_TRANSLATE_NOOP("MainCommands", "打开消息方案"), QT_TRANSLATE_NOOP("MainCommands", "打开消息"),
    QT_TRANSLATE_NOOP("MainCommands", "撰写新消息"),
};
// Rows are in display order within each place. Separator rows use objectName "-". A row with an
// empty objectName and caption, like the one at "@toolbar/消息方案/打开消息方案", only reserves where that
// submenu appears. A "@toolbar" row with command None and a caption, like tbProjects, is the
// drop-down button filled by the "@toolbar/消息方案" rows, so the path segment must match that
// untranslated caption exactly. The code column is non-zero only for OpenMenuCode rows and the
// attachment guide row. Actions repeated across places share one command but carry distinct
// objectNames, such as actExit, trayExit and tbExit.
const QList<MainCommandRow> kTable = {
    {"文件(&F)", "actSetPassword", QT_TRANSLATE_NOOP("MainCommands", "设置登录密码(&P)"), NoIcon,
     C::SetPassword, 0, G::Password},
    {"文件(&F)", "-", "", NoIcon, C::None, 0, G::None},
    {"文件(&F)", "actExit", QT_TRANSLATE_NOOP("MainCommands", "退出(&X)"), NoIcon, C::Exit, 0, G::None},

    {"查看(&V)", "actHideToTray", QT_TRANSLATE_NOOP("MainCommands", "最小化到任务栏(&M)"), NoIcon,
     C::HideToTray, 0, G::None},

    {"工具(&T)", "actWeComContacts", QT_TRANSLATE_NOOP("MainCommands", "企业微信通讯录..."), NoIcon,
     C::WeComContacts, 0, G::WeComContacts},
    {"工具(&T)", "NEditMemo", QT_TRANSLATE_NOOP("MainCommands", "设置备注(&E)..."), NoIcon, C::EditRemark, 0,
     G::PersonalWeChat},
    {"工具(&T)", "actAddressBook", QT_TRANSLATE_NOOP("MainCommands", "本地通讯簿(&B)..."), NoIcon,
     C::OpenMenuCode, 9000, G::None},
    {"工具(&T)", "actHistory", QT_TRANSLATE_NOOP("MainCommands", "历史发送记录(&L)..."), NoIcon,
     C::OpenMenuCode, 9001, G::None},
    {"工具(&T)/功能助手", "actExcelGuide", QT_TRANSLATE_NOOP("MainCommands", "Excel-内容分配向导"), NoIcon,
     C::OpenMenuCode, 1310, G::None},
    {"工具(&T)/功能助手", "actPayslipGuide", QT_TRANSLATE_NOOP("MainCommands", "Excel-工资条处理向导"),
     NoIcon, C::OpenMenuCode, 1320, G::None},
    {"工具(&T)/功能助手", "actCustomGuide", QT_TRANSLATE_NOOP("MainCommands", "Excel-自定义样式处理向导"),
     NoIcon, C::OpenMenuCode, 1330, G::None},
    {"工具(&T)", "-", "", NoIcon, C::None, 0, G::None},
    {"工具(&T)", "actClearPictureCache", QT_TRANSLATE_NOOP("MainCommands", "清除图文图片链接缓存(&C)"),
     NoIcon, C::ClearPictureCache, 0, G::None},
    {"工具(&T)", "actGreetings", QT_TRANSLATE_NOOP("MainCommands", "祝福语管理..."), NoIcon, C::Greetings, 0,
     G::None},
    {"工具(&T)", "-", "", NoIcon, C::None, 0, G::None},
    {"工具(&T)", "actSysConfig", QT_TRANSLATE_NOOP("MainCommands", "系统参数配置(&S)..."), NoIcon,
     C::OpenMenuCode, 8860, G::None},

    {"管理(&M)", "actConnectionManager", QT_TRANSLATE_NOOP("MainCommands", "连接管理..."), NoIcon,
     C::ConnectionManager, 0, G::None},
    {"管理(&M)", "actServerConfigManager", QT_TRANSLATE_NOOP("MainCommands", "服务器配置管理器..."), NoIcon,
     C::ServerConfigManager, 0, G::None},

    {"帮助(&H)", "actHelp", QT_TRANSLATE_NOOP("MainCommands", "联机帮助(&H)"), NoIcon, C::Help, 0, G::None},
    {"帮助(&H)", "actWebSite", QT_TRANSLATE_NOOP("MainCommands", "官方网站(&K)"), NoIcon, C::WebSite, 0,
     G::None},
    {"帮助(&H)", "actUpgrade", QT_TRANSLATE_NOOP("MainCommands", "在线升级(&U)"), NoIcon, C::Upgrade, 0,
     G::None},
    {"帮助(&H)", "-", "", NoIcon, C::None, 0, G::None},
    {"帮助(&H)", "actAbout", QT_TRANSLATE_NOOP("MainCommands", "关于(&A)..."), NoIcon, C::About, 0, G::None},

    {"@tray", "trayUpgrade", QT_TRANSLATE_NOOP("MainCommands", "在线升级"), NoIcon, C::Upgrade, 0, G::None},
    {"@tray", "trayHelp", QT_TRANSLATE_NOOP("MainCommands", "联机帮助(&H)"), NoIcon, C::Help, 0, G::None},
    {"@tray", "trayWebSite", QT_TRANSLATE_NOOP("MainCommands", "官方网站"), NoIcon, C::WebSite, 0, G::None},
    {"@tray", "trayFeedback", QT_TRANSLATE_NOOP("MainCommands", "意见反馈"), NoIcon, C::Feedback, 0, G::None},
    {"@tray", "trayAbout", QT_TRANSLATE_NOOP("MainCommands", "关于软件"), NoIcon, C::About, 0, G::None},
    {"@tray", "-", "", NoIcon, C::None, 0, G::None},
    {"@tray", "trayExit", QT_TRANSLATE_NOOP("MainCommands", "退出软件"), NoIcon, C::Exit, 0, G::None},

    {"@toolbar", "tbProjects", QT_TRANSLATE_NOOP("MainCommands", "消息方案"), Std(QStyle::SP_DirIcon),
     C::None, 0, G::None},
    {"@toolbar/消息方案", "actNewProject", QT_TRANSLATE_NOOP("MainCommands", "新建消息方案(&N)"), NoIcon,
     C::NewProject, 0, G::Project},
    {"@toolbar/消息方案/打开消息方案", "", "", NoIcon, C::None, 0, G::Project},
    {"@toolbar/消息方案", "actDeleteProject", QT_TRANSLATE_NOOP("MainCommands", "删除消息方案(&D)"), NoIcon,
     C::DeleteProject, 0, G::Project},
    {"@toolbar", "tbMessages", QT_TRANSLATE_NOOP("MainCommands", "消息"), Std(QStyle::SP_FileIcon), C::None,
     0, G::None},
    {"@toolbar/消息/撰写新消息", "actNewText", QT_TRANSLATE_NOOP("MainCommands", "新建文本消息"), NoIcon,
     C::NewTextMessage, 0, G::None},
    {"@toolbar/消息/撰写新消息", "actNewNews", QT_TRANSLATE_NOOP("MainCommands", "新建图文消息"), NoIcon,
     C::NewNewsMessage, 0, G::NewImage},
    {"@toolbar/消息/撰写新消息", "actNewArticle", QT_TRANSLATE_NOOP("MainCommands", "新建图文消息(HTML)"),
     NoIcon, C::NewArticleMessage, 0, G::NewImage},
    {"@toolbar/消息/撰写新消息", "actNewImage", QT_TRANSLATE_NOOP("MainCommands", "新建图片消息"), NoIcon,
     C::NewImageMessage, 0, G::NewImage},
    {"@toolbar/消息/撰写新消息", "actNewFile", QT_TRANSLATE_NOOP("MainCommands", "新建文件消息"), NoIcon,
     C::NewFileMessage, 0, G::NewImage},
    {"@toolbar/消息/打开消息", "", "", NoIcon, C::None, 0, G::None},
    {"@toolbar/消息", "actEditMessage", QT_TRANSLATE_NOOP("MainCommands", "编辑消息"), NoIcon, C::EditMessage,
     0, G::None},
    {"@toolbar/消息", "actDeleteMessage", QT_TRANSLATE_NOOP("MainCommands", "删除消息"), NoIcon,
     C::DeleteMessage, 0, G::None},
    {"@toolbar", "tbAddressBook", QT_TRANSLATE_NOOP("MainCommands", "本地通讯簿"), 20, C::OpenMenuCode, 9000,
     G::None},
    {"@toolbar", "tbWeComContacts", QT_TRANSLATE_NOOP("MainCommands", "企业微信通讯录"),
     Std(QStyle::SP_DriveNetIcon), C::WeComContacts, 0, G::WeComContacts},
    {"@toolbar", "tbGuides", QT_TRANSLATE_NOOP("MainCommands", "功能助手"), 80, C::None, 0, G::None},
    {"@toolbar/功能助手", "tbExcelGuide", QT_TRANSLATE_NOOP("MainCommands", "Excel-内容分配向导"), NoIcon,
     C::OpenMenuCode, 1310, G::None},
    {"@toolbar/功能助手", "tbPayslipGuide", QT_TRANSLATE_NOOP("MainCommands", "Excel-工资条处理向导"), NoIcon,
     C::OpenMenuCode, 1320, G::None},
    {"@toolbar/功能助手", "tbCustomGuide", QT_TRANSLATE_NOOP("MainCommands", "Excel-自定义样式处理向导"),
     NoIcon, C::OpenMenuCode, 1330, G::None},
    {"@toolbar/功能助手", "tbAttachmentGuide", QT_TRANSLATE_NOOP("MainCommands", "图片&&文件分配向导"),
     NoIcon, C::AttachmentGuide, 1340, G::None},
    {"@toolbar", "tbHistory", QT_TRANSLATE_NOOP("MainCommands", "历史记录(本地)"), 21, C::OpenMenuCode, 9001,
     G::None},
    {"@toolbar", "-", "", NoIcon, C::None, 0, G::None},
    {"@toolbar", "tbSetPassword", QT_TRANSLATE_NOOP("MainCommands", "设置登录密码"),
     Std(QStyle::SP_DialogResetButton), C::SetPassword, 0, G::Password},
    {"@toolbar", "tbUpgrade", QT_TRANSLATE_NOOP("MainCommands", "在线升级(&U)"),
     Std(QStyle::SP_BrowserReload), C::Upgrade, 0, G::None},
    {"@toolbar", "tbExit", QT_TRANSLATE_NOOP("MainCommands", "退出"), Std(QStyle::SP_DialogCloseButton),
     C::Exit, 0, G::None},
};
// Menu and drop-down titles, named in the places above; listed so that they are translated.
[[maybe_unused]] const char *const kTitles[] = {
    QT_TRANSLATE_NOOP("MainCommands", "文件(&F)"),     QT_TRANSLATE_NOOP("MainCommands", "查看(&V)"),
    QT_TRANSLATE_NOOP("MainCommands", "工具(&T)"),     QT_TRANSLATE_NOOP("MainCommands", "功能助手"),
    QT_TRANSLATE_NOOP("MainCommands", "管理(&M)"),     QT_TRANSLATE_NOOP("MainCommands", "帮助(&H)"),
    QT_TRANSLATE_NOOP("MainCommands", "打开消息方案"), QT_TRANSLATE_NOOP("MainCommands", "撰写新消息"),
    QT_TRANSLATE_NOOP("MainCommands", "打开消息")};
} // namespace

// Returns a reference to the namespace-level table, so it stays valid for the whole run and is not
// copied per call; iterating it gives display order.
const QList<MainCommandRow> &MainCommandTable()
{
    return kTable;
}
