#include "messaging/ui/WeChatLoginPage.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "wecom/WebSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

WeChatLoginPage::WeChatLoginPage(WebSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_qr(new QLabel(this))
    , m_status(new QLabel(this))
    , m_relogin(new QPushButton(tr("切换账号"), this))
    , m_refresh(new QPushButton(tr("刷新"), this))
    , m_back(new QPushButton(tr("返回"), this))
    , _PanelDebug(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("WeChatLoginPage"));
    m_qr->setObjectName(QStringLiteral("_QRCode"));
    m_qr->setAlignment(Qt::AlignCenter);
    m_qr->setMinimumSize(240, 240);
    m_status->setObjectName(QStringLiteral("_LoginStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_relogin->setObjectName(QStringLiteral("_relogin"));
    m_refresh->setObjectName(QStringLiteral("_RefreshWX"));
    _PanelDebug->setObjectName(QStringLiteral("_PanelDebug"));
    _PanelDebug->setReadOnly(true);
    // The log keeps at most 2000 lines and drops the oldest, so a long session cannot grow the
    // panel without bound.
    _PanelDebug->setMaximumBlockCount(2000);
    _PanelDebug->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_relogin);
    buttons->addWidget(m_refresh);
    buttons->addWidget(m_back);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_qr);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    layout->addStretch();
    layout->addWidget(_PanelDebug, 1);

    connect(m_relogin, &QPushButton::clicked, this, Guarded([this] {
                // Clearing the note first keeps the old ending reason out of the status once the
                // user starts over.
                m_endedNote.clear();
                m_session.logout();
            }));
    connect(m_refresh, &QPushButton::clicked, this, Guarded([this] {
                m_endedNote.clear();
                m_session.login();
            }));
    connect(m_back, &QPushButton::clicked, this, &WeChatLoginPage::backClicked);
    auto *debug = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+I")), this);
    connect(debug, &QShortcut::activated, this,
            [this] { _PanelDebug->setVisible(!_PanelDebug->isVisible()); });
    connect(&m_session, &WebSession::step, this,
            [this](const QString &line) { _PanelDebug->appendPlainText(line); });
    connect(&m_session, &WebSession::qrCode, this, [this](const QByteArray &jpeg) {
        QPixmap picture;
        // The bytes are decoded as JPEG; if decoding fails the pixmap stays null and the label
        // shows nothing. The scale fits 220×220 inside the 240×240 minimum and keeps the aspect
        // ratio.
        picture.loadFromData(jpeg, "JPG");
        m_qr->setPixmap(picture.scaled(220, 220, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        showState();
    });
    connect(&m_session, &WebSession::stateChanged, this, &WeChatLoginPage::showState);
    // Why the page is back: said above the next QR code until a login succeeds.
    connect(&m_session, &WebSession::sessionEnded, this, [this](const QString &message) {
        m_endedNote = message;
        showState();
    });
    connect(&m_session, &WebSession::failed, this, [this](const QString &message, WebSession::Notice notice) {
        m_status->setText(message);
        _PanelDebug->appendPlainText(message);
        // Status notices only update the label and the log; errors and warnings also raise a
        // message box.
        if (notice == WebSession::Notice::Status)
            return;
        // Shown once the session's step has finished: a box's own event loop must not
        // run inside it.
        QTimer::singleShot(0, this, Guarded([message, notice] {
                               if (notice == WebSession::Notice::Error)
                                   Prompt::instance().error(tr("错误"), message);
                               else
                                   Prompt::instance().warning(tr("提示"), message);
                           }));
    });
    showState();
}

void WeChatLoginPage::showState()
{
    using State = WebSession::State;
    const State s = m_session.state();
    m_qr->setVisible(s == State::WaitingForScan);
    // Switching account is offered only after login, that is while contacts load or when ready.
    m_relogin->setVisible(s == State::Ready || s == State::LoadingContacts);
    if (s == State::Ready)
        m_endedNote.clear();
    switch (s) {
    case State::WaitingForScan:
        // Example: after a session ended with note N, the status reads N, a blank line, then the
        // scan prompt.
        m_status->setText((m_endedNote.isEmpty() ? QString() : m_endedNote + QStringLiteral("\r\n\r\n"))
                          + tr("请使用微信扫一扫以登录"));
        break;
    case State::Scanned:
        m_status->setText(tr("扫描成功\r\n\r\n请在手机上点确认以登录"));
        break;
    case State::LoggingIn:
        m_status->setText(tr("登录中..."));
        break;
    case State::LoadingContacts:
        m_status->setText(tr("成功登录:") + m_session.nickName() + QStringLiteral("\r\n\r\n")
                          + tr("正在获取联系人列表..."));
        break;
    case State::Ready:
        m_status->setText(tr("成功登录:") + m_session.nickName());
        break;
    // With no note, the previous status text stays as it was.
    case State::LoggedOut:
        if (!m_endedNote.isEmpty())
            m_status->setText(m_endedNote);
        break;
    }
}
