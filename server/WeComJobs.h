#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class PgConnection;

// The standard jobs the server runs for its corporations, against the WeCom address of its
// settings: renewing each application's token before it expires, and copying the directory into
// wx_department and wx_userlist. Each answers whether it succeeded and a result text.
class WeComJobs
{
public:
    WeComJobs(PgConnection &db, const QString &apiBase, const QDateTime &now);

    bool refreshTokens(QString *result);
    bool syncDirectory(QString *result);

    // A token of the corporation valid now, renewed when it is missing or about to expire.
    QString tokenFor(const QString &corpId, QString *error);
    // Answer and error set; false on a transport failure or a non-zero errcode. unknown tells a
    // transport failure (the request may have arrived) from an answer that refused.
    bool postJson(const QString &pathAndQuery, const QJsonObject &body, QJsonObject *answer, QString *error,
                  bool *unknown);

private:
    bool renew(qint64 uniqid, const QString &corpId, const QString &secret, QString *token, QString *error);
    bool getJson(const QString &pathAndQuery, QJsonObject *answer, QString *error);
    bool exchange(const QString &pathAndQuery, const QByteArray *body, QJsonObject *answer, QString *error,
                  bool *unknown);

    PgConnection &m_db;
    QString m_apiBase;
    QDateTime m_now;
};
