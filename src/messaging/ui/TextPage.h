/*
 * Declares the text message page; its one public field, smsText, carries the message content in
 * both directions.
 */
#pragma once

#include "messaging/ui/MessagePage.h"

class QPlainTextEdit;

// "消息内容(文本消息)": one text.
class TextPage : public MessagePage
{
    Q_OBJECT
public:
    explicit TextPage(QWidget *parent);
    void read(MessageFields &f) const override;
    void load(const MessageFields &m) override;
    void setEditable(bool on) override;
    void clearContent() override;
    void showPreview(const PreviewCopy &copy) override;
    QWidget *firstField() const override;

    QPlainTextEdit *smsText = nullptr;
};
