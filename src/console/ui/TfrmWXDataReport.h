#pragma once

#include "console/ReportRecords.h"
#include "console/ui/ConsoleGridWindow.h"

class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmEditData_Report;
class TfrmEditData_ReportDet;
class TfrmReportAuth;

// "业务报表管理": the reports of one WeCom application (chosen in the tree on the left) and the query
// controls of the selected report. Deleting a report takes its controls and grants with it, in one
// transaction. The reports' SQL is stored and shown here, never run.
class TfrmWXDataReport : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit TfrmWXDataReport(QWidget *parent);

    QTreeWidget *agentTree() const { return _TreeViewAgent; }
    QTreeWidget *controlList() const { return _ListViewDet; }
    QToolBar *controlTools() const { return m_controlTools; }
    QString corpId() const { return m_corpId; }
    int agentId() const { return m_agentId; }
    TfrmEditData_Report *reportDialog();
    TfrmEditData_ReportDet *controlDialog();
    TfrmReportAuth *authWindow();

    void loadAgents();
    // Makes the application of the node current and lists its reports.
    void chooseAgent(QTreeWidgetItem *item);
    void newReport();
    void editReport();
    void deleteReport();
    void loadControls();
    void newControl();
    void editControl();
    void deleteControls();
    void openAuthorisation();

protected:
    void beforeLoad() override;
    void fillRowMenu(QMenu *menu) override;
    void showEvent(QShowEvent *event) override;

private:
    qint64 selectedReport() const; // the current row's report, 0 for none
    QList<qint64> selectedReports() const;
    void reportChanged();
    void markAgent();

    QString m_corpId;
    int m_agentId = 0;
    QString m_agentCaption; // "name(agent id)"
    QString m_agentName;
    qint64 m_controlsOf = 0;
    QList<ReportControl> m_controls;
    QTreeWidget *_TreeViewAgent;
    QTreeWidget *_ListViewDet;
    QToolBar *m_controlTools;
    QLabel *m_corpLabel;
    QLabel *m_agentLabel;
    TfrmEditData_Report *m_reportDialog = nullptr;
    TfrmEditData_ReportDet *m_controlDialog = nullptr;
    TfrmReportAuth *m_auth = nullptr;
};
