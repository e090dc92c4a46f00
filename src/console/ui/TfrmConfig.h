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
    ServerConfigEditor::Fields currentFields() const;

    void _OKClick();
    void _TestClick();
    void _TestServerClick();

private:
    void applyPortMode();

    ServerConfigEditor m_editor;
    QString m_program;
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
