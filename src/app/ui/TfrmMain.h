#pragma once

#include "app/MainWindowLogic.h"
#include "app/NavigationTree.h"
#include "app/StartupLogic.h"
#include "app/ui/MainCommands.h"
#include "data/AppPaths.h"
#include "data/Settings.h"
#include "messaging/ProjectSession.h"
#include "messaging/ui/TfrmSendSMS.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace Ui {
class TfrmMain;
}
class QLabel;
class ScrollingLabel;
class QMenu;
class QAction;
class QToolBar;
class QMdiSubWindow;
class QSystemTrayIcon;
class QTreeWidgetItem;
class NavigationTreeWidget;
class TADOMain;
class TfrmLogin;
class TfrmPassword;

class TfrmSysConfig;
class FirstStartPanel;
class TfrmTolvConfig;
class ServiceControl;
class TfrmHistory;
class TfrmExcelGuide_SMS;
class TfrmExcelGuide_SMS_Pay;
class TfrmExcelGuideCustom;
class TfrmAttachmentGuide;
struct GuideHooks;
class TfrmBlessing;
class TfrmAddressBook;
class TfrmWXContacts;
class TfrmWXDataCentre;
class TfrmWXMessages;
class ContactTreePanel;
class TfrmWXContactsLocal;
class StartupPassword;
class UnsavedMessage;

// The frame users live in: toolbar, menus, the navigation tree, the MDI area with the project
// view, the status bar and the tray icon. Its first show and one-shot delays run the deferred
// start-up steps; its close runs the close sequence. The current project lives in the
// ProjectSession; this window only shows it.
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

    ProjectSession &session() { return *m_session; }
    ContactTreePanel *contactTree() const { return m_contacts; }
    const TSMSCONFIG &smsConfig() const { return m_session->config(); }
    TfrmSendSMS *sendSMS() const { return m_sendSMS; }
    NavigationTreeWidget *tree() const;
    QMenu *projectPopupMenu() const { return _PopupMenuProject_SMS; }
    QMenu *projectSubMenu() const { return _NPopupMenuProject_SMS; }
    QMenu *openMessageMenu() const { return m_openMessageMenu; }
    // Every action of the menus, the tool bar and the tray menu, by objectName.
    QAction *action(const QString &objectName) const { return m_actions.value(objectName); }
    // Caption suffix of the current server login, for the server windows.
    QString serverCaptionSuffix() const { return m_serverCaptionSuffix; }

    void ReloadInterFace_SMS();
    void ReloadInterFace_SELF(int index, const QList<MenuRow> &rows);
    // The corporate-server login: the dialog (or, when connected, the question to log out).
    void openServerLogin();
    void LoginCorpSuccess();
    void LoginCorpDisconect();
    void openConnectionManager();
    // The server's service manager, when a server program is installed: made on first use and kept.
    void openServerConfigManager();
    int GetTreeIndex() const;
    void OpenProject_SMSOnClick(int projectId);
    void OnMenuProcess(int code, const QString &caption);
    // Shows the project view (again, if the user closed it) and brings it to the front.
    void showProjectView();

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
    // The help, web site, feedback and upgrade commands show only while their setting is filled in.
    void applyAddressCommands();
    void AttachmentGuideClick();
    // "设置备注(&E)...": the selected personal WeChat contact's remark name.
    void NEditMemoClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    GuideHooks guideHooks(); // what the guides need of this window
    void startInServerMode();
    void FormShow();
    void StartupTimerTimer();
    void TipsTimerTimer();
    void _TreeViewSMSChange(QTreeWidgetItem *node);
    void _TreeViewSMSEdited(QTreeWidgetItem *node);
    void _TreeViewSMSDblClick(QTreeWidgetItem *node);
    void modeChanged(OperatingMode mode);
    void projectsChanged();
    void currentProjectChanged();
    void messagesChanged();
    // While a message is written the project commands and the navigation wait.
    void messageEditingChanged(bool editing);
    void reloadContacts(bool reload, bool corpChanged);
    void updateFirstStartPanel();

    void buildStatusBar();
    void buildCommands();
    void runCommand(const MainCommandRow &row);
    void buildTray();
    void openAddress(int settingNo, const QString &what);
    void showAbout();

    std::unique_ptr<Ui::TfrmMain> ui;
    TADOMain &m_data;
    AppPaths m_paths;
    StartupLogic m_logic;
    MainWindowLogic m_windowLogic;
    std::unique_ptr<ProjectSession> m_session;
    std::unique_ptr<StartupPassword> m_password;
    TfrmLogin *m_loginDialog = nullptr;
    TfrmPassword *m_passwordDialog = nullptr;
    TfrmSysConfig *m_sysConfig = nullptr;
    TfrmHistory *m_history = nullptr;
    TfrmExcelGuide_SMS *m_excelGuide = nullptr;
    TfrmExcelGuide_SMS_Pay *m_payslipGuide = nullptr;
    TfrmExcelGuideCustom *m_customGuide = nullptr;
    TfrmAttachmentGuide *m_attachmentGuide = nullptr;
    TfrmBlessing *m_blessing = nullptr;
    TfrmAddressBook *m_addressBook = nullptr;
    TfrmWXContactsLocal *m_contactsLocal = nullptr;
    ContactTreePanel *m_contacts = nullptr;
    TfrmWXContacts *m_contactsServer = nullptr;
    TfrmWXDataCentre *m_dataCentre = nullptr;
    TfrmWXMessages *m_messages = nullptr;
    std::unique_ptr<ServiceControl> m_serviceControl;
    TfrmTolvConfig *m_tolvConfig = nullptr;
    // Owned by its sub-window, which hides on close and lives as long as this window.
    QPointer<TfrmSendSMS> m_sendSMS;
    QPointer<QMdiSubWindow> m_sendSMSWindow;
    UnsavedMessage *m_unsaved = nullptr;
    std::unique_ptr<UnsavedMessage> m_editorUnsaved;

    QToolBar *_MainMenuBarSMS = nullptr;
    QMenu *_PopupMenuProject_SMS = nullptr;
    QMenu *_NPopupMenuProject_SMS = nullptr;
    QMenu *m_openMessageMenu = nullptr;
    QMenu *m_adminMenu = nullptr;
    QMenu *m_trayMenu = nullptr;
    QHash<QString, QAction *> m_actions;
    QList<QPair<CommandGroup, QAction *>> m_groups;
    QSystemTrayIcon *RzTrayIcon = nullptr;

    QLabel *m_notice = nullptr;
    QLabel *_VersionStatus = nullptr;
    ScrollingLabel *_Status_TBATips = nullptr;
    QLabel *_StatusTipMessageText = nullptr;

    QString m_version;
    QString m_normalCaption;
    QString m_serverCaption;
    QString m_serverCaptionSuffix;
    bool m_serverMode = false;
    bool m_shown = false;
    FirstStartPanel *m_firstStart = nullptr;
    bool m_firstStartShown = false;
    bool m_closingAfterRun = false; // a close stopped the send; the window closes when it has ended
};
