/*
 * Declares the report picker dialog. The caller sets the statement and the member ID before
 * showing it, and accept grants the chosen reports to that member.
 */
#pragma once

#include <QDialog>

class BusyPanel;
class QLineEdit;
class QStandardItemModel;
class QTreeView;

// "报表列表": picks reports (GroupId, FCategory, reportid, reportname, status) from the caller's
// statement and grants them to one member.
class TfrmSelectFromMulti2 : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectFromMulti2(QWidget *parent);

    void setStatement(const QString &sql) { m_statement = sql; }
    void setUserId(const QString &userId) { m_userId = userId; }
    QStandardItemModel *reports() const { return m_reports; }
    QStandardItemModel *chosen() const { return m_chosen; }
    QTreeView *reportView() const { return _ListViewReport; }
    QTreeView *chosenView() const { return _RzListView; }

    void load();
    void moveSelected(bool toChosen);
    void moveAll(bool toChosen);
    void find();
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void prepare(QStandardItemModel *model, QTreeView *view);

    // load runs this statement each time the dialog is shown.
    QString m_statement;
    QString m_userId;
    // The row in the report list where the next find starts; load resets it to 0.
    int m_findRow = 0;
    QStandardItemModel *m_reports;
    QStandardItemModel *m_chosen;
    QTreeView *_ListViewReport;
    QTreeView *_RzListView;
    QLineEdit *_Keyword;
    BusyPanel *_ProcessPanel;
};
