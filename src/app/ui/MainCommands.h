#pragma once

#include <QCoreApplication>
#include <QList>

// What a menu item or tool button of the main window does.
enum class MainCommand {
    None,
    SetPassword,
    Exit,
    HideToTray,
    WeComContacts,
    OpenMenuCode, // OnMenuProcess(code, caption)
    AttachmentGuide,
    ClearPictureCache,
    Greetings,
    ConnectionManager,
    ServerConfigManager,
    Help,
    WebSite,
    Feedback,
    Upgrade,
    About,
    NewProject,
    DeleteProject,
    NewTextMessage,
    NewNewsMessage,
    NewImageMessage,
    NewArticleMessage, // the rich article (mpnews, editor page 2)
    NewFileMessage, // editor page 4
    EditMessage,
    DeleteMessage,
    EditRemark, // "设置备注(&E)...": a personal WeChat contact's remark name
};

// Which group of commands a row belongs to, for the mode rules of the main window.
enum class CommandGroup { None, Password, WeComContacts, Project, NewNews, NewImage, PersonalWeChat };

// One action of the main window: the menu (or tool bar, or tray menu) it sits in, given as a
// path ("工具(&T)/功能助手"; "@toolbar" and "@tray" are the tool bar and the tray menu, a path
// under "@toolbar/" is a drop-down button of the tool bar), its objectName, caption, icon (a
// navigation image index, or a negative QStyle::StandardPixmap - 1), command and menu code.
// A row whose objectName is "-" is a separator; one with an empty objectName only places the
// (sub-)menu of its path; a "@toolbar" row with command None is the drop-down button of the
// "@toolbar/<caption>" rows.
struct MainCommandRow
{
    const char *place;
    const char *objectName;
    const char *caption;
    int icon;
    MainCommand command;
    int code;
    CommandGroup group;
};

// The one table the menus, the tool bar and the tray menu are built from, in display order.
const QList<MainCommandRow> &MainCommandTable();
