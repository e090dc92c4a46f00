/*
 * Asks the user to pick one keyword from the given list. The combo box starts with nothing chosen.
 * OK stores the chosen text and accepts only when it is not empty; otherwise it warns and keeps
 * the dialog open. Cancel clears the choice and rejects, so a closed dialog either carries a
 * keyword or none.
 */
#include "messaging/ui/TfrmInsertKeword.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInsertKeword::TfrmInsertKeword(const QStringList &keys, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmInsertKeword"));
    setWindowTitle(tr("插入自定义关键字"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("请选择要插入的关键字:"), this));
    _ComboBox = new QComboBox(this);
    _ComboBox->setObjectName(QStringLiteral("_ComboBox"));
    _ComboBox->addItems(keys);
    // Index -1 leaves the text empty, so pressing OK before picking triggers the warning instead
    // of inserting the first key.
    _ComboBox->setCurrentIndex(-1);
    _ComboBox->setMinimumWidth(260);
    layout->addWidget(_ComboBox);
    auto *note = new QLabel(tr("注:自定义关键字由Excel-自定义样式向导产生"), this);
    note->setStyleSheet(QStringLiteral("color:#666"));
    layout->addWidget(note);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("确认(&O)"), this);
    ok->setObjectName(QStringLiteral("Next"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { NextClick(); }));
    connect(cancel, &QPushButton::clicked, this, Guarded([this] { CancelClick(); }));
}

void TfrmInsertKeword::NextClick()
{
    m_choice = _ComboBox->currentText();
    if (m_choice.isEmpty()) {
        Prompt::instance().warning(tr("提示"), tr("请选择要插入的关键字"));
        return;
    }
    accept();
}

void TfrmInsertKeword::CancelClick()
{
    // The choice is cleared so a cancelled dialog never carries a keyword left over from a failed
    // OK.
    m_choice.clear();
    reject();
}
