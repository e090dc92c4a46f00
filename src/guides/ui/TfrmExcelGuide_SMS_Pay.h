#pragma once

#include "guides/ExcelImportRows.h"
#include "guides/ui/ExcelGuideWindow.h"

#include <functional>

// "Excel-工资条处理向导": one recipient per row (tag 0). Any other tag is a business-data kind:
// the import mode ("Excel-数据处理向导"), which maps columns to the data fields and hands the rows
// to the import window instead of writing recipients.
class TfrmExcelGuide_SMS_Pay : public ExcelGuideWindow
{
    Q_OBJECT
public:
    // The kind of public data: it belongs to nobody, so the member columns are not offered.
    static constexpr int kPublicDataTag = 7810;
    using ImportSink = std::function<void(const QList<ExcelGuide::ImportedRow> &)>;

    TfrmExcelGuide_SMS_Pay(GuideHooks hooks, QWidget *parent = nullptr);
    ExcelGuide::PayslipPlan lastPlan() const { return m_plan; }
    int written() const { return m_written; }

    // Set before each show, as the caption is.
    void setTag(int tag);
    int tag() const { return m_tag; }
    bool importMode() const { return m_tag != 0; }
    // Where the import mode's rows go.
    void setImportSink(ImportSink sink) { m_sink = std::move(sink); }
    // The column chosen for a data field (the order of ExcelGuide::ImportColumns).
    QComboBox *importColumn(int field) const { return m_fields.value(field); }

protected:
    QString entryText(int column, const QString &title) const override;
    bool acceptHeader() override;
    bool checkMapping() override;
    bool run() override;

private:
    void applyMode();
    bool offered(int field) const;
    ExcelGuide::ImportColumns importColumns() const;
    bool runImport();

    ExcelGuide::PayslipPlan m_plan;
    int m_written = 0;
    int m_tag = 0;
    bool m_freshHeader = false;
    ImportSink m_sink;
    QList<QComboBox *> m_fields;
    QList<QLabel *> m_fieldLabels;
};
