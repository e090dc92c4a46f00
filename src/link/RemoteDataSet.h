#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// A result set as the corporate server sends it: named, typed columns and rows of values.
// Columns are found by name whatever the case (PostgreSQL answers in lower case).
class RemoteDataSet
{
public:
    enum class Type { Text, Integer, Float, DateTime, Boolean, Bytes, Null };
    struct Column
    {
        QString name;
        Type type = Type::Text;
    };

    QList<Column> columns;
    QList<QVariantList> rows;

    int columnIndex(const QString &name) const; // -1 when there is none
    int rowCount() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &column) const;
    QString text(int row, int column) const;
    QString text(int row, const QString &column) const;
    qint64 integer(int row, const QString &column, qint64 fallback = 0) const;
    qint64 integer(int row, int column, qint64 fallback = 0) const;
    QDateTime dateTime(int row, const QString &column) const;

    // The data packet: MessagePack {"columns": [{"name","type"}...], "rows": [[...]...]}, dates
    // as day counts.
    QByteArray toPacket() const;
    // Throws LinkCodec::LinkError for a malformed packet.
    static RemoteDataSet fromPacket(const QByteArray &packet);

    static QString typeName(Type type);
    static Type typeFromName(const QString &name);
};
