#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

class QSqlQuery;

// The numbered settings a user sets by hand (the settings window, `corvane-cli settings`): what
// each is, how its value is checked, and its default and range from the settings catalogue.
class UserSettings
{
    Q_DECLARE_TR_FUNCTIONS(UserSettings)
public:
    enum class Kind { Number, Flag, Address, File };
    struct Entry
    {
        int nm = 0;
        Kind kind = Kind::Number;
        QString caption;
        QString defaultValue;
        int minValue = 0;
        int maxValue = 0; // minValue == maxValue: no range
    };

    // Every such setting, in number order.
    static QList<Entry> all();
    // The entry of a number; nm 0 when the number is not one a user sets.
    static Entry find(int nm);
    // "" when the value may be stored for the number, else why not. An empty value is always
    // accepted: the setting then reads its default.
    static QString check(const Entry &entry, const QString &value);
    // The value as stored, else the default.
    static QString value(QSqlQuery &query, const Entry &entry);
    // "0..10000" for a ranged number, else "".
    static QString rangeText(const Entry &entry);

    // The values of these numbers on the local connection (stored, else the default).
    static QMap<int, QString> load(const QList<int> &numbers);
    // Checks every value first; stores them all in one transaction, or nothing and answers the
    // first refusal (with its number in *refused).
    static QString store(const QMap<int, QString> &values, int *refused = nullptr);
};
