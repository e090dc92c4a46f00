/*
 * Wraps a designer form in a fixed-size dialog that asks for one line of text. setup sets the
 * caption, the length limit and the starting text before each exec. showEvent relabels the
 * controls and selects the text on every show. The OK handler accepts only a non-empty answer,
 * which text() then reads.
 */
#include "ui/TfrmInputBox.h"

#include "data/Prompt.h"
#include "ui/DialogStyle.h"
#include "ui_TfrmInputBox.h"

TfrmInputBox::TfrmInputBox(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmInputBox>())
{
    ui->setupUi(this);
    MakeFixedDialog(this);
    connect(ui->_OK, &QPushButton::clicked, this, &TfrmInputBox::_OKClick);
    connect(ui->_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmInputBox::~TfrmInputBox() = default;

void TfrmInputBox::setup(const QString &caption, const QString &label, const QString &text, int maxLength)
{
    setWindowTitle(caption);
    m_label = label;
    // A zero or negative limit falls back to 32767, so setup(..., 0) allows 32767 characters.
    ui->_Text->setMaxLength(maxLength > 0 ? maxLength : 32767);
    ui->_Text->setText(text);
}

QString TfrmInputBox::text() const
{
    return ui->_Text->text();
}

// The caption set shows these whatever the label asked for, in the interface's language; the label
// still names the field in messages.
void TfrmInputBox::showEvent(QShowEvent *event)
{
    ui->_Label->setText(tr("名称:"));
    ui->_OK->setText(tr("确定"));
    ui->_Cancel->setText(tr("取消"));
    ui->_Text->selectAll();
    ui->_Text->setFocus();
    QDialog::showEvent(event);
}

void TfrmInputBox::_OKClick()
{
    if (ui->_Text->text().isEmpty()) {
        Prompt::instance().warning(tr("提示"), m_label + tr(" 不能为空."));
        ui->_Text->setFocus();
        return;
    }
    accept();
}
