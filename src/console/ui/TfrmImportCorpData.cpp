/*
 * Imports rows of company data of one kind to the server in two steps. First, rows enter a
 * checkable list from a tab- or blank-line-separated text file or from the Excel guide, and the
 * batch panel can rewrite them in bulk. Second, startImport validates every checked row, asks
 * about rows already stored and sends them all in one run. Each list item keeps its row's fields
 * in its columns and the source line under kLineRole, and rowOf turns an item back into an
 * ImportRow; the list is the only copy of the rows between loading and importing. The application
 * and template lists are filled from the server on the first show, and startImport reads the
 * chosen entries from them.
 */
#include "console/ui/TfrmImportCorpData.h"

#include "console/ConsoleKinds.h"
#include "console/CorpDataLookups.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"
#include "ui/TextViewer.h"
#include "wecom/WxCorp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Column indexes in the order of the header labels. Status is last, so setStatus's loop up to
// Status covers every column.
enum Col { No, Start, Expire, Tag, Title, UserId, UserName, Content, Status };
// Data role that keeps the source line number on the No column, apart from the running number
// shown in that column.
constexpr int kLineRole = Qt::UserRole + 1;
} // namespace

TfrmImportCorpData::TfrmImportCorpData(int kind, const QString &kindCaption, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("TfrmImportCorpData"));
    setWindowTitle(tr("导入数据-") + kindCaption);
    resize(1100, 560);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QString filter = tr("文本文件(*.txt *.csv)");
    // Only public data offers blank-line-separated files and templates, and only public data hides
    // the member columns.
    const bool isPublic = kind == ConsoleKind::PublicData;

    // 第1步: every way rows get into the list, and the templates to fill.
    auto *load = new QMenu(this);
    QAction *guide = load->addAction(tr("使用向导导入(Excel) ..."));
    guide->setObjectName(QStringLiteral("_ExcelGuide"));
    connect(guide, &QAction::triggered, this, Guarded([this] { ExcelGuideClick(); }));
    QMenu *files = load->addMenu(tr("选择文件导入(文本文件)"));
    QAction *tab = files->addAction(tr("选择文件...   (以制表符分隔)"));
    tab->setObjectName(QStringLiteral("_LoadTab"));
    // The filter and caption are captured by value, so the lambda needs nothing from the
    // constructor's locals once it returns.
    connect(tab, &QAction::triggered, this, Guarded([this, filter, kindCaption] {
                const QString path = Prompt::instance().openFile(tr("选择数据文件:") + kindCaption, filter);
                // An empty path means the file dialog was cancelled, and nothing is loaded.
                if (!path.isEmpty())
                    loadFile(path, CorpDataImport::Separator::Tab);
            }));
    if (isPublic) {
        QAction *blank = files->addAction(tr("选择文件...   (以空行分隔)"));
        blank->setObjectName(QStringLiteral("_LoadBlank"));
        connect(blank, &QAction::triggered, this, Guarded([this, filter, kindCaption] {
                    const QString path =
                        Prompt::instance().openFile(tr("选择数据文件:") + kindCaption, filter);
                    if (!path.isEmpty())
                        loadFile(path, CorpDataImport::Separator::Blank);
                }));
    }
    load->addSeparator();
    QAction *tabTemplate = load->addAction(tr("下载 %1_导入模版   (以制表符分隔)").arg(kindCaption));
    tabTemplate->setObjectName(QStringLiteral("_TemplateTab"));
    connect(tabTemplate, &QAction::triggered, this,
            Guarded([this] { downloadTemplate(CorpDataImport::Separator::Tab); }));
    if (isPublic) {
        QAction *blankTemplate = load->addAction(tr("下载 公共数据_导入模版   (以空行分隔)"));
        blankTemplate->setObjectName(QStringLiteral("_TemplateBlank"));
        connect(blankTemplate, &QAction::triggered, this,
                Guarded([this] { downloadTemplate(CorpDataImport::Separator::Blank); }));
    }
    QAction *step1 =
        tools->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), tr("第1步.导入数据"));
    step1->setObjectName(QStringLiteral("_Step1"));
    step1->setMenu(load);
    // InstantPopup opens the menu on the first click, since the step-1 action has no handler of
    // its own.
    if (auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(step1)))
        button->setPopupMode(QToolButton::InstantPopup);

    QAction *start =
        tools->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("第2步.开始正式导入"));
    start->setObjectName(QStringLiteral("_Start"));
    connect(start, &QAction::triggered, this, Guarded([this] { startImport(); }));
    QAction *batch =
        tools->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("批量处理工具"));
    batch->setObjectName(QStringLiteral("_BatchTool"));
    batch->setCheckable(true);
    QAction *remove = tools->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除数据列表"));
    remove->setObjectName(QStringLiteral("_RemoveMenu"));
    // The toolbar drop-down and the list's context menu are the same QMenu object.
    remove->setMenu(rowMenu());
    if (auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(remove)))
        button->setPopupMode(QToolButton::InstantPopup);
    QAction *quit = tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("退出"));
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    layout->addWidget(tools);

    auto *settings = new QHBoxLayout;
    auto *kindBox = new QComboBox(this);
    kindBox->addItem(kindCaption);
    // Shows the kind fixed by the constructor; it cannot be changed here.
    kindBox->setEnabled(false);
    _Agentid = new QComboBox(this);
    _Template = new QComboBox(this);
    _Agentid->setMinimumWidth(160);
    _Template->setMinimumWidth(160);
    _check = new QCheckBox(tr("全部勾选"), this);
    _check->setObjectName(QStringLiteral("_check"));
    // Starts ticked to match addRow, which ticks every new row.
    _check->setChecked(true);
    // clicked fires only on user clicks. checkAll's own setChecked call therefore does not
    // re-enter checkAll.
    connect(_check, &QCheckBox::clicked, this, Guarded([this](bool on) { checkAll(on); }));
    settings->addWidget(new QLabel(tr("数据类型:"), this));
    settings->addWidget(kindBox);
    settings->addWidget(new QLabel(tr("应用ID:"), this));
    settings->addWidget(_Agentid);
    settings->addWidget(new QLabel(tr("图文模版:"), this));
    settings->addWidget(_Template);
    settings->addSpacing(12);
    settings->addWidget(_check);
    settings->addStretch();
    layout->addLayout(settings);

    buildBatchPanel();
    layout->addWidget(m_batch);
    // The checkable batch action shows or hides the panel, which buildBatchPanel creates hidden.
    connect(batch, &QAction::toggled, m_batch, &QWidget::setVisible);

    _ListView = new QTreeWidget(this);
    _ListView->setObjectName(QStringLiteral("_ListView"));
    _ListView->setRootIsDecorated(false);
    _ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _ListView->setHeaderLabels({tr("NO"), tr("有效开始日期"), tr("有效结束日期"), tr("交互标签"), tr("标题"),
                                tr("数据归属ID(成员ID)"), tr("数据归属(成员姓名)"), tr("消息内容"),
                                QString()});
    // One width for each of the nine columns, No through Status.
    const int widths[] = {50, 128, 128, 75, 100, 120, 140, 140, 200};
    for (int c = 0; c < 9; ++c)
        _ListView->setColumnWidth(c, widths[c]);
    // Public data belongs to nobody.
    _ListView->setColumnHidden(UserId, isPublic);
    _ListView->setColumnHidden(UserName, isPublic);
    _ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_ListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { rowMenu()->popup(_ListView->viewport()->mapToGlobal(at)); });
    connect(_ListView, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { showDetails(); }));
    layout->addWidget(_ListView);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    // Shows the count of 0 for the empty list.
    updateCount();
}

// The first call creates the menu and names it _RowMenu; later calls find that same child and
// return it.
QMenu *TfrmImportCorpData::rowMenu()
{
    // One menu for the toolbar's drop-down and the list's context menu.
    if (auto *menu = findChild<QMenu *>(QStringLiteral("_RowMenu")))
        return menu;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("_RowMenu"));
    // Creates a named action whose handler is wrapped with Guarded.
    auto add = [&](const QString &text, const char *name, auto slot) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, Guarded(slot));
        return a;
    };
    add(tr("全选(&A)"), "_SelectAll", [this] { _ListView->selectAll(); });
    add(tr("全部勾选(&Q)"), "_CheckAll", [this] { checkAll(true); });
    add(tr("全部取消勾选(&U)"), "_UncheckAll", [this] { checkAll(false); });
    add(tr("选中勾选"), "_CheckSelected", [this] { checkSelected(true); });
    add(tr("选中取消勾选"), "_UncheckSelected", [this] { checkSelected(false); });
    menu->addSeparator();
    add(tr("删除选中项(&D)"), "_RemoveSelected", [this] { removeSelected(); });
    add(tr("删除勾选项"), "_RemoveChecked", [this] { removeChecked(); });
    add(tr("清空数据列表"), "_ClearList", [this] { clearList(); });
    menu->addSeparator();
    add(tr("详细信息(&R)..."), "_Details", [this] { showDetails(); });
    return menu;
}

void TfrmImportCorpData::buildBatchPanel()
{
    m_batch = new QGroupBox(tr("批量处理工具"), this);
    m_batch->setObjectName(QStringLiteral("_BatchPanel"));
    auto *grid = new QGridLayout(m_batch);
    const QString captions[4] = {tr("有效开始时间:"), tr("有效结束时间:"), tr("交互标签:"), tr("标题:")};
    const char *names[4] = {"_BatchStart", "_BatchExpire", "_BatchTag", "_BatchTitle"};
    // The two time boxes are limited to 19 characters, the length of the YYYY-MM-DD HH:NN:SS
    // pattern. The tag and title use the import's own limits.
    const int limits[4] = {19, 19, CorpDataImport::kTagMax, CorpDataImport::kTitleMax};
    for (int i = 0; i < 4; ++i) {
        m_batchUse[i] = new QCheckBox(captions[i], m_batch);
        m_batchUse[i]->setObjectName(QString::fromLatin1(names[i]) + QStringLiteral("Use"));
        m_batchValue[i] = new QLineEdit(m_batch);
        m_batchValue[i]->setObjectName(QString::fromLatin1(names[i]));
        m_batchValue[i]->setMaxLength(limits[i]);
        // A value box stays disabled until its checkbox is ticked; the toggled connection below
        // keeps the two in step.
        m_batchValue[i]->setEnabled(false);
        if (i < 2)
            m_batchValue[i]->setPlaceholderText(QStringLiteral("YYYY-MM-DD HH:NN:SS"));
        connect(m_batchUse[i], &QCheckBox::toggled, m_batchValue[i], &QWidget::setEnabled);
        // Two items per row: i=0 goes to row 0 columns 0–1, i=1 to row 0 columns 2–3, i=2 to row 1
        // columns 0–1, and i=3 to row 1 columns 2–3.
        grid->addWidget(m_batchUse[i], i / 2, (i % 2) * 2);
        grid->addWidget(m_batchValue[i], i / 2, (i % 2) * 2 + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    auto *run = new QPushButton(tr("执行批量处理"), m_batch);
    run->setObjectName(QStringLiteral("_BatchRun"));
    connect(run, &QPushButton::clicked, this, Guarded([this] { applyBatch(); }));
    // The run button spans both rows in column 4.
    grid->addWidget(run, 0, 4, 2, 1);
    m_batch->setVisible(false);
}

void TfrmImportCorpData::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A filled application list means an earlier show already loaded the lookups. If the server
    // returned no applications, the load runs again on the next show.
    if (_Agentid->count() > 0)
        return;
    RunGuarded([this] {
        CorpDataLookups lookups;
        lookups.load();
        for (const LookupEntry &a : lookups.applications)
            _Agentid->addItem(a.value + QLatin1Char('.') + a.caption, a.value);
        // qMax turns a not-found -1 into 0, so the first application is chosen when the current
        // company's agent is not listed.
        _Agentid->setCurrentIndex(qMax(0, _Agentid->findData(CurrentCorp().AgentId)));
        for (const LookupEntry &t : lookups.templates)
            _Template->addItem(t.value == QLatin1String("0") ? tr("0.(不使用模版)")
                                                             : t.value + QLatin1Char('.') + t.caption,
                               t.value);
    });
}

void TfrmImportCorpData::addRow(const ImportRow &r)
{
    // m_number is never reset in this file, so running numbers keep rising across loads, deletions
    // and clearList.
    auto *item = new QTreeWidgetItem(QStringList {QString::number(++m_number), r.start, r.expire, r.tag,
                                                  r.title, r.userId, r.userName, r.content});
    // The source line is kept apart from the shown number; rowOf reads it back from this role.
    item->setData(No, kLineRole, r.line);
    // Every new row starts ticked, so it is included in import and batch runs by default.
    item->setCheckState(No, Qt::Checked);
    setStatus(item, tr("状态:就绪"));
    _ListView->addTopLevelItem(item);
}

ImportRow TfrmImportCorpData::rowOf(const QTreeWidgetItem *item) const
{
    ImportRow r;
    // Builds the row only from the item's columns and line role; other ImportRow fields keep their
    // defaults.
    r.line = item->data(No, kLineRole).toInt();
    r.start = item->text(Start);
    r.expire = item->text(Expire);
    r.tag = item->text(Tag);
    r.title = item->text(Title);
    r.userId = item->text(UserId);
    r.userName = item->text(UserName);
    r.content = item->text(Content);
    return r;
}

void TfrmImportCorpData::setStatus(QTreeWidgetItem *item, const QString &text)
{
    item->setText(Status, text);
    item->setToolTip(Status, text);
    // Any status text containing ERROR colours the whole row red; any other status sets it back to
    // black.
    const QBrush brush(text.contains(QLatin1String("ERROR")) ? Qt::red : Qt::black);
    for (int c = 0; c <= Status; ++c)
        item->setForeground(c, brush);
}

void TfrmImportCorpData::updateCount()
{
    m_status->setText(tr(" 共 %1 条记录").arg(_ListView->topLevelItemCount()));
}

void TfrmImportCorpData::ExcelGuideClick()
{
    // The guide is created once, as a child of this dialog, and is reused on later clicks.
    if (!m_guide) {
        // The guide reads nothing of the project: its rows come back here.
        m_guide = new TfrmExcelGuide_SMS_Pay(GuideHooks(), this);
        m_guide->setImportSink([this](const QList<ExcelGuide::ImportedRow> &rows) { addWorkbookRows(rows); });
    }
    m_guide->setTag(m_kind);
    m_guide->setWindowTitle(tr("Excel-数据处理向导"));
    // reset runs on every open, after the tag is set to this dialog's kind.
    m_guide->reset();
    m_guide->open();
}

void TfrmImportCorpData::addWorkbookRows(const QList<ExcelGuide::ImportedRow> &rows)
{
    for (const ExcelGuide::ImportedRow &w : rows) {
        ImportRow r;
        // The workbook's row number becomes the row's source line, in place of a file line.
        r.line = w.row;
        r.start = w.start;
        r.expire = w.expire;
        r.tag = w.tag;
        r.title = w.title;
        r.userId = w.userId;
        r.userName = w.userName;
        r.content = w.content;
        addRow(r);
    }
    updateCount();
}

bool TfrmImportCorpData::loadFile(const QString &path, CorpDataImport::Separator separator)
{
    // Rows read before a problem are still added to the list. The warning is then shown after
    // them, and the function returns false.
    const CorpDataImport::ReadResult read = CorpDataImport::readFile(path, separator, m_kind);
    for (const ImportRow &r : read.rows)
        addRow(r);
    updateCount();
    if (!read.error.isEmpty()) {
        Prompt::instance().warning(windowTitle(), read.error);
        return false;
    }
    Prompt::instance().information(windowTitle(),
                                   tr("完成处理，请确认.共处理 %1 条记录").arg(read.rows.size()));
    return true;
}

QList<QTreeWidgetItem *> TfrmImportCorpData::checkedItems() const
{
    QList<QTreeWidgetItem *> items;
    // Collects checked items in list order, which is also the order startImport validates and
    // sends them.
    for (int i = 0; i < _ListView->topLevelItemCount(); ++i)
        if (_ListView->topLevelItem(i)->checkState(No) == Qt::Checked)
            items << _ListView->topLevelItem(i);
    return items;
}

int TfrmImportCorpData::startImport()
{
    const QList<QTreeWidgetItem *> items = checkedItems();
    if (items.isEmpty()) {
        Prompt::instance().warning(windowTitle(), tr("请勾选要导入的数据."));
        return 0;
    }
    if (!Prompt::instance().question(windowTitle(),
                                     tr("是否要开始正式导入数据? \r\n共 %1 条记录").arg(items.size())))
        return 0;
    // The member list is loaded once and shared by every row's validation.
    const ImportMembers members = CorpDataImport::loadMembers();
    QList<ImportRow> rows;
    for (QTreeWidgetItem *item : items) {
        ImportRow r = rowOf(item);
        // Validation stops at the first failure, and the item's status then shows r.error. Rows
        // checked before it keep their passed status and filled member columns.
        if (!CorpDataImport::validate(r, m_kind, members).isEmpty()) {
            // Nothing is stored until every checked row passes: the first that fails is shown.
            setStatus(item, tr("状态:[ERROR] ") + r.error);
            _ListView->clearSelection();
            item->setSelected(true);
            _ListView->setCurrentItem(item);
            _ListView->scrollToItem(item);
            return 0;
        }
        // The check fills the member's name from the id, or the id from the name.
        item->setText(UserId, r.userId);
        item->setText(UserName, r.userName);
        setStatus(item, tr("状态: 通过校验"));
        rows << r;
    }
    // The chosen application and template are read from the combo data filled in showEvent.
    const qint64 agent = _Agentid->currentData().toLongLong();
    const qint64 there = CorpDataImport::alreadyStored(rows, m_kind, agent);
    // Zero rows already stored skips the question.
    if (there > 0
        && !Prompt::instance().question(windowTitle(), tr("有 %1 条记录已经导入过,是否仍要导入?").arg(there)))
        return 0;
    // All checked rows go in one run. When run returns false, nothing is removed from the list, so
    // the same rows can be imported again.
    if (!CorpDataImport::run(
            CorpDataImport::statements(rows, m_kind, agent, _Template->currentData().toLongLong()))) {
        Prompt::instance().warning(windowTitle(), tr("服务器未确认导入,数据未保存."));
        return 0;
    }
    // Only after a confirmed run are the imported items deleted; deleting a QTreeWidgetItem also
    // removes it from the list.
    qDeleteAll(items);
    updateCount();
    Prompt::instance().information(windowTitle(), tr("完成导入，请确认.共 %1 条记录").arg(rows.size()));
    // Returns the number imported; every early return above gives 0.
    return int(rows.size());
}

void TfrmImportCorpData::removeChecked()
{
    const QList<QTreeWidgetItem *> items = checkedItems();
    // Unlike removeSelected, an empty set of checked items returns silently without a warning.
    if (items.isEmpty()
        || !Prompt::instance().question(windowTitle(), tr("是否删除勾选项?  (共 %1项)").arg(items.size())))
        return;
    qDeleteAll(items);
    updateCount();
}

void TfrmImportCorpData::removeSelected()
{
    const QList<QTreeWidgetItem *> items = _ListView->selectedItems();
    if (items.isEmpty()) {
        Prompt::instance().warning(windowTitle(), tr("请选中要删除的项."));
        return;
    }
    if (!Prompt::instance().question(windowTitle(), tr("是否删除选中的项?  (共 %1项)").arg(items.size())))
        return;
    qDeleteAll(items);
    updateCount();
}

void TfrmImportCorpData::clearList()
{
    // Clears every row but does not reset m_number.
    _ListView->clear();
    updateCount();
}

void TfrmImportCorpData::checkAll(bool checked)
{
    for (int i = 0; i < _ListView->topLevelItemCount(); ++i)
        _ListView->topLevelItem(i)->setCheckState(No, checked ? Qt::Checked : Qt::Unchecked);
    // Keeps the toolbar checkbox in step when the menu calls checkAll; setChecked does not emit
    // clicked, so this does not loop.
    _check->setChecked(checked);
}

void TfrmImportCorpData::checkSelected(bool checked)
{
    // Changes only the selected items and leaves the all-checked box as it is.
    for (QTreeWidgetItem *item : _ListView->selectedItems())
        item->setCheckState(No, checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmImportCorpData::showDetails()
{
    QTreeWidgetItem *item = _ListView->currentItem();
    // The current item is used first, and otherwise the first selected one.
    if (!item && !_ListView->selectedItems().isEmpty())
        item = _ListView->selectedItems().first();
    if (!item)
        return;
    ImportRow r = rowOf(item);
    r.line = item->text(No).toInt();
    TextViewer::view(this, item->text(No) + tr(" - 详细信息"), CorpDataImport::details(r, m_kind));
}

bool TfrmImportCorpData::downloadTemplate(CorpDataImport::Separator separator)
{
    const QString path = Prompt::instance().saveFile(tr("下载导入模版"), tr("文本文件(*.txt)"),
                                                     CorpDataImport::templateFileName(m_kind, separator));
    if (path.isEmpty())
        return false;
    QSaveFile f(path);
    const QByteArray bytes = CorpDataImport::templateText(m_kind, separator).toUtf8();
    // Three fixed prefix bytes go before the UTF-8 text, and each write's byte count is checked.
    // QSaveFile replaces the target only on commit, so any failed step leaves an existing file
    // unchanged.
    if (!f.open(QIODevice::WriteOnly) || f.write("\xEF\xBB\xBF") != 3 || f.write(bytes) != bytes.size()
        || !f.commit()) {
        Prompt::instance().error(windowTitle(), tr("无法写入文件: %1\r\n%2").arg(path, f.errorString()));
        return false;
    }
    Prompt::instance().information(windowTitle(), tr("完成下载导入模版，请确认."));
    return true;
}

int TfrmImportCorpData::applyBatch()
{
    ImportBatch batch;
    // Pointers to the four optional fields, in the same order as m_batchUse and m_batchValue.
    std::optional<QString> *fields[4] = {&batch.start, &batch.expire, &batch.tag, &batch.title};
    QStringList lines;
    for (int i = 0; i < 4; ++i) {
        if (!m_batchUse[i]->isChecked())
            continue;
        *fields[i] = m_batchValue[i]->text();
        // Each ticked item adds one line, its caption followed by its value, to the confirmation
        // text.
        lines << m_batchUse[i]->text() + m_batchValue[i]->text();
    }
    // The emptiness test is left to ImportBatch; it catches the case where no item was ticked.
    if (batch.isEmpty()) {
        Prompt::instance().warning(windowTitle(), tr("请勾选要批量替换的项目."));
        return 0;
    }
    // checkBatch returns an empty string when the values are acceptable, or otherwise the reason
    // shown.
    if (const QString refusal = CorpDataImport::checkBatch(batch); !refusal.isEmpty()) {
        Prompt::instance().warning(windowTitle(), refusal);
        return 0;
    }
    const QList<QTreeWidgetItem *> items = checkedItems();
    if (items.isEmpty()) {
        Prompt::instance().warning(windowTitle(), tr("请勾选要导入的数据."));
        return 0;
    }
    if (!Prompt::instance().question(windowTitle(),
                                     tr("是否要执行批量处理数据? \r\n共 %1 条记录)\r\n").arg(items.size())
                                         + tr("将被更改替换为：") + QStringLiteral("\r\n")
                                         + lines.join(QStringLiteral("\r\n"))))
        return 0;
    // Only checked rows change. Only the four batch columns are written back to each item.
    for (QTreeWidgetItem *item : items) {
        ImportRow r = rowOf(item);
        CorpDataImport::applyBatch(r, batch);
        item->setText(Start, r.start);
        item->setText(Expire, r.expire);
        item->setText(Tag, r.tag);
        item->setText(Title, r.title);
        // The status is reset to ready, which also clears any earlier red ERROR colouring.
        setStatus(item, tr("状态:就绪"));
    }
    Prompt::instance().information(windowTitle(), tr("完成处理，请确认. 共 %1 条记录)").arg(items.size()));
    return int(items.size());
}
