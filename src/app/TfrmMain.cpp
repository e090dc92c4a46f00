#include "app/TfrmMain.h"

#include "app/AppInfo.h"
#include "app/TipsFetcher.h"
#include "data/Prompt.h"
#include "data/TADOMain.h"
#include "records/StartupPassword.h"
#include "records/TfrmLogin.h"
#include "records/TfrmPassword.h"
#include "ui_TfrmMain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

TfrmMain::TfrmMain(TADOMain &data, const AppPaths &paths, QWidget *parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TfrmMain>())
    , m_data(data)
    , m_paths(paths)
    , m_logic(data.ADOConn(), paths)
    , m_password(std::make_unique<StartupPassword>(data.ADOConn()))
{
    ui->setupUi(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(15921906 & 0xff, (15921906 >> 8) & 0xff, (15921906 >> 16) & 0xff));
    setPalette(pal);

    m_version = AppInfo::version();
    m_paths.createWorkingFolders();
    buildStatusBar();
    _VersionStatus->setText(AppInfo::versionStatusText(m_version));
    setWindowTitle(AppInfo::caption(m_version));

    m_startupTimer.setSingleShot(true);
    m_startupTimer.setInterval(1000);
    connect(&m_startupTimer, &QTimer::timeout, this, &TfrmMain::StartupTimerTimer);
    m_tipsTimer.setSingleShot(true);
    m_tipsTimer.setInterval(1000);
    connect(&m_tipsTimer, &QTimer::timeout, this, &TfrmMain::TipsTimerTimer);

    connect(ui->_SetPassword, &QAction::triggered, this, &TfrmMain::SetPasswordClick);
    connect(ui->_Exit, &QAction::triggered, this, &QWidget::close);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildStatusBar()
{
    m_notice = new QLabel(QStringLiteral("Corvane 企业微信消息群发"), this);
    _VersionStatus = new QLabel(this);
    _VersionStatus->setObjectName(QStringLiteral("_VersionStatus"));
    _Status_TBATips = new QLabel(this);
    _Status_TBATips->setObjectName(QStringLiteral("_Status_TBATips"));
    _StatusTipMessageText = new QLabel(this);
    _StatusTipMessageText->setObjectName(QStringLiteral("_StatusTipMessageText"));
    statusBar()->addWidget(m_notice);
    statusBar()->addWidget(_VersionStatus);
    statusBar()->addWidget(_Status_TBATips, 1);
    statusBar()->addPermanentWidget(_StatusTipMessageText);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    m_serverMode = m_logic.serverMode();
    m_normalCaption = windowTitle();
    m_serverCaption = AppInfo::serverModeCaption(m_version);
    if (m_serverMode)
        setWindowTitle(m_serverCaption);
    m_startupTimer.start();
}

void TfrmMain::StartupTimerTimer()
{
    m_startupTimer.stop();
    m_tipsTimer.start();
    switch (m_logic.deferredStep()) {
    case StartupLogic::DeferredStep::ServerLogin:
        emit serverLoginRequested();
        break;
    case StartupLogic::DeferredStep::PasswordCheck:
        if (!m_loginDialog)
            m_loginDialog = new TfrmLogin(*m_password, this);
        if (m_loginDialog->exec() != QDialog::Accepted)
            emit terminateRequested();
        break;
    case StartupLogic::DeferredStep::None:
        break;
    }
}

void TfrmMain::TipsTimerTimer()
{
    m_tipsTimer.stop();
    StartTipsFetch(m_logic.tipsAddress(), m_paths.tipsFile());
    const StartupLogic::Tips tips = m_logic.readTips();
    _Status_TBATips->setText(tips.caption);
    _Status_TBATips->setToolTip(tips.hint);
}

void TfrmMain::SetPasswordClick()
{
    if (!m_passwordDialog)
        m_passwordDialog = new TfrmPassword(*m_password, this);
    m_passwordDialog->exec();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!m_logic.closeRequested(Prompt::instance(), m_unsaved)) {
        event->ignore();
        return;
    }
    event->accept();
    emit terminateRequested();
}
