#pragma once

#include "data/Settings.h"
#include "messaging/ProjectStore.h"

#include <QList>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class TfrmSendSMS;
}

// The project view: the hub the main window and other windows call into. It shows the current
// project's message and lists; the editor and the recipient lists fill it in.
class TfrmSendSMS : public QWidget
{
    Q_OBJECT
public:
    TfrmSendSMS(const QSqlDatabase &db, TSMSCONFIG &config, QWidget *parent = nullptr);
    ~TfrmSendSMS() override;

    // Loads the current message into its page.
    void ShowSMS();
    // Rebuilds the open-message menu and, through openMessagesChanged, the main window's.
    void ShowOpenSMS();
    // Reloads the current project's recipient lists.
    void GetSendSMSList();
    void OpenSMSOnClick(int messageId);
    // Empties the text field and both lists (a new project).
    void clearView();

    OperatingMode mode() const;
    // Stores the mode (setting 71) and tells the main window.
    void setMode(OperatingMode mode);
    int currentPage() const;
    int imageType() const { return m_imageType; }
    int waitingCount() const { return m_waiting; }
    QList<MessageEntry> openMessages() const { return m_messages; }

signals:
    void openMessagesChanged(const QList<MessageEntry> &messages, int currentId);
    void modeChanged(OperatingMode mode);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmSendSMS> ui;
    QSqlDatabase m_db;
    TSMSCONFIG &m_config;
    ProjectStore m_store;
    QList<MessageEntry> m_messages;
    QTimer m_startTimer;
    int m_imageType = 0;
    int m_waiting = 0;
    bool m_shown = false;
};
