/*
 * Builds the value and caption lists that business data is shown and edited with, each from one
 * query whose first two columns become the value and the caption. load() fills all four lists at
 * once, and members and applications are filtered by the current corporation's id. captionOf()
 * searches any of these lists. The member statements and findMembers() serve typed member lookups.
 */
#include "console/CorpDataLookups.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "wecom/WxCorp.h"

namespace {
// A query that yields no data set leaves the list empty, because the loop tests ds before every
// row; any columns past the second are ignored.
QList<LookupEntry> Entries(const QString &sql)
{
    QList<LookupEntry> list;
    const std::optional<RemoteDataSet> ds = remote_query(sql);
    for (int r = 0; ds && r < ds->rowCount(); ++r)
        list << LookupEntry {ds->text(r, 0), ds->text(r, 1)};
    return list;
}

// Appended to every member and application filter, so another corporation's rows never reach these
// lists.
QString Corp()
{
    return SqlText(CurrentCorp().CorpId);
}
} // namespace

void CorpDataLookups::load()
{
    members = Entries(QStringLiteral("select userid, name from wx_userlist where isdel=0 and corpid=")
                      + Corp() + QStringLiteral(" order by userid"));
    kinds = Entries(QStringLiteral(
        "select nm, caption from _mainmenu where codeid=10 and uppernm=7800 and isdel=0 order by orderid"));
    applications = Entries(QStringLiteral("select agentid, name from wx_agentlist where isdel=0 and corpid=")
                           + Corp() + QStringLiteral(" order by agentid"));
    // The leading "0" entry with an empty caption lets "no template" be chosen, and
    // captionOf(templates, "0") gives an empty caption.
    templates = QList<LookupEntry> {{QStringLiteral("0"), QString()}}
        + Entries(QStringLiteral("select uniqid, name from wx_template where isdel=0 order by uniqid"));
}

// Linear scan where the first match wins; an unknown value also gives an empty caption, which
// callers cannot tell from the "0" template's.
QString CorpDataLookups::captionOf(const QList<LookupEntry> &list, const QString &value)
{
    for (const LookupEntry &e : list)
        if (e.value == value)
            return e.caption;
    return QString();
}

QString CorpDataLookups::memberStatement()
{
    return QStringLiteral(
               "select userid as codeid, name as tagname from wx_userlist where isdel=0 and corpid=")
        + Corp() + QStringLiteral(" order by userid");
}

QString CorpDataLookups::memberLookupStatement(const QString &typed)
{
    // The typed text is matched as a prefix of either the user id or the name, so "li" finds id
    // "li01" and also any name beginning with "li".
    return QStringLiteral(
               "select userid as codeid, name as tagname from wx_userlist where isdel=0 and corpid=")
        + Corp() + QStringLiteral(" and (userid like ") + SqlLikePrefix(typed)
        + QStringLiteral(" or name like ") + SqlLikePrefix(typed) + QStringLiteral(") order by userid");
}

QList<LookupEntry> CorpDataLookups::findMembers(const QString &typed)
{
    return Entries(memberLookupStatement(typed));
}
