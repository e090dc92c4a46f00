/*
 * The project view reads the current project and message from the shared TSMSCONFIG and the
 * database. It shows the message text, its page and the waiting and sent counts. Loading is
 * deferred: the first show starts a single-shot timer of 500 ms that calls ShowSMS, ShowOpenSMS
 * and GetSendSMSList. setMode stores the chosen mode, emits modeChanged and rebuilds the
 * open-message list. openMessagesChanged carries the list and the current message id.
 */
#include "messaging/TfrmSendSMS.h"

#include "data/SqlHelpers.h"
#include "ui_TfrmSendSMS.h"

#include <QSqlQuery>

namespace {
// Indexed by msgtype 0 to 4, and ShowSMS clamps the value into this range.
const char *const kPageTitles[] = {"消息内容(文本消息)", "消息内容(图文消息)", "消息内容(图文消息-HTML)",
                                   "消息内容(图片消息)", "消息内容(文件消息)"};
}

TfrmSendSMS::TfrmSendSMS(const QSqlDatabase &db, TSMSCONFIG &config, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmSendSMS>())
    , m_db(db)
    , m_config(config)
    , m_store(db, config)
{
    ui->setupUi(this);
    ui->_Splitter->setStretchFactor(0, 2);
    ui->_Splitter->setStretchFactor(1, 3);
    {
        QSqlQuery q(m_db);
        // The combo index is the stored OperatingMode value, so the combo's order must match the
        // enum.
        ui->_WXType->setCurrentIndex(int(GetOperatingMode(q)));
    }
    // activated fires only on a user's choice and not on setCurrentIndex, so setting the index
    // above does not store the mode again.
    connect(ui->_WXType, &QComboBox::activated, this, [this](int index) { setMode(OperatingMode(index)); });
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(500);
    connect(&m_startTimer, &QTimer::timeout, this, [this] {
        ShowSMS();
        ShowOpenSMS();
        GetSendSMSList();
    });
}

TfrmSendSMS::~TfrmSendSMS() = default;

void TfrmSendSMS::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_shown makes the deferred load happen on the first show only, not on each later one.
    if (!m_shown) {
        m_shown = true;
        m_startTimer.start();
    }
}

OperatingMode TfrmSendSMS::mode() const
{
    return OperatingMode(ui->_WXType->currentIndex());
}

void TfrmSendSMS::setMode(OperatingMode mode)
{
    ui->_WXType->setCurrentIndex(int(mode));
    QSqlQuery q(m_db);
    SetParameter(q, SettingNo::OperatingMode, QString::number(int(mode)));
    emit modeChanged(mode);
    ShowOpenSMS();
}

int TfrmSendSMS::currentPage() const
{
    return ui->_PageControl->currentIndex();
}

void TfrmSendSMS::ShowSMS()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(q, QStringLiteral("Select * from SendSMS_Content Where uSendProject=?\r\n and Uniqid=?"),
            {m_config.currentProject, m_config.currentMessage});
    int page = 0;
    m_imageType = 0;
    if (q.next()) {
        // Clamping means an unknown msgtype still picks a valid page and title. The text field is
        // filled only for type 0.
        page = qBound(0, q.value(QStringLiteral("msgtype")).toInt(), 4);
        m_imageType = q.value(QStringLiteral("imagetype")).toInt();
        ui->_SMSText->setPlainText(page == 0 ? q.value(QStringLiteral("ContentText")).toString() : QString());
    } else {
        // With no matching row, page 0 is shown with empty text and imageType stays 0.
        ui->_SMSText->clear();
    }
    ui->_PageControl->setCurrentIndex(page);
    ui->_PageTitle->setText(QString::fromUtf8(kPageTitles[page]));
}

void TfrmSendSMS::ShowOpenSMS()
{
    m_messages = m_store.messages(mode());
    emit openMessagesChanged(m_messages, m_config.currentMessage);
}

void TfrmSendSMS::GetSendSMSList()
{
    m_waiting = m_store.waitingCount();
    const int all = QueryScalar(m_db, QStringLiteral("Select count(*) From SendSMS Where uSendProject=?"),
                                {m_config.currentProject})
                        .toInt();
    ui->_WaitingLabel->setText(QStringLiteral("待发列表(%1)").arg(m_waiting));
    // The sent count is derived as all the project's SendSMS rows minus the waiting count; 120
    // rows with 45 waiting shows 75.
    ui->_SentLabel->setText(QStringLiteral("已发列表(%1)").arg(all - m_waiting));
}

void TfrmSendSMS::OpenSMSOnClick(int messageId)
{
    m_store.openMessage(messageId);
    // The signal carries m_config.currentMessage as it stands after openMessage, together with the
    // list built by the last ShowOpenSMS.
    emit openMessagesChanged(m_messages, m_config.currentMessage);
    ShowSMS();
}

void TfrmSendSMS::clearView()
{
    ui->_SMSText->clear();
    m_waiting = 0;
    // The labels lose their counts rather than showing 0.
    ui->_WaitingLabel->setText(QStringLiteral("待发列表"));
    ui->_SentLabel->setText(QStringLiteral("已发列表"));
}
