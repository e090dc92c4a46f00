/*
 * Two dialogs over the local address book. TfrmAddressbookedit shows one line edit for each entry
 * of AddressFields(), in that order; contact() rebuilds the values from them, and a blank first
 * field blocks saving. TfrmAddressBook lists the store's contacts a page at a time: query() turns
 * the search box, scope buttons, grouping and checked group values into an AddressQuery, search()
 * goes back to page 1, and load() counts, clamps the page and fetches it into m_model. Each menu
 * action acts on m_store by contact id and then reloads, and in Picker mode the right-hand list
 * gathers lines that picked() returns.
 */
#include "contacts/ui/TfrmAddressBook.h"

#include "contacts/AddressBookCsv.h"
#include "contacts/ui/TfrmAddressbookGuide.h"
#include "data/ActionGuard.h"
#include "data/Csv.h"
#include "data/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

TfrmAddressbookedit::TfrmAddressbookedit(const AddressContact &contact, QWidget *parent)
    : QDialog(parent)
    , m_contact(contact)
{
    setObjectName(QStringLiteral("TfrmAddressbookedit"));
    // A nonzero id marks an existing contact, whose name goes into the title.
    setWindowTitle(contact.id ? tr("联系人:") + contact.name() : tr("联系人"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Edit i holds value i; QList::value gives an empty string when the contact has fewer values
    // than there are fields, and each edit is named after its field's column.
    for (int i = 0; i < AddressFields().size(); ++i) {
        auto *edit = new QLineEdit(contact.values.value(i), this);
        edit->setObjectName(QString::fromLatin1(AddressFields().at(i).column));
        edit->setMinimumWidth(260);
        // Captions are translated in the AddressBookCsv context, not in this dialog's.
        form->addRow(QCoreApplication::translate("AddressBookCsv", AddressFields().at(i).caption)
                         + QLatin1Char(':'),
                     edit);
        m_fields << edit;
        // Enter moves on, as in a paper form.
        connect(edit, &QLineEdit::returnPressed, this, [this, i] {
            if (i + 1 < m_fields.size())
                m_fields.at(i + 1)->setFocus();
        });
    }
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *save = new QPushButton(tr("保存并关闭"), this);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    auto *close = new QPushButton(tr("关闭"), this);
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, Guarded([this] { saveClick(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

AddressContact TfrmAddressbookedit::contact() const
{
    // Starting from the original keeps its id and its other members; only the values are rebuilt,
    // one per edit in field order.
    AddressContact c = m_contact;
    c.values.clear();
    for (QLineEdit *e : m_fields)
        c.values << e->text();
    return c;
}

void TfrmAddressbookedit::saveClick()
{
    // Only the first field is required, and text made only of spaces counts as blank.
    if (m_fields.first()->text().trimmed().isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("名称不能为空,请重新输入."));
        m_fields.first()->setFocus();
        return;
    }
    accept();
}

// The store and the raw database share the same connection; m_db is handed to the CSV guide.
TfrmAddressBook::TfrmAddressBook(const QSqlDatabase &db, Mode mode, QWidget *parent)
    : QDialog(parent)
    , m_store(db)
    , m_db(db)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("TfrmAddressBook"));
    setWindowTitle(tr("本地通讯簿"));
    resize(1080, 640);
    auto *layout = new QVBoxLayout(this);
    auto *menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    QMenu *file = menus->addMenu(tr("文件(&F)"));
    connect(file->addAction(tr("添加联系人(&E)")), &QAction::triggered, this,
            Guarded([this] { addContact(); }));
    connect(file->addAction(tr("删除(&D)")), &QAction::triggered, this,
            Guarded([this] { deleteContacts(); }));
    connect(file->addAction(tr("属性(&R)")), &QAction::triggered, this, Guarded([this] { editContact(); }));
    connect(file->addAction(tr("删除所有记录")), &QAction::triggered, this, Guarded([this] { deleteAll(); }));
    file->addSeparator();
    connect(file->addAction(tr("关闭(&C)")), &QAction::triggered, this, &QDialog::reject);
    QMenu *tools = menus->addMenu(tr("工具(&T)"));
    connect(tools->addMenu(tr("导入(&I)"))->addAction(tr("CSV文件(*.csv)...")), &QAction::triggered, this,
            Guarded([this] { importCsv(); }));
    connect(tools->addMenu(tr("导出(&E)"))->addAction(tr("CSV文件(*.csv)...")), &QAction::triggered, this,
            Guarded([this] { exportCsv(); }));
    connect(tools->addAction(tr("合并重复行")), &QAction::triggered, this,
            Guarded([this] { mergeDuplicates(); }));
    QMenu *passwords = menus->addMenu(tr("密码工具"));
    connect(passwords->addAction(tr("当前选中项重新生成随机密码")), &QAction::triggered, this,
            Guarded([this] { passwordsForSelection(); }));
    connect(passwords->addAction(tr("全部重新生成随机密码")), &QAction::triggered, this,
            Guarded([this] { passwordsForAll(); }));
    passwords->addSeparator();
    connect(passwords->addAction(tr("删除当前选中项随机密码")), &QAction::triggered, this,
            Guarded([this] { clearSelectedPasswords(); }));
    connect(passwords->addAction(tr("删除全部随机密码")), &QAction::triggered, this,
            Guarded([this] { clearAllPasswords(); }));

    auto *searchRow = new QHBoxLayout;
    _Search = new QLineEdit(this);
    _Search->setObjectName(QStringLiteral("_Search"));
    _Search->setPlaceholderText(tr("输入名称或手机号码的开头"));
    _ScopeName = new QRadioButton(tr("名称"), this);
    _ScopeAll = new QRadioButton(tr("更多列"), this);
    _ScopeName->setChecked(true);
    auto *find = new QPushButton(tr("搜索(&G)"), this);
    _Groups = new QComboBox(this);
    _Groups->setObjectName(QStringLiteral("_Groups"));
    // The item index is cast straight to AddressQuery::Group, so the order of these items must
    // match that enum; index 0 shows everything.
    _Groups->addItems({tr("显示所有"), tr("公司"), tr("部门"), tr("办公室"), tr("职位")});
    searchRow->addWidget(_Search, 1);
    searchRow->addWidget(_ScopeName);
    searchRow->addWidget(_ScopeAll);
    searchRow->addWidget(find);
    searchRow->addSpacing(12);
    searchRow->addWidget(new QLabel(tr("分组:"), this));
    searchRow->addWidget(_Groups);
    layout->addLayout(searchRow);

    auto *middle = new QHBoxLayout;
    _GroupValue = new QListWidget(this);
    _GroupValue->setObjectName(QStringLiteral("_GroupValue"));
    _GroupValue->setMaximumWidth(170);
    // The value list stays hidden until a grouping other than the first item is chosen.
    _GroupValue->hide();
    middle->addWidget(_GroupValue);
    _ListView = new QTreeView(this);
    _ListView->setObjectName(QStringLiteral("_ListView"));
    _ListView->setModel(&m_model);
    _ListView->setRootIsDecorated(false);
    _ListView->setUniformRowHeights(true);
    _ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _ListView->header()->setSectionsClickable(true);
    _ListView->header()->setDefaultSectionSize(90);
    _ListView->header()->resizeSection(0, 110);
    _ListView->header()->resizeSection(3, 120);
    middle->addWidget(_ListView, 1);
    _RecipientPanel = new QWidget(this);
    auto *picker = new QVBoxLayout(_RecipientPanel);
    picker->setContentsMargins(0, 0, 0, 0);
    auto *add = new QPushButton(tr("添加>"), _RecipientPanel);
    auto *remove = new QPushButton(tr("<移除"), _RecipientPanel);
    auto *all = new QPushButton(tr("全选"), _RecipientPanel);
    _ListBoxRecipient = new QListWidget(_RecipientPanel);
    _ListBoxRecipient->setObjectName(QStringLiteral("_ListBoxRecipient"));
    _ListBoxRecipient->setSelectionMode(QAbstractItemView::ExtendedSelection);
    _RecipientCount = new QLabel(tr("计数:"), _RecipientPanel);
    auto *pickerButtons = new QHBoxLayout;
    pickerButtons->addWidget(add);
    pickerButtons->addWidget(remove);
    pickerButtons->addWidget(all);
    picker->addLayout(pickerButtons);
    picker->addWidget(_ListBoxRecipient, 1);
    picker->addWidget(_RecipientCount);
    auto *okCancel = new QHBoxLayout;
    auto *ok = new QPushButton(tr("确定"), _RecipientPanel);
    auto *cancel = new QPushButton(tr("取消"), _RecipientPanel);
    okCancel->addStretch();
    okCancel->addWidget(ok);
    okCancel->addWidget(cancel);
    picker->addLayout(okCancel);
    _RecipientPanel->setFixedWidth(260);
    // The picker widgets are built in both modes but shown only in Picker mode.
    _RecipientPanel->setVisible(mode == Mode::Picker);
    middle->addWidget(_RecipientPanel);
    layout->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    _Totals = new QLabel(this);
    _Totals->setObjectName(QStringLiteral("_Totals"));
    auto *previous = new QPushButton(tr("上一页"), this);
    auto *next = new QPushButton(tr("下一页"), this);
    _Pagecount = new QSpinBox(this);
    _Pagecount->setObjectName(QStringLiteral("_Pagecount"));
    // The minimum of 50 keeps the page size nonzero for the division in load; 500 rows per page by
    // default.
    _Pagecount->setRange(50, 9999999);
    _Pagecount->setValue(500);
    _L = new QSpinBox(this);
    _L->setObjectName(QStringLiteral("_L"));
    // The password length for generated passwords: 3 to 36 characters, 8 by default.
    _L->setRange(3, 36);
    _L->setValue(8);
    bottom->addWidget(_Totals);
    bottom->addStretch();
    bottom->addWidget(new QLabel(tr("密码长度:"), this));
    bottom->addWidget(_L);
    // _ABCD holds digits, lowercase, uppercase and punctuation in that order; indexes 0 to 3 reach
    // generatePasswords in the same order.
    for (const QString &c : {tr("数字"), tr("小写字母"), tr("大写字母"), tr("标点符号")}) {
        auto *box = new QCheckBox(c, this);
        _ABCD << box;
        bottom->addWidget(box);
    }
    bottom->addSpacing(12);
    bottom->addWidget(new QLabel(tr("每页:"), this));
    bottom->addWidget(_Pagecount);
    bottom->addWidget(previous);
    bottom->addWidget(next);
    layout->addLayout(bottom);

    connect(find, &QPushButton::clicked, this, Guarded([this] { search(); }));
    connect(_Search, &QLineEdit::returnPressed, this, Guarded([this] { search(); }));
    connect(_ScopeName, &QRadioButton::clicked, this, Guarded([this] { search(); }));
    connect(_ScopeAll, &QRadioButton::clicked, this, Guarded([this] { search(); }));
    // Changing the page size reruns the search from page 1.
    connect(_Pagecount, &QSpinBox::editingFinished, this, Guarded([this] { search(); }));
    connect(next, &QPushButton::clicked, this, Guarded([this] { nextPage(); }));
    connect(previous, &QPushButton::clicked, this, Guarded([this] { previousPage(); }));
    // A new grouping refills the value list with every value checked, so it starts unfiltered; an
    // empty value shows a placeholder, while UserRole keeps the empty string that query() sends.
    connect(_Groups, &QComboBox::currentIndexChanged, this, Guarded([this](int index) {
                _GroupValue->clear();
                _GroupValue->setVisible(index > 0);
                for (const QString &v : m_store.groupValues(AddressQuery::Group(index))) {
                    auto *item = new QListWidgetItem(v.isEmpty() ? tr("(空)") : v, _GroupValue);
                    item->setData(Qt::UserRole, v);
                    item->setCheckState(Qt::Checked);
                }
                search();
            }));
    connect(_GroupValue, &QListWidget::itemChanged, this, Guarded([this] { search(); }));
    // A new column sorts descending first and a second click on the same column flips the order;
    // the model holds only the loaded page, so only that page is reordered.
    connect(_ListView->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_sortAscending = column == m_sortColumn ? !m_sortAscending : false;
        m_sortColumn = column;
        m_model.sortByColumn(column, m_sortAscending);
    });
    // A double click adds recipients only in Picker mode; in the plain book it does nothing.
    connect(_ListView, &QTreeView::doubleClicked, this, Guarded([this] {
                if (m_mode == Mode::Picker)
                    addToPicker();
            }));
    connect(add, &QPushButton::clicked, this, Guarded([this] { addToPicker(); }));
    connect(remove, &QPushButton::clicked, this, [this] {
        // Deleting a QListWidgetItem removes it from its list, so the count below is already the
        // new size.
        qDeleteAll(_ListBoxRecipient->selectedItems());
        _RecipientCount->setText(tr("计数:") + QString::number(_ListBoxRecipient->count()));
    });
    connect(all, &QPushButton::clicked, _ListBoxRecipient, &QListWidget::selectAll);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // ActionsContextMenu makes the four actions added below the list's right-click menu.
    _ListView->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *selectAll = new QAction(tr("选择所有行(&A)"), _ListView);
    connect(selectAll, &QAction::triggered, _ListView, &QTreeView::selectAll);
    auto *addAction = new QAction(tr("添加联系人(&A)..."), _ListView);
    connect(addAction, &QAction::triggered, this, Guarded([this] { addContact(); }));
    auto *editAction = new QAction(tr("修改联系人(&E)"), _ListView);
    connect(editAction, &QAction::triggered, this, Guarded([this] { editContact(); }));
    auto *deleteAction = new QAction(tr("删除(&D)"), _ListView);
    connect(deleteAction, &QAction::triggered, this, Guarded([this] { deleteContacts(); }));
    _ListView->addActions({selectAll, addAction, editAction, deleteAction});
}

void TfrmAddressBook::showEvent(QShowEvent *event)
{
    // Each showing starts afresh: empty search, name scope, no recipients, the first three
    // character classes checked and punctuation off, then page 1 is loaded.
    QDialog::showEvent(event);
    _Search->clear();
    _ScopeName->setChecked(true);
    _ListBoxRecipient->clear();
    _RecipientCount->setText(tr("计数:"));
    for (int i = 0; i < _ABCD.size(); ++i)
        _ABCD.at(i)->setChecked(i < 3);
    m_page = 1;
    RunGuarded([this] { search(); });
}

AddressQuery TfrmAddressBook::query() const
{
    AddressQuery q;
    q.keyword = _Search->text();
    q.scope = _ScopeAll->isChecked() ? AddressQuery::Scope::AllColumns : AddressQuery::Scope::NameAndAddress;
    q.group = AddressQuery::Group(_Groups->currentIndex());
    // Only the checked group values go into the query, as their UserRole strings.
    for (int i = 0; i < _GroupValue->count(); ++i)
        if (_GroupValue->item(i)->checkState() == Qt::Checked)
            q.groupValues << _GroupValue->item(i)->data(Qt::UserRole).toString();
    return q;
}

void TfrmAddressBook::search()
{
    m_page = 1;
    load();
}

void TfrmAddressBook::load()
{
    const AddressQuery q = query();
    const int total = m_store.count(q);
    const int size = _Pagecount->value();
    // Worked example: 1001 contacts at 500 per page give 2 + 1 = 3 pages; 0 contacts still give
    // one page.
    m_pages = qMax(1, total / size + (total % size ? 1 : 0));
    // Clamping keeps the page valid after a delete or a new filter shrinks the count.
    m_page = qBound(1, m_page, m_pages);
    // With no matches the page query is skipped, the list is emptied and the totals text is
    // cleared.
    m_model.setContacts(total ? m_store.page(q, m_page, size) : QList<AddressContact>());
    _Totals->setText(total ? tr("共%1记录%2/%3").arg(total).arg(m_page).arg(m_pages) : QString());
}

void TfrmAddressBook::nextPage()
{
    if (m_page >= m_pages)
        return;
    ++m_page;
    load();
}

void TfrmAddressBook::previousPage()
{
    if (m_page <= 1)
        return;
    --m_page;
    load();
}

QList<int> TfrmAddressBook::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &i : _ListView->selectionModel()->selectedRows())
        rows << i.row();
    // Sorting makes rows.first() the topmost selected row, whatever order the rows were selected
    // in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Rows index the loaded page while the store works by contact id; the set drops any repeats.
QSet<int> TfrmAddressBook::selectedIds() const
{
    QSet<int> ids;
    for (int r : selectedRows())
        ids.insert(m_model.contacts().at(r).id);
    return ids;
}

void TfrmAddressBook::addContact()
{
    // The blank contact gets one empty value per field, so each edit in the dialog has a value to
    // show.
    AddressContact blank;
    for (int i = 0; i < AddressFields().size(); ++i)
        blank.values << QString();
    TfrmAddressbookedit dialog(blank, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_store.save(dialog.contact());
    // A reload, not an in-place insert, so the new contact appears where the query and page put
    // it.
    load();
}

void TfrmAddressBook::editContact()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择联系人."));
        return;
    }
    // Only the topmost selected contact is edited.
    TfrmAddressbookedit dialog(m_model.contacts().at(rows.first()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    AddressContact c = dialog.contact();
    m_store.save(c);
    // The row is updated in place rather than reloaded, keeping the page's order and selection;
    // the copy the model shows gets its last field trimmed.
    c.values[int(AddressFields().size()) - 1] = c.values.last().trimmed();
    m_model.replace(rows.first(), c);
}

void TfrmAddressBook::deleteContacts()
{
    const QList<int> rows = selectedRows();
    Prompt &prompt = Prompt::instance();
    if (rows.isEmpty()) {
        prompt.warning(tr("提示"), tr("请选择联系人."));
        return;
    }
    // One selected contact is named in the question; several are counted instead.
    const QString question = rows.size() == 1
        ? tr("是否要删除联系人:") + m_model.contacts().at(rows.first()).name() + QStringLiteral("?")
        : tr("是否要删除选中的 ") + QString::number(rows.size()) + tr(" 个联系人");
    if (!prompt.question(tr("提示"), question))
        return;
    m_store.remove(selectedIds());
    // Reloading clamps the page if the deletion emptied the last page.
    load();
}

void TfrmAddressBook::deleteAll()
{
    if (!Prompt::instance().question(tr("警告"), tr("是否要删除全部通讯簿中的记录?")))
        return;
    m_store.removeAll();
    // search, not load, because after removing everything only page 1 remains.
    search();
}

void TfrmAddressBook::mergeDuplicates()
{
    Prompt &prompt = Prompt::instance();
    if (!prompt.question(tr("提示"), tr("是否对通讯簿数据进行合并重复行操作?") + tr("(将会合并相同的记录)")))
        return;
    // Confirmation is asked before the store is counted with a default query; a count of zero ends
    // with a warning.
    if (m_store.count(AddressQuery()) == 0) {
        prompt.warning(tr("提示"), tr("通讯簿没有可合并的重复行"));
        return;
    }
    m_store.mergeDuplicates();
    prompt.information(tr("提示"), tr("完成通讯簿重复行合并操作"));
    search();
}

void TfrmAddressBook::passwordsForSelection()
{
    Prompt &prompt = Prompt::instance();
    const QSet<int> ids = selectedIds();
    if (ids.isEmpty()) {
        prompt.warning(tr("提示"), tr("请选择联系人."));
        return;
    }
    if (!prompt.question(tr("提示"), tr("是否将选中的联系人的重新生成\"随机密码\"?")))
        return;
    // The password length and the four character-class boxes go to the store for the selected ids
    // only.
    m_store.generatePasswords(ids, _L->value(), _ABCD[0]->isChecked(), _ABCD[1]->isChecked(),
                              _ABCD[2]->isChecked(), _ABCD[3]->isChecked());
    prompt.information(tr("提示"),
                       tr("完成随机密码生成，共") + QString::number(ids.size()) + tr(" 个联系人"));
    load();
}

void TfrmAddressBook::passwordsForAll()
{
    Prompt &prompt = Prompt::instance();
    if (!prompt.question(tr("提示"), tr("是否要将通讯簿中所有联系人的重新生成\"随机密码\"?")))
        return;
    if (m_store.count(AddressQuery()) == 0) {
        prompt.warning(tr("提示"), tr("通讯簿中没有任何联系人."));
        return;
    }
    // An empty id set is passed here, and the count reported is the size of what generatePasswords
    // returns.
    const int n = int(m_store
                          .generatePasswords({}, _L->value(), _ABCD[0]->isChecked(), _ABCD[1]->isChecked(),
                                             _ABCD[2]->isChecked(), _ABCD[3]->isChecked())
                          .size());
    prompt.information(tr("提示"), tr("完成随机密码生成，共") + QString::number(n) + tr(" 个联系人"));
    search();
}

void TfrmAddressBook::clearSelectedPasswords()
{
    Prompt &prompt = Prompt::instance();
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        prompt.warning(tr("提示"), tr("请选择联系人."));
        return;
    }
    const QString question = rows.size() == 1
        ? tr("是否要删除联系人:") + m_model.contacts().at(rows.first()).name() + tr("的 \"随机密码\"?")
        : tr("是否要删除选中的 ") + QString::number(rows.size()) + tr(" 个联系人的 \"随机密码\"?");
    if (!prompt.question(tr("提示"), question))
        return;
    // Clears passwords by contact id, the same mapping from rows that deleteContacts uses.
    m_store.clearPasswords(selectedIds());
    load();
}

void TfrmAddressBook::clearAllPasswords()
{
    if (!Prompt::instance().question(tr("警告"), tr("是否要删除通讯簿中所有联系人的\"随机密码\"?")))
        return;
    // An empty id set, as passwordsForAll passes, after the warning-level confirmation.
    m_store.clearPasswords({});
    search();
}

void TfrmAddressBook::importCsv()
{
    // The guide receives the database rather than the store; only an accepted import reloads,
    // since an export leaves the book unchanged.
    TfrmAddressbookGuide guide(m_db, TfrmAddressbookGuide::Direction::Import, this);
    if (guide.exec() == QDialog::Accepted)
        search();
}

void TfrmAddressBook::exportCsv()
{
    TfrmAddressbookGuide guide(m_db, TfrmAddressbookGuide::Direction::Export, this);
    guide.exec();
}

void TfrmAddressBook::addToPicker()
{
    // Each selected contact adds a "name, tab, address" line; repeats are not filtered, so adding
    // a contact twice gives two lines.
    for (int r : selectedRows()) {
        const AddressContact &c = m_model.contacts().at(r);
        _ListBoxRecipient->addItem(c.name() + QLatin1Char('\t') + c.address());
    }
    // The last added line becomes current, so the list scrolls to it.
    if (_ListBoxRecipient->count())
        _ListBoxRecipient->setCurrentRow(_ListBoxRecipient->count() - 1);
    _RecipientCount->setText(tr("计数:") + QString::number(_ListBoxRecipient->count()));
}

QStringList TfrmAddressBook::picked() const
{
    // The picked lines come back in list order and can still be read after exec returns, since the
    // dialog is not destroyed there.
    QStringList lines;
    for (int i = 0; i < _ListBoxRecipient->count(); ++i)
        lines << _ListBoxRecipient->item(i)->text();
    return lines;
}
