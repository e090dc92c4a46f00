#include "console/ServerLogin.h"

#include "console/RemoteError.h"
#include "console/RemoteHelpers.h"
#include "data/Prompt.h"
#include "data/Settings.h"

#include <QSqlQuery>

ServerLoginState &CurrentServerLogin()
{
    static ServerLoginState state;
    return state;
}

ServerLogin::ServerLogin(const QSqlDatabase &db)
    : m_accounts(db)
    , m_db(db)
{
}

bool ServerLogin::connect(const ServerAccount &account, const QString &userIdText, const QString &password,
                          bool useSaved, bool save, Prompt &prompt, Field *focus)
{
    const QString userId = userIdText.trimmed();
    auto refuse = [&](const QString &text, Field f) {
        prompt.warning(tr("提示"), text);
        if (focus)
            *focus = f;
        return false;
    };
    if (userId.isEmpty())
        return refuse(tr("请输入用户ID."), Field::UserId);
    useSaved =
        useSaved && account.hasSavedLogin() && account.userName.compare(userId, Qt::CaseInsensitive) == 0;
    if (!useSaved && password.isEmpty())
        return refuse(tr("请输入密码."), Field::Password);
    QString host;
    quint16 port = 8181;
    ServerAccounts::ParseAddress(account.addr, &host, &port);
    SetRemoteServer(host, port);
    QString caFile;
    {
        QSqlQuery q(m_db);
        caFile = GetParameter(q, SettingNo::LinkCaFile).trimmed();
    }
    SetRemoteTls(!account.plainLink, caFile.isEmpty() ? account.tlsPin : QString(), caFile);

    RemoteLogin login;
    try {
        login = useSaved ? remote_login_device(userId, account.deviceToken)
                         : remote_login(userId, password, save);
        // The first connection's certificate is this connection's from now on.
        if (!account.plainLink && caFile.isEmpty() && account.tlsPin.isEmpty()
            && !CurrentRemoteServer().pin.isEmpty()) {
            m_accounts.setTlsPin(account.uniqid, CurrentRemoteServer().pin);
            m_firstPin = CurrentRemoteServer().pin;
        }
    } catch (const RemoteError &e) {
        const QString refused = QStringLiteral("登录失败，请检查用户ID或密码是否正确.");
        if (e.text() == refused) {
            // A saved login the server no longer knows is forgotten: the next attempt asks.
            if (useSaved)
                m_accounts.setDeviceToken(account.uniqid, QString());
            return refuse(refused, Field::Password);
        }
        return refuse(tr("登录失败.\r\n错误原因:") + e.text(), Field::Password);
    }
    // A saved login that is replaced or no longer wanted stops working on the server too.
    if (!account.deviceToken.isEmpty() && (!save || !useSaved)) {
        try {
            remote_revoke_device(account.userName, account.deviceToken);
        } catch (const RemoteError &) {
            // Forgotten here in any case; the server ends unused saved logins on its own terms.
        }
    }
    const QString device = useSaved ? account.deviceToken : login.deviceToken;
    m_accounts.storeLogin(account.uniqid, userId, save, device);
    // A server restart ends every session: the saved login renews it once before anyone is asked.
    if (save && !device.isEmpty())
        SetRemoteRenewal([userId, device] {
            try {
                return remote_login_device(userId, device).token;
            } catch (const RemoteError &) {
                return QString();
            }
        });
    else
        SetRemoteRenewal(nullptr);
    m_accounts.setLastUsed(account.uniqid);
    ServerLoginState &s = CurrentServerLogin();
    s.connected = true;
    s.account = account.uniqid;
    s.serverName = account.name;
    s.userId = userId;
    s.userName = login.userName;
    s.userUniqid = login.uniqid;
    s.captionSuffix = QStringLiteral("-") + login.info;
    return true;
}

void ServerLogin::disconnect(bool forget)
{
    ServerLoginState &s = CurrentServerLogin();
    if (forget && s.account) {
        const ServerAccount a = m_accounts.find(s.account);
        if (!a.deviceToken.isEmpty()) {
            try {
                remote_revoke_device(a.userName, a.deviceToken);
            } catch (const RemoteError &) {
                // Forgotten here whatever the server says.
            }
            m_accounts.storeLogin(a.uniqid, a.userName, false, QString());
        }
    }
    SetRemoteRenewal(nullptr);
    remote_logout();
    s = ServerLoginState();
}
