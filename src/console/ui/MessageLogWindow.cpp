/*
 * The message log page on the console grid. The constructor adds the refresh button, turns off the
 * inherited debug shortcut, hides the inherited status line and puts a date-field combo and two
 * date edits at the front of the search bar. Every load hands the two dates to the model as an
 * extra condition, and the row menu offers a details view of the current row.
 */
#include "console/ui/MessageLogWindow.h"

#include "console/MessageLogGrid.h"
#include "data/ActionGuard.h"
#include "ui/TextViewer.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStandardItemModel>

MessageLogWindow::MessageLogWindow(QWidget *parent)
    : ConsoleGridWindow(std::make_unique<MessageLogGrid>(), parent)
{
    setObjectName(QStringLiteral("MessageLogWindow"));
    // Qt::Widget makes the dialog embed as a child widget instead of opening a window of its own.
    setWindowFlags(Qt::Widget);
    addRefreshButton();
    // One debug key for the whole message centre: its own toggles this page's memo too.
    if (auto *key = findChild<QShortcut *>(QStringLiteral("_debugKey")))
        key->setEnabled(false);
    // The message centre's status line shows this page's paging.
    if (auto *status = findChild<QLabel *>(QStringLiteral("_StatusBar")))
        status->hide();

    _datetime = new QComboBox(this);
    _datetime->setObjectName(QStringLiteral("_datetime"));
    _datetime->addItem(tr("创建时间"));
    _begindate = new QDateEdit(this);
    _begindate->setObjectName(QStringLiteral("_begindate"));
    _begindate->setCalendarPopup(true);
    _begindate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_to = new QLabel(tr("至"), this);
    _enddate = new QDateEdit(this);
    _enddate->setObjectName(QStringLiteral("_enddate"));
    _enddate->setCalendarPopup(true);
    _enddate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Indexes 0 to 4 place the date controls and a gap ahead of the inherited search field combo.
    searchBar()->insertWidget(0, _datetime);
    searchBar()->insertWidget(1, _begindate);
    searchBar()->insertWidget(2, m_to);
    searchBar()->insertWidget(3, _enddate);
    searchBar()->insertSpacing(4, 8);
}

MessageLogGrid &MessageLogWindow::grid() const
{
    return static_cast<MessageLogGrid &>(model()->source());
}

void MessageLogWindow::showEvent(QShowEvent *event)
{
    // Set up on the first visit of the page (or while its tree is still empty), not on every one.
    if (model()->filterTree()->rowCount() > 0) {
        QDialog::showEvent(event);
        return;
    }
    const QDate today = QDate::currentDate();
    // The default range runs from seven days before today up to today; it is set only during the
    // first setup.
    _begindate->setDate(today.addDays(-7));
    _enddate->setDate(today);
    _datetime->setCurrentIndex(0);
    ConsoleGridWindow::showEvent(event);
}

void MessageLogWindow::beforeLoad()
{
    // Set before every load, so each page and each search use the dates shown at that moment.
    model()->setExtraCondition(MessageLogGrid::dateCondition(_begindate->date(), _enddate->date()));
}

void MessageLogWindow::fillRowMenu(QMenu *menu)
{
    menu->addAction(tr("详细信息(&R)"), this, Guarded([this] { showDetails(); }));
}

void MessageLogWindow::showDetails()
{
    // Uses the current row, not the selection; with no current row nothing opens.
    const int row = currentRow();
    if (row < 0)
        return;
    const GridRow &r = model()->gridRow(row);
    // The title is the first cell plus a suffix, and the body text comes from the grid's details
    // for that row.
    TextViewer::view(this, r.cells.value(0) + tr(" - 详细信息"), grid().details(r));
}

void MessageLogWindow::setDebugVisible(bool visible)
{
    _debug->setVisible(visible);
}
