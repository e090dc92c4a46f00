/*
 * Declares the dialog that sets the start-up password; it keeps a reference to the StartupPassword
 * it edits, so that object must outlive the dialog.
 */
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmPassword;
}
class StartupPassword;

// Sets or clears the local start-up password.
class TfrmPassword : public QDialog
{
    Q_OBJECT
public:
    TfrmPassword(StartupPassword &password, QWidget *parent = nullptr);
    ~TfrmPassword() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void _OKClick();

private:
    void applyCaptionSet();

    std::unique_ptr<Ui::TfrmPassword> ui;
    StartupPassword &m_password;
};
