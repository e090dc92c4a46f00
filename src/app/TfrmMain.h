/*
 * Declares the main window, whose methods are spread over three source files, and the state those
 * files share: the database-backed helpers, the dialogs created on demand, the menus and action
 * lists that mode changes toggle, the status-bar labels and the two start-up timers.
 */
#pragma once

#include "app/NavigationTree.h"
#include "app/StartupLogic.h"
#include "data/AppPaths.h"
#include "data/Settings.h"
#include "messaging/ProjectStore.h"
#include "messaging/TSMSCONFIG.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

namespace Ui {
class TfrmMain;
}
class QLabel;
class ScrollingLabel;
class QMenu;
class QAction;
class QToolBar;
class QSystemTrayIcon;
class QTreeWidgetItem;
class NavigationTreeWidget;
class TADOMain;
class TfrmLogin;
class TfrmPassword;
class TfrmSendSMS;
class TfrmSysConfig;
class StartupPassword;
class UnsavedMessage;

// The frame users live in: toolbar, menus, the navigation tree, the MDI area with the project
// view, the status bar and the tray icon. Its first show and one-shot timers run the deferred
// start-up steps; its close runs the close sequence.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    TfrmMain(TADOMain &data, const AppPaths &paths, QWidget *parent = nullptr);
    ~TfrmMain() override;

    QString version() const { return m_version; }
    // Returns the value cached by FormShow and modeChanged, whereas StartupLogic::serverMode
    // queries the database on every call.
    bool serverMode() const { return m_serverMode; }
    QString normalCaption() const { return m_normalCaption; }
    QString serverCaption() const { return m_serverCaption; }
    // The pointer is not owned. Null is allowed and makes closing skip the unsaved-message
    // question; a non-null object must stay alive while it is set, because closeEvent uses it.
    void setUnsavedMessage(UnsavedMessage *unsaved) { m_unsaved = unsaved; }

    TSMSCONFIG &smsConfig() { return m_config; }
    TfrmSendSMS *sendSMS() const { return m_sendSMS; }
    NavigationTreeWidget *tree() const;
    QMenu *projectPopupMenu() const { return _PopupMenuProject_SMS; }
    QMenu *projectSubMenu() const { return _NPopupMenuProject_SMS; }
    QMenu *openMessageMenu() const { return m_openMessageMenu; }
    // Caption suffix of the current server login, for the server windows.
    QString serverCaptionSuffix() const { return m_serverCaptionSuffix; }

    void ReloadInterFace_SMS();
    void ReloadInterFace_SELF(int index, const QList<MenuRow> &rows);
    int GetTreeIndex() const;
    void LoadSMSConfig();
    void InitProject_SMS();
    void OpenProject_SMSOnClick(int projectId);
    void OnMenuProcess(int code, const QString &caption);

signals:
    // The close sequence ended, or the start-up password was cancelled: the program must end.
    void terminateRequested();
    // Corporate-server mode: the server login runs instead of the start-up password.
    void serverLoginRequested();

public slots:
    void SetPasswordClick();
    void _NewProject_SMSClick();
    void _DeleteProject_SMSClick();
    void ClearPictureCacheClick();
    void HideToTrayClick();
    void RestoreFromTray();
    void UpgradeClick();
    void AttachmentGuideClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void FormShow();
    void StartupTimerTimer();
    void TipsTimerTimer();
    void _TreeViewSMSChange(QTreeWidgetItem *node);
    void _TreeViewSMSEdited(QTreeWidgetItem *node);
    void _TreeViewSMSDblClick(QTreeWidgetItem *node);
    void modeChanged(OperatingMode mode);
    void openMessagesChanged(const QList<MessageEntry> &messages, int currentId);

private:
    void buildStatusBar();
    void buildMenus();
    void buildToolBar();
    void buildTray();
    void fillProjectMenus(const QList<ProjectEntry> &projects);
    void checkProjectItems(int projectId);
    void openAddress(int settingNo, const QString &what);
    void showAbout();
    QString setting(int nm) const;

    std::unique_ptr<Ui::TfrmMain> ui;
    // Held as a reference, so the TADOMain given to the constructor must outlive the window.
    TADOMain &m_data;
    AppPaths m_paths;
    // Built on the same connection as m_store and m_password, so all three work on one database.
    StartupLogic m_logic;
    // Declared before m_store, which is built from it in the constructor. Members are constructed
    // in declaration order, so moving this below m_store would hand the store an object not yet
    // constructed.
    TSMSCONFIG m_config;
    std::unique_ptr<ProjectStore> m_store;
    std::unique_ptr<StartupPassword> m_password;
    // These dialogs are created on first use with the window as parent and are reused afterwards.
    TfrmLogin *m_loginDialog = nullptr;
    TfrmPassword *m_passwordDialog = nullptr;
    TfrmSysConfig *m_sysConfig = nullptr;
    // Null until FormShow creates it; the slots that use it outside FormShow check for null first.
    TfrmSendSMS *m_sendSMS = nullptr;
    UnsavedMessage *m_unsaved = nullptr;

    QToolBar *_MainMenuBarSMS = nullptr;
    QMenu *_PopupMenuProject_SMS = nullptr;
    QMenu *_NPopupMenuProject_SMS = nullptr;
    QMenu *m_openMessageMenu = nullptr;
    QMenu *m_adminMenu = nullptr;
    QAction *m_adminMenuAction = nullptr;
    // Actions collected so modeChanged can show or hide them together: contact commands only in
    // WeCom mode, password commands only outside corporate-server mode.
    QList<QAction *> m_wxContactsCommands;
    QList<QAction *> m_passwordCommands;
    QList<QAction *> m_projectCommands;
    QAction *m_newNews = nullptr;
    QAction *m_newImage = nullptr;
    QSystemTrayIcon *RzTrayIcon = nullptr;

    QLabel *m_notice = nullptr;
    QLabel *_VersionStatus = nullptr;
    ScrollingLabel *_Status_TBATips = nullptr;
    QLabel *_StatusTipMessageText = nullptr;

    QTimer m_startupTimer;
    QTimer m_tipsTimer;
    QString m_version;
    QString m_normalCaption;
    QString m_serverCaption;
    QString m_serverCaptionSuffix;
    bool m_serverMode = false;
    bool m_shown = false;
};
