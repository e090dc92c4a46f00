#pragma once

#include "messaging/MessageContent.h"

#include <QList>
#include <QObject>

namespace Ui {
class TfrmSendSMS;
}
class FilePage;
class ImagePage;
class KeywordBar;
class MessageEditor;
class MessagePage;
class MPNewsPage;
class NewsPage;
class ProjectSession;
class QAction;
class QMenu;
class QToolButton;
class RecipientListController;
class TextPage;
struct PreviewCopy;

// The project view's message editor: the five pages, the command bar above them (new, open,
// edit, delete, back), the keyword bar and the preview switch. It moves fields in and out of
// the pages and shows what the editor's logic (MessageEditor) announces.
class MessageEditorPane : public QObject
{
    Q_OBJECT
public:
    MessageEditorPane(Ui::TfrmSendSMS &ui, QWidget *view, ProjectSession &session, MessageEditor &editor,
                      RecipientListController *lists);

    int currentPage() const;
    MessageFields pageFields() const;
    void showFields(const MessageFields &m);
    // The commands of the edit bar follow the editing state.
    void editingStateChanged(bool editing);
    void previewStateChanged(bool on);
    void showPreviewCopy(int sendSmsId);
    void restoreTemplates(const MessageTemplates &t);
    // While a run goes on, no message is opened, made, edited or deleted.
    void setCommandsEnabled(bool on);
    // The web session sends texts only: the other kinds are offered in the corporate modes.
    void offerAllKinds(bool on);
    QMenu *openMenu() const { return m_openMenu; }

    void NewSMSClick(int kind);
    void EditSMSClick();
    void CancelClick();
    void DeleteSMSClick();
    void RzToolButton_ClearClick();
    void PrevClick();
    void CancelPrev();
    void RzToolButton10Click();
    void RzToolButton9Click();
    void _CustomKeywordClick();

protected:
    // Remembers the field last focused: the keyword commands write at its caret.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCommandBar();
    void addPage(MessagePage *page, QWidget *sheet);
    void changed();
    void setPageTitle(bool preview);
    void setEditable(bool on);
    void showKeywordBar(bool on);
    void cmbImageTypeChange();
    void applyPreview(const PreviewCopy &copy);
    void insertKeyword(const QString &keyword, bool anyField);

    Ui::TfrmSendSMS &ui;
    QWidget *m_view;
    ProjectSession &m_session;
    MessageEditor &m_editor;
    RecipientListController *m_lists;

    TextPage *m_text = nullptr;
    NewsPage *m_news = nullptr;
    MPNewsPage *m_mpNews = nullptr;
    ImagePage *m_image = nullptr;
    FilePage *m_file = nullptr;
    QList<MessagePage *> m_pages; // in the order of the message kinds
    KeywordBar *m_keywords = nullptr;

    QMenu *m_newMenu = nullptr;
    QMenu *m_openMenu = nullptr;
    QAction *m_newAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_editSMS = nullptr;
    QAction *m_deleteSMS = nullptr;
    QAction *m_cancel = nullptr;

    QWidget *m_focusField = nullptr;
    bool m_loading = false;
    bool m_previewTitle = false;
};
