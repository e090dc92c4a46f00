#pragma once

#include "console/ui/ConsoleGridWindow.h"
#include "schedule/StandardJobs.h"

class JobScheduleGrid;
struct JobRecord;
class TfrmEditData_Job;

// "作业计划": the jobs the corporate server runs, by kind, with their state, last result and next
// run as the server reckons it; new and edited jobs, deleting custom jobs, and the server's tools.
class TfrmJobSchedule : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit TfrmJobSchedule(QWidget *parent);

    JobScheduleGrid &grid() const;
    TfrmEditData_Job *editDialog();

    void newJob();
    // Adds the server's standard job of this kind when it has none.
    void newStandardJob(StandardJobs::Kind kind);
    void editJob();
    void deleteJobs();
    void showDetails();
    void openServerConfig();
    void openServerLog();

protected:
    void fillRowMenu(QMenu *menu) override;

private:
    // The row of a saved job, numbered as the list's row `number`.
    GridRow rowOf(const JobRecord &record, const QString &number) const;

    TfrmEditData_Job *m_edit = nullptr;
};
