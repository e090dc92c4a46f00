#pragma once

#include "console/MessageCentre.h"
#include "console/ReplySender.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QTextEdit;
class QTimer;
class QTreeWidget;
class MessageLogWindow;

// "企业微信-消息中心": the conversations members had with the applications, one open conversation
// answered with a text, a picture or a file, and the log of every message on the console grid.
// Server work runs on worker threads that hand back rows by value; only this thread touches widgets.
class TfrmWXMessages : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWXMessages(QWidget *parent);

    void refreshChats(); // count the conversations and load page 1
    void openConversation(const QString &userId, const QString &agentId);
    void closeConversation();
    void pollConversation(); // newer messages of the open conversation
    void sendText();
    void sendFile(const QString &kind, const QString &path); // "image" or "file"
    void nextPage();
    void previousPage();

    QTreeWidget *chatList() const { return _ListViewChat; }
    QTextEdit *history() const { return _ChatHistory; }
    QPlainTextEdit *input() const { return _ChatMessage; }
    QTabWidget *pages() const { return m_pages; }
    MessageLogWindow *logPage() const { return m_log; }
    // Ctrl+Alt+I: the debug memos of both pages, where the workers' answers are written.
    void setDebugVisible(bool visible);
    bool isDebugVisible() const;
    QString chatStatus() const { return m_chatStatus; }
    bool isLoading() const { return m_loading; }
    static constexpr int kPollMs = 6000;

signals:
    void conversationLoaded();
    void chatsLoaded();
    void replyFinished(bool sent);

protected:
    void showEvent(QShowEvent *event) override;
    // Not while the log page's busy panel shows.
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildChatPage(QWidget *page);
    // The window's menu and tool bar; the log page's own are folded into them.
    void buildCommands(QVBoxLayout *layout);
    void refreshCurrentPage();
    void loadChatPage();
    void appendEntries(const QList<ChatEntry> &entries);
    void finishReply(const QString &kind, const ReplyOutcome &outcome);
    int days() const;
    void debug(const QString &line);
    QString logStatus() const;

    QTabWidget *m_pages;
    QComboBox *cmbChatDays;
    QTreeWidget *_ListViewChat;
    QLabel *lblChat_Header;
    QLabel *lblChat_Header_Nick;
    QLabel *lblChat_Header_Agent;
    QLabel *_ChatHistoryLoading;
    QTextEdit *_ChatHistory;
    QPlainTextEdit *_ChatMessage;
    QPushButton *m_send;
    QLabel *m_status;
    QTimer *_TimerChatRefresh;
    MessageLogWindow *m_log;
    QPlainTextEdit *_debug;

    QHash<QString, QString> m_names; // member id -> name
    QHash<QString, QString> m_agents; // agent id -> "id.name"
    int m_page = 1;
    int m_pageCount = 0;
    qint64 m_records = 0;
    QString m_chatStatus;
    QString m_userId;
    QString m_agentId;
    qint64 m_mark = 0; // the key of the newest message shown
    bool m_loading = false;
    int m_generation = 0; // answers of a conversation closed since are dropped
};
