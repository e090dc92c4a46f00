/*
 * Dialog over GreetingStore that lists greeting phrases by type and keyword, one page at a time,
 * with a check box on each row. The type box, the keyword and m_page feed load, which recounts the
 * rows and refills the list and the status line; showEvent restarts at page 1. download runs one
 * GreetingDownload at a time, shows its counts in the progress row, and reloads types and rows
 * when it ends. distribute hands the checked phrases to RecipientCommands for random assignment to
 * the pending recipients. Toolbar and button handlers go through Guarded.
 */
#include "records/ui/TfrmBlessing.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/RecipientCommands.h"
#include "messaging/RecipientListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmBlessing::TfrmBlessing(const QSqlDatabase &db, RecipientCommands &recipients, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_store(db)
    , m_recipients(recipients)
{
    setObjectName(QStringLiteral("TfrmBlessing"));
    setWindowTitle(tr("祝福语管理"));
    resize(640, 600);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QStyle *st = style();
    connect(bar->addAction(st->standardIcon(QStyle::SP_ArrowDown), tr("下载祝福语")), &QAction::triggered,
            this, Guarded([this] { download(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_BrowserReload), tr("随机分配祝福语")),
            &QAction::triggered, this, Guarded([this] { distribute(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_DialogCloseButton), tr("退出")), &QAction::triggered,
            this, &QDialog::close);
    layout->addWidget(bar);
    auto *search = new QHBoxLayout;
    _typename = new QComboBox(this);
    _typename->setObjectName(QStringLiteral("_typename"));
    _typename->setMinimumWidth(100);
    _Keyword = new QLineEdit(this);
    _Keyword->setObjectName(QStringLiteral("_Keyword"));
    _Keyword->setMaxLength(800);
    auto *find = new QPushButton(tr("搜索"), this);
    search->addWidget(new QLabel(tr("类型:"), this));
    search->addWidget(_typename);
    search->addWidget(_Keyword, 1);
    search->addWidget(find);
    layout->addLayout(search);
    _ListView = new QTreeWidget(this);
    _ListView->setObjectName(QStringLiteral("_ListView"));
    _ListView->setRootIsDecorated(false);
    _ListView->setHeaderLabels({tr("类型"), tr("内容")});
    _ListView->header()->resizeSection(0, 100);
    layout->addWidget(_ListView, 1);
    _content = new QPlainTextEdit(this);
    _content->setObjectName(QStringLiteral("_content"));
    _content->setReadOnly(true);
    _content->setMaximumHeight(80);
    layout->addWidget(_content);
    auto *pages = new QHBoxLayout;
    _CheckAll = new QCheckBox(tr("全部勾选/不勾选"), this);
    // Starts checked because load checks every row it adds.
    _CheckAll->setChecked(true);
    auto *previous = new QPushButton(tr("上一页"), this);
    auto *next = new QPushButton(tr("下一页"), this);
    pages->addWidget(_CheckAll);
    pages->addStretch();
    pages->addWidget(previous);
    pages->addWidget(next);
    layout->addLayout(pages);
    _Progress = new QWidget(this);
    auto *progress = new QHBoxLayout(_Progress);
    progress->setContentsMargins(0, 0, 0, 0);
    _ProgressText = new QLabel(_Progress);
    auto *cancel = new QPushButton(tr("取消"), _Progress);
    progress->addWidget(_ProgressText, 1);
    progress->addWidget(cancel);
    _Progress->hide();
    layout->addWidget(_Progress);
    _StatusBar = new QLabel(this);
    _StatusBar->setObjectName(QStringLiteral("_StatusBar"));
    _StatusBar->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(_StatusBar);

    connect(find, &QPushButton::clicked, this, Guarded([this] { load(); }));
    connect(_Keyword, &QLineEdit::returnPressed, this, Guarded([this] { load(); }));
    connect(previous, &QPushButton::clicked, this, Guarded([this] { previousPage(); }));
    connect(next, &QPushButton::clicked, this, Guarded([this] { nextPage(); }));
    // Only touches rows already loaded; the next load checks all rows again, whatever the box
    // shows.
    connect(_CheckAll, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < _ListView->topLevelItemCount(); ++i)
            _ListView->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    connect(_ListView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { _content->setPlainText(item ? item->text(1) : QString()); });
    // The QPointer is null when no download runs, so cancel then does nothing.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_download)
            m_download->cancel();
    });
    // Fills the type box before the first show, because load reads its current text.
    RunGuarded([this] { loadTypes(); });
}

void TfrmBlessing::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_page = 1;
    RunGuarded([this] { load(); });
}

void TfrmBlessing::loadTypes()
{
    const QString current = _typename->currentText();
    // Blocked so that clearing and refilling the box sends no change signals. The previous choice
    // is restored by its text and falls back to the first entry when that type is gone.
    const QSignalBlocker block(_typename);
    _typename->clear();
    _typename->addItems(m_store.types());
    const int at = _typename->findText(current);
    _typename->setCurrentIndex(at < 0 ? 0 : at);
}

void TfrmBlessing::load()
{
    // An empty box asks GreetingStore for every type.
    const QString type =
        _typename->currentText().isEmpty() ? GreetingStore::allTypes() : _typename->currentText();
    const int total = m_store.count(type, _Keyword->text());
    // Pages round up: with total = 2 × kPageSize + 1 there are 3 pages. With no rows there are 0
    // pages, and the status line still shows page 1.
    m_pages = total / GreetingStore::kPageSize + (total % GreetingStore::kPageSize ? 1 : 0);
    _ListView->clear();
    for (const GreetingRow &r : m_store.page(type, _Keyword->text(), m_page)) {
        auto *item = new QTreeWidgetItem(_ListView, {r.type, r.content});
        item->setData(0, Qt::UserRole, r.id);
        item->setCheckState(0, Qt::Checked);
    }
    _StatusBar->setText(tr(" 第 ") + QString::number(m_page) + tr(" 页 ") + tr("共 ")
                        + QString::number(m_pages) + tr(" 页  [记录数: ") + QString::number(total)
                        + QStringLiteral("]"));
}

void TfrmBlessing::nextPage()
{
    // Stays on the last page instead of loading an empty one.
    if (m_page + 1 <= m_pages) {
        ++m_page;
        load();
    }
}

void TfrmBlessing::previousPage()
{
    if (m_page > 1) {
        --m_page;
        load();
    }
}

void TfrmBlessing::download()
{
    // Only one download runs at a time; the toolbar action does nothing while one is running.
    if (m_download)
        return;
    Prompt &prompt = Prompt::instance();
    const QString address = m_store.sourceAddress();
    if (address.isEmpty()) {
        prompt.warning(tr("提示"), tr("尚未设置祝福语来源的地址(设置 2013),请先在系统设置中填写."));
        return;
    }
    m_download = new GreetingDownload(m_db, address, this);
    _ProgressText->setText(tr("正在建立连接,请稍等..."));
    _Progress->show();
    connect(m_download, &GreetingDownload::progress, this, [this](int requests, int added) {
        _ProgressText->setText(tr("正在搜索互联网...(搜索次数:") + QString::number(requests) + tr("  识别:")
                               + QString::number(added) + QStringLiteral(")"));
    });
    // The count is read before deleteLater, and the pointer is cleared so download can start a new
    // one. Types are reloaded because a download can add new ones.
    connect(m_download, &GreetingDownload::finished, this, Guarded([this](const QString &error) {
                const int added = m_download->added();
                m_download->deleteLater();
                m_download = nullptr;
                _Progress->hide();
                if (!error.isEmpty())
                    Prompt::instance().warning(tr("提示"), error);
                else
                    Prompt::instance().information(
                        tr("提示"), tr("完成下载,共新增 ") + QString::number(added) + tr(" 项，请确认   "));
                loadTypes();
                load();
            }));
    // Replaces the connecting text just before start.
    _ProgressText->setText(tr("正在搜索互联网...(搜索次数:0)"));
    m_download->start();
}

void TfrmBlessing::distribute()
{
    Prompt &prompt = Prompt::instance();
    // Both checks come before the question: there must be pending recipients and at least one
    // checked phrase, read from the content column.
    if (m_recipients.pendingCount() == 0) {
        prompt.warning(tr("提示"), tr("[待发消息列表]中没有收信人"));
        return;
    }
    QStringList phrases;
    for (int i = 0; i < _ListView->topLevelItemCount(); ++i)
        if (_ListView->topLevelItem(i)->checkState(0) == Qt::Checked)
            phrases << _ListView->topLevelItem(i)->text(1);
    if (phrases.isEmpty()) {
        prompt.warning(tr("提示"), tr("请勾选要处理的项."));
        return;
    }
    if (!prompt.question(tr("提示"), tr("是否祝福语随机分配给[待发消息列表]中的收信人?")))
        return;
    m_recipients.distributeAtRandom(phrases);
    prompt.information(tr("提示"), tr("随机分配完成,请确认"));
}
