#pragma once

#include <cstddef>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// A MessagePack map that keeps its keys in order; keys are looked up case-insensitively.
struct MsgMap
{
    QList<QPair<QString, QVariant>> items;

    MsgMap() = default;
    MsgMap(std::initializer_list<QPair<QString, QVariant>> list)
        : items(list)
    {
    }
    bool contains(const QString &key) const;
    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    void insert(const QString &key, const QVariant &value);
};
Q_DECLARE_METATYPE(MsgMap)

// Conversion between values and MessagePack, as the link carries them:
// null/invalid -> nil, integers -> int, floating point -> float 64, QDateTime -> float 64 day count,
// QString -> str of GB18030 bytes, bool, QByteArray -> bin, QVariantList/QStringList -> array,
// MsgMap -> map. Decoding gives the same kinds back (maps as MsgMap, str as QString).
namespace MsgPack {
QByteArray Encode(const QVariant &value);
// What a document may hold before it is decoded: elements per array and map, sizes, nesting, and
// for the whole document the values it holds and the bytes of its texts and binaries.
struct Limits
{
    std::size_t array = 1 << 24;
    std::size_t map = 1 << 20;
    std::size_t str = 104857600;
    std::size_t bin = 104857600;
    std::size_t ext = 1 << 20;
    std::size_t depth = 64;
    std::size_t elements = std::size_t(-1);
    std::size_t bytes = std::size_t(-1);
};
// Answers and data packets (from the server); requests get far smaller ones.
Limits AnswerLimits();
Limits RequestLimits();
// Throws LinkCodec::LinkError when the bytes are not one MessagePack value within the limits.
QVariant Decode(const QByteArray &bytes, const Limits &limits = AnswerLimits());

// Days since 1899-12-30 with the time of day as fraction (the day count the other end uses).
double ToDayCount(const QDateTime &dt);
QDateTime FromDayCount(double days);
} // namespace MsgPack
