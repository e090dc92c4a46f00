#pragma once

#include "app/StartupLogic.h"
#include "data/AppPaths.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

namespace Ui {
class TfrmMain;
}
class QLabel;
class TADOMain;
class TfrmLogin;
class TfrmPassword;
class StartupPassword;
class UnsavedMessage;

// The frame users live in: an MDI area and the status bar. Its first show and its one-shot
// timers run the deferred start-up steps; its close runs the close sequence.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    TfrmMain(TADOMain &data, const AppPaths &paths, QWidget *parent = nullptr);
    ~TfrmMain() override;

    QString version() const { return m_version; }
    bool serverMode() const { return m_serverMode; }
    QString normalCaption() const { return m_normalCaption; }
    QString serverCaption() const { return m_serverCaption; }
    void setUnsavedMessage(UnsavedMessage *unsaved) { m_unsaved = unsaved; }

signals:
    // The close sequence ended, or the start-up password was cancelled: the program must end.
    void terminateRequested();
    // Corporate-server mode: the server login runs instead of the start-up password.
    void serverLoginRequested();

public slots:
    void SetPasswordClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void FormShow();
    void StartupTimerTimer();
    void TipsTimerTimer();

private:
    void buildStatusBar();

    std::unique_ptr<Ui::TfrmMain> ui;
    TADOMain &m_data;
    AppPaths m_paths;
    StartupLogic m_logic;
    std::unique_ptr<StartupPassword> m_password;
    TfrmLogin *m_loginDialog = nullptr;
    TfrmPassword *m_passwordDialog = nullptr;
    UnsavedMessage *m_unsaved = nullptr;

    QLabel *m_notice = nullptr;
    QLabel *_VersionStatus = nullptr;
    QLabel *_Status_TBATips = nullptr;
    QLabel *_StatusTipMessageText = nullptr;

    QTimer m_startupTimer;
    QTimer m_tipsTimer;
    QString m_version;
    QString m_normalCaption;
    QString m_serverCaption;
    bool m_serverMode = false;
    bool m_shown = false;
};
