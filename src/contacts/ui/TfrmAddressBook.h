/*
 * Declares two dialogs over the address book. TfrmAddressbookedit edits a copy of one
 * AddressContact through a list of line edits. TfrmAddressBook lists contacts from an
 * AddressBookStore on the given database through an AddressContactModel, one page at a time. Its
 * public slots-like methods (search, paging, add/edit/delete, merging, passwords, CSV import and
 * export) act on that page and on the selected rows. In Picker mode, picked lines are also
 * gathered into a recipient list that picked() returns.
 */
#pragma once

#include "contacts/AddressBookStore.h"
#include "contacts/AddressContactModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTreeView;
class QWidget;

// "联系人": one contact's fields; the name is required.
class TfrmAddressbookedit : public QDialog
{
    Q_OBJECT
public:
    TfrmAddressbookedit(const AddressContact &contact, QWidget *parent = nullptr);
    AddressContact contact() const;
    void saveClick();

private:
    // The contact being edited, kept apart from the widgets; contact() is what a caller reads back
    // after the dialog closes.
    AddressContact m_contact;
    QList<QLineEdit *> m_fields;
};

// "本地通讯簿": the local address book, as a browser (main window) or also as a picker of
// recipients (project view).
class TfrmAddressBook : public QDialog
{
    Q_OBJECT
public:
    // Picker differs from Browse by the recipient panel and addToPicker, which fill what picked()
    // returns.
    enum class Mode { Browse, Picker };
    TfrmAddressBook(const QSqlDatabase &db, Mode mode, QWidget *parent = nullptr);

    // The picked lines, name + tab + address, after "确定".
    QStringList picked() const;

    void search();
    void nextPage();
    void previousPage();
    void addContact();
    void editContact();
    void deleteContacts();
    void deleteAll();
    void mergeDuplicates();
    void passwordsForSelection();
    void passwordsForAll();
    void clearSelectedPasswords();
    void clearAllPasswords();
    void importCsv();
    void exportCsv();
    void addToPicker();
    int page() const { return m_page; }
    int pageCount() const { return m_pages; }
    AddressContactModel *model() { return &m_model; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    AddressQuery query() const;
    void load();
    QList<int> selectedRows() const;
    // Rows are view positions and ids are stored contact keys, so a set removes repeats when
    // several cells of one contact are selected.
    QSet<int> selectedIds() const;

    AddressBookStore m_store;
    QSqlDatabase m_db;
    Mode m_mode;
    AddressContactModel m_model;
    QLineEdit *_Search;
    QRadioButton *_ScopeName;
    QRadioButton *_ScopeAll;
    QComboBox *_Groups;
    QListWidget *_GroupValue;
    QSpinBox *_Pagecount;
    QTreeView *_ListView;
    QLabel *_Totals;
    QWidget *_RecipientPanel;
    QListWidget *_ListBoxRecipient;
    QLabel *_RecipientCount;
    QSpinBox *_L;
    QList<QCheckBox *> _ABCD;
    // The page starts at 1 and the page count at 0, so page() and pageCount() read 1 and 0 before
    // any contacts are counted.
    int m_page = 1;
    int m_pages = 0;
    // -1 means no sort column has been chosen, and the direction starts as descending.
    int m_sortColumn = -1;
    bool m_sortAscending = false;
};
