/*
 * Business data rows are checked and then written to corpdata. check() tests the record's own
 * fields in a fixed order and returns the first refusal, with the field to point at.
 * checkReferences() asks the server whether the application, the member and the template exist.
 * save() runs check() again, then inserts or updates. save() does not call checkReferences(), so
 * callers that need it must run it first. Updates and deletes are limited to the current
 * corporation's rows.
 */
#include "console/CorpDataStore.h"

#include "console/ConsoleKinds.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "link/TextError.h"
#include "wecom/WxCorp.h"

CorpDataStore::Refusal CorpDataStore::check(const CorpDataRecord &r)
{
    // Only the first failing rule is reported: a record with no tag and no content gets the tag
    // message alone.
    if (r.kind == 0)
        return {tr("请指定数据类型."), Field::Kind};
    if (r.tag.trimmed().isEmpty())
        return {tr("请输入交互标签."), Field::Tag};
    bool numeric = false;
    // The agent id must parse as a whole number after trimming, so " 12 " passes, while "" (none
    // chosen) and "12a" are refused.
    r.agentId.trimmed().toLongLong(&numeric);
    if (!numeric)
        return {tr("请指定应用ID."), Field::Agent};
    // Only the start is required; expireTime is not checked because 0 means the row never expires.
    if (r.startTime == 0)
        return {tr("请输入有效开始时间."), Field::Start};
    // Content is not trimmed here, so content made only of spaces passes.
    if (r.content.isEmpty())
        return {tr("请输入消息内容."), Field::Content};
    // Past the server's widths the save would fail with the database's own English text.
    if (r.tag.size() > kTagMax)
        return {tr("\"交互标签\"不能超过 %1 个字符.").arg(kTagMax), Field::Tag};
    if (r.title.size() > kTitleMax)
        return {tr("\"标题\"不能超过 %1 个字符.").arg(kTitleMax), Field::Title};
    return {};
}

namespace {
bool Exists(const QString &table, const QString &condition)
{
    // A negative count means the server gave no answer; throwing keeps that from being read as
    // "does not exist".
    const qint64 n = remote_count(table, condition);
    if (n < 0)
        throw TextError(CorpDataStore::tr("服务器未回答 %1 的查询.").arg(table));
    return n > 0;
}
} // namespace

CorpDataStore::Refusal CorpDataStore::checkReferences(const CorpDataRecord &r)
{
    const QString corp = SqlText(CurrentCorp().CorpId);
    // This assumes check() has passed, because a non-numeric id would become 0. Leading zeros drop
    // out: " 012 " is looked up as 12.
    const QString agent = QString::number(r.agentId.trimmed().toLongLong());
    if (!Exists(QStringLiteral("wx_agentlist"),
                QStringLiteral("isdel=0 and corpid=") + corp + QStringLiteral(" and agentid=") + agent))
        return {tr("应用ID %1 不存在.").arg(agent), Field::Agent};
    // Public data skips the member entirely. Personal data must name a member. Other kinds may
    // leave it empty, but a member they do name must exist.
    if (r.kind != ConsoleKind::PublicData) {
        if (r.userId.trimmed().isEmpty()) {
            if (r.kind == ConsoleKind::PersonalData)
                return {tr("\"数据归属ID(成员ID)\"不能为空."), Field::Member};
        } else if (!Exists(QStringLiteral("wx_userlist"),
                           QStringLiteral("isdel=0 and corpid=") + corp + QStringLiteral(" and userid=")
                               + SqlText(r.userId.trimmed()))) {
            return {tr("\"数据归属ID(成员ID)\" %1 不存在.").arg(r.userId.trimmed()), Field::Member};
        }
    }
    // Template 0 means none and is not looked up.
    if (r.templateId != 0
        && !Exists(QStringLiteral("wx_template"),
                   QStringLiteral("isdel=0 and uniqid=") + QString::number(r.templateId)))
        return {tr("图文模版 %1 不存在.").arg(r.templateId), Field::Template};
    return {};
}

bool CorpDataStore::save(CorpDataRecord &r, QString *error)
{
    const Refusal refusal = check(r);
    if (!refusal.text.isEmpty()) {
        if (error)
            *error = refusal.text;
        return false;
    }
    // Public data belongs to nobody.
    if (r.kind == ConsoleKind::PublicData)
        r.userId.clear();
    const QString agent = QString::number(r.agentId.trimmed().toLongLong());
    qint64 answer = 0;
    // createtime comes from the server's own clock function. A positive answer is taken as the new
    // row's id and stored in r.id.
    if (r.id == 0) {
        answer = remote_exec(
            QStringLiteral(
                "insert into corpdata(corpid,agentid,datatag,title,keyword,content,userid,createtime,"
                "starttime,expiretime,utemplate)\r\nselect ")
            + SqlText(CurrentCorp().CorpId) + QLatin1Char(',') + agent + QLatin1Char(',')
            + QString::number(r.kind) + QLatin1Char(',') + SqlText(r.title) + QLatin1Char(',')
            + SqlText(r.tag) + QLatin1Char(',') + SqlText(r.content) + QLatin1Char(',') + SqlText(r.userId)
            + QStringLiteral(",dbo.unix_timestamp(),") + QString::number(r.startTime) + QLatin1Char(',')
            + QString::number(r.expireTime) + QLatin1Char(',') + QString::number(r.templateId));
        if (answer > 0)
            r.id = answer;
    } else {
        // corpid is only in the where clause and is never changed. When the row is gone or belongs
        // to another corporation, the answer is 0 and the save is refused below.
        answer = remote_exec(
            QStringLiteral("update corpdata set\r\nagentid=") + agent + QStringLiteral(",datatag=")
            + QString::number(r.kind) + QStringLiteral(",title=") + SqlText(r.title)
            + QStringLiteral(",keyword=") + SqlText(r.tag) + QStringLiteral(",content=") + SqlText(r.content)
            + QStringLiteral(",userid=") + SqlText(r.userId) + QStringLiteral(",starttime=")
            + QString::number(r.startTime) + QStringLiteral(",expiretime=") + QString::number(r.expireTime)
            + QStringLiteral(",utemplate=") + QString::number(r.templateId) + QStringLiteral(" where uniqid=")
            + QString::number(r.id) + QStringLiteral(" and corpid=") + SqlText(CurrentCorp().CorpId));
    }
    // Both the insert path and the update path end here when the server returned no positive
    // count.
    if (answer <= 0) {
        if (error)
            *error = tr("服务器未确认保存,数据未保存.");
        return false;
    }
    return true;
}

qint64 CorpDataStore::remove(const QList<qint64> &ids)
{
    // An empty list returns 0 without a call, because "in ()" would not be valid SQL.
    if (ids.isEmpty())
        return 0;
    return remote_exec(QStringLiteral("delete from corpdata where uniqid in (") + JoinIds(ids)
                       + QStringLiteral(") and corpid=") + SqlText(CurrentCorp().CorpId));
}

qint64 CorpDataStore::countUsingTemplates(const QList<qint64> &templateIds)
{
    if (templateIds.isEmpty())
        return 0;
    // A negative count, meaning the server gave no answer, is clamped to 0, so callers see "none
    // in use" instead of a failure.
    return qMax<qint64>(
        0,
        remote_count(QStringLiteral("corpdata"),
                     QStringLiteral("isdel=0 and utemplate in (") + JoinIds(templateIds) + QLatin1Char(')')));
}
