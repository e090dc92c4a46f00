/*
 * A modal login dialog that lists the saved server connections from ServerAccounts, fills the user
 * and password boxes from the chosen one, and hands the login to ServerLogin; it accepts only when
 * the login succeeds. m_usingSaved records that the password box still shows the placeholder for a
 * saved login. While it is set, connect gets an empty password and the flag to use the saved
 * login. Typing in either box clears the flag, and editing the user ID also empties the password
 * box.
 */
#include "console/ui/TfrmLoginCROP.h"

#include "console/ServerLogin.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "data/TADOMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shown for a saved login; never a password.
const QString kPlaceholder = QStringLiteral("*************");
} // namespace

TfrmLoginCROP::TfrmLoginCROP(QWidget *parent)
    : QDialog(parent)
    , m_accounts(TADOMain::connection())
{
    setObjectName(QStringLiteral("TfrmLoginCROP"));
    setWindowTitle(tr("连接企业自建服务器"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    _cmbServer = new QComboBox(this);
    _cmbServer->setObjectName(QStringLiteral("_cmbServer"));
    _username = new QLineEdit(this);
    _username->setObjectName(QStringLiteral("_username"));
    _Password = new QLineEdit(this);
    _Password->setObjectName(QStringLiteral("_Password"));
    _Password->setEchoMode(QLineEdit::Password);
    _Password->setMaxLength(254);
    _issavepwd = new QCheckBox(tr("保存密码"), this);
    _issavepwd->setObjectName(QStringLiteral("_issavepwd"));
    form->addRow(tr("服务器名称(&S):"), _cmbServer);
    form->addRow(tr("用户ID(&L):"), _username);
    form->addRow(tr("密码(&P):"), _Password);
    form->addRow(QString(), _issavepwd);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    _Connect = new QPushButton(tr("连接"), this);
    _Connect->setObjectName(QStringLiteral("_Connect"));
    _Connect->setDefault(true);
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("_Cancel"));
    buttons->addWidget(_Connect);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    _Panel = new QLabel(this);
    _Panel->setObjectName(QStringLiteral("_Panel"));
    _Panel->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(_Panel);
    setMinimumWidth(380);

    connect(_cmbServer, &QComboBox::currentIndexChanged, this,
            Guarded([this](int i) { selectConnection(i); }));
    // Any typed password replaces the saved login.
    connect(_Password, &QLineEdit::textEdited, this, [this] { m_usingSaved = false; });
    // A different user cannot reuse the saved password, so the box is emptied.
    connect(_username, &QLineEdit::textEdited, this, [this] {
        _Password->clear();
        m_usingSaved = false;
    });
    connect(_Connect, &QPushButton::clicked, this, Guarded([this] { _ConnectClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLoginCROP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    RunGuarded([this] {
        // Connections are read again on every show, so changes made elsewhere appear. The first
        // row is chosen unless one matches lastUsed, and -1 is used when the list is empty.
        m_rows = m_accounts.accounts();
        const int last = m_accounts.lastUsed();
        // The blocker stops currentIndexChanged from firing for each addItem; selectConnection is
        // then called once by hand.
        const QSignalBlocker block(_cmbServer);
        _cmbServer->clear();
        int select = m_rows.isEmpty() ? -1 : 0;
        for (int i = 0; i < m_rows.size(); ++i) {
            _cmbServer->addItem(m_rows[i].name);
            if (m_rows[i].uniqid == last)
                select = i;
        }
        _cmbServer->setCurrentIndex(select);
        selectConnection(select);
    });
}

void TfrmLoginCROP::selectConnection(int index)
{
    // An index out of range, such as -1 for an empty list, gives a default ServerAccount, and the
    // panel stays empty when its uniqid is zero.
    m_current = index >= 0 && index < m_rows.size() ? m_rows[index] : ServerAccount();
    _Panel->setText(m_current.uniqid ? tr("连接地址:") + m_current.addr.trimmed() : QString());
    _username->setText(m_current.userName);
    _issavepwd->setChecked(m_current.saveLogin);
    m_usingSaved = m_current.hasSavedLogin();
    _Password->setText(m_usingSaved ? kPlaceholder : QString());
}

void TfrmLoginCROP::_ConnectClick()
{
    // A uniqid of zero means no saved connection is selected.
    if (!m_current.uniqid) {
        Prompt::instance().warning(tr("提示"), tr("请先在连接管理中新建连接."));
        return;
    }
    ServerLogin::Field focus = ServerLogin::Field::None;
    ServerLogin login(TADOMain::connection());
    // The typed password is sent only when the saved login is not in use.
    const bool ok = login.connect(m_current, _username->text(), m_usingSaved ? QString() : _Password->text(),
                                  m_usingSaved, _issavepwd->isChecked(), Prompt::instance(), &focus);
    if (!ok) {
        if (focus == ServerLogin::Field::UserId) {
            _username->setFocus();
        } else {
            // A refused saved login is gone: the box asks for the password now.
            m_current = m_accounts.find(m_current.uniqid);
            if (m_usingSaved && !m_current.hasSavedLogin()) {
                m_usingSaved = false;
                _Password->clear();
            }
            _Password->setFocus();
        }
        return;
    }
    accept();
}
