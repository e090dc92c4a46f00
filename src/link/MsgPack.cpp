/*
 * Converts QVariant values to MessagePack and back through msgpack-c, and guards decoding with
 * limits. Encoding walks the value recursively in Pack, writing texts as GB18030 bytes and dates
 * as day counts. Decoding runs in three steps that must stay in this order. First, Measure walks
 * the raw bytes and refuses a document over the limits before anything is built. Then
 * msgpack::unpack builds its object tree under the same per-container limits, and Unpack copies
 * that tree into QVariants while the input bytes are still alive. Any standard exception along the
 * way leaves as a LinkError.
 */
#include "link/MsgPack.h"

#include "link/LinkCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <msgpack.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

// Searches items linearly for the first key equal to this one, ignoring case.
bool MsgMap::contains(const QString &key) const
{
    for (const auto &[k, v] : items)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant MsgMap::value(const QString &key, const QVariant &fallback) const
{
    for (const auto &[k, v] : items)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return fallback;
}

// An existing key keeps its spelling and place and only takes the new value: insert("Token", x)
// over "token" still encodes as "token". A new key is appended, so encoding follows insertion
// order.
void MsgMap::insert(const QString &key, const QVariant &value)
{
    for (auto &item : items)
        if (item.first.compare(key, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    items.append(qMakePair(key, value));
}

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

QByteArray Gb18030(const QString &s)
{
    QStringEncoder enc("GB18030");
    return enc.encode(s);
}

QString FromGb18030(const char *data, size_t size)
{
    QStringDecoder dec("GB18030");
    return dec.decode(QByteArrayView(data, qsizetype(size)));
}

// The str header carries the GB18030 byte count, not the QString length; a non-ASCII character
// takes more than one byte.
void PackStr(Packer &pk, const QString &s)
{
    const QByteArray bytes = Gb18030(s);
    pk.pack_str(uint32_t(bytes.size()));
    pk.pack_str_body(bytes.constData(), uint32_t(bytes.size()));
}

void Pack(Packer &pk, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        pk.pack_nil();
        return;
    }
    // Tested before the switch, because a MsgMap's type id is a custom one that the switch would
    // send to the text default.
    if (v.canConvert<MsgMap>() && v.metaType() == QMetaType::fromType<MsgMap>()) {
        const MsgMap map = v.value<MsgMap>();
        pk.pack_map(uint32_t(map.items.size()));
        for (const auto &[k, value] : map.items) {
            PackStr(pk, k);
            Pack(pk, value);
        }
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        v.toBool() ? pk.pack_true() : pk.pack_false();
        return;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // All signed kinds go through one 64-bit call and unsigned kinds through another, so a
        // large unsigned value is not read as negative.
        pk.pack_int64(v.toLongLong());
        return;
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        pk.pack_uint64(v.toULongLong());
        return;
    case QMetaType::Float:
    case QMetaType::Double:
        pk.pack_double(v.toDouble());
        return;
    case QMetaType::QDateTime:
        // A QDateTime goes as a double day count, and a QDate as its midnight.
        pk.pack_double(MsgPack::ToDayCount(v.toDateTime()));
        return;
    case QMetaType::QDate:
        pk.pack_double(MsgPack::ToDayCount(QDateTime(v.toDate(), QTime(0, 0))));
        return;
    case QMetaType::QString:
        PackStr(pk, v.toString());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        pk.pack_bin(uint32_t(b.size()));
        pk.pack_bin_body(b.constData(), uint32_t(b.size()));
        return;
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        const QVariantList list = v.toList();
        pk.pack_array(uint32_t(list.size()));
        for (const QVariant &e : list)
            Pack(pk, e);
        return;
    }
    // Any other type goes as its toString text.
    default:
        PackStr(pk, v.toString());
        return;
    }
}

QVariant Unpack(const msgpack::object &o)
{
    switch (o.type) {
    case msgpack::type::NIL:
        return QVariant();
    case msgpack::type::BOOLEAN:
        return QVariant(o.via.boolean);
    case msgpack::type::POSITIVE_INTEGER:
        // A value above the qint64 range (for instance 2^63) becomes a qulonglong; anything
        // smaller becomes a qlonglong.
        if (o.via.u64 > uint64_t(std::numeric_limits<qint64>::max()))
            return QVariant(qulonglong(o.via.u64));
        return QVariant(qlonglong(o.via.u64));
    case msgpack::type::NEGATIVE_INTEGER:
        return QVariant(qlonglong(o.via.i64));
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
        // msgpack-c gives FLOAT32 in f64 as well, so both become double.
        return QVariant(o.via.f64);
    case msgpack::type::STR:
        return QVariant(FromGb18030(o.via.str.ptr, o.via.str.size));
    case msgpack::type::BIN:
        return QVariant(QByteArray(o.via.bin.ptr, qsizetype(o.via.bin.size)));
    case msgpack::type::EXT:
        // The extension's type byte is dropped and only its data is kept.
        return QVariant(QByteArray(o.via.ext.data(), qsizetype(o.via.ext.size)));
    case msgpack::type::ARRAY: {
        QVariantList list;
        list.reserve(o.via.array.size);
        for (uint32_t i = 0; i < o.via.array.size; ++i)
            list << Unpack(o.via.array.ptr[i]);
        return list;
    }
    case msgpack::type::MAP: {
        MsgMap map;
        map.items.reserve(o.via.map.size);
        for (uint32_t i = 0; i < o.via.map.size; ++i) {
            const msgpack::object &k = o.via.map.ptr[i].key;
            // A non-text key becomes the text of its value. Duplicate keys are both kept, and
            // MsgMap::value then finds the first.
            const QString key = k.type == msgpack::type::STR ? FromGb18030(k.via.str.ptr, k.via.str.size)
                                                             : Unpack(k).toString();
            map.items.append(qMakePair(key, Unpack(o.via.map.ptr[i].val)));
        }
        return QVariant::fromValue(map);
    }
    }
    return QVariant();
}

[[noreturn]] void Refuse(const char *what)
{
    // length_error is a std::exception, so Decode turns it into a LinkError carrying this text.
    throw std::length_error(what);
}

// Called with at most 8 bytes, so the result fits.
quint64 BigEndian(const char *p, int size)
{
    quint64 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | quint8(p[i]);
    return v;
}

// Walks the document without building anything and refuses it when it holds more than the limits
// allow: per-container sizes alone let nested containers multiply, so the values and payload bytes
// of the whole document are counted too. Only the bytes at hand are trusted: a header that
// promises more than the rest of the document could hold is refused.
void Measure(const char *data, std::size_t size, const MsgPack::Limits &l)
{
    // pos never passes size, so size - pos below cannot wrap.
    std::size_t pos = 0, elements = 0, bytes = 0;
    // The root is one value, and each container pushes its count (twice its pairs for a map). An
    // entry at zero is popped before the next value is read. For example, [1, [2, 3]] pushes 2,
    // then 2 again, and ends once both are used.
    QList<quint64> pending {1}; // values still to read in each open container, outermost first
    while (!pending.isEmpty()) {
        if (pending.last() == 0) {
            pending.removeLast();
            continue;
        }
        --pending.last();
        if (pos >= size)
            Refuse("insufficient bytes");
        // Containers count as values too, so nesting cannot hide values from the elements limit.
        if (++elements > l.elements)
            Refuse("too many values in the document");
        const quint8 b = quint8(data[pos++]);
        const auto field = [&](int n) {
            if (size - pos < std::size_t(n))
                Refuse("insufficient bytes");
            const quint64 v = BigEndian(data + pos, n);
            pos += std::size_t(n);
            return v;
        };
        quint64 skip = 0; // bytes of the value after its header
        quint64 length = 0; // of a text, binary or extension
        std::size_t lengthLimit = 0;
        bool sized = false;
        quint64 container = 0;
        bool isContainer = false, isMap = false;
        if (b <= 0x7f || b >= 0xe0 || b == 0xc0 || b == 0xc2 || b == 0xc3) {
            // integers, nil and booleans: nothing follows
        } else if (b <= 0x9f) {
            container = b & 0x0f;
            isContainer = true;
            isMap = b <= 0x8f;
        } else if (b <= 0xbf) {
            length = b & 0x1f;
            lengthLimit = l.str;
            sized = true;
        } else if (b >= 0xc4 && b <= 0xc6) {
            length = field(1 << (b - 0xc4));
            lengthLimit = l.bin;
            sized = true;
        } else if (b >= 0xc7 && b <= 0xc9) {
            length = field(1 << (b - 0xc7));
            skip = 1; // the type byte
            lengthLimit = l.ext;
            sized = true;
        } else if (b == 0xca || b == 0xcb) {
            skip = b == 0xca ? 4 : 8;
        } else if (b >= 0xcc && b <= 0xcf) {
            skip = quint64(1) << (b - 0xcc);
        } else if (b >= 0xd0 && b <= 0xd3) {
            skip = quint64(1) << (b - 0xd0);
        } else if (b >= 0xd4 && b <= 0xd8) {
            length = quint64(1) << (b - 0xd4);
            skip = 1;
            lengthLimit = l.ext;
            sized = true;
        } else if (b >= 0xd9 && b <= 0xdb) {
            length = field(1 << (b - 0xd9));
            lengthLimit = l.str;
            sized = true;
        } else if (b >= 0xdc && b <= 0xdf) {
            // 2 << 0 gives 2 bytes for array 16 (0xdc) and map 16 (0xde); 2 << 1 gives 4 bytes for
            // array 32 and map 32.
            container = field(2 << ((b - 0xdc) & 1));
            isContainer = true;
            isMap = b >= 0xde;
        } else {
            // Only 0xc1 reaches here, a byte MessagePack never uses.
            Refuse("unknown type");
        }
        if (isContainer) {
            if (container > (isMap ? l.map : l.array))
                Refuse(isMap ? "map size overflow" : "array size overflow");
            // pending holds the root slot plus one entry per open container, so up to depth
            // containers can nest and the next one is refused.
            if (std::size_t(pending.size()) > l.depth)
                Refuse("depth size overflow");
            const quint64 values = isMap ? container * 2 : container;
            // Every value takes at least one byte, so a map 16 promising 65535 pairs with 10 bytes
            // left is refused before its count is pushed.
            if (values > size - pos) // every value takes at least one byte
                Refuse("insufficient bytes");
            pending.append(values);
            continue;
        }
        if (sized) {
            // Checks the per-value limit first, then the running total across the whole document.
            if (length > lengthLimit)
                Refuse("size overflow");
            bytes += std::size_t(length);
            if (bytes > l.bytes)
                Refuse("too many bytes in the document");
            skip += length;
        }
        // A value whose announced bytes run past the input is refused.
        if (skip > size - pos)
            Refuse("insufficient bytes");
        pos += std::size_t(skip);
    }
}

// Texts and binaries are read in place: the document's bytes outlive the conversion.
bool ReferenceInPlace(msgpack::type::object_type, std::size_t, void *)
{
    return true;
}

} // namespace

QByteArray MsgPack::Encode(const QVariant &value)
{
    msgpack::sbuffer buffer;
    Packer pk(&buffer);
    Pack(pk, value);
    return QByteArray(buffer.data(), qsizetype(buffer.size()));
}

MsgPack::Limits MsgPack::AnswerLimits()
{
    // The defaults cap each container only, with no cap on the document's values or bytes.
    return Limits();
}

MsgPack::Limits MsgPack::RequestLimits()
{
    Limits l;
    l.array = 1024;
    l.map = 64;
    // Requests carry no extension values with data.
    l.ext = 0;
    l.depth = 8;
    // A command with a text, bytes or a few arguments; nested arrays must not add up to millions.
    l.elements = 4096;
    return l;
}

QVariant MsgPack::Decode(const QByteArray &bytes, const Limits &l)
{
    try {
        // Limits keep a hostile document from exhausting memory or the stack.
        Measure(bytes.constData(), std::size_t(bytes.size()), l);
        // Applies the same per-container limits again, to msgpack-c's own parse.
        const msgpack::unpack_limit limit(l.array, l.map, l.str, l.bin, l.ext, l.depth);
        std::size_t offset = 0;
        const msgpack::object_handle handle = msgpack::unpack(bytes.constData(), size_t(bytes.size()), offset,
                                                              ReferenceInPlace, nullptr, limit);
        return Unpack(handle.get());
    } catch (const std::exception &e) {
        throw LinkCodec::LinkError(QStringLiteral("错误的数据: ") + QString::fromLocal8Bit(e.what()));
    }
}

double MsgPack::ToDayCount(const QDateTime &dt)
{
    // Julian day numbers make the day difference exact, and the fraction is the milliseconds of
    // the day. For example, 1900-01-01 12:00 gives 2 + 0.5 = 2.5. The date and time fields are
    // used as they stand, with no zone conversion.
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return double(dt.date().toJulianDay() - epoch) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime MsgPack::FromDayCount(double days)
{
    static const QDate epoch(1899, 12, 30);
    // floor keeps the fraction positive for days before the epoch: -0.25 gives day -1 plus 0.75,
    // which is 1899-12-29 18:00.
    const qint64 whole = qint64(std::floor(days));
    // Rounded to the millisecond, the finest step ToDayCount writes.
    const qint64 ms = qRound64((days - double(whole)) * 86400000.0);
    return QDateTime(epoch.addDays(whole), QTime(0, 0)).addMSecs(ms);
}
