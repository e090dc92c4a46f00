#include "console/JobStore.h"

#include "console/JobScheduleStore.h"
#include "console/RemoteHelpers.h"
#include "console/RemoteSql.h"
#include "schedule/ScheduleRules.h"

JobStore::Refusal JobStore::check(const JobRecord &r)
{
    const QString name = r.name.trimmed();
    if (name.isEmpty())
        return {tr("请输入作业名称."), Field::Name};
    // The name is kept inside the schedule document too, where a tag character would change what it reads.
    if (name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>')))
        return {tr("作业名称不能包含 \"<\" 或 \">\"."), Field::Name};
    if (r.kind == CustomJob && r.tag.trimmed().size() > TagLength)
        return {tr("数据标签最多 %1 个字符.").arg(TagLength), Field::Tag};
    const JobSchedule &s = r.schedule;
    if (s.freqType != QLatin1String("1")) {
        if (s.freqTime.isEmpty())
            return {tr("请输入执行一次时间."), Field::Time};
    } else {
        if (s.beginTime.isEmpty())
            return {tr("请输入开始时间."), Field::BeginTime};
        if (s.endTime.isEmpty())
            return {tr("请输入结束时间."), Field::EndTime};
        if (s.beginTime > s.endTime)
            return {tr("结束时间不能小于开始时间"), Field::EndTime};
    }
    if (s.beginDate.isEmpty())
        return {tr("请输入开始日期."), Field::BeginDate};
    if (r.endDateChosen) {
        if (s.endDate.isEmpty())
            return {tr("请输入结束日期."), Field::EndDate};
        if (s.beginDate > s.endDate)
            return {tr("结束日期不能小于开始日期"), Field::EndDate};
    }
    // What the server would refuse to run (a repeat under its unit's minimum, a time that is none)
    // is not saved either.
    JobSchedule stored = s;
    if (!r.endDateChosen)
        stored.endDate.clear();
    if (const QString problem = ScheduleRules::Problem(stored); !problem.isEmpty())
        return {problem, problem.contains(tr("日期")) ? Field::BeginDate : Field::Time};
    return {};
}

QString JobStore::document(const JobRecord &r)
{
    JobSchedule s = r.schedule;
    s.datatag = QString::number(r.kind);
    s.name = r.name.trimmed();
    s.enable = r.enabled ? QStringLiteral("1") : QStringLiteral("0");
    if (!r.endDateChosen)
        s.endDate.clear();
    return s.toDocument();
}

QString JobStore::saveStatement(const JobRecord &r)
{
    const QString enable = r.enabled ? QStringLiteral("1") : QStringLiteral("0");
    const QString tag = r.kind == CustomJob ? r.tag.trimmed() : QString();
    if (r.id == 0)
        return QStringLiteral("insert into jobschedule(datatag,name,enable,xmldata,jobtag)\r\nselect ")
            + QString::number(r.kind) + QLatin1Char(',') + SqlText(r.name.trimmed()) + QLatin1Char(',')
            + enable + QLatin1Char(',') + SqlText(document(r)) + QLatin1Char(',') + SqlText(tag);
    // A standard job is found by its name, which stays as it is. The status is the job runner's: a
    // run in progress ends and writes it whether or not the job is disabled meanwhile.
    // Saving is the user's choice of state: a new database's standard job no longer waits for its
    // corporation to be enabled.
    QString sql = QStringLiteral("update jobschedule set\r\nautoenable=0,");
    if (r.kind != StandardJob)
        sql += QStringLiteral("name=") + SqlText(r.name.trimmed()) + QStringLiteral(",jobtag=") + SqlText(tag)
            + QLatin1Char(',');
    return sql + QStringLiteral("enable=") + enable + QStringLiteral(",xmldata=") + SqlText(document(r))
        + QStringLiteral(" where isdel=0 and uniqid=") + QString::number(r.id);
}

bool JobStore::save(JobRecord &r, QString *error)
{
    const Refusal refusal = check(r);
    if (!refusal.text.isEmpty()) {
        if (error)
            *error = refusal.text;
        return false;
    }
    const qint64 answer = remote_exec(saveStatement(r));
    if (answer <= 0) {
        if (error)
            *error = r.id == 0 ? tr("服务器未确认保存,作业未保存.") : tr("作业已不存在,请刷新数据.");
        return false;
    }
    if (r.id == 0)
        r.id = answer;
    r.name = r.name.trimmed();
    r.tag = r.kind == CustomJob ? r.tag.trimmed() : QString();
    return true;
}

qint64 JobStore::addStandard(StandardJobs::Kind kind, QString *error)
{
    const qint64 id =
        JobScheduleStore::AddStandard(kind, StandardJobs::DefaultDocument(kind, true, QDate::currentDate()));
    if (id <= 0 && error)
        *error = tr("已有作业 \"%1\", 未再新建.").arg(StandardJobs::Name(kind));
    return id;
}

qint64 JobStore::removeCustom(const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return 0;
    return remote_exec(QStringLiteral("delete from jobschedule where datatag=") + QString::number(CustomJob)
                       + QStringLiteral(" and uniqid in (") + JoinIds(ids) + QLatin1Char(')'));
}

QString JobStore::nextRun(const QString &document, bool enabled)
{
    if (!enabled)
        return ScheduleRules::NotPlanned();
    return remote_next_runs({document}).value(0);
}
