/*
 * Declares the HTML article page, with its widgets as public pointers that the constructor sets.
 * The editor reference is used to choose a cover picture and to mark the message modified.
 */
#pragma once

#include "messaging/ui/MessagePage.h"

class MessageEditor;
class PicturePanel;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// "消息内容(图文消息-HTML)": title, cover, author, source link, digest, template and HTML body.
class MPNewsPage : public MessagePage
{
    Q_OBJECT
public:
    MPNewsPage(MessageEditor &editor, QWidget *parent);
    void read(MessageFields &f) const override;
    void load(const MessageFields &m) override;
    void setEditable(bool on) override;
    void clearContent() override;
    void showPreview(const PreviewCopy &copy) override;
    QWidget *firstField() const override;

    QLineEdit *mpTitle = nullptr;
    PicturePanel *picMp = nullptr;
    QLineEdit *mpAuthor = nullptr;
    QLineEdit *mpSource = nullptr;
    QPlainTextEdit *mpDigest = nullptr;
    QComboBox *mpTPL = nullptr;
    QPlainTextEdit *mpContent = nullptr;

private:
    MessageEditor &m_editor;
};
