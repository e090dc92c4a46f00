#pragma once

#include "data/Settings.h"
#include "messaging/MessageContent.h"
#include "messaging/MessageParts.h"
#include "messaging/RecipientListModel.h"
#include "messaging/SendBatcher.h"
#include "messaging/SendJournal.h"
#include "messaging/SendPacer.h"
#include "wecom/HttpTransport.h"
#include "wecom/MessageSend.h"
#include "wecom/WebSession.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>

#include <functional>
#include <memory>

class KeepAliveHttp;
class Prompt;
class ServerRecordQueue;

// The send options of the project view, one setting each.
struct SendOptions
{
    int pauseSeconds = 0; // 61
    bool autoResend = false; // 62
    int resendSeconds = 10; // 63
    bool safe = false; // 85
    bool split = false; // 86
    int splitLength = 400; // 87
    int maxLinkLength = 500; // 88
    int paceMs = 100; // 64: before a send; 2x between pictures or files, 5x between chunks
    bool duplicateCheck = false; // 65
    int duplicateInterval = 1800; // 66, seconds
    int seatLimit = 0; // 67: seats x 200 messages a day; 0 no check
    bool batch = true; // 68
};
SendOptions LoadSendOptions(const QSqlDatabase &db);
void StoreSendOptions(const QSqlDatabase &db, const SendOptions &options);

// What happens after a recipient failed: the run ends with a warning, the recipient is skipped and
// a countdown restarts the run, or (the command line) the run goes on with the others.
enum class FailurePolicy { Stop, Countdown, Continue };
// A run that would pass the day's quota: ask, refuse (the command line without --force), or go on.
enum class QuotaCheck { Ask, Refuse, Ignore };

struct SendJob
{
    int project = 0;
    MessageFields message;
    MessageTemplates templates; // the fields' texts (or the preview's snapshot)
    OperatingMode mode = OperatingMode::WeCom;
    SendOptions options;
    FailurePolicy policy = FailurePolicy::Stop;
    bool confirm = true; // ask "是否开始发送消息?"
    bool reportEnd = true; // the completion message
    QuotaCheck quota = QuotaCheck::Ask;
    int apiTimeoutMs = 15000; // a message call without an answer by then has an unknown outcome
    QString runBy; // who started it (the run's record); empty: the system user
    QString origin = QStringLiteral("window"); // "window" or "cli"
};

struct RunFailure
{
    int id = 0;
    QString name;
    QString userId;
    QString reason;
};

struct RunSummary
{
    int sent = 0;
    int failed = 0;
    int skipped = 0; // unchecked when the run started
    int unknown = 0; // the request left and no answer said what became of it: "结果未知"
    int notAttempted = 0; // checked but never tried: the run was stopped or ended by an error first
    QString error; // what ended the run early, if anything did
    QList<RunFailure> failures;
};

// The send engine: the project's current message to every checked pending recipient, one at a
// time from the top, on the event loop (no nested loops), through WeCom (modes 1 and 2) or the
// web session (mode 0). The project view and `corvane-cli send` are its front ends. It keeps the
// run's order only: the journal, the pacer and the batcher do the rest.
class SendEngine : public QObject
{
    Q_OBJECT
public:
    enum class State { Idle, Sending, Countdown };
    using Resolver = SendBatcher::Resolver;
    // Sends one text to the contact the key names; the callback gets what became of it.
    using WebSender = std::function<void(const QString &key, const QString &text,
                                         std::function<void(const WebSendResult &)>)>;

    SendEngine(const QSqlDatabase &db, RecipientListModel &pending, RecipientListModel &sent,
               QObject *parent = nullptr);
    ~SendEngine() override;

    // The directory the recipients are looked up in; hasDirectory false when none is loaded.
    void setResolver(Resolver resolver, bool hasDirectory);
    // The personal-WeChat session's send; none: mode 0 cannot send.
    void setWebSender(WebSender sender) { m_web = std::move(sender); }
    // Server mode writes each sent message to the server with this (default: the link's execute),
    // off the UI thread, from a queue in the local database.
    void setServerRecorder(std::function<void(const QString &sql)> recorder);
    ServerRecordQueue &serverRecords() { return *m_serverRecords; }

    // The checks in order, each warning through prompt; then the run starts. False when refused.
    bool start(const SendJob &job, Prompt &prompt, bool autoResendRun = false);
    // "取消" of the progress panel: a request in flight completes, a wait ends at once; then the
    // run ends and nothing more is sent. quiet: no box at its end (the program is closing).
    void stop(bool quiet = false);
    // "取消" of the countdown: no restart; the first pending item, when checked, shows as failed.
    void cancelCountdown();
    // The program is closing while a run goes on or counts down: asked first. Refused: it stays.
    // Stopping: nothing more is sent, the requests in flight are waited for and the run ends with
    // its record; close when finished is emitted. None: nothing to wait for.
    enum class CloseAnswer { None, Refused, Stopping };
    CloseAnswer stopForClose(Prompt &prompt);

    State state() const { return m_state; }
    bool isAutoResendRun() const { return m_autoResend; }
    const RunSummary &summary() const { return m_summary; }
    // "本次发送: 成功 N 位, 失败 M 位, 结果未知 K 位." of the runs ended so far: the user's run and
    // the countdown's restarts after it, as their rows say.
    QString countsText() const;
    int countdownLeft() const { return m_countdown; }
    // The record of the run going on, or of the last one.
    int runId() const { return m_runId; }
    // 45009/45033 answers this run waited out.
    int backoffs() const { return m_pacer.backoffs(); }

    static constexpr int kPerMemberPerMinute = SendPacer::kPerMemberPerMinute;
    static constexpr int kPerMemberPerHour = SendPacer::kPerMemberPerHour;

    // The history record of one recipient's copy (also used by the tests).
    static QString HistoryText(const MessageFields &m, const MessageTemplates &copy,
                               const QString &pictureAddress, const QString &coverMediaId,
                               const QStringList &sentPaths);
    // The news title as sent: "&" and "=" full-width, cut to 64 bytes when longer than 128.
    static QString NewsTitle(const QString &title);
    // The news body as sent: "&", "=", "|" full-width, each line break "|".
    static QString NewsBodyText(const QString &content);

signals:
    void stateChanged(SendEngine::State state);
    // "正在检查待发列表..." while the top of the list is looked at; "" when done.
    void processing(const QString &text);
    void recipientStarted(int id, const QString &name);
    void recipientFinished(int id, const QString &name, bool ok, const QString &result);
    void countdownTick(int seconds, const QString &reason);
    void finished();

private:
    struct Recipient;
    // What became of one call, or of a whole message; text is the posted body when delivered, else
    // the explanation.
    enum class Result { Delivered, Failed, Unknown };
    using Next = std::function<void(Result, const QString &text)>;
    using Answer = std::function<void(const HttpOutcome &)>;

    void setState(State s);
    // Ends the run's record with the counts of its rows, which the summary then shows.
    void closeRun();
    // direct: the last recipient waited on the network, so the next one may start in the same pass
    // of the event loop (a chain of refusals without a request always takes a pass each).
    void nextRecipient(bool pause, bool direct = false);
    void checkTop();
    void sendRecipient(const SendBatcher::Group &group);
    void sendPart();
    void partDone(Result result, const QString &text);
    void sendWebText(const QString &text, const Next &done);
    void sendMedia(const QString &path, const QString &kind, const Next &done);
    void sendRenderedPicture(const Next &done);
    void sendNews(const Next &done);
    void sendMpnews(const Next &done);
    void newsLink(const std::function<void(const QString &error)> &done);
    void postMessage(const QJsonObject &body, const QString &kind, const Next &done);
    void answerOf(const QJsonObject &message, const QString &kind, const QByteArray &bytes,
                  const QStringList &members, const Next &done, const HttpOutcome &out);
    void apiCall(const QString &path, const std::function<void(const QString &url, Answer)> &call,
                 Answer done, bool repeated = false);
    void uploadMedia(const QString &file, const QString &type,
                     std::function<void(const UploadAnswer &)> done);
    void pictureAddress(const QString &file, std::function<void(const UploadAnswer &)> done);
    void finishRecipient(Result result, const QString &text);
    void complete(const QList<RecipientItem> &sent, const QList<QPair<RecipientItem, QString>> &failed,
                  const QList<RecipientItem> &unknown, const QString &text, const QString &note);
    QStringList serverRecords(const QList<RecipientItem> &sent, const QString &body) const;
    void afterFailure(const QList<QPair<RecipientItem, QString>> &failed);
    void countdownStep();
    // Counts a call in flight until its answer (a stop waits for those, and ends waits at once).
    Answer tracked(Answer answer);
    void abortWait();
    void endRun();
    void fail(const QString &text);
    void after(int ms, std::function<void()> fn);
    // A wait that "取消" cuts short: the pause between recipients, a back-off, a per-member wait.
    void waitThen(int ms, std::function<void()> fn);
    void guarded(const std::function<void()> &fn);
    bool eligibleForBatch(const RecipientItem &item, const QString &partsKey);
    QString now() const;

    QSqlDatabase m_db;
    RecipientListModel &m_pending;
    RecipientListModel &m_sent;
    Resolver m_resolver;
    bool m_hasDirectory = false;
    WebSender m_web;
    std::unique_ptr<ServerRecordQueue> m_serverRecords;
    std::unique_ptr<KeepAliveHttp> m_http; // the message sends, over one kept connection
    std::unique_ptr<SendJournal> m_journal;
    SendPacer m_pacer;
    SendJob m_job;
    Prompt *m_prompt = nullptr;
    State m_state = State::Idle;
    bool m_autoResend = false;
    bool m_stopRequested = false;
    bool m_lastSucceeded = false;
    int m_requests = 0; // calls in flight: a stop waits for them
    bool m_waiting = false; // a pause, back-off or per-member wait that a stop ends at once
    int m_countdown = 0;
    QString m_countdownReason;
    RunSummary m_summary;
    // The user's run and the countdown's restarts after it: what the end of the last one reports.
    RunSummary m_chain;
    QSet<int> m_attempted;
    QHash<QString, QString> m_mediaCache; // file key + type -> media_id, for this run
    std::unique_ptr<Recipient> m_current;
    quint64 m_generation = 0; // callbacks of an ended run or an ended wait are ignored
    int m_runId = 0;
};

class ContactTreeModel;
// A recipient as the contact tree knows it: found by its stored id (or an unshared name), and
// eligible when active or following.
ResolvedTarget TargetFromTree(const ContactTreeModel &tree, const RecipientItem &item);
