/*
 * Builds the SQL for the command line's console listings (users with their functions, the system
 * log, report existence and corporation membership) and runs each query through the remote query
 * helpers. Texts from the caller enter the SQL through SqlText.
 */
#include "console/ConsoleListings.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "link/TextError.h"
#include "wecom/WxCorp.h"

#include <QSet>

namespace ConsoleListings {

std::optional<RemoteDataSet> UsersWithFunctions()
{
    // A user's functions come from privilege rows that are enabled and not deleted. The numbers
    // are ordered ascending and joined by spaces, giving '' when there are none. A status of 0 is
    // reported as enabled (1).
    return remote_query(QStringLiteral(
        "select u.userid, u.username, case when u.status=0 then 1 else 0 end, coalesce((select "
        "string_agg(p.nm::text, ' ' order by p.nm) from userprivileges p where p.uusers=u.uniqid and "
        "p.enable=1 and p.isdel=0), '') from users u where u.isdel=0 order by upper(u.userid), u.uniqid"));
}

std::optional<RemoteDataSet> SystemLog(const QDate &from, const QDate &to)
{
    // Filtering needs both dates. If either one is invalid, the whole log is read, capped at the
    // newest 1000 rows.
    const bool days = from.isValid() && to.isValid();
    // The upper bound is the day after `to` and is exclusive, so every time on the last day is
    // included.
    const QString where = days
        ? QStringLiteral(" where l.createtime >= %1 and l.createtime < %2")
              .arg(SqlText(from.toString(Qt::ISODate)) + QStringLiteral("::timestamp"),
                   SqlText(to.addDays(1).toString(Qt::ISODate)) + QStringLiteral("::timestamp"))
        : QString();
    // The left join keeps log rows whose datatag has no menu caption; such rows show the datatag
    // number as text instead.
    return remote_query(
        QStringLiteral("select l.uniqid, to_char(l.createtime,'YYYY-MM-DD HH24:MI:SS'), coalesce(m.caption, "
                       "l.datatag::text), l.errcode, l.remark from systemlogs l left join _mainmenu m on "
                       "m.codeid=100 and m.nm=l.datatag and m.isdel=0")
        + where + QStringLiteral(" order by l.createtime desc, l.uniqid desc")
        + (days ? QString() : QStringLiteral(" limit 1000")));
}

bool ReportExists(qint64 reportId)
{
    return remote_scalar(QStringLiteral("select count(*) from w_report where reportid=%1").arg(reportId))
               .toLongLong()
        > 0;
}

QStringList NonMembers(const QStringList &userIds)
{
    // An empty list returns at once without querying the server.
    if (userIds.isEmpty())
        return {};
    QStringList texts;
    for (const QString &u : userIds)
        texts << SqlText(u);
    const std::optional<RemoteDataSet> ds =
        remote_query(QStringLiteral("select userid from wx_userlist where isdel=0 and corpid=")
                     + SqlText(CurrentCorp().CorpId) + QStringLiteral(" and userid in (")
                     + texts.join(QLatin1Char(',')) + QLatin1Char(')'));
    // A failed read throws, so callers never mistake an unread answer for "all are non-members".
    if (!ds)
        throw TextError(QStringLiteral("读取成员失败."));
    QSet<QString> found;
    for (int r = 0; r < ds->rowCount(); ++r)
        found.insert(ds->text(r, 0));
    // An id missing from the current corporation is returned once even if it was given twice, and
    // the input order is kept.
    QStringList out;
    for (const QString &u : userIds)
        if (!found.contains(u) && !out.contains(u))
            out << u;
    return out;
}

} // namespace ConsoleListings
