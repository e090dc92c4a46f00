#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The kinds of a message; the value is also the editor page.
enum class MessageKind { Text = 0, News = 1, MPNews = 2, Image = 3, File = 4 };

// One SendSMS_Content row as the editor shows it and the send engine reads it.
struct MessageFields
{
    int id = 0;
    int msgType = 0;
    QString content; // ContentText
    QString title;
    QString picurl; // a local file; for news also an "http://" or "https://" address
    QString url; // news: link template; mpnews: article source link
    QString description; // news summary, mpnews digest
    QString author;
    int isdescription = 0; // news: "指定摘要" checked; mpnews: the HTML template index
    int imageType = 0; // 0 text rendered to a picture, 1 one given picture, 2 guide pictures
    int imageStyle = 0; // 0 list, 1 body

    bool operator==(const MessageFields &) const = default;
};

// Reads a message of a project; id 0 in the result when there is none.
MessageFields LoadMessage(const QSqlDatabase &db, int project, int id);
// Writes the columns of the message's kind (values bound); a new message (id 0) gets the id of
// its insert, which is returned. The stored current message follows in the same transaction.
int SaveMessage(const QSqlDatabase &db, int project, const MessageFields &m);
// The project's stored selection names this message (a project not opened yet gets its row).
void StoreCurrentMessage(const QSqlDatabase &db, int project, int id);

// The six texts every recipient's copy is made from.
struct MessageTemplates
{
    QString content;
    QString title;
    QString description;
    QString url;
    QString author;
    QString sourceUrl;

    bool operator==(const MessageTemplates &) const = default;
};

// The template texts of a message as its page holds them; an image message has a title only
// when its text is rendered to a picture.
MessageTemplates TemplatesOf(const MessageFields &m);
// Puts template texts back into a message's fields (the inverse of TemplatesOf for its kind).
void ApplyTemplates(MessageFields &m, const MessageTemplates &t);

// One recipient's copy: every template composed for the name and the extra content, except the
// news link (sent as it stands). Guide pictures take their files from the extra content; their
// accompanying text is composed like any other.
// The mpnews content is the HTML the recipient gets: escaped and wrapped by its template.
MessageTemplates ComposeCopy(const MessageFields &m, const MessageTemplates &t, const QString &name,
                             const QString &extra);

// The mpnews body as sent: "&", "=" and "|" replaced by their full-width forms, then wrapped by
// the HTML template (0 text, 1 list, 2 and 3 tables).
QString MpnewsContent(const QString &composed, int templateIndex);
QString WrapMpnewsHtml(const QString &content, int templateIndex);

// A path named by a picture or file tag, and why it cannot be sent (empty when it can).
struct TaggedFile
{
    QString path;
    QString problem;

    bool operator==(const TaggedFile &) const = default;
};
// Every "<image>…</image>" or "<file>…</file>" line of an extra content, in order, each checked:
// the path must be absolute (never resolved against the working folder) and name an existing
// regular file this user can read.
QList<TaggedFile> TaggedFiles(const QString &extra, const QString &tag);
// The paths to send: every path of TaggedFiles when all passed their check, none when one did not
// (a recipient gets all of its files or fails, never a part without a word).
QStringList TaggedPaths(const QString &extra, const QString &tag);
// The extra content whose "<file>" lines a file message sends: the recipient's own when it names
// files, else one line naming the message's file (picurl), when it has one.
QString FileTagsOf(const MessageFields &m, const QString &extra);
// "path (problem)" for each tagged path refused, for the preview and the command line.
QStringList RefusedTaggedPaths(const QString &extra, const QString &tag);
// Text from outside (sheet cells, CSV files, downloaded phrases) made ready to be stored as extra
// content: the picture and file tags in it become plain text ("<" as "＜"), so that only the user's
// own choices (a file dialog, the editor) are ever read as tags.
QString InertTags(const QString &outside);

// WeCom's limits for an uploaded file by the kind it is sent as: "image" (JPEG or PNG by content,
// at most 10 MB), "voice" (2 MB), "video" (10 MB), "file" (20 MB), and "uploadimg" for a news
// picture (JPEG or PNG, 2 MB); every kind more than 5 bytes.
qint64 MediaLimitBytes(const QString &kind);
// Whether the file's first bytes are those of a JPEG or a PNG picture.
bool IsJpegOrPng(const QString &path);
// Why WeCom would refuse the file as that kind, naming the file and the limit; "" when it takes it.
// Checked before any part of a message leaves.
QString MediaProblem(const QString &path, const QString &kind);

// "(12.50KB)" or "(1.20MB)"; a missing file counts as size -1.
QString FileSizeText(qint64 size);

// The checks of a chosen picture file.
enum class PictureCheck { Ok, TooLarge, BadFormat };
PictureCheck CheckPictureFile(const QString &path);
// A picture address typed by the user: at least 8 characters, without "?" or "&".
bool IsValidPictureUrl(const QString &url);
// A news picture reference that is an address rather than a local file.
bool IsPictureAddress(const QString &reference);

// What a message shows as text on the command line: for a text message the content alone,
// for the others one labelled line per field.
QString CopyAsText(const MessageFields &m, const MessageTemplates &copy, const QString &extra);

// Why personal WeChat cannot send a message of this kind: it carries texts only. "" for a text.
// The one check the window and the command line both use.
QString PersonalWeChatRefusal(int msgType);

// The kind names of the command line and the wire.
QString KindName(int msgType);
int KindOfName(const QString &name); // -1 when unknown
