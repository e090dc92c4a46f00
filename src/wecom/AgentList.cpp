#include "wecom/AgentList.h"

#include "console/RemoteHelpers.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QString Q(const QString &s)
{
    return QLatin1Char('\'') + QuoteSql(s) + QLatin1Char('\'');
}
} // namespace

void LocalAgentList::deleteCorp(const QString &corpId, const QString &secret)
{
    ExecSql(TADOMain::connection(),
            QStringLiteral("delete from wx_agentlist where corpid=? and (corpsecret=? or corpsecret='')"),
            {corpId, secret});
}

qint64 LocalAgentList::insert(const AgentRow &r)
{
    ExecSql(TADOMain::connection(),
            QStringLiteral("insert into wx_agentlist(corpid,agentid,name,square_logo_url,round_logo_url,"
                           "corpsecret,access_token) values (?,?,?,?,?,?,?)"),
            {r.corpId, r.agentId.toLongLong(), r.name, r.squareLogoUrl, r.roundLogoUrl, r.corpSecret,
             r.accessToken});
    return 1;
}

QList<AgentRow> LocalAgentList::rows()
{
    QSqlQuery q(TADOMain::connection());
    ExecSql(q, QStringLiteral("select * from wx_agentlist order by corpid,agentid asc"));
    QList<AgentRow> out;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        AgentRow r;
        r.corpId = rec.value(QStringLiteral("corpid")).toString();
        r.agentId = rec.value(QStringLiteral("agentid")).toString();
        r.name = rec.value(QStringLiteral("name")).toString();
        r.squareLogoUrl = rec.value(QStringLiteral("square_logo_url")).toString();
        r.roundLogoUrl = rec.value(QStringLiteral("round_logo_url")).toString();
        r.corpSecret = rec.value(QStringLiteral("corpsecret")).toString();
        r.accessToken = rec.value(QStringLiteral("access_token")).toString();
        r.uniqid = rec.value(QStringLiteral("Uniqid")).toLongLong();
        out << r;
    }
    return out;
}

void LocalAgentList::deleteRow(qint64 uniqid)
{
    ExecSql(TADOMain::connection(), QStringLiteral("Delete From wx_agentlist Where Uniqid=?"), {uniqid});
}

void ServerAgentList::deleteCorp(const QString &corpId, const QString &secret)
{
    remote_exec(QStringLiteral("delete from wx_agentlist where corpid=") + Q(corpId)
                + QStringLiteral(" and (corpsecret=") + Q(secret) + QStringLiteral(" or corpsecret='')"));
}

qint64 ServerAgentList::insert(const AgentRow &r)
{
    return remote_exec(
        QStringLiteral("insert into wx_agentlist(corpid,agentid,name,square_logo_url,round_logo_url,"
                       "corpsecret,access_token) select ")
        + Q(r.corpId) + QLatin1Char(',') + QString::number(r.agentId.toLongLong()) + QLatin1Char(',')
        + Q(r.name) + QLatin1Char(',') + Q(r.squareLogoUrl) + QLatin1Char(',') + Q(r.roundLogoUrl)
        + QLatin1Char(',') + Q(r.corpSecret) + QLatin1Char(',') + Q(r.accessToken));
}

QList<AgentRow> ServerAgentList::rows()
{
    QList<AgentRow> out;
    const std::optional<RemoteDataSet> ds =
        remote_query(QStringLiteral("select * from wx_agentlist where isdel=0 order by corpid,agentid asc"));
    if (!ds)
        return out;
    for (int i = 0; i < ds->rowCount(); ++i) {
        AgentRow r;
        r.corpId = ds->text(i, QStringLiteral("corpid"));
        r.agentId = ds->text(i, QStringLiteral("agentid"));
        r.name = ds->text(i, QStringLiteral("name"));
        r.squareLogoUrl = ds->text(i, QStringLiteral("square_logo_url"));
        r.roundLogoUrl = ds->text(i, QStringLiteral("round_logo_url"));
        r.corpSecret = ds->text(i, QStringLiteral("corpsecret"));
        r.accessToken = ds->text(i, QStringLiteral("access_token"));
        r.uniqid = ds->integer(i, QStringLiteral("uniqid"));
        out << r;
    }
    return out;
}

void ServerAgentList::deleteRow(qint64 uniqid)
{
    remote_exec(QStringLiteral("Delete From wx_agentlist Where Uniqid=") + QString::number(uniqid));
}
