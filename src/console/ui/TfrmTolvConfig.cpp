/*
 * Shows the server's units from a TolvConfigLogic in a three-column list and lets the user
 * install, start, stop or restart the selected unit, open its configuration, or open the log
 * folder. The logic object holds the rows and runs the commands. The dialog asks it to refresh and
 * redraws when it emits statesChanged; showStates then updates the state column, the failure pane
 * and which actions are enabled. Selection changes, the context menu and showing the dialog each
 * trigger such a refresh. Each command is one QAction shared by the context menu and the
 * operations menu, so enabling it in one enables it in both.
 */
#include "console/ui/TfrmTolvConfig.h"

#include "console/ui/TfrmConfig.h"
#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

TfrmTolvConfig::TfrmTolvConfig(ServiceControl &control, const ServerInstallation &installation,
                               QWidget *parent)
    : QDialog(parent)
    , m_logic(control, installation, Prompt::instance(), this)
{
    setObjectName(QStringLiteral("TfrmTolvConfig"));
    setWindowTitle(tr("服务器配置管理器"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    _ListView = new QTreeWidget(this);
    _ListView->setObjectName(QStringLiteral("_ListView"));
    _ListView->setHeaderLabels({tr("名称"), tr("状态"), tr("运行")});
    _ListView->setRootIsDecorated(false);
    _ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    _ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    _ListView->header()->resizeSection(0, 200);
    _ListView->header()->resizeSection(1, 70);
    // Rows are created once here, in the logic's order, so a list index is also an index into
    // m_logic.rows(). Later, showStates rewrites only the state column.
    for (const TolvConfigLogic::Row &r : m_logic.rows()) {
        auto *item = new QTreeWidgetItem(_ListView, {r.caption, TolvConfigLogic::stateText(r), r.runs});
        item->setToolTip(0, r.unit);
        item->setToolTip(2, r.runs);
    }
    // Why the service is failing, in its own words: hidden while nothing fails.
    m_failure = new QPlainTextEdit(this);
    m_failure->setObjectName(QStringLiteral("_FailureText"));
    m_failure->setReadOnly(true);
    m_failure->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_failure->hide();
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);

    // These come from this class's own addAction, which only records each action in m_actions
    // under its object name. They reach the user solely through the popup and the operations menu
    // below.
    auto *install = addAction(QStringLiteral("actInstall"), tr("安装(&I)"));
    auto *start = addAction(QStringLiteral("actStart"), tr("启动(&S)"));
    auto *stop = addAction(QStringLiteral("actStop"), tr("停止(&O)"));
    auto *restart = addAction(QStringLiteral("actRestart"), tr("重新启动(&E)"));
    auto *refresh = addAction(QStringLiteral("actRefresh"), tr("刷新(&F)"));
    auto *config = addAction(QStringLiteral("actConfig"), tr("配置(&C)..."));
    auto *openLog = addAction(QStringLiteral("actOpenLog"), tr("打开日志所在位置(&T)..."));
    m_popup = new QMenu(this);
    m_popup->addActions({install, start, stop, restart});
    m_popup->addSeparator();
    m_popup->addActions({refresh, config, openLog});

    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(tr("文件(&F)"));
    QAction *exit = file->addAction(tr("退出(&X)"));
    exit->setObjectName(QStringLiteral("actExit"));
    QMenu *operations = menuBar->addMenu(tr("操作(&T)"));
    operations->addActions({install, start, stop, restart});
    operations->addSeparator();
    operations->addActions({refresh, config, openLog});
    layout->setMenuBar(menuBar);
    layout->addWidget(_ListView, 1);
    layout->addWidget(m_failure, 2);
    layout->addWidget(m_status);
    resize(660, 220);

    connect(&m_logic, &TolvConfigLogic::statusChanged, this,
            [this](const QString &t) { m_status->showMessage(t); });
    connect(&m_logic, &TolvConfigLogic::statesChanged, this, [this] { showStates(); });
    // A new selection resets the status text and refreshes, so the enabled commands and the
    // failure text follow the newly selected row.
    connect(_ListView, &QTreeWidget::itemSelectionChanged, this, Guarded([this] {
                m_status->showMessage(tr("就绪"));
                updateCommands();
            }));
    // No menu opens while nothing is selected. The refresh runs before the popup so the menu's
    // enabled items match the row's current state.
    connect(_ListView, &QWidget::customContextMenuRequested, this, Guarded([this](const QPoint &pos) {
                if (selectedRow() < 0)
                    return;
                updateCommands();
                m_popup->popup(_ListView->viewport()->mapToGlobal(pos));
            }));
    // Commands act on selectedRow(), which is -1 with no selection; showStates keeps these four
    // actions disabled in that case.
    connect(install, &QAction::triggered, this, Guarded([this] { m_logic.install(selectedRow()); }));
    connect(start, &QAction::triggered, this, Guarded([this] { m_logic.start(selectedRow()); }));
    connect(stop, &QAction::triggered, this, Guarded([this] { m_logic.stop(selectedRow()); }));
    connect(restart, &QAction::triggered, this, Guarded([this] { m_logic.restart(selectedRow()); }));
    connect(refresh, &QAction::triggered, this, Guarded([this] { m_logic.refresh(); }));
    connect(config, &QAction::triggered, this, Guarded([this] { ConfigClick(); }));
    connect(openLog, &QAction::triggered, this, Guarded([this] { OpenLogClick(); }));
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    updateCommands();
}

QAction *TfrmTolvConfig::addAction(const QString &name, const QString &text)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    m_actions.append(a);
    return a;
}

// This is a linear search by object name and returns nullptr for any name never passed to
// addAction. showStates therefore depends on the exact names given in the constructor.
QAction *TfrmTolvConfig::action(const QString &name) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QString TfrmTolvConfig::statusText() const
{
    return m_status->currentMessage();
}

int TfrmTolvConfig::selectedRow() const
{
    const QList<QTreeWidgetItem *> items = _ListView->selectedItems();
    // With single selection at most one item is selected; -1 means none.
    return items.isEmpty() ? -1 : _ListView->indexOfTopLevelItem(items.first());
}

void TfrmTolvConfig::showStates()
{
    const QList<TolvConfigLogic::Row> &rows = m_logic.rows();
    // The loop is bounded by both counts, so a rows() list longer or shorter than the items built
    // in the constructor never indexes past either.
    for (int i = 0; i < rows.size() && i < _ListView->topLevelItemCount(); ++i)
        _ListView->topLevelItem(i)->setText(1, TolvConfigLogic::stateText(rows[i]));
    // With no selection, the first row's failure is shown. With no rows at all, shown is 0 and the
    // size check yields an empty text.
    const int shown = selectedRow() >= 0 ? selectedRow() : 0;
    const QString failure = shown < rows.size() ? TolvConfigLogic::failureText(rows[shown]) : QString();
    // The text is replaced only when it differs, so a refresh with unchanged text does not reload
    // the pane under the reader.
    if (failure != m_failure->toPlainText())
        m_failure->setPlainText(failure);
    // This holds only when the pane's visibility is wrong: empty but visible, or non-empty but
    // hidden. Showing it grows a shorter dialog to 420 pixels high, e.g. from the initial 660x220
    // to 660x420. Hiding it never shrinks the dialog back.
    if (failure.isEmpty() == m_failure->isVisible()) {
        m_failure->setVisible(!failure.isEmpty());
        if (!failure.isEmpty() && height() < 420)
            resize(width(), 420);
    }
    // Without a selection, the commands are a default-constructed Commands and any is false
    // anyway. Refresh and the log action are never disabled here, and configuration needs only a
    // selection.
    const TolvConfigLogic::Commands c = selectedRow() >= 0
        ? TolvConfigLogic::commandsForRow(rows[selectedRow()])
        : TolvConfigLogic::Commands {};
    const bool any = selectedRow() >= 0;
    action(QStringLiteral("actInstall"))->setEnabled(any && c.install);
    action(QStringLiteral("actStart"))->setEnabled(any && c.start);
    action(QStringLiteral("actStop"))->setEnabled(any && c.stop);
    action(QStringLiteral("actRestart"))->setEnabled(any && c.restart);
    action(QStringLiteral("actConfig"))->setEnabled(any);
}

void TfrmTolvConfig::updateCommands()
{
    m_logic.refresh(); // showStates follows through statesChanged
}

// The base handler runs first, then a refresh, so the states are current each time the dialog
// appears.
void TfrmTolvConfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    RunGuarded([this] { updateCommands(); });
}

void TfrmTolvConfig::ConfigClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const ServerInstallation &inst = m_logic.installation();
    // One TfrmConfig is built on first use, parented to this dialog, and reused for every row.
    // That is why its title, service name and user are set again on each call.
    if (!m_config)
        m_config = new TfrmConfig(m_logic.control(), inst.program, inst.configFile, this);
    const TolvConfigLogic::Row &r = m_logic.rows()[row];
    m_config->setWindowTitle(tr("配置-") + r.caption);
    m_config->setServiceName(r.caption + QLatin1Char('-') + r.unit);
    m_config->setServiceUser(inst.serviceUser);
    // The configuration dialog opens only when loadConfig reports success.
    if (m_config->loadConfig())
        m_config->exec();
}

void TfrmTolvConfig::OpenLogClick()
{
    // A non-empty problem text is shown and ends the call. Otherwise the log folder opens with the
    // desktop's default handler for local folders.
    const QString problem = m_logic.logFolderProblem();
    if (!problem.isEmpty()) {
        Prompt::instance().information(tr("提示"), problem);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_logic.installation().logFolder));
}
