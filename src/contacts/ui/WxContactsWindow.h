#pragma once

#include "contacts/WxContactsLogic.h"

#include <QDialog>
#include <QPointer>

class BusyPanel;
class DirectorySync;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QToolButton;
class QTreeView;
struct SyncResult;

// What the two WeCom contacts windows share: the department check tree, the paged member list with
// its search, the synchronisation with its busy panel. The local and server windows differ only by
// their side.
class WxContactsWindow : public QDialog
{
    Q_OBJECT
public:
    WxContactsWindow(WxContactsLogic::Side side, QWidget *parent);
    ~WxContactsWindow() override;

    WxMemberModel *memberModel() const { return m_model; }
    bool isBusy() const;
    int pageNumber() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    void _ExecuteClick();
    void refreshAll();
    void setPageSize(int rows);
    void nextPage();
    void previousPage();
    void search();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildForm();
    void loadTree();
    bool filter(WxContactsLogic::Filter &out);
    void refreshList();
    void setAllDepartments(bool checked);
    void showDetails();
    void syncFinished(const SyncResult &result);
    QString statusText() const;

    WxContactsLogic m_logic;
    WxMemberModel *m_model;
    QStandardItemModel *m_departments;
    QPointer<DirectorySync> m_sync;
    int m_page = 1;
    int m_pageSize = 100;
    int m_pageCount = 0;
    qint64 m_rowCount = 0;
    bool m_showIds = false;

    QTreeView *_TreeView;
    QCheckBox *chkItemCheck;
    QTreeView *_ListView;
    QComboBox *_fields;
    QLineEdit *_Keyword;
    QCheckBox *_check;
    QLabel *m_status;
    QPlainTextEdit *_debug;
    BusyPanel *_ProcessPanel;
};
