#pragma once

#include "guides/ui/ExcelGuideWindow.h"

// "Excel-工资条处理向导": one recipient per row (tag 0); other tags are the data-import use.
class TfrmExcelGuide_SMS_Pay : public ExcelGuideWindow
{
    Q_OBJECT
public:
    TfrmExcelGuide_SMS_Pay(GuideHooks hooks, QWidget *parent = nullptr);
    ExcelGuide::PayslipPlan lastPlan() const { return m_plan; }
    int written() const { return m_written; }

protected:
    QString entryText(int column, const QString &title) const override;
    bool checkMapping() override;
    bool run() override;

private:
    ExcelGuide::PayslipPlan m_plan;
    int m_written = 0;
};
