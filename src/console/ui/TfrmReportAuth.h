#pragma once

#include "console/ReportAuth.h"

#include <QDialog>
#include <QHash>

class ContactTreeModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class TfrmSelectFromMulti;
class TfrmSelectFromMulti2;

// "业务报表授权": grants of the chosen application's reports to members, by report ("报表-成员") or
// by member ("成员-报表"). Departments and members are the application's corporation's; a second
// grant of a report to a member changes nothing.
class TfrmReportAuth : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReportAuth(QWidget *parent);

    QComboBox *agentBox() const { return _Agent; }
    QTabWidget *pages() const { return _PageControl; }
    QTreeWidget *reportList() const { return _ListViewReport; }
    QTreeWidget *memberList() const { return _ListViewMember; }
    QTreeView *memberTree() const { return _TreeViewUser; }
    ContactTreeModel *tree() const { return m_tree; }
    QTreeWidget *memberReportList() const { return _ListViewUserReport; }
    QToolBar *memberTools() const { return m_memberTools; }
    QToolBar *reportTools() const { return m_reportTools; }
    QString reportTitle() const;
    QString memberTitle() const;
    TfrmSelectFromMulti *memberDialog();
    TfrmSelectFromMulti2 *reportDialog();

    void loadAgents();
    void reloadPage();
    // Page 1
    void loadReports();
    void chooseReport();
    void loadMembers();
    void addMembers();
    void removeMembers();
    void findReport();
    // Page 2
    void loadTree();
    void chooseMember(int node); // a member node of the tree; -1 forgets the member
    void loadMemberReports();
    void addReports();
    void removeReports();
    void findNode();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void agentChanged();
    void markMember();
    QList<qint64> selectedGrants(QTreeWidget *list, int keyColumn) const;

    QList<ReportAuth::Agent> m_agents;
    QString m_corpId;
    int m_agentId = 0;
    qint64 m_report = 0;
    QString m_userId;
    int m_reportFind = 0;
    int m_nodeFind = 0;
    bool m_loading = false;
    QHash<int, int> m_marked; // tree node -> its own image, while it carries the current member's mark
    ContactTreeModel *m_tree;
    QComboBox *_Agent;
    QTabWidget *_PageControl;
    QLineEdit *_KeywordReport;
    QTreeWidget *_ListViewReport;
    QLabel *_LabelReport;
    QToolBar *m_memberTools;
    QTreeWidget *_ListViewMember;
    QLineEdit *_KeywordUser;
    QTreeView *_TreeViewUser;
    QLabel *_LabelUser;
    QToolBar *m_reportTools;
    QTreeWidget *_ListViewUserReport;
    TfrmSelectFromMulti *m_memberDialog = nullptr;
    TfrmSelectFromMulti2 *m_reportDialog = nullptr;
};
