/*
 * Records a field for the keyword commands and, for plain-text or line edits only, forwards its
 * text changes as edited.
 */
#include "messaging/ui/MessagePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void MessagePage::watch(QWidget *field)
{
    m_textFields << field;
    if (auto *e = qobject_cast<QPlainTextEdit *>(field))
        connect(e, &QPlainTextEdit::textChanged, this, &MessagePage::edited);
    else if (auto *l = qobject_cast<QLineEdit *>(field))
        connect(l, &QLineEdit::textChanged, this, &MessagePage::edited);
}
