/*
 * Keeps the one record of the current WeCom application and fills it from one of two sources.
 * LoadCorpLocal reads the local settings through a query, and LoadCorpFromServerAnswer cuts the
 * same values out of a server reply. ClearCorpOnDisconnect empties the identifying values when the
 * link closes. LocalCorpSettings::store writes one setting back to the local database.
 */
#include "wecom/WxCorp.h"

#include "data/Settings.h"
#include "data/TADOMain.h"
#include "data/TextHelpers.h"
#include "wecom/ApiAddress.h"

#include <QSqlQuery>

TWXCORPData &CurrentCorp()
{
    // A function-local static, created on the first call and returned to every caller after that.
    static TWXCORPData corp;
    return corp;
}

void LoadCorpLocal(QSqlQuery &query)
{
    TWXCORPData &c = CurrentCorp();
    c.ApiBase = WeComApiBase(query);
    // In local mode the base list holds only the one configured base.
    c.ApiBaseList = QStringList {c.ApiBase};
    ApplyApiCaFile(query);
    c.CorpId = GetParameter(query, SettingNo::CorpId);
    c.CorpSecret = GetParameter(query, SettingNo::Secret);
    c.AccessToken = GetParameter(query, SettingNo::AccessToken);
    c.AgentId = GetParameter(query, SettingNo::AgentId);
    c.ExpiresIn = GetParameter(query, SettingNo::TokenLifetime);
    // An empty stored lifetime falls back to "7200", the struct's own default.
    if (c.ExpiresIn.isEmpty())
        c.ExpiresIn = QStringLiteral("7200");
    c.TokenTime = GetParameter(query, SettingNo::TokenTime);
    const QString contact = GetParameter(query, SettingNo::CustomerContact);
    // A value that is not numeric leaves the previous CustomerContact in place.
    if (IsNumeric(contact))
        c.CustomerContact = int(contact.toDouble());
}

void LoadCorpFromServerAnswer(const QString &answer)
{
    TWXCORPData &c = CurrentCorp();
    // For a setting numbered n, this returns the text between "<n>" and "</n>" in the answer.
    auto section = [&](int nm) {
        const QString n = QString::number(nm);
        return Between(answer, QLatin1Char('<') + n + QLatin1Char('>'),
                       QStringLiteral("</") + n + QLatin1Char('>'));
    };
    c.CorpId = section(SettingNo::CorpId);
    c.CorpSecret = section(SettingNo::Secret);
    c.AccessToken = section(SettingNo::AccessToken);
    c.AgentId = section(SettingNo::AgentId);
    c.ExpiresIn = section(SettingNo::TokenLifetime);
    if (c.ExpiresIn.isEmpty())
        c.ExpiresIn = QStringLiteral("7200");
    c.TokenTime = section(SettingNo::TokenTime);
}

void ClearCorpOnDisconnect()
{
    TWXCORPData &c = CurrentCorp();
    c.CorpId.clear();
    c.CorpSecret.clear();
    c.AccessToken.clear();
    c.AgentId.clear();
    c.TokenTime.clear();
    // The lifetime goes back to its default instead of being emptied, while ApiBase and
    // CustomerContact stay as they were.
    c.ExpiresIn = QStringLiteral("7200");
}

void LocalCorpSettings::store(int nm, const QString &value)
{
    QSqlQuery query(TADOMain::connection());
    SetParameter(query, nm, value);
}
