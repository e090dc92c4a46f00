#pragma once

#include "messaging/MessageContent.h"

#include <QList>
#include <QWidget>

struct PreviewCopy;

// One page of the message editor: the fields of one message kind, filled from a message, read
// back for saving, and showing a recipient's copy in preview.
class MessagePage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Writes the page's fields into f (the kind and id are the caller's).
    virtual void read(MessageFields &f) const = 0;
    // Shows a message of this kind; default fields empty the page, so a kind never shows another
    // message's leftovers.
    virtual void load(const MessageFields &m) = 0;
    virtual void setEditable(bool on) = 0;
    // "清空消息内容": what the command empties on this page.
    virtual void clearContent() { }
    // A recipient's copy in preview, and its end.
    virtual void showPreview(const PreviewCopy &copy) = 0;
    virtual void clearPreview() { }
    // Where the caret goes when editing starts; none for a page without a first text.
    virtual QWidget *firstField() const { return nullptr; }
    // The text fields the keyword commands may write into.
    const QList<QWidget *> &textFields() const { return m_textFields; }

signals:
    // The user changed a field.
    void edited();

protected:
    void watch(QWidget *field);

private:
    QList<QWidget *> m_textFields;
};
