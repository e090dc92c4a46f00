#include "data/Settings.h"

#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kSelect = QStringLiteral("select * from _parameter where NM=");
}

QString GetParameter(QSqlQuery &query, int nm)
{
    query.setForwardOnly(true);
    ExecSql(query, kSelect + QString::number(nm));
    QString value;
    if (query.next())
        value = query.value(QStringLiteral("ParaValue")).toString();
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
    if (ParameterExists(query, nm))
        ExecSql(query, QStringLiteral("Update _parameter set ParaValue=? where NM=?"), {value, nm});
    else
        ExecSql(query, QStringLiteral("Insert Into _parameter(ParaValue,NM) values(?,?)"), {value, nm});
    query.finish();
    return true;
}

int GetIntParameter(QSqlQuery &query, int nm, int defaultValue, int minValue, int maxValue)
{
    bool ok = false;
    const int v = GetParameter(query, nm).trimmed().toInt(&ok);
    if (!ok)
        return defaultValue;
    return qBound(minValue, v, maxValue);
}

bool GetFlagParameter(QSqlQuery &query, int nm)
{
    return GetParameter(query, nm) == QLatin1String("1");
}

OperatingMode GetOperatingMode(QSqlQuery &query)
{
    const QString v = GetParameter(query, SettingNo::OperatingMode).trimmed();
    if (v == QLatin1String("0"))
        return OperatingMode::PersonalWeChat;
    if (v == QLatin1String("2"))
        return OperatingMode::CorporateServer;
    return OperatingMode::WeCom;
}
