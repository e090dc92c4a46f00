/*
 * Edits a server configuration file through a ServerConfigEditor and lets the user probe the
 * database and the listening port using whatever the fields currently hold. The constructor builds
 * two form groups and connects the buttons. loadConfig then fills the widgets from the editor and
 * puts the editor's placeholder, not a password, into the password field. currentFields reads the
 * widgets back into a Fields value, and both the save on OK and the database test use it, so a
 * test runs on unsaved input. m_passwordChanged records whether the user edited the password, or
 * changed the login, since loading, and it is passed on in that Fields value.
 */
#include "console/ui/TfrmConfig.h"

#include "console/ServerConnectionTest.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "ui/EnterAsTab.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Returns the first non-loopback IPv4 address in the order QNetworkInterface lists them. If a
// machine has only loopback and IPv6 addresses, the loopback text is returned instead. The result
// is only displayed, in a read-only field.
QString OwnAddress()
{
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

// Every field made here gets an object name and a character limit, which is 254 unless the caller
// passes another, such as 9 for the port fields and 63 for the login and database.
QLineEdit *Edit(QWidget *parent, const char *name, int maxLength = 254)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

TfrmConfig::TfrmConfig(ServiceControl &control, const QString &serverProgram, const QString &configFile,
                       QWidget *parent)
    : QDialog(parent)
    , m_editor(control, configFile)
    , m_program(serverProgram)
    , m_file(configFile)
{
    setObjectName(QStringLiteral("TfrmConfig"));
    setWindowTitle(tr("配置"));
    auto *layout = new QVBoxLayout(this);

    auto *dbGroup = new QGroupBox(tr(" 连接数据库"), this);
    auto *db = new QFormLayout(dbGroup);
    txtServerName = Edit(this, "txtServerName");
    // Host names, addresses and a socket folder; "." is the local server.
    txtServerName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9().:\\\\/_\\-\\[\\]]*")), txtServerName));
    // The login accepts only ASCII letters, digits and underscores, up to 63 characters, so typed
    // or pasted text outside that set is refused by the validator.
    txtServerID = Edit(this, "txtServerID", 63);
    txtServerID->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]*")), txtServerID));
    txtServerPWD = Edit(this, "txtServerPWD");
    txtServerPWD->setEchoMode(QLineEdit::Password);
    // Shown only when the loaded file names a password file; loadConfig sets both its text and its
    // visibility.
    m_passwordNote = new QLabel(this);
    m_passwordNote->setObjectName(QStringLiteral("lblPasswordNote"));
    m_passwordNote->setWordWrap(true);
    // Checking this disables the port field through applyPortMode, but the typed port is still
    // collected and saved alongside dynamicPort.
    chkDynamicPort = new QCheckBox(tr("使用默认端口 (5432)"), this);
    chkDynamicPort->setObjectName(QStringLiteral("chkDynamicPort"));
    txtServerPort = Edit(this, "txtServerPort", 9);
    txtDatabase = Edit(this, "txtDatabase", 63);
    txtServiceName = Edit(this, "txtServiceName");
    // Read-only: its text comes from setServiceName, not from the configuration file.
    txtServiceName->setReadOnly(true);
    txtPicStorePath = Edit(this, "txtPicStorePath", 1024);
    db->addRow(tr("服务器:"), txtServerName);
    db->addRow(tr("登录 ID:"), txtServerID);
    db->addRow(tr("密码:"), txtServerPWD);
    db->addRow(QString(), m_passwordNote);
    db->addRow(QString(), chkDynamicPort);
    db->addRow(tr("端口号:"), txtServerPort);
    db->addRow(tr("数据库名:"), txtDatabase);
    db->addRow(tr("服务名:"), txtServiceName);
    db->addRow(tr("图片存储路径:"), txtPicStorePath);
    layout->addWidget(dbGroup);

    auto *serverGroup = new QGroupBox(tr(" 服务器信息"), this);
    auto *server = new QFormLayout(serverGroup);
    txtLocalAddress = Edit(this, "txtLocalAddress");
    txtLocalAddress->setReadOnly(true);
    // Computed once when the dialog is built; later changes to the machine's interfaces do not
    // update it.
    txtLocalAddress->setText(OwnAddress());
    txtListenAddress = Edit(this, "txtListenAddress");
    txtListenPort = Edit(this, "txtListenPort", 9);
    server->addRow(tr("本机地址:"), txtLocalAddress);
    server->addRow(tr("监听地址:"), txtListenAddress);
    server->addRow(tr("服务端口:"), txtListenPort);
    layout->addWidget(serverGroup);

    auto *buttons = new QHBoxLayout;
    auto *test = new QPushButton(tr("连接测试(&T)"), this);
    test->setObjectName(QStringLiteral("btnTest"));
    test->setToolTip(tr("用当前填写的内容连接数据库"));
    auto *testServer = new QPushButton(tr("端口测试(&P)"), this);
    testServer->setObjectName(QStringLiteral("btnTestServer"));
    testServer->setToolTip(tr("连接服务器正在监听的地址和端口"));
    auto *ok = new QPushButton(tr("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(test);
    buttons->addWidget(testServer);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // Only the server, login and password fields get this event filter; the other fields do not
    // have it installed.
    auto *enter = new EnterAsTab(this);
    for (QWidget *w : std::initializer_list<QWidget *> {txtServerName, txtServerID, txtServerPWD})
        w->installEventFilter(enter);
    // textEdited fires for user edits only, so the setText calls in loadConfig never raise this
    // flag.
    connect(txtServerPWD, &QLineEdit::textEdited, this, [this] { m_passwordChanged = true; });
    // Another login does not keep the password of the previous one.
    connect(txtServerID, &QLineEdit::textEdited, this, [this] {
        txtServerPWD->clear();
        m_passwordChanged = true;
    });
    connect(chkDynamicPort, &QCheckBox::toggled, this, [this] { applyPortMode(); });
    // The three action buttons run their handlers through Guarded, while Cancel calls reject
    // directly.
    connect(ok, &QPushButton::clicked, this, Guarded([this] { _OKClick(); }));
    connect(test, &QPushButton::clicked, this, Guarded([this] { _TestClick(); }));
    connect(testServer, &QPushButton::clicked, this, Guarded([this] { _TestServerClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Called from the checkbox's toggled signal and again at the end of loadConfig, because setChecked
// with an unchanged value emits no toggled signal and the port field would otherwise keep a stale
// enabled state.
void TfrmConfig::applyPortMode()
{
    txtServerPort->setEnabled(!chkDynamicPort->isChecked());
}

// On a failed read the widgets keep what they held and false is returned after the warning. On
// success, the flag is reset before the placeholder is written, so right after loading the
// password counts as unchanged.
bool TfrmConfig::loadConfig()
{
    QString error;
    if (!m_editor.load(&error)) {
        Prompt::instance().warning(tr("提示"), tr("无法读取配置文件.\r\n\r\n") + error);
        return false;
    }
    const ServerConfigEditor::Fields f = m_editor.fields();
    txtServerName->setText(f.serverName);
    txtServerID->setText(f.serverId);
    m_passwordChanged = false;
    txtServerPWD->setText(ServerConfigEditor::placeholder());
    // The note text is set even when it is hidden; it is visible only if passwordFile is
    // non-empty.
    m_passwordNote->setVisible(!f.passwordFile.isEmpty());
    m_passwordNote->setText(
        tr("服务器从 %1 读取密码 (ServerPWDFile), 此处的密码不被使用.").arg(f.passwordFile));
    chkDynamicPort->setChecked(f.dynamicPort);
    txtServerPort->setText(f.serverPort);
    txtDatabase->setText(f.database);
    txtPicStorePath->setText(f.picStorePath);
    txtListenAddress->setText(f.listenAddress);
    txtListenPort->setText(f.listenPort);
    applyPortMode();
    return true;
}

void TfrmConfig::setServiceName(const QString &text)
{
    txtServiceName->setText(text);
}

// Server name, login, database, picture path and listen address are trimmed, while the password
// and both port texts are taken exactly as typed, so spaces inside or around a password are kept.
ServerConfigEditor::Fields TfrmConfig::currentFields() const
{
    ServerConfigEditor::Fields f;
    f.serverName = txtServerName->text().trimmed();
    f.serverId = txtServerID->text().trimmed();
    f.passwordChanged = m_passwordChanged;
    f.password = txtServerPWD->text();
    f.dynamicPort = chkDynamicPort->isChecked();
    f.serverPort = txtServerPort->text();
    f.database = txtDatabase->text().trimmed();
    f.picStorePath = txtPicStorePath->text().trimmed();
    f.listenAddress = txtListenAddress->text().trimmed();
    f.listenPort = txtListenPort->text();
    return f;
}

// A failed save leaves the dialog open with the typed values. A successful one shows the restart
// notice and then accepts.
void TfrmConfig::_OKClick()
{
    QString error;
    if (!m_editor.save(currentFields(), &error)) {
        Prompt::instance().warning(tr("提示"), tr("无法保存配置文件.\r\n\r\n") + error);
        return;
    }
    Prompt::instance().information(tr("提示"), tr("已对配置进行更改,生效请重新启动服务."));
    accept();
}

// who is built from the service user set by setServiceUser, the typed server name, the program and
// the file, and it is appended to both the success and the failure message.
void TfrmConfig::_TestClick()
{
    QString error;
    const QString who =
        ServerConnectionTest::testedAs(m_serviceUser, txtServerName->text(), m_program, m_file);
    // The database test receives the file text the editor would produce from the current fields
    // via textWith, not the file as last saved.
    if (ServerConnectionTest::database(m_program, m_editor.textWith(currentFields()), &error))
        Prompt::instance().information(tr("提示"), tr("连接成功.") + QStringLiteral("\r\n\r\n") + who);
    else
        Prompt::instance().warning(tr("提示"),
                                   tr("无法连接到数据库服务器,请检查配置是否正确.\r\n\r\n") + error
                                       + QStringLiteral("\r\n\r\n") + who);
}

// Uses the raw, untrimmed listen address and port text, unlike currentFields, which trims the
// address.
void TfrmConfig::_TestServerClick()
{
    QString error;
    if (ServerConnectionTest::server(txtListenAddress->text(), txtListenPort->text(), &error))
        Prompt::instance().information(tr("提示"), tr("连接成功."));
    else
        Prompt::instance().warning(tr("提示"), tr("无法连接到服务器,请检查配置是否正确.\r\n\r\n") + error);
}
