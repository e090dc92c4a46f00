#pragma once

#include "link/TextError.h"

#include <QByteArray>
#include <QString>

// The corporate-server link's framing: flag 0x0D12 (little-endian), checksum (sum of the body's
// bytes mod 2^32, little-endian), body length (big-endian), then the zlib-compressed body.
namespace LinkCodec {
constexpr quint16 FrameFlag = 0x0D12;
constexpr int HeaderSize = 10;
constexpr qint64 MaxBody = 104857600;

class LinkError : public TextError
{
public:
    using TextError::TextError;
};

struct FrameHeader
{
    quint16 flag = 0;
    quint32 checksum = 0;
    quint32 length = 0;
};

quint32 Checksum(const QByteArray &body);
// Throws LinkError for a body above MaxBody.
QByteArray EncodeFrame(const QByteArray &body);
FrameHeader ParseHeader(const QByteArray &header);
// Throws the receive errors: a wrong flag, a length above MaxBody.
void CheckHeader(const FrameHeader &header);
void CheckBody(const FrameHeader &header, const QByteArray &body);

QString TooLargeText();
QString BadFlagText();
QString BadLengthText();
QString BadChecksumText();

// zlib stream (RFC 1950) at level 9.
QByteArray Compress(const QByteArray &data);
// Throws LinkError when the data is not a zlib stream or inflates beyond maxSize.
QByteArray Decompress(const QByteArray &data, qint64 maxSize = MaxBody);
// The first bytes (at most maxSize) that the start of a zlib stream inflates to; "" when it is not one.
QByteArray InflatePrefix(const QByteArray &data, qint64 maxSize);
} // namespace LinkCodec
