// The send half of the project view: the start command, the send options, and the progress and
// countdown panels over the pending list. The run itself is the SendEngine's.
#include "contacts/ContactTreeModel.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/ExtraContentCheck.h"
#include "messaging/MessageEditor.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecallEngine.h"
#include "messaging/SendEngine.h"
#include "messaging/ui/MessageEditorPane.h"
#include "messaging/ui/SendSMSPages.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "records/RunStore.h"
#include "ui_TfrmSendSMS.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Makes a hidden, opaque panel. The style sheet is scoped to the panel's own object name, so its
// border and background do not spread to its child widgets.
QFrame *Panel(const char *name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    f->setStyleSheet(QStringLiteral("#%1{background:#f7fbff;border:1px solid #7ba0cd;border-radius:4px}")
                         .arg(QString::fromLatin1(name)));
    f->hide();
    return f;
}
} // namespace

void TfrmSendSMS::buildSendControls()
{
    m_sendUi = std::make_unique<SendControls>();
    SendControls &c = *m_sendUi;
    QWidget *panel = ui->_SendPanel;
    auto *row = new QHBoxLayout;
    c.start = new QPushButton(tr("开始发送"), panel);
    c.start->setObjectName(QStringLiteral("_Start"));
    c.start->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    c.start->setMinimumHeight(30);
    c.recallLast = new QPushButton(tr("撤回上次发送"), panel);
    c.recallLast->setObjectName(QStringLiteral("_RecallLast"));
    c.recallLast->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    c.recallLast->setMinimumHeight(30);
    c.advanced = new QToolButton(panel);
    c.advanced->setObjectName(QStringLiteral("btnADV"));
    c.advanced->setText(tr("高级选项"));
    // Checkable, so each click opens or closes the options frame below.
    c.advanced->setCheckable(true);
    c.advanced->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    c.advanced->setArrowType(Qt::DownArrow);
    c.safe = new QCheckBox(tr("保密消息"), panel);
    c.safe->setObjectName(QStringLiteral("_chksafe"));
    row->addWidget(c.start);
    row->addWidget(c.recallLast);
    row->addWidget(c.advanced);
    row->addWidget(c.safe);
    row->addStretch();

    c.options = new QFrame(panel);
    c.options->setObjectName(QStringLiteral("_PanelADV"));
    c.options->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(c.options);
    grid->setContentsMargins(6, 4, 6, 4);
    c.sleep = new QSpinBox(c.options);
    c.sleep->setObjectName(QStringLiteral("_nSleep"));
    // Pause between sends, from 0 to 3600 seconds.
    c.sleep->setRange(0, 3600);
    grid->addWidget(new QLabel(tr("间隔发送时间(秒):"), c.options), 0, 0);
    grid->addWidget(c.sleep, 0, 1);
    c.autoResend = new QCheckBox(tr("出错跳过-等待(秒):"), c.options);
    c.autoResend->setObjectName(QStringLiteral("_chkAutoReSend"));
    c.resendSeconds = new QSpinBox(c.options);
    c.resendSeconds->setObjectName(QStringLiteral("_AutoReSend_sec"));
    // The error wait is at least 1 second and the split length at least 50 characters.
    c.resendSeconds->setRange(1, 9999);
    grid->addWidget(c.autoResend, 1, 0);
    grid->addWidget(c.resendSeconds, 1, 1);
    c.split = new QCheckBox(tr("消息自动分拆(字):"), c.options);
    c.split->setObjectName(QStringLiteral("_chkSplit"));
    c.splitLength = new QSpinBox(c.options);
    c.splitLength->setObjectName(QStringLiteral("_split_sec"));
    c.splitLength->setRange(50, 9999);
    grid->addWidget(c.split, 2, 0);
    grid->addWidget(c.splitLength, 2, 1);
    c.pace = new QSpinBox(c.options);
    c.pace->setObjectName(QStringLiteral("_paceMs"));
    // Pace runs from 0 to 10000 ms, the duplicate window from 1 to 14400 seconds.
    c.pace->setRange(0, 10000);
    c.pace->setToolTip(tr("每次发送前的等待(毫秒);图片和文件之间为两倍,分拆的消息之间为五倍;0 不等待"));
    grid->addWidget(new QLabel(tr("发送节奏(毫秒):"), c.options), 3, 0);
    grid->addWidget(c.pace, 3, 1);
    c.duplicate = new QCheckBox(tr("重复消息检查(秒):"), c.options);
    c.duplicate->setObjectName(QStringLiteral("_chkDuplicate"));
    c.duplicate->setToolTip(tr("同一内容在时间间隔内不会再次送达同一收信人"));
    c.duplicateInterval = new QSpinBox(c.options);
    c.duplicateInterval->setObjectName(QStringLiteral("_duplicate_sec"));
    c.duplicateInterval->setRange(1, 14400);
    grid->addWidget(c.duplicate, 4, 0);
    grid->addWidget(c.duplicateInterval, 4, 1);
    c.batch = new QCheckBox(tr("内容相同时合并发送(每次最多1000人)"), c.options);
    c.batch->setObjectName(QStringLiteral("_chkBatch"));
    // The batch box spans three columns. The stretch on column 2 keeps the labelled rows packed to
    // the left.
    grid->addWidget(c.batch, 5, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    // The options frame stays hidden until the advanced button is toggled on.
    c.options->hide();
    ui->sendLayout->addLayout(row);
    ui->sendLayout->addWidget(c.options);

    // The progress panel and the countdown panel lie over the pending list.
    c.progress = Panel("_ShowProgass", ui->_ListWaiting);
    auto *pl = new QVBoxLayout(c.progress);
    c.processing = new QLabel(tr("正在发送中..."), c.progress);
    c.processing->setStyleSheet(QStringLiteral("font-weight:bold"));
    auto *bar = new QProgressBar(c.progress);
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    bar->setRange(0, 0);
    bar->setMaximumHeight(10);
    bar->setTextVisible(false);
    c.recipient = new QLabel(c.progress);
    c.recipient->setObjectName(QStringLiteral("_lblRecipient"));
    c.counts = new QLabel(c.progress);
    c.breakRun = new QPushButton(tr("取消"), c.progress);
    c.breakRun->setObjectName(QStringLiteral("_Break"));
    pl->addWidget(c.processing);
    pl->addWidget(bar);
    pl->addWidget(c.recipient);
    pl->addWidget(c.counts);
    pl->addWidget(c.breakRun, 0, Qt::AlignRight);

    c.countdown = Panel("_AutoReSend", ui->_ListWaiting);
    auto *cl = new QVBoxLayout(c.countdown);
    auto *title = new QLabel(tr("自动重新发送"), c.countdown);
    title->setStyleSheet(QStringLiteral("font-weight:bold"));
    cl->addWidget(title);
    cl->addWidget(new QLabel(tr("消息发送失败,正在启动重新发送,请稍候..."), c.countdown));
    c.count = new QLabel(c.countdown);
    c.count->setObjectName(QStringLiteral("_AutoReSendCount"));
    c.count->setAlignment(Qt::AlignCenter);
    c.count->setStyleSheet(QStringLiteral("font-size:22pt;color:#c0392b"));
    cl->addWidget(c.count);
    c.error = new QLabel(c.countdown);
    c.error->setObjectName(QStringLiteral("_ErrMessage"));
    c.error->setWordWrap(true);
    cl->addWidget(c.error);
    c.breakCountdown = new QPushButton(tr("取消"), c.countdown);
    c.breakCountdown->setObjectName(QStringLiteral("_Break1"));
    cl->addWidget(c.breakCountdown, 0, Qt::AlignRight);
    // Needed for placePanels on every resize of the list.
    ui->_ListWaiting->installEventFilter(this);

    // The engine works over the session's two list models and its database.
    m_engine = new SendEngine(m_session.database(), *m_session.pendingModel(), *m_session.sentModel(), this);
    // The stored options are shown before the change handlers below are connected.
    showOptions();
    connect(c.start, &QPushButton::clicked, this, Guarded([this] { StartClick(); }));
    connect(c.breakRun, &QPushButton::clicked, this, Guarded([this] { _BreakClick(); }));
    connect(c.recallLast, &QPushButton::clicked, this, Guarded([this] { RecallLastClick(); }));
    m_recall = new RecallEngine(m_session.database(), this);
    connect(m_recall, &RecallEngine::runningChanged, this, [this](bool running) {
        m_session.setRunning(running);
        // Start stays disabled while a recall runs, and after one ends it returns only if the send
        // engine is idle.
        m_sendUi->start->setEnabled(!running && m_engine->state() == SendEngine::State::Idle);
        m_sendUi->recallLast->setText(running ? tr("停止撤回") : tr("撤回上次发送"));
    });
    connect(m_recall, &RecallEngine::progress, this, [this](int done, int total) {
        // E.g. "停止撤回 (3/10)" after 3 of 10 messages.
        m_sendUi->recallLast->setText(tr("停止撤回 (%1/%2)").arg(done).arg(total));
    });
    connect(m_recall, &RecallEngine::finished, this, Guarded([this] {
                const RecallSummary &sum = m_recall->summary();
                QString text = tr("撤回完成: %1 条已撤回").arg(sum.recalled);
                if (!sum.failures.isEmpty()) {
                    text += tr(", %1 条未能撤回:").arg(sum.failed);
                    // At most the first 10 failures are listed, one "name: reason" line each; with
                    // 14 failures the last 4 are only counted.
                    for (qsizetype i = 0; i < sum.failures.size() && i < 10; ++i)
                        text += QStringLiteral("\r\n") + sum.failures.at(i).first.name + QStringLiteral(": ")
                            + sum.failures.at(i).second;
                }
                if (sum.stopped)
                    text += tr("\r\n撤回已停止,其余消息未撤回.");
                Prompt::instance().information(tr("提示"), text);
            }));
    connect(c.breakCountdown, &QPushButton::clicked, this, Guarded([this] { _Break1Click(); }));
    connect(c.advanced, &QToolButton::toggled, this, [this](bool on) {
        m_sendUi->options->setVisible(on);
        m_sendUi->advanced->setArrowType(on ? Qt::UpArrow : Qt::DownArrow);
    });
    // Every toggle or value change writes all options back at once.
    for (QCheckBox *box : {c.safe, c.autoResend, c.split, c.duplicate, c.batch})
        connect(box, &QCheckBox::toggled, this, Guarded([this] { storeOptions(); }));
    for (QSpinBox *spin : {c.sleep, c.resendSeconds, c.splitLength, c.pace, c.duplicateInterval})
        connect(spin, &QSpinBox::valueChanged, this, Guarded([this] { storeOptions(); }));
    connect(m_engine, &SendEngine::stateChanged, this, Guarded([this] { engineStateChanged(); }));
    connect(m_engine, &SendEngine::finished, this, Guarded([this] {
                engineStateChanged();
                showCounts();
                // After a run, the counts are refreshed and any preview ends.
                CancelPrev();
            }));
    connect(m_engine, &SendEngine::processing, this, [this](const QString &text) {
        // An empty text from the engine restores the default "sending" line.
        m_sendUi->processing->setText(text.isEmpty() ? tr("正在发送中...") : text);
    });
    connect(m_engine, &SendEngine::recipientStarted, this,
            [this](int, const QString &name) { m_sendUi->recipient->setText(tr("收信人:") + name); });
    connect(m_engine, &SendEngine::recipientFinished, this, [this] {
        const RunSummary &sum = m_engine->summary();
        m_sendUi->counts->setText(tr("已发送 %1 位, 失败 %2 位").arg(sum.sent).arg(sum.failed));
        showCounts();
    });
    connect(m_engine, &SendEngine::countdownTick, this, [this](int seconds, const QString &reason) {
        m_sendUi->count->setText(QString::number(seconds));
        // The error is set only when it changes. The new wrapped text can change the panel's
        // height, so the panel is re-placed.
        if (m_sendUi->error->text() != reason) {
            m_sendUi->error->setText(reason);
            placePanels();
        }
    });
}

void TfrmSendSMS::showOptions()
{
    SendControls &c = *m_sendUi;
    const SendOptions o = LoadSendOptions(m_session.database());
    // While loading is set, storeOptions, which the boxes' change signals can reach, only updates
    // the enabled states and writes nothing back.
    c.loading = true;
    c.safe->setChecked(o.safe);
    c.sleep->setValue(o.pauseSeconds);
    c.autoResend->setChecked(o.autoResend);
    c.resendSeconds->setValue(o.resendSeconds);
    // Each number box is enabled only when its check box is ticked.
    c.resendSeconds->setEnabled(o.autoResend);
    c.split->setChecked(o.split);
    c.splitLength->setValue(o.splitLength);
    c.splitLength->setEnabled(o.split);
    c.pace->setValue(o.paceMs);
    c.duplicate->setChecked(o.duplicateCheck);
    c.duplicateInterval->setValue(o.duplicateInterval);
    c.duplicateInterval->setEnabled(o.duplicateCheck);
    c.batch->setChecked(o.batch);
    c.loading = false;
}

void TfrmSendSMS::storeOptions()
{
    SendControls &c = *m_sendUi;
    // The enabled states follow the boxes even while loading.
    c.resendSeconds->setEnabled(c.autoResend->isChecked());
    c.splitLength->setEnabled(c.split->isChecked());
    c.duplicateInterval->setEnabled(c.duplicate->isChecked());
    if (c.loading)
        return;
    // Stored options are read first, so any fields SendOptions carries beyond the controls keep
    // their stored values.
    SendOptions o = LoadSendOptions(m_session.database());
    o.safe = c.safe->isChecked();
    o.pauseSeconds = c.sleep->value();
    o.autoResend = c.autoResend->isChecked();
    o.resendSeconds = c.resendSeconds->value();
    o.split = c.split->isChecked();
    o.splitLength = c.splitLength->value();
    o.paceMs = c.pace->value();
    o.duplicateCheck = c.duplicate->isChecked();
    o.duplicateInterval = c.duplicateInterval->value();
    o.batch = c.batch->isChecked();
    StoreSendOptions(m_session.database(), o);
}

void TfrmSendSMS::placePanels()
{
    const QRect area = ui->_ListWaiting->rect();
    for (QFrame *f : {m_sendUi->progress, m_sendUi->countdown}) {
        // Width is the list width less 20 px, at most 340 px; height is what the panel asks for. A
        // 300 px list gives 280 px, and a 500 px list gives 340 px starting at x 80.
        const QSize size(qMin(area.width() - 20, 340), f->sizeHint().height());
        f->setGeometry(
            QRect(QPoint(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2), size));
        // Raised so the panel stays above the list's viewport.
        f->raise();
    }
}

void TfrmSendSMS::engineStateChanged()
{
    const SendEngine::State state = m_engine->state();
    // The progress panel shows only while sending, the countdown panel only while counting down; a
    // countdown also counts as running.
    m_sendUi->progress->setVisible(state == SendEngine::State::Sending);
    m_sendUi->countdown->setVisible(state == SendEngine::State::Countdown);
    placePanels();
    m_session.setRunning(state != SendEngine::State::Idle);
    // Start needs both an idle engine and no recall in progress.
    m_sendUi->start->setEnabled(state == SendEngine::State::Idle && !(m_recall && m_recall->isRunning()));
    m_sendUi->recallLast->setEnabled(state == SendEngine::State::Idle);
    m_pane->setCommandsEnabled(state == SendEngine::State::Idle);
    // Nothing that changes the lists, the mode or the application under a run.
    ui->_WXType->setEnabled(state == SendEngine::State::Idle && !m_serverConnected);
    ui->_login->setEnabled(state == SendEngine::State::Idle);
}

void TfrmSendSMS::StartClick()
{
    // A second click during a run does nothing.
    if (m_engine->state() != SendEngine::State::Idle)
        return;
    const MessageFields fields = pageFields();
    if (m_session.mode() == OperatingMode::PersonalWeChat) {
        // In personal WeChat mode some message kinds are refused, and the reason is shown.
        if (const QString refused = PersonalWeChatRefusal(fields.msgType); !refused.isEmpty()) {
            Prompt::instance().warning(tr("提示"), refused);
            return;
        }
    }
    // Only a message stored for this project is sent: a new project has none until one is saved.
    if (!m_session.currentMessageId() || !m_session.hasMessage(m_session.currentMessageId())) {
        Prompt::instance().warning(tr("提示"), tr("不允许发送空消息，请新建或编辑消息内容"));
        return;
    }
    SendJob job;
    job.project = m_session.currentProject();
    job.message = fields;
    // In preview the editor's snapshot of templates is used and applied to the message; otherwise
    // the templates come from the fields as they are.
    job.templates = m_editor->isPreview() ? m_editor->snapshot() : TemplatesOf(fields);
    if (m_editor->isPreview())
        ApplyTemplates(job.message, job.templates);
    // Extra content that no recipient will use needs a yes to go on; a no cancels the start.
    if (const int unused = UnusedExtraCount(job.message, job.templates, m_session.pendingModel()->items());
        unused > 0
        && !Prompt::instance().question(tr("提示"), UnusedExtraText(unused) + tr("\r\n是否继续发送?")))
        return;
    job.mode = m_session.mode();
    job.options = LoadSendOptions(m_session.database());
    // Secrecy is off for personal WeChat whatever is stored.
    job.options.safe = job.options.safe && job.mode != OperatingMode::PersonalWeChat;
    // Automatic resend turns a failure into a countdown; otherwise the run stops.
    job.policy = job.options.autoResend ? FailurePolicy::Countdown : FailurePolicy::Stop;
    ContactTreeModel *tree = m_tree;
    // The tree pointer is captured as it is at start. Without a tree the resolver gives an empty
    // target, and the second argument is true only when the tree has rows.
    m_engine->setResolver(
        [tree](const RecipientItem &item) { return tree ? TargetFromTree(*tree, item) : ResolvedTarget(); },
        tree && tree->rowCount() > 0);
    // The previous run's labels are cleared before the new run reports.
    m_sendUi->counts->clear();
    m_sendUi->recipient->clear();
    m_engine->start(job, Prompt::instance());
}

void TfrmSendSMS::_BreakClick()
{
    m_engine->stop();
    // The progress panel goes at once, before the engine reports its new state.
    m_sendUi->progress->hide();
}

void TfrmSendSMS::_Break1Click()
{
    m_engine->cancelCountdown();
}

void TfrmSendSMS::RecallLastClick()
{
    // A second press while a recall runs stops it instead of starting another.
    if (m_recall->isRunning())
        return m_recall->stop();
    const int run = RunStore(m_session.database()).lastRunOf(m_session.currentProject());
    // lastRunOf gives 0 when the project has no recorded run.
    if (!run) {
        Prompt::instance().warning(tr("提示"), tr("本项目还没有发送记录."));
        return;
    }
    // The last argument tells the recall engine whether a send run is under way right now.
    m_recall->start(RecallEngine::planRun(m_session.database(), run), Prompt::instance(), true,
                    m_engine->state() != SendEngine::State::Idle);
}
