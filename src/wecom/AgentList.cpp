/*
 * Reads and writes wx_agentlist through the main database connection, binding values as positional
 * parameters. rows maps each record's columns by name onto an AgentRow. deleteCorp, insert and
 * deleteRow each run a single statement.
 */
#include "wecom/AgentList.h"

#include "data/SqlHelpers.h"
#include "data/TADOMain.h"

#include <QSqlQuery>
#include <QSqlRecord>

void LocalAgentList::deleteCorp(const QString &corpId, const QString &secret)
{
    // Rows with an empty secret are removed too, so deleting corp A with secret S drops both the
    // A/S rows and the A/'' rows.
    ExecSql(TADOMain::connection(),
            QStringLiteral("delete from wx_agentlist where corpid=? and (corpsecret=? or corpsecret='')"),
            {corpId, secret});
}

qint64 LocalAgentList::insert(const AgentRow &r)
{
    // agentId is bound as a number, and text that does not convert to an integer is stored as 0.
    ExecSql(TADOMain::connection(),
            QStringLiteral("insert into wx_agentlist(corpid,agentid,name,square_logo_url,round_logo_url,"
                           "corpsecret,access_token) values (?,?,?,?,?,?,?)"),
            {r.corpId, r.agentId.toLongLong(), r.name, r.squareLogoUrl, r.roundLogoUrl, r.corpSecret,
             r.accessToken});
    // The count is fixed at 1 whatever the statement did, as the interface documents for the local
    // side.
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
        // Uniqid is the key that deleteRow takes.
        r.uniqid = rec.value(QStringLiteral("Uniqid")).toLongLong();
        out << r;
    }
    return out;
}

void LocalAgentList::deleteRow(qint64 uniqid)
{
    ExecSql(TADOMain::connection(), QStringLiteral("Delete From wx_agentlist Where Uniqid=?"), {uniqid});
}
