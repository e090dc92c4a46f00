#include "console/ui/TfrmImportCorpData.h"

#include "console/ConsoleKinds.h"
#include "console/CorpDataLookups.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"
#include "wecom/WxCorp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
enum Col { No, Start, Expire, Tag, Title, UserId, UserName, Content, Status };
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
    QAction *guide = tools->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                      tr("使用向导导入(Excel) ..."));
    guide->setObjectName(QStringLiteral("_ExcelGuide"));
    connect(guide, &QAction::triggered, this, Guarded([this] { ExcelGuideClick(); }));
    QAction *tab = tools->addAction(style()->standardIcon(QStyle::SP_DialogOpenButton),
                                    tr("选择文件...   (以制表符分隔)"));
    connect(tab, &QAction::triggered, this, Guarded([this, filter, kindCaption] {
                const QString path = Prompt::instance().openFile(tr("选择数据文件:") + kindCaption, filter);
                if (!path.isEmpty())
                    loadFile(path, CorpDataImport::Separator::Tab);
            }));
    if (kind == ConsoleKind::PublicData) {
        QAction *blank = tools->addAction(tr("选择文件...   (以空行分隔)"));
        connect(blank, &QAction::triggered, this, Guarded([this, filter, kindCaption] {
                    const QString path =
                        Prompt::instance().openFile(tr("选择数据文件:") + kindCaption, filter);
                    if (!path.isEmpty())
                        loadFile(path, CorpDataImport::Separator::Blank);
                }));
    }
    QAction *start =
        tools->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("第2步.开始正式导入"));
    connect(start, &QAction::triggered, this, Guarded([this] { startImport(); }));
    QAction *remove = tools->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除勾选项"));
    connect(remove, &QAction::triggered, this, Guarded([this] { removeChecked(); }));
    QAction *quit = tools->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("退出"));
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    layout->addWidget(tools);

    auto *settings = new QHBoxLayout;
    auto *kindBox = new QComboBox(this);
    kindBox->addItem(kindCaption);
    kindBox->setEnabled(false);
    _Agentid = new QComboBox(this);
    _Template = new QComboBox(this);
    _Agentid->setMinimumWidth(160);
    _Template->setMinimumWidth(160);
    settings->addWidget(new QLabel(tr("数据类型:"), this));
    settings->addWidget(kindBox);
    settings->addWidget(new QLabel(tr("应用ID:"), this));
    settings->addWidget(_Agentid);
    settings->addWidget(new QLabel(tr("图文模版:"), this));
    settings->addWidget(_Template);
    settings->addStretch();
    layout->addLayout(settings);

    _ListView = new QTreeWidget(this);
    _ListView->setObjectName(QStringLiteral("_ListView"));
    _ListView->setRootIsDecorated(false);
    _ListView->setHeaderLabels({tr("NO"), tr("有效开始日期"), tr("有效结束日期"), tr("交互标签"), tr("标题"),
                                tr("数据归属ID(成员ID)"), tr("数据归属(成员姓名)"), tr("消息内容"),
                                QString()});
    const int widths[] = {50, 100, 100, 75, 100, 120, 130, 110, 320};
    for (int c = 0; c < 9; ++c)
        _ListView->setColumnWidth(c, widths[c]);
    // Public data belongs to nobody.
    _ListView->setColumnHidden(UserId, kind == ConsoleKind::PublicData);
    _ListView->setColumnHidden(UserName, kind == ConsoleKind::PublicData);
    layout->addWidget(_ListView);
    m_status = new QLabel(this);
    layout->addWidget(m_status);
    updateCount();
}

void TfrmImportCorpData::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (_Agentid->count() > 0)
        return;
    RunGuarded([this] {
        CorpDataLookups lookups;
        lookups.load();
        for (const LookupEntry &a : lookups.applications)
            _Agentid->addItem(a.value + QLatin1Char('.') + a.caption, a.value);
        _Agentid->setCurrentIndex(qMax(0, _Agentid->findData(CurrentCorp().AgentId)));
        for (const LookupEntry &t : lookups.templates)
            _Template->addItem(t.value == QLatin1String("0") ? tr("0.(不使用模版)")
                                                             : t.value + QLatin1Char('.') + t.caption,
                               t.value);
    });
}

void TfrmImportCorpData::addRow(const ImportRow &r)
{
    auto *item = new QTreeWidgetItem(QStringList {QString::number(++m_number), r.start, r.expire, r.tag,
                                                  r.title, r.userId, r.userName, r.content});
    item->setData(No, kLineRole, r.line);
    item->setCheckState(No, Qt::Checked);
    setStatus(item, tr("状态:就绪"));
    _ListView->addTopLevelItem(item);
}

ImportRow TfrmImportCorpData::rowOf(const QTreeWidgetItem *item) const
{
    ImportRow r;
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
    if (!m_guide) {
        // The guide reads nothing of the project: its rows come back here.
        m_guide = new TfrmExcelGuide_SMS_Pay(GuideHooks(), this);
        m_guide->setImportSink([this](const QList<ExcelGuide::ImportedRow> &rows) { addWorkbookRows(rows); });
    }
    m_guide->setTag(m_kind);
    m_guide->setWindowTitle(tr("Excel-数据处理向导"));
    m_guide->reset();
    m_guide->open();
}

void TfrmImportCorpData::addWorkbookRows(const QList<ExcelGuide::ImportedRow> &rows)
{
    for (const ExcelGuide::ImportedRow &w : rows) {
        ImportRow r;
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

int TfrmImportCorpData::startImport()
{
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < _ListView->topLevelItemCount(); ++i)
        if (_ListView->topLevelItem(i)->checkState(No) == Qt::Checked)
            items << _ListView->topLevelItem(i);
    if (items.isEmpty()) {
        Prompt::instance().warning(windowTitle(), tr("请勾选要导入的数据."));
        return 0;
    }
    if (!Prompt::instance().question(windowTitle(),
                                     tr("是否要开始正式导入数据? \r\n共 %1 条记录").arg(items.size())))
        return 0;
    const ImportMembers members = CorpDataImport::loadMembers();
    QList<ImportRow> rows;
    QList<QTreeWidgetItem *> passed;
    int refused = 0;
    for (QTreeWidgetItem *item : items) {
        ImportRow r = rowOf(item);
        if (!CorpDataImport::validate(r, m_kind, members).isEmpty()) {
            setStatus(item, tr("状态:[ERROR] ") + r.error);
            ++refused;
            continue;
        }
        // The check fills the member's name from the id, or the id from the name.
        item->setText(UserId, r.userId);
        item->setText(UserName, r.userName);
        setStatus(item, tr("状态: 通过校验"));
        rows << r;
        passed << item;
    }
    if (rows.isEmpty())
        return 0;
    const qint64 agent = _Agentid->currentData().toLongLong();
    const qint64 there = CorpDataImport::alreadyStored(rows, m_kind, agent);
    if (there > 0
        && !Prompt::instance().question(windowTitle(), tr("有 %1 条记录已经导入过,是否仍要导入?").arg(there)))
        return 0;
    if (!CorpDataImport::run(
            CorpDataImport::statements(rows, m_kind, agent, _Template->currentData().toLongLong()))) {
        Prompt::instance().warning(windowTitle(), tr("服务器未确认导入,数据未保存."));
        return 0;
    }
    for (QTreeWidgetItem *item : passed)
        delete item;
    updateCount();
    Prompt::instance().information(
        windowTitle(),
        tr("完成导入，请确认.共 %1 条记录").arg(rows.size())
            + (refused ? tr("\r\n%1 条记录未通过校验,仍在列表中.").arg(refused) : QString()));
    return int(rows.size());
}

void TfrmImportCorpData::removeChecked()
{
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < _ListView->topLevelItemCount(); ++i)
        if (_ListView->topLevelItem(i)->checkState(No) == Qt::Checked)
            items << _ListView->topLevelItem(i);
    if (items.isEmpty()
        || !Prompt::instance().question(windowTitle(), tr("是否删除勾选项?  (共 %1项)").arg(items.size())))
        return;
    qDeleteAll(items);
    updateCount();
}
