/*
 * Keeps the local lists of follow users and loads their customers through blocking API calls.
 * refresh replaces wx_follow_user with the API's list. The choose and unchoose functions edit
 * wx_follow_user_used, the subset chosen by hand. LoadExternalContacts walks a given user list
 * with one list request per user and one get request per customer. It builds a flat node list in
 * which each user is a department node and its customers point at it through parentId. Every call
 * blocks the calling thread until the database or network answers.
 */
#include "wecom/FollowUsers.h"

#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "data/TextHelpers.h"
#include "wecom/Directory.h"
#include "wecom/WxApi.h"
#include "wecom/WxErrorText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QUrl>

namespace {
QString Get(const QString &url)
{
    // Sends a GET without a body and keeps only the text between <response> and </response> of
    // what wxapi_request returns.
    return Between(wxapi_request(url, QByteArray(), QStringLiteral("GET"), QString(), 15000),
                   QStringLiteral("<response>"), QStringLiteral("</response>"));
}

QString Enc(const QString &s)
{
    // Ids go into a query string, so they are percent-encoded; "a b" becomes "a%20b".
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

QStringList Column(const QString &sql, const QString &corpId)
{
    // The single placeholder is bound to corpId, and the first column of each row is read as text.
    QSqlQuery q(TADOMain::connection());
    ExecSql(q, sql, {corpId});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}
} // namespace

QString FollowUsers::refresh(const QString &apiBase, const QString &corpId, const QString &token)
{
    const QString answer =
        Get(apiBase + QStringLiteral("/cgi-bin/externalcontact/get_follow_user_list?access_token=") + token);
    // Only errcode "0" counts as success; an answer without errcode gives "" and is reported. The
    // old rows stay because nothing was deleted yet.
    if (AnswerErrcode(answer) != QLatin1String("0"))
        return wxapi_errtext(answer);
    // A missing follow_user gives an empty array, so the corporation's list is emptied.
    const QJsonArray users = QJsonDocument::fromJson(answer.toUtf8()).object().value("follow_user").toArray();
    const QSqlDatabase db = TADOMain::connection();
    // The delete and the inserts share one transaction, so readers see either the old list or the
    // new one. Each new row gets status 0.
    InTransaction(db, [&] {
        ExecSql(db, QStringLiteral("delete from wx_follow_user where corpid=?"), {corpId});
        for (const QJsonValue &u : users)
            ExecSql(db,
                    QStringLiteral("insert into wx_follow_user(status,corpid,follow_user) values (0,?,?)"),
                    {corpId, u.toString()});
    });
    return QString();
}

QStringList FollowUsers::available(const QString &corpId)
{
    return Column(QStringLiteral("select follow_user from wx_follow_user where corpid=? order by Uniqid"),
                  corpId);
}

QStringList FollowUsers::chosen(const QString &corpId)
{
    return Column(
        QStringLiteral("select follow_user from wx_follow_user_used where corpid=? order by Uniqid"), corpId);
}

void FollowUsers::choose(const QString &corpId, const QStringList &users)
{
    // Users already chosen are skipped so they are not inserted twice.
    const QStringList already = chosen(corpId);
    const QSqlDatabase db = TADOMain::connection();
    InTransaction(db, [&] {
        for (const QString &u : users)
            if (!already.contains(u))
                ExecSql(db,
                        QStringLiteral("insert into wx_follow_user_used(corpid,follow_user) values (?,?)"),
                        {corpId, u});
    });
}

void FollowUsers::chooseAll(const QString &corpId)
{
    const QSqlDatabase db = TADOMain::connection();
    InTransaction(db, [&] {
        // chooseAll replaces the chosen list with a copy of every available user, in one
        // transaction.
        ExecSql(db, QStringLiteral("delete from wx_follow_user_used where corpid=?"), {corpId});
        ExecSql(db,
                QStringLiteral("insert into wx_follow_user_used(corpid,follow_user) "
                               "select corpid,follow_user from wx_follow_user where corpid=?"),
                {corpId});
    });
}

void FollowUsers::unchoose(const QString &corpId, const QStringList &users)
{
    const QSqlDatabase db = TADOMain::connection();
    InTransaction(db, [&] {
        for (const QString &u : users)
            ExecSql(db, QStringLiteral("delete from wx_follow_user_used where corpid=? and follow_user=?"),
                    {corpId, u});
    });
}

void FollowUsers::unchooseAll(const QString &corpId)
{
    // A single statement needs no transaction.
    ExecSql(TADOMain::connection(), QStringLiteral("delete from wx_follow_user_used where corpid=?"),
            {corpId});
}

QString wxapi_externalcontact_list(const QString &apiBase, const QString &token, const QString &followUser)
{
    return Get(apiBase + QStringLiteral("/cgi-bin/externalcontact/list?access_token=") + token
               + QStringLiteral("&userid=") + Enc(followUser));
}

QString wxapi_externalcontact_get(const QString &apiBase, const QString &token, const QString &externalId)
{
    return Get(apiBase + QStringLiteral("/cgi-bin/externalcontact/get?access_token=") + token
               + QStringLiteral("&external_userid=") + Enc(externalId));
}

ExternalContactsResult LoadExternalContacts(const QString &apiBase, const QString &token,
                                            const QStringList &followUsers,
                                            const std::function<void(int, int)> &progress)
{
    ExternalContactsResult r;
    for (int i = 0; i < followUsers.size(); ++i) {
        const QString u = followUsers[i];
        if (progress)
            progress(i + 1, int(followUsers.size()));
        // The department node is added before the request, so a user whose request fails still
        // appears, under "dept.0", with the bare name.
        ExternalContactNode dept;
        dept.id = QStringLiteral("dept.") + u;
        dept.name = u;
        dept.parentId = QStringLiteral("dept.0");
        dept.department = u;
        dept.isDepartment = true;
        dept.image = 1;
        // The index is kept to rename the node once the count is known: "zhang" with 3 customers
        // becomes "zhang(3)".
        const int deptIndex = int(r.nodes.size());
        r.nodes << dept;
        const QString answer = wxapi_externalcontact_list(apiBase, token, u);
        const QString code = AnswerErrcode(answer);
        // These codes stop the whole loop as a token failure. Nodes gathered so far, including
        // this user's node, are returned with the warning.
        if (code == QLatin1String("40014") || code == QLatin1String("42001")) {
            r.stopWarning = QCoreApplication::translate(
                                "FollowUsers", "无权限访问或微信授权失效，请检查企业网配置或网络.\r\n")
                + answer;
            break;
        }
        // Other errors are only logged, and the loop goes on with the next user.
        if (code != QLatin1String("0")) {
            r.logLines << QStringLiteral("[获取客户列表-错误]") + answer;
            continue;
        }
        const QJsonArray ids =
            QJsonDocument::fromJson(answer.toUtf8()).object().value("external_userid").toArray();
        r.nodes[deptIndex].name = u + QLatin1Char('(') + QString::number(ids.size()) + QLatin1Char(')');
        for (const QJsonValue &idValue : ids) {
            // Ids are trimmed before being encoded into the URL.
            const QString contact = wxapi_externalcontact_get(apiBase, token, idValue.toString().trimmed());
            if (AnswerErrcode(contact) != QLatin1String("0")) {
                r.logLines << QStringLiteral("[获取客户列表-错误]") + contact;
                continue;
            }
            const QJsonObject c =
                QJsonDocument::fromJson(contact.toUtf8()).object().value("external_contact").toObject();
            ExternalContactNode m;
            m.id = m.userId = c.value("external_userid").toString();
            m.name = c.value("name").toString();
            // toVariant turns a numeric gender 1 into "1", so numbers and strings compare alike;
            // any other value gives "未定义" and image 1.
            const QString gender = c.value("gender").toVariant().toString();
            m.gender = gender == QLatin1String("1") ? QStringLiteral("男")
                : gender == QLatin1String("2")      ? QStringLiteral("女")
                                                    : QStringLiteral("未定义");
            m.image = gender == QLatin1String("1") ? 42 : gender == QLatin1String("2") ? 40 : 1;
            m.avatar = c.value("avatar").toString();
            m.department = u;
            m.parentId = QStringLiteral("dept.") + u;
            r.nodes << m;
        }
    }
    return r;
}
