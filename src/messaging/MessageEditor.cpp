/*
 * Keeps the message editor's state for the project view without its widgets: whether the user is
 * editing or previewing, which page kind is shown, which message to return to, and a snapshot of
 * the template texts taken when the preview starts. It reaches the database and the current
 * message through the shared ProjectSession, and it reads the window's fields through the callback
 * given to setFieldsSource. Saving reads those fields, puts the snapshot texts back when a preview
 * has replaced them, writes through SaveMessage and reports the new id to the session. The
 * picture, link, keyword and mode commands ask the user through a Prompt and return nullopt or
 * false when nothing is to change.
 */
#include "messaging/MessageEditor.h"

#include "data/AppPaths.h"
#include "data/Prompt.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "messaging/Keywords.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientCommands.h"
#include "messaging/TextPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlQuery>

namespace {
// The organisation's own article server until it is configured: a loopback placeholder.
const char kOwnServerStyle[] = "http://127.0.0.1/article/show.php?appkey=000000";
} // namespace

MessageEditor::MessageEditor(ProjectSession &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
}

// The flag is kept in the session's config rather than in the editor, so anything else that reads
// that config sees the same value.
bool MessageEditor::modified() const
{
    return m_session.config().messageModified;
}

void MessageEditor::setModified(bool on)
{
    m_session.config().messageModified = on;
}

// The window's callback supplies the page's values, or defaults when no callback is set; the id
// and kind are then overwritten by the session's current message and the editor's page, so the
// window can never change either of them.
MessageFields MessageEditor::fields() const
{
    MessageFields f = m_source ? m_source() : MessageFields();
    f.id = m_session.currentMessageId();
    f.msgType = m_page;
    return f;
}

// LoadMessage returns id 0 when there is no message; the reset makes that case an empty text page
// (msgType 0) whatever other fields came back.
void MessageEditor::showCurrent()
{
    MessageFields m = m_session.currentMessage();
    if (!m.id)
        m = MessageFields();
    m_page = m.msgType;
    emit fieldsShown(m);
}

void MessageEditor::enterEditing()
{
    m_editing = true;
    emit editingChanged(true);
}

// The previous id is read before beginNewMessage clears the current one, so leave() can return to
// it. The kind is clamped to 0..4, so a 7 opens the file page; in personal WeChat mode any kind
// becomes text.
void MessageEditor::newMessage(int kind)
{
    if (m_session.mode() == OperatingMode::PersonalWeChat)
        kind = 0; // the web session sends texts only
    setModified();
    m_previous = m_session.currentMessageId();
    m_session.beginNewMessage();
    m_page = qBound(0, kind, 4);
    MessageFields empty;
    empty.msgType = m_page;
    enterEditing();
    emit fieldsShown(empty);
}

// Both branches clear the modified flag. When editing starts with no current message, an empty
// record is saved first so that m_previous holds a real id.
void MessageEditor::editOrSave()
{
    if (m_editing) {
        save();
        setModified(false);
        return;
    }
    if (!m_session.currentMessageId())
        save();
    setModified(false);
    m_previous = m_session.currentMessageId();
    enterEditing();
}

// During a preview the fields show one recipient's substituted texts, so the snapshot's templates
// are written in their place; without this the composed copy would be stored as the template. A
// new message's id becomes m_previous, so leaving returns to the message just saved and not to the
// one before it.
void MessageEditor::save()
{
    MessageFields f = fields();
    if (m_preview)
        ApplyTemplates(f, m_snapshot);
    const bool isNew = f.id == 0;
    const int id = SaveMessage(m_session.database(), m_session.currentProject(), f);
    if (isNew)
        m_previous = id;
    m_session.messageSaved(id);
}

// Cancel returns before any state changes; Yes and No both go on to leave editing. restoreMessage
// reopens m_previous only while it still exists; otherwise no message is current, and showCurrent
// then announces an empty text page.
bool MessageEditor::leave(Prompt &prompt)
{
    if (modified()) {
        switch (prompt.questionYesNoCancel(tr("提示"), tr("当前消息内容已修改，是否保存？"))) {
        case Prompt::Answer::Cancel:
            return false;
        case Prompt::Answer::Yes:
            editOrSave();
            break;
        case Prompt::Answer::No:
            setModified(false);
            break;
        }
    }
    m_editing = false;
    emit editingChanged(false);
    setModified(false);
    m_session.restoreMessage(m_previous);
    showCurrent();
    return true;
}

// With no current message this returns false without asking. The idle check and the confirmation
// happen inside the session.
bool MessageEditor::deleteCurrent(Prompt &prompt)
{
    const int id = m_session.currentMessageId();
    if (!id)
        return false;
    if (!m_session.deleteMessage(id, prompt, tr("是否删除当前消息内容?")))
        return false;
    showCurrent();
    return true;
}

bool MessageEditor::confirmClear(Prompt &prompt)
{
    if (!prompt.question(tr("提示"), tr("是否清空消息内容?")))
        return false;
    setModified();
    return true;
}

// Repeating the current state does nothing, so the snapshot is taken once per preview and is never
// overwritten by substituted texts.
void MessageEditor::setPreview(bool on)
{
    if (on == m_preview)
        return;
    if (on) {
        MessageFields f = fields();
        m_snapshot = TemplatesOf(f);
        m_preview = true;
        emit previewChanged(true);
    } else {
        m_preview = false;
        emit restoreTemplates(m_snapshot);
        emit previewChanged(false);
    }
}

QString MessageEditor::previewPictureFile() const
{
    return AppPaths::resolve().tmpFolder() + QStringLiteral("PICTURE.JPG");
}

// Image type 0 renders the copy's title and the extra content over the picurl picture into the
// temporary file; an empty extra becomes a single space. For type 2 one refused line empties the
// list of pictures, so the preview shows none and lists the reasons.
PreviewCopy MessageEditor::previewFor(int sendSmsId, const QString &name) const
{
    PreviewCopy copy;
    MessageFields f = fields();
    if (m_preview)
        ApplyTemplates(f, m_snapshot);
    const QString extra = m_session.recipients().extraContent(sendSmsId);
    copy.texts = ComposeCopy(f, m_preview ? m_snapshot : TemplatesOf(f), name.trimmed(), extra);
    if (f.msgType == int(MessageKind::Image)) {
        if (f.imageType == 1) {
            copy.picture = f.picurl;
        } else if (f.imageType == 2) {
            copy.pictures = TaggedPaths(extra, QStringLiteral("image"));
            copy.refused = RefusedTaggedPaths(extra, QStringLiteral("image"));
            copy.picture = copy.pictures.value(0);
        } else {
            const QString target = previewPictureFile();
            QDir().mkpath(QFileInfo(target).absolutePath());
            copy.picture =
                TextPicture::Render(f.imageStyle, copy.texts.title,
                                    extra.isEmpty() ? QStringLiteral(" ") : extra, QImage(f.picurl), target);
        }
    } else if (f.msgType == int(MessageKind::File)) {
        copy.files = TaggedPaths(FileTagsOf(f, extra), QStringLiteral("file"));
        copy.refused = RefusedTaggedPaths(FileTagsOf(f, extra), QStringLiteral("file"));
    }
    return copy;
}

// An empty name means the dialog was cancelled. The modified flag is set as soon as a file is
// chosen, before it is checked; a file that is too large keeps the old picture (nullopt), while a
// bad format clears it ("").
std::optional<QString> MessageEditor::choosePicture(Prompt &prompt)
{
    const QString file =
        prompt.openFile(tr("选择图片"), tr("图片文件 (*.jpg *.jpeg *.png *.bmp *.gif);;所有文件 (*)"));
    if (file.isEmpty())
        return std::nullopt;
    setModified();
    switch (CheckPictureFile(file)) {
    case PictureCheck::TooLarge:
        prompt.warning(tr("提示"), tr("图片过大,请选择500KB以下的图片"));
        return std::nullopt;
    case PictureCheck::BadFormat:
        prompt.warning(tr("提示"), tr("图片格式不正确."));
        return QString();
    case PictureCheck::Ok:
        break;
    }
    return file;
}

std::optional<QString> MessageEditor::askPictureUrl(Prompt &prompt)
{
    QString reply = QStringLiteral("http://");
    if (!prompt.inputText(tr("指定图片URL"), tr("图片URL:             "), reply))
        reply = QStringLiteral("http://");
    if (!IsValidPictureUrl(reply)) {
        prompt.warning(tr("提示"),
                       tr("请输入正确的图片URL地址\r\n#<ERROR-URL>:") + reply + QStringLiteral("#"));
        return std::nullopt;
    }
    setModified();
    return reply;
}

QStringList MessageEditor::linkStyleCaptions()
{
    return {tr("使用官方链接样式(服务器不存储数据,字数受限)"),
            tr("使用官网链接              (服务器存储数据)"),
            tr("使用官网链接+带密码   (服务器存储数据)"),
            tr("使用自建服务器链接样式"),
            tr("使用自建服务器链接样式+带密码"),
            tr("更多链接样式..")};
}

// The address helper warns with the setting's number when that setting is blank, and the chosen
// style then returns nullopt.
std::optional<QString> MessageEditor::linkStyle(int index, Prompt &prompt) const
{
    QSqlQuery q(m_session.database());
    const auto address = [&](int setting, const QString &what) -> std::optional<QString> {
        const QString a = GetParameter(q, setting).trimmed();
        if (a.isEmpty()) {
            prompt.warning(tr("提示"),
                           tr("尚未设置%1的地址(设置 %2),请先在系统设置中填写.").arg(what).arg(setting));
            return std::nullopt;
        }
        return a;
    };
    switch (index) {
    case 0: {
        const std::optional<QString> a = address(SettingNo::ArticleDisplayAddress, tr("文章显示服务"));
        if (!a)
            return std::nullopt;
        prompt.information(tr("提示"),
                           tr("友情提示：官方链接样式链接样式会有字数限制,内容通过我们官网显示,请知悉."));
        // An address without "?" gets "?t=[%s]&d=[%s]" appended; an address that already has a
        // query string gets "&t=[%s]&d=[%s]" instead.
        return *a + (a->contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?"))
            + QStringLiteral("t=[%s]&d=[%s]");
    }
    case 1:
    case 2: {
        const std::optional<QString> a = address(SettingNo::ArticleHostAddress, tr("文章托管服务"));
        if (!a)
            return std::nullopt;
        // A hosting address without "?appkey=" is refused. Style 2 appends "&p=%s" to the address,
        // and style 1 leaves it unchanged.
        if (!a->contains(QLatin1String("?appkey="))) {
            prompt.warning(tr("提示"),
                           tr("文章托管服务的地址须带有应用密钥,例如 http://服务器/文章?appkey=123456"));
            return std::nullopt;
        }
        return *a + (index == 2 ? QStringLiteral("&p=%s") : QString());
    }
    case 3:
    case 4:
        // Styles 3 and 4 use the fixed address from kOwnServerStyle and never read a setting;
        // style 4 adds the "&p=%s" suffix.
        return QString::fromLatin1(kOwnServerStyle) + (index == 4 ? QStringLiteral("&p=%s") : QString());
    default:
        prompt.information(tr("更多链接样式"),
                           tr("链接地址可以自行填写:其中的 [%s] 在发送时依次换成标题和正文;\r\n"
                              "带有 appkey= 的地址会先把文章提交到该服务器,再发送文章的地址;\r\n"
                              "地址末尾的 &p=%s 会换成收信人在本地通讯簿中的密码(MD5).\r\n"
                              "文章显示服务和托管服务的地址在系统设置 2011 和 2012 中设置."));
        return std::nullopt;
    }
}

int MessageEditor::maxLinkLength() const
{
    QSqlQuery q(m_session.database());
    return GetIntParameter(q, SettingNo::MaxLinkLength);
}

void MessageEditor::setMaxLinkLength(int length)
{
    QSqlQuery q(m_session.database());
    // The stored value is clamped, so 150 is stored as 200 and 12000 as 9999.
    SetParameter(q, SettingNo::MaxLinkLength, QString::number(qBound(200, length, 9999)));
}

// The item's ExcelText rows are joined in Uniqid order. Id 0 skips the query, so the text stays
// empty, has no list separator, and always ends in the warning.
QStringList MessageEditor::customKeywords(int sendSmsId, Prompt &prompt) const
{
    QString text;
    if (sendSmsId) {
        QSqlQuery q(m_session.database());
        q.setForwardOnly(true);
        ExecSql(q,
                QStringLiteral(
                    "Select ExcelText from SendSMS_Content_Excel Where IsDel=0 and uSendSMS=? order by "
                    "Uniqid"),
                {sendSmsId});
        while (q.next())
            text += q.value(0).toString();
    }
    if (!text.contains(Keywords::ListSeparator)) {
        prompt.warning(tr("提示"),
                       tr("插入自定义关键字,请先选中<待发列表>中有关键字内容的项\r\n\r\n"
                          "(说明:带有自定义关键字是由Excel-自定义样式向导 产生)"));
        return {};
    }
    const QStringList keys = CustomKeywords(text);
    if (keys.isEmpty())
        prompt.warning(tr("提示"), tr("未找到可插入的自定义关键字"));
    return keys;
}

// A running send refuses the switch first. Personal WeChat needs the user's confirmation, and the
// index is clamped to 0..2 before the mode is set.
bool MessageEditor::changeMode(int index, Prompt &prompt)
{
    if (!m_session.checkIdle(prompt))
        return false;
    if (index == int(OperatingMode::PersonalWeChat)
        && !prompt.question(tr("提示"), tr("微信已关闭网页版微信支持，请使用企业微信.是否继续操作？")))
        return false;
    m_session.setMode(OperatingMode(qBound(0, index, 2)));
    return true;
}
