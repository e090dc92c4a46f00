#pragma once

#include <QDialog>
#include <QSet>

class BusyPanel;
class ContactTreeModel;
class NodeCheckProxy;
class QLineEdit;
class QStandardItemModel;
class QTreeView;

// "成员列表": picks members from the department and member tree and grants them one report.
class TfrmSelectFromMulti : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectFromMulti(QWidget *parent);

    void setReportId(qint64 id) { m_reportId = id; }
    // The corporation whose departments and members are offered ("": the current application's).
    void setCorpId(const QString &corpId) { m_corpId = corpId; }
    ContactTreeModel *tree() const { return m_tree; }
    NodeCheckProxy *checks() const { return m_checks; }
    QStandardItemModel *chosen() const { return m_chosen; }
    QTreeView *treeView() const { return _TreeViewUser; }

    void load();
    void addNode(int node); // a member node not chosen yet
    void moveCheckedRight();
    void moveAllRight();
    void moveSelectedLeft();
    void moveAllLeft();
    void find();
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    qint64 m_reportId = 0;
    QString m_corpId;
    QSet<QString> m_ids;
    int m_findPosition = 0;
    bool m_firstLoad = true;
    ContactTreeModel *m_tree;
    NodeCheckProxy *m_checks;
    QStandardItemModel *m_chosen;
    QTreeView *_TreeViewUser;
    QTreeView *_RzListView;
    QLineEdit *_Keyword;
    BusyPanel *_ProcessPanel;
};
