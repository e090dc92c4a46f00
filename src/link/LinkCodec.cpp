#include "link/LinkCodec.h"

#include <QtEndian>

#include <zlib.h>

namespace LinkCodec {

QString TooLargeText()
{
    return QStringLiteral("数据包太大,请在业务层分拆发送,最大数据包[%1]!").arg(MaxBody);
}
QString BadFlagText()
{
    return QStringLiteral("错误的包头数据,断开与服务器的连接");
}
QString BadLengthText()
{
    return QStringLiteral("错误的数据,断开与服务器的连接");
}
QString BadChecksumText()
{
    return QStringLiteral("错误的数据包，校验失败!");
}

quint32 Checksum(const QByteArray &body)
{
    quint32 sum = 0;
    for (char c : body)
        sum += quint8(c);
    return sum;
}

QByteArray EncodeFrame(const QByteArray &body)
{
    if (body.size() > MaxBody)
        throw LinkError(TooLargeText());
    QByteArray frame(HeaderSize, Qt::Uninitialized);
    qToLittleEndian<quint16>(FrameFlag, frame.data());
    qToLittleEndian<quint32>(Checksum(body), frame.data() + 2);
    qToBigEndian<quint32>(quint32(body.size()), frame.data() + 6);
    frame += body;
    return frame;
}

FrameHeader ParseHeader(const QByteArray &header)
{
    FrameHeader h;
    if (header.size() < HeaderSize)
        return h;
    h.flag = qFromLittleEndian<quint16>(header.constData());
    h.checksum = qFromLittleEndian<quint32>(header.constData() + 2);
    h.length = qFromBigEndian<quint32>(header.constData() + 6);
    return h;
}

void CheckHeader(const FrameHeader &header)
{
    if (header.flag != FrameFlag)
        throw LinkError(BadFlagText());
    if (header.length > MaxBody)
        throw LinkError(BadLengthText());
}

void CheckBody(const FrameHeader &header, const QByteArray &body)
{
    if (Checksum(body) != header.checksum)
        throw LinkError(BadChecksumText());
}

QByteArray Compress(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), 9)
        != Z_OK)
        throw LinkError(QStringLiteral("zlib compression failed"));
    out.resize(qsizetype(size));
    return out;
}

QByteArray Decompress(const QByteArray &data, qint64 maxSize)
{
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK)
        throw LinkError(QStringLiteral("zlib initialisation failed"));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    QByteArray out;
    char chunk[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef *>(chunk);
        zs.avail_out = sizeof(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw LinkError(BadLengthText());
        }
        const qsizetype got = qsizetype(sizeof(chunk) - zs.avail_out);
        // The inflated size is capped like the compressed one: a small frame must not expand without bound.
        if (out.size() + got > maxSize) {
            inflateEnd(&zs);
            throw LinkError(BadLengthText());
        }
        out.append(chunk, got);
        if (rc != Z_STREAM_END && zs.avail_in == 0 && got == 0) {
            inflateEnd(&zs);
            throw LinkError(BadLengthText());
        }
    }
    inflateEnd(&zs);
    return out;
}

QByteArray InflatePrefix(const QByteArray &data, qint64 maxSize)
{
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK)
        return QByteArray();
    QByteArray out(qsizetype(maxSize), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = inflate(&zs, Z_SYNC_FLUSH);
    const qsizetype got = qsizetype(out.size() - qsizetype(zs.avail_out));
    inflateEnd(&zs);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        return QByteArray();
    out.resize(got);
    return out;
}

} // namespace LinkCodec
