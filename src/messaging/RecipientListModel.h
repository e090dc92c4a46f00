#pragma once

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QIcon>
#include <QSet>

#include <QSqlDatabase>
#include <functional>

// One recipient entry of a project's list (a SendSMS row with its extra content).
struct RecipientItem
{
    int id = 0; // SendSMS.Uniqid
    QString name; // trimmed; the key every send looks the recipient up by
    QString address;
    QString fxUserId; // the member's user id or "dept." + department id when added from the tree
    QString extra; // the extra content as shown, trimmed
    QString extraRaw; // as stored, its rows joined: what a copy is composed from
    int status = 0; // stored SendSMS.Status: 0 not sent, 1 sent, 2 failed, 3 sent but outcome unknown
    QString sendTime; // when a request last left for it (shown for an unknown outcome)
    bool checked = true; // SendSMS.Tag
    bool sending = false; // shown while sending, never stored
};

// The pending or the sent list of the current project. Columns: 状态, 收信人名称, 附加消息内容.
// The pending list is checkable; a check change is stored in SendSMS.Tag at once. Every operation
// costs at most linear time in the length of the list.
class RecipientListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Kind { Pending, Sent };
    enum Column { StatusColumn, NameColumn, ExtraColumn, ColumnCount };

    RecipientListModel(const QSqlDatabase &db, Kind kind, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    // Replaces the items (loading both lists is one query: see LoadRecipientLists).
    void setItems(QList<RecipientItem> items);
    const QList<RecipientItem> &items() const { return m_items; }
    const RecipientItem &item(int row) const { return m_items.at(row); }
    int checkedCount() const;
    // Checks or unchecks every item, stored with two statements whatever the length. Checking
    // leaves the items of unknown outcome alone: sending one again is a decision of its own.
    void setAllChecked(bool checked);
    // Items whose outcome is unknown, and checking all of them (the user's decision to send again).
    int unknownCount() const;
    int checkUnknown();
    // Moves the first item to the end (the send engine skips an unchecked one this way).
    void moveFirstToEnd();
    // Moves one item to another place, keeping everything it holds.
    void moveRow(int from, int to);
    void appendItems(const QList<RecipientItem> &items);
    // Removes the items of these ids (one pass over the list).
    void removeIds(const QSet<int> &ids);
    void setName(int row, const QString &name);
    // The stored text; the list shows it trimmed.
    void setExtra(int row, const QString &extra);
    void clearAllExtra();
    // Sorts by a column, case ignored; stable.
    void sortByColumn(int column, bool ascending);
    int rowOfId(int id) const;
    // What a run shows of an item (not stored here).
    void setState(int row, int status, bool sending);
    // What a run left of an item (stored by the run's journal).
    void setOutcome(int row, int status, bool checked);
    // A check set by a run, stored at once (database errors are thrown).
    void setCheckedStored(int row, bool checked);
    // Takes an item out of the list and answers it.
    RecipientItem takeRow(int row);

    static QString statusText(const RecipientItem &item);
    // The icon of a state: 0 not sent, 1 sent, 2 failed, 3 sending (the view supplies them).
    void setIconProvider(std::function<QIcon(int state)> provider) { m_icons = std::move(provider); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A check change is stored first; when the store fails the item keeps its state and the error
    // is shown.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QSqlDatabase m_db;
    Kind m_kind;
    QList<RecipientItem> m_items;
    std::function<QIcon(int)> m_icons;
};

// Reads a project's recipients, in the order they were added, into the pending and the sent list.
// A recipient with several extra-content rows appears once, its rows joined in their order. One
// whose outcome is unknown (a run ended between its request and the answer) is pending and
// unchecked, so nothing sends it again until the user checks it; other statuses are left out.
void LoadRecipientLists(const QSqlDatabase &db, int project, RecipientListModel &pending,
                        RecipientListModel &sent);
// Every recipient of a project, one per row of SendSMS, with its extra content joined.
QList<RecipientItem> ReadRecipients(const QSqlDatabase &db, int project);
