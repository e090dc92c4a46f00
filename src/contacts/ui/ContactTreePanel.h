#pragma once

#include "contacts/ContactTreeModel.h"
#include "data/Settings.h"

#include <QPointer>
#include <QWidget>

class ContactTreeApiLoad;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QTreeView;
class RecipientCommands;

// The contact tree page of the main window: the tree, its refresh / display-mode / search bar,
// the offline switch, the busy state and the context menu.
class ContactTreePanel : public QWidget
{
    Q_OBJECT
public:
    ContactTreePanel(RecipientCommands &recipients, QWidget *parent = nullptr);

    ContactTreeModel *model() { return &m_model; }
    QTreeView *view() const { return _TreeViewUser; }
    OperatingMode mode() const { return m_mode; }
    // The page layout of an operating mode (the offline switch from setting 193).
    void applyMode(OperatingMode mode);
    // A run in progress: the tree it sends from is not reloaded under it.
    void setRunning(bool running);
    void setServerConnected(bool connected) { m_serverConnected = connected; }

    void _refreshwxuserClick();
    void _searchClick();
    void setDisplayMode(int mode);
    void setQuickAdd(bool on) { m_quickAdd = on; }
    // Offline switch; userChange asks whether to refresh now.
    void setOffline(bool offline, bool userChange);
    void quickAdd(const QModelIndex &index);
    void enabledTreeViewUser(bool enabled, const QString &progress = QString());
    bool isBusy() const;
    void showDetails();

signals:
    void debugText(const QString &text);

private:
    void buildContextMenu();
    void refreshButtonText();

    RecipientCommands &m_recipients;
    ContactTreeModel m_model;
    QPointer<ContactTreeApiLoad> m_load;
    OperatingMode m_mode = OperatingMode::WeCom;
    bool m_offline = false;
    bool m_quickAdd = false;
    bool m_serverConnected = false;
    int m_searchPosition = 0;

    QToolButton *_refreshwxuser;
    QMenu *m_refreshMenu;
    QToolButton *_ShowName;
    QLineEdit *_Keyword;
    QToolButton *_search;
    QCheckBox *_LocalModel;
    QTreeView *_TreeViewUser;
    QLabel *_showprocess;
    QMenu *m_context;
};
