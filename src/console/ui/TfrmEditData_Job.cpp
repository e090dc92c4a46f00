/*
 * Edits one scheduled job: its name, enabled state and data tag, and a schedule made of a
 * frequency, a daily mode and a date range. setKinds must fill the kind box before setJob or
 * setNewJob, since setJob looks the kind up there. setJob writes the record into the widgets with
 * m_filling set, so the change signals it triggers do not rebuild the summary midway; modeChanged
 * then sets enabled states and builds the summary once. collect reads the widgets back, as
 * strings, into a copy of m_record, and both the live summary from ScheduleRules::TranslateRemark
 * and save use it. save runs JobStore::check, focuses any refused field, and otherwise calls
 * JobStore::save.
 */
#include "console/ui/TfrmEditData_Job.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "link/TextError.h"
#include "schedule/ScheduleRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
const QString kTime = QStringLiteral("HH:mm:ss");
const QString kDate = QStringLiteral("yyyy-MM-dd");
// A date box at its minimum shows nothing: a document without that date.
const QDate kNoDate(1900, 1, 1);

// unit is the index in _freq_interval_tag, where 0 is hours, 1 is minutes and 2 is seconds. For
// seconds, the minimum of 10 makes QSpinBox raise a value of 5 to 10.
int UnitMinimum(int unit)
{
    return unit == 2 ? 10 : 1; // seconds: at least 10
}

// *value is written only when parsing succeeds, so on failure the caller's variable keeps its
// earlier content; surrounding whitespace is ignored.
bool Numeric(const QString &s, int *value)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

QTimeEdit *TimeBox(QWidget *parent, const char *name)
{
    auto *box = new QTimeEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setDisplayFormat(kTime);
    return box;
}

// The minimum date is shown as the special blank text, which lets the box display "no date" while
// still holding a real QDate.
QDateEdit *DateBox(QWidget *parent, const char *name)
{
    auto *box = new QDateEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setDisplayFormat(kDate);
    box->setCalendarPopup(true);
    box->setMinimumDate(kNoDate);
    box->setSpecialValueText(QStringLiteral(" "));
    return box;
}

// Maps the blank minimum back to an empty string, so a missing begin date is stored as empty.
QString DateText(const QDateEdit *box)
{
    return box->date() == kNoDate ? QString() : box->date().toString(kDate);
}
} // namespace

TfrmEditData_Job::TfrmEditData_Job(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmEditData_Job"));
    setModal(true);
    buildForm();
}

void TfrmEditData_Job::buildForm()
{
    auto *root = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    _DataTag = new QComboBox(this);
    _DataTag->setObjectName(QStringLiteral("_DataTag"));
    // Disabled: the kind is shown but never chosen here; setJob selects it from the record.
    _DataTag->setEnabled(false);
    _Name = new QLineEdit(this);
    _Name->setObjectName(QStringLiteral("_Name"));
    _Name->setMaxLength(128);
    _Enable = new QCheckBox(tr("已启用"), this);
    _Enable->setObjectName(QStringLiteral("_Enable"));
    _JobTag = new QLineEdit(this);
    _JobTag->setObjectName(QStringLiteral("_JobTag"));
    _JobTag->setMaxLength(JobStore::TagLength);
    head->addWidget(new QLabel(tr("作业类型:"), this), 0, 0);
    head->addWidget(_DataTag, 0, 1);
    head->addWidget(new QLabel(tr("作业名称:"), this), 1, 0);
    head->addWidget(_Name, 1, 1, 1, 2);
    head->addWidget(_Enable, 1, 3);
    head->addWidget(new QLabel(tr("数据标签:"), this), 2, 0);
    head->addWidget(_JobTag, 2, 1);
    auto *tagHint = new QLabel(tr("推送交互标签为此值的业务数据"), this);
    tagHint->setObjectName(QStringLiteral("lblJobTag"));
    head->addWidget(tagHint, 2, 2, 1, 2);
    head->setColumnStretch(2, 1);
    root->addLayout(head);

    auto *frequency = new QGroupBox(tr("频率"), this);
    auto *f = new QHBoxLayout(frequency);
    _type = new QComboBox(frequency);
    _type->setObjectName(QStringLiteral("_type"));
    // Only one frequency type exists. setJob falls back to the last entry for any stored type it
    // cannot find, which is this one.
    _type->addItem(tr("每天"), QStringLiteral("0"));
    _interval = new QSpinBox(frequency);
    _interval->setObjectName(QStringLiteral("_interval"));
    // The day interval spans 1 to 9999, and the daily interval spans 1 to 99999 with a lower
    // minimum set by unitChanged.
    _interval->setRange(1, 9999);
    f->addWidget(new QLabel(tr("执行:"), frequency));
    f->addWidget(_type);
    f->addSpacing(24);
    f->addWidget(new QLabel(tr("执行间隔:"), frequency));
    f->addWidget(_interval);
    f->addWidget(new QLabel(tr("天"), frequency));
    f->addStretch();
    root->addWidget(frequency);

    auto *daily = new QGroupBox(tr("每天频率"), this);
    auto *d = new QGridLayout(daily);
    _Opfreq_type0 = new QRadioButton(tr("执行一次，时间为:"), daily);
    _Opfreq_type0->setObjectName(QStringLiteral("_Opfreq_type0"));
    _freq_time = TimeBox(daily, "_freq_time");
    _opfreq_type1 = new QRadioButton(tr("执行间隔:"), daily);
    _opfreq_type1->setObjectName(QStringLiteral("_opfreq_type1"));
    _freq_interval_value = new QSpinBox(daily);
    _freq_interval_value->setObjectName(QStringLiteral("_freq_interval_value"));
    _freq_interval_value->setRange(1, 99999);
    _freq_interval_tag = new QComboBox(daily);
    _freq_interval_tag->setObjectName(QStringLiteral("_freq_interval_tag"));
    _freq_interval_tag->addItems({tr("小时"), tr("分钟"), tr("秒")});
    _begintime = TimeBox(daily, "_begintime");
    _endtime = TimeBox(daily, "_endtime");
    auto *modes = new QButtonGroup(daily);
    modes->addButton(_Opfreq_type0);
    modes->addButton(_opfreq_type1);
    d->addWidget(_Opfreq_type0, 0, 0);
    d->addWidget(_freq_time, 0, 1);
    d->addWidget(_opfreq_type1, 1, 0);
    d->addWidget(_freq_interval_value, 1, 1);
    d->addWidget(_freq_interval_tag, 1, 2);
    d->addWidget(new QLabel(tr("开始时间:"), daily), 1, 3, Qt::AlignRight);
    d->addWidget(_begintime, 1, 4);
    d->addWidget(new QLabel(tr("结束时间:"), daily), 2, 3, Qt::AlignRight);
    d->addWidget(_endtime, 2, 4);
    d->setColumnStretch(5, 1);
    root->addWidget(daily);

    auto *duration = new QGroupBox(tr("持续时间"), this);
    auto *u = new QGridLayout(duration);
    _begindate = DateBox(duration, "_begindate");
    _OpDate1 = new QRadioButton(tr("结束日期:"), duration);
    _OpDate1->setObjectName(QStringLiteral("_OpDate1"));
    _enddate = DateBox(duration, "_enddate");
    _OpDate2 = new QRadioButton(tr("无结束日期"), duration);
    _OpDate2->setObjectName(QStringLiteral("_OpDate2"));
    auto *ends = new QButtonGroup(duration);
    ends->addButton(_OpDate1);
    ends->addButton(_OpDate2);
    u->addWidget(new QLabel(tr("开始日期:"), duration), 0, 0);
    u->addWidget(_begindate, 0, 1);
    u->addWidget(_OpDate1, 0, 3);
    u->addWidget(_enddate, 0, 4);
    u->addWidget(_OpDate2, 1, 3);
    u->setColumnMinimumWidth(2, 24);
    u->setColumnStretch(5, 1);
    root->addWidget(duration);

    auto *summary = new QGroupBox(tr("摘要"), this);
    auto *s = new QHBoxLayout(summary);
    _remark = new QPlainTextEdit(summary);
    _remark->setObjectName(QStringLiteral("_remark"));
    // Read-only: the summary is produced by updateRemark from the current schedule, and remark()
    // returns it.
    _remark->setReadOnly(true);
    _remark->setFixedHeight(56);
    s->addWidget(new QLabel(tr("说明:"), summary), 0, Qt::AlignTop);
    s->addWidget(_remark, 1);
    root->addWidget(summary);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    root->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmEditData_Job::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Each radio pair is exclusive, so one toggled connection per pair also catches the user
    // choosing the other button.
    connect(_Opfreq_type0, &QRadioButton::toggled, this, [this] { modeChanged(); });
    connect(_OpDate1, &QRadioButton::toggled, this, [this] { modeChanged(); });
    connect(_freq_interval_tag, &QComboBox::currentIndexChanged, this, [this] { unitChanged(); });
    // Every value, time, date or type change rebuilds the summary, unless setJob is still filling
    // the widgets.
    for (QSpinBox *box : {_interval, _freq_interval_value})
        connect(box, &QSpinBox::valueChanged, this, [this] { updateRemark(); });
    for (QTimeEdit *box : {_freq_time, _begintime, _endtime})
        connect(box, &QTimeEdit::timeChanged, this, [this] { updateRemark(); });
    for (QDateEdit *box : {_begindate, _enddate})
        connect(box, &QDateEdit::dateChanged, this, [this] { updateRemark(); });
    connect(_type, &QComboBox::currentIndexChanged, this, [this] { updateRemark(); });
    resize(560, 520);
}

void TfrmEditData_Job::setKinds(const QList<LookupEntry> &kinds)
{
    _DataTag->clear();
    for (const LookupEntry &k : kinds)
        _DataTag->addItem(k.caption, k.value);
}

// Defaults for a new custom job: every 1 day, once at midnight, with the interval fields preset to
// 1 hour between 00:00:00 and 23:59:59, starting today. With no end date, setJob checks the no-end
// radio and shows today in the disabled end-date box.
void TfrmEditData_Job::setNewJob(const QDate &today)
{
    JobRecord r;
    r.kind = JobStore::CustomJob;
    JobSchedule &s = r.schedule;
    s.type = QStringLiteral("0");
    s.interval = QStringLiteral("1");
    s.freqType = QStringLiteral("0");
    s.freqTime = QStringLiteral("00:00:00");
    s.freqIntervalTag = QStringLiteral("0");
    s.freqIntervalValue = QStringLiteral("1");
    s.beginTime = QStringLiteral("00:00:00");
    s.endTime = QStringLiteral("23:59:59");
    s.beginDate = today.toString(kDate);
    setJob(r, today);
}

void TfrmEditData_Job::setJob(const JobRecord &r, const QDate &today)
{
    m_filling = true;
    m_record = r;
    // A kind missing from the list is added with its number as caption, so any stored kind can
    // still be shown and collected unchanged.
    int kind = _DataTag->findData(QString::number(r.kind));
    if (kind < 0) {
        _DataTag->addItem(QString::number(r.kind), QString::number(r.kind));
        kind = _DataTag->count() - 1;
    }
    _DataTag->setCurrentIndex(kind);
    _Name->setText(r.name);
    // Standard jobs keep their name, and only custom jobs have an editable tag.
    _Name->setReadOnly(r.kind == JobStore::StandardJob);
    _Enable->setChecked(r.enabled);
    _JobTag->setText(r.tag);
    _JobTag->setEnabled(r.kind == JobStore::CustomJob);

    const JobSchedule &s = r.schedule;
    int n = 0;
    // An unparseable type, or one not in the box, selects the last entry.
    const int type = Numeric(s.type, &n) ? _type->findData(QString::number(n)) : -1;
    _type->setCurrentIndex(type >= 0 ? type : _type->count() - 1);
    // An unparseable interval becomes 1. The next statement selects interval mode when freqType is
    // "1" and once mode for any other value.
    _interval->setValue(Numeric(s.interval, &n) ? n : 1);
    (s.freqType == QLatin1String("1") ? _opfreq_type1 : _Opfreq_type0)->setChecked(true);
    const QTime once = QTime::fromString(s.freqTime, kTime);
    _freq_time->setTime(once.isValid() ? once : QTime(0, 0));
    // Unit indexes outside 0–2 fall back to 2, meaning seconds. unitChanged runs before the value
    // is set, so the minimum matches the unit first. For example, a stored value of 5 with seconds
    // ends as 10.
    _freq_interval_tag->setCurrentIndex(Numeric(s.freqIntervalTag, &n) && n >= 0 && n <= 2 ? n : 2);
    unitChanged();
    _freq_interval_value->setValue(Numeric(s.freqIntervalValue, &n) ? n : 1);
    const QTime begin = QTime::fromString(s.beginTime, kTime);
    const QTime end = QTime::fromString(s.endTime, kTime);
    _begintime->setTime(begin.isValid() ? begin : QTime(0, 0));
    _endtime->setTime(end.isValid() ? end : QTime(23, 59, 59));
    const QDate from = QDate::fromString(s.beginDate, kDate);
    _begindate->setDate(from.isValid() ? from : kNoDate);
    // With no valid end date, the box shows today but the no-end radio is checked, so collect
    // saves an empty end date.
    const QDate to = QDate::fromString(s.endDate, kDate);
    _enddate->setDate(to.isValid() ? to : today);
    (to.isValid() ? _OpDate1 : _OpDate2)->setChecked(true);
    // Cleared before modeChanged, so that its updateRemark call actually writes the summary.
    m_filling = false;
    modeChanged();
    _Name->setFocus();
}

// Once mode enables only the run time, while interval mode enables the value, unit, begin time and
// end time. The end date is enabled only when an end date is chosen.
void TfrmEditData_Job::modeChanged()
{
    const bool once = _Opfreq_type0->isChecked();
    _freq_time->setEnabled(once);
    for (QWidget *w :
         std::initializer_list<QWidget *> {_freq_interval_value, _freq_interval_tag, _begintime, _endtime})
        w->setEnabled(!once);
    _enddate->setEnabled(_OpDate1->isChecked());
    updateRemark();
}

void TfrmEditData_Job::unitChanged()
{
    _freq_interval_value->setMinimum(UnitMinimum(_freq_interval_tag->currentIndex()));
    updateRemark();
}

// Disabled widgets are still read, so the values of the inactive mode are stored as well. The end
// date is emptied when no end is chosen, and endDateChosen records which radio was checked.
JobRecord TfrmEditData_Job::collect() const
{
    JobRecord r = m_record;
    r.kind = _DataTag->currentData().toInt();
    r.name = _Name->text().trimmed();
    r.enabled = _Enable->isChecked();
    r.tag = _JobTag->text().trimmed();
    JobSchedule &s = r.schedule;
    s.type = _type->currentData().toString();
    s.interval = QString::number(_interval->value());
    s.freqType = _Opfreq_type0->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    s.freqTime = _freq_time->time().toString(kTime);
    s.freqIntervalTag = QString::number(_freq_interval_tag->currentIndex());
    s.freqIntervalValue = QString::number(_freq_interval_value->value());
    s.beginTime = _begintime->time().toString(kTime);
    s.endTime = _endtime->time().toString(kTime);
    s.beginDate = DateText(_begindate);
    r.endDateChosen = _OpDate1->isChecked();
    s.endDate = r.endDateChosen ? DateText(_enddate) : QString();
    return r;
}

QString TfrmEditData_Job::remark() const
{
    return _remark->toPlainText();
}

void TfrmEditData_Job::updateRemark()
{
    if (!m_filling)
        _remark->setPlainText(ScheduleRules::TranslateRemark(collect().schedule));
}

// Field::None leaves focus where it is.
void TfrmEditData_Job::focusField(JobStore::Field field)
{
    switch (field) {
    case JobStore::Field::Name:
        _Name->setFocus();
        break;
    case JobStore::Field::Tag:
        _JobTag->setFocus();
        break;
    case JobStore::Field::Time:
        _freq_time->setFocus();
        break;
    case JobStore::Field::BeginTime:
        _begintime->setFocus();
        break;
    case JobStore::Field::EndTime:
        _endtime->setFocus();
        break;
    case JobStore::Field::BeginDate:
        _begindate->setFocus();
        break;
    case JobStore::Field::EndDate:
        _enddate->setFocus();
        break;
    case JobStore::Field::None:
        break;
    }
}

// OK from the button box or Enter comes here, and save runs through RunGuarded.
void TfrmEditData_Job::accept()
{
    RunGuarded([this] { save(); });
}

void TfrmEditData_Job::save()
{
    // The record is checked first, and nothing is sent when a refusal text is returned.
    JobRecord r = collect();
    const JobStore::Refusal refusal = JobStore::check(r);
    if (!refusal.text.isEmpty()) {
        Prompt::instance().warning(tr("提示"), refusal.text);
        focusField(refusal.field);
        return;
    }
    QString error;
    // A false return shows the error text. A thrown TextError shows its text followed by the
    // statement from saveStatement. In both cases the dialog stays open.
    try {
        if (!JobStore::save(r, &error)) {
            Prompt::instance().error(tr("提示"), error);
            return;
        }
    } catch (const TextError &e) {
        // Nothing was saved: the dialog keeps what was typed.
        Prompt::instance().error(tr("提示"), e.text() + QStringLiteral("\r\n") + JobStore::saveStatement(r));
        return;
    }
    // m_record changes only after a successful save, and the dialog then closes.
    m_record = r;
    QDialog::accept();
}
