#pragma once

#include "console/CorpDataImport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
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
    // Checks the checked rows in order; the first that fails is shown and nothing is stored. When all
    // pass they are stored in one transaction: the count stored.
    int startImport();
    void removeChecked();
    void removeSelected();
    void clearList();
    void checkAll(bool checked);
    void checkSelected(bool checked);
    // "详细信息(&R)...": the selected row's fields, read-only.
    void showDetails();
    // "下载...导入模版": the template written where the user chooses.
    bool downloadTemplate(CorpDataImport::Separator separator);
    // "执行批量处理": the batch panel's chosen values written into every checked row.
    int applyBatch();
    QWidget *batchPanel() const { return m_batch; }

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
    QList<QTreeWidgetItem *> checkedItems() const;
    void buildBatchPanel();
    QMenu *rowMenu();

    int m_kind;
    QTreeWidget *_ListView;
    QComboBox *_Agentid;
    QComboBox *_Template;
    QLabel *m_status;
    QCheckBox *_check;
    QWidget *m_batch = nullptr;
    QCheckBox *m_batchUse[4] {};
    QLineEdit *m_batchValue[4] {};
    int m_number = 0;
    TfrmExcelGuide_SMS_Pay *m_guide = nullptr;
};
