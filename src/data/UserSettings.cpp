/*
 * Describes the settings a user may edit by hand, checks proposed values, and reads or writes them
 * in the local database. kRows gives each setting its number, kind and untranslated caption.
 * EntryOf joins a row with the catalogue's default and range, so what is shown and what is checked
 * come from one place. load and store use the shared connection, and store checks every value
 * before it writes any.
 */
#include "data/UserSettings.h"

#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>

namespace {
// One hand-editable setting: its number, how its value is validated, and a caption that is marked
// for translation here and translated only in EntryOf.
struct Row
{
    int nm;
    UserSettings::Kind kind;
    const char *caption;
};

// Numbers without a range in the catalogue get one here where a value outside it means nothing.
constexpr int kSeatLimitMax = 10000000;

// The order here does not matter: all() sorts by number, and find() takes the first row with a
// given number.
const Row kRows[] = {
    {SettingNo::SendPause, UserSettings::Kind::Number,
     QT_TRANSLATE_NOOP("UserSettings", "每个收信人前暂停(秒)")},
    {SettingNo::SkipOnError, UserSettings::Kind::Flag, QT_TRANSLATE_NOOP("UserSettings", "出错时跳过并等待")},
    {SettingNo::SkipOnErrorWait, UserSettings::Kind::Number,
     QT_TRANSLATE_NOOP("UserSettings", "出错后等待(秒)")},
    {SettingNo::PaceMs, UserSettings::Kind::Number,
     QT_TRANSLATE_NOOP("UserSettings", "每次发送前暂停(毫秒)")},
    {SettingNo::DuplicateCheck, UserSettings::Kind::Flag, QT_TRANSLATE_NOOP("UserSettings", "重复消息检查")},
    {SettingNo::DuplicateInterval, UserSettings::Kind::Number,
     QT_TRANSLATE_NOOP("UserSettings", "重复消息检查间隔(秒)")},
    {SettingNo::SeatLimit, UserSettings::Kind::Number,
     QT_TRANSLATE_NOOP("UserSettings", "帐号席位数(空:不检查)")},
    {SettingNo::BatchSend, UserSettings::Kind::Flag, QT_TRANSLATE_NOOP("UserSettings", "相同内容合并发送")},
    {SettingNo::Confidential, UserSettings::Kind::Flag, QT_TRANSLATE_NOOP("UserSettings", "保密消息")},
    {SettingNo::SplitText, UserSettings::Kind::Flag, QT_TRANSLATE_NOOP("UserSettings", "长文本分段发送")},
    {SettingNo::SplitLength, UserSettings::Kind::Number, QT_TRANSLATE_NOOP("UserSettings", "分段长度(字)")},
    {SettingNo::MaxLinkLength, UserSettings::Kind::Number, QT_TRANSLATE_NOOP("UserSettings", "链接最大长度")},
    {SettingNo::WeComApiBase, UserSettings::Kind::Address,
     QT_TRANSLATE_NOOP("UserSettings", "企业微信接口地址(空:官方地址)")},
    {SettingNo::PictureHostAddress, UserSettings::Kind::Address,
     QT_TRANSLATE_NOOP("UserSettings", "图片服务器地址")},
    {SettingNo::ApiCaFile, UserSettings::Kind::File,
     QT_TRANSLATE_NOOP("UserSettings", "接口地址的CA证书文件")},
    {SettingNo::LinkCaFile, UserSettings::Kind::File,
     QT_TRANSLATE_NOOP("UserSettings", "企业服务器的CA证书文件")},
    {SettingNo::ArticleDisplayAddress, UserSettings::Kind::Address,
     QT_TRANSLATE_NOOP("UserSettings", "文章显示服务地址")},
    {SettingNo::ArticleHostAddress, UserSettings::Kind::Address,
     QT_TRANSLATE_NOOP("UserSettings", "文章托管服务地址(含appkey)")},
    {SettingNo::GreetingSourceAddress, UserSettings::Kind::Address,
     QT_TRANSLATE_NOOP("UserSettings", "祝福语来源地址(空:不下载)")},
    {SettingNo::WorkbookPartCap, UserSettings::Kind::Number,
     QT_TRANSLATE_NOOP("UserSettings", "工作簿部件上限(MB)")},
    {SettingNo::Language, UserSettings::Kind::Number,
     QT_TRANSLATE_NOOP("UserSettings", "界面语言(0 跟随系统, 1 中文, 2 English; 重新启动后生效)")},
};

UserSettings::Entry EntryOf(const Row &row)
{
    UserSettings::Entry e;
    e.nm = row.nm;
    e.kind = row.kind;
    // QT_TRANSLATE_NOOP in the table only marks the text for lupdate under this context, and tr
    // looks it up here.
    e.caption = UserSettings::tr(row.caption);
    const SettingEntry catalogue = SettingEntryOf(row.nm);
    e.defaultValue = QString::fromLatin1(catalogue.defaultValue);
    e.minValue = catalogue.minValue;
    e.maxValue = catalogue.maxValue;
    // SeatLimit's catalogue range is replaced by 1..kSeatLimitMax, so check refuses 0 and negative
    // numbers, while an empty value still passes.
    if (row.nm == SettingNo::SeatLimit) {
        e.minValue = 1;
        e.maxValue = kSeatLimitMax;
    }
    return e;
}
} // namespace

QList<UserSettings::Entry> UserSettings::all()
{
    QList<Entry> out;
    for (const Row &r : kRows)
        out << EntryOf(r);
    std::sort(out.begin(), out.end(), [](const Entry &a, const Entry &b) { return a.nm < b.nm; });
    return out;
}

UserSettings::Entry UserSettings::find(int nm)
{
    // A linear scan of the table. An unknown number gives a default Entry, whose nm of 0 is what
    // store tests for.
    for (const Row &r : kRows)
        if (r.nm == nm)
            return EntryOf(r);
    return Entry();
}

QString UserSettings::rangeText(const Entry &entry)
{
    // Equal bounds, including the 0..0 of an Entry without a range, mean no range, so the text is
    // empty.
    if (entry.minValue == entry.maxValue)
        return QString();
    return QStringLiteral("%1..%2").arg(entry.minValue).arg(entry.maxValue);
}

QString UserSettings::check(const Entry &entry, const QString &value)
{
    if (value.isEmpty())
        return QString();
    switch (entry.kind) {
    case Kind::Flag:
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            return tr("%1: 只能是 0 或 1").arg(entry.caption);
        return QString();
    case Kind::Number: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        // The round trip through QString::number refuses forms such as "007" or "+5", so only the
        // plain decimal form is stored.
        if (!ok || QString::number(n) != value)
            return tr("%1: 请填写整数").arg(entry.caption);
        // n is 64-bit, so a value beyond int range is compared against the bounds rather than cut
        // down to fit. For SeatLimit, "0" fails here.
        if (entry.minValue < entry.maxValue && (n < entry.minValue || n > entry.maxValue))
            return tr("%1: 取值范围 %2").arg(entry.caption, rangeText(entry));
        return QString();
    }
    case Kind::Address: {
        const QUrl url(value, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return tr("%1: 请填写以 http:// 或 https:// 开头的地址").arg(entry.caption);
        return QString();
    }
    case Kind::File: {
        // isFile and isReadable follow a symlink, so a link to a readable file passes.
        const QFileInfo file(value);
        if (!file.isFile() || !file.isReadable())
            return tr("%1: 文件不存在或不能读取: %2").arg(entry.caption, value);
        return QString();
    }
    }
    // Reached only when kind holds a value outside the enum.
    return QString();
}

QString UserSettings::value(QSqlQuery &query, const Entry &entry)
{
    // Only a missing parameter falls back to the default; otherwise GetParameter reads the stored
    // text.
    if (!ParameterExists(query, entry.nm))
        return entry.defaultValue;
    return GetParameter(query, entry.nm);
}

QMap<int, QString> UserSettings::load(const QList<int> &numbers)
{
    QMap<int, QString> out;
    // One query is reused for every number. An unknown number is looked up through the blank Entry
    // from find, whose nm is 0 and whose default is empty.
    QSqlQuery q(TADOMain::connection());
    for (int nm : numbers)
        out.insert(nm, value(q, find(nm)));
    return out;
}

QString UserSettings::store(const QMap<int, QString> &values, int *refused)
{
    // Nothing is written unless every key is known and every value passes. QMap iterates in key
    // order, so the refusal reported is the one with the lowest number.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const Entry e = find(it.key());
        const QString refusal = e.nm ? check(e, it.value()) : tr("没有设置项 %1").arg(it.key());
        if (!refusal.isEmpty()) {
            if (refused)
                *refused = it.key();
            return refusal;
        }
    }
    const QSqlDatabase db = TADOMain::connection();
    // All SetParameter calls run inside one InTransaction call on the shared connection.
    InTransaction(db, [&] {
        QSqlQuery q(db);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            SetParameter(q, it.key(), it.value());
    });
    return QString();
}
