/*
 * Turns requests and answers into compressed MessagePack bodies and back, and reads the start of a
 * request without decoding it. EncodeRequest builds the nested MsgMap with index, then token, then
 * data. MsgMap keeps insertion order, so the token lands before the data, and PeekToken relies on
 * that when it walks the raw bytes with PrefixReader. DecodeRequest fully decodes under request
 * limits and refuses malformed shapes, while DecodeAnswer is lenient and fills defaults for
 * anything missing.
 */
#include "link/LinkMessages.h"

#include <limits>

#include "link/LinkCodec.h"

namespace LinkMessages {

QByteArray EncodeRequest(const Request &request)
{
    // The order index, token, data matters: PeekToken gives up at the first key other than index
    // or token.
    MsgMap cmd {{QStringLiteral("index"), request.index}};
    if (!request.token.isEmpty())
        cmd.insert(QStringLiteral("token"), request.token);
    cmd.insert(QStringLiteral("data"), request.data);
    return LinkCodec::Compress(
        MsgPack::Encode(QVariant::fromValue(MsgMap {{QStringLiteral("cmd"), QVariant::fromValue(cmd)}})));
}

namespace {
// Reads the few MessagePack values that can come before a request's data; false for any other.
class PrefixReader
{
public:
    // Holds a reference, so the array must outlive the reader; the callers keep both local.
    explicit PrefixReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    // A fixmap (0x80–0x8f) carries its count in the low 4 bits. Map 16 (0xde) and map 32 (0xdf)
    // are followed by a 2- or 4-byte big-endian count.
    bool mapHeader(quint32 *count)
    {
        quint8 b = 0;
        if (!byte(&b))
            return false;
        if (b >= 0x80 && b <= 0x8f) {
            *count = b & 0x0f;
            return true;
        }
        if (b == 0xde || b == 0xdf)
            return number(b == 0xde ? 2 : 4, count);
        return false;
    }
    // Accepts fixstr (0xa0–0xbf, size in the low 5 bits) and str 8/16/32 (0xd9–0xdb, size in 1, 2
    // or 4 bytes). A size beyond the remaining bytes fails rather than reading past the end.
    bool text(QByteArray *out)
    {
        quint8 b = 0;
        quint32 size = 0;
        if (!byte(&b))
            return false;
        if (b >= 0xa0 && b <= 0xbf)
            size = b & 0x1f;
        else if (b < 0xd9 || b > 0xdb || !number(1 << (b - 0xd9), &size))
            return false;
        if (size > quint32(m_bytes.size() - m_pos))
            return false;
        *out = m_bytes.mid(m_pos, size);
        m_pos += size;
        return true;
    }
    // Positive fixint (≤0x7f) and negative fixint (≥0xe0) are one byte. uint 8–64 (0xcc–0xcf) and
    // int 8–64 (0xd0–0xd3) are followed by 1, 2, 4 or 8 bytes, which are skipped unread.
    bool skipInteger()
    {
        quint8 b = 0;
        if (!byte(&b))
            return false;
        if (b <= 0x7f || b >= 0xe0)
            return true;
        int size = 0;
        if (b >= 0xcc && b <= 0xcf)
            size = 1 << (b - 0xcc);
        else if (b >= 0xd0 && b <= 0xd3)
            size = 1 << (b - 0xd0);
        else
            return false;
        if (size > m_bytes.size() - m_pos)
            return false;
        m_pos += size;
        return true;
    }

private:
    bool byte(quint8 *b)
    {
        if (m_pos >= m_bytes.size())
            return false;
        *b = quint8(m_bytes[m_pos++]);
        return true;
    }
    // Reads size bytes big-endian; callers pass at most 4, so the value fits.
    bool number(int size, quint32 *out)
    {
        if (size > m_bytes.size() - m_pos)
            return false;
        quint32 v = 0;
        for (int i = 0; i < size; ++i)
            v = (v << 8) | quint8(m_bytes[m_pos++]);
        *out = v;
        return true;
    }
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};
} // namespace

// Example: 81 a3 "cmd" 83 a5 "index" 01 a5 "token" a4 "ab12" gives "ab12". If data came before
// token, or the bytes stop early, the result is "".
QString PeekToken(const QByteArray &inflatedStart)
{
    PrefixReader r(inflatedStart);
    quint32 count = 0;
    QByteArray key;
    // Key names are compared lower-cased, matching MsgMap's case-insensitive lookup when the
    // request is fully decoded.
    if (!r.mapHeader(&count) || count != 1 || !r.text(&key) || key.toLower() != "cmd" || !r.mapHeader(&count))
        return QString();
    for (quint32 i = 0; i < count; ++i) {
        if (!r.text(&key))
            return QString();
        key = key.toLower();
        if (key == "index") {
            if (!r.skipInteger())
                return QString();
        } else if (key == "token") {
            QByteArray token;
            // Tokens are hex: the text needs no decoding.
            return r.text(&token) ? QString::fromLatin1(token) : QString();
        } else {
            return QString();
        }
    }
    // Only index keys were met, so the inner map ended without a token.
    return QString();
}

bool LooksLikeRequest(const QByteArray &inflatedStart)
{
    PrefixReader r(inflatedStart);
    quint32 count = 0;
    QByteArray key;
    // Makes the same checks as the start of PeekToken; the inner map's count is not looked at.
    return r.mapHeader(&count) && count == 1 && r.text(&key) && key.toLower() == "cmd" && r.mapHeader(&count);
}

Request DecodeRequest(const QByteArray &body, qint64 maxInflated)
{
    // A request is a small document: a command, a text or bytes, a few arguments. Anything with
    // thousands of elements is refused before it costs memory; its texts and bytes together stay
    // within what the frame may inflate to.
    MsgPack::Limits limits = MsgPack::RequestLimits();
    // The text and binary bytes of the whole document may not exceed what the frame may inflate
    // to.
    limits.bytes = std::size_t(maxInflated);
    const QVariant root = MsgPack::Decode(LinkCodec::Decompress(body, maxInflated), limits);
    // Both the root and its cmd entry must be maps, and the key lookup ignores case.
    if (root.metaType() != QMetaType::fromType<MsgMap>())
        throw LinkCodec::LinkError(LinkCodec::BadLengthText());
    const QVariant cmdValue = root.value<MsgMap>().value(QStringLiteral("cmd"));
    if (cmdValue.metaType() != QMetaType::fromType<MsgMap>())
        throw LinkCodec::LinkError(LinkCodec::BadLengthText());
    const MsgMap cmd = cmdValue.value<MsgMap>();
    Request r;
    bool ok = false;
    // A number outside the protocol's range is refused, never cut down to one inside it.
    const qlonglong index = cmd.value(QStringLiteral("index")).toLongLong(&ok);
    // A missing index fails toLongLong and is refused. 4294967296 is also refused, rather than cut
    // to 0 by the int cast.
    if (!ok || index < std::numeric_limits<int>::min() || index > std::numeric_limits<int>::max())
        throw LinkCodec::LinkError(LinkCodec::BadLengthText());
    r.index = int(index);
    // A missing data entry stays an invalid QVariant, and a missing token becomes "".
    r.data = cmd.value(QStringLiteral("data"));
    r.token = cmd.value(QStringLiteral("token")).toString();
    return r;
}

QByteArray EncodeAnswer(const Answer &answer)
{
    const MsgMap result {{QStringLiteral("result"), answer.result},
                         {QStringLiteral("msg"), answer.msg},
                         {QStringLiteral("data"), answer.data}};
    return LinkCodec::Compress(MsgPack::Encode(
        QVariant::fromValue(MsgMap {{QStringLiteral("__result"), QVariant::fromValue(result)}})));
}

Answer DecodeAnswer(const QByteArray &body)
{
    // Makes no shape checks: a root or __result that is not a map reads as empty, giving result
    // false, an empty msg and invalid data.
    const QVariant root = MsgPack::Decode(LinkCodec::Decompress(body));
    const MsgMap result = root.value<MsgMap>().value(QStringLiteral("__result")).value<MsgMap>();
    Answer a;
    a.result = result.value(QStringLiteral("result")).toBool();
    a.msg = result.value(QStringLiteral("msg")).toString();
    a.data = result.value(QStringLiteral("data"));
    return a;
}

} // namespace LinkMessages
