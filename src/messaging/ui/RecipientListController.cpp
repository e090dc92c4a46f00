/*
 * Connects the project view's pending and sent recipient trees to RecipientCommands. The
 * constructor builds a search box, an add button, a content button, a "more" menu and a check-all
 * box, and inserts them into barPlace. It also builds a floating lookup list under the search box.
 * m_active names the list whose selection last changed or that last opened a context menu, and
 * most commands work on that list's selected rows, sorted ascending. When exactly one row is
 * selected, previewRecipient is emitted with that row's id. A fresh menu is built for the "more"
 * button and for each context menu.
 */
#include "messaging/ui/RecipientListController.h"

#include "contacts/ui/TfrmAddressBook.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientCommands.h"
#include "messaging/ui/TfrmShowContentSMS.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using Kind = RecipientListModel::Kind;

RecipientListController::RecipientListController(ProjectSession &session, RecipientCommands &commands,
                                                 QTreeView *pending, QTreeView *sent, QVBoxLayout *barPlace,
                                                 QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_commands(commands)
    , m_pending(pending)
    , m_sent(sent)
{
    // The new widgets are children of the pending tree's parent widget.
    QWidget *host = pending->parentWidget();
    auto *bar = new QHBoxLayout;
    bar->setSpacing(3);
    _Search = new QLineEdit(host);
    _Search->setObjectName(QStringLiteral("_Search"));
    _Search->setPlaceholderText(tr("搜索/添加收信人"));
    _Search->setClearButtonEnabled(true);
    auto *add = new QToolButton(host);
    add->setObjectName(QStringLiteral("_AddUser"));
    add->setText(tr("添加收信人"));
    _Select = new QCheckBox(tr("全部勾选/全部不勾选"), host);
    _Select->setObjectName(QStringLiteral("_Select"));
    _Select->setChecked(true);
    _BShowConent = new QToolButton(host);
    _BShowConent->setObjectName(QStringLiteral("_BShowConent"));
    _BShowConent->setText(tr("附加内容"));
    _BShowConent->setToolTip(tr("查看/编辑附加消息内容"));
    auto *more = new QToolButton(host);
    more->setObjectName(QStringLiteral("cmdReset"));
    more->setText(tr("更多"));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setMenu(buildMenu());
    bar->addWidget(_Search, 1);
    bar->addWidget(add);
    bar->addWidget(_BShowConent);
    bar->addWidget(more);
    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(_Select);
    checkRow->addStretch();
    // Index 1 and 2 put the bar after barPlace's first item and the check-all row after the bar.
    barPlace->insertLayout(1, bar);
    barPlace->insertLayout(2, checkRow);
    _ListBoxLookup = new QListWidget(host);
    _ListBoxLookup->setObjectName(QStringLiteral("_ListBoxLookup"));
    // The ToolTip flag makes the lookup list a floating window, so updateLookup places it in
    // global coordinates.
    _ListBoxLookup->setWindowFlags(Qt::ToolTip);
    _ListBoxLookup->hide();

    for (QTreeView *v : {pending, sent}) {
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        // A right-click first makes the clicked list active, then builds a new menu. That menu
        // deletes itself on close, so repeated popups do not pile up.
        connect(v, &QWidget::customContextMenuRequested, this, [this, v](const QPoint &pos) {
            m_active = v == m_pending ? Kind::Pending : Kind::Sent;
            enableCommands();
            QMenu *menu = buildMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(v->viewport()->mapToGlobal(pos));
        });
        connect(v, &QTreeView::doubleClicked, this, Guarded([this] { showContent(); }));
    }
    // Each list's selection makes it active. The content button is also re-evaluated whenever that
    // list's model resets.
    auto watchSelection = [this](QTreeView *v, Kind kind) {
        connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                Guarded([this, kind] { selectionChanged(kind); }));
        connect(v->model(), &QAbstractItemModel::modelReset, this, [this] { enableCommands(); });
    };
    watchSelection(pending, Kind::Pending);
    watchSelection(sent, Kind::Sent);
    // Clicking a header sorts through the commands, and only the pending list's header does this.
    pending->header()->setSectionsClickable(true);
    connect(pending->header(), &QHeaderView::sectionClicked, this,
            Guarded([this](int column) { m_commands.sortPending(column); }));
    connect(add, &QToolButton::clicked, this, Guarded([this] { addRecipients(); }));
    connect(_BShowConent, &QToolButton::clicked, this, Guarded([this] { showContent(); }));
    // clicked fires only on user clicks, so setting the box's state in code never runs checkAll.
    connect(_Select, &QCheckBox::clicked, this,
            Guarded([this](bool on) { m_commands.checkAll(on, Prompt::instance()); }));
    connect(_Search, &QLineEdit::textChanged, this, Guarded([this](const QString &t) { updateLookup(t); }));
    // Enter hides the lookup and replaces the search text with whatever searchEnter returns.
    connect(_Search, &QLineEdit::returnPressed, this, Guarded([this] {
                _ListBoxLookup->hide();
                _Search->setText(m_commands.searchEnter(_Search->text(), Prompt::instance()));
            }));
    // Clicking or activating a match adds it, closes the lookup and returns the caret to the
    // search box.
    auto pick = Guarded([this](QListWidgetItem *item) {
        m_commands.AddListItem(item->text());
        _ListBoxLookup->hide();
        _Search->setFocus();
    });
    connect(_ListBoxLookup, &QListWidget::itemActivated, this, pick);
    connect(_ListBoxLookup, &QListWidget::itemClicked, this, pick);
    // At start the pending list is active with nothing selected, so the content button starts
    // disabled.
    enableCommands();
}

QMenu *RecipientListController::buildMenu()
{
    auto *menu = new QMenu(m_pending->parentWidget());
    auto guarded = [this](auto fn) { return Guarded(fn); };
    auto &prompt = Prompt::instance();
    // Remove acts on every selected row of the active list. Rename acts only on the topmost
    // selected row.
    QAction *remove = menu->addAction(tr("删除收信人(&D)"), this, guarded([this, &prompt] {
                                          m_commands.removeSelected(m_active, selectedRows(m_active), prompt);
                                      }));
    QAction *rename = menu->addAction(tr("修改收信人名称(&E)..."), this, guarded([this, &prompt] {
                                          const QList<int> rows = selectedRows(m_active);
                                          if (!rows.isEmpty())
                                              m_commands.rename(m_active, rows.first(), prompt);
                                      }));
    QAction *content = menu->addAction(tr("查看/编辑附加消息内容"), this, guarded([this] { showContent(); }));
    menu->addSeparator();
    menu->addAction(tr("全选(&A)"), this,
                    [this] { (m_active == Kind::Pending ? m_pending : m_sent)->selectAll(); });
    menu->addAction(tr("全部勾选(&Q)"), this,
                    guarded([this] { m_commands.checkAll(true, Prompt::instance()); }));
    // Moving always uses the pending list's topmost selected row, or -1 when there is none,
    // whichever list is active. The row's new position becomes current. For example, with rows
    // {3,5} selected, row 3 moves, and a returned 0 makes row 0 current.
    menu->addAction(tr("选中收信人置前(&G)"), this, guarded([this, &prompt] {
                        const QList<int> rows = selectedRows(Kind::Pending);
                        const int at = m_commands.moveToFront(rows.value(0, -1), prompt);
                        if (at >= 0)
                            m_pending->setCurrentIndex(m_session.pendingModel()->index(at, 0));
                    }));
    menu->addAction(tr("选中收信人置后(&H)"), this, guarded([this, &prompt] {
                        const QList<int> rows = selectedRows(Kind::Pending);
                        const int at = m_commands.moveToEnd(rows.value(0, -1), prompt);
                        if (at >= 0)
                            m_pending->setCurrentIndex(m_session.pendingModel()->index(at, 0));
                    }));
    menu->addSeparator();
    menu->addAction(tr("全部设为未发送"), this,
                    guarded([this, &prompt] { m_commands.setAllUnsent(prompt); }));
    // The sent list's rows are passed, together with whether that list is the active one.
    menu->addAction(tr("选中设为未发送"), this, guarded([this, &prompt] {
                        m_commands.setSelectedUnsent(selectedRows(Kind::Sent), m_active == Kind::Sent,
                                                     prompt);
                    }));
    menu->addAction(tr("全部设为已发送"), this, guarded([this, &prompt] { m_commands.setAllSent(prompt); }));
    menu->addAction(tr("选中设为已发送"), this, guarded([this, &prompt] {
                        m_commands.setSelectedSent(selectedRows(Kind::Pending), m_active == Kind::Pending,
                                                   prompt);
                    }));
    menu->addSeparator();
    menu->addAction(tr("清空待发消息列表(&D)"), this,
                    guarded([this, &prompt] { m_commands.clearList(Kind::Pending, prompt); }));
    menu->addAction(tr("清空已发消息列表(&L)"), this,
                    guarded([this, &prompt] { m_commands.clearList(Kind::Sent, prompt); }));
    menu->addAction(tr("删除<待发消息列表>所有附加消息内容"), this,
                    guarded([this, &prompt] { m_commands.clearExtra(Kind::Pending, prompt); }));
    menu->addAction(tr("删除<已发消息列表>所有附加消息内容"), this,
                    guarded([this, &prompt] { m_commands.clearExtra(Kind::Sent, prompt); }));
    menu->addSeparator();
    menu->addAction(tr("导出待发消息列表..."), this,
                    guarded([this, &prompt] { m_commands.exportList(Kind::Pending, prompt); }));
    menu->addAction(tr("导出已发消息列表.."), this,
                    guarded([this, &prompt] { m_commands.exportList(Kind::Sent, prompt); }));
    menu->addAction(tr("刷新"), this, guarded([this] { m_session.reloadRecipients(); }));
    // Built for the bar once and for each context menu: enabled by the selection when it opens.
    connect(menu, &QMenu::aboutToShow, menu, [this, remove, rename, content] {
        const bool any = !selectedRows(m_active).isEmpty();
        for (QAction *a : {remove, rename, content})
            a->setEnabled(any);
    });
    return menu;
}

// Only rows that the selection model reports as selected are counted. They are sorted so callers'
// first() is the topmost row; a selection made as 5 then 2 gives {2,5}.
QList<int> RecipientListController::selectedRows(Kind kind) const
{
    QTreeView *v = kind == Kind::Pending ? m_pending : m_sent;
    QList<int> rows;
    for (const QModelIndex &i : v->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void RecipientListController::selectionChanged(Kind kind)
{
    m_active = kind;
    enableCommands();
    const QList<int> rows = selectedRows(kind);
    // The preview changes only for a single row. With none or several selected, no signal is sent.
    if (rows.size() == 1) {
        RecipientListModel *m = kind == Kind::Pending ? m_session.pendingModel() : m_session.sentModel();
        emit previewRecipient(m->item(rows.first()).id);
    }
}

void RecipientListController::enableCommands()
{
    _BShowConent->setEnabled(!selectedRows(m_active).isEmpty());
}

void RecipientListController::showContent()
{
    const QList<int> rows = selectedRows(m_active);
    // With nothing selected, a warning is shown and no dialog opens.
    if (rows.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择收信人"));
        return;
    }
    RecipientListModel *m = m_active == Kind::Pending ? m_session.pendingModel() : m_session.sentModel();
    const RecipientItem item = m->item(rows.first());
    TfrmShowContentSMS dialog(m_pending->window());
    // The preview is refreshed only when editExtra returns true.
    if (dialog.editExtra(m_commands, item.id, item.name))
        emit previewRecipient(item.id);
}

void RecipientListController::updateLookup(const QString &text)
{
    // Empty text or no matches hides the lookup instead of showing an empty list.
    if (text.isEmpty()) {
        _ListBoxLookup->hide();
        return;
    }
    const QStringList found = m_commands.lookup(text);
    if (found.isEmpty()) {
        _ListBoxLookup->hide();
        return;
    }
    _ListBoxLookup->clear();
    _ListBoxLookup->addItems(found);
    _ListBoxLookup->setFixedWidth(_Search->width());
    // The list shows up to 8 rows of 20 px plus 6 px. Three matches give 66 px, and twelve matches
    // are capped at 166 px.
    _ListBoxLookup->setFixedHeight(qMin(8, int(found.size())) * 20 + 6);
    _ListBoxLookup->move(_Search->mapToGlobal(QPoint(0, _Search->height())));
    _ListBoxLookup->show();
}

void RecipientListController::addRecipients()
{
    // The address book opens as a picker. Cancelling adds nothing, and each picked line is added
    // separately.
    TfrmAddressBook book(m_session.database(), TfrmAddressBook::Mode::Picker, m_pending->window());
    book.setWindowTitle(tr("添加收信人"));
    if (book.exec() != QDialog::Accepted)
        return;
    for (const QString &line : book.picked())
        m_commands.AddListItem(line);
}
