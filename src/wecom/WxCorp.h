#pragma once

#include <QString>
#include <QStringList>

class QSqlQuery;

// The current WeCom application (and, in the contact tree, a node's fields). One global instance,
// touched on the UI thread only.
struct TWXCORPData
{
    QString TokenResponse;
    QStringList ApiBaseList;
    QString ApiBase;
    QString CorpId;
    QString CorpSecret;
    QString AccessToken;
    QString AgentId;
    int CustomerContact = 0;
    QString ExpiresIn = QStringLiteral("7200");
    QString TokenTime;
    bool ServerMode = false;
};

TWXCORPData &CurrentCorp();

// Reads 81, 82, 83, 84, 90, 91 and 93 from the local settings.
void LoadCorpLocal(QSqlQuery &query);
// Takes the six values from the server's answer to the settings request for "81,82,83,84,90,91".
void LoadCorpFromServerAnswer(const QString &answer);
// What is left when the server connection closes.
void ClearCorpOnDisconnect();

// Where the application's settings go: the local store, or the server's in server mode
// (ServerCorpSettings, beside the other link helpers in console/).
class CorpSettingsSide
{
public:
    virtual ~CorpSettingsSide() = default;
    virtual void store(int nm, const QString &value) = 0;
    virtual bool isServer() const = 0;
};

class LocalCorpSettings : public CorpSettingsSide
{
public:
    void store(int nm, const QString &value) override;
    bool isServer() const override { return false; }
};
