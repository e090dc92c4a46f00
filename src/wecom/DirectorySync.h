#pragma once

#include "wecom/ApiAnswer.h"
#include "wecom/Directory.h"

#include <QFutureWatcher>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>

#include <memory>

// Where a server-side synchronisation writes: one statement at a time on the corporate server,
// called from pool threads (each call on a connection of its own). Errors are thrown.
// ServerDirectoryStore (console/) sends them through the link.
class DirectoryServerStore
{
public:
    virtual ~DirectoryServerStore() = default;
    virtual void exec(const QString &sql) = 0;
};

// What a synchronisation ended with.
struct SyncResult
{
    bool complete = false; // every answer arrived and everything was written
    int departments = 0; // written
    int members = 0; // written
    QStringList failures; // one line per failed request: "1001.<department id>.<explanation>"
    QString error; // the reason the run stopped early (department list, token), or ""
};

// One synchronisation of the directory of the current application (CurrentCorp()), on the event
// loop: the department list, then one user/list request per department, each renewing the token
// once on 40014/42001. Locally nothing is written until every answer arrived, then everything in
// one transaction; on the server each answer is merged as it arrives and rows the run did not see
// are marked deleted only after a complete run.
class DirectorySync : public QObject
{
    Q_OBJECT
public:
    enum class Side { Local, Server };
    // Side::Local writes the local database; a server run needs the store it writes through.
    explicit DirectorySync(Side side, QObject *parent = nullptr);
    explicit DirectorySync(std::shared_ptr<DirectoryServerStore> server, QObject *parent = nullptr);
    ~DirectorySync() override;

    void setRequestPause(int ms) { m_pauseMs = ms; } // between the starts of member requests
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // What all answers of one run may hold together; a run past it stops and writes nothing more.
    void setTotalLimit(qint64 bytes) { m_totalLimit = bytes; }
    static constexpr qint64 DefaultTotalLimit = 64 * 1024 * 1024;
    static QString TooLargeText(qint64 bytes);
    void start();
    bool running() const { return m_running; }
    const SyncResult &result() const { return m_result; }

signals:
    void busyText(const QString &text);
    // One member answer handled (ok or not); done of total.
    void departmentDone(int done, int total, qint64 departmentId, bool ok, const QString &error);
    void debugText(const QString &text); // answers that are not errors, masked
    void finished(const SyncResult &result);

private:
    void requestDepartments(bool retried);
    void departmentsAnswered(const ApiAnswer &answer, const QString &tokenUsed, bool retried);
    void afterDepartmentsMerged();
    void requestMembers(int index, bool retried);
    void membersAnswered(int index, const ApiAnswer &answer, const QString &tokenUsed, bool retried);
    void memberDone(int index, bool ok, const QString &error, int count);
    void maybeFinish();
    void fail(const QString &error);
    void finish();
    void get(const QString &path, std::function<void(const ApiAnswer &answer, const QString &token)> done);
    // Counts an answer against the run's total; false (and the run stopped) past it.
    bool withinTotal(const ApiAnswer &answer);
    void runOnServer(const QString &sql, std::function<void(const QString &error)> done);

    Side m_side;
    std::shared_ptr<DirectoryServerStore> m_server;
    int m_pauseMs = 100;
    int m_timeoutMs = 15000;
    qint64 m_totalLimit = DefaultTotalLimit;
    qint64 m_totalBytes = 0;
    bool m_running = false;
    QString m_corpId;
    QString m_run;
    QNetworkAccessManager m_manager;
    QList<WxDepartment> m_departments;
    QList<WxMember> m_members; // local: every member once, in the order first seen
    QHash<QString, int> m_memberIndex;
    int m_answered = 0;
    int m_merging = 0;
    int m_serverMembers = 0;
    SyncResult m_result;
};
