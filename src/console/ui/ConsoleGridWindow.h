#pragma once

#include "console/RemoteGridModel.h"

#include <QDialog>

#include <functional>
#include <memory>

class BusyPanel;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QTreeView;

// The console list window: filter tree on the left, the grid with its search bar, paging, page
// sizes, the busy panel and the status line. A window adds its tool bar commands, row-menu items
// and any conditions of its own; the rows and their paging are RemoteGridModel's.
class ConsoleGridWindow : public QDialog
{
    Q_OBJECT
public:
    ConsoleGridWindow(std::unique_ptr<GridSource> source, QWidget *parent);
    ~ConsoleGridWindow() override;

    RemoteGridModel *model() const { return m_model; }
    bool isBusy() const;
    QString statusText() const;
    QTreeView *listView() const { return _ListView; }
    QTreeView *treeView() const { return _TreeView; }

    // The commands of the pattern; each does nothing while the busy panel shows.
    void refreshAll(); // lookups, tree, page 1
    void refreshList(); // the current page again
    void search(); // page 1 with the filter and search
    void nextPage();
    void previousPage();
    void setPageSize(int rows);
    void askRefreshAll();

protected:
    // The window's own conditions, set on the model before every load.
    virtual void beforeLoad() { }
    // Items of the window between the check items and the refresh item of the row menu.
    virtual void fillRowMenu(QMenu *) { }
    // Runs a step with the busy panel shown; a link error is shown and the window stays usable.
    bool runBusy(const std::function<void()> &step);
    // The row under the list's current index, -1 for none.
    int currentRow() const;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

    QToolBar *toolBar() const { return m_tools; }
    QMenuBar *menuBar() const { return m_menu; }
    QHBoxLayout *searchBar() const { return m_searchBar; }
    // The tool bar's refresh button with "刷新数据" and "刷新所有数据", and "退出".
    void addRefreshButton();
    void addExitAction();

    QComboBox *_fields;
    QLineEdit *_Keyword;
    QCheckBox *_check;
    QCheckBox *chkItemCheck;
    QPlainTextEdit *_debug;
    BusyPanel *_ProcessPanel;

private:
    void buildForm();
    void load(const std::function<void()> &step);
    void checkSelected(bool checked);

    RemoteGridModel *m_model;
    QMenuBar *m_menu;
    QToolBar *m_tools;
    QHBoxLayout *m_searchBar;
    QTreeView *_TreeView;
    QTreeView *_ListView;
    QLabel *m_status;
};
