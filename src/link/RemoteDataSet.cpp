/*
 * Holds a table received over the link or built to send: named, typed columns and rows of
 * QVariants. The readers are bounds-checked, so a missing column (index -1) or a short row reads
 * as an invalid value, an empty text or the given fallback. toPacket and fromPacket carry the
 * table as the MessagePack map {"columns": [{name, type}], "rows": [[…]]}, with DateTime cells as
 * day-count doubles. typeName and typeFromName name the column types in both directions.
 */
#include "link/RemoteDataSet.h"

#include "link/LinkCodec.h"
#include "link/MsgPack.h"

int RemoteDataSet::columnIndex(const QString &name) const
{
    // Returns the first column whose name matches, ignoring case, or -1 when none does; every
    // reader below turns -1 into an invalid value.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RemoteDataSet::value(int row, int column) const
{
    // Rows may be shorter than the column list, so the row's own size bounds the column.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return QVariant();
    return rows[row][column];
}

QVariant RemoteDataSet::value(int row, const QString &column) const
{
    return value(row, columnIndex(column));
}

QString RemoteDataSet::text(int row, int column) const
{
    const QVariant v = value(row, column);
    // Dates come out as yyyy-MM-dd HH:mm:ss, booleans as 1 or 0, and everything else as its
    // toString.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

QString RemoteDataSet::text(int row, const QString &column) const
{
    return text(row, columnIndex(column));
}

qint64 RemoteDataSet::integer(int row, int column, qint64 fallback) const
{
    bool ok = false;
    const QVariant v = value(row, column);
    // A double is cut toward zero (2.9 gives 2, -2.9 gives -2). Anything else is read from its
    // trimmed text, so " 42 " gives 42, while "4.5" or an invalid cell gives fallback.
    const qint64 n =
        v.typeId() == QMetaType::Double ? qint64(v.toDouble()) : v.toString().trimmed().toLongLong(&ok);
    return v.typeId() == QMetaType::Double || ok ? n : fallback;
}

qint64 RemoteDataSet::integer(int row, const QString &column, qint64 fallback) const
{
    return integer(row, columnIndex(column), fallback);
}

QDateTime RemoteDataSet::dateTime(int row, const QString &column) const
{
    const QVariant v = value(row, column);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // A double is taken as a day count, the form toPacket writes. Otherwise the value is read as
    // ISO text, and anything else gives an invalid QDateTime.
    if (v.typeId() == QMetaType::Double)
        return MsgPack::FromDayCount(v.toDouble());
    return QDateTime::fromString(v.toString(), Qt::ISODate);
}

QString RemoteDataSet::typeName(Type type)
{
    switch (type) {
    case Type::Text:
        return QStringLiteral("text");
    case Type::Integer:
        return QStringLiteral("integer");
    case Type::Float:
        return QStringLiteral("float");
    case Type::DateTime:
        return QStringLiteral("datetime");
    case Type::Boolean:
        return QStringLiteral("boolean");
    case Type::Bytes:
        return QStringLiteral("bytes");
    case Type::Null:
        return QStringLiteral("null");
    }
    // Only reached for a value outside the enum.
    return QStringLiteral("text");
}

RemoteDataSet::Type RemoteDataSet::typeFromName(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("integer"))
        return Type::Integer;
    if (n == QLatin1String("float"))
        return Type::Float;
    if (n == QLatin1String("datetime"))
        return Type::DateTime;
    if (n == QLatin1String("boolean"))
        return Type::Boolean;
    if (n == QLatin1String("bytes"))
        return Type::Bytes;
    if (n == QLatin1String("null"))
        return Type::Null;
    // Case is ignored, and an unknown or empty name reads as Text.
    return Type::Text;
}

QByteArray RemoteDataSet::toPacket() const
{
    QVariantList cols;
    for (const Column &c : columns)
        cols << QVariant::fromValue(
            MsgMap {{QStringLiteral("name"), c.name}, {QStringLiteral("type"), typeName(c.type)}});
    QVariantList rowList;
    rowList.reserve(rows.size());
    for (const QVariantList &row : rows) {
        QVariantList out;
        out.reserve(row.size());
        for (int i = 0; i < row.size(); ++i) {
            // Only QDateTime cells of DateTime columns become day counts; cells past the last
            // column pass unchanged.
            const bool isDate = i < columns.size() && columns[i].type == Type::DateTime;
            out << (isDate && row[i].typeId() == QMetaType::QDateTime
                        ? QVariant(MsgPack::ToDayCount(row[i].toDateTime()))
                        : row[i]);
        }
        rowList << QVariant(out);
    }
    return MsgPack::Encode(
        QVariant::fromValue(MsgMap {{QStringLiteral("columns"), cols}, {QStringLiteral("rows"), rowList}}));
}

RemoteDataSet RemoteDataSet::fromPacket(const QByteArray &packet)
{
    // Decoded with the default answer limits. A root that is not a map is refused, while missing
    // columns or rows leave the set empty.
    const QVariant root = MsgPack::Decode(packet);
    if (root.metaType() != QMetaType::fromType<MsgMap>())
        throw LinkCodec::LinkError(QStringLiteral("错误的数据包"));
    const MsgMap map = root.value<MsgMap>();
    RemoteDataSet ds;
    for (const QVariant &c : map.value(QStringLiteral("columns")).toList()) {
        const MsgMap col = c.value<MsgMap>();
        ds.columns << Column {col.value(QStringLiteral("name")).toString(),
                              typeFromName(col.value(QStringLiteral("type")).toString())};
    }
    for (const QVariant &r : map.value(QStringLiteral("rows")).toList()) {
        QVariantList row = r.toList();
        for (int i = 0; i < row.size() && i < ds.columns.size(); ++i)
            if (ds.columns[i].type == Type::DateTime && row[i].typeId() == QMetaType::Double)
                row[i] = MsgPack::FromDayCount(row[i].toDouble());
        ds.rows << row;
    }
    return ds;
}
