// Texts keep the project view's translation context ("TfrmSendSMS"), where they were gathered.
#include "messaging/ui/MessageEditorPane.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/Keywords.h"
#include "messaging/MessageEditor.h"
#include "messaging/ProjectSession.h"
#include "messaging/ui/FilePage.h"
#include "messaging/ui/ImagePage.h"
#include "messaging/ui/KeywordBar.h"
#include "messaging/ui/MPNewsPage.h"
#include "messaging/ui/NewsPage.h"
#include "messaging/ui/PicturePanel.h"
#include "messaging/ui/RecipientListController.h"
#include "messaging/ui/TextPage.h"
#include "messaging/ui/TfrmInsertKeword.h"
#include "ui_TfrmSendSMS.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// QT_TRANSLATE_NOOP only marks a text for translation; Tr does the lookup at runtime in the same
// context.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TfrmSendSMS", text);
}

// Indexed by page, which is also the message kind, so this order has to match both the tabs of
// _PageControl and the order in which the constructor adds the pages.
const char *const kPageTitles[] = {QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(文本消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图文消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图文消息-HTML)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(图片消息)"),
                                   QT_TRANSLATE_NOOP("TfrmSendSMS", "消息内容(文件消息)")};
} // namespace

// The pages are added in kind order so that m_pages[i] is the page for msgType i. The first-state
// calls come last because showKeywordBar reads m_keywords and m_image.
MessageEditorPane::MessageEditorPane(Ui::TfrmSendSMS &form, QWidget *view, ProjectSession &session,
                                     MessageEditor &editor, RecipientListController *lists)
    : QObject(view)
    , ui(form)
    , m_view(view)
    , m_session(session)
    , m_editor(editor)
    , m_lists(lists)
{
    ui._PageTitle->setStyleSheet(QStringLiteral("font-weight:bold"));
    buildCommandBar();
    m_keywords = new KeywordBar(ui.RzToolbarSMS);
    connect(m_keywords, &KeywordBar::insertNameClicked, this, Guarded([this] { RzToolButton10Click(); }));
    connect(m_keywords, &KeywordBar::insertExtraClicked, this, Guarded([this] { RzToolButton9Click(); }));
    connect(m_keywords, &KeywordBar::customKeywordClicked, this, Guarded([this] { _CustomKeywordClick(); }));
    connect(m_keywords, &KeywordBar::clearClicked, this, Guarded([this] { RzToolButton_ClearClick(); }));

    m_text = new TextPage(ui.TabSheetText);
    addPage(m_text, ui.TabSheetText);
    m_news = new NewsPage(editor, ui.TabSheetNews);
    addPage(m_news, ui.TabSheetNews);
    m_mpNews = new MPNewsPage(editor, ui.TabSheetMPNews);
    addPage(m_mpNews, ui.TabSheetMPNews);
    m_image = new ImagePage(editor, ui.TabSheetImage);
    addPage(m_image, ui.TabSheetImage);
    m_file = new FilePage(ui.TabSheetFile);
    addPage(m_file, ui.TabSheetFile);
    // While showFields loads a message it sets urlMaxLen itself, and m_loading keeps that value
    // from being written back to the editor.
    connect(m_news, &NewsPage::maxLinkLengthChanged, this, Guarded([this](int value) {
                if (!m_loading)
                    m_editor.setMaxLinkLength(value);
            }));
    connect(m_image, &ImagePage::typeChanged, this, Guarded([this] { cmbImageTypeChange(); }));

    previewStateChanged(false);
    setEditable(false);
    showKeywordBar(false);
    connect(ui._Prev, &QToolButton::clicked, this, Guarded([this] { PrevClick(); }));
}

// Every page reports its edits through changed, and its text fields get this object as event
// filter, so the last-focused field is known for keyword insertion.
void MessageEditorPane::addPage(MessagePage *page, QWidget *sheet)
{
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    m_pages << page;
    connect(page, &MessagePage::edited, this, &MessageEditorPane::changed);
    for (QWidget *field : page->textFields())
        field->installEventFilter(this);
}

void MessageEditorPane::buildCommandBar()
{
    const QStyle *st = m_view->style();
    QToolBar *bar = ui._ToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    m_newMenu = new QMenu(m_view);
    m_newMenu->setObjectName(QStringLiteral("_PopupMenuNew"));
    static const struct
    {
        const char *name;
        const char *caption;
    } kinds[] = {{"_Text", QT_TRANSLATE_NOOP("TfrmSendSMS", "新建文本消息")},
                 {"_News", QT_TRANSLATE_NOOP("TfrmSendSMS", "新建图文消息")},
                 {"_MPNews", QT_TRANSLATE_NOOP("TfrmSendSMS", "新建图文消息(HTML)")},
                 {"_NImage", QT_TRANSLATE_NOOP("TfrmSendSMS", "新建图片消息")},
                 {"_NFile", QT_TRANSLATE_NOOP("TfrmSendSMS", "新建文件消息")}};
    // Separators split the menu into groups: text, then the two news kinds, then image and file.
    // Each action's data is its kind, which offerAllKinds reads.
    for (int kind = 0; kind < 5; ++kind) {
        if (kind == 1 || kind == 3)
            m_newMenu->addSeparator();
        QAction *a = m_newMenu->addAction(Tr(kinds[kind].caption));
        a->setObjectName(QString::fromLatin1(kinds[kind].name));
        a->setData(kind);
        connect(a, &QAction::triggered, this, Guarded([this, kind] { NewSMSClick(kind); }));
    }
    auto *newSMS = new QToolButton(bar);
    newSMS->setObjectName(QStringLiteral("_NewSMS"));
    newSMS->setText(QCoreApplication::translate("TfrmSendSMS", "新建消息"));
    newSMS->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    newSMS->setMenu(m_newMenu);
    newSMS->setPopupMode(QToolButton::InstantPopup);
    newSMS->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // addWidget returns the action that controls the button's visibility, which
    // editingStateChanged needs.
    m_newAction = bar->addWidget(newSMS);

    m_openMenu = new QMenu(m_view);
    m_openMenu->setObjectName(QStringLiteral("_PopupMenuOpen_SMS"));
    auto *openSMS = new QToolButton(bar);
    openSMS->setObjectName(QStringLiteral("_OpenSMS"));
    openSMS->setText(QCoreApplication::translate("TfrmSendSMS", "打开消息"));
    openSMS->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    openSMS->setMenu(m_openMenu);
    openSMS->setPopupMode(QToolButton::InstantPopup);
    openSMS->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_openAction = bar->addWidget(openSMS);

    m_editSMS = bar->addAction(st->standardIcon(QStyle::SP_FileDialogDetailedView),
                               QCoreApplication::translate("TfrmSendSMS", "编辑消息"));
    m_editSMS->setObjectName(QStringLiteral("_EditSMS"));
    connect(m_editSMS, &QAction::triggered, this, Guarded([this] { EditSMSClick(); }));
    m_deleteSMS = bar->addAction(st->standardIcon(QStyle::SP_TrashIcon),
                                 QCoreApplication::translate("TfrmSendSMS", "删除消息"));
    m_deleteSMS->setObjectName(QStringLiteral("_DeleteSMS"));
    connect(m_deleteSMS, &QAction::triggered, this, Guarded([this] { DeleteSMSClick(); }));
    m_cancel = bar->addAction(st->standardIcon(QStyle::SP_ArrowBack),
                              QCoreApplication::translate("TfrmSendSMS", "返回"));
    m_cancel->setObjectName(QStringLiteral("_Cancel"));
    // The back action stays hidden until editing starts.
    m_cancel->setVisible(false);
    connect(m_cancel, &QAction::triggered, this, Guarded([this] { CancelClick(); }));
}

// The focused field is only recorded, never cleared, and the event is not consumed.
bool MessageEditorPane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        m_focusField = qobject_cast<QWidget *>(watched);
    return QObject::eventFilter(watched, event);
}

// Filling fields from code and writing preview texts never count as a modification.
void MessageEditorPane::changed()
{
    if (!m_loading && !m_editor.isPreview())
        m_editor.setModified();
}

int MessageEditorPane::currentPage() const
{
    return ui._PageControl->currentIndex();
}

// On page 2 the HTML title is swapped for another wording in preview, or when the preview prefix
// was still showing as preview ended.
void MessageEditorPane::setPageTitle(bool preview)
{
    const int page = currentPage();
    QString title = Tr(kPageTitles[page]);
    if (page == 2 && (preview || m_previewTitle))
        title = QCoreApplication::translate("TfrmSendSMS", "消息内容(图文消息(HTML))");
    ui._PageTitle->setText(preview ? QCoreApplication::translate("TfrmSendSMS", "预览 - ") + title : title);
}

// The kind comes from the current tab and is clamped before indexing, so a tab index of -1 reads
// from the text page.
MessageFields MessageEditorPane::pageFields() const
{
    MessageFields f;
    f.id = m_session.currentMessageId();
    f.msgType = currentPage();
    m_pages[qBound(0, f.msgType, 4)]->read(f);
    return f;
}

// m_loading stays set until the fields, link length, tab and bars are in place, so none of the
// signals they emit marks the message modified.
void MessageEditorPane::showFields(const MessageFields &m)
{
    m_loading = true;
    const int page = qBound(0, m.msgType, 4);
    // The other pages are emptied so a kind never shows another message's leftovers.
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->load(i == page ? m : MessageFields());
    // A new news message opened for editing (id 0) starts with a link length of 500; every other
    // case takes the editor's stored value.
    if (m_editor.isEditing() && page == 1 && !m.id)
        m_news->urlMaxLen->setValue(500);
    else
        m_news->urlMaxLen->setValue(m_editor.maxLinkLength());
    // The tab is switched before arrange, the title and the keyword bar, because those read the
    // current page.
    ui._PageControl->setCurrentIndex(page);
    m_image->arrange(m_editor.isPreview());
    setPageTitle(m_editor.isPreview());
    showKeywordBar(m_editor.isEditing());
    m_loading = false;
    if (m_editor.isEditing())
        if (QWidget *first = m_pages[page]->firstField())
            first->setFocus();
}

void MessageEditorPane::setEditable(bool on)
{
    for (MessagePage *page : std::as_const(m_pages))
        page->setEditable(on);
}

// Example: on the image page with type 1, the bar stays hidden even while editing. The clear
// action shows only on pages 0, 1 and 4, and the background panel follows the same rule as
// arrange.
void MessageEditorPane::showKeywordBar(bool on)
{
    const int page = currentPage();
    bool show = on;
    if (page == 3 && m_image->type() != 0)
        show = false;
    ui.RzToolbarSMS->setVisible(show);
    m_keywords->clearAction()->setVisible(page == 0 || page == 1 || page == 4);
    if (page == 3)
        m_image->imageBG->setVisible(m_image->type() != 2 && !m_editor.isPreview());
}

// The keyword bar is refreshed only while editing. changed then records the type change, because
// the type combo does not emit edited.
void MessageEditorPane::cmbImageTypeChange()
{
    m_image->arrange(m_editor.isPreview());
    if (m_editor.isEditing())
        showKeywordBar(true);
    changed();
}

// While editing, new, open and delete are hidden, back is shown, and the edit action becomes save.
void MessageEditorPane::editingStateChanged(bool editing)
{
    m_newAction->setVisible(!editing);
    m_openAction->setVisible(!editing);
    m_deleteSMS->setVisible(!editing);
    m_cancel->setVisible(editing);
    m_editSMS->setText(editing ? QCoreApplication::translate("TfrmSendSMS", "保存消息内容")
                               : QCoreApplication::translate("TfrmSendSMS", "编辑消息"));
    setEditable(editing);
    showKeywordBar(editing);
}

// The back action is left out, so an edit can still be left while commands are disabled.
void MessageEditorPane::setCommandsEnabled(bool on)
{
    for (QAction *a : {m_openAction, m_newAction, m_editSMS, m_deleteSMS})
        a->setEnabled(on);
}

// Separators are actions too, and their empty data reads as 0, so they stay visible along with the
// text kind.
void MessageEditorPane::offerAllKinds(bool on)
{
    for (QAction *a : m_newMenu->actions())
        if (a->data().toInt() != 0)
            a->setVisible(on);
}

// Preview is turned off before a new message is made.
void MessageEditorPane::NewSMSClick(int kind)
{
    if (m_editor.isPreview())
        m_editor.setPreview(false);
    m_editor.newMessage(kind);
}

// After editOrSave, the text page and the news page put focus on their main field; the other pages
// leave it where it is.
void MessageEditorPane::EditSMSClick()
{
    m_editor.editOrSave();
    if (currentPage() == 0)
        m_text->smsText->setFocus();
    else if (currentPage() == 1)
        m_news->title->setFocus();
}

void MessageEditorPane::CancelClick()
{
    m_editor.leave(Prompt::instance());
}

void MessageEditorPane::DeleteSMSClick()
{
    m_editor.deleteCurrent(Prompt::instance());
}

// The confirmation comes first; a refusal changes nothing.
void MessageEditorPane::RzToolButton_ClearClick()
{
    if (!m_editor.confirmClear(Prompt::instance()))
        return;
    // The image page is left as it is.
    m_pages[currentPage()]->clearContent();
    m_editor.setModified();
}

void MessageEditorPane::PrevClick()
{
    m_editor.setPreview(!m_editor.isPreview());
}

// Preview ends only when the active recipient list has no rows.
void MessageEditorPane::CancelPrev()
{
    if (!m_editor.isPreview())
        return;
    const RecipientListModel *active = m_lists->activeList() == RecipientListModel::Kind::Pending
        ? m_session.pendingModel()
        : m_session.sentModel();
    if (active->rowCount() == 0)
        m_editor.setPreview(false);
}

// m_previewTitle has to be computed before setPageTitle overwrites the title, since it tests the
// old text for the preview prefix. On entry, a copy is shown only when exactly one recipient is
// selected; otherwise the fields stay as they are. arrange reads the editor's state, not on.
void MessageEditorPane::previewStateChanged(bool on)
{
    ui._TitleBar->setStyleSheet(on ? QStringLiteral("#_TitleBar{background:#c8f0c8}")
                                   : QStringLiteral("#_TitleBar{background:#dfe8f6}"));
    ui._Prev->setText(on ? QCoreApplication::translate("TfrmSendSMS", "普通模式")
                         : QCoreApplication::translate("TfrmSendSMS", "预览模式"));
    ui._ToolBar->setVisible(!on);
    m_previewTitle = !on && currentPage() == 2
        && ui._PageTitle->text().startsWith(QCoreApplication::translate("TfrmSendSMS", "预览 - "));
    setPageTitle(on);
    if (on) {
        // The recipient selected in the active list, when there is one.
        const RecipientListModel::Kind kind = m_lists->activeList();
        const QList<int> rows = m_lists->selectedRows(kind);
        const RecipientListModel *m =
            kind == RecipientListModel::Kind::Pending ? m_session.pendingModel() : m_session.sentModel();
        if (rows.size() == 1)
            showPreviewCopy(m->item(rows.first()).id);
    } else {
        m_image->clearPreview();
        m_file->clearPreview();
    }
    m_image->arrange(m_editor.isPreview());
}

// If both lists hold the id, the name from the sent list wins; if neither holds it, the name stays
// empty.
void MessageEditorPane::showPreviewCopy(int sendSmsId)
{
    QString name;
    for (const RecipientListModel *m : {m_session.pendingModel(), m_session.sentModel()}) {
        const int row = m->rowOfId(sendSmsId);
        if (row >= 0)
            name = m->item(row).name;
    }
    applyPreview(m_editor.previewFor(sendSmsId, name));
}

// Preview texts are written with m_loading set, so changed ignores them.
void MessageEditorPane::applyPreview(const PreviewCopy &copy)
{
    m_loading = true;
    m_pages[currentPage()]->showPreview(copy);
    m_loading = false;
}

// The stored templates are wrapped in a copy with no pictures and shown on the current page, then
// the image preview is dropped.
void MessageEditorPane::restoreTemplates(const MessageTemplates &t)
{
    PreviewCopy copy;
    copy.texts = t;
    applyPreview(copy);
    m_image->clearResult();
}

// With anyField set, the last-focused field is used. Otherwise the text page always gets its
// message text, and the news page accepts only fields that take extra content. The target must sit
// inside the current tab. A read-only target leaves the message unmodified.
void MessageEditorPane::insertKeyword(const QString &keyword, bool anyField)
{
    QWidget *target = m_focusField;
    const int page = currentPage();
    if (!anyField) {
        if (page == 0)
            target = m_text->smsText;
        else if (page == 1 && !m_news->takesExtraContent(target))
            target = nullptr;
    }
    // A field of another page is not where the user is writing.
    if (!target || !ui._PageControl->widget(page)->isAncestorOf(target))
        return;
    if (auto *e = qobject_cast<QPlainTextEdit *>(target)) {
        if (e->isReadOnly())
            return;
        e->setFocus();
        e->insertPlainText(keyword);
    } else if (auto *l = qobject_cast<QLineEdit *>(target)) {
        if (l->isReadOnly())
            return;
        l->setFocus();
        l->insert(keyword);
    }
    m_editor.setModified();
}

// The recipient name may go into any field of the current page.
void MessageEditorPane::RzToolButton10Click()
{
    insertKeyword(Keywords::RecipientName, true);
}

void MessageEditorPane::RzToolButton9Click()
{
    insertKeyword(Keywords::ExtraContent, false);
}

// The keywords come from the first selected pending recipient, or else the first pending row, or
// id 0 when the pending list is empty. An empty key list opens no dialog.
void MessageEditorPane::_CustomKeywordClick()
{
    const RecipientListModel *pending = m_session.pendingModel();
    int source = 0;
    const QList<int> rows = m_lists->selectedRows(RecipientListModel::Kind::Pending);
    if (!rows.isEmpty())
        source = pending->item(rows.first()).id;
    else if (pending->rowCount())
        source = pending->item(0).id;
    const QStringList keys = m_editor.customKeywords(source, Prompt::instance());
    if (keys.isEmpty())
        return;
    TfrmInsertKeword dialog(keys, m_view);
    if (dialog.exec() == QDialog::Accepted)
        insertKeyword(dialog.keyword(), false);
}
