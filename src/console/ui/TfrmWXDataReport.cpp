#include "console/ui/TfrmWXDataReport.h"

#include "console/ReportGrid.h"
#include "console/ReportStore.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

TfrmWXDataReport::TfrmWXDataReport(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<ReportGrid>(), parent)
{
    setObjectName(QStringLiteral("TfrmWXDataReport"));
    setWindowTitle(tr("业务报表管理"));
    if (QWidget *left = findChild<QWidget *>(QStringLiteral("_PanelLeft")))
        left->hide();
    QAction *remove = toolBar()->addAction(style()->standardIcon(QStyle::SP_TrashIcon), tr("删除报表"));
    remove->setObjectName(QStringLiteral("_DeleteReport"));
    connect(remove, &QAction::triggered, this, Guarded([this] { deleteReport(); }));
    addRefreshButton();
    addExitAction();
    QMenu *operations = menuBar()->addMenu(tr("操作(&T)"));
    operations->addAction(tr("删除报表(&D)"), this, Guarded([this] { deleteReport(); }));
    operations->addAction(tr("刷新数据(&R)"), this, Guarded([this] { refreshList(); }));
    operations->addSeparator();
    operations->addAction(tr("退出(&X)"), this, [this] { close(); });
}

void TfrmWXDataReport::fillRowMenu(QMenu *menu)
{
    menu->addAction(tr("删除报表"), this, Guarded([this] { deleteReport(); }));
}

void TfrmWXDataReport::deleteReport()
{
    const int row = currentRow();
    if (row < 0) {
        Prompt::instance().warning(tr("提示"), tr("请选择要删除的报表."));
        return;
    }
    const GridRow r = model()->gridRow(row);
    if (!Prompt::instance().question(tr("提示"),
                                     tr("确定删除报表 %1 及其查询控件和授权吗?").arg(r.cells.value(ReportGrid::Name))))
        return;
    if (runBusy([&] { ReportStore::Delete(r.id); }))
        refreshList();
}
