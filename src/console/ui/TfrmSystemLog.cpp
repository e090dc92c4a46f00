#include "console/ui/TfrmSystemLog.h"

#include "console/SystemLogGrid.h"
#include "data/ActionGuard.h"

#include <QMenu>
#include <QMenuBar>

TfrmSystemLog::TfrmSystemLog(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<SystemLogGrid>(), parent)
{
    setObjectName(QStringLiteral("TfrmSystemLog"));
    setWindowTitle(tr("系统日志"));
    addRefreshButton();
    addExitAction();
    QMenu *operations = menuBar()->addMenu(tr("操作(&T)"));
    operations->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    operations->addSeparator();
    operations->addAction(tr("退出(&X)"), this, [this] { close(); });
}
