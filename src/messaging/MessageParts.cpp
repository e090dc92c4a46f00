/*
 * Turns one recipient's composed copy into the ordered calls that deliver it: text chunks, a news
 * or mpnews article, a rendered picture, or tagged pictures and files. The message kind chooses
 * the parts. Each file is checked for existence and against WeCom's limits before anything is
 * sent, and the first problem is kept in error. A SHA-1 key over the kind, the image type, the
 * picture and every part names this exact list, so a resend can skip the parts already delivered
 * as long as the message is unchanged.
 */
#include "messaging/MessageParts.h"

#include "data/TextHelpers.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {
// Blank text is never split, so a whitespace-only text still gives one element and therefore one
// text part.
QStringList Chunks(const QString &text, bool split, int length)
{
    return split && !text.trimmed().isEmpty() ? SplitChunks(text, length) : QStringList {text};
}
} // namespace

MessageParts MessageParts::of(const MessageFields &m, const MessageTemplates &copy, const QString &extra,
                              bool split, int splitLength)
{
    MessageParts out;
    const auto texts = [&](const QString &text) {
        for (const QString &chunk : Chunks(text, split, splitLength))
            out.parts.append({MessagePart::Kind::Text, chunk, QString(), QString()});
    };
    // An empty tagged list sets the "none" error. Only the first problem is kept, yet every file
    // still gets its Media part, so the part list and its key are the same whichever file failed.
    const auto files = [&](const QList<TaggedFile> &tagged, const QString &media, const QString &noneText,
                           const QString &missingText) {
        if (tagged.isEmpty())
            out.error = noneText;
        for (const TaggedFile &f : tagged) {
            if (out.error.isEmpty() && (!f.problem.isEmpty() || !QFileInfo(f.path).isFile()))
                out.error = missingText + f.path
                    + (f.problem.isEmpty() ? QString() : QStringLiteral(" (") + f.problem + QLatin1Char(')'));
            // WeCom's limits, before any part leaves: a text part must not go out alone.
            if (out.error.isEmpty())
                out.error = MediaProblem(f.path, media);
            out.parts.append({MessagePart::Kind::Media, QString(), f.path, media});
        }
    };
    switch (MessageKind(m.msgType)) {
    case MessageKind::News:
        // A local picture goes up as a news picture, under that upload's limit.
        if (!m.picurl.isEmpty() && !IsPictureAddress(m.picurl) && QFileInfo(m.picurl).isFile())
            out.error = MediaProblem(m.picurl, QStringLiteral("uploadimg"));
        out.parts.append({MessagePart::Kind::News, QString(), QString(), QString()});
        break;
    case MessageKind::MPNews:
        // The mpnews cover is checked under the "image" limits and not under "uploadimg".
        if (!m.picurl.isEmpty() && QFileInfo(m.picurl).isFile())
            out.error = MediaProblem(m.picurl, QStringLiteral("image"));
        out.parts.append({MessagePart::Kind::MPNews, QString(), QString(), QString()});
        break;
    case MessageKind::Image: {
        // The image and file kinds add a text part only for non-blank content, so a blank caption
        // adds no call.
        if (!copy.content.trimmed().isEmpty())
            texts(copy.content);
        const QString missing = tr("找不到图片，请检查是否存在.\r\n位置:");
        if (m.imageType == 2)
            files(TaggedFiles(extra, QStringLiteral("image")), QStringLiteral("image"),
                  tr("错误:找不到图片，请检查是否存在."), missing);
        else if (m.imageType == 1)
            files({TaggedFile {m.picurl, QString()}}, QStringLiteral("image"), missing, missing);
        else
            out.parts.append({MessagePart::Kind::RenderedPicture, copy.title + QLatin1Char('\n') + extra,
                              QString(), QStringLiteral("image")});
        break;
    }
    case MessageKind::File:
        if (!copy.content.trimmed().isEmpty())
            texts(copy.content);
        files(TaggedFiles(FileTagsOf(m, extra), QStringLiteral("file")), QStringLiteral("file"),
              tr("错误:找不到文件,请检查是否存在."), tr("找不到文件,请检查是否存在.\r\n位置:"));
        break;
    // Text and any kind not listed always give at least one text part, even an empty one.
    default:
        texts(copy.content);
        break;
    }
    // The "\0" after each field keeps part boundaries in the hash, so "ab" + "c" and "a" + "bc"
    // give different keys.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::number(m.msgType) + ':' + QByteArray::number(m.imageType) + ':'
                 + m.picurl.toUtf8());
    for (const MessagePart &p : std::as_const(out.parts))
        hash.addData(QByteArray::number(int(p.kind)) + '\0' + p.text.toUtf8() + '\0' + p.path.toUtf8()
                     + '\0');
    out.key = QString::fromLatin1(hash.result().toHex());
    return out;
}

// A single part, from 0 to 1 of 4, reads "第1部分(共4部分)"; a range shows from + 1 through to.
QString MessageParts::rangeText(int from, int to, int count)
{
    if (to - from == 1)
        return tr("第%1部分(共%2部分)").arg(from + 1).arg(count);
    return tr("第%1-%2部分(共%3部分)").arg(from + 1).arg(to).arg(count);
}
