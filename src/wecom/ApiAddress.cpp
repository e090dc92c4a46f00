#include "wecom/ApiAddress.h"

#include "data/Settings.h"

namespace {
QString WithoutSlash(QString s)
{
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}
} // namespace

QString WeComApiBase(QSqlQuery &query)
{
    const QString env = qEnvironmentVariable("CORVANE_WECOM_API").trimmed();
    if (!env.isEmpty())
        return WithoutSlash(env);
    const QString stored = GetParameter(query, SettingNo::WeComApiBase).trimmed();
    return stored.isEmpty() ? QStringLiteral("https://qyapi.weixin.qq.com") : WithoutSlash(stored);
}

QString PictureHostBase(QSqlQuery &query)
{
    const QString env = qEnvironmentVariable("CORVANE_PICTURE_HOST").trimmed();
    if (!env.isEmpty())
        return WithoutSlash(env);
    return WithoutSlash(GetParameter(query, SettingNo::PictureHostAddress).trimmed());
}
