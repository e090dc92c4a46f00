#pragma once

#include "console/TolvConfigLogic.h"

#include <QDialog>

class QAction;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTreeWidget;
class TfrmConfig;

// "服务器配置管理器": the server's unit, its state, and the commands its state allows.
class TfrmTolvConfig : public QDialog
{
    Q_OBJECT
public:
    TfrmTolvConfig(ServiceControl &control, const ServerInstallation &installation,
                   QWidget *parent = nullptr);

    TolvConfigLogic &logic() { return m_logic; }
    QAction *action(const QString &name) const;
    QTreeWidget *list() const { return _ListView; }
    QMenu *popup() const { return m_popup; }
    TfrmConfig *configDialog() const { return m_config; }
    QString statusText() const;
    QPlainTextEdit *failureText() const { return m_failure; }

    // Refreshes the states and sets which commands are enabled.
    void updateCommands();
    void ConfigClick();
    void OpenLogClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int selectedRow() const;
    void showStates();
    QAction *addAction(const QString &name, const QString &text);

    TolvConfigLogic m_logic;
    QTreeWidget *_ListView;
    QStatusBar *m_status;
    QPlainTextEdit *m_failure;
    QMenu *m_popup;
    QList<QAction *> m_actions;
    // The main menu's copies of the commands a state decides.
    QList<QAction *> m_menuCopies;
    TfrmConfig *m_config = nullptr;
};
