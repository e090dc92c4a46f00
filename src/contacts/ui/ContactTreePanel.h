#pragma once

#include "contacts/ContactTreeModel.h"
#include "data/Settings.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ContactTreeApiLoad;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QTreeView;

// The contact tree page of the main window: the tree, its refresh / display-mode / search bar,
// the offline switch, the busy state and the context menu. What it asks of the message side (is a
// run going on, add this member) goes out as a check and a signal the main window connects.
class ContactTreePanel : public QWidget
{
    Q_OBJECT
public:
    explicit ContactTreePanel(QWidget *parent = nullptr);

    // Asked before a refresh; false (having told the user why) leaves the tree as it is.
    void setRefreshCheck(std::function<bool()> check) { m_refreshCheck = std::move(check); }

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
    // Quick add: the member (its caption as the tree shows it) should join the recipients.
    void addRecipientRequested(const ContactNode &node);

private:
    void buildContextMenu();
    void refreshButtonText();

    std::function<bool()> m_refreshCheck;
    ContactTreeModel m_model;
    QPointer<ContactTreeApiLoad> m_load;
    OperatingMode m_mode = OperatingMode::WeCom;
    bool m_offline = false;
    bool m_quickAdd = true; // on from the start: a double click adds, as a new user expects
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
