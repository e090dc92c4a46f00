/*
 * Runs the WeCom jobs synchronously: each HTTP call spins its own event loop until the reply
 * finishes or a backup timer fires. Tokens live in wx_agentlist as access_token with
 * expires_starttime and expires_in, and one instant fixed at construction (m_now) decides every
 * expiry check in a run. refreshTokens and tokenFor renew through renew, which calls gettoken via
 * getJson and stores the answer. syncDirectory gets a token per corporation through tokenFor,
 * fetches departments and then users, and rewrites both tables inside one transaction.
 */
#include "WeComJobs.h"

#include "PgConnection.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

namespace {
// A token is renewed this long before WeCom would expire it.
constexpr qint64 kRenewAheadSeconds = 600;
// The transfer timeout of each request; the event loop's backup timer fires one second later.
constexpr int kHttpTimeoutMs = 15000;
} // namespace

WeComJobs::WeComJobs(PgConnection &db, const QString &apiBase, const QDateTime &now)
    : m_db(db)
    , m_apiBase(apiBase)
    , m_now(now)
{
    // Every path starts with "/", so trailing slashes are dropped to avoid a doubled one; a base
    // ending in two slashes loses both.
    while (m_apiBase.endsWith(QLatin1Char('/')))
        m_apiBase.chop(1);
}

bool WeComJobs::getJson(const QString &pathAndQuery, QJsonObject *answer, QString *error)
{
    bool unknown = false;
    // The unknown flag is dropped: a GET has no effect to be unsure about.
    return exchange(pathAndQuery, nullptr, answer, error, &unknown);
}

bool WeComJobs::postJson(const QString &pathAndQuery, const QJsonObject &body, QJsonObject *answer,
                         QString *error, bool *unknown)
{
    const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return exchange(pathAndQuery, &bytes, answer, error, unknown);
}

bool WeComJobs::exchange(const QString &pathAndQuery, const QByteArray *body, QJsonObject *answer,
                         QString *error, bool *unknown)
{
    // A fresh manager serves each call. The reply is deleted before the function returns, so it
    // never outlives its manager.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_apiBase + pathAndQuery));
    request.setTransferTimeout(kHttpTimeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = body ? manager.post(request, *body) : manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kHttpTimeoutMs + 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // Only the path goes into error texts; the query, which carries the secret or token, is left
    // out.
    const QString path = pathAndQuery.section(QLatin1Char('?'), 0, 0);
    *unknown = true;
    if (!reply->isFinished()) {
        // The backup timer quit the loop before the reply finished, so the request is aborted and
        // reported as a timeout.
        reply->abort();
        *error = path + QStringLiteral(": 超时");
        delete reply;
        return false;
    }
    // Body and error are read before the reply is deleted.
    const QByteArray bytes = reply->readAll();
    const bool transportOk = reply->error() == QNetworkReply::NoError;
    const QString transportError = reply->errorString();
    delete reply;
    if (!transportOk) {
        *error = path + QStringLiteral(": ") + transportError;
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject()) {
        *error = path + QStringLiteral(": 无法识别的应答");
        return false;
    }
    *answer = doc.object();
    *unknown = false;
    // A missing errcode reads as -1 and so counts as a failure.
    const int errcode = answer->value(QStringLiteral("errcode")).toInt(-1);
    if (errcode != 0) {
        *error = path
            + QStringLiteral(": errcode=%1 %2")
                  .arg(errcode)
                  .arg(answer->value(QStringLiteral("errmsg")).toString());
        return false;
    }
    return true;
}

bool WeComJobs::renew(qint64 uniqid, const QString &corpId, const QString &secret, QString *token,
                      QString *error)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("corpid"), corpId);
    q.addQueryItem(QStringLiteral("corpsecret"), secret);
    QJsonObject answer;
    if (!getJson(QStringLiteral("/cgi-bin/gettoken?") + q.toString(QUrl::FullyEncoded), &answer, error))
        return false;
    *token = answer.value(QStringLiteral("access_token")).toString();
    // When expires_in is absent, 7200 seconds is assumed. The start time stored is m_now, not the
    // time the answer arrived.
    const qint64 expiresIn = answer.value(QStringLiteral("expires_in")).toInteger(7200);
    const auto r = m_db.execParams(
        QStringLiteral(
            "update wx_agentlist set access_token=$1, expires_in=$2, expires_starttime=$3 where uniqid=$4"),
        {*token, QString::number(expiresIn), QString::number(m_now.toSecsSinceEpoch()),
         QString::number(uniqid)});
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    return true;
}

bool WeComJobs::refreshTokens(QString *result)
{
    const auto rows = m_db.exec(QStringLiteral("select uniqid, corpid, agentid, corpsecret, access_token, "
                                               "expires_in, expires_starttime from wx_agentlist "
                                               "where isdel=0 and corpsecret<>'' order by uniqid"));
    if (!rows.ok) {
        *result = rows.error;
        return false;
    }
    int renewed = 0;
    int valid = 0;
    QStringList failures;
    const qint64 now = m_now.toSecsSinceEpoch();
    for (int i = 0; i < rows.rows.rowCount(); ++i) {
        const qint64 expires = rows.rows.text(i, QStringLiteral("expires_starttime")).toLongLong()
            + rows.rows.text(i, QStringLiteral("expires_in")).toLongLong();
        if (!rows.rows.text(i, QStringLiteral("access_token")).isEmpty()
            && expires - kRenewAheadSeconds > now) {
            ++valid;
            continue;
        }
        QString token;
        QString error;
        // A failed agent is recorded by its agentid and the loop goes on, so one bad secret does
        // not stop the others.
        if (renew(rows.rows.integer(i, QStringLiteral("uniqid")), rows.rows.text(i, QStringLiteral("corpid")),
                  rows.rows.text(i, QStringLiteral("corpsecret")), &token, &error))
            ++renewed;
        else
            failures << rows.rows.text(i, QStringLiteral("agentid")) + QStringLiteral(": ") + error;
    }
    *result = QStringLiteral("令牌刷新: 更新 %1 个, 有效 %2 个, 失败 %3 个")
                  .arg(renewed)
                  .arg(valid)
                  .arg(failures.size());
    if (!failures.isEmpty())
        *result += QStringLiteral("; ") + failures.join(QStringLiteral("; "));
    // True only when nothing failed. An empty agent list renews nothing and still succeeds.
    return failures.isEmpty();
}

QString WeComJobs::tokenFor(const QString &corpId, QString *error)
{
    // Of several agents of one corporation, the one with the lowest uniqid supplies the token.
    const auto rows = m_db.execParams(
        QStringLiteral(
            "select uniqid, corpsecret, access_token, expires_in, expires_starttime from wx_agentlist "
            "where isdel=0 and corpsecret<>'' and corpid=$1 order by uniqid limit 1"),
        {corpId});
    if (!rows.ok || rows.rows.isEmpty()) {
        *error = rows.ok ? QStringLiteral("没有可用的应用") : rows.error;
        return {};
    }
    const qint64 expires = rows.rows.text(0, QStringLiteral("expires_starttime")).toLongLong()
        + rows.rows.text(0, QStringLiteral("expires_in")).toLongLong();
    QString token = rows.rows.text(0, QStringLiteral("access_token"));
    // The same validity rule refreshTokens uses: a token is kept only while it is non-empty and
    // more than 600 seconds from expiry.
    if (!token.isEmpty() && expires - kRenewAheadSeconds > m_now.toSecsSinceEpoch())
        return token;
    if (!renew(rows.rows.integer(0, QStringLiteral("uniqid")), corpId,
               rows.rows.text(0, QStringLiteral("corpsecret")), &token, error))
        return {};
    return token;
}

bool WeComJobs::syncDirectory(QString *result)
{
    const auto corps = m_db.exec(QStringLiteral(
        "select distinct corpid from wx_agentlist where isdel=0 and corpsecret<>'' order by corpid"));
    if (!corps.ok) {
        *result = corps.error;
        return false;
    }
    QStringList done;
    QStringList failures;
    for (int c = 0; c < corps.rows.rowCount(); ++c) {
        const QString corpId = corps.rows.text(c, 0);
        QString error;
        const QString token = tokenFor(corpId, &error);
        QJsonObject departments;
        QJsonObject users;
        const QString auth =
            QStringLiteral("access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(token));
        // Everything is fetched before anything is written: a failure leaves the tables as they were.
        bool ok = !token.isEmpty()
            && getJson(QStringLiteral("/cgi-bin/department/list?") + auth, &departments, &error);
        int root = 1;
        if (ok) {
            // The root is the lowest id among departments whose parentid is 0; ids 3 and 1 give 1.
            // With no such department, 1 is used.
            int lowest = INT_MAX;
            for (const QJsonValue &d : departments.value(QStringLiteral("department")).toArray())
                if (d.toObject().value(QStringLiteral("parentid")).toInt() == 0)
                    lowest = qMin(lowest, d.toObject().value(QStringLiteral("id")).toInt());
            if (lowest != INT_MAX)
                root = lowest;
            ok = getJson(
                QStringLiteral("/cgi-bin/user/list?%1&department_id=%2&fetch_child=1").arg(auth).arg(root),
                &users, &error);
        }
        if (ok) {
            // Keeps only the first failure's error. Later statements still run, but the loops stop
            // and the transaction ends in a rollback.
            auto run = [&](const QString &sql, const QStringList &params) {
                const auto r = m_db.execParams(sql, params);
                if (!r.ok && ok) {
                    error = r.error;
                    ok = false;
                }
            };
            // The result of begin is not checked; the commit-or-rollback at the end follows only
            // the statements run through run.
            m_db.exec(QStringLiteral("begin"));
            run(QStringLiteral("delete from wx_department where corpid=$1"), {corpId});
            const QJsonArray deps = departments.value(QStringLiteral("department")).toArray();
            for (const QJsonValue &v : deps) {
                const QJsonObject d = v.toObject();
                if (!ok)
                    break;
                run(QStringLiteral("insert into wx_department(corpid,id,name,parentid,\"order\") "
                                   "values($1,$2,$3,$4,$5)"),
                    {corpId, QString::number(d.value(QStringLiteral("id")).toInt()),
                     d.value(QStringLiteral("name")).toString(),
                     QString::number(d.value(QStringLiteral("parentid")).toInt()),
                     QString::number(d.value(QStringLiteral("order")).toInteger())});
            }
            run(QStringLiteral("delete from wx_userlist where corpid=$1"), {corpId});
            const QJsonArray list = users.value(QStringLiteral("userlist")).toArray();
            for (const QJsonValue &v : list) {
                const QJsonObject u = v.toObject();
                if (!ok)
                    break;
                QStringList depIds;
                for (const QJsonValue &d : u.value(QStringLiteral("department")).toArray())
                    depIds << QString::number(d.toInt());
                run(QStringLiteral(
                        "insert into "
                        "wx_userlist(corpid,userid,name,department,position,mobile,gender,email,status) "
                        "values($1,$2,$3,$4,$5,$6,$7,$8,$9)"),
                    {corpId, u.value(QStringLiteral("userid")).toString(),
                     u.value(QStringLiteral("name")).toString(), depIds.join(QLatin1Char(',')),
                     u.value(QStringLiteral("position")).toString(),
                     u.value(QStringLiteral("mobile")).toString(),
                     QString::number(u.value(QStringLiteral("gender")).toVariant().toInt()),
                     u.value(QStringLiteral("email")).toString(),
                     QString::number(u.value(QStringLiteral("status")).toInt(4))});
            }
            m_db.exec(ok ? QStringLiteral("commit") : QStringLiteral("rollback"));
            if (ok)
                done << QStringLiteral("%1: 部门 %2 个, 成员 %3 个")
                            .arg(corpId)
                            .arg(deps.size())
                            .arg(list.size());
        }
        if (!ok)
            failures << corpId + QStringLiteral(": ") + error;
    }
    *result = QStringLiteral("通讯录同步: ") + (done + failures).join(QStringLiteral("; "));
    if (done.isEmpty() && failures.isEmpty())
        *result += QStringLiteral("没有可同步的企业");
    // Fails if any corporation failed. With no corporations it succeeds and says there was nothing
    // to sync.
    return failures.isEmpty();
}
