#pragma once

#include "console/ServerConfigEditor.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// "配置": the server's Config.ini. Connection tests run on what the fields hold now.
class TfrmConfig : public QDialog
{
    Q_OBJECT
public:
    TfrmConfig(ServiceControl &control, const QString &serverProgram, const QString &configFile,
               QWidget *parent = nullptr);
    // Loads the file into the fields; false (with the message shown) when it cannot be read.
    bool loadConfig();
    void setServiceName(const QString &text);
    // The user the service runs as (empty: the desktop's own), for what the database test says.
    void setServiceUser(const QString &user) { m_serviceUser = user; }
    ServerConfigEditor::Fields currentFields() const;

    void _OKClick();
    void _TestClick();
    void _TestServerClick();

private:
    void applyPortMode();

    ServerConfigEditor m_editor;
    QString m_program;
    QString m_file;
    QString m_serviceUser;
    bool m_passwordChanged = false;
    QLineEdit *txtServerName;
    QLineEdit *txtServerID;
    QLineEdit *txtServerPWD;
    QLabel *m_passwordNote;
    QCheckBox *chkDynamicPort;
    QLineEdit *txtServerPort;
    QLineEdit *txtDatabase;
    QLineEdit *txtServiceName;
    QLineEdit *txtPicStorePath;
    QLineEdit *txtLocalAddress;
    QLineEdit *txtListenAddress;
    QLineEdit *txtListenPort;
};
