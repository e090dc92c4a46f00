/*
 * Declares the connection manager dialog, which owns its ServerAccounts and shows the accounts in
 * a list with a count line.
 */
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
