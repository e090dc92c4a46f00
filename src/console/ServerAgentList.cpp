/*
 * Reads and changes the server table wx_agentlist, which has one row per application of a
 * corporation, by sending SQL text through remote_exec and remote_query. Every text value is put
 * into a statement quoted by Q, and numbers are written bare.
 */
#include "console/ServerAgentList.h"

#include "console/RemoteHelpers.h"
#include "data/SqlHelpers.h"

namespace {
QString Q(const QString &s)
{
    return QLatin1Char('\'') + QuoteSql(s) + QLatin1Char('\'');
}
} // namespace

void ServerAgentList::deleteCorp(const QString &corpId, const QString &secret)
{
    // Removes the corporation's rows whose corpsecret matches the given one or is empty; rows
    // stored under another secret stay.
    remote_exec(QStringLiteral("delete from wx_agentlist where corpid=") + Q(corpId)
                + QStringLiteral(" and (corpsecret=") + Q(secret) + QStringLiteral(" or corpsecret='')"));
}

qint64 ServerAgentList::insert(const AgentRow &r)
{
    // The agent id is held as text and written as a number, so text that is not a number becomes 0
    // through toLongLong.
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
    // A failed query answers an empty list, the same as having no live applications; rows with
    // isdel set are never listed.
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
