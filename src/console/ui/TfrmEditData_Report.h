#pragma once

#include "console/ReportRecords.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "新建报表" / "编辑报表": one business report. OK checks the name and saves on the server; the
// dialog closes only when the server took it. The SQL is text to store, never run here.
class TfrmEditData_Report : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditData_Report(QWidget *parent);

    void setRecord(const ReportRecord &record);
    const ReportRecord &record() const { return m_record; } // as saved, after OK

    void setLinkTemplate(int index);
    void setListTitle();
    void insertUserId(); // "@USERID" at the SQL's caret

    void accept() override;

private:
    ReportRecord collect() const;

    ReportRecord m_record;
    QLineEdit *_ReportId;
    QLineEdit *_ReportName;
    QLineEdit *_corpid;
    QLineEdit *_agentid;
    QSpinBox *_GroupIdSort;
    QLineEdit *_GroupId;
    QSpinBox *_FCateSort;
    QLineEdit *_FCategory;
    QLineEdit *_LinkUrl;
    QSpinBox *_ShowColumns;
    QComboBox *_SqlType;
    QLineEdit *_SqlTitle;
    QPlainTextEdit *_TxtSql;
    QLineEdit *_Memo;
    QComboBox *_AuthType;
    QCheckBox *_Status;
};
