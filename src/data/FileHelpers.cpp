/*
 * Small wrappers over Qt's file, buffer and clipboard calls. They turn missing inputs into empty
 * results or -1 instead of errors.
 */
#include "data/FileHelpers.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

QStringList ListFiles(const QString &folder, const QString &mask)
{
    QDir dir(folder);
    // QDir of an empty string is the current directory, so an empty folder name is refused first.
    // An empty mask means all files, and results are sorted by name.
    if (folder.isEmpty() || !dir.exists())
        return {};
    return dir.entryList(QStringList {mask.isEmpty() ? QStringLiteral("*") : mask}, QDir::Files, QDir::Name);
}

qint64 FileSizeOf(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? info.size() : -1;
}

std::unique_ptr<QBuffer> BytesToStream(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    auto stream = std::make_unique<QBuffer>();
    stream->setData(bytes);
    // The caller owns the returned buffer, which is already open read-only.
    stream->open(QIODevice::ReadOnly);
    return stream;
}

QByteArray StreamToBytes(QIODevice &stream)
{
    if (!stream.isOpen())
        stream.open(QIODevice::ReadOnly);
    // Rewinds seekable devices so the whole content is read, whatever the current position.
    // Sequential devices give only what remains.
    if (!stream.isSequential())
        stream.seek(0);
    return stream.readAll();
}

void SetClipboardUnicodeText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

bool EnsureOwnerOnlyDir(const QString &path)
{
    QDir dir(path);
    // mkpath also creates missing parent folders. The permission call runs on an existing folder
    // too.
    if (!dir.exists() && !QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
