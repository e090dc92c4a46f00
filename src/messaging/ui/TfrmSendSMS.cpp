#include "messaging/ui/TfrmSendSMS.h"

#include "contacts/ui/TfrmWXConfig.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "messaging/ProjectSession.h"
#include "messaging/ui/RecipientListController.h"
#include "ui_TfrmSendSMS.h"

#include <QHeaderView>
#include <QPainter>

namespace {
const char *const kPageTitles[] = {QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(文本消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图文消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图文消息-HTML)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图片消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(文件消息)")};
}

TfrmSendSMS::TfrmSendSMS(ProjectSession &session, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmSendSMS>())
    , m_session(session)
{
    ui->setupUi(this);
    ui->_Splitter->setStretchFactor(0, 2);
    ui->_Splitter->setStretchFactor(1, 3);
    ui->_ListWaiting->setModel(session.pendingModel());
    ui->_ListSent->setModel(session.sentModel());
    for (QTreeView *list : {ui->_ListWaiting, ui->_ListSent}) {
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->header()->resizeSection(0, 100);
        list->header()->resizeSection(1, 140);
    }
    // A dot per state: grey not sent, green sent, red failed, blue sending.
    auto icons = [](int state) {
        static const QColor colours[] = {QColor(150, 150, 150), QColor(60, 170, 80), QColor(210, 60, 50),
                                         QColor(50, 120, 210)};
        QPixmap pm(12, 12);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[qBound(0, state, 3)]);
        p.drawEllipse(QRectF(2, 2, 8, 8));
        return QIcon(pm);
    };
    session.pendingModel()->setIconProvider(icons);
    session.sentModel()->setIconProvider(icons);
    m_lists = new RecipientListController(session, session.recipients(), ui->_ListWaiting, ui->_ListSent,
                                          ui->sendLayout, this);
    showMode();
    connect(ui->_WXType, &QComboBox::activated, this,
            Guarded([this](int index) { m_session.setMode(OperatingMode(index)); }));
    connect(&session, &ProjectSession::modeChanged, this, &TfrmSendSMS::showMode);
    connect(ui->_login, &QPushButton::clicked, this, Guarded([this] { loginClick(); }));
    connect(&session, &ProjectSession::currentMessageChanged, this, &TfrmSendSMS::ShowSMS);
    connect(&session, &ProjectSession::recipientsChanged, this, &TfrmSendSMS::showCounts);
}

TfrmSendSMS::~TfrmSendSMS() = default;

void TfrmSendSMS::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // The first load waits for the view to be on screen, as the user sees it appear.
        Clock::instance().singleShot(500, this, Guarded([this] {
                                         ShowSMS();
                                         GetSendSMSList();
                                     }));
    }
}

void TfrmSendSMS::showMode()
{
    ui->_WXType->setCurrentIndex(int(m_session.mode()));
    static const char *const kLogin[] = {QT_TR_NOOP("登录个人微信"), QT_TR_NOOP("企业微信配置"),
                                         QT_TR_NOOP("连接到服务器...")};
    ui->_login->setText(m_serverConnected && m_session.mode() == OperatingMode::CorporateServer
                            ? tr("断开与服务器连接")
                            : tr(kLogin[int(m_session.mode())]));
    ui->_login->setMinimumWidth(ui->_login->fontMetrics().horizontalAdvance(ui->_login->text()) + 24);
}

void TfrmSendSMS::setServerConnected(bool connected)
{
    m_serverConnected = connected;
    ui->_WXType->setEnabled(!connected);
    showMode();
}

void TfrmSendSMS::loginClick()
{
    switch (m_session.mode()) {
    case OperatingMode::WeCom: {
        TfrmWXConfig config(this);
        config.setWindowTitle(tr("企业微信配置(本地)"));
        config.exec();
        break;
    }
    case OperatingMode::CorporateServer:
        emit serverLoginClicked();
        break;
    default:
        // The personal WeChat login arrives with the web session.
        break;
    }
}

int TfrmSendSMS::currentPage() const
{
    return ui->_PageControl->currentIndex();
}

void TfrmSendSMS::ShowSMS()
{
    const MessageContent &m = m_session.currentMessage();
    const int page = m.id ? m.msgType : 0;
    ui->_SMSText->setPlainText(m.id && page == 0 ? m.text : QString());
    ui->_PageControl->setCurrentIndex(page);
    ui->_PageTitle->setText(tr(kPageTitles[page]));
}

void TfrmSendSMS::GetSendSMSList()
{
    m_session.reloadRecipients();
}

void TfrmSendSMS::showCounts()
{
    ui->_WaitingLabel->setText(tr("待发列表") + QStringLiteral("  ") + tr("共 ")
                               + QString::number(m_session.waitingCount()) + tr(" 位收信人"));
    ui->_SentLabel->setText(tr("已发列表") + QStringLiteral("  ") + tr("共 ")
                            + QString::number(m_session.totalCount() - m_session.waitingCount())
                            + tr(" 位收信人"));
}
