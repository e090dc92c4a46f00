/*
 * Shows the reports returned by the caller's statement in one list and lets the user move them
 * into a second, chosen list; on OK it grants every chosen report to the member set with
 * setUserId. Both lists are standard item models with the same five columns, so moving a report
 * takes its whole row of items from one model and appends it to the other. Showing the dialog
 * empties both lists and schedules load. find searches report names in the left list and continues
 * from after the last match.
 */
#include "contacts/ui/TfrmSelectFromMulti2.h"

#include "console/RemoteHelpers.h"
#include "console/ReportGrants.h"
#include "contacts/ui/SelectionPlacement.h"
#include "data/ActionGuard.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "ui/BusyPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// accept reads the report ID from column 3 and turns it into a number, and find searches the name
// in column 4. Column 0 carries only the status icon.
const int kReportIdColumn = 3;
const int kReportNameColumn = 4;
} // namespace

TfrmSelectFromMulti2::TfrmSelectFromMulti2(QWidget *parent)
    : QDialog(parent)
    , m_reports(new QStandardItemModel(this))
    , m_chosen(new QStandardItemModel(this))
{
    setModal(true);
    setWindowTitle(tr("报表列表"));
    auto *root = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    _Keyword = new QLineEdit(this);
    _Keyword->setObjectName(QStringLiteral("_Keyword"));
    tools->addWidget(_Keyword);
    QAction *findAction = tools->addAction(tr("查找"));
    root->addWidget(tools);
    auto *lists = new QHBoxLayout;
    _ListViewReport = new QTreeView(this);
    _ListViewReport->setObjectName(QStringLiteral("_ListViewReport"));
    _RzListView = new QTreeView(this);
    _RzListView->setObjectName(QStringLiteral("_RzListView"));
    // Both views get the same columns and widths, so a row keeps its layout on either side.
    prepare(m_reports, _ListViewReport);
    prepare(m_chosen, _RzListView);
    lists->addWidget(_ListViewReport, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    QPushButton *allRight = new QPushButton(tr("全部右移"), this);
    QPushButton *allLeft = new QPushButton(tr("全部左移"), this);
    QPushButton *selectedRight = new QPushButton(tr("选中右移"), this);
    QPushButton *selectedLeft = new QPushButton(tr("选中左移"), this);
    for (QPushButton *b : {allRight, allLeft, selectedRight, selectedLeft})
        middle->addWidget(b);
    middle->addStretch();
    lists->addLayout(middle);
    lists->addWidget(_RzListView, 1);
    root->addLayout(lists, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(tr("取消"), this);
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    root->addLayout(buttons);
    _ProcessPanel = new BusyPanel(this);

    connect(findAction, &QAction::triggered, this, [this] { find(); });
    connect(_Keyword, &QLineEdit::returnPressed, this, [this] { find(); });
    connect(allRight, &QPushButton::clicked, this, [this] { moveAll(true); });
    connect(allLeft, &QPushButton::clicked, this, [this] { moveAll(false); });
    connect(selectedRight, &QPushButton::clicked, this, [this] { moveSelected(true); });
    connect(selectedLeft, &QPushButton::clicked, this, [this] { moveSelected(false); });
    connect(_ListViewReport, &QTreeView::doubleClicked, this, [this] { moveSelected(true); });
    connect(_RzListView, &QTreeView::doubleClicked, this, [this] { moveSelected(false); });
    connect(ok, &QPushButton::clicked, this, &TfrmSelectFromMulti2::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 440);
}

void TfrmSelectFromMulti2::prepare(QStandardItemModel *model, QTreeView *view)
{
    // Column 0 has no title because load puts the status icon there.
    model->setHorizontalHeaderLabels({QString(), tr("分组"), tr("分类"), tr("报表ID"), tr("报表名称")});
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // There is one width per column, in the order of the header labels.
    const int widths[] = {20, 60, 60, 60, 151};
    for (int i = 0; i < 5; ++i)
        view->header()->resizeSection(i, widths[i]);
}

void TfrmSelectFromMulti2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PlaceNearPointer(this);
    // removeRows is used rather than clear, which keeps the header labels that prepare set.
    m_reports->removeRows(0, m_reports->rowCount());
    m_chosen->removeRows(0, m_chosen->rowCount());
    _ProcessPanel->showText(tr("读取数据中..."));
    // The load is deferred by 500 through Clock, so the dialog is on screen with its busy text
    // when the query runs.
    Clock::instance().singleShot(500, this, Guarded([this] {
                                     load();
                                     _ListViewReport->setFocus();
                                 }));
}

void TfrmSelectFromMulti2::load()
{
    std::optional<RemoteDataSet> ds;
    {
        // The inner block makes the guard hide the busy panel as soon as the query returns or
        // throws, before any prompt below is shown.
        const auto hideBusy = qScopeGuard([this] { _ProcessPanel->hideBusy(); });
        ds = remote_query(m_statement);
    }
    // With no data set, the left list is left untouched.
    if (!ds)
        return;
    m_reports->removeRows(0, m_reports->rowCount());
    m_findRow = 0;
    // When there is nothing to grant, the user is told and the dialog is accepted at once, closing
    // it without any grant. QDialog::accept is called directly so the override does not run.
    if (ds->isEmpty()) {
        Prompt::instance().information(tr("提示"), tr("没有可授权的报表."));
        QDialog::accept();
        return;
    }
    const QIcon on = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon off = style()->standardIcon(QStyle::SP_DialogCancelButton);
    for (int r = 0; r < ds->rowCount(); ++r) {
        // A nonzero status gets the apply icon and zero gets the cancel icon. The other columns
        // hold the text exactly as the statement returns it.
        const bool enabled = ds->integer(r, QStringLiteral("status")) != 0;
        m_reports->appendRow({new QStandardItem(enabled ? on : off, QString()),
                              new QStandardItem(ds->text(r, QStringLiteral("groupid"))),
                              new QStandardItem(ds->text(r, QStringLiteral("fcategory"))),
                              new QStandardItem(ds->text(r, QStringLiteral("reportid"))),
                              new QStandardItem(ds->text(r, QStringLiteral("reportname")))});
    }
}

void TfrmSelectFromMulti2::moveSelected(bool toChosen)
{
    // The direction picks the source model, the target model and the view whose selection counts;
    // the target view's selection is not read.
    QStandardItemModel *from = toChosen ? m_reports : m_chosen;
    QStandardItemModel *to = toChosen ? m_chosen : m_reports;
    QTreeView *view = toChosen ? _ListViewReport : _RzListView;
    QList<int> rows;
    for (const QModelIndex &i : view->selectionModel()->selectedRows())
        rows << i.row();
    // Rows are sorted ascending and then taken from the highest down, so earlier row numbers stay
    // valid, and prepending restores the original order. For rows 1 and 4, row 4 is taken first,
    // then row 1, and they are appended as 1 then 4.
    std::sort(rows.begin(), rows.end());
    QList<QList<QStandardItem *>> moved;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        moved.prepend(from->takeRow(*it));
    for (const QList<QStandardItem *> &row : moved)
        to->appendRow(row);
}

void TfrmSelectFromMulti2::moveAll(bool toChosen)
{
    QStandardItemModel *from = toChosen ? m_reports : m_chosen;
    QStandardItemModel *to = toChosen ? m_chosen : m_reports;
    // Always taking row 0 moves every row while keeping their order.
    while (from->rowCount() > 0)
        to->appendRow(from->takeRow(0));
}

void TfrmSelectFromMulti2::find()
{
    const QString keyword = _Keyword->text().trimmed().toUpper();
    // An empty keyword or an empty list does nothing, which also keeps the modulo below from
    // dividing by zero.
    if (keyword.isEmpty() || m_reports->rowCount() == 0)
        return;
    for (int step = 0; step < m_reports->rowCount(); ++step) {
        // The search starts at m_findRow and wraps around: with 5 rows and m_findRow 3 it tries
        // rows 3, 4, 0, 1, 2. Upper-casing both sides makes the match case-insensitive.
        const int r = (m_findRow + step) % m_reports->rowCount();
        if (m_reports->item(r, kReportNameColumn)->text().toUpper().contains(keyword)) {
            _ListViewReport->setCurrentIndex(m_reports->index(r, 0));
            _ListViewReport->scrollTo(m_reports->index(r, 0));
            // The next find starts after this match. A match on the last row sets m_findRow equal
            // to the row count, which the modulo wraps to 0.
            m_findRow = r + 1;
            return;
        }
    }
}

void TfrmSelectFromMulti2::accept()
{
    RunGuarded([this] {
        QList<QPair<qint64, QString>> grants;
        for (int r = 0; r < m_chosen->rowCount(); ++r)
            grants << qMakePair(m_chosen->item(r, kReportIdColumn)->text().toLongLong(), m_userId);
        GrantReports(grants);
        QDialog::accept();
    });
}
