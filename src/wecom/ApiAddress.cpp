/*
 * Resolves the WeCom API address, the picture-host address and the extra CA file. Each comes from
 * an environment variable first and the stored setting second, trimmed, with trailing slashes
 * dropped so callers can append paths.
 */
#include "wecom/ApiAddress.h"

#include "data/Settings.h"

#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>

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

bool ApplyApiCaFile(QSqlQuery &query)
{
    // Files already added are remembered for the life of the process, so a repeat call returns
    // true without reading the file again.
    static QSet<QString> applied;
    QString file = qEnvironmentVariable("CORVANE_API_CA_FILE").trimmed();
    if (file.isEmpty())
        file = GetParameter(query, SettingNo::ApiCaFile).trimmed();
    // Naming no file at all counts as success.
    if (file.isEmpty() || applied.contains(file))
        return true;
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(file, QSsl::Pem);
    if (certificates.isEmpty()) {
        qWarning("no CA certificate could be read from %s", qPrintable(file));
        return false;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(config);
    applied.insert(file);
    return true;
}
