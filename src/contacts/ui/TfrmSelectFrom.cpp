/*
 * Shows a modal member list in two columns, member ID and name, filled from
 * remote_query(m_statement). Each time it is shown, the dialog moves near the pointer, clears the
 * list, shows a busy text and loads 500 ms later; the refresh action reloads on demand. choose()
 * stores the current row's ID and name and accepts, while chooseNone() clears both and also
 * accepts. A caller therefore sees Accepted with an empty ID when "不选" was pressed, and Rejected
 * only on cancel.
 */
#include "contacts/ui/TfrmSelectFrom.h"

#include "console/RemoteHelpers.h"
#include "contacts/ui/SelectionPlacement.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "link/TextError.h"
#include "ui/BusyPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

TfrmSelectFrom::TfrmSelectFrom(QWidget *parent)
    : QDialog(parent)
    , m_model(new QStandardItemModel(this))
{
    setModal(true);
    setWindowTitle(tr("成员列表"));
    auto *root = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    QAction *refresh = tools->addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("刷新"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    root->addWidget(tools);
    _RzListView = new QTreeView(this);
    _RzListView->setObjectName(QStringLiteral("_RzListView"));
    _RzListView->setRootIsDecorated(false);
    _RzListView->setUniformRowHeights(true);
    _RzListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _RzListView->setModel(m_model);
    root->addWidget(_RzListView, 1);
    auto *buttons = new QHBoxLayout;
    auto *none = new QPushButton(tr("不选"), this);
    auto *cancel = new QPushButton(tr("取消"), this);
    auto *ok = new QPushButton(tr("确定"), this);
    none->setObjectName(QStringLiteral("btnNone"));
    ok->setObjectName(QStringLiteral("btnOk"));
    buttons->addWidget(none);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    root->addLayout(buttons);
    _ProcessPanel = new BusyPanel(this);
    // Refresh is ignored while the busy panel is up, so a second load cannot start on top of one
    // in progress.
    connect(refresh, &QAction::triggered, this, Guarded([this] {
                if (!_ProcessPanel->isBusy())
                    load();
            }));
    connect(ok, &QPushButton::clicked, this, [this] { choose(); });
    connect(none, &QPushButton::clicked, this, [this] { chooseNone(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_RzListView, &QTreeView::doubleClicked, this, [this] { choose(); });
    // WidgetShortcut scope makes Return choose only while the list has focus; this matches
    // double-click.
    auto *enter =
        new QShortcut(QKeySequence(Qt::Key_Return), _RzListView, nullptr, nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] { choose(); });
    resize(300, 420);
}

void TfrmSelectFrom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PlaceNearPointer(this);
    // Clearing on every show keeps rows from an earlier showing out of view until the new load has
    // filled the list.
    m_model->clear();
    _ProcessPanel->showText(tr("读取数据中..."));
    // The load waits until the dialog and its busy text are already shown, then gives focus to the
    // list.
    Clock::instance().singleShot(500, this, Guarded([this] {
                                     load();
                                     _RzListView->setFocus();
                                 }));
}

void TfrmSelectFrom::load()
{
    _ProcessPanel->showText(tr("读取数据中..."));
    // clear() also drops the headers, so labels and column widths are set again on every load.
    m_model->clear();
    m_model->setHorizontalHeaderLabels({tr("成员ID"), tr("姓名")});
    _RzListView->header()->resizeSection(0, 100);
    _RzListView->header()->resizeSection(1, 126);
    try {
        const std::optional<RemoteDataSet> ds = remote_query(m_statement);
        const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
        // An empty optional gives an empty list with no message. Each row takes the "codeid" and
        // "tagname" fields.
        for (int r = 0; ds && r < ds->rowCount(); ++r) {
            auto *id = new QStandardItem(icon, ds->text(r, QStringLiteral("codeid")));
            m_model->appendRow({id, new QStandardItem(ds->text(r, QStringLiteral("tagname")))});
        }
    } catch (const TextError &e) {
        _ProcessPanel->hideBusy();
        Prompt::instance().error(tr("提示"), e.text());
        return;
    }
    _ProcessPanel->hideBusy();
}

void TfrmSelectFrom::choose()
{
    // Without a current row, choose() warns and keeps the dialog open, which also covers Return or
    // double-click on an empty list.
    const QModelIndex current = _RzListView->currentIndex();
    if (!current.isValid()) {
        Prompt::instance().warning(tr("提示"), tr("请选择项"));
        _RzListView->setFocus();
        return;
    }
    m_id = m_model->item(current.row(), 0)->text();
    m_name = m_model->item(current.row(), 1)->text();
    accept();
}

void TfrmSelectFrom::chooseNone()
{
    // Empty ID and name, with an accepted result, are how "no member" reaches the caller.
    m_id.clear();
    m_name.clear();
    accept();
}
