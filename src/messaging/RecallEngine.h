#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

class KeepAliveHttp;
class Prompt;
struct HttpOutcome;

// What a recall reaches: a delivered message (a history row), or the parts delivered to a
// recipient whose message did not arrive whole (a line of the run's receipt).
struct RecallRow
{
    int historyId = 0;
    int outcomeId = 0; // the receipt line, when it is not a history row
    // One key for both kinds of row.
    int key() const { return historyId ? historyId : -outcomeId; }
    int runId = 0;
    QString name;
    QString userId;
    QString time;
    QStringList msgids;
    int state = 0; // 0 never recalled, 1 recalled, 2 a recall was refused
};

// What a recall will do: the rows it reaches (a batch call's msgid reaches every recipient of
// that call, so asking for one of them reaches them all), the distinct msgids to recall, and the
// rows refused before any call.
struct RecallPlan
{
    QList<RecallRow> rows; // to recall
    QStringList msgids; // distinct, in the order they were sent
    QList<QPair<RecallRow, QString>> refused; // with why: older than 24 hours, no msgid
    QList<RecallRow> alreadyRecalled;
    int asked = 0; // rows asked for (before the batches were added)
    int people() const;
    // Messages as their recipients got them: a part of a split message is one, and a batch's
    // message is one for each recipient of it.
    int messages() const;
};

// Counts are of messages as their recipients got them (see RecallPlan::messages).
struct RecallSummary
{
    int recalled = 0;
    int failed = 0; // not recalled: refused by WeCom, too old, or without a message id
    int alreadyRecalled = 0; // skipped: recalled before
    int calls = 0;
    bool stopped = false;
    QList<QPair<RecallRow, QString>> failures; // rows not recalled, with why
};

// Recalls delivered WeCom messages (message/recall), one msgid at a time on the event loop, with
// progress and stop like a send. Each answer is written to its history rows at once: "已撤回" or
// the reason it could not be; a second recall skips what is already recalled.
class RecallEngine : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWindowSeconds = 24 * 3600;
    // WeCom's answers that tell why a message cannot be recalled.
    static constexpr int kInvalidMsgid = 301091;
    static constexpr int kAlreadyRecalled = 301092;
    static constexpr int kExpired = 301093;

    explicit RecallEngine(const QSqlDatabase &db, QObject *parent = nullptr);
    ~RecallEngine() override;

    // Every delivered message of a run.
    static RecallPlan planRun(const QSqlDatabase &db, int runId);
    // The rows asked for, and the rows that share a msgid with them.
    static RecallPlan planRows(const QSqlDatabase &db, const QSet<int> &historyIds);
    // The question asked before a recall: how many messages and people.
    static QString confirmText(const RecallPlan &plan);
    // The reason shown for a refused recall answer.
    static QString reasonOf(int errcode, const QString &errmsg);

    // Refused (false, with a warning) while a send runs or when there is nothing to recall; asks
    // once when confirm is set. Rows refused by the plan are marked at once.
    bool start(const RecallPlan &plan, Prompt &prompt, bool confirm, bool sendRunning);
    // The call in flight completes; nothing more is recalled.
    void stop();
    bool isRunning() const { return m_running; }
    const RecallSummary &summary() const { return m_summary; }

signals:
    void runningChanged(bool running);
    void progress(int done, int total);
    void finished();

private:
    void next();
    void call(const QString &msgid, bool repeated);
    void answered(const QString &msgid, const HttpOutcome &out);
    void mark(const QList<RecallRow> &rows, int state, const QString &reason);
    // The counts of the rows the plan refused or found recalled before.
    void summarizePlan(const RecallPlan &plan);
    void finish();

    QSqlDatabase m_db;
    std::unique_ptr<KeepAliveHttp> m_http;
    RecallPlan m_plan;
    RecallSummary m_summary;
    QHash<int, int> m_partsLeft; // history row -> its msgids not recalled yet
    QSet<int> m_refusedRows;
    int m_next = 0;
    bool m_running = false;
    bool m_stop = false;
    quint64 m_generation = 0;
};
