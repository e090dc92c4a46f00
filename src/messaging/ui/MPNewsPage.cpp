/*
 * Builds the HTML article page as a form of title, cover picture panel, author, source link,
 * digest, body template and HTML body, and moves these between the widgets and MessageFields. Text
 * fields report edits through watch, the template combo through edited, and the cover's remove
 * button marks the editor modified itself. showPreview writes a recipient's texts over the text
 * fields, and firstField names the title as the field to focus when editing starts.
 */
#include "messaging/ui/MPNewsPage.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/MessageEditor.h"
#include "messaging/ui/EditorFields.h"
#include "messaging/ui/PicturePanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace EditorFields;

MPNewsPage::MPNewsPage(MessageEditor &editor, QWidget *parent)
    : MessagePage(parent)
    , m_editor(editor)
{
    auto *form = new QFormLayout(this);
    form->setContentsMargins(4, 4, 4, 4);
    mpTitle = LineField("_mpTitle", this);
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "标题(64字):"), this), mpTitle);
    picMp = new PicturePanel("_pic_mp",
                             QCoreApplication::translate("TfrmSendSMS", "封面图片 推荐尺寸 900象素x500象素"),
                             false, this);
    form->addRow(picMp);
    // When a file is chosen, the caption is set to emptyCaption only if the file path is empty;
    // otherwise it is cleared while the picture shows.
    connect(picMp->choose, &QPushButton::clicked, this, Guarded([this] {
                if (const auto file = m_editor.choosePicture(Prompt::instance())) {
                    picMp->display(*file, false);
                    picMp->setTitle(file->isEmpty() ? picMp->emptyCaption : QString());
                }
            }));
    connect(picMp->remove, &QPushButton::clicked, this, Guarded([this] {
                picMp->clear();
                m_editor.setModified();
            }));
    mpAuthor = LineField("_mpAuthor", this);
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "作者(8字):"), this), mpAuthor);
    mpSource = LineField("_mpContent_source_url", this);
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "原文链接:"), this), mpSource);
    mpDigest = PlainField("_mpDigest", kFieldLimit, this);
    // The digest is capped at 60 pixels high, unlike the body.
    mpDigest->setMaximumHeight(60);
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "摘要(120字):"), this), mpDigest);
    mpTPL = new QComboBox(this);
    mpTPL->setObjectName(QStringLiteral("_mpTPL"));
    mpTPL->addItems({QCoreApplication::translate("TfrmSendSMS", "文本格式"),
                     QCoreApplication::translate("TfrmSendSMS", "列表格式"),
                     QCoreApplication::translate("TfrmSendSMS", "表格格式-1"),
                     QCoreApplication::translate("TfrmSendSMS", "表格格式-2")});
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "正文格式:"), this), mpTPL);
    connect(mpTPL, &QComboBox::currentIndexChanged, this, &MessagePage::edited);
    // The body takes kHtmlLimit instead of the kFieldLimit used by the digest.
    mpContent = PlainField("_mpContent", kHtmlLimit, this);
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "正文(HTML):"), this), mpContent);
    // The casts are needed because a braced list must hold one element type, and QLineEdit and
    // QPlainTextEdit pointers would not deduce to one.
    for (QWidget *w :
         {static_cast<QWidget *>(mpTitle), static_cast<QWidget *>(mpAuthor), static_cast<QWidget *>(mpSource),
          static_cast<QWidget *>(mpDigest), static_cast<QWidget *>(mpContent)})
        watch(w);
}

void MPNewsPage::read(MessageFields &f) const
{
    f.title = mpTitle->text();
    f.picurl = picMp->reference;
    f.author = mpAuthor->text();
    f.url = mpSource->text();
    f.description = mpDigest->toPlainText();
    // The template's index is stored in isdescription.
    f.isdescription = mpTPL->currentIndex();
    f.content = mpContent->toPlainText();
}

void MPNewsPage::load(const MessageFields &m)
{
    mpTitle->setText(m.title);
    mpAuthor->setText(m.author);
    mpSource->setText(m.url);
    mpDigest->setPlainText(m.description);
    // The index is clamped to the combo's four entries, so a stored 7 shows as 3 and -2 shows as
    // 0.
    mpTPL->setCurrentIndex(qBound(0, m.isdescription, 3));
    mpContent->setPlainText(m.content);
    picMp->display(m.picurl, false);
}

void MPNewsPage::setEditable(bool on)
{
    for (QLineEdit *e : {mpTitle, mpAuthor, mpSource}) {
        e->setReadOnly(!on);
        e->setStyleSheet(on ? QStringLiteral("background:white") : QString());
    }
    for (QPlainTextEdit *e : {mpDigest, mpContent}) {
        e->setReadOnly(!on);
        e->setStyleSheet(on ? QStringLiteral("QPlainTextEdit{background:white}") : QString());
    }
    picMp->commands->setVisible(on);
    mpTPL->setEnabled(on);
}

// The author and the template stay as they are.
void MPNewsPage::clearContent()
{
    mpTitle->clear();
    picMp->clear();
    mpSource->clear();
    mpDigest->clear();
    mpContent->clear();
}

// Only the text fields change; the cover and the template keep the stored message's values.
void MPNewsPage::showPreview(const PreviewCopy &copy)
{
    mpTitle->setText(copy.texts.title);
    mpAuthor->setText(copy.texts.author);
    mpSource->setText(copy.texts.sourceUrl);
    mpDigest->setPlainText(copy.texts.description);
    mpContent->setPlainText(copy.texts.content);
}

QWidget *MPNewsPage::firstField() const
{
    return mpTitle;
}
