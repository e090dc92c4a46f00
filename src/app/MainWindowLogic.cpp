/*
 * Carries out the main window's command checks without the window: it reads settings from the
 * local database through GetParameter, checks addresses and the updater path, and asks or informs
 * the user through the Prompt passed in. Each method reads its setting afresh, so a changed
 * setting counts at the next call.
 */
#include "app/MainWindowLogic.h"

#include "console/ServerInstallation.h"

#include "data/Prompt.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"

#include <QFileInfo>
#include <QSqlQuery>

MainWindowLogic::MainWindowLogic(const QSqlDatabase &db, const AppPaths &paths)
    : m_db(db)
    , m_paths(paths)
{
}

QList<MenuRow> MainWindowLogic::menuRows() const
{
    return ReadLocalMenuRows(m_db);
}

QString MainWindowLogic::setting(int nm) const
{
    QSqlQuery q(m_db);
    // Trimmed, so a setting of only spaces counts as empty.
    return GetParameter(q, nm).trimmed();
}

QUrl MainWindowLogic::address(int settingNo, const QString &what, Prompt &prompt) const
{
    const QString text = setting(settingNo);
    const QUrl url = QUrl::fromUserInput(text);
    if (text.isEmpty() || !url.isValid()) {
        prompt.information(tr("提示"), tr("尚未配置") + what + tr("地址."));
        return QUrl();
    }
    return url;
}

bool MainWindowLogic::hasAddress(int settingNo) const
{
    const QString text = setting(settingNo);
    return !text.isEmpty() && QUrl::fromUserInput(text).isValid();
}

bool MainWindowLogic::hasUpgradeProgram() const
{
    // fileName drops any folder in the setting, so "/usr/bin/tool" is looked for as "tool" in the
    // application folder.
    const QString name = QFileInfo(setting(SettingNo::UpdaterProgram)).fileName();
    return !name.isEmpty() && QFileInfo(m_paths.applicationFolder() + name).isExecutable();
}

QString MainWindowLogic::upgradeProgram(Prompt &prompt) const
{
    const QString name = QFileInfo(setting(SettingNo::UpdaterProgram)).fileName();
    const QString program = m_paths.applicationFolder() + name;
    if (name.isEmpty() || !QFileInfo(program).isExecutable()) {
        prompt.information(tr("提示"), tr("尚未配置在线升级程序,无法在线升级."));
        return QString();
    }
    // Declining returns an empty string, the same answer as a missing updater, so the caller
    // starts nothing in either case.
    if (!prompt.question(tr("提示"), tr("是否要执行在线升级?")))
        return QString();
    return program;
}

bool MainWindowLogic::clearPictureCache(Prompt &prompt) const
{
    if (!prompt.question(tr("提示"), tr("清除图文图片链接缓存?")))
        return false;
    // Every row of wx_pic is deleted; the result of ExecSql is not checked before the completion
    // message.
    ExecSql(m_db, QStringLiteral("delete from wx_pic"));
    prompt.information(tr("提示"), tr("清除完成，请确认."));
    return true;
}

bool MainWindowLogic::checkServerProgram(Prompt &prompt, const QString &programFolder) const
{
    if (ServerInstallation::find(programFolder).programExists())
        return true;
    prompt.warning(
        tr("提示"),
        tr("服务器配置管理器需要安装Corvane 企业自建服务器版才可使用,如要使用该功能,请安装 Corvane "
           "企业自建服务器版.\r\n说明:\r\n  "
           "服务器版主要安装在服务器上，如果本机不作为服务器，无需安装。\r\n"
           "  客户端直接配置 [连接服务器] 后，登录即可."));
    return false;
}
