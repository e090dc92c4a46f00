/*
 * Decodes the bytes as UTF-8, and decodes them again as GB18030 only if the UTF-8 decoder reported
 * an error.
 */
#include "link/TextDecoding.h"

#include <QStringDecoder>

QString DecodeUtf8OrGb18030(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QStringDecoder("GB18030").decode(bytes);
}
