/*
 * Edits one connection in a dialog whose fields are filled from a copy of the account. OK sends
 * the trimmed texts to ServerAccounts::check. Only when check returns no text does it copy the
 * fields into the copy, save it, keep the returned uniqid and accept. A refusal shows the message
 * and puts focus on the field named. The three text fields share one EnterAsTab event filter.
 */
#include "console/ui/TfrmAccountModi.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "ui/EnterAsTab.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAccountModi::TfrmAccountModi(ServerAccounts &accounts, const ServerAccount &account, QWidget *parent)
    : QDialog(parent)
    , m_accounts(accounts)
    , m_account(account)
{
    setObjectName(QStringLiteral("TfrmAccountModi"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Lengths are capped at 254 characters for the name and address and 64 for the user name.
    _name = new QLineEdit(account.name, this);
    _name->setObjectName(QStringLiteral("_name"));
    _name->setMaxLength(254);
    _addr = new QLineEdit(account.addr, this);
    _addr->setObjectName(QStringLiteral("_addr"));
    _addr->setMaxLength(254);
    _addr->setPlaceholderText(QStringLiteral("host:8181"));
    _UserName = new QLineEdit(account.userName, this);
    _UserName->setObjectName(QStringLiteral("_UserName"));
    _UserName->setMaxLength(64);
    _issavepwd = new QCheckBox(tr("保存密码"), this);
    _issavepwd->setObjectName(QStringLiteral("_issavepwd"));
    _issavepwd->setChecked(account.saveLogin);
    _issavepwd->setToolTip(tr("登录成功后记住本机的登录凭证(不保存密码本身)"));
    form->addRow(tr("连接名:"), _name);
    form->addRow(tr("连接地址:"), _addr);
    form->addRow(tr("用户名:"), _UserName);
    form->addRow(QString(), _issavepwd);
    m_plain = new QCheckBox(tr("不加密连接(旧服务器)"), this);
    m_plain->setObjectName(QStringLiteral("chkPlainLink"));
    m_plain->setChecked(account.plainLink);
    m_plain->setToolTip(tr("仅用于未启用加密连接(LinkTls=0)的服务器"));
    form->addRow(QString(), m_plain);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("确认"), this);
    ok->setObjectName(QStringLiteral("_OK"));
    auto *cancel = new QPushButton(tr("取消"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    auto *enter = new EnterAsTab(this);
    for (QWidget *w : std::initializer_list<QWidget *> {_name, _addr, _UserName})
        w->installEventFilter(enter);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { _OKClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAccountModi::_OKClick()
{
    ServerAccounts::Field field = ServerAccounts::Field::None;
    // check takes the account's own uniqid along with the trimmed texts and reports the failing
    // field through field.
    const QString refusal = m_accounts.check(_name->text().trimmed(), _addr->text().trimmed(),
                                             _UserName->text().trimmed(), m_account.uniqid, &field);
    if (!refusal.isEmpty()) {
        Prompt::instance().warning(tr("提示"), refusal);
        // Any field other than Name or Addr, None included, sends focus to the user name.
        QLineEdit *edit = field == ServerAccounts::Field::Name ? _name
            : field == ServerAccounts::Field::Addr             ? _addr
                                                               : _UserName;
        edit->setFocus();
        edit->selectAll();
        return;
    }
    m_account.name = _name->text().trimmed();
    m_account.addr = _addr->text().trimmed();
    m_account.userName = _UserName->text().trimmed();
    m_account.saveLogin = _issavepwd->isChecked();
    m_account.plainLink = m_plain->isChecked();
    // save returns the uniqid, which is kept in the copy so savedUniqid can report it after
    // accept.
    m_account.uniqid = m_accounts.save(m_account);
    accept();
}
