#pragma once

#include "records/HistoryPageModel.h"
#include "records/HistoryStore.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTreeView;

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

protected:
    void showEvent(QShowEvent *event) override;

private:
    HistoryFilter filter() const;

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
    int m_page = 1;
    int m_pages = 0;
    int m_total = 0;
};
