/*
 * Declares the Excel content-distribution guide. It adds match rule, source and restriction combo
 * boxes to the base Excel guide window, exposes them through accessors, and keeps the last
 * distribution result for callers to read.
 */
#pragma once

#include "guides/ui/ExcelGuideWindow.h"

// "Excel-内容分配向导": rows matched to recipients by a key column.
class TfrmExcelGuide_SMS : public ExcelGuideWindow
{
    Q_OBJECT
public:
    TfrmExcelGuide_SMS(GuideHooks hooks, QWidget *parent = nullptr);
    QComboBox *rule() const { return m_if; }
    QComboBox *fromSource() const { return m_fromSource; }
    QComboBox *restriction() const { return m_type2; }
    ExcelGuide::DistributionResult lastResult() const { return m_result; }

protected:
    QString entryText(int column, const QString &title) const override;
    bool checkMapping() override;
    bool run() override;

private:
    void sourceChanged();
    QComboBox *m_if;
    QComboBox *m_fromSource;
    QLabel *m_type2Label;
    QComboBox *m_type2;
    ExcelGuide::DistributionResult m_result;
};
