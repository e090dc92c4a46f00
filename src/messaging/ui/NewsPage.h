#pragma once

#include "messaging/ui/MessagePage.h"

class MessageEditor;
class PicturePanel;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

// "消息内容(图文消息)": title, picture, link with its length, summary and body.
class NewsPage : public MessagePage
{
    Q_OBJECT
public:
    NewsPage(MessageEditor &editor, QWidget *parent);
    void read(MessageFields &f) const override;
    void load(const MessageFields &m) override;
    void setEditable(bool on) override;
    void clearContent() override;
    void showPreview(const PreviewCopy &copy) override;
    QWidget *firstField() const override;
    // Where "{附加消息内容}" may go: the title, link, body, and the summary when it is used.
    bool takesExtraContent(QWidget *field) const;

    QLineEdit *title = nullptr;
    PicturePanel *pic = nullptr;
    QToolButton *urlButton = nullptr;
    QMenu *urlMenu = nullptr;
    QLineEdit *url = nullptr;
    QSpinBox *urlMaxLen = nullptr;
    QCheckBox *chkdescription = nullptr;
    QPlainTextEdit *description = nullptr;
    QPlainTextEdit *body = nullptr;

signals:
    void maxLinkLengthChanged(int length);

private:
    MessageEditor &m_editor;
};
