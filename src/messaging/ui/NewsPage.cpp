/*
 * Builds the news message form and moves one message's fields in and out of it. The constructor
 * lays out a title, a picture panel, a link row with a style menu and a length spinner, an
 * optional summary and a body. It wires the picture buttons and link styles to the MessageEditor's
 * prompts. load fills the widgets from MessageFields and read writes them back. The picture
 * travels as the panel's reference string, not as widget text. The four text fields are passed to
 * watch, so typing in them emits edited and makes them targets for the keyword commands.
 */
#include "messaging/ui/NewsPage.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/MessageEditor.h"
#include "messaging/ui/EditorFields.h"
#include "messaging/ui/PicturePanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace EditorFields;

NewsPage::NewsPage(MessageEditor &editor, QWidget *parent)
    : MessagePage(parent)
    , m_editor(editor)
{
    auto *form = new QFormLayout(this);
    form->setContentsMargins(4, 4, 4, 4);
    title = LineField("_title", this);
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "标题(64字):"), this), title);

    pic = new PicturePanel(
        "_pic", QCoreApplication::translate("TfrmSendSMS", "图片链接(推荐大图 640*320,小图 80*80)"), true,
        this);
    form->addRow(pic);
    // choosePicture yields nothing on cancel, so the panel is left as it was. A chosen file is
    // shown with addresses off, so it is always tried as a local file. display already sets the
    // caption; the next line then hides it for a real file, or keeps emptyCaption when the chosen
    // value is empty.
    connect(pic->choose, &QPushButton::clicked, this, Guarded([this] {
                if (const auto file = m_editor.choosePicture(Prompt::instance())) {
                    pic->display(*file, false);
                    pic->setTitle(file->isEmpty() ? pic->emptyCaption : QString());
                }
            }));
    // The picture is not a watched text field, so removing it marks the editor modified directly
    // rather than through edited.
    connect(pic->remove, &QPushButton::clicked, this, Guarded([this] {
                pic->clear();
                m_editor.setModified();
            }));
    // Addresses are allowed here, so an accepted address is shown as a caption instead of being
    // loaded as a file.
    connect(pic->url, &QPushButton::clicked, this, Guarded([this] {
                if (const auto address = m_editor.askPictureUrl(Prompt::instance()))
                    pic->display(*address, true);
            }));

    auto *urlRow = new QHBoxLayout;
    urlButton = new QToolButton(this);
    urlButton->setObjectName(QStringLiteral("_urlButton"));
    urlButton->setText(QCoreApplication::translate("TfrmSendSMS", "链接地址:"));
    urlMenu = new QMenu(urlButton);
    urlMenu->setObjectName(QStringLiteral("PopupMenuUrl"));
    const QStringList styles = MessageEditor::linkStyleCaptions();
    for (int i = 0; i < styles.size(); ++i) {
        // A separator is placed before the last style only; with three captions it sits between
        // the second and third actions.
        if (i == styles.size() - 1)
            urlMenu->addSeparator();
        // Each action captures its own index. A style that yields a value replaces the link text,
        // and because url is watched, that also emits edited.
        connect(urlMenu->addAction(styles.at(i)), &QAction::triggered, this, Guarded([this, i] {
                    if (const auto link = m_editor.linkStyle(i, Prompt::instance()))
                        url->setText(*link);
                }));
    }
    // The style actions read url only when they are triggered, so creating it after them is fine.
    url = LineField("_url", this);
    urlRow->addWidget(url, 1);
    urlRow->addWidget(new QLabel(QCoreApplication::translate("TfrmSendSMS", "链接长度:"), this));
    urlMaxLen = new QSpinBox(this);
    urlMaxLen->setObjectName(QStringLiteral("_urlMaxLen"));
    // The link length is limited to 200 to 9999 and starts at 500.
    urlMaxLen->setRange(200, 9999);
    urlMaxLen->setValue(500);
    urlRow->addWidget(urlMaxLen);
    form->addRow(urlButton, urlRow);
    // read does not store the length; it reaches others only through maxLinkLengthChanged.
    connect(urlMaxLen, &QSpinBox::valueChanged, this, &NewsPage::maxLinkLengthChanged);

    chkdescription = new QCheckBox(QCoreApplication::translate("TfrmSendSMS", "指定摘要"), this);
    chkdescription->setObjectName(QStringLiteral("chkdescription"));
    form->addRow(QString(), chkdescription);
    description = PlainField("_description", kFieldLimit, this);
    description->setMaximumHeight(70);
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "摘要(512字):"), this), description);
    // Turning the summary on or off counts as an edit even though no text changed, and it decides
    // whether takesExtraContent accepts the summary.
    connect(chkdescription, &QCheckBox::toggled, this, [this](bool on) {
        description->setEnabled(on);
        emit edited();
    });
    body = PlainField("_body", kFieldLimit, this);
    form->addRow(Caption(QCoreApplication::translate("TfrmSendSMS", "正文(512字):"), this), body);
    // Only these four are watched. The checkbox reports its own edits above, and the picture marks
    // the editor directly.
    for (QWidget *w : {static_cast<QWidget *>(title), static_cast<QWidget *>(url),
                       static_cast<QWidget *>(description), static_cast<QWidget *>(body)})
        watch(w);
}

// The picture comes from the panel's reference, so a missing file is saved unchanged. The summary
// text is saved even while its box is unchecked. isdescription is stored as 1 or 0.
void NewsPage::read(MessageFields &f) const
{
    f.title = title->text();
    f.picurl = pic->reference;
    f.url = url->text();
    f.description = description->toPlainText();
    f.isdescription = chkdescription->isChecked() ? 1 : 0;
    f.content = body->toPlainText();
}

// Every setter here fires textChanged, so loading also emits edited.
void NewsPage::load(const MessageFields &m)
{
    title->setText(m.title);
    url->setText(m.url);
    description->setPlainText(m.description);
    chkdescription->setChecked(m.isdescription != 0);
    // toggled fires only when the state actually changes, so the summary's enabled state is synced
    // here explicitly.
    description->setEnabled(chkdescription->isChecked());
    body->setPlainText(m.content);
    // The picture is shown with addresses allowed, so a stored address appears as a caption.
    pic->display(m.picurl, true);
}

// Read-only fields lose their white background. Hiding the picture commands also turns off the
// panel's double-click choose, which checks that they are visible.
void NewsPage::setEditable(bool on)
{
    for (QLineEdit *e : {title, url}) {
        e->setReadOnly(!on);
        e->setStyleSheet(on ? QStringLiteral("background:white") : QString());
    }
    for (QPlainTextEdit *e : {description, body}) {
        e->setReadOnly(!on);
        e->setStyleSheet(on ? QStringLiteral("QPlainTextEdit{background:white}") : QString());
    }
    pic->commands->setVisible(on);
    chkdescription->setEnabled(on);
    urlMaxLen->setEnabled(on);
    // The link styles are offered only while the link can be edited.
    urlButton->setMenu(on ? urlMenu : nullptr);
    urlButton->setPopupMode(on ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
}

// The summary checkbox and the link length are left as they are. Clearing the picture does not
// mark the editor modified by itself.
void NewsPage::clearContent()
{
    title->clear();
    pic->clear();
    url->clear();
    description->clear();
    body->clear();
}

// Only the texts change for the preview; the picture and the summary checkbox keep their current
// state.
void NewsPage::showPreview(const PreviewCopy &copy)
{
    title->setText(copy.texts.title);
    url->setText(copy.texts.url);
    description->setPlainText(copy.texts.description);
    body->setPlainText(copy.texts.content);
}

QWidget *NewsPage::firstField() const
{
    return title;
}

// The summary's enabled state follows its checkbox through load and the toggle handler, so an
// unchecked summary never takes the extra content.
bool NewsPage::takesExtraContent(QWidget *field) const
{
    return field == body || field == title || field == url
        || (field == description && description->isEnabled());
}
