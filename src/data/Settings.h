#pragma once

#include <QString>

class QSqlQuery;

// The numbered settings kept in _parameter: one text value per number, a missing row reads as "".
// Every number in use is named here; its default and range live in the catalogue below, so call
// sites never repeat them.
namespace SettingNo {
enum : int {
    SendPause = 61, // seconds before each recipient, 0..3600, default 0
    SkipOnError = 62, // "1" skips a failed recipient and waits
    SkipOnErrorWait = 63, // seconds to wait after such an error, 1..9999, default 10
    PaceMs =
        64, // ms before each send (2x between pictures or files, 5x between chunks), 0..10000, default 100
    DuplicateCheck = 65, // "1" asks WeCom not to deliver the same content twice within the interval
    DuplicateInterval = 66, // seconds of that check, 1..14400, default 1800
    SeatLimit = 67, // the account's seat limit (WeCom allows seats x 200 messages a day); empty: no check
    BatchSend = 68, // "1" (default) sends identical copies in one call to up to 1,000 members
    OperatingMode = 71, // "0" personal WeChat, "1" WeCom, "2" corporate server; default 1
    CorpId = 81,
    Secret = 82,
    AccessToken = 83,
    AgentId = 84,
    Confidential = 85, // "1" on
    SplitText = 86, // "1" on
    SplitLength = 87, // 50..9999, default 400
    MaxLinkLength = 88, // 200..9999, default 500
    TokenLifetime = 90,
    TokenTime = 91,
    CustomerContact = 93, // numeric, 0 when not numeric
    ContactTreeOffline = 193, // "1" reads the local WeCom copy
    LastServerAccount = 999, // _account.Uniqid of the last successful server login
    // Addresses of outside services that the original kept built in; empty means not configured.
    TipsAddress = 2001,
    HelpAddress = 2002,
    WebSiteAddress = 2003,
    FeedbackAddress = 2004,
    UpdaterProgram = 2005,
    WeComApiBase = 2007, // empty: the public WeCom API
    PictureHostAddress = 2008, // where news pictures are uploaded; empty: none
    LinkCaFile = 2010, // a PEM of the CA that signs corporate servers' certificates; empty: pinning
    ApiCaFile = 2009, // a PEM file of CA certificates trusted for a private API host; empty: none
    ArticleDisplayAddress =
        2011, // the article display service of the news link style "官方链接"; empty: none
    ArticleHostAddress = 2012, // the article hosting service, with its "?appkey="; empty: none
    GreetingSourceAddress = 2013, // where greetings are downloaded from; empty: none
    WorkbookPartCap = 2014, // MB: a workbook part (.xlsx zip member, .xls stream) larger than this
                            // uncompressed is refused; 1..2048, default 256
    Language = 2015, // the interface language: "0" (default) follows the system, "1" Chinese, "2" English
    // The WeChat web service of the personal WeChat mode; empty: the public service.
    WeChatLoginHost = 2101,
    WeChatWebHost = 2102,
    WeChatWebHost2 = 2103, // the second web host (its contact list is a POST)
    WeChatWebHostIntl = 2104,
    WeChatPushHost = 2105,
    WeChatPushHost2 = 2106, // the push host of the second web host
    WeChatAppId = 2107, // the web client's application id
};
}

enum class OperatingMode { PersonalWeChat = 0, WeCom = 1, CorporateServer = 2 };

// Reads one setting on the given query (bound to the local connection); "" when never written.
QString GetParameter(QSqlQuery &query, int nm);
bool ParameterExists(QSqlQuery &query, int nm);
// Updates the row when it exists, inserts it otherwise; database errors are thrown as SqlError.
bool SetParameter(QSqlQuery &query, int nm, const QString &value);

// One number's default and range. Numbers without an entry read "" by default and have no range.
struct SettingEntry
{
    int nm = 0;
    const char *defaultValue = "";
    int minValue = 0;
    int maxValue = 0; // minValue == maxValue: no range
};
// The catalogue entry of a number; a default-constructed entry (nm 0) for numbers it does not list.
SettingEntry SettingEntryOf(int nm);

// An integer setting clamped to its catalogue range; empty or not a number gives its default.
int GetIntParameter(QSqlQuery &query, int nm);
// "1" is on; a missing row reads as the catalogue default.
bool GetFlagParameter(QSqlQuery &query, int nm);
OperatingMode GetOperatingMode(QSqlQuery &query);
