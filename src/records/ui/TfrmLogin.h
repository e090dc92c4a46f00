#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmLogin;
}
class StartupPassword;

// The start-up check: asks for the local password until it matches; "取消" rejects, which ends the program.
class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    TfrmLogin(StartupPassword &password, QWidget *parent = nullptr);
    ~TfrmLogin() override;

private slots:
    void _OKClick();
    void _CancelClick();

private:
    std::unique_ptr<Ui::TfrmLogin> ui;
    StartupPassword &m_password;
};
