#pragma once

#include "console/ServerAccounts.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

// "连接管理": the saved server connections.
class TfrmAccountAdmin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAccountAdmin(QWidget *parent = nullptr);
    void refresh();
    void newConnection();
    void editConnection();
    void deleteConnections();

private:
    ServerAccounts m_accounts;
    QTreeWidget *m_list;
    QLabel *m_status;
};

// "新建连接" / "修改连接": one connection's fields.
class TfrmAccountModi : public QDialog
{
    Q_OBJECT
public:
    TfrmAccountModi(ServerAccounts &accounts, const ServerAccount &account, QWidget *parent = nullptr);
    void _OKClick();
    qint64 savedUniqid() const { return m_account.uniqid; }

private:
    ServerAccounts &m_accounts;
    ServerAccount m_account;
    class QLineEdit *_name;
    class QLineEdit *_addr;
    class QLineEdit *_UserName;
    class QCheckBox *_issavepwd;
};
