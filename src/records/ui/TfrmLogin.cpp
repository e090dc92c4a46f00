/*
 * Wires the login dialog's buttons, and Enter in the password box, to one check against the shared
 * StartupPassword. A match accepts the dialog; a miss keeps it open with the entry selected for
 * retyping.
 */
#include "records/ui/TfrmLogin.h"

#include "data/Prompt.h"
#include "records/StartupPassword.h"
#include "ui_TfrmLogin.h"

#include "ui/DialogStyle.h"

TfrmLogin::TfrmLogin(StartupPassword &password, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmLogin>())
    , m_password(password)
{
    ui->setupUi(this);
    MakeFixedDialog(this);
    connect(ui->_OK, &QPushButton::clicked, this, &TfrmLogin::_OKClick);
    connect(ui->_Cancel, &QPushButton::clicked, this, &TfrmLogin::_CancelClick);
    connect(ui->_Password, &QLineEdit::returnPressed, this, &TfrmLogin::_OKClick);
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::_OKClick()
{
    if (m_password.confirmLogin(ui->_Password->text(), Prompt::instance())) {
        accept();
        return;
    }
    // Focus and selection let the next attempt overwrite the rejected text directly.
    ui->_Password->setFocus();
    ui->_Password->selectAll();
}

void TfrmLogin::_CancelClick()
{
    reject();
}
