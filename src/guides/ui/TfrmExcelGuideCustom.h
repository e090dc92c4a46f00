#pragma once

#include "guides/CustomStyle.h"
#include "guides/ui/ExcelGuideWindow.h"

// "Excel-自定义样式处理向导": one recipient per row, every column title a keyword of the message.
class TfrmExcelGuideCustom : public ExcelGuideWindow
{
    Q_OBJECT
public:
    explicit TfrmExcelGuideCustom(GuideHooks hooks, QWidget *parent = nullptr);
    ExcelGuide::CustomPlan lastPlan() const { return m_plan; }
    int written() const { return m_written; }

protected:
    QString entryText(int column, const QString &title) const override;
    bool acceptHeader() override;
    bool checkMapping() override;
    QString preview() const override;
    bool run() override;

private:
    ExcelGuide::CustomPlan m_plan;
    int m_written = 0;
};
