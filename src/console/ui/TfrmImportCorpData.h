#pragma once

#include "console/CorpDataImport.h"

#include <QDialog>

class QComboBox;
class TfrmExcelGuide_SMS_Pay;
namespace ExcelGuide {
struct ImportedRow;
}
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// "导入数据-" + kind: business data from a text file or a workbook shown for checking, then stored in one
// transaction. Rows that fail a check stay in the list in red with why; the others are imported.
class TfrmImportCorpData : public QDialog
{
    Q_OBJECT
public:
    TfrmImportCorpData(int kind, const QString &kindCaption, QWidget *parent);

    // Adds the rows of a file; false (after the message) when it could not be read whole.
    bool loadFile(const QString &path, CorpDataImport::Separator separator);
    // "使用向导导入(Excel) ...": the payslip guide in import mode, its rows added to the list.
    void ExcelGuideClick();
    TfrmExcelGuide_SMS_Pay *workbookGuide() const { return m_guide; }
    // Checks the checked rows and stores those that pass; the count stored.
    int startImport();
    void removeChecked();

    QTreeWidget *list() const { return _ListView; }
    int kind() const { return m_kind; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    ImportRow rowOf(const QTreeWidgetItem *item) const;
    void addRow(const ImportRow &row);
    void setStatus(QTreeWidgetItem *item, const QString &text);
    void updateCount();
    void addWorkbookRows(const QList<ExcelGuide::ImportedRow> &rows);

    int m_kind;
    QTreeWidget *_ListView;
    QComboBox *_Agentid;
    QComboBox *_Template;
    QLabel *m_status;
    int m_number = 0;
    TfrmExcelGuide_SMS_Pay *m_guide = nullptr;
};
