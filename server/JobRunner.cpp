#include "JobRunner.h"

#include "CorpDataPush.h"
#include "WeComJobs.h"
#include "link/SecretMask.h"
#include "schedule/JobSchedule.h"
#include "schedule/ScheduleRules.h"
#include "schedule/StandardJobs.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <QUuid>

Q_LOGGING_CATEGORY(lcJobs, "tolv.jobs")

namespace {
constexpr int kJobLog = 10020;
// First key of the advisory locks that guard the runs of jobs (the second is the job's uniqid).
constexpr int kJobLockSpace = 6800;
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(JobRunner)
};

// The end of a run and its log row in one statement: written only while the run is still this
// runner's (its token), so a run another runner already declared lost is not logged twice.
const QString kFinish =
    QStringLiteral("with done as (update jobschedule set status=0, result=$2, lasttime=$3::timestamp "
                   "where uniqid=$1 and runtoken=$4 %1 returning name) "
                   "insert into systemlogs(createtime, datatag, errcode, remark) "
                   "select $3::timestamp, %2, $5::int, name || ': ' || $2 from done");
} // namespace

JobRunner::JobRunner(const ServerConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
    , m_server(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8))
{
}

bool JobRunner::connectDatabase()
{
    PgConnection::Params params = m_config.db;
    const qint64 deadline = qint64(m_config.jobStatementTimeoutSeconds) * 1000;
    // Deadlines of the runner's own, whatever the console's are; keepalives end the session (and
    // with it the runs' locks) soon after this machine is gone.
    params.options = QStringLiteral("-c search_path=dbo,public -c statement_timeout=%1 -c lock_timeout=%1 "
                                    "-c idle_in_transaction_session_timeout=%1 -c tcp_keepalives_idle=15 "
                                    "-c tcp_keepalives_interval=5 -c tcp_keepalives_count=3")
                         .arg(deadline);
    QString error;
    if (!m_db.open(params, &error)) {
        static bool told = false;
        if (!told)
            qCWarning(lcJobs, "job runner cannot connect: %s", qPrintable(error));
        told = true;
        return false;
    }
    recordUnrecorded();
    return true;
}

void JobRunner::begin()
{
    connectDatabase();
    m_timer = new QTimer(this);
    m_timer->setInterval(m_config.jobTickMs);
    connect(m_timer, &QTimer::timeout, this, &JobRunner::tick);
    m_timer->start();
}

void JobRunner::recordUnrecorded()
{
    const QString stamp = m_clock.now().toString(kStamp);
    for (auto it = m_unrecorded.begin(); it != m_unrecorded.end();) {
        const QString text = it->text + Texts::tr(" (运行中与数据库的连接中断, 结果在重新连接后记录)");
        // Unless another runner has meanwhile logged the run as interrupted: one log row a run.
        const auto r = m_db.execParams(kFinish.arg(QStringLiteral("and status=1")).arg(kJobLog),
                                       {QString::number(it.key()), text, stamp, it->token,
                                        it->ok ? QStringLiteral("0") : QStringLiteral("1")});
        if (!r.ok)
            return;
        qCInfo(lcJobs, "job %lld %s: %s%s", it.key(), qPrintable(it->name), qPrintable(text),
               r.affected > 0 ? "" : " (already logged as interrupted)");
        it = m_unrecorded.erase(it);
    }
}

void JobRunner::recoverAbandoned()
{
    const auto running = m_db.exec(QStringLiteral("select uniqid from jobschedule where status=1"));
    for (int i = 0; running.ok && i < running.rows.rowCount(); ++i) {
        const QString key = QString::number(running.rows.integer(i, 0));
        const auto lock = m_db.execParams(
            QStringLiteral("select case when pg_try_advisory_lock(%1, $1::int) then 1 else 0 end")
                .arg(kJobLockSpace),
            {key});
        if (!lock.ok || lock.rows.integer(0, 0) != 1)
            continue; // its runner is at work
        // Re-read under the lock: a run that ended meanwhile has cleared its status.
        const QString text = ScheduleRules::FailedPrefix()
            + Texts::tr("运行中断: 运行它的服务器与数据库的连接已断开, 运行结果不明");
        const auto reset = m_db.execParams(
            QStringLiteral("with r as (update jobschedule set status=0, result=$2, lasttime=$3::timestamp "
                           "where uniqid=$1 and status=1 returning name) "
                           "insert into systemlogs(createtime, datatag, errcode, remark) "
                           "select $3::timestamp, %1, 1, name || ': ' || $2 from r")
                .arg(kJobLog),
            {key, text, m_clock.now().toString(kStamp)});
        if (reset.ok && reset.affected > 0)
            qCInfo(lcJobs, "job %s lost its runner: reset", qPrintable(key));
        m_db.execParams(QStringLiteral("select pg_advisory_unlock(%1, $1::int)").arg(kJobLockSpace), {key});
    }
}

void JobRunner::enableConfigured()
{
    // The standard jobs a new database was given wait, disabled, for a corporation to serve. Asked
    // first, so that a tick touches the agents' table only while one waits.
    const auto waiting =
        m_db.exec(QStringLiteral("select 1 from jobschedule where autoenable=1 and isdel=0 limit 1"));
    if (!waiting.ok || waiting.rows.isEmpty())
        return;
    m_db.exec(QStringLiteral("update jobschedule set enable=1, autoenable=0, "
                             "xmldata=replace(xmldata, '<enable>0<enable>', '<enable>1<enable>') "
                             "where autoenable=1 and isdel=0 and exists (select 1 from wx_agentlist where "
                             "isdel=0 and corpsecret<>'')"));
}

void JobRunner::tick()
{
    // A WeCom request waits in an event loop of its own, where the timer fires too: a run's own
    // tick would take its lock again (session locks nest) and judge the run abandoned.
    if (m_ticking)
        return;
    m_ticking = true;
    const auto done = qScopeGuard([this] { m_ticking = false; });
    if (!m_db.isOpen() && !connectDatabase())
        return;
    if (!m_unrecorded.isEmpty())
        recordUnrecorded();
    recoverAbandoned();
    enableConfigured();
    const QDateTime now = m_clock.now();
    // Requests to run now are served first, whether or not the job is enabled.
    const auto asked = m_db.exec(QStringLiteral(
        "select uniqid, datatag, name from jobschedule where isdel=0 and runnow=1 order by uniqid"));
    for (int i = 0; asked.ok && i < asked.rows.rowCount(); ++i)
        runJob(asked.rows.integer(i, QStringLiteral("uniqid")),
               int(asked.rows.integer(i, QStringLiteral("datatag"))),
               asked.rows.text(i, QStringLiteral("name")), now, QString());
    m_db.execParams(
        QStringLiteral("update jobschedule set nexttime=$1 where (enable<>1 or isdel<>0) and nexttime<>$1"),
        {ScheduleRules::NotPlanned()});
    const auto jobs = m_db.exec(QStringLiteral(
        "select uniqid, datatag, name, xmldata from jobschedule where isdel=0 and enable=1 order by uniqid"));
    if (!jobs.ok)
        return;
    QSet<qint64> seen;
    for (int i = 0; i < jobs.rows.rowCount(); ++i) {
        const qint64 id = jobs.rows.integer(i, QStringLiteral("uniqid"));
        const QString document = jobs.rows.text(i, QStringLiteral("xmldata"));
        const QString name = jobs.rows.text(i, QStringLiteral("name"));
        seen.insert(id);
        auto it = m_plans.find(id);
        if (it == m_plans.end() || it->document != document) {
            const QString problem = ScheduleRules::Problem(JobSchedule::Read(document));
            it = m_plans.insert(
                id,
                Plan {document,
                      problem.isEmpty() ? ScheduleRules::NextRunTime(document, true, now) : QDateTime(),
                      QString(), problem});
            // A schedule stored past the window's checks is reported, never run.
            if (!problem.isEmpty())
                markInvalid(id, name, problem);
        }
        if (it->next.isValid() && now >= it->next) {
            const QString due = it->next.toString(kStamp);
            if (!runJob(id, int(jobs.rows.integer(i, QStringLiteral("datatag"))), name, now, due)) {
                showNext(id, *it);
                continue;
            }
            // Planned from the end of the run: due times a long run overlapped are skipped, not
            // caught up (one it ended on is not overlapped).
            const QDateTime after = qMax(now.addSecs(1), m_clock.now());
            it = m_plans.find(id);
            it->next = ScheduleRules::NextRunTime(document, true, after);
        }
        showNext(id, *it);
    }
    for (auto it = m_plans.begin(); it != m_plans.end();)
        it = seen.contains(it.key()) ? std::next(it) : m_plans.erase(it);
}

void JobRunner::markInvalid(qint64 id, const QString &name, const QString &problem)
{
    const QString text = ScheduleRules::FailedPrefix() + Texts::tr("计划无效, 作业不运行: ") + problem;
    const auto r = m_db.execParams(
        QStringLiteral(
            "with r as (update jobschedule set result=$2 where uniqid=$1 and result<>$2 returning name) "
            "insert into systemlogs(createtime, datatag, errcode, remark) "
            "select $3::timestamp, %1, 1, name || ': ' || $2 from r")
            .arg(kJobLog),
        {QString::number(id), text, m_clock.now().toString(kStamp)});
    if (r.ok && r.affected > 0)
        qCWarning(lcJobs, "job %lld %s: %s", id, qPrintable(name), qPrintable(text));
}

void JobRunner::showNext(qint64 id, Plan &plan)
{
    const QString text = plan.next.isValid() ? plan.next.toString(kStamp) : ScheduleRules::NotPlanned();
    if (text == plan.shown)
        return;
    if (m_db.execParams(QStringLiteral("update jobschedule set nexttime=$2 where uniqid=$1"),
                        {QString::number(id), text})
            .ok)
        plan.shown = text;
}

bool JobRunner::runJob(qint64 id, int datatag, const QString &name, const QDateTime &now, const QString &due)
{
    const QString key = QString::number(id);
    const auto lock =
        m_db.execParams(QStringLiteral("select case when pg_try_advisory_lock(%1, $1::int) then 1 else 0 end")
                            .arg(kJobLockSpace),
                        {key});
    if (!lock.ok)
        return false;
    if (lock.rows.integer(0, 0) != 1) {
        // Held by a run (this due time is overlapped: skipped), or only for a moment by another
        // runner looking at the row: then the due time is tried again.
        const auto state =
            m_db.execParams(QStringLiteral("select status from jobschedule where uniqid=$1"), {key});
        return !state.ok || state.rows.isEmpty() || state.rows.integer(0, 0) == 1;
    }
    const QString token = m_server + QLatin1Char('-') + QString::number(++m_runs);
    const auto claim = due.isEmpty()
        ? m_db.execParams(QStringLiteral("update jobschedule set status=1, runnow=0, runtoken=$2 "
                                         "where uniqid=$1 and status=0 and isdel=0 and runnow=1"),
                          {key, token})
        : m_db.execParams(QStringLiteral("update jobschedule set status=1, runtoken=$2, dueclaimed=$3 "
                                         "where uniqid=$1 and status=0 and isdel=0 and enable=1 "
                                         "and dueclaimed<$3"),
                          {key, token, due});
    if (claim.ok && claim.affected == 1) {
        QString result;
        const bool ok = perform(id, datatag, name, now, &result);
        const QString stamp = m_clock.now().toString(kStamp);
        // A failed call's address or answer may carry the Secret or a token: not into the job's
        // result or the system log.
        const QString text =
            MaskSecrets((ok ? ScheduleRules::SucceededPrefix() : ScheduleRules::FailedPrefix()) + result);
        const auto done =
            m_db.execParams(kFinish.arg(QStringLiteral("and status=1")).arg(kJobLog),
                            {key, text, stamp, token, ok ? QStringLiteral("0") : QStringLiteral("1")});
        if (done.ok) {
            qCInfo(lcJobs, "job %lld %s: %s", id, qPrintable(name), qPrintable(text));
        } else {
            qCWarning(lcJobs, "job %lld %s: %s (not recorded: %s)", id, qPrintable(name), qPrintable(text),
                      qPrintable(done.error));
            m_unrecorded.insert(id, Unrecorded {token, name, text, ok});
        }
    }
    m_db.execParams(QStringLiteral("select pg_advisory_unlock(%1, $1::int)").arg(kJobLockSpace), {key});
    return true;
}

bool JobRunner::perform(qint64 id, int datatag, const QString &name, const QDateTime &now, QString *result)
{
    WeComJobs wecom(m_db, m_config.wecomApiUrl, now);
    if (datatag == StandardJobs::kCustomJob) {
        const auto tag = m_db.execParams(QStringLiteral("select jobtag from jobschedule where uniqid=$1"),
                                         {QString::number(id)});
        if (!tag.ok) {
            *result = tag.error;
            return false;
        }
        const PushTags::Rules rules {m_config.jobFunctions, m_config.jobFunctionRole, m_config.jobJsonUrls};
        return CorpDataPush(m_db, wecom, now, rules).run(tag.rows.text(0, 0), result);
    }
    if (datatag == StandardJobs::kStandardJob && name == StandardJobs::Name(StandardJobs::Kind::Token))
        return wecom.refreshTokens(result);
    if (datatag == StandardJobs::kStandardJob && name == StandardJobs::Name(StandardJobs::Kind::Sync))
        return wecom.syncDirectory(result);
    *result = tr("未知的作业");
    return false;
}
