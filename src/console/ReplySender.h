#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QObject;

// What became of one answer of the message centre.
struct ReplyOutcome
{
    enum class State { Failed, Sent, SentNotStored };
    State state = State::Failed;
    QString text; // the failure's explanation, or why the sent reply was not stored
    bool sent() const { return state != State::Failed; }
};

// Answers a member from the message centre: a text, or a picture or file uploaded first (once),
// through the token service; a sent reply is stored as an application message with its JSON.
class ReplySender
{
    Q_DECLARE_TR_FUNCTIONS(ReplySender)
public:
    // kind "text" (content is the text) or "image"/"file" (content is the file's path). done runs on
    // the event loop of context's thread, unless context is gone first.
    static void send(const QString &agentId, const QString &userId, const QString &kind,
                     const QString &content, QObject *context,
                     std::function<void(const ReplyOutcome &)> done);
    // The prefix of a failed kind's warning: "发送文本消息失败." and the like.
    static QString failureTitle(const QString &kind);
};
