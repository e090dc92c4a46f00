#pragma once

#include "console/UserEdit.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;

// One console user: id, name, password (a placeholder until edited), enabled, and the console
// functions it holds. Saving goes through the server's commands.
class TfrmEditData_User : public QDialog
{
    Q_OBJECT
public:
    TfrmEditData_User(qint64 uniqid, QWidget *parent);
    // Saves; false (after the message) when the server refused or a field is missing.
    bool save();
    bool saved() const { return m_saved; }

private:
    UserEdit m_edit;
    bool m_saved = false;
    QLineEdit *_userid;
    QLineEdit *_username;
    QLineEdit *_password;
    QCheckBox *_enabled;
    QListWidget *_functions;
};
