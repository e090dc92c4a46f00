/*
 * These are one-statement calls on the server's jobschedule table, and they keep no state between
 * calls. Changes return remote_exec's answer, which is either the rows changed or a new id. A run
 * is asked for by setting runnow, taken back by clearing it only while it is still set, and
 * followed with State() until the job is idle.
 */
#include "console/JobScheduleStore.h"

#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"

namespace JobScheduleStore {

std::optional<RemoteDataSet> List()
{
    // lasttime is formatted as text by the server itself, so it reads the same whatever the
    // client's locale.
    return remote_query(QStringLiteral("select uniqid, name, enable, xmldata, nexttime, "
                                       "to_char(lasttime,'YYYY-MM-DD HH24:MI:SS') as lasttime, "
                                       "result from jobschedule where isdel=0 order by uniqid"));
}

qint64 AddCustom(const QString &name, const QString &document, const QString &tag)
{
    return remote_exec(
        QStringLiteral("insert into jobschedule(datatag,name,enable,xmldata,jobtag) values(%1,%2,1,%3,%4)")
            .arg(kCustomJob)
            .arg(SqlText(name), SqlText(document), SqlText(tag)));
}

qint64 AddStandard(StandardJobs::Kind kind, const QString &document)
{
    // Standard jobs are known by name: a second of a kind is not added.
    return remote_exec(
        QStringLiteral("insert into jobschedule(datatag,name,enable,xmldata) select %1,%2,1,%3 "
                       "where not exists (select 1 from jobschedule where datatag=%1 "
                       "and name=%2 and isdel=0)")
            .arg(StandardJobs::kStandardJob)
            .arg(SqlText(StandardJobs::Name(kind)), SqlText(document)));
}

qint64 Find(int datatag, const QString &name)
{
    const auto row =
        remote_query(QStringLiteral("select uniqid from jobschedule where datatag=%1 and name=%2 "
                                    "and isdel=0 order by uniqid limit 1")
                         .arg(datatag)
                         .arg(SqlText(name)));
    // The lowest live uniqid wins when there are duplicates. An unread query and a missing row
    // both give 0.
    return row && !row->isEmpty() ? row->integer(0, 0) : 0;
}

qint64 WithdrawRun(qint64 id)
{
    // Because of runnow=1 in the condition, the answer is 0 once a job runner has already taken
    // the request.
    return remote_exec(
        QStringLiteral("update jobschedule set runnow=0 where runnow=1 and uniqid=%1").arg(id));
}

qint64 SetEnabled(qint64 id, bool enabled)
{
    // The status stays: a run in progress still ends as it would. A user's choice ends the wait of a
    // new database's standard job for its corporation.
    return remote_exec(
        QStringLiteral("update jobschedule set enable=%1,autoenable=0 where isdel=0 and uniqid=%2")
            .arg(enabled ? 1 : 0)
            .arg(id));
}

qint64 DeleteCustom(qint64 id)
{
    // The datatag condition means a standard job is never deleted, even when its id is given.
    return remote_exec(
        QStringLiteral("delete from jobschedule where datatag=%1 and uniqid=%2").arg(kCustomJob).arg(id));
}

qint64 RequestRun(qint64 id)
{
    // Only live jobs are asked to run; a deleted id answers 0.
    return remote_exec(QStringLiteral("update jobschedule set runnow=1 where isdel=0 and uniqid=%1").arg(id));
}

RunState State(qint64 id)
{
    RunState state;
    const auto row = remote_query(
        QStringLiteral("select runnow, status, result from jobschedule where uniqid=%1").arg(id));
    // When the row is unread or missing, exists and idle both stay false.
    if (!row || row->isEmpty())
        return state;
    state.exists = true;
    // Idle needs both runnow and status at 0: a request not yet taken, or a run still going, keeps
    // it false.
    state.idle =
        row->integer(0, QStringLiteral("runnow")) == 0 && row->integer(0, QStringLiteral("status")) == 0;
    state.result = row->text(0, QStringLiteral("result"));
    return state;
}

} // namespace JobScheduleStore
