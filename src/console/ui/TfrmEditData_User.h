#pragma once

#include "console/UserEdit.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// One console user: id, name, password and its confirmation (placeholders until edited), enabled.
// Saving goes through the server's commands; functions are granted in the privilege window.
class TfrmEditData_User : public QDialog
{
    Q_OBJECT
public:
    TfrmEditData_User(qint64 uniqid, QWidget *parent);
    // Saves; false (after the message) when the server refused or a field is missing.
    bool save();
    bool saved() const { return m_saved; }
    QString userId() const { return m_edit.userId; }

private:
    UserEdit m_edit;
    bool m_saved = false;
    QLineEdit *_UserId;
    QLineEdit *_UserName;
    QLineEdit *_Password;
    QLineEdit *_PasswordVerify;
    QCheckBox *_Enable;
    QLabel *m_statusBar;
};
