#pragma once

#include "data/Settings.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmSendSMS;
}
class ProjectSession;
class RecipientListController;

// The project view: shows the session's current message and recipient lists; the editor and the
// recipient commands fill it in. What it shows comes from the session's signals.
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
    // The login button: its meaning follows the operating mode.
    void loginClick();
    // Connected to the corporate server: the mode is fixed and the button logs out.
    void setServerConnected(bool connected);

signals:
    void serverLoginClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCounts();
    void showMode();

    std::unique_ptr<Ui::TfrmSendSMS> ui;
    ProjectSession &m_session;
    bool m_shown = false;
    bool m_serverConnected = false;
    RecipientListController *m_lists = nullptr;
};
