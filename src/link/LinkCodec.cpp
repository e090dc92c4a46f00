/*
 * Builds and checks the link's frames and compresses their bodies. EncodeFrame puts the 10-byte
 * header before a body. A receiver runs ParseHeader on the first 10 bytes, CheckHeader before
 * reading the body that header announces, and CheckBody once the body is read. Compress,
 * Decompress and InflatePrefix each reuse one zlib state per thread and reset it before every
 * call, so one call never continues another's stream. Every failure is a LinkError carrying one of
 * the texts below.
 */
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

// Adds each byte as unsigned and lets the 32-bit sum wrap. For example, the body "AB" gives 0x41 +
// 0x42 = 131.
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
    // Bytes 0–1 hold the flag and 2–5 the checksum, both little-endian. Bytes 6–9 hold the length
    // big-endian, so a 5-byte body puts 00 00 00 05 there.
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
    // A short header leaves flag 0, which CheckHeader then refuses as a wrong flag.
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
    // The length is refused here, before the body it announces is read.
    if (header.length > MaxBody)
        throw LinkError(BadLengthText());
}

void CheckBody(const FrameHeader &header, const QByteArray &body)
{
    if (Checksum(body) != header.checksum)
        throw LinkError(BadChecksumText());
}

namespace {
// One zlib state per thread, reset for each use: a level-9 deflate state is some 270 kB that calloc
// would clear and free would hand back to the system for every frame.
struct Deflater
{
    z_stream zs {};
    // Must stay declared after zs: members start in declaration order, so zs is zeroed (zlib's
    // default allocators) before deflateInit uses it.
    bool ok = deflateInit(&zs, 9) == Z_OK;
    ~Deflater()
    {
        if (ok)
            deflateEnd(&zs);
    }
};

struct Inflater
{
    z_stream zs {};
    bool ok = inflateInit(&zs) == Z_OK;
    ~Inflater()
    {
        if (ok)
            inflateEnd(&zs);
    }
};

z_stream *ThreadInflater()
{
    thread_local Inflater inflater;
    // Null when the state never initialised or cannot be reset; each caller reports that in its
    // own way.
    if (!inflater.ok || inflateReset(&inflater.zs) != Z_OK)
        return nullptr;
    return &inflater.zs;
}
} // namespace

QByteArray Compress(const QByteArray &data)
{
    thread_local Deflater deflater;
    z_stream &zs = deflater.zs;
    if (!deflater.ok || deflateReset(&zs) != Z_OK)
        throw LinkError(QStringLiteral("zlib compression failed"));
    // deflateBound is the largest output this input can deflate to, so one Z_FINISH call must end
    // the stream; any other result is a failure.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END)
        throw LinkError(QStringLiteral("zlib compression failed"));
    // deflateReset cleared total_out, so it counts only this call's output.
    out.resize(qsizetype(zs.total_out));
    return out;
}

QByteArray Decompress(const QByteArray &data, qint64 maxSize)
{
    z_stream *zs = ThreadInflater();
    if (!zs)
        throw LinkError(QStringLiteral("zlib initialisation failed"));
    zs->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs->avail_in = uInt(data.size());
    QByteArray out;
    char chunk[65536];
    int rc = Z_OK;
    // Inflates in 64 KiB steps and checks the cap before each append.
    while (rc != Z_STREAM_END) {
        zs->next_out = reinterpret_cast<Bytef *>(chunk);
        zs->avail_out = sizeof(chunk);
        rc = inflate(zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            throw LinkError(BadLengthText());
        const qsizetype got = qsizetype(sizeof(chunk) - zs->avail_out);
        // The inflated size is capped like the compressed one: a small frame must not expand without bound.
        if (out.size() + got > maxSize)
            throw LinkError(BadLengthText());
        out.append(chunk, got);
        // If the input is used up, the stream has not ended and nothing was produced, the stream
        // is truncated and is refused instead of looping forever.
        if (rc != Z_STREAM_END && zs->avail_in == 0 && got == 0)
            throw LinkError(BadLengthText());
    }
    return out;
}

QByteArray InflatePrefix(const QByteArray &data, qint64 maxSize)
{
    z_stream *zs = ThreadInflater();
    if (!zs)
        return QByteArray();
    QByteArray out(qsizetype(maxSize), Qt::Uninitialized);
    zs->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs->avail_in = uInt(data.size());
    zs->next_out = reinterpret_cast<Bytef *>(out.data());
    zs->avail_out = uInt(out.size());
    // One inflate into a maxSize buffer. Z_BUF_ERROR is accepted because a full buffer, or input
    // that ends mid-stream, is normal for a prefix; corrupt data gives an empty result.
    const int rc = inflate(zs, Z_SYNC_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        return QByteArray();
    // Keeps only the bytes written.
    out.resize(qsizetype(out.size() - qsizetype(zs->avail_out)));
    return out;
}

} // namespace LinkCodec
