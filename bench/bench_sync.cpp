// Local directory synchronisation against a running wecom-sim, and its floor: the same HTTP
// requests and the same rows inserted with one prepared statement in one transaction.
//   bench_sync engine|floor API_BASE CORPID SECRET
// Each run works in a fresh application folder; it prints the departments and members written.
#include "data/AppPaths.h"
#include "data/TADOMain.h"
#include "wecom/Directory.h"
#include "wecom/DirectorySync.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// Runs the real synchronisation of the local side in a nested event loop and prints the
// departments and members it wrote. It returns 1 when the result is not complete.
int Engine()
{
    DirectorySync sync(DirectorySync::Side::Local);
    // No pause between requests, so the engine sends at the same pace as Floor.
    sync.setRequestPause(0);
    QEventLoop loop;
    QObject::connect(&sync, &DirectorySync::finished, &loop, &QEventLoop::quit);
    sync.start();
    // Waits only while the sync is still running: a finished signal sent inside start() would come
    // before exec, and the loop would never quit.
    if (sync.running())
        loop.exec();
    QTextStream(stdout) << sync.result().departments << " departments, " << sync.result().members
                        << " members\n";
    return sync.result().complete ? 0 : 1;
}

// Blocking GET: waits in a nested event loop for the reply, returns the whole body and deletes the
// reply.
QByteArray Get(QNetworkAccessManager &nam, const QString &url)
{
    QNetworkReply *r = nam.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = r->readAll();
    delete r;
    return body;
}

// The floor for the engine's time. It fetches the token, the department list and one member list
// per department, drops duplicate members, and writes everything with two prepared statements in
// one transaction.
int Floor()
{
    const TWXCORPData &c = CurrentCorp();
    QNetworkAccessManager nam;
    const QString token =
        QJsonDocument::fromJson(
            Get(nam, c.ApiBase + "/cgi-bin/gettoken?corpid=" + c.CorpId + "&corpsecret=" + c.CorpSecret))
            .object()
            .value("access_token")
            .toString();
    QList<WxDepartment> deps;
    QString error;
    ParseDepartments(
        QString::fromUtf8(Get(nam, c.ApiBase + "/cgi-bin/department/list?access_token=" + token)), deps,
        &error);
    // All member requests in flight at once, as the engine starts them with no pause.
    QList<QNetworkReply *> replies;
    for (const WxDepartment &d : deps)
        replies << nam.get(
            QNetworkRequest(QUrl(c.ApiBase + "/cgi-bin/user/list?department_id=" + QString::number(d.id)
                                 + "&fetch_child=0&status=0&access_token=" + token)));
    QList<WxMember> members;
    QSet<QString> seen; // a member of two departments is one row, as the engine writes it
    // Replies are read in the order they were sent. A reply that is not yet finished is waited for
    // in its own loop, and the others keep arriving in the meantime.
    for (QNetworkReply *r : replies) {
        if (!r->isFinished()) {
            QEventLoop loop;
            QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QList<WxMember> part;
        ParseMembers(QString::fromUtf8(r->readAll()), part, &error);
        for (WxMember &m : part)
            if (!seen.contains(m.userid)) {
                seen.insert(m.userid);
                members << std::move(m);
            }
        delete r;
    }
    QSqlDatabase db = TADOMain::connection();
    db.transaction();
    QSqlQuery dq(db);
    dq.prepare("insert into wx_department(corpid,id,name,parentid,\"order\",orderStr) values (?,?,?,?,?,?)");
    for (const WxDepartment &d : deps) {
        // Six values in the column order of the statement; orderStr is the order written as text.
        for (const QVariant &v :
             QVariantList {c.CorpId, d.id, d.name, d.parentId, d.order, QString::number(d.order)})
            dq.addBindValue(v);
        dq.exec();
    }
    QSqlQuery mq(db);
    mq.prepare(
        "insert into wx_userlist(corpid,userid,name,alias,department,position,mobile,gender,email,weixinid,"
        "avatar,status,wxplugin_status,extattr,rspdata) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (const WxMember &m : members) {
        for (const QString &v :
             {c.CorpId, m.userid, m.name, m.alias, m.department, m.position, m.mobile, m.gender, m.email,
              m.weixinid, m.avatar, m.status, m.wxpluginStatus, m.extattr, m.rspdata})
            mq.addBindValue(v.isNull() ? QStringLiteral("") : v);
        mq.exec();
    }
    db.commit();
    QTextStream(stdout) << deps.size() << " departments, " << members.size() << " rows\n";
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exits with 2 on a usage error, and with 1 below when the data cannot be opened.
    if (args.size() != 5 || (args[1] != "engine" && args[1] != "floor")) {
        QTextStream(stderr) << "usage: bench_sync engine|floor API_BASE CORPID SECRET\n";
        return 2;
    }
    QTemporaryDir home;
    // A fresh application folder for each run, so earlier rows never count.
    TADOMain data(AppPaths(home.path() + '/'));
    if (!data.open())
        return 1;
    TWXCORPData &c = CurrentCorp();
    c.ApiBase = args[2];
    c.CorpId = args[3];
    c.CorpSecret = args[4];
    TokenService::instance().adoptCurrent();
    // The corporation is filled in first, since both paths read it through CurrentCorp.
    return args[1] == "engine" ? Engine() : Floor();
}
