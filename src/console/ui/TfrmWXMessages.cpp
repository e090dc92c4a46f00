/*
 * Message centre dialog with two tabs: a chat page for recent member messages with a conversation
 * pane, and the message log, whose own bars are hidden in favour of this dialog's menu and
 * toolbar. Server calls run on the thread pool through RunWork, and their results come back on the
 * dialog's thread. refreshChats counts the chats, derives the page count and loads page 1; paging
 * then reloads single pages. An open conversation is polled through a single-shot timer that is
 * restarted after each answer. m_generation discards answers that belong to a conversation no
 * longer open, and m_mark holds the position to fetch new entries from.
 */
#include "console/ui/TfrmWXMessages.h"

#include "console/CorpDataImport.h"
#include "console/CorpDataLookups.h"
#include "console/MessageLogGrid.h"
#include "console/RemoteSql.h"
#include "console/ReplySender.h"
#include "console/ui/MessageLogWindow.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "link/TextError.h"
#include "wecom/WxCorp.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
// What a worker hands back: a value, or the text of what went wrong.
template<typename T> struct Work
{
    // On success value is set. When the job threw a std::exception, value is empty and error holds
    // its text.
    std::optional<T> value;
    QString error;
};

// The watcher is parented to owner, and finished is connected with owner as the context, so done
// runs on owner's thread. job runs on a pool thread, so it may use only what it captured and must
// not touch widgets. Only exceptions derived from std::exception are turned into an error.
template<typename T, typename F, typename Done> void RunWork(QObject *owner, F job, Done done)
{
    auto *watcher = new QFutureWatcher<Work<T>>(owner);
    QObject::connect(watcher, &QFutureWatcher<Work<T>>::finished, owner, [watcher, done] {
        // The result is copied before deleteLater; the deletion is deferred, so the watcher
        // outlives this call.
        const Work<T> w = watcher->result();
        watcher->deleteLater();
        done(w);
    });
    watcher->setFuture(QtConcurrent::run([job]() -> Work<T> {
        try {
            return {job(), QString()};
        } catch (const std::exception &e) {
            return {std::nullopt, QString::fromUtf8(e.what())};
        }
    }));
}

// An answer without a result set is a failure to show, never an empty list.
template<typename T> T Required(std::optional<T> value)
{
    // Turns an absent result set into a thrown TextError; the callers below use it inside RunWork
    // jobs.
    if (!value)
        throw TextError(TfrmWXMessages::tr("服务器没有返回数据."));
    return std::move(*value);
}

// Six background colours, cycled by row index modulo 6.
const QColor kRowColours[] = {QColor(240, 255, 240), QColor(255, 255, 240), QColor(255, 240, 240),
                              QColor(240, 255, 255), QColor(240, 240, 255), QColor(255, 240, 255)};

} // namespace

TfrmWXMessages::TfrmWXMessages(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmWXMessages"));
    setWindowTitle(tr("企业微信-消息中心"));
    resize(1100, 680);
    auto *layout = new QVBoxLayout(this);
    // The chat page must stay tab 0, because the status logic tests index 0 for it.
    m_pages = new QTabWidget(this);
    auto *chat = new QWidget(m_pages);
    buildChatPage(chat);
    m_pages->addTab(chat, tr("成员消息"));
    m_log = new MessageLogWindow(m_pages);
    m_pages->addTab(m_log, tr("消息日志"));
    // Must come after m_log and m_pages exist, since it hides the log's bars and connects to tab
    // changes.
    buildCommands(layout);
    layout->addWidget(m_pages);
    m_status = new QLabel(tr("就绪"), this);
    m_status->setObjectName(QStringLiteral("_StatusBar"));
    layout->addWidget(m_status);
    // The status label shows the chat status on tab 0 and the log status otherwise. Log status
    // changes reach the label only while the log tab is showing.
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this](int index) { m_status->setText(index == 0 ? m_chatStatus : logStatus()); });
    connect(m_log->model(), &RemoteGridModel::statusChanged, this, [this] {
        if (m_pages->currentWidget() == m_log)
            m_status->setText(logStatus());
    });
    auto *debugKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+I")), this);
    connect(debugKey, &QShortcut::activated, this, [this] { setDebugVisible(!isDebugVisible()); });

    // Single-shot and restarted only after an answer arrives, so polls never overlap and each
    // interval counts from the end of the previous poll.
    _TimerChatRefresh = new QTimer(this);
    _TimerChatRefresh->setSingleShot(true);
    _TimerChatRefresh->setInterval(kPollMs);
    connect(_TimerChatRefresh, &QTimer::timeout, this, Guarded([this] { pollConversation(); }));
    auto *sendKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(sendKey, &QShortcut::activated, this, Guarded([this] { sendText(); }));
}

void TfrmWXMessages::buildCommands(QVBoxLayout *layout)
{
    // The log page is a grid window of its own: its bars would stack a second menu inside the tab.
    for (QToolBar *bar : m_log->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
        bar->hide();
    for (QMenuBar *bar : m_log->findChildren<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly))
        bar->hide();

    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("_MainMenu"));
    QMenu *file = menu->addMenu(tr("文件(&F)"));
    QAction *refresh = file->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshCurrentPage(); }));
    refresh->setObjectName(QStringLiteral("actRefresh"));
    file->addSeparator();
    QAction *quit = file->addAction(tr("退出(&X)"), this, [this] { close(); });
    quit->setObjectName(QStringLiteral("actExit"));
    QMenu *view = menu->addMenu(tr("视图(&V)"));
    QMenu *paging = view->addMenu(tr("分页显示"));
    auto *sizes = new QActionGroup(this);
    const QList<QPair<QString, int>> pageSizes {{tr("无"), RemoteGridModel::AllRowsPageSize},
                                                {tr("页行数:100"), 100},
                                                {tr("页行数:200"), 200},
                                                {tr("页行数:500"), 500},
                                                {tr("页行数:1000"), 1000},
                                                {tr("页行数:5000"), 5000}};
    for (const auto &[caption, rows] : pageSizes) {
        QAction *a = paging->addAction(caption);
        a->setCheckable(true);
        // The entry equal to the default page size starts checked. The action group makes the
        // entries exclusive.
        a->setChecked(rows == RemoteGridModel::DefaultPageSize);
        a->setObjectName(QStringLiteral("actPageSize%1").arg(rows));
        sizes->addAction(a);
        // The structured binding is copied into its own capture, since the lambda cannot name it
        // directly.
        connect(a, &QAction::triggered, this, Guarded([this, rows = rows] { m_log->setPageSize(rows); }));
    }
    layout->setMenuBar(menu);

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("_ToolBar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *refreshMenu = new QMenu(this);
    refreshMenu->addAction(tr("刷新数据"), this, Guarded([this] { m_log->refreshList(); }));
    QAction *all =
        refreshMenu->addAction(tr("刷新所有数据"), this, Guarded([this] { m_log->askRefreshAll(); }));
    all->setObjectName(QStringLiteral("actRefreshAll"));
    auto *button = new QToolButton(tools);
    button->setObjectName(QStringLiteral("_refreshdata"));
    button->setText(tr("刷新数据"));
    button->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button's main part refreshes the log; its arrow opens the menu that also offers
    // refreshing all data.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setMenu(refreshMenu);
    connect(button, &QToolButton::clicked, this, Guarded([this] { m_log->refreshList(); }));
    QAction *refreshButton = tools->addWidget(button);
    QAction *exit = tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("退出"));
    exit->setObjectName(QStringLiteral("_Close"));
    connect(exit, &QAction::triggered, this, [this] { close(); });
    layout->addWidget(tools);
    // Refreshing is the log page's: the chat page has its own button.
    refreshButton->setVisible(false);
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this, refreshButton](int) { refreshButton->setVisible(m_pages->currentWidget() == m_log); });
}

// Closing is refused while the log page is busy. reject applies the same rule, so Esc does not
// close it either.
void TfrmWXMessages::closeEvent(QCloseEvent *event)
{
    if (m_log->isBusy())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TfrmWXMessages::reject()
{
    if (!m_log->isBusy())
        QDialog::reject();
}

void TfrmWXMessages::refreshCurrentPage()
{
    if (m_pages->currentWidget() == m_log)
        m_log->refreshList();
    else
        refreshChats();
}

void TfrmWXMessages::buildChatPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    cmbChatDays = new QComboBox(page);
    cmbChatDays->setObjectName(QStringLiteral("cmbChatDays"));
    const QList<QPair<QString, int>> periods = {{tr("最近 3 天消息"), 3},    {tr("最近 7 天消息"), 7},
                                                {tr("最近 15 天消息"), 15},  {tr("最近 1 个月消息"), 30},
                                                {tr("最近 3 个月消息"), 90}, {tr("最近半年消息"), 180},
                                                {tr("最近1年消息"), 365}};
    // Each entry's data is its number of days, which days() reads back.
    for (const auto &[caption, n] : periods)
        cmbChatDays->addItem(caption, n);
    top->addWidget(cmbChatDays);
    auto *refresh = new QPushButton(tr("刷新"), page);
    auto *previous = new QPushButton(tr("上一页"), page);
    auto *next = new QPushButton(tr("下一页"), page);
    top->addWidget(refresh);
    top->addWidget(previous);
    top->addWidget(next);
    top->addStretch();
    layout->addLayout(top);
    // Connected after the items are added, so filling the combo does not trigger a refresh.
    connect(cmbChatDays, &QComboBox::currentIndexChanged, this, Guarded([this] { refreshChats(); }));
    connect(refresh, &QPushButton::clicked, this, Guarded([this] { refreshChats(); }));
    connect(previous, &QPushButton::clicked, this, Guarded([this] { previousPage(); }));
    connect(next, &QPushButton::clicked, this, Guarded([this] { nextPage(); }));

    auto *split = new QSplitter(page);
    _ListViewChat = new QTreeWidget(split);
    _ListViewChat->setObjectName(QStringLiteral("_ListViewChat"));
    _ListViewChat->setHeaderLabels({tr("成员ID"), tr("姓名"), tr("内容"), tr("应用"), tr("日期")});
    _ListViewChat->setRootIsDecorated(false);
    _ListViewChat->setColumnWidth(0, 110);
    _ListViewChat->setColumnWidth(1, 80);
    _ListViewChat->setColumnWidth(2, 170);
    _ListViewChat->setColumnWidth(3, 100);
    connect(_ListViewChat, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The "读取中..." row opens nothing.
        if (item && item->data(0, Qt::UserRole).toBool())
            RunGuarded([&] { openConversation(item->text(0), item->data(3, Qt::UserRole).toString()); });
    });

    auto *right = new QWidget(split);
    auto *r = new QVBoxLayout(right);
    auto *header = new QHBoxLayout;
    lblChat_Header = new QLabel(right);
    lblChat_Header_Nick = new QLabel(right);
    lblChat_Header_Agent = new QLabel(right);
    auto *close = new QPushButton(tr("关闭"), right);
    close->setObjectName(QStringLiteral("_closeChat"));
    QFont bold = lblChat_Header->font();
    bold.setBold(true);
    lblChat_Header->setFont(bold);
    header->addWidget(lblChat_Header);
    header->addWidget(lblChat_Header_Nick);
    header->addWidget(lblChat_Header_Agent);
    header->addStretch();
    header->addWidget(close);
    r->addLayout(header);
    connect(close, &QPushButton::clicked, this, [this] { closeConversation(); });
    _ChatHistory = new QTextEdit(right);
    _ChatHistory->setObjectName(QStringLiteral("_ChatHistory"));
    _ChatHistory->setReadOnly(true);
    r->addWidget(_ChatHistory, 3);
    _ChatHistoryLoading = new QLabel(tr(" 读取中..."), right);
    _ChatHistoryLoading->hide();
    r->addWidget(_ChatHistoryLoading);
    auto *tools = new QHBoxLayout;
    auto *file = new QPushButton(tr("发送文件"), right);
    auto *picture = new QPushButton(tr("发送图片"), right);
    tools->addWidget(file);
    tools->addWidget(picture);
    tools->addStretch();
    r->addLayout(tools);
    const auto pick = [this](const QString &kind, const QString &filter) {
        // Does nothing without an open conversation. An empty path means the file choice was
        // cancelled.
        if (m_userId.isEmpty())
            return;
        const QString path = Prompt::instance().openFile(QString(), filter);
        if (!path.isEmpty())
            sendFile(kind, path);
    };
    connect(file, &QPushButton::clicked, this,
            Guarded([pick, this] { pick(QStringLiteral("file"), tr("所有文件(*.*)")); }));
    connect(picture, &QPushButton::clicked, this,
            Guarded([pick, this] { pick(QStringLiteral("image"), tr("图片文件(*.jpg *.png)")); }));
    _ChatMessage = new QPlainTextEdit(right);
    _ChatMessage->setObjectName(QStringLiteral("_ChatMessage"));
    r->addWidget(_ChatMessage, 1);
    m_send = new QPushButton(tr("发送(&S)"), right);
    auto *sendRow = new QHBoxLayout;
    sendRow->addStretch();
    sendRow->addWidget(m_send);
    r->addLayout(sendRow);
    connect(m_send, &QPushButton::clicked, this, Guarded([this] { sendText(); }));
    // The list and the conversation pane share the width 3:2.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split);
    _debug = new QPlainTextEdit(page);
    _debug->setObjectName(QStringLiteral("_debug"));
    _debug->setReadOnly(true);
    _debug->setMaximumHeight(140);
    _debug->hide();
    layout->addWidget(_debug);
}

void TfrmWXMessages::setDebugVisible(bool visible)
{
    _debug->setVisible(visible);
    m_log->setDebugVisible(visible);
}

bool TfrmWXMessages::isDebugVisible() const
{
    return !_debug->isHidden();
}

void TfrmWXMessages::debug(const QString &line)
{
    // Lines written while the memo is hidden are dropped, not kept.
    if (isDebugVisible())
        _debug->appendPlainText(line);
}

QString TfrmWXMessages::logStatus() const
{
    return tr("消息日志") + QStringLiteral(" -") + m_log->model()->statusText();
}

void TfrmWXMessages::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    RunGuarded([this] {
        // Names for the list: members and applications of the corporation.
        m_names = CorpDataImport::loadMembers();
        CorpDataLookups lookups;
        lookups.load();
        m_agents.clear();
        for (const LookupEntry &a : lookups.applications)
            m_agents.insert(a.value, a.value + QLatin1Char('.') + a.caption);
        refreshChats();
    });
}

int TfrmWXMessages::days() const
{
    return cmbChatDays->currentData().toInt();
}

void TfrmWXMessages::refreshChats()
{
    _ListViewChat->clear();
    // The placeholder row stays if the count fails, because only a successful page load clears the
    // list.
    _ListViewChat->addTopLevelItem(new QTreeWidgetItem(QStringList {tr("读取中...")}));
    // The day count is read here on the GUI thread and captured by value for the worker.
    const int n = days();
    RunWork<qint64>(
        this, [n] { return Required(MessageCentre::countChats(n)); },
        [this](const Work<qint64> &w) {
            debug(QStringLiteral("3000 ") + (w.value ? tr("会话数: ") + QString::number(*w.value) : w.error));
            if (!w.value) {
                Prompt::instance().error(windowTitle(), tr("网络异常，无法获取数据.\r\n") + w.error);
                return;
            }
            m_records = *w.value;
            // A ceiling division done in 64 bits. With a page size of 20, 45 records give (45 +
            // 19) / 20 = 3 pages. With 0 records the count is 0, page 1 is still requested, and
            // next/previous do nothing.
            m_pageCount = int((m_records + MessageCentre::kChatPageSize - 1) / MessageCentre::kChatPageSize);
            m_page = 1;
            loadChatPage();
        });
}

void TfrmWXMessages::loadChatPage()
{
    const int n = days();
    // The page number is captured at call time, so the request asks for the page that was current
    // when it started.
    const int page = m_page;
    RunWork<QList<ChatRow>>(
        this, [n, page] { return Required(MessageCentre::chats(n, page)); },
        [this](const Work<QList<ChatRow>> &w) {
            debug(QStringLiteral("1000 ")
                  + (w.value ? tr("会话行: ") + QString::number(w.value->size()) : w.error));
            if (!w.value) {
                Prompt::instance().error(windowTitle(), tr("网络异常，无法获取数据.\r\n") + w.error);
                return;
            }
            // The list is cleared only on success; after a failure the previous rows or the
            // placeholder remain.
            _ListViewChat->clear();
            int i = 0;
            for (const ChatRow &c : *w.value) {
                // An unknown member gives an empty name and an unknown application an empty cell.
                auto *item = new QTreeWidgetItem(QStringList {
                    c.userId, m_names.value(c.userId), MessageCentre::displayText(c.msgType, c.content),
                    m_agents.value(c.agentId), SecondsText(c.createTime)});
                item->setData(0, Qt::UserRole, true);
                item->setData(3, Qt::UserRole, c.agentId);
                for (int col = 0; col < 5; ++col)
                    item->setBackground(col, kRowColours[i % 6]);
                ++i;
                _ListViewChat->addTopLevelItem(item);
            }
            // Always stored, but written to the label only while the chat tab is current; a later
            // tab switch shows the stored text.
            m_chatStatus = tr("成员消息")
                + tr(" - 第 %1 页 共 %2 页  [总记录数: %3]").arg(m_page).arg(m_pageCount).arg(m_records);
            if (m_pages->currentIndex() == 0)
                m_status->setText(m_chatStatus);
            emit chatsLoaded();
        });
}

void TfrmWXMessages::nextPage()
{
    // Stops at the last page. With 0 pages, 1 + 1 > 0, so nothing happens.
    if (m_page + 1 > m_pageCount)
        return;
    ++m_page;
    loadChatPage();
}

void TfrmWXMessages::previousPage()
{
    if (m_page - 1 < 1)
        return;
    --m_page;
    loadChatPage();
}

void TfrmWXMessages::openConversation(const QString &userId, const QString &agentId)
{
    _TimerChatRefresh->stop();
    // Bumping the generation makes any answer still in flight be discarded. A mark of 0 makes the
    // first poll fetch the conversation from the start.
    ++m_generation;
    m_userId = userId;
    m_agentId = agentId;
    m_mark = 0;
    lblChat_Header->setText(userId);
    lblChat_Header_Nick->setText(m_names.value(userId));
    const QString agent = m_agents.value(agentId);
    // Shows the caption after the first dot. Without a dot, indexOf gives -1 and mid(0) shows the
    // whole text.
    lblChat_Header_Agent->setText(agent.mid(agent.indexOf(QLatin1Char('.')) + 1));
    lblChat_Header_Agent->setToolTip(agent);
    _ChatHistory->clear();
    pollConversation();
}

void TfrmWXMessages::closeConversation()
{
    _TimerChatRefresh->stop();
    // An in-flight answer now mismatches and triggers pollConversation, which returns at once
    // because the user id is empty, so polling ends.
    ++m_generation;
    m_userId.clear();
    m_agentId.clear();
    m_mark = 0;
    lblChat_Header->clear();
    lblChat_Header_Nick->clear();
    lblChat_Header_Agent->clear();
    lblChat_Header_Agent->setToolTip(QString());
    _ChatHistory->clear();
    _ChatMessage->clear();
    _ListViewChat->clearSelection();
}

void TfrmWXMessages::pollConversation()
{
    // Only one request at a time. A call made while one is loading returns, but a generation
    // change is picked up when that answer arrives.
    if (m_userId.isEmpty() || m_loading)
        return;
    _TimerChatRefresh->stop();
    m_loading = true;
    _ChatHistoryLoading->show();
    // Copies of the members are captured, so the worker never reads state the GUI thread may
    // change.
    const QString user = m_userId;
    const QString agent = m_agentId;
    const qint64 mark = m_mark;
    const int generation = m_generation;
    using Answer = QPair<QList<ChatEntry>, qint64>;
    RunWork<Answer>(
        this,
        [user, agent, mark] {
            // newest starts at the mark, and the call may advance it through the pointer. The
            // answer therefore carries the mark to use next.
            qint64 newest = mark;
            const auto entries = MessageCentre::conversation(user, agent, mark, &newest);
            if (!entries)
                throw std::runtime_error(tr("服务器没有返回数据.").toStdString());
            return Answer(*entries, newest);
        },
        [this, generation](const Work<Answer> &w) {
            m_loading = false;
            _ChatHistoryLoading->hide();
            // The answer belongs to a conversation that was replaced or closed. It is dropped, and
            // the current conversation, if any, is polled at once.
            if (generation != m_generation) {
                pollConversation();
                return;
            }
            // A failed load is tried again at the next poll; only the debug memo says so.
            if (w.value) {
                // The mark advances only on success, so a failed poll asks again from the same
                // point.
                m_mark = w.value->second;
                appendEntries(w.value->first);
                debug(QStringLiteral("2000 ") + tr("新消息: ") + QString::number(w.value->first.size()));
            } else {
                debug(QStringLiteral("2000 ") + tr("网络异常，无法获取数据.\r\n") + w.error);
            }
            // Restarted after success and failure alike, so polling continues until the
            // conversation is closed or replaced.
            _TimerChatRefresh->start();
            emit conversationLoaded();
        });
}

void TfrmWXMessages::appendEntries(const QList<ChatEntry> &entries)
{
    const QString corp = CurrentCorp().CorpId;
    for (const ChatEntry &e : entries) {
        // Entries whose sender equals the current corp id count as sent by the application and are
        // shown in green. Member entries are shown in blue, with the name falling back to the raw
        // id.
        const bool fromApp = e.from == corp;
        const QString sender = fromApp ? tr("企业微信") : m_names.value(e.from, e.from);
        const QString colour = fromApp ? QStringLiteral("#008000") : QStringLiteral("#0000ff");
        _ChatHistory->append(
            QStringLiteral("<span style=\"color:%1\">%2(%3)&nbsp;&nbsp;</span>"
                           "<span style=\"color:#808080\">%4</span>")
                .arg(colour, sender.toHtmlEscaped(), e.from.toHtmlEscaped(), SecondsText(e.createTime)));
        // The text is HTML-escaped before newlines become <br>, so message content cannot inject
        // markup.
        _ChatHistory->append(MessageCentre::displayText(e.msgType, e.content)
                                 .toHtmlEscaped()
                                 .replace(QLatin1String("\n"), QLatin1String("<br>"))
                             + QStringLiteral("<br>"));
    }
    _ChatHistory->ensureCursorVisible();
}

void TfrmWXMessages::sendText()
{
    // Refused while a poll is loading, with no conversation open, or with an empty draft.
    if (m_loading || m_userId.isEmpty() || _ChatMessage->toPlainText().isEmpty())
        return;
    // Polling pauses and the send button stays disabled until finishReply runs.
    _TimerChatRefresh->stop();
    m_send->setEnabled(false);
    ReplySender::send(m_agentId, m_userId, QStringLiteral("text"), _ChatMessage->toPlainText(), this,
                      [this](const ReplyOutcome &o) { finishReply(QStringLiteral("text"), o); });
}

void TfrmWXMessages::sendFile(const QString &kind, const QString &path)
{
    if (m_userId.isEmpty())
        return;
    _TimerChatRefresh->stop();
    m_send->setEnabled(false);
    ReplySender::send(m_agentId, m_userId, kind, path, this,
                      [this, kind](const ReplyOutcome &o) { finishReply(kind, o); });
}

void TfrmWXMessages::finishReply(const QString &kind, const ReplyOutcome &o)
{
    m_send->setEnabled(true);
    if (!o.sent()) {
        Prompt::instance().warning(windowTitle(), ReplySender::failureTitle(kind) + tr("\r\n原因:") + o.text);
    } else {
        // Only a sent text clears the draft; sending a file leaves it as typed.
        if (kind == QLatin1String("text"))
            _ChatMessage->clear();
        _ChatMessage->setFocus();
        // Sent but not stored still counts as sent, with a warning that shows the outcome's text.
        if (o.state == ReplyOutcome::State::SentNotStored)
            Prompt::instance().warning(windowTitle(), o.text);
    }
    emit replyFinished(o.sent());
    // Resumes polling; the poll's answer restarts the timer that the send stopped.
    pollConversation();
}
