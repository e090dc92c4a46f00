/*
 * Runs the dialog that sets a new start-up password. Each show refreshes the captions and empties
 * both boxes. Enter in the first box moves to the confirmation box, and Enter there submits.
 * StartupPassword judges the two entries, and its outcome decides whether the dialog closes or
 * which box gets focus for another try.
 */
#include "records/ui/TfrmPassword.h"

#include "data/Prompt.h"
#include "records/StartupPassword.h"
#include "ui_TfrmPassword.h"

#include "ui/DialogStyle.h"

TfrmPassword::TfrmPassword(StartupPassword &password, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmPassword>())
    , m_password(password)
{
    ui->setupUi(this);
    MakeFixedDialog(this);
    connect(ui->_OK, &QPushButton::clicked, this, &TfrmPassword::_OKClick);
    connect(ui->_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // qOverload<> picks the no-argument setFocus, since QWidget::setFocus is overloaded and the
    // connect would otherwise be ambiguous.
    connect(ui->_NewPassword, &QLineEdit::returnPressed, ui->_ConfirmPassword,
            qOverload<>(&QWidget::setFocus));
    connect(ui->_ConfirmPassword, &QLineEdit::returnPressed, this, &TfrmPassword::_OKClick);
}

TfrmPassword::~TfrmPassword() = default;

// The caption set replaces the form's captions at every show, in the interface's language (the
// English one is the translation); the messages stay as they are.
void TfrmPassword::applyCaptionSet()
{
    setWindowTitle(tr("设置登录密码"));
    ui->_Title->setText(tr("请输入新的登录密码:"));
    ui->_NewLabel->setText(tr("新密码:"));
    ui->_ConfirmLabel->setText(tr("确认密码:"));
    ui->_OK->setText(tr("确认"));
    ui->_Cancel->setText(tr("取消"));
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    applyCaptionSet();
    // Clearing here keeps a password typed in an earlier showing from reappearing when the dialog
    // is shown again.
    ui->_NewPassword->clear();
    ui->_ConfirmPassword->clear();
    ui->_NewPassword->setFocus();
    QDialog::showEvent(event);
}

void TfrmPassword::_OKClick()
{
    switch (m_password.confirmNewPassword(ui->_NewPassword->text(), ui->_ConfirmPassword->text(),
                                          Prompt::instance())) {
    case StartupPassword::SetOutcome::Saved:
        accept();
        break;
    case StartupPassword::SetOutcome::Mismatch:
        ui->_ConfirmPassword->setFocus();
        break;
    case StartupPassword::SetOutcome::Declined:
        ui->_NewPassword->setFocus();
        break;
    }
}
