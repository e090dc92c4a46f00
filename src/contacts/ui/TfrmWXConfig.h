#pragma once

#include "wecom/WxConfigLogic.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The WeCom application configuration: CorpID, Secret, the token fetch and the application list,
// locally or (in server mode) on the corporate server.
class TfrmWXConfig : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWXConfig(QWidget *parent = nullptr);
    ~TfrmWXConfig() override;

    void _GetAccessTokenClick();
    void _DelAgentClick();
    void _AddAgentClick();
    void reloadFollowUsers();
    // The user picks the application messages are sent with from the fetched list.
    void agentChosen(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    QWidget *buildCustomerPage();
    void fillFromCurrent();
    void buildList(const QString &corpId, const QString &agentId);
    void rowSelected(QTreeWidgetItem *item);
    void fillAgentChoice();
    void setControlsEnabled(bool enabled);
    void refetchFollowUsers();

    WxConfigLogic m_logic;
    QTabWidget *m_pages;
    QTreeWidget *_RzListView;
    QPushButton *_AddAgent;
    QPushButton *_DelAgent;
    QComboBox *m_agentChoice;
    QLineEdit *_agentid;
    QLineEdit *_agentname;
    QLineEdit *_corpid;
    QLineEdit *_corpsecret;
    QPlainTextEdit *_access_token;
    QPushButton *_GetAccessToken;
    QLabel *panel_expires;
    QPushButton *_Cancel;
    QCheckBox *m_customerContact;
    QListWidget *m_available;
    QListWidget *m_chosen;
    QLabel *m_availableLabel;
    QLabel *m_chosenLabel;
    QLineEdit *m_find;
    int m_findRow = -1;
};
