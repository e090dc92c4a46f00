#pragma once

#include "data/Settings.h"
#include "messaging/MessageContent.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmSendSMS;
}
class ContactTreeModel;
class MessageEditor;
class SendEngine;
class WebSession;
class WeChatLoginPage;
class RecallEngine;
class ProjectSession;
class QMenu;
class RecipientListController;
class MessageEditorPane;

// The project view: the recipient lists and send controls on the left, the message editor on the
// right. The editor's states and storage live in MessageEditor; its pages and bars are the
// MessageEditorPane's.
class TfrmSendSMS : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSendSMS(ProjectSession &session, QWidget *parent = nullptr);
    ~TfrmSendSMS() override;

    // Loads the current message into its page.
    void ShowSMS();
    // Reloads the current project's recipient lists.
    void GetSendSMSList();

    int currentPage() const;
    RecipientListController *recipientLists() const { return m_lists; }
    MessageEditor &editor() const { return *m_editor; }
    // The login button: its meaning follows the operating mode.
    void loginClick();
    // Connected to the corporate server: the mode is fixed and the button logs out.
    void setServerConnected(bool connected);

    // The editor's commands, also reached from the main window's "消息" drop-down.
    void NewSMSClick(int kind);
    void EditSMSClick();
    void CancelClick();
    void DeleteSMSClick();
    void RzToolButton_ClearClick();
    void PrevClick();
    void CancelPrev();

    // The keyword commands: insert at the caret of the recorded field, never through the clipboard.
    void RzToolButton10Click();
    void RzToolButton9Click();
    void _CustomKeywordClick();

    // The send controls: the start command, its options and the two panels over the pending list.
    void StartClick();
    void _BreakClick();
    void _Break1Click();
    // "撤回上次发送": the project's last run, after one question; pressed again while it runs, stops.
    void RecallLastClick();
    SendEngine &engine() const { return *m_engine; }
    // The personal WeChat session (mode 0) and its page "登录微信".
    WebSession &webSession() const { return *m_web; }
    void showLoginPage(bool on);
    // The member tree recipients are looked up in.
    void setContactTree(ContactTreeModel *tree) { m_tree = tree; }

    // The page's fields as they would be saved (exposed for the guides and the tests).
    MessageFields pageFields() const;
    // Fills the page of a kind from fields (the guides fill the editor this way before saving).
    void showFields(const MessageFields &fields);

signals:
    void serverLoginClicked();
    // The main window follows the editing state (its project commands and navigation).
    void editingChanged(bool editing);
    // After the WeCom configuration changed: reload the contact tree, or only empty it.
    void contactsReloadRequested(bool reload, bool corpChanged);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct SendControls;
    void buildSendControls();
    void buildWebSession();
    void reloginAfterRun();
    void placePanels();
    void showOptions();
    void storeOptions();
    void engineStateChanged();
    void buildEditor();
    void showCounts();
    void showMode();
    void modeActivated(int index);
    void rebuildOpenMenu();
    void editingStateChanged(bool editing);

    std::unique_ptr<Ui::TfrmSendSMS> ui;
    MessageEditorPane *m_pane = nullptr;
    std::unique_ptr<SendControls> m_sendUi;
    SendEngine *m_engine = nullptr;
    RecallEngine *m_recall = nullptr;
    ContactTreeModel *m_tree = nullptr;
    ProjectSession &m_session;
    MessageEditor *m_editor = nullptr;
    bool m_shown = false;
    bool m_serverConnected = false;
    RecipientListController *m_lists = nullptr;
    QMenu *_PopupMenuOpen_SMS = nullptr;
    WebSession *m_web = nullptr;
    WeChatLoginPage *m_loginPage = nullptr;
    bool m_reloginAfterRun = false; // the session ended: a new login once the run is over
};
