#pragma once

#include "messaging/ui/MessagePage.h"

class MessageEditor;
class PicturePanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// "消息内容(图片消息)": the picture type (text drawn on a background, one given picture, guide
// pictures), its style, title, background and text; in preview the picture a recipient gets.
class ImagePage : public MessagePage
{
    Q_OBJECT
public:
    ImagePage(MessageEditor &editor, QWidget *parent);
    void read(MessageFields &f) const override;
    void load(const MessageFields &m) override;
    void setEditable(bool on) override;
    void showPreview(const PreviewCopy &copy) override;
    void clearPreview() override;
    // The preview picture forgotten (the stored texts are back).
    void clearResult();
    // Shows what the picture type uses, in preview or not.
    void arrange(bool preview);
    int type() const;

    QComboBox *imageType = nullptr;
    QWidget *imageOptions = nullptr;
    QComboBox *imageStyle = nullptr;
    QLineEdit *imageTitle = nullptr;
    PicturePanel *imageBG = nullptr;
    QWidget *imageResultPanel = nullptr;
    QLabel *imageResult = nullptr;
    QString imageResultFile;
    QListWidget *pictures = nullptr;
    QPlainTextEdit *pictureText = nullptr;

signals:
    void typeChanged();

protected:
    // A double click on the preview picture shows it whole.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MessageEditor &m_editor;
};
