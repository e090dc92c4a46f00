#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// File names in folder matching mask, without hidden entries and folders; empty when the folder is missing.
QStringList ListFiles(const QString &folder, const QString &mask);
// Size in bytes, -1 when the file does not exist.
qint64 FileSizeOf(const QString &path);

// An empty array gives no stream.
std::unique_ptr<QBuffer> BytesToStream(const QByteArray &bytes);
QByteArray StreamToBytes(QIODevice &stream);

void SetClipboardUnicodeText(const QString &text);

// Creates the folder when missing and restricts it to its owner; false when that is impossible.
bool EnsureOwnerOnlyDir(const QString &path);
