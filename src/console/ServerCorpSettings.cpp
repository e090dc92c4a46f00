/*
 * Reads and writes the corporate application settings on the server through the link, each
 * addressed by its parameter number.
 */
#include "console/ServerCorpSettings.h"

#include "console/RemoteHelpers.h"

void LoadCorpFromServer()
{
    const std::optional<RemoteDataSet> ds =
        remote_query(QStringLiteral("select nm, paravalue from _parameter where nm in (81,82,83,84,90,91)"));
    QString answer;
    for (int i = 0; ds && i < ds->rowCount(); ++i) {
        const QString nm = ds->text(i, 0);
        // Each row becomes "<nm>value</nm>", e.g. nm 81 holding "abc" gives "<81>abc</81>". No
        // result gives an empty answer.
        answer += QLatin1Char('<') + nm + QLatin1Char('>') + ds->text(i, 1) + QStringLiteral("</") + nm
            + QLatin1Char('>');
    }
    LoadCorpFromServerAnswer(answer);
}

void ServerCorpSettings::store(int nm, const QString &value)
{
    remote_param_set(nm, value);
}
