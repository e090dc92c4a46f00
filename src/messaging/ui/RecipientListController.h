#pragma once

#include "messaging/RecipientListModel.h"

#include <QObject>

class ProjectSession;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;
class QTreeView;
class QVBoxLayout;
class RecipientCommands;

// The commands of the project view's two recipient lists: the search box with its lookup list,
// the command bar, the context menu, sorting, the active list and what it enables.
class RecipientListController : public QObject
{
    Q_OBJECT
public:
    RecipientListController(ProjectSession &session, RecipientCommands &commands, QTreeView *pending,
                            QTreeView *sent, QVBoxLayout *barPlace, QObject *parent = nullptr);

    RecipientListModel::Kind activeList() const { return m_active; }
    QList<int> selectedRows(RecipientListModel::Kind kind) const;
    void showContent();
    void addRecipients();

signals:
    // The recipient the preview should show (0: none); the editor's preview listens.
    void previewRecipient(int sendSmsId);

private:
    void selectionChanged(RecipientListModel::Kind kind);
    void enableCommands();
    QMenu *buildMenu();
    void updateLookup(const QString &text);

    ProjectSession &m_session;
    RecipientCommands &m_commands;
    QTreeView *m_pending;
    QTreeView *m_sent;
    RecipientListModel::Kind m_active = RecipientListModel::Kind::Pending;
    QLineEdit *_Search;
    QListWidget *_ListBoxLookup;
    QCheckBox *_Select;
    QToolButton *_BShowConent;
};
