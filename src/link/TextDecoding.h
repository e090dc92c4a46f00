#pragma once

#include <QByteArray>
#include <QString>

// Text files of ours and of older versions: UTF-8 when the bytes are valid UTF-8 (a byte-order
// mark is dropped), GB18030 (a superset of code page 936) otherwise.
QString DecodeUtf8OrGb18030(const QByteArray &bytes);
