/*
 * Builds the picture-message page: a type combo with style and title options, a background picture
 * panel, a preview area made of a picture label and a list of guide pictures, and the text field.
 * read and load move the combos, title, background reference and text to and from MessageFields,
 * and showPreview fills the preview label and list from a PreviewCopy. A type change only emits
 * typeChanged, so the owner has to call arrange afterwards to show the widgets that type uses. The
 * event filter on the preview label opens the file held in imageResultFile on a double click.
 */
#include "messaging/ui/ImagePage.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/MessageEditor.h"
#include "messaging/ui/EditorFields.h"
#include "messaging/ui/PicturePanel.h"
#include "messaging/ui/TfrmPictureView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ImagePage::ImagePage(MessageEditor &editor, QWidget *parent)
    : MessagePage(parent)
    , m_editor(editor)
{
    // The layout stacks the type row, the background panel, the preview area and the text field;
    // only the preview area and the text field get stretch 1, so they take the spare height.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QCoreApplication::translate("TfrmSendSMS", "图片类型:"), this));
    imageType = new QComboBox(this);
    imageType->setObjectName(QStringLiteral("cmbImageType"));
    imageType->addItems({QCoreApplication::translate("TfrmSendSMS", "文本转图片"),
                         QCoreApplication::translate("TfrmSendSMS", "指定图片"),
                         QCoreApplication::translate("TfrmSendSMS", "向导图片")});
    typeRow->addWidget(imageType);
    imageOptions = new QWidget(this);
    auto *options = new QHBoxLayout(imageOptions);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(new QLabel(QCoreApplication::translate("TfrmSendSMS", "样式:"), imageOptions));
    imageStyle = new QComboBox(imageOptions);
    imageStyle->setObjectName(QStringLiteral("cmbImageStyle"));
    imageStyle->addItems({QCoreApplication::translate("TfrmSendSMS", "列表样式"),
                          QCoreApplication::translate("TfrmSendSMS", "正文样式")});
    options->addWidget(imageStyle);
    options->addWidget(new QLabel(QCoreApplication::translate("TfrmSendSMS", "标题:"), imageOptions));
    imageTitle = EditorFields::LineField("_imageTitle", imageOptions);
    options->addWidget(imageTitle, 1);
    // Style and title sit in one container inside the type row, so arrange can hide both with a
    // single call whenever the type is not 0.
    typeRow->addWidget(imageOptions, 1);
    layout->addLayout(typeRow);

    imageBG =
        new PicturePanel("ImageBG", QCoreApplication::translate("TfrmSendSMS", "背景图片:"), false, this);
    layout->addWidget(imageBG);
    // When choosePicture yields nothing, the panel keeps the picture it has.
    connect(imageBG->choose, &QPushButton::clicked, this, Guarded([this] {
                if (const auto file = m_editor.choosePicture(Prompt::instance()))
                    imageBG->display(*file, false);
            }));
    // The background panel is not a watched field, so its removal marks the editor modified here.
    connect(imageBG->remove, &QPushButton::clicked, this, Guarded([this] {
                imageBG->clear();
                m_editor.setModified();
            }));

    imageResultPanel = new QWidget(this);
    auto *result = new QHBoxLayout(imageResultPanel);
    result->setContentsMargins(0, 0, 0, 0);
    imageResult = new QLabel(imageResultPanel);
    imageResult->setObjectName(QStringLiteral("imageResult"));
    imageResult->setMinimumSize(240, 200);
    imageResult->setAlignment(Qt::AlignCenter);
    imageResult->setWordWrap(true);
    imageResult->setFrameShape(QFrame::StyledPanel);
    imageResult->setToolTip(QCoreApplication::translate("TfrmSendSMS", "双击查看原图"));
    // The page filters the label's own events; see eventFilter for the double click.
    imageResult->installEventFilter(this);
    result->addWidget(imageResult, 1);
    pictures = new QListWidget(imageResultPanel);
    pictures->setObjectName(QStringLiteral("_Pictures"));
    pictures->setMaximumWidth(220);
    result->addWidget(pictures);
    layout->addWidget(imageResultPanel, 1);
    // A null item arrives when the list is emptied; the label and imageResultFile then keep the
    // last picture. Each item's path is read from Qt::UserRole.
    connect(pictures, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (!item)
            return;
        imageResultFile = item->data(Qt::UserRole).toString();
        EditorFields::ShowPicture(imageResult, imageResultFile);
    });

    layout->addWidget(new QLabel(QCoreApplication::translate("TfrmSendSMS", "文字内容:"), this));
    pictureText = EditorFields::PlainField("_pictureText", EditorFields::kFieldLimit, this);
    layout->addWidget(pictureText, 1);
    // Only the title and the text are watched; the style combo reports through edited directly,
    // and the type combo only through typeChanged.
    watch(imageTitle);
    watch(pictureText);
    connect(imageType, &QComboBox::currentIndexChanged, this, &ImagePage::typeChanged);
    connect(imageStyle, &QComboBox::currentIndexChanged, this, &MessagePage::edited);
}

// The index follows the combo's order: 0 draws the text on a background, 1 is a given picture, 2
// uses guide pictures.
int ImagePage::type() const
{
    return imageType->currentIndex();
}

// Only the background's reference is stored; the preview list and imageResultFile are never
// written to the fields.
void ImagePage::read(MessageFields &f) const
{
    f.imageType = imageType->currentIndex();
    f.imageStyle = imageStyle->currentIndex();
    f.title = imageTitle->text();
    f.picurl = imageBG->reference;
    f.content = pictureText->toPlainText();
}

// Setting the combos here emits typeChanged and edited, so the caller suppresses modification
// while loading and calls arrange afterwards. The preview list and picture are dropped so nothing
// from an earlier preview stays on screen.
void ImagePage::load(const MessageFields &m)
{
    imageType->setCurrentIndex(m.imageType);
    imageStyle->setCurrentIndex(m.imageStyle);
    imageTitle->setText(m.title);
    imageBG->display(m.picurl, false);
    pictureText->setPlainText(m.content);
    pictures->clear();
    clearResult();
}

// When the page is read-only, the background panel's command buttons are hidden rather than
// disabled.
void ImagePage::setEditable(bool on)
{
    imageTitle->setReadOnly(!on);
    imageTitle->setStyleSheet(on ? QStringLiteral("background:white") : QString());
    pictureText->setReadOnly(!on);
    pictureText->setStyleSheet(on ? QStringLiteral("QPlainTextEdit{background:white}") : QString());
    imageBG->commands->setVisible(on);
    imageType->setEnabled(on);
    imageStyle->setEnabled(on);
}

// The title is overwritten only for type 0, the only type that shows it. When the list is not
// empty, making row 0 current runs the currentItemChanged handler, so the label ends up showing
// the first list entry rather than copy.picture.
void ImagePage::showPreview(const PreviewCopy &copy)
{
    if (imageType->currentIndex() == 0)
        imageTitle->setText(copy.texts.title);
    pictureText->setPlainText(copy.texts.content);
    EditorFields::FillFileList(pictures, copy.pictures, copy.refused);
    imageResultFile = copy.picture;
    EditorFields::ShowPicture(imageResult, copy.picture);
    if (!copy.pictures.isEmpty())
        pictures->setCurrentRow(0);
}

// Only the list is emptied; the label and imageResultFile stay until clearResult.
void ImagePage::clearPreview()
{
    pictures->clear();
}

void ImagePage::clearResult()
{
    imageResult->clear();
    imageResultFile.clear();
}

// The caption is chosen by type and clamped, so an index of -1 from an empty combo falls back to
// the first caption.
void ImagePage::arrange(bool preview)
{
    static const char *const labels[] = {QT_TRANSLATE_NOOP("TfrmSendSMS", "背景图片:"),
                                         QT_TRANSLATE_NOOP("TfrmSendSMS", "指定图片:"),
                                         QT_TRANSLATE_NOOP("TfrmSendSMS", "向导图片:")};
    const int t = imageType->currentIndex();
    imageBG->emptyCaption = QCoreApplication::translate("TfrmSendSMS", labels[qBound(0, t, 2)]);
    imageBG->setTitle(imageBG->emptyCaption);
    // Example with type 1 outside preview: options, list and preview area are hidden and the
    // background panel shows. With type 2, the list and preview area show in both modes, and the
    // background panel never shows.
    imageOptions->setVisible(t == 0);
    pictures->setVisible(t == 2);
    imageBG->setVisible(t != 2 && !preview);
    imageResultPanel->setVisible(preview || t == 2);
}

// The event is always passed on to the base filter, so the double click is never consumed here.
bool ImagePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imageResult && event->type() == QEvent::MouseButtonDblClick && !imageResultFile.isEmpty())
        RunGuarded([this] { TfrmPictureView::showPicture(imageResultFile, this); });
    return MessagePage::eventFilter(watched, event);
}
