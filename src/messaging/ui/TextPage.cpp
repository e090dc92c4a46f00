/*
 * Implements the text message page around a single plain-text field. It is watched, so it is the
 * page's only keyword target and the first field for the caret. read, load and preview all move
 * only the content field.
 */
#include "messaging/ui/TextPage.h"

#include "messaging/MessageEditor.h"
#include "messaging/ui/EditorFields.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TextPage::TextPage(QWidget *parent)
    : MessagePage(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    smsText = EditorFields::PlainField("_SMSText", EditorFields::kFieldLimit, this);
    layout->addWidget(smsText);
    watch(smsText);
}

void TextPage::read(MessageFields &f) const
{
    f.content = smsText->toPlainText();
}

void TextPage::load(const MessageFields &m)
{
    smsText->setPlainText(m.content);
}

void TextPage::setEditable(bool on)
{
    smsText->setReadOnly(!on);
    // The white background marks the field as editable; read-only leaves the default style.
    smsText->setStyleSheet(on ? QStringLiteral("QPlainTextEdit{background:white}") : QString());
}

void TextPage::clearContent()
{
    smsText->clear();
}

void TextPage::showPreview(const PreviewCopy &copy)
{
    // The preview replaces the visible text; the message is restored only by a later load.
    smsText->setPlainText(copy.texts.content);
}

QWidget *TextPage::firstField() const
{
    return smsText;
}
