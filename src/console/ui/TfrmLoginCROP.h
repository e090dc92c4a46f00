#pragma once

#include "console/ServerAccounts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "连接企业自建服务器": pick a connection, log in; the dialog is accepted only after a login.
class TfrmLoginCROP : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLoginCROP(QWidget *parent = nullptr);
    void _ConnectClick();
    void selectConnection(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    ServerAccounts m_accounts;
    QList<ServerAccount> m_rows;
    ServerAccount m_current;
    bool m_usingSaved = false; // the box still shows the saved login's placeholder

    QComboBox *_cmbServer;
    QLineEdit *_username;
    QLineEdit *_Password;
    QCheckBox *_issavepwd;
    QPushButton *_Connect;
    QLabel *_Panel;
};
