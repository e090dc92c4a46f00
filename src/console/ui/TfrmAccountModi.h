/*
 * Declares the dialog for one connection. It edits its own copy of the account and saves through a
 * reference to the caller's ServerAccounts, which must outlive the dialog.
 */
#pragma once

#include "console/ServerAccounts.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// "新建连接" / "修改连接": one connection's fields.
class TfrmAccountModi : public QDialog
{
    Q_OBJECT
public:
    TfrmAccountModi(ServerAccounts &accounts, const ServerAccount &account, QWidget *parent = nullptr);
    void _OKClick();
    // Holds the saved uniqid only once _OKClick has saved the copy.
    qint64 savedUniqid() const { return m_account.uniqid; }

private:
    ServerAccounts &m_accounts;
    ServerAccount m_account;
    QLineEdit *_name;
    QLineEdit *_addr;
    QLineEdit *_UserName;
    QCheckBox *_issavepwd;
    QCheckBox *m_plain;
};
