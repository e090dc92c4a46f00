#include "messaging/MessageContent.h"

#include "data/SqlHelpers.h"
#include "messaging/Keywords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

MessageFields LoadMessage(const QSqlDatabase &db, int project, int id)
{
    MessageFields m;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    ExecSql(q, QStringLiteral("Select * from SendSMS_Content Where uSendProject=?\r\n and Uniqid=?"),
            {project, id});
    // With no row for this project and id, a default MessageFields is returned and its id is not
    // set from the argument.
    if (!q.next())
        return m;
    const auto text = [&q](const char *column) { return q.value(QLatin1String(column)).toString(); };
    m.id = id;
    // Stored values out of range are clamped: msgtype 7 loads as 4 and -1 as 0; imagetype is
    // clamped to 0..2 and imagestyle to 0..1 in the same way.
    m.msgType = qBound(0, q.value(QStringLiteral("msgtype")).toInt(), 4);
    m.content = text("ContentText");
    m.title = text("Title");
    m.picurl = text("picurl");
    m.url = text("url");
    m.description = text("description");
    m.author = text("author");
    m.isdescription = q.value(QStringLiteral("isdescription")).toInt();
    m.imageType = qBound(0, q.value(QStringLiteral("imagetype")).toInt(), 2);
    m.imageStyle = qBound(0, q.value(QStringLiteral("imagestyle")).toInt(), 1);
    return m;
}

int SaveMessage(const QSqlDatabase &db, int project, const MessageFields &m)
{
    int id = m.id;
    // Both writes run inside the InTransaction callback; id is captured by reference, so a new
    // row's id is still visible after the callback returns.
    InTransaction(db, [&] {
        QSqlQuery q(db);
        // A nonzero id means the row exists and is updated; otherwise a row is inserted. Each kind
        // writes only the columns it uses. An insert writes msgtype as a literal (1 for news, 2
        // for mpnews, 3 for image), and an update never changes msgtype.
        switch (MessageKind(m.msgType)) {
        case MessageKind::News:
            if (id)
                ExecSql(q,
                        QStringLiteral("Update SendSMS_Content Set ContentText=?,title=?,description=?,"
                                       "isdescription=?,url=?,picurl=? Where Uniqid=?"),
                        {m.content, m.title, m.description, m.isdescription ? 1 : 0, m.url, m.picurl, id});
            else
                ExecSql(
                    q,
                    QStringLiteral("Insert Into SendSMS_Content(uSendProject,msgtype,ContentText,"
                                   "Title,description,isdescription,url,picurl) values (?,1,?,?,?,?,?,?)"),
                    {project, m.content, m.title, m.description, m.isdescription ? 1 : 0, m.url, m.picurl});
            break;
        case MessageKind::MPNews:
            if (id)
                ExecSql(q,
                        QStringLiteral("Update SendSMS_Content Set ContentText=?,title=?,description=?,url=?,"
                                       "author=?,isdescription=?,picurl=? Where Uniqid=?"),
                        {m.content, m.title, m.description, m.url, m.author, m.isdescription, m.picurl, id});
            else
                ExecSql(
                    q,
                    QStringLiteral("Insert Into SendSMS_Content(uSendProject,msgtype,ContentText,"
                                   "Title,description,url,author,isdescription,picurl) values "
                                   "(?,2,?,?,?,?,?,?,?)"),
                    {project, m.content, m.title, m.description, m.url, m.author, m.isdescription, m.picurl});
            break;
        case MessageKind::Image:
            if (id)
                ExecSql(q,
                        QStringLiteral("Update SendSMS_Content Set title=?,imagetype=?,imagestyle=?,picurl=?,"
                                       "ContentText=? Where Uniqid=?"),
                        {m.title, m.imageType, m.imageStyle, m.picurl, m.content, id});
            else
                ExecSql(q,
                        QStringLiteral("Insert Into SendSMS_Content(uSendProject,msgtype,Title,imagetype,"
                                       "imagestyle,picurl,ContentText) values (?,3,?,?,?,?,?)"),
                        {project, m.title, m.imageType, m.imageStyle, m.picurl, m.content});
            break;
        default: // text and file keep their text only
            // On insert, a file stores msgtype 4 and its picurl, and any other kind here stores 0
            // with an empty picurl; an update writes ContentText alone.
            if (id)
                ExecSql(q, QStringLiteral("Update SendSMS_Content Set ContentText=? Where Uniqid=?"),
                        {m.content, id});
            else
                ExecSql(q,
                        QStringLiteral("Insert Into SendSMS_Content(uSendProject,msgtype,ContentText,picurl) "
                                       "values (?,?,?,?)"),
                        {project, m.msgType == int(MessageKind::File) ? 4 : 0, m.content,
                         m.msgType == int(MessageKind::File) ? m.picurl : QString()});
            break;
        }
        // lastInsertId is read from the query that ran the insert, which is why every branch
        // shares q.
        if (!id)
            id = q.lastInsertId().toInt();
        StoreCurrentMessage(db, project, id);
    });
    return id;
}

void StoreCurrentMessage(const QSqlDatabase &db, int project, int id)
{
    QSqlQuery q(db);
    ExecSql(q, QStringLiteral("Update _SMSConfig Set uCurrentSendSMS_Content=? where uCurrentProject=?"),
            {id, project});
    // With no _SMSConfig row for the project nothing is updated, so a row is inserted with
    // IsCurrent 0; a count of -1 (unknown) also leads to the insert.
    if (q.numRowsAffected() <= 0)
        ExecSql(q,
                QStringLiteral("Insert Into _SMSConfig (uCurrentProject,uCurrentSendSMS_Content,IsCurrent) "
                               "values (?,?,0)"),
                {project, id});
}

// Copies into templates only the fields the kind shows. News and mpnews keep title and
// description; news also keeps its url, and mpnews keeps its author and its url as sourceUrl. An
// image keeps a title only when imageType is 0. Content is copied for every kind.
MessageTemplates TemplatesOf(const MessageFields &m)
{
    MessageTemplates t;
    t.content = m.content;
    switch (MessageKind(m.msgType)) {
    case MessageKind::News:
        t.title = m.title;
        t.description = m.description;
        t.url = m.url;
        break;
    case MessageKind::MPNews:
        t.title = m.title;
        t.description = m.description;
        t.author = m.author;
        t.sourceUrl = m.url;
        break;
    case MessageKind::Image:
        if (m.imageType == 0)
            t.title = m.title;
        break;
    default:
        break;
    }
    return t;
}

// Writes the templates back by the same mapping as TemplatesOf, so fields the kind does not use
// keep their values in m.
void ApplyTemplates(MessageFields &m, const MessageTemplates &t)
{
    m.content = t.content;
    switch (MessageKind(m.msgType)) {
    case MessageKind::News:
        m.title = t.title;
        m.description = t.description;
        m.url = t.url;
        break;
    case MessageKind::MPNews:
        m.title = t.title;
        m.description = t.description;
        m.author = t.author;
        m.url = t.sourceUrl;
        break;
    case MessageKind::Image:
        if (m.imageType == 0)
            m.title = t.title;
        break;
    default:
        break;
    }
}

// Every keyword template goes through Compose with the same name and extra. For mpnews the content
// is then escaped and wrapped with the template index stored in isdescription.
MessageTemplates ComposeCopy(const MessageFields &m, const MessageTemplates &t, const QString &name,
                             const QString &extra)
{
    MessageTemplates c;
    c.content = Compose(t.content, name, extra);
    c.title = Compose(t.title, name, extra);
    c.description = Compose(t.description, name, extra);
    c.author = Compose(t.author, name, extra);
    c.sourceUrl = Compose(t.sourceUrl, name, extra);
    c.url = t.url; // the link styles expand it when sending, not the keywords
    if (m.msgType == int(MessageKind::MPNews))
        c.content = MpnewsContent(c.content, m.isdescription);
    return c;
}

// Replaces &, = and | with their fullwidth forms before wrapping, so "a=b&c" becomes "a＝b＆c".
QString MpnewsContent(const QString &composed, int templateIndex)
{
    QString s = composed;
    s.replace(QLatin1Char('&'), QChar(0xFF06)).replace(QLatin1Char('='), QChar(0xFF1D));
    s.replace(QLatin1Char('|'), QChar(0xFF5C));
    return WrapMpnewsHtml(s, templateIndex);
}

namespace {
struct KeyValue
{
    QString key;
    QString value;
};

// Splits the content on CRLF and cuts each line at its first colon, so "Name:Li:Wei" gives the key
// "Name" and the value "Li:Wei". A line with no colon gives an empty pair and still becomes a row;
// a bare LF does not split lines.
QList<KeyValue> KeyValueLines(const QString &content)
{
    QList<KeyValue> out;
    for (const QString &line : content.split(QStringLiteral("\r\n"))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        out.append(colon < 0 ? KeyValue() : KeyValue {line.left(colon), line.mid(colon + 1)});
    }
    return out;
}

// Builds a four-column table with a grey one-pixel rule above the first row and after every row.
// The key is left-aligned and the value right-aligned, between narrow empty columns. Keys and
// values are inserted without HTML escaping.
QString ListHtml(const QString &content)
{
    const QString crlf = QStringLiteral("\r\n");
    QString r =
        QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0>\r\n"
                       "<tr style=background-color:#C0C0C0>\r\n<td height=1 colspan=4></td>\r\n</tr>");
    for (const KeyValue &kv : KeyValueLines(content)) {
        const QStringList parts {
            QStringLiteral("<tr>"),
            QStringLiteral("<td width=5% height=24><div style=text-align:left></div></td> "),
            QStringLiteral("<td width=45%><div style=text-align:left>") + kv.key
                + QStringLiteral("</div></td>"),
            QStringLiteral("<td width=45%><div style=text-align:right>") + kv.value
                + QStringLiteral("</div></td>"),
            QStringLiteral("<td width=5%>&nbsp;</td>"),
            QStringLiteral("</tr>"),
            QStringLiteral("<tr style=background-color:#C0C0C0>"),
            QStringLiteral("<td height=1 colspan=4></td>"),
            QStringLiteral("</tr>")};
        for (const QString &p : parts)
            r += p + crlf;
    }
    return r + QStringLiteral("</table>");
}

// Builds a two-column bordered table in Word-style HTML, with the key in bold in the first cell
// and the value in the second.
QString TableHtml(const QString &content, bool alternateRows)
{
    const QString b = QStringLiteral("#7BA0CD");
    const QString light = QStringLiteral("#D3DFEE");
    const QString dark = QStringLiteral("#A7BFDE");
    const QString font = QStringLiteral("<span style=\"font-family:宋体;mso-ascii-font-family:宋体;"
                                        "mso-fareast-font-family:宋体\">");
    const auto cell = [&](const QString &background, const QString &inner) {
        return QStringLiteral("<td valign=\"top\" style=\"width:213.05pt;background:") + background
            + QStringLiteral(";border-top:solid ") + b + QStringLiteral(" 1.0pt;border-left:solid ") + b
            + QStringLiteral(" 1.0pt;border-bottom:solid ") + b + QStringLiteral(" 1.0pt;border-right:solid ")
            + b
            + QStringLiteral(" 1.0pt;padding:0pt 5.4pt 0pt 5.4pt\"><p class=\"MsoNormal\" "
                             "style=\"text-align:justify;text-justify:inter-ideograph\">")
            + inner + QStringLiteral("</p></td>");
    };
    QString rows;
    int index = 0;
    for (const KeyValue &kv : KeyValueLines(content)) {
        // With alternateRows, both cells of a row share one colour: light on even rows (0, 2, …)
        // and dark on odd rows. Without it, the key cell is always dark and the value cell always
        // light.
        const QString c1 = alternateRows ? (index % 2 ? dark : light) : dark;
        const QString c2 = alternateRows ? (index % 2 ? dark : light) : light;
        const QString bold = QStringLiteral("<strong>") + font + kv.key + QStringLiteral("</span></strong>")
            + font + QStringLiteral("<o:p></o:p></span>");
        const QString plain =
            font + kv.value + QStringLiteral("</span>") + font + QStringLiteral("<o:p></o:p></span>");
        rows += QStringLiteral("<tr>") + cell(c1, bold) + cell(c2, plain) + QStringLiteral("</tr>");
        ++index;
    }
    return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-left:0.0;"
                          "border:none;border-collapse:collapse;mso-border-top-alt:solid ")
        + b + QStringLiteral(" 1.0pt;mso-border-left-alt:solid ") + b
        + QStringLiteral(" 1.0pt;mso-border-bottom-alt:solid ") + b
        + QStringLiteral(" 1.0pt;mso-border-right-alt:solid ") + b
        + QStringLiteral(" 1.0pt;mso-padding-alt:0pt 5.4pt 0pt 5.4pt\"><tbody>") + rows
        + QStringLiteral("</tbody></table>");
}
} // namespace

// Index 1 gives the list layout, 2 the striped table and 3 the two-tone table; any other value, 0
// included, returns the content unchanged.
QString WrapMpnewsHtml(const QString &content, int templateIndex)
{
    switch (templateIndex) {
    case 1:
        return ListHtml(content);
    case 2:
        return TableHtml(content, true);
    case 3:
        return TableHtml(content, false);
    default:
        return content;
    }
}

// Takes one path from each CRLF-separated line, from the first <tag>…</tag> pair on that line. A
// second pair on the same line is ignored, as is a line with no close tag or an empty path. A
// path's problem stays empty when it can be used; otherwise it holds the first check that failed,
// in this order: not absolute, missing, not a regular file, unreadable.
QList<TaggedFile> TaggedFiles(const QString &extra, const QString &tag)
{
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    QList<TaggedFile> files;
    for (const QString &line : extra.split(QStringLiteral("\r\n"))) {
        const qsizetype start = line.indexOf(open);
        if (start < 0)
            continue;
        const qsizetype end = line.indexOf(close, start + open.size());
        if (end < 0)
            continue;
        // The path exactly as stored: "徐晨.pdf " is not "徐晨.pdf".
        const QString path = line.mid(start + open.size(), end - start - open.size());
        if (path.isEmpty())
            continue;
        TaggedFile f {path, QString()};
        const QFileInfo info(path);
        if (!QDir::isAbsolutePath(path))
            f.problem = QCoreApplication::translate("MessageContent", "不是绝对路径");
        else if (!info.exists())
            f.problem = QCoreApplication::translate("MessageContent", "文件不存在");
        else if (!info.isFile())
            f.problem = QCoreApplication::translate("MessageContent", "不是普通文件");
        else if (!info.isReadable())
            f.problem = QCoreApplication::translate("MessageContent", "无权读取");
        files << f;
    }
    return files;
}

QString FileTagsOf(const MessageFields &m, const QString &extra)
{
    if (m.picurl.isEmpty() || !TaggedFiles(extra, QStringLiteral("file")).isEmpty())
        return extra;
    return QStringLiteral("<file>") + m.picurl + QStringLiteral("</file>");
}

// A single refused path makes the whole list empty; RefusedTaggedPaths reports which paths failed
// and why.
QStringList TaggedPaths(const QString &extra, const QString &tag)
{
    QStringList paths;
    for (const TaggedFile &f : TaggedFiles(extra, tag)) {
        if (!f.problem.isEmpty())
            return {};
        paths << f.path;
    }
    return paths;
}

// Lists each refused path with its problem, such as "a.pdf (文件不存在)".
QStringList RefusedTaggedPaths(const QString &extra, const QString &tag)
{
    QStringList refused;
    for (const TaggedFile &f : TaggedFiles(extra, tag))
        if (!f.problem.isEmpty())
            refused << f.path + QStringLiteral(" (") + f.problem + QLatin1Char(')');
    return refused;
}

// Puts a fullwidth "＜" in place of the "<" of anything shaped like an image or file tag, so "< /
// FILE >" becomes "＜ / FILE >" and TaggedFiles no longer finds it.
QString InertTags(const QString &outside)
{
    // Any spelling a reader might one day take for a tag: case and spaces do not matter.
    static const QRegularExpression tag(QStringLiteral("<(\\s*/?\\s*(?:image|file)\\s*>)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Text without "<" is returned as it is, without running the pattern.
    if (!outside.contains(QLatin1Char('<')))
        return outside;
    QString text = outside;
    return text.replace(tag, QStringLiteral("\uFF1C\\1"));
}

// The limit depends on the media kind: 10 MB for image and video, 2 MB for voice and uploadimg,
// and 20 MB for any other kind.
qint64 MediaLimitBytes(const QString &kind)
{
    constexpr qint64 MB = 1024 * 1024;
    if (kind == QLatin1String("image") || kind == QLatin1String("video"))
        return 10 * MB;
    if (kind == QLatin1String("voice") || kind == QLatin1String("uploadimg"))
        return 2 * MB;
    return 20 * MB;
}

// Judges the file by its first eight bytes, not by its extension: it must start with the JPEG
// marker or the full PNG signature. A file that cannot be opened, or is too short, fails.
bool IsJpegOrPng(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = in.read(8);
    return head.startsWith("\xFF\xD8\xFF") || head == QByteArray("\x89PNG\r\n\x1A\n", 8);
}

// Returns an empty string when the file can be sent. Otherwise it names the first failure: 5 bytes
// or fewer (a missing file has size 0), over the limit for its kind, or, for image and uploadimg,
// not JPEG or PNG by content.
QString MediaProblem(const QString &path, const QString &kind)
{
    const qint64 size = QFileInfo(path).size();
    const qint64 limit = MediaLimitBytes(kind);
    const bool picture = kind == QLatin1String("image") || kind == QLatin1String("uploadimg");
    if (size <= 5)
        return QCoreApplication::translate("MessageContent",
                                           "文件太小, 企业微信只接受大于5字节的文件: %1 (%2字节)")
            .arg(path)
            .arg(size);
    // The size shown drops FileSizeText's parentheses: 11534336 bytes gives "(11.00MB)", then
    // "11.00MB".
    if (size > limit)
        return QCoreApplication::translate("MessageContent", "文件超过企业微信%1的大小限制%2MB: %3 (%4)")
            .arg(picture ? QCoreApplication::translate("MessageContent", "图片")
                         : QCoreApplication::translate("MessageContent", "文件"))
            .arg(limit / (1024 * 1024))
            .arg(path, FileSizeText(size).mid(1).chopped(1));
    if (picture && !IsJpegOrPng(path))
        return QCoreApplication::translate("MessageContent",
                                           "不是JPG或PNG图片 (按文件内容), 企业微信不能作为图片发送: %1")
            .arg(path);
    return {};
}

// Below 1048576 bytes the size is shown in KB, otherwise in MB, with two decimals in parentheses;
// 1536 gives "(1.50KB)".
QString FileSizeText(qint64 size)
{
    if (size < 1048576)
        return QStringLiteral("(") + QString::number(double(size) / 1024, 'f', 2) + QStringLiteral("KB)");
    return QStringLiteral("(") + QString::number(double(size) / 1048576, 'f', 2) + QStringLiteral("MB)");
}

// The size test divides by 1000, not 1024, so 500000 bytes passes and 500001 is TooLarge. It runs
// first, so a large unreadable file reports TooLarge, while a missing file has size 0 and falls
// through to BadFormat.
PictureCheck CheckPictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.size() / 1000.0 > 500)
        return PictureCheck::TooLarge;
    QImageReader reader(path);
    if (!info.isFile() || !reader.canRead())
        return PictureCheck::BadFormat;
    return PictureCheck::Ok;
}

// A URL passes if it has at least 8 characters and contains neither '?' nor '&'; its scheme is not
// checked.
bool IsValidPictureUrl(const QString &url)
{
    return url.size() >= 8 && !url.contains(QLatin1Char('?')) && !url.contains(QLatin1Char('&'));
}

bool IsPictureAddress(const QString &reference)
{
    const QString head = reference.left(8).toLower();
    return head.startsWith(QLatin1String("http://")) || head.startsWith(QLatin1String("https://"));
}

// Renders one recipient's copy as labelled plain-text lines. Picture and file entries come from m
// and extra, and the texts come from copy.
QString CopyAsText(const MessageFields &m, const MessageTemplates &copy, const QString &extra)
{
    QStringList lines;
    const auto add = [&lines](const char *label, const QString &value) {
        lines << QCoreApplication::translate("MessageContent", label) + value;
    };
    switch (MessageKind(m.msgType)) {
    case MessageKind::News:
        add(QT_TRANSLATE_NOOP("MessageContent", "标题: "), copy.title);
        add(QT_TRANSLATE_NOOP("MessageContent", "图片: "), m.picurl);
        add(QT_TRANSLATE_NOOP("MessageContent", "链接: "), copy.url);
        // The summary line is added only when isdescription is nonzero.
        if (m.isdescription)
            add(QT_TRANSLATE_NOOP("MessageContent", "摘要: "), copy.description);
        add(QT_TRANSLATE_NOOP("MessageContent", "正文:\n"), copy.content);
        return lines.join(QLatin1Char('\n'));
    case MessageKind::MPNews:
        add(QT_TRANSLATE_NOOP("MessageContent", "标题: "), copy.title);
        add(QT_TRANSLATE_NOOP("MessageContent", "作者: "), copy.author);
        add(QT_TRANSLATE_NOOP("MessageContent", "封面: "), m.picurl);
        add(QT_TRANSLATE_NOOP("MessageContent", "原文链接: "), copy.sourceUrl);
        add(QT_TRANSLATE_NOOP("MessageContent", "摘要: "), copy.description);
        add(QT_TRANSLATE_NOOP("MessageContent", "正文:\n"), copy.content);
        return lines.join(QLatin1Char('\n'));
    case MessageKind::Image:
        if (m.imageType == 0) {
            add(QT_TRANSLATE_NOOP("MessageContent", "标题: "), copy.title);
            add(QT_TRANSLATE_NOOP("MessageContent", "背景图片: "), m.picurl);
            // For imageType 0 the picture text is the raw extra content, or a single space when it
            // is empty.
            add(QT_TRANSLATE_NOOP("MessageContent", "图片文字:\n"),
                extra.isEmpty() ? QStringLiteral(" ") : extra);
        } else if (m.imageType == 1) {
            add(QT_TRANSLATE_NOOP("MessageContent", "图片: "), m.picurl);
        } else {
            // Any other image type lists the tagged <image> paths from extra, with the refused
            // ones on a line of their own.
            add(QT_TRANSLATE_NOOP("MessageContent", "图片: "),
                TaggedPaths(extra, QStringLiteral("image")).join(QStringLiteral(", ")));
            const QStringList refused = RefusedTaggedPaths(extra, QStringLiteral("image"));
            if (!refused.isEmpty())
                add(QT_TRANSLATE_NOOP("MessageContent", "不发送: "), refused.join(QStringLiteral(", ")));
        }
        add(QT_TRANSLATE_NOOP("MessageContent", "文字:\n"), copy.content);
        return lines.join(QLatin1Char('\n'));
    case MessageKind::File:
        add(QT_TRANSLATE_NOOP("MessageContent", "文件: "),
            TaggedPaths(FileTagsOf(m, extra), QStringLiteral("file")).join(QStringLiteral(", ")));
        if (const QStringList refused = RefusedTaggedPaths(FileTagsOf(m, extra), QStringLiteral("file"));
            !refused.isEmpty())
            add(QT_TRANSLATE_NOOP("MessageContent", "不发送: "), refused.join(QStringLiteral(", ")));
        add(QT_TRANSLATE_NOOP("MessageContent", "文字:\n"), copy.content);
        return lines.join(QLatin1Char('\n'));
    default:
        // A text message shows the composed content alone.
        return copy.content;
    }
}

// A personal account accepts only text; each other kind gets its own refusal, and a value outside
// the five kinds reaches the general message at the end.
QString PersonalWeChatRefusal(int msgType)
{
    switch (MessageKind(msgType)) {
    case MessageKind::Text:
        return {};
    case MessageKind::News:
        return QCoreApplication::translate("MessageContent",
                                           "仅企业号支持图文消息，[个人微信号]请切换成文本消息");
    case MessageKind::MPNews:
        return QCoreApplication::translate("MessageContent",
                                           "仅企业号支持图文消息(HTML)，[个人微信号]请切换成文本消息");
    case MessageKind::Image:
        return QCoreApplication::translate("MessageContent",
                                           "仅企业号支持图片消息，[个人微信号]请切换成文本消息");
    case MessageKind::File:
        return QCoreApplication::translate("MessageContent",
                                           "仅企业号支持文件消息，[个人微信号]请切换成文本消息");
    }
    return QCoreApplication::translate("MessageContent", "[个人微信号]只能发送文本消息");
}

QString KindName(int msgType)
{
    static const char *const names[] = {"text", "news", "mpnews", "image", "file"};
    // Kinds out of range are clamped before indexing: 9 gives "file" and -2 gives "text".
    return QString::fromLatin1(names[qBound(0, msgType, 4)]);
}

// Reverses KindName by exact, case-sensitive comparison; an unknown name gives -1.
int KindOfName(const QString &name)
{
    for (int k = 0; k < 5; ++k)
        if (KindName(k) == name)
            return k;
    return -1;
}
