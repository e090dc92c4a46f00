/*
 * Edits one query control of a report in a modal form. setControl copies a ReportControl into the
 * widgets and shows the report's name in the status label. accept rebuilds the control from the
 * widgets on top of the stored copy, checks it with ReportRecords::Check and saves it. Because
 * accept starts from m_control, any field without a widget passes from setControl to the save
 * unchanged. m_control, which control() returns, takes the edited values only after Save returned.
 */
#include "console/ui/TfrmEditData_ReportDet.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmEditData_ReportDet::TfrmEditData_ReportDet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmEditData_ReportDet"));
    setModal(true);
    auto *root = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    _Sort = new QSpinBox(this);
    _Sort->setObjectName(QStringLiteral("_Sort"));
    // Allows negative sort values; a plain QSpinBox would stop at 0 to 99.
    _Sort->setRange(-999999, 999999);
    _QueryTypeName = new QComboBox(this);
    _QueryTypeName->setObjectName(QStringLiteral("_QueryTypeName"));
    for (const auto &[value, caption] : ReportRecords::ControlTypes())
        _QueryTypeName->addItem(caption, value);
    _QueryName = new QLineEdit(this);
    _QueryName->setObjectName(QStringLiteral("_QueryName"));
    _QueryName->setMaxLength(128);
    _QuerySql = new QPlainTextEdit(this);
    _QuerySql->setObjectName(QStringLiteral("_QuerySql"));
    _QuerySql->setLineWrapMode(QPlainTextEdit::NoWrap);
    _DefaultValue = new QLineEdit(this);
    _DefaultValue->setObjectName(QStringLiteral("_DefaultValue"));
    _QueryCondition = new QComboBox(this);
    _QueryCondition->setObjectName(QStringLiteral("_QueryCondition"));
    // Conditions are matched by text, not by index: setControl uses findText and accept stores
    // currentText.
    _QueryCondition->addItems(ReportRecords::Conditions());
    _IsEdit = new QComboBox(this);
    _IsEdit->setObjectName(QStringLiteral("_IsEdit"));
    // Item 0 is no and item 1 is yes, so setControl and accept map the index straight to the
    // boolean.
    _IsEdit->addItems({tr("否"), tr("是")});
    _IsMust = new QComboBox(this);
    _IsMust->setObjectName(QStringLiteral("_IsMust"));
    // Uses the same no/yes order as _IsEdit.
    _IsMust->addItems({tr("否"), tr("是")});
    _MustContent = new QLineEdit(this);
    _MustContent->setObjectName(QStringLiteral("_MustContent"));
    _MustContent->setMaxLength(128);
    form->addRow(tr("顺序:"), _Sort);
    form->addRow(tr("控件类型名:"), _QueryTypeName);
    form->addRow(tr("数据字段名称:"), _QueryName);
    form->addRow(tr("数据来源:"), _QuerySql);
    form->addRow(tr("默认值:"), _DefaultValue);
    form->addRow(tr("查询条件:"), _QueryCondition);
    form->addRow(tr("是否允许修改:"), _IsEdit);
    form->addRow(tr("是否必填:"), _IsMust);
    form->addRow(tr("必填提示:"), _MustContent);
    root->addLayout(form, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    root->addWidget(buttons);
    _StatusBar = new QLabel(this);
    _StatusBar->setObjectName(QStringLiteral("_StatusBar"));
    _StatusBar->setFrameShape(QFrame::StyledPanel);
    root->addWidget(_StatusBar);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmEditData_ReportDet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(480, 460);
}

void TfrmEditData_ReportDet::setControl(const ReportControl &c, const QString &reportName)
{
    m_control = c;
    _Sort->setValue(c.sort);
    const int type = _QueryTypeName->findData(c.typeName);
    // An unknown type name falls back to the first item, and an accept would then save that item's
    // value in its place.
    _QueryTypeName->setCurrentIndex(type < 0 ? 0 : type);
    _QueryName->setText(c.name);
    _QuerySql->setPlainText(c.source);
    _DefaultValue->setText(c.defaultValue);
    const int condition = _QueryCondition->findText(c.condition);
    // An unknown or empty condition selects the second item (index 1), not the first. A control
    // whose stored condition is missing from Conditions() therefore opens on Conditions()[1].
    _QueryCondition->setCurrentIndex(condition < 0 ? 1 : condition);
    _IsEdit->setCurrentIndex(c.editable ? 1 : 0);
    _IsMust->setCurrentIndex(c.required ? 1 : 0);
    _MustContent->setText(c.requiredText);
    // The report name is only displayed; statusText returns it, but accept never reads it.
    _StatusBar->setText(reportName);
    _QueryName->setFocus();
}

QString TfrmEditData_ReportDet::statusText() const
{
    return _StatusBar->text();
}

void TfrmEditData_ReportDet::accept()
{
    RunGuarded([this] {
        ReportControl c = m_control;
        c.sort = _Sort->value();
        c.typeName = _QueryTypeName->currentData().toString();
        // Only the field name is trimmed. The source, default value and required text are kept as
        // typed.
        c.name = _QueryName->text().trimmed();
        c.source = _QuerySql->toPlainText();
        c.defaultValue = _DefaultValue->text();
        c.condition = _QueryCondition->currentText();
        c.editable = _IsEdit->currentIndex() == 1;
        c.required = _IsMust->currentIndex() == 1;
        c.requiredText = _MustContent->text();
        // An empty result means the control is acceptable. Otherwise focus goes to the field name,
        // whatever the message is about.
        const QString problem = ReportRecords::Check(c);
        if (!problem.isEmpty()) {
            Prompt::instance().warning(tr("提示"), problem);
            _QueryName->setFocus();
            return;
        }
        ReportRecords::Save(c);
        // m_control is updated only after Save returned, so control() reflects the saved state
        // once the dialog is accepted.
        m_control = c;
        QDialog::accept();
    });
}
