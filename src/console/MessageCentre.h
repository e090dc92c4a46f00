#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

// One conversation of the chat list: the newest message a member wrote to an application.
struct ChatRow
{
    QString userId;
    QString msgType;
    QString content;
    QString agentId;
    qint64 createTime = 0;
};

// One message of an open conversation.
struct ChatEntry
{
    qint64 id = 0; // the row's key: newer rows have larger keys
    QString msgType;
    QString content;
    QString from;
    QString to;
    qint64 createTime = 0;
};

// The message centre's reads and writes of wx_messages on the corporate server, for the current
// corporation. Plain values in and out, so a worker may run them and hand rows to the window.
class MessageCentre
{
    Q_DECLARE_TR_FUNCTIONS(MessageCentre)
public:
    static constexpr int kChatPageSize = 15;
    static constexpr int kUserMessage = 9810;
    static constexpr int kAppMessage = 9820;

    // "[图片]" and the like; a text shows its content, an unknown kind nothing.
    static QString displayText(const QString &msgType, const QString &content);
    static bool isAutomatic(const QString &msgType) { return msgType.contains(QLatin1String("-auto")); }

    // Conversations of the last `days` days; nullopt when the server answered without a result set.
    static std::optional<qint64> countChats(int days);
    // Page `page` (from 1) of the conversations, newest first.
    static std::optional<QList<ChatRow>> chats(int days, int page, int pageSize = kChatPageSize);
    // The messages with one member through one application whose key is above afterId (0: all),
    // oldest first, automatic ones left out; *newestId becomes the largest key seen (hidden ones too).
    // nullopt when the server answered without a result set.
    static std::optional<QList<ChatEntry>> conversation(const QString &userId, const QString &agentId,
                                                        qint64 afterId, qint64 *newestId = nullptr);
    // Stores a reply the application sent as an application message stamped by the server's clock;
    // body is the JSON that was posted. False, with the reason, when the server did not confirm it.
    static bool storeSent(const QString &userId, const QString &agentId, const QString &kind,
                          const QString &content, const QString &body, QString *error);
};
