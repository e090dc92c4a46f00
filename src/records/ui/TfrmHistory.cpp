/*
 * Dialog over the local send history kept by HistoryStore. The dates, a search field and a keyword
 * make a HistoryFilter, and refreshdata counts the matches and loads one page into the check-box
 * model m_model. From the toolbar it shows a message's details, exports the page to CSV in the
 * chosen encoding, deletes checked rows, and starts recalls through RecallEngine, either for the
 * checked rows or for the whole run of the selected row. RecallEngine's signals drive the status
 * line and the stop button, and its finished signal reloads the page and reports the summary. Each
 * show resets both dates to today and returns to page 1.
 */
#include "records/ui/TfrmHistory.h"

#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "data/Csv.h"
#include "data/Prompt.h"
#include "messaging/RecallEngine.h"
#include "records/RunStore.h"
#include "ui/TextViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

TfrmHistory::TfrmHistory(const QSqlDatabase &db, const QString &storeDataFolder, QWidget *parent)
    : QDialog(parent)
    , m_store(db, storeDataFolder)
    , m_recall(new RecallEngine(db, this))
{
    setObjectName(QStringLiteral("TfrmHistory"));
    setWindowTitle(tr("历史发送记录") + tr("(本地)"));
    resize(1080, 600);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QStyle *st = style();
    connect(bar->addAction(st->standardIcon(QStyle::SP_FileDialogContentsView), tr("查看消息内容")),
            &QAction::triggered, this, Guarded([this] { viewSelected(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_BrowserReload), tr("刷新")), &QAction::triggered, this,
            Guarded([this] { refreshdata(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), tr("导出记录")),
            &QAction::triggered, this, Guarded([this] { exportRows(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_TrashIcon), tr("删除记录")), &QAction::triggered, this,
            Guarded([this] { deleteChecked(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_ArrowBack), tr("撤回勾选")), &QAction::triggered, this,
            Guarded([this] { recallChecked(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_MediaSkipBackward), tr("撤回本次发送")),
            &QAction::triggered, this, Guarded([this] { recallRun(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_FileIcon), tr("导出回执")), &QAction::triggered, this,
            Guarded([this] { exportReceipt(); }));
    connect(bar->addAction(st->standardIcon(QStyle::SP_DialogCloseButton), tr("退出")), &QAction::triggered,
            this, &QDialog::close);
    bar->addSeparator();
    bar->addWidget(new QLabel(tr(" 导出编码: "), bar));
    _Encoding = new QComboBox(bar);
    _Encoding->setObjectName(QStringLiteral("_Encoding"));
    // Index 0 means UTF-8 with BOM and 1 means GBK; exportRows and setExportGbk both rely on this
    // order.
    _Encoding->addItems({tr("UTF-8 (带BOM,推荐)"), tr("GBK")});
    bar->addWidget(_Encoding);
    layout->addWidget(bar);

    auto *search = new QHBoxLayout;
    _begindate = new QDateEdit(this);
    _begindate->setObjectName(QStringLiteral("_begindate"));
    _enddate = new QDateEdit(this);
    _enddate->setObjectName(QStringLiteral("_enddate"));
    for (QDateEdit *d : {_begindate, _enddate}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    _SearchField = new QComboBox(this);
    _SearchField->setObjectName(QStringLiteral("_SearchField"));
    // filter() casts the index straight to HistoryFilter::Field, so this order must match that
    // enum. Index 1 is the default search field.
    _SearchField->addItems({tr("发信人"), tr("收信人"), tr("消息内容")});
    _SearchField->setCurrentIndex(1);
    _Keyword = new QLineEdit(this);
    _Keyword->setObjectName(QStringLiteral("_Keyword"));
    _Keyword->setMaxLength(800);
    auto *find = new QPushButton(tr("搜索"), this);
    search->addWidget(new QLabel(tr("日期:"), this));
    search->addWidget(_begindate);
    search->addWidget(new QLabel(tr("至"), this));
    search->addWidget(_enddate);
    search->addSpacing(12);
    search->addWidget(_SearchField);
    search->addWidget(_Keyword, 1);
    search->addWidget(find);
    layout->addLayout(search);

    _ListView = new QTreeView(this);
    _ListView->setObjectName(QStringLiteral("_ListView"));
    _ListView->setModel(&m_model);
    _ListView->setRootIsDecorated(false);
    _ListView->setUniformRowHeights(true);
    _ListView->header()->resizeSection(0, 160);
    _ListView->header()->resizeSection(1, 130);
    _ListView->header()->resizeSection(2, 130);
    _ListView->header()->resizeSection(3, 340);
    _ListView->header()->setStretchLastSection(true);
    layout->addWidget(_ListView, 1);

    auto *pages = new QHBoxLayout;
    _CheckAll = new QCheckBox(tr("全部勾选/不勾选"), this);
    auto *previous = new QPushButton(tr("上一页"), this);
    previous->setObjectName(QStringLiteral("_Prior"));
    auto *next = new QPushButton(tr("下一页"), this);
    next->setObjectName(QStringLiteral("_Next"));
    pages->addWidget(_CheckAll);
    pages->addStretch();
    _RecallStop = new QPushButton(tr("停止撤回"), this);
    _RecallStop->setObjectName(QStringLiteral("_RecallStop"));
    _RecallStop->hide();
    pages->addWidget(_RecallStop);
    pages->addWidget(previous);
    pages->addWidget(next);
    layout->addLayout(pages);
    _StatusBar = new QLabel(this);
    _StatusBar->setObjectName(QStringLiteral("_StatusBar"));
    _StatusBar->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(_StatusBar);

    connect(find, &QPushButton::clicked, this, Guarded([this] { refreshdata(); }));
    connect(_Keyword, &QLineEdit::returnPressed, this, Guarded([this] { refreshdata(); }));
    connect(previous, &QPushButton::clicked, this, Guarded([this] { previousPage(); }));
    connect(next, &QPushButton::clicked, this, Guarded([this] { nextPage(); }));
    // Checks or clears every row the model holds, which means the current page only.
    connect(_CheckAll, &QCheckBox::toggled, this, [this](bool on) { m_model.setAllChecked(on); });
    connect(_ListView, &QTreeView::doubleClicked, this, Guarded([this] { viewSelected(); }));
    connect(_RecallStop, &QPushButton::clicked, this, [this] { stopRecall(); });
    connect(m_recall, &RecallEngine::progress, this, [this](int done, int total) {
        _StatusBar->setText(tr(" 正在撤回... %1 / %2").arg(done).arg(total));
    });
    // Shows the stop button while a recall runs and passes the state on through
    // recallRunningChanged.
    connect(m_recall, &RecallEngine::runningChanged, this, [this](bool running) {
        _RecallStop->setVisible(running);
        emit recallRunningChanged(running);
    });
    // The page is reloaded first, so recalled rows show their new state. At most the first 10
    // failures are listed, while the count comes from sum.failed: with 25 failures, the text names
    // 10.
    connect(m_recall, &RecallEngine::finished, this, Guarded([this] {
                refreshdata();
                const RecallSummary &sum = m_recall->summary();
                QString text = tr("撤回完成: %1 条已撤回").arg(sum.recalled);
                if (!sum.failures.isEmpty()) {
                    text += tr(", %1 条未能撤回:").arg(sum.failed);
                    for (qsizetype i = 0; i < sum.failures.size() && i < 10; ++i)
                        text += QStringLiteral("\r\n") + sum.failures.at(i).first.name + QStringLiteral(": ")
                            + sum.failures.at(i).second;
                }
                if (sum.stopped)
                    text += tr("\r\n撤回已停止,其余消息未撤回.");
                Prompt::instance().information(tr("提示"), text);
            }));
}

void TfrmHistory::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    RunGuarded([this] { resetAndLoad(); });
}

void TfrmHistory::resetAndLoad()
{
    // Both ends are set to today, so each opening shows only today's records until the dates are
    // changed.
    const QDate today = Clock::instance().now().date();
    _begindate->setDate(today);
    _enddate->setDate(today);
    m_page = 1;
    refreshdata();
}

HistoryFilter TfrmHistory::filter() const
{
    HistoryFilter f;
    f.begin = _begindate->date();
    f.end = _enddate->date();
    f.field = HistoryFilter::Field(_SearchField->currentIndex());
    f.keyword = _Keyword->text();
    return f;
}

void TfrmHistory::refreshdata()
{
    const HistoryFilter f = filter();
    m_total = m_store.count(f);
    m_pages = HistoryStore::pages(m_total);
    // With no matching rows, the page query is skipped and the model is emptied. Unchecking the
    // box emits toggled(false) when it was checked, so setAllChecked(false) then also runs on the
    // new rows.
    m_model.setRows(m_total ? m_store.page(f, m_page) : QList<HistoryRow>());
    _CheckAll->setChecked(false);
    _StatusBar->setText(tr(" 第 ") + QString::number(m_page) + tr(" 页 ") + tr("共 ")
                        + QString::number(m_pages) + tr(" 页  [总记录数: ") + QString::number(m_total)
                        + QStringLiteral("]"));
}

void TfrmHistory::previousPage()
{
    // On the first page nothing reloads and m_page stays 1.
    if (m_page - 1 > 0) {
        --m_page;
        refreshdata();
    } else {
        m_page = 1;
    }
}

void TfrmHistory::nextPage()
{
    if (m_page + 1 <= m_pages) {
        ++m_page;
        refreshdata();
    } else {
        // Past the last page nothing reloads; with 0 pages, m_page is held at 1.
        m_page = qMax(1, m_pages);
    }
}

void TfrmHistory::viewSelected()
{
    const QModelIndex current = _ListView->currentIndex();
    if (!current.isValid())
        return;
    // The view's row number indexes m_model.rows() directly, since the view is set on m_model with
    // no model in between.
    const HistoryRow &row = m_model.rows().at(current.row());
    TextViewer::view(this, tr("查看消息内容"), HistoryStore::details(row));
}

void TfrmHistory::deleteChecked()
{
    Prompt &prompt = Prompt::instance();
    const QSet<int> ids = m_model.checkedIds();
    if (ids.isEmpty()) {
        prompt.warning(tr("提示"), tr("请勾选要处理的项."));
        return;
    }
    if (!prompt.question(tr("提示"), tr("是否要删除勾选记录?(提醒：删除后将不可恢复)")))
        return;
    m_store.remove(ids);
    prompt.information(tr("提示"), tr("删除完成，请确认"));
    // Back to page 1, because removing rows can leave fewer pages than the current page number.
    m_page = 1;
    refreshdata();
}

void TfrmHistory::setExportGbk(bool gbk)
{
    _Encoding->setCurrentIndex(gbk ? 1 : 0);
}

void TfrmHistory::exportRows()
{
    Prompt &prompt = Prompt::instance();
    if (m_model.rows().isEmpty()) {
        prompt.warning(tr("提示"), tr("没有历史发送记录可导出"));
        return;
    }
    const QString file = prompt.saveFile(tr("导出记录"), tr("CSV文件 (*.csv)"), tr("历史发送记录.csv"));
    if (file.isEmpty())
        return;
    QFile out(file);
    // A failure to open, a failed write or a failed flush each end in the same error with the
    // file's errorString. The CSV holds only the rows on the current page.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(EncodeCsv(HistoryStore::csv(m_model.rows()),
                               _Encoding->currentIndex() == 1 ? CsvEncoding::Gbk : CsvEncoding::Utf8Bom))
            < 0
        || !out.flush()) {
        prompt.error(tr("错误"), tr("无法写入文件:") + file + QStringLiteral("\r\n") + out.errorString());
        return;
    }
    out.close();
    if (prompt.question(tr("提示"), tr("导出完成,是否现在打开文件存放的目录?")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

// The current row wins. Without one, the first row in model order whose id is checked gives the
// run. 0 is answered when nothing is found, and also when the chosen row's runId is 0.
int TfrmHistory::selectedRun() const
{
    const QModelIndex current = _ListView->currentIndex();
    if (current.isValid() && current.row() < m_model.rows().size())
        return m_model.rows().at(current.row()).runId;
    for (const HistoryRow &r : m_model.rows())
        if (m_model.checkedIds().contains(r.id))
            return r.runId;
    return 0;
}

void TfrmHistory::startRecall(const RecallPlan &plan)
{
    if (m_recall->isRunning())
        return;
    // m_sendRunning is optional; when it is unset, no send is taken to be running.
    const bool sending = m_sendRunning && m_sendRunning();
    // A refusal before any call may still have marked rows (too old, no msgid): show them.
    if (!m_recall->start(plan, Prompt::instance(), true, sending) && !sending && !plan.refused.isEmpty())
        refreshdata();
}

void TfrmHistory::recallChecked()
{
    const QSet<int> ids = m_model.checkedIds();
    if (ids.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请勾选要处理的项."));
        return;
    }
    // Plans a recall of exactly the checked history ids; startRecall then starts it or shows its
    // refusal.
    startRecall(RecallEngine::planRows(m_store.database(), ids));
}

void TfrmHistory::recallRun()
{
    const int run = selectedRun();
    if (!run) {
        Prompt::instance().warning(tr("提示"), tr("请选择一条属于某次发送的记录(较早的记录没有发送批次)."));
        return;
    }
    // Plans a recall of every message in the selected row's run.
    startRecall(RecallEngine::planRun(m_store.database(), run));
}

void TfrmHistory::stopRecall()
{
    m_recall->stop();
}

void TfrmHistory::exportReceipt()
{
    Prompt &prompt = Prompt::instance();
    const int run = selectedRun();
    if (!run) {
        prompt.warning(tr("提示"), tr("请选择一条属于某次发送的记录(较早的记录没有发送批次)."));
        return;
    }
    const QString file =
        prompt.saveFile(tr("导出回执"), tr("CSV文件 (*.csv)"), tr("发送回执-%1.csv").arg(run));
    if (file.isEmpty())
        return;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        prompt.warning(tr("提示"), tr("无法写入文件:") + file + QStringLiteral("\r\n") + out.errorString());
        return;
    }
    // A RunStore on the same database builds the receipt: delivered rows first, then the
    // undelivered outcome lines. It is written through CsvBytes, not in the encoding chosen in the
    // toolbar.
    out.write(CsvBytes(RunStore::receiptCsv(RunStore(m_store.database()).receipt(run))));
    out.close();
    prompt.information(tr("提示"), tr("回执已导出: ") + file);
}
