/*
 * Builds the message centre's requests on wx_messages for the current corporation and sends them
 * through remote_query and remote_exec, splicing values into the SQL text with SqlText or
 * QString::number. Agent ids go through AgentNumber first, so only a whole number reaches the
 * statement. Result sets become plain ChatRow and ChatEntry lists; a missing result set becomes
 * nullopt, and a failed insert becomes false with a reason.
 */
#include "console/MessageCentre.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "wecom/WxCorp.h"

namespace {
// An agent id that is not a whole number would be spliced as code: it is refused instead.
std::optional<qint64> AgentNumber(const QString &agentId)
{
    // Surrounding blanks are dropped before parsing, so " 1001 " gives 1001, while "10a" or an
    // empty string gives nullopt.
    bool ok = false;
    const qint64 n = agentId.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}
} // namespace

// Matching is exact and case sensitive; any kind not listed, including one that differs only in
// case, shows as an empty string.
QString MessageCentre::displayText(const QString &msgType, const QString &content)
{
    if (msgType == QLatin1String("text"))
        return content;
    if (msgType == QLatin1String("image"))
        return tr("[图片]");
    if (msgType == QLatin1String("file"))
        return tr("[文件]");
    if (msgType == QLatin1String("voice"))
        return tr("[语音]");
    if (msgType == QLatin1String("video"))
        return tr("[视频]");
    if (msgType == QLatin1String("postition"))
        return tr("[位置]");
    return QString();
}

std::optional<qint64> MessageCentre::countChats(int days)
{
    const auto set = remote_query(QStringLiteral("select * from dbo.sp_chat_wx_messages_from_rows(")
                                  + SqlText(CurrentCorp().CorpId) + QLatin1Char(',') + QString::number(days)
                                  + QLatin1Char(')'));
    if (!set)
        return std::nullopt;
    return set->integer(0, QStringLiteral("rows"), 0);
}

std::optional<QList<ChatRow>> MessageCentre::chats(int days, int page, int pageSize)
{
    // A page below 1 is read as page 1. The bounds are 1-based and inclusive, so page 3 of 15 asks
    // for rows 31 to 45. They are computed in qint64 so that a large page does not overflow int.
    page = qMax(1, page);
    const qint64 first = qint64(page - 1) * pageSize + 1;
    const qint64 last = qint64(page) * pageSize;
    const auto set = remote_query(QStringLiteral("select * from dbo.sp_chat_wx_messages_from(")
                                  + SqlText(CurrentCorp().CorpId) + QLatin1Char(',') + QString::number(days)
                                  + QLatin1Char(',') + QString::number(first) + QLatin1Char(',')
                                  + QString::number(last) + QLatin1Char(')'));
    if (!set)
        return std::nullopt;
    QList<ChatRow> rows;
    // Rows are kept in the server's order; the agent id is trimmed so that padding from the server
    // does not reach the caller.
    for (int r = 0; r < set->rowCount(); ++r)
        rows.append({set->text(r, QStringLiteral("fromusername")), set->text(r, QStringLiteral("msgtype")),
                     set->text(r, QStringLiteral("content")),
                     set->text(r, QStringLiteral("agentid")).trimmed(),
                     set->integer(r, QStringLiteral("createtime"))});
    return rows;
}

std::optional<QList<ChatEntry>> MessageCentre::conversation(const QString &userId, const QString &agentId,
                                                            qint64 afterId, qint64 *newestId)
{
    const auto agent = AgentNumber(agentId);
    // An unusable agent id yields an empty list rather than nullopt, and *newestId is then left
    // unchanged.
    if (!agent)
        return QList<ChatEntry>();
    // Keys, not seconds: a message stored in the same second as the newest one shown still comes.
    const auto set = remote_query(QStringLiteral("select * from dbo.sp_chat_wx_messages_from_username(")
                                  + SqlText(CurrentCorp().CorpId) + QStringLiteral(",9999,1,500,")
                                  + SqlText(userId) + QLatin1Char(',') + SqlText(QString::number(*agent))
                                  + QStringLiteral(",0,") + QString::number(afterId) + QLatin1Char(')'));
    if (!set)
        return std::nullopt;
    QList<ChatEntry> entries;
    // Starting from afterId means that with no rows *newestId comes back as afterId, so the next
    // call asks for the same range again.
    qint64 newest = afterId;
    // Walking from the last row to the first reverses the server's row order.
    for (int r = set->rowCount() - 1; r >= 0; --r) {
        const ChatEntry e {
            set->integer(r, QStringLiteral("uniqid")),  set->text(r, QStringLiteral("msgtype")),
            set->text(r, QStringLiteral("content")),    set->text(r, QStringLiteral("fromusername")),
            set->text(r, QStringLiteral("tousername")), set->integer(r, QStringLiteral("createtime"))};
        // Hidden automatic messages still advance the newest key. For afterId 40 with keys 43, 42
        // and 41, where 42 is "text-auto", the entries are 41 and 43, and *newestId becomes 43, so
        // 42 is not fetched again.
        newest = qMax(newest, e.id);
        if (!isAutomatic(e.msgType))
            entries.append(e);
    }
    if (newestId)
        *newestId = newest;
    return entries;
}

bool MessageCentre::storeSent(const QString &userId, const QString &agentId, const QString &kind,
                              const QString &content, const QString &body, QString *error)
{
    const auto agent = AgentNumber(agentId);
    // An unusable agent id is refused before anything is sent.
    if (!agent) {
        if (error)
            *error = tr("应用ID无效: %1").arg(agentId);
        return false;
    }
    const QString corp = SqlText(CurrentCorp().CorpId);
    // The corporation id fills both corpid and fromusername. The datatag is 9820, the value of
    // kAppMessage. The createtime and msgid both come from dbo.unix_timestamp(), the latter cast
    // to text, and the id column is an empty string.
    const qint64 id = remote_exec(
        QStringLiteral(
            "insert into wx_messages(corpid,datatag,createtime,msgid,fromusername,tousername,agentid,"
            "content,msgtype,id,xmldata)\r\nselect ")
        + corp + QStringLiteral(",9820,dbo.unix_timestamp(),dbo.unix_timestamp()::text,") + corp
        + QLatin1Char(',') + SqlText(userId) + QLatin1Char(',') + QString::number(*agent) + QLatin1Char(',')
        + SqlText(content) + QLatin1Char(',') + SqlText(kind) + QStringLiteral(",'',") + SqlText(body));
    // A result of 0 or less counts as unconfirmed.
    if (id <= 0) {
        if (error)
            *error = tr("服务器未确认保存.");
        return false;
    }
    return true;
}
