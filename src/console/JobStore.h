#pragma once

#include "schedule/JobSchedule.h"
#include "schedule/StandardJobs.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// One job as the job dialog edits it. Name and state are the row's columns; the schedule fields
// are those of its document (kind, name and state are written into it on save).
struct JobRecord
{
    qint64 id = 0; // 0 for a new job
    int kind = 0;
    QString name;
    bool enabled = true;
    QString tag; // a custom job pushes the business data whose interaction tag this is
    JobSchedule schedule;
    bool endDateChosen = false; // "结束日期:" rather than "无结束日期"
};

// Saving and deleting jobs of the server's jobschedule through the remote link.
class JobStore
{
    Q_DECLARE_TR_FUNCTIONS(JobStore)
public:
    static constexpr int StandardJob = 6810;
    static constexpr int CustomJob = 6820;
    static constexpr int TagLength = 24;

    enum class Field { None, Name, Tag, Time, BeginTime, EndTime, BeginDate, EndDate };
    struct Refusal
    {
        QString text; // "" when the job may be saved
        Field field = Field::None;
    };
    // The dialog's checks, in their order.
    static Refusal check(const JobRecord &record);
    // The document stored for the job: its schedule with kind, name and state.
    static QString document(const JobRecord &record);
    // The insert or update a save sends.
    static QString saveStatement(const JobRecord &record);
    // Inserts (setting record.id) or updates the row; false, with the reason in *error, when the
    // server did not confirm it. Link errors are thrown (RemoteError).
    static bool save(JobRecord &record, QString *error);
    // Adds the server's standard job of this kind, enabled, with its usual schedule from today; its
    // id, or 0 with the reason in *error (there is one already). Link errors are thrown.
    static qint64 addStandard(StandardJobs::Kind kind, QString *error);
    // Deletes these custom jobs (standard jobs are never deleted); the count deleted.
    static qint64 removeCustom(const QList<qint64> &ids);
    // The next run of a job as the server reckons it; "未计划" for a disabled job.
    static QString nextRun(const QString &document, bool enabled);
};
