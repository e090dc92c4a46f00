#include "JobRunner.h"

#include "CorpDataPush.h"
#include "WeComJobs.h"
#include "link/SecretMask.h"
#include "schedule/ScheduleRules.h"

#include <QLoggingCategory>
#include <QSet>
#include <QTimer>

Q_LOGGING_CATEGORY(lcJobs, "tolv.jobs")

namespace {
constexpr int kStandardJob = 6810;
constexpr int kCustomJob = 6820;
constexpr int kJobLog = 10020;
// First key of the advisory locks that guard the runs of jobs (the second is the job's uniqid).
constexpr int kJobLockSpace = 6800;
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

JobRunner::JobRunner(const ServerConfig &config, QObject *parent)
    : QObject(parent)
    , m_config(config)
{
}

void JobRunner::begin()
{
    PgConnection::Params params = m_config.db;
    params.options = QStringLiteral("-c search_path=dbo,public");
    QString error;
    if (!m_db.open(params, &error))
        qCWarning(lcJobs, "job runner cannot connect: %s", qPrintable(error));
    // Only this server runs jobs on its database: a "running" left now is from a run a crash ended.
    const auto reset = m_db.exec(QStringLiteral("update jobschedule set status=0 where status=1"));
    if (reset.ok && reset.affected > 0)
        qCInfo(lcJobs, "reset %lld job(s) left running", reset.affected);
    m_timer = new QTimer(this);
    m_timer->setInterval(250);
    connect(m_timer, &QTimer::timeout, this, &JobRunner::tick);
    m_timer->start();
}

void JobRunner::tick()
{
    if (!m_db.isOpen()) {
        QString error;
        PgConnection::Params params = m_config.db;
        params.options = QStringLiteral("-c search_path=dbo,public");
        if (!m_db.open(params, &error))
            return;
    }
    const QDateTime now = m_clock.now();
    // Requests to run now are served first, whether or not the job is enabled.
    const auto asked = m_db.exec(QStringLiteral(
        "select uniqid, datatag, name from jobschedule where isdel=0 and runnow=1 order by uniqid"));
    for (int i = 0; asked.ok && i < asked.rows.rowCount(); ++i)
        runJob(asked.rows.integer(i, QStringLiteral("uniqid")),
               int(asked.rows.integer(i, QStringLiteral("datatag"))),
               asked.rows.text(i, QStringLiteral("name")), now, true);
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
        seen.insert(id);
        auto it = m_plans.find(id);
        if (it == m_plans.end() || it->document != document)
            it = m_plans.insert(id,
                                Plan {document, ScheduleRules::NextRunTime(document, true, now), QString()});
        if (it->next.isValid() && now >= it->next) {
            runJob(id, int(jobs.rows.integer(i, QStringLiteral("datatag"))),
                   jobs.rows.text(i, QStringLiteral("name")), now, false);
            // Planned from after the run: runs a long job overlapped are skipped, not caught up.
            const QDateTime after = qMax(now, m_clock.now()).addSecs(1);
            it = m_plans.find(id);
            it->next = ScheduleRules::NextRunTime(document, true, after);
        }
        showNext(id, *it);
    }
    for (auto it = m_plans.begin(); it != m_plans.end();)
        it = seen.contains(it.key()) ? std::next(it) : m_plans.erase(it);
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

void JobRunner::runJob(qint64 id, int datatag, const QString &name, const QDateTime &now, bool onRequest)
{
    const QString key = QString::number(id);
    const auto lock =
        m_db.execParams(QStringLiteral("select case when pg_try_advisory_lock(%1, $1::int) then 1 else 0 end")
                            .arg(kJobLockSpace),
                        {key});
    if (!lock.ok || lock.rows.integer(0, 0) != 1)
        return;
    const auto claim = m_db.execParams(
        QStringLiteral("update jobschedule set status=1, runnow=0 where uniqid=$1 and status=0 and isdel=0")
            + (onRequest ? QString() : QStringLiteral(" and enable=1")),
        {key});
    if (claim.ok && claim.affected == 1) {
        QString result;
        const bool ok = perform(id, datatag, name, now, &result);
        const QString stamp = m_clock.now().toString(kStamp);
        // A failed call's address or answer may carry the Secret or a token: not into the job's
        // result or the system log.
        const QString text =
            MaskSecrets((ok ? ScheduleRules::SucceededPrefix() : ScheduleRules::FailedPrefix()) + result);
        m_db.execParams(
            QStringLiteral("update jobschedule set status=0, result=$2, lasttime=$3 where uniqid=$1"),
            {key, text, stamp});
        m_db.execParams(QStringLiteral("insert into systemlogs(createtime, datatag, errcode, remark) "
                                       "values($1, %1, $2, $3)")
                            .arg(kJobLog),
                        {stamp, ok ? QStringLiteral("0") : QStringLiteral("1"),
                         MaskSecrets(name) + QStringLiteral(": ") + text});
        qCInfo(lcJobs, "job %lld %s: %s", id, qPrintable(name), qPrintable(text));
    }
    m_db.execParams(QStringLiteral("select pg_advisory_unlock(%1, $1::int)").arg(kJobLockSpace), {key});
}

bool JobRunner::perform(qint64 id, int datatag, const QString &name, const QDateTime &now, QString *result)
{
    WeComJobs wecom(m_db, m_config.wecomApiUrl, now);
    if (datatag == kCustomJob) {
        const auto tag = m_db.execParams(QStringLiteral("select jobtag from jobschedule where uniqid=$1"),
                                         {QString::number(id)});
        if (!tag.ok) {
            *result = tag.error;
            return false;
        }
        return CorpDataPush(m_db, wecom, now).run(tag.rows.text(0, 0), result);
    }
    if (datatag == kStandardJob && name == QStringLiteral("令牌刷新"))
        return wecom.refreshTokens(result);
    if (datatag == kStandardJob && name == QStringLiteral("通讯录同步"))
        return wecom.syncDirectory(result);
    *result = tr("未知的作业");
    return false;
}
