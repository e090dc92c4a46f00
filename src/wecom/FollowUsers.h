#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Members allowed to have external contacts (wx_follow_user, local) and the ones chosen for
// loading customers (wx_follow_user_used).
class FollowUsers
{
    Q_DECLARE_TR_FUNCTIONS(FollowUsers)
public:
    // Refreshes wx_follow_user of the corporation; "" on success, else the explanation. The old
    // rows stay when the request fails.
    static QString refresh(const QString &apiBase, const QString &corpId, const QString &token);
    static QStringList available(const QString &corpId);
    static QStringList chosen(const QString &corpId);
    static void choose(const QString &corpId, const QStringList &users); // those not chosen yet
    static void chooseAll(const QString &corpId);
    static void unchoose(const QString &corpId, const QStringList &users);
    static void unchooseAll(const QString &corpId);
};

// Blocking calls; each answers the JSON text (or an error section).
QString wxapi_externalcontact_list(const QString &apiBase, const QString &token, const QString &followUser);
QString wxapi_externalcontact_get(const QString &apiBase, const QString &token, const QString &externalId);

// A node of the member tree made from customers: a department per follow user, members under it.
struct ExternalContactNode
{
    QString id;
    QString userId;
    QString name;
    QString parentId;
    QString department;
    bool isDepartment = false;
    int image = 1;
    QString gender; // "男", "女" or "未定义"
    QString avatar;
};

struct ExternalContactsResult
{
    QList<ExternalContactNode> nodes;
    QString stopWarning; // a token failure stopped the loop
    QStringList logLines; // "[获取客户列表-错误]" + answer
};

// Loads the customers of the chosen follow users; progress(i, n) before each user.
ExternalContactsResult LoadExternalContacts(const QString &apiBase, const QString &token,
                                            const QStringList &followUsers,
                                            const std::function<void(int, int)> &progress = {});
