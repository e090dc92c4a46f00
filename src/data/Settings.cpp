/*
 * Reads and writes the numbered settings in the _parameter table through the caller's query, and
 * supplies each listed number's default and range from a fixed catalogue. The typed readers fall
 * back to the catalogue when a row is missing or unreadable, and the integer reader clamps values
 * to the range. Statements run through ExecSql, so database failures surface as SqlError.
 */
#include "data/Settings.h"

#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kSelect = QStringLiteral("select * from _parameter where NM=");

// Entries whose minimum equals their maximum, such as the address and text ones, are never
// clamped.
const SettingEntry kCatalogue[] = {
    {SettingNo::SendPause, "0", 0, 3600},
    {SettingNo::SkipOnError, "0", 0, 1},
    {SettingNo::SkipOnErrorWait, "10", 1, 9999},
    {SettingNo::OperatingMode, "1", 0, 2},
    {SettingNo::Confidential, "0", 0, 1},
    {SettingNo::SplitText, "0", 0, 1},
    {SettingNo::SplitLength, "400", 50, 9999},
    {SettingNo::MaxLinkLength, "500", 200, 9999},
    {SettingNo::PaceMs, "100", 0, 10000},
    {SettingNo::DuplicateCheck, "0", 0, 1},
    {SettingNo::DuplicateInterval, "1800", 1, 14400},
    {SettingNo::BatchSend, "1", 0, 1},
    {SettingNo::CustomerContact, "0", 0, 0},
    {SettingNo::ContactTreeOffline, "0", 0, 1},
    {SettingNo::WorkbookPartCap, "256", 1, 2048},
    {SettingNo::Language, "0", 0, 2},
    {SettingNo::WeChatLoginHost, "https://login.wx.qq.com", 0, 0},
    {SettingNo::WeChatWebHost, "https://wx.qq.com", 0, 0},
    {SettingNo::WeChatWebHost2, "https://wx2.qq.com", 0, 0},
    {SettingNo::WeChatWebHostIntl, "https://web.wechat.com", 0, 0},
    {SettingNo::WeChatPushHost, "https://webpush.wx.qq.com", 0, 0},
    {SettingNo::WeChatPushHost2, "https://webpush.wx2.qq.com", 0, 0},
    {SettingNo::WeChatAppId, "wx782c26e4c19acffb", 0, 0},
};
} // namespace

SettingEntry SettingEntryOf(int nm)
{
    for (const SettingEntry &s : kCatalogue)
        if (s.nm == nm)
            return s;
    return SettingEntry();
}

QString GetParameter(QSqlQuery &query, int nm)
{
    query.setForwardOnly(true);
    ExecSql(query, kSelect + QString::number(nm));
    QString value;
    if (query.next())
        value = query.value(QStringLiteral("ParaValue")).toString();
    // Finishing releases the result, so the same query can run the next statement.
    query.finish();
    return value;
}

bool ParameterExists(QSqlQuery &query, int nm)
{
    query.setForwardOnly(true);
    ExecSql(query, kSelect + QString::number(nm));
    const bool found = query.next();
    query.finish();
    return found;
}

bool SetParameter(QSqlQuery &query, int nm, const QString &value)
{
    // The row is looked up first on the same query, and then updated or inserted; the function
    // returns true whenever no SqlError was thrown.
    if (ParameterExists(query, nm))
        ExecSql(query, QStringLiteral("Update _parameter set ParaValue=? where NM=?"), {value, nm});
    else
        ExecSql(query, QStringLiteral("Insert Into _parameter(ParaValue,NM) values(?,?)"), {value, nm});
    query.finish();
    return true;
}

int GetIntParameter(QSqlQuery &query, int nm)
{
    const SettingEntry entry = SettingEntryOf(nm);
    bool ok = false;
    const int v = GetParameter(query, nm).trimmed().toInt(&ok);
    // An empty or non-numeric value reads as the default: SplitLength stored as "abc" gives 400,
    // and a number without a catalogue entry gives 0.
    if (!ok)
        return QByteArray(entry.defaultValue).toInt();
    // For example, SplitLength stored as "20" is raised to 50, and "12000" is lowered to 9999.
    return entry.minValue < entry.maxValue ? qBound(entry.minValue, v, entry.maxValue) : v;
}

bool GetFlagParameter(QSqlQuery &query, int nm)
{
    // Only a missing row takes the default; an existing row reads as on only when its text is
    // exactly "1", untrimmed.
    if (!ParameterExists(query, nm))
        return QByteArray(SettingEntryOf(nm).defaultValue) == "1";
    return GetParameter(query, nm) == QLatin1String("1");
}

OperatingMode GetOperatingMode(QSqlQuery &query)
{
    // Anything but 0 or 2 is the default mode, WeCom.
    const QString v = GetParameter(query, SettingNo::OperatingMode).trimmed();
    if (v == QLatin1String("0"))
        return OperatingMode::PersonalWeChat;
    if (v == QLatin1String("2"))
        return OperatingMode::CorporateServer;
    return OperatingMode(QByteArray(SettingEntryOf(SettingNo::OperatingMode).defaultValue).toInt());
}
