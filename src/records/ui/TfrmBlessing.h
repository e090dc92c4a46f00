/*
 * Declares the greeting dialog; page, list and running expose its page number, its list widget and
 * its current download to outside checks.
 */
#pragma once

#include "records/GreetingStore.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;
class RecipientCommands;

// "祝福语管理": greeting phrases by occasion, their download, and their random distribution over
// the pending recipients as extra content.
class TfrmBlessing : public QDialog
{
    Q_OBJECT
public:
    TfrmBlessing(const QSqlDatabase &db, RecipientCommands &recipients, QWidget *parent = nullptr);

    void loadTypes();
    void load();
    void nextPage();
    void previousPage();
    void download();
    void distribute();
    int page() const { return m_page; }
    QTreeWidget *list() const { return _ListView; }
    GreetingDownload *running() const { return m_download; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QSqlDatabase m_db;
    GreetingStore m_store;
    // Held by reference, so the RecipientCommands passed in must outlive the dialog.
    RecipientCommands &m_recipients;
    QComboBox *_typename;
    QLineEdit *_Keyword;
    QCheckBox *_CheckAll;
    QTreeWidget *_ListView;
    QPlainTextEdit *_content;
    QLabel *_StatusBar;
    QWidget *_Progress;
    QLabel *_ProgressText;
    // Null while no download runs; QPointer also turns null if the download object is deleted.
    QPointer<GreetingDownload> m_download;
    int m_page = 1;
    // 0 until load first counts the rows.
    int m_pages = 0;
};
