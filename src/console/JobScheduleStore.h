#pragma once

#include "link/RemoteDataSet.h"
#include "schedule/StandardJobs.h"

#include <QString>

#include <optional>

// The server's job schedule as the command line reads and changes it, over the logged-in
// connection. The server runs the jobs on its own clock; these only ask.
namespace JobScheduleStore {

// The data tag of jobs users add (push the business data of an interaction tag).
constexpr int kCustomJob = 6820;

// Every job: uniqid, name, enable, xmldata, nexttime, lasttime (text), result; nullopt when unread.
std::optional<RemoteDataSet> List();
// A custom job, enabled; its id, 0 when the server added none.
qint64 AddCustom(const QString &name, const QString &document, const QString &tag);
// A standard job of this kind, enabled; its id, 0 when there is one already (or none was added).
qint64 AddStandard(StandardJobs::Kind kind, const QString &document);
// The live job of this kind and name, 0 when there is none.
qint64 Find(int datatag, const QString &name);
// Takes back a request to run that no server has taken yet; 1 when it was still waiting.
qint64 WithdrawRun(qint64 id);
// The rows changed: 1 when the job exists (a custom one, for delete).
qint64 SetEnabled(qint64 id, bool enabled);
qint64 DeleteCustom(qint64 id);
qint64 RequestRun(qint64 id);

struct RunState
{
    bool exists = false;
    bool idle = false; // the request taken and the run over
    QString result;
};
RunState State(qint64 id);

} // namespace JobScheduleStore
