#pragma once

#include "console/ReportRecords.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "新建控件" / "编辑控件": one query control of a report. OK checks the field name and saves on the
// server; the dialog closes only when the server took it. The source is text to store, never run here.
class TfrmEditData_ReportDet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditData_ReportDet(QWidget *parent);

    void setControl(const ReportControl &control, const QString &reportName);
    const ReportControl &control() const { return m_control; } // as saved, after OK
    QString statusText() const;

    void accept() override;

private:
    ReportControl m_control;
    QSpinBox *_Sort;
    QComboBox *_QueryTypeName;
    QLineEdit *_QueryName;
    QPlainTextEdit *_QuerySql;
    QLineEdit *_DefaultValue;
    QComboBox *_QueryCondition;
    QComboBox *_IsEdit;
    QComboBox *_IsMust;
    QLineEdit *_MustContent;
    QLabel *_StatusBar;
};
