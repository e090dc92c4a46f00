#include "console/ui/TfrmEditData_User.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "link/TextError.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditData_User::TfrmEditData_User(qint64 uniqid, QWidget *parent)
    : QDialog(parent)
    , m_edit(UserEdit::Load(uniqid))
{
    setObjectName(QStringLiteral("TfrmEditData_User"));
    setWindowTitle(m_edit.isNew() ? tr("新建用户") : tr("编辑用户"));
    setModal(true);
    auto *root = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    _userid = new QLineEdit(m_edit.userId, this);
    _userid->setObjectName(QStringLiteral("_userid"));
    _userid->setMaxLength(32);
    _userid->setReadOnly(!m_edit.isNew());
    _username = new QLineEdit(m_edit.name, this);
    _username->setObjectName(QStringLiteral("_username"));
    _username->setMaxLength(32);
    _username->setReadOnly(m_edit.isAdmin());
    _password = new QLineEdit(this);
    _password->setObjectName(QStringLiteral("_password"));
    _password->setEchoMode(QLineEdit::Password);
    if (!m_edit.isNew())
        _password->setText(UserEdit::PasswordPlaceholder());
    // Only an edit sets a new password: the placeholder's text is never sent.
    connect(_password, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_edit.setPassword(text); });
    _enabled = new QCheckBox(tr("启用"), this);
    _enabled->setObjectName(QStringLiteral("_enabled"));
    _enabled->setChecked(m_edit.enabled);
    _enabled->setEnabled(!m_edit.isAdmin());
    form->addRow(tr("用户ID:"), _userid);
    form->addRow(tr("用户名称:"), _username);
    form->addRow(tr("登录密码:"), _password);
    form->addRow(QString(), _enabled);
    root->addLayout(form);
    root->addWidget(new QLabel(tr("功能权限:"), this));
    _functions = new QListWidget(this);
    _functions->setObjectName(QStringLiteral("_functions"));
    for (const auto &[code, caption] : UserEdit::Functions()) {
        auto *item = new QListWidgetItem(caption, _functions);
        item->setData(Qt::UserRole, code);
        item->setFlags(m_edit.isAdmin() ? Qt::ItemIsUserCheckable
                                        : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(m_edit.functions.contains(code) || m_edit.isAdmin() ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
    root->addWidget(_functions, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(tr("保存"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    root->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, Guarded([this] {
                if (save())
                    accept();
            }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(380, 460);
}

bool TfrmEditData_User::save()
{
    m_edit.userId = _userid->text().trimmed();
    m_edit.name = _username->text().trimmed();
    m_edit.enabled = _enabled->isChecked();
    if (!m_edit.isAdmin()) {
        m_edit.functions.clear();
        for (int i = 0; i < _functions->count(); ++i)
            if (_functions->item(i)->checkState() == Qt::Checked)
                m_edit.functions.insert(_functions->item(i)->data(Qt::UserRole).toInt());
    }
    const QString problem = m_edit.check();
    if (!problem.isEmpty()) {
        Prompt::instance().warning(tr("提示"), problem);
        return false;
    }
    try {
        m_edit.save();
    } catch (const TextError &e) {
        Prompt::instance().warning(tr("提示"), e.text());
        return false;
    }
    m_saved = true;
    return true;
}
