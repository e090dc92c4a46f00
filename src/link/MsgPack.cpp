#include "link/MsgPack.h"

#include "link/LinkCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <msgpack.hpp>

#include <cmath>
#include <limits>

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
        if (o.via.u64 > uint64_t(std::numeric_limits<qint64>::max()))
            return QVariant(qulonglong(o.via.u64));
        return QVariant(qlonglong(o.via.u64));
    case msgpack::type::NEGATIVE_INTEGER:
        return QVariant(qlonglong(o.via.i64));
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
        return QVariant(o.via.f64);
    case msgpack::type::STR:
        return QVariant(FromGb18030(o.via.str.ptr, o.via.str.size));
    case msgpack::type::BIN:
        return QVariant(QByteArray(o.via.bin.ptr, qsizetype(o.via.bin.size)));
    case msgpack::type::EXT:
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
            const QString key = k.type == msgpack::type::STR ? FromGb18030(k.via.str.ptr, k.via.str.size)
                                                             : Unpack(k).toString();
            map.items.append(qMakePair(key, Unpack(o.via.map.ptr[i].val)));
        }
        return QVariant::fromValue(map);
    }
    }
    return QVariant();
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
    return Limits();
}

MsgPack::Limits MsgPack::RequestLimits()
{
    Limits l;
    l.array = 1024;
    l.map = 64;
    l.ext = 0;
    l.depth = 8;
    return l;
}

QVariant MsgPack::Decode(const QByteArray &bytes, const Limits &l)
{
    try {
        // Limits keep a hostile document from exhausting memory or the stack.
        const msgpack::unpack_limit limit(l.array, l.map, l.str, l.bin, l.ext, l.depth);
        std::size_t offset = 0;
        const msgpack::object_handle handle =
            msgpack::unpack(bytes.constData(), size_t(bytes.size()), offset, nullptr, nullptr, limit);
        return Unpack(handle.get());
    } catch (const std::exception &e) {
        throw LinkCodec::LinkError(QStringLiteral("错误的数据: ") + QString::fromLocal8Bit(e.what()));
    }
}

double MsgPack::ToDayCount(const QDateTime &dt)
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return double(dt.date().toJulianDay() - epoch) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime MsgPack::FromDayCount(double days)
{
    static const QDate epoch(1899, 12, 30);
    const qint64 whole = qint64(std::floor(days));
    const qint64 ms = qRound64((days - double(whole)) * 86400000.0);
    return QDateTime(epoch.addDays(whole), QTime(0, 0)).addMSecs(ms);
}
