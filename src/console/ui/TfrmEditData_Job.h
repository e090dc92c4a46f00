#pragma once

#include "console/CorpDataLookups.h"
#include "console/JobStore.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

// One job of the schedule: kind, name, state, the data tag a custom job pushes, and when it runs
// (once a day or repeatedly within a daily window, every so many days, between two dates), with the
// summary of that schedule. OK checks the fields in order and saves on the server; the dialog closes
// only when the server confirmed the save.
class TfrmEditData_Job : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditData_Job(QWidget *parent);

    void setKinds(const QList<LookupEntry> &kinds);
    // A new custom job with the defaults, starting today.
    void setNewJob(const QDate &today);
    // An existing job: name and state as its columns hold them, the rest from its document.
    void setJob(const JobRecord &record, const QDate &today);
    // The job as saved (after OK).
    const JobRecord &record() const { return m_record; }
    QString remark() const;

    void accept() override;

private:
    void buildForm();
    JobRecord collect() const;
    void modeChanged();
    void unitChanged();
    void updateRemark();
    void focusField(JobStore::Field field);
    void save();

    JobRecord m_record;
    bool m_filling = false;

    QComboBox *_DataTag;
    QLineEdit *_Name;
    QCheckBox *_Enable;
    QLineEdit *_JobTag;
    QComboBox *_type;
    QSpinBox *_interval;
    QRadioButton *_Opfreq_type0;
    QTimeEdit *_freq_time;
    QRadioButton *_opfreq_type1;
    QSpinBox *_freq_interval_value;
    QComboBox *_freq_interval_tag;
    QTimeEdit *_begintime;
    QTimeEdit *_endtime;
    QDateEdit *_begindate;
    QRadioButton *_OpDate1;
    QDateEdit *_enddate;
    QRadioButton *_OpDate2;
    QPlainTextEdit *_remark;
};
