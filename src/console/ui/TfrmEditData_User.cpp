/*
 * Edits one console user through a UserEdit loaded in the constructor from uniqid; its isNew and
 * isAdmin decide which fields can change. The password boxes feed UserEdit::setPassword on every
 * edit, while save copies in the id, name and enabled state just before check. OK runs save and
 * closes the dialog only when save returned true. save also sets m_saved, so the caller can tell a
 * stored user from a cancelled dialog.
 */
#include "console/ui/TfrmEditData_User.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "link/TextError.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditData_User::TfrmEditData_User(qint64 uniqid, QWidget *parent)
    : QDialog(parent)
    , m_edit(UserEdit::Load(uniqid))
{
    setObjectName(QStringLiteral("TfrmEditData_User"));
    // A new user gets a plain title; an existing one gets the edit title followed by its name.
    setWindowTitle(m_edit.isNew() ? tr("添加用户") : tr("编辑用户") + QStringLiteral(" - ") + m_edit.name);
    setModal(true);
    auto *root = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    _UserId = new QLineEdit(m_edit.userId, this);
    _UserId->setObjectName(QStringLiteral("_UserId"));
    _UserId->setMaxLength(32);
    // The id can be typed only for a new user; an existing user's id is shown read-only.
    _UserId->setReadOnly(!m_edit.isNew());
    _UserName = new QLineEdit(m_edit.name, this);
    _UserName->setObjectName(QStringLiteral("_UserName"));
    _UserName->setMaxLength(32);
    // An admin's name is read-only.
    _UserName->setReadOnly(m_edit.isAdmin());
    _Password = new QLineEdit(this);
    _Password->setObjectName(QStringLiteral("_Password"));
    _PasswordVerify = new QLineEdit(this);
    _PasswordVerify->setObjectName(QStringLiteral("_PasswordVerify"));
    for (QLineEdit *box : {_Password, _PasswordVerify}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(32);
        if (!m_edit.isNew())
            box->setText(UserEdit::PasswordPlaceholder());
        // Only typing sets a new password: the placeholder's text is never sent.
        connect(box, &QLineEdit::textEdited, this,
                [this] { m_edit.setPassword(_Password->text(), _PasswordVerify->text()); });
    }
    _Enable = new QCheckBox(tr("启用"), this);
    _Enable->setObjectName(QStringLiteral("_Enable"));
    // An admin always shows as enabled, and the box is greyed out, so save reads true for an admin
    // whatever the stored flag says.
    _Enable->setChecked(m_edit.enabled || m_edit.isAdmin());
    _Enable->setEnabled(!m_edit.isAdmin());
    form->addRow(tr("用户ID:"), _UserId);
    form->addRow(tr("用户名:"), _UserName);
    form->addRow(tr("密码:"), _Password);
    form->addRow(tr("确认密码:"), _PasswordVerify);
    form->addRow(QString(), _Enable);
    root->addLayout(form);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("_OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    root->addWidget(buttons);
    // An existing user's status line shows its creation time; a new user's stays empty.
    m_statusBar = new QLabel(m_edit.isNew() ? QString() : tr("创建于 ") + m_edit.createTime, this);
    m_statusBar->setObjectName(QStringLiteral("_StatusBar"));
    root->addWidget(m_statusBar);
    // accept runs only when save returned true, so a failed check or a refused save keeps the
    // dialog open with its input.
    connect(buttons, &QDialogButtonBox::accepted, this, Guarded([this] {
                if (save())
                    accept();
            }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(380, 240);
}

bool TfrmEditData_User::save()
{
    m_edit.userId = _UserId->text().trimmed();
    m_edit.name = _UserName->text().trimmed();
    m_edit.enabled = _Enable->isChecked();
    // check reports a problem through non-empty text, along with the field the problem belongs to.
    const UserEdit::Problem problem = m_edit.check();
    if (!problem.text.isEmpty()) {
        Prompt::instance().warning(tr("提示"), problem.text);
        // Any field other than the id, name or password maps to the confirmation box.
        QLineEdit *focus = problem.field == UserEdit::Field::UserId ? _UserId
            : problem.field == UserEdit::Field::Name                ? _UserName
            : problem.field == UserEdit::Field::Password            ? _Password
                                                                    : _PasswordVerify;
        focus->setFocus();
        // Selecting the confirmation text lets the user retype it without clearing the box first.
        if (focus == _PasswordVerify)
            focus->selectAll();
        return false;
    }
    // Only TextError is handled here: its text is shown, and false keeps the dialog open.
    try {
        m_edit.save();
    } catch (const TextError &e) {
        Prompt::instance().warning(tr("提示"), e.text());
        return false;
    }
    // m_saved turns true only after m_edit.save() returned without throwing.
    m_saved = true;
    return true;
}
