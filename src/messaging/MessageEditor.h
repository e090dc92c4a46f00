#pragma once

#include "messaging/MessageContent.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <optional>

class Prompt;
class ProjectSession;

// What the preview shows for one recipient.
struct PreviewCopy
{
    MessageTemplates texts;
    QString picture; // the result picture of an image message of type 0 or 1
    QStringList pictures; // type 2: the pictures of the "<image>" lines that are sent
    QStringList files; // file messages: the files of the "<file>" lines that are sent
    QStringList refused; // tagged paths that are not sent, each with its reason
};

// The message editor of the project view without its widgets: the editing and preview states,
// the previous message, saving, leaving, deleting, the picture and link commands. The window
// hands it the page's fields (fieldsSource) and shows what it announces.
class MessageEditor : public QObject
{
    Q_OBJECT
public:
    explicit MessageEditor(ProjectSession &session, QObject *parent = nullptr);

    // The window's fields of the shown page, read whenever a save needs them.
    void setFieldsSource(std::function<MessageFields()> source) { m_source = std::move(source); }

    bool isEditing() const { return m_editing; }
    bool isPreview() const { return m_preview; }
    int page() const { return m_page; }
    int previousId() const { return m_previous; }
    bool modified() const;
    void setModified(bool on = true);

    // Announces the current message (fieldsShown), or an empty text page when there is none.
    void showCurrent();
    // A new message of a kind: nothing is stored until it is saved.
    void newMessage(int kind);
    // Saves while editing; otherwise starts editing (a missing message is created empty first).
    void editOrSave();
    // Writes the page; in preview the substituted texts come from the snapshot.
    void save();
    // "返回": false when the user chose to stay.
    bool leave(Prompt &prompt);
    bool deleteCurrent(Prompt &prompt);
    bool confirmClear(Prompt &prompt);

    // The preview: on takes the snapshot of the fields, off hands it back (restoreTemplates).
    void setPreview(bool on);
    const MessageTemplates &snapshot() const { return m_snapshot; }
    // The copy of one recipient (SendSMS.Uniqid), its extra content read afresh.
    PreviewCopy previewFor(int sendSmsId, const QString &name) const;

    // Picture commands: nullopt leaves the picture as it was, "" clears it, else the chosen file.
    std::optional<QString> choosePicture(Prompt &prompt);
    std::optional<QString> askPictureUrl(Prompt &prompt);
    // The link styles of a news message, in menu order; nullopt leaves the link as it is.
    static QStringList linkStyleCaptions();
    std::optional<QString> linkStyle(int index, Prompt &prompt) const;
    int maxLinkLength() const;
    void setMaxLinkLength(int length);

    // The custom keywords of the pending list's source item (0: none); empty after a warning.
    QStringList customKeywords(int sendSmsId, Prompt &prompt) const;

    // The mode switch: false when the user kept the current mode.
    bool changeMode(int index, Prompt &prompt);

    // The file the image preview renders into.
    QString previewPictureFile() const;

signals:
    void fieldsShown(const MessageFields &fields);
    void editingChanged(bool editing);
    void previewChanged(bool on);
    // The snapshot texts go back into the fields when the preview ends.
    void restoreTemplates(const MessageTemplates &templates);

private:
    MessageFields fields() const;
    void enterEditing();

    ProjectSession &m_session;
    std::function<MessageFields()> m_source;
    bool m_editing = false;
    bool m_preview = false;
    int m_page = 0;
    int m_previous = 0;
    MessageTemplates m_snapshot;
};
