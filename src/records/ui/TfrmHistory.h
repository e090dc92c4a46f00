#pragma once

#include "records/HistoryPageModel.h"
#include "records/HistoryStore.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class RecallEngine;
struct RecallPlan;

// "历史发送记录": the local history by date range and keyword, a page of 50 at a time.
class TfrmHistory : public QDialog
{
    Q_OBJECT
public:
    TfrmHistory(const QSqlDatabase &db, const QString &storeDataFolder, QWidget *parent = nullptr);

    // Each show starts from today and page 1.
    void resetAndLoad();
    void refreshdata();
    void previousPage();
    void nextPage();
    void viewSelected();
    void deleteChecked();
    void exportRows();
    int page() const { return m_page; }
    int pageCount() const { return m_pages; }
    HistoryPageModel *model() { return &m_model; }
    void setExportGbk(bool gbk);
    // "撤回勾选": the checked rows' messages (and whoever shared their call).
    void recallChecked();
    // "撤回本次发送": every message of the selected row's run.
    void recallRun();
    // "导出回执": the selected row's run, one line per recipient.
    void exportReceipt();
    void stopRecall();
    // Whether a send is going on (a recall is refused then).
    void setSendRunning(std::function<bool()> running) { m_sendRunning = std::move(running); }
    RecallEngine *recallEngine() { return m_recall; }

signals:
    void recallRunningChanged(bool running);

protected:
    void showEvent(QShowEvent *event) override;

private:
    HistoryFilter filter() const;
    int selectedRun() const;
    void startRecall(const RecallPlan &plan);

    HistoryStore m_store;
    HistoryPageModel m_model;
    QDateEdit *_begindate;
    QDateEdit *_enddate;
    QComboBox *_SearchField;
    QLineEdit *_Keyword;
    QCheckBox *_CheckAll;
    QTreeView *_ListView;
    QLabel *_StatusBar;
    QComboBox *_Encoding;
    QPushButton *_RecallStop;
    RecallEngine *m_recall;
    std::function<bool()> m_sendRunning;
    int m_page = 1;
    int m_pages = 0;
    int m_total = 0;
};
