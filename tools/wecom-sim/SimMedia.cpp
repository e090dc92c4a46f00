// Uploads (media/upload, media/uploadimg and the picture host's) and the pictures it hands back.
#include "WeComSimImpl.h"

#include <QCryptographicHash>

using SimJson::Error;

namespace {
// Byte limits for media/upload by type: 10 MB for image and video, 2 MB for voice, and 20 MB for
// anything else, which is file.
qint64 MediaLimit(const QString &type)
{
    if (type == QLatin1String("image") || type == QLatin1String("video"))
        return 10 * 1024 * 1024;
    if (type == QLatin1String("voice"))
        return 2 * 1024 * 1024;
    return 20 * 1024 * 1024;
}

// The "media" part of an upload's multipart body, read raw (see the pre-routing handler).
bool MediaPart(const httplib::Request &req, QByteArray &bytes, QString &fileName)
{
    // The multipart content type is read from the X-Sim-Multipart header; without a boundary=
    // parameter, nothing is parsed.
    const QByteArray type = QByteArray::fromStdString(req.get_header_value("X-Sim-Multipart"));
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return false;
    QByteArray boundary = type.mid(at + 9);
    // A quoted boundary is cut at its closing quote.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray body = QByteArray::fromStdString(req.body);
    const QByteArray delimiter = "--" + boundary;
    for (qsizetype start = body.indexOf(delimiter); start >= 0;) {
        // A part's headers start after the delimiter and its CRLF and end at the first blank line,
        // and its content runs up to the CRLF before the next delimiter. A part missing either end
        // stops the search with false.
        const qsizetype headersAt = start + delimiter.size() + 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersAt);
        if (headersEnd < 0)
            return false;
        const QByteArray headers = body.mid(headersAt, headersEnd - headersAt);
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (next < 0)
            return false;
        if (headers.contains("name=\"media\"")) {
            bytes = body.mid(headersEnd + 4, next - headersEnd - 4);
            const qsizetype f = headers.indexOf("filename=\"");
            if (f >= 0)
                fileName = QString::fromUtf8(headers.mid(f + 10, headers.indexOf('"', f + 10) - f - 10));
            return true;
        }
        // Skips the CRLF so that start points at the next delimiter.
        start = next + 2;
    }
    return false;
}
} // namespace

// The picture host needs no token, while the other two kinds check it first. Only media/upload
// takes its type from the query; the other kinds are always image. A size of 5 bytes or less is
// refused, as is one over the limit.
QJsonObject WeComSim::Impl::upload(const httplib::Request &req, const Request &r, Upload kind)
{
    if (kind != Upload::PictureHost) {
        if (QJsonObject e = checkToken(r); !e.isEmpty())
            return e;
    }
    const QString type =
        kind == Upload::Media ? r.query.value(QStringLiteral("type")) : QStringLiteral("image");
    if (!QStringList {"image", "voice", "video", "file"}.contains(type))
        return Error(40004, QStringLiteral("invalid media type"));
    QByteArray bytes;
    QString fileName;
    if (!MediaPart(req, bytes, fileName) || bytes.isEmpty())
        return Error(44001, QStringLiteral("empty media data"));
    const qint64 size = bytes.size();
    // WeCom's limits: media/uploadimg takes pictures up to 2 MB.
    const qint64 limit = kind == Upload::Media ? MediaLimit(type) : 2 * 1024 * 1024;
    if (size <= 5 || size > limit)
        return Error(40006, QStringLiteral("invalid file size"));
    // Pictures are stored under the MD5 hex of their bytes, so the same picture uploaded twice
    // keeps one entry and gets the same URL, which servePicture answers.
    if (kind != Upload::Media) {
        const QString name =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
        std::lock_guard<std::mutex> lock(mutex);
        pictures.insert(name, bytes);
        return QJsonObject {{"errcode", 0}, {"errmsg", "ok"}, {"url", base() + "/pic/" + name + ".jpg"}};
    }
    // Media ids embed the type and a running counter, such as 3simfile_12. sendMessage accepts
    // only ids recorded in mediaIds and copies the stored file name into deliveries.
    const QString id = QStringLiteral("3sim%1_%2").arg(type).arg(++counter);
    std::lock_guard<std::mutex> lock(mutex);
    mediaIds.insert(id);
    mediaNames.insert(id, fileName);
    return QJsonObject {{"errcode", 0},
                        {"errmsg", ""},
                        {"type", type},
                        {"media_id", id},
                        {"created_at", QString::number(now())}};
}

void WeComSim::Impl::servePicture(const Request &r, httplib::Response &res) const
{
    std::lock_guard<std::mutex> lock(mutex);
    // mid(5) drops the five-character /pic/ prefix, and the text before the first dot is the name,
    // so /pic/abc.jpg looks up abc.
    const QString name = r.path.mid(5).section(QLatin1Char('.'), 0, 0);
    if (pictures.contains(name)) {
        res.set_content(pictures.value(name).toStdString(), "image/jpeg");
        return;
    }
    res.status = 404;
}
