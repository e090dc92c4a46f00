// The corporate-server login of the main window: the dialog, what a login opens and a logout closes.
#include "app/NavigationTree.h"
#include "app/ui/NavigationTreeWidget.h"
#include "app/ui/TfrmMain.h"
#include "console/RemoteHelpers.h"
#include "console/ServerCorpSettings.h"
#include "console/ServerInstallation.h"
#include "console/ServerLogin.h"
#include "console/SystemdServiceControl.h"
#include "console/ui/TfrmAccountAdmin.h"
#include "console/ui/TfrmLoginCROP.h"
#include "console/ui/TfrmTolvConfig.h"
#include "contacts/ui/ContactTreePanel.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/TADOMain.h"
#include "link/TextError.h"
#include "messaging/SendEngine.h"
#include "messaging/ServerRecordQueue.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "records/StartupPassword.h"
#include "records/ui/TfrmLogin.h"
#include "ui_TfrmMain.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

namespace {
// Node images for the code-10 node: the first is used after a disconnect, the second after a
// login.
constexpr int kServerImage = 46;
constexpr int kServerConnectedImage = 47;
} // namespace

// Acts as a toggle: while connected it only offers to disconnect, and otherwise it runs the modal
// login dialog. LoginCorpSuccess runs only when the dialog is accepted.
void TfrmMain::openServerLogin()
{
    if (CurrentServerLogin().connected) {
        if (Prompt::instance().question(tr("提示"), tr("是否断开与服务器连接?")))
            LoginCorpDisconect();
        return;
    }
    TfrmLoginCROP dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        LoginCorpSuccess();
}

void TfrmMain::startInServerMode()
{
    openServerLogin();
    // The server login stands in for the start-up password only when it succeeded.
    if (CurrentServerLogin().connected || !m_password->isRequired())
        return;
    // The start-up login dialog is created on first need and kept for later calls; if it is not
    // accepted, the window asks to terminate.
    if (!m_loginDialog)
        m_loginDialog = new TfrmLogin(*m_password, this);
    if (m_loginDialog->exec() != QDialog::Accepted)
        emit terminateRequested();
}

void TfrmMain::openConnectionManager()
{
    TfrmAccountAdmin dialog(this);
    dialog.exec();
}

void TfrmMain::openServerConfigManager()
{
    // Nothing opens when the server program check fails. Otherwise the service control and the
    // config dialog are created once, on first use, and reused afterwards.
    if (!m_windowLogic.checkServerProgram(Prompt::instance()))
        return;
    if (!m_tolvConfig) {
        m_serviceControl = std::make_unique<SystemdServiceControl>();
        m_tolvConfig = new TfrmTolvConfig(*m_serviceControl, ServerInstallation::forThisProgram(), this);
    }
    m_tolvConfig->exec();
}

// The connected state is shown first: caption suffix, send window, node image and text, and status
// bar text. Then come the steps that can throw; any std::exception is shown (a TextError's own
// text, otherwise what() read as local 8-bit) and undone through LoginCorpDisconect.
void TfrmMain::LoginCorpSuccess()
{
    const ServerLoginState &login = CurrentServerLogin();
    m_serverCaptionSuffix = login.captionSuffix;
    if (m_sendSMS)
        m_sendSMS->setServerConnected(true);
    QTreeWidgetItem *server = tree()->nodeOfCode(10);
    if (server) {
        NavigationTreeWidget::setNodeImage(server, kServerConnectedImage);
        server->setText(0, tr("企业自建服务器(") + login.serverName + QLatin1Char(')') + login.captionSuffix);
    }
    _StatusTipMessageText->setText(tr("服务器:") + login.serverName + tr(" 用户:[") + login.userId
                                   + QLatin1Char(']') + login.userName);
    // A permanent status widget keeps its first size unless told the text's.
    _StatusTipMessageText->setMinimumWidth(
        _StatusTipMessageText->fontMetrics().horizontalAdvance(_StatusTipMessageText->text()) + 12);
    try {
        if (server) {
            // Rows read for the logged-in user's uniqid are loaded into the tree at its current
            // index, then the code-10 node is expanded to show them.
            ReloadInterFace_SELF(GetTreeIndex(), ReadServerMenuRows(login.userUniqid));
            server->setExpanded(true);
        }
        // Corp loading happens only in corporate-server mode, in this order: load the corp, flag
        // it as server mode, switch the token service to server-side settings and adopt them, then
        // refresh contacts.
        if (m_session->mode() == OperatingMode::CorporateServer) {
            LoadCorpFromServer();
            CurrentCorp().ServerMode = true;
            TokenService::instance().setSettingsSide(std::make_shared<ServerCorpSettings>());
            TokenService::instance().adoptCurrent();
            m_contacts->setServerConnected(true);
            m_contacts->_refreshwxuserClick();
            // Records of messages delivered while the link did not answer go to the server now.
            if (m_sendSMS)
                m_sendSMS->engine().serverRecords().flush();
        }
    } catch (const std::exception &e) {
        const auto *text = dynamic_cast<const TextError *>(&e);
        Prompt::instance().warning(tr("提示"), text ? text->text() : QString::fromLocal8Bit(e.what()));
        LoginCorpDisconect();
    }
}

// Reverses LoginCorpSuccess, and it is also run when a login fails halfway. The code-10 node's
// children are taken out and deleted, and the status text's minimum width goes back to 0 so the
// widget can shrink again.
void TfrmMain::LoginCorpDisconect()
{
    ServerLogin(TADOMain::connection()).disconnect();
    m_serverCaptionSuffix.clear();
    if (m_sendSMS)
        m_sendSMS->setServerConnected(false);
    if (QTreeWidgetItem *server = tree()->nodeOfCode(10)) {
        NavigationTreeWidget::setNodeImage(server, kServerImage);
        qDeleteAll(server->takeChildren());
        server->setText(0, tr("企业自建服务器"));
    }
    _StatusTipMessageText->clear();
    _StatusTipMessageText->setMinimumWidth(0);
    ClearCorpOnDisconnect();
    // The token service adopts again only after the corp has been cleared, and contacts leave
    // server mode with an empty model.
    TokenService::instance().adoptCurrent();
    m_contacts->setServerConnected(false);
    m_contacts->model()->clear();
}
