#pragma once

#include "messaging/RecipientListModel.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QStringList>

class Prompt;
class ProjectSession;
struct ContactNode;

// What the recipient lists' commands do, without the view: every change goes to the database
// first (several rows in one transaction) and then to the list models of the session.
class RecipientCommands
{
    Q_DECLARE_TR_FUNCTIONS(RecipientCommands)
public:
    using Kind = RecipientListModel::Kind;
    explicit RecipientCommands(ProjectSession &session);

    // "name<TAB>address": a checked "未发送" item at the end of the pending list. fxUserId names the
    // member ("dept." + id for a department) when the recipient comes from the tree.
    int AddListItem(const QString &line, const QString &fxUserId = QString());
    // Quick add from the contact tree: the trimmed caption, with the member's or department's id.
    int addFromTree(const ContactNode &node);

    bool removeSelected(Kind kind, const QList<int> &rows, Prompt &prompt);
    // "全部勾选" and its opposite. Recipients of unknown outcome may have got the message: they are
    // checked too only when the user says so to a question that names how many.
    void checkAll(bool checked, Prompt &prompt);
    bool clearList(Kind kind, Prompt &prompt);
    bool clearExtra(Kind kind, Prompt &prompt);
    // The four status commands; rows are selected rows of the list named by the command.
    bool setAllUnsent(Prompt &prompt);
    bool setSelectedUnsent(const QList<int> &sentRows, bool sentListActive, Prompt &prompt);
    bool setAllSent(Prompt &prompt);
    bool setSelectedSent(const QList<int> &pendingRows, bool pendingListActive, Prompt &prompt);
    // Reordering of the pending list; answers the item's new row (-1 when refused).
    int moveToFront(int row, Prompt &prompt);
    int moveToEnd(int row, Prompt &prompt);
    // Every call reverses the direction (one flag for the view).
    void sortPending(int column);
    bool rename(Kind kind, int row, Prompt &prompt);
    // .txt as the list's lines, or CSV (UTF-8 with BOM) when the file name ends in ".csv".
    bool exportList(Kind kind, Prompt &prompt, QString *savedFile = nullptr);

    // The extra content of a recipient: all its rows joined in their order.
    QString extraContent(int sendSmsId) const;
    void saveExtraContent(int sendSmsId, const QString &text);

    // Every address-book entry, "name<TAB>address".
    QStringList addressBook() const;
    // Gives every pending recipient one of texts, picked at random, as its extra content.
    int distributeAtRandom(const QStringList &texts);
    int pendingCount() const;
    // The address-book entries whose name or address begins with text: "name<TAB>address".
    QStringList lookup(const QString &text) const;
    // Enter in the search box: an address-book address, or (asked) the text itself. Answers the
    // text the box keeps ("" once added by the text).
    QString searchEnter(const QString &text, Prompt &prompt);

    static QString exportLine(const RecipientItem &item, Kind kind);
    // False, after telling the user, while a run is in progress (the contact tree asks too).
    bool checkIdle(Prompt &prompt) const;

private:
    RecipientListModel &list(Kind kind) const;
    // The status commands: the given rows (or all) of one list to the other, stored in one step.
    void moveBetweenLists(Kind from, const QList<int> &rows, bool all);
    void reloadSession();

    ProjectSession &m_session;
    QSqlDatabase m_db;
    bool m_sortAscending = false;
};
