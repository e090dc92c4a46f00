#pragma once

#include "messaging/ui/MessagePage.h"

class QListWidget;
class QPlainTextEdit;

// "消息内容(文件消息)": the text with its "<file>" lines, and in preview the files a recipient gets.
class FilePage : public MessagePage
{
    Q_OBJECT
public:
    explicit FilePage(QWidget *parent);
    void read(MessageFields &f) const override;
    void load(const MessageFields &m) override;
    void setEditable(bool on) override;
    void clearContent() override;
    void showPreview(const PreviewCopy &copy) override;
    void clearPreview() override;

    QPlainTextEdit *attachmentsText = nullptr;
    QListWidget *attachments = nullptr;

private:
    QString selectedPath() const;
    void openSelected();
};
