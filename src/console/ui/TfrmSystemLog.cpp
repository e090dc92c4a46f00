/*
 * Shows the server's system log in the console grid, limited to a date range picked in the search
 * bar. showEvent resets that range to the last week on every show, and beforeLoad turns the two
 * dates into the grid's extra condition before each load. Details for the current row come from
 * SystemLogGrid. A menu action opens the log folder that AppPaths resolves.
 */
#include "console/ui/TfrmSystemLog.h"

#include "console/SystemLogGrid.h"
#include "data/ActionGuard.h"
#include "data/AppPaths.h"
#include "data/Clock.h"
#include "ui/TextViewer.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

// The grid passed here is the one grid() later casts back to, so the model's source must stay this
// SystemLogGrid.
TfrmSystemLog::TfrmSystemLog(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<SystemLogGrid>(), parent)
{
    setObjectName(QStringLiteral("TfrmSystemLog"));
    setWindowTitle(tr("系统日志"));
    addRefreshButton();
    addExitAction();
    QMenu *operations = menuBar()->addMenu(tr("操作(&T)"));
    operations->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    QAction *details = operations->addAction(tr("详细信息(&R)"), this, Guarded([this] { showDetails(); }));
    // The name actDetailsMenu here and actDetails in the row menu keep the two actions for the
    // same command apart by name.
    details->setObjectName(QStringLiteral("actDetailsMenu"));
    QAction *folder =
        operations->addAction(tr("打开服务器日志所在位置..."), this, Guarded([this] { openServerLog(); }));
    folder->setObjectName(QStringLiteral("actOpenServerLog"));
    operations->addSeparator();
    operations->addAction(tr("退出(&X)"), this, [this] { close(); });

    _datetime = new QComboBox(this);
    _datetime->setObjectName(QStringLiteral("_datetime"));
    _datetime->addItem(tr("日期"));
    _begindate = new QDateEdit(this);
    _begindate->setObjectName(QStringLiteral("_begindate"));
    _begindate->setCalendarPopup(true);
    _begindate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    _enddate = new QDateEdit(this);
    _enddate->setObjectName(QStringLiteral("_enddate"));
    _enddate->setCalendarPopup(true);
    _enddate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Indexes 0 to 4 put the range ahead of whatever the search bar already holds, in the order
    // combo, start date, "至", end date, gap.
    searchBar()->insertWidget(0, _datetime);
    searchBar()->insertWidget(1, _begindate);
    searchBar()->insertWidget(2, new QLabel(tr("至"), this));
    searchBar()->insertWidget(3, _enddate);
    searchBar()->insertSpacing(4, 8);
}

SystemLogGrid &TfrmSystemLog::grid() const
{
    return static_cast<SystemLogGrid &>(model()->source());
}

void TfrmSystemLog::showEvent(QShowEvent *event)
{
    // A week up to today on every show, as the data centre does.
    const QDate today = Clock::instance().now().date();
    // Set before the base showEvent runs, so whatever it does on show sees seven days before today
    // through today; a range picked on an earlier show is discarded.
    _begindate->setDate(today.addDays(-7));
    _enddate->setDate(today);
    _datetime->setCurrentIndex(0);
    ConsoleGridWindow::showEvent(event);
}

void TfrmSystemLog::beforeLoad()
{
    // Read again at each load, so a range changed in the bar takes effect on the next refresh.
    model()->setExtraCondition(SystemLogGrid::dateCondition(_begindate->date(), _enddate->date()));
}

void TfrmSystemLog::fillRowMenu(QMenu *menu)
{
    QAction *details = menu->addAction(tr("详细信息(&R)"), this, Guarded([this] { showDetails(); }));
    details->setObjectName(QStringLiteral("actDetails"));
}

void TfrmSystemLog::showDetails()
{
    const int row = currentRow();
    // -1 means there is no current row, and nothing opens.
    if (row < 0)
        return;
    TextViewer::view(this, tr("详细信息"), grid().details(model()->gridRow(row)));
}

void TfrmSystemLog::openServerLog()
{
    const QString folder = AppPaths::resolve().logFolder();
    // Created first so the folder can be opened even before any log has been written there.
    QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
