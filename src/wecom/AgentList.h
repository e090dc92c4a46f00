#pragma once

#include <QList>
#include <QString>

// One row of wx_agentlist.
struct AgentRow
{
    QString corpId;
    QString agentId;
    QString name;
    QString squareLogoUrl;
    QString roundLogoUrl;
    QString corpSecret;
    QString accessToken;
    qint64 uniqid = 0;
};

// wx_agentlist on the side the caller works on: the local database, or the server's in server mode
// (ServerAgentList, beside the other link helpers in console/).
class AgentListStore
{
public:
    virtual ~AgentListStore() = default;
    // Rows of this corporation with this Secret or with none.
    virtual void deleteCorp(const QString &corpId, const QString &secret) = 0;
    // Rows affected (the server reports them; locally always 1).
    virtual qint64 insert(const AgentRow &row) = 0;
    virtual QList<AgentRow> rows() = 0; // ordered by corpid, agentid
    virtual void deleteRow(qint64 uniqid) = 0;
    virtual bool isServer() const = 0;
};

class LocalAgentList : public AgentListStore
{
public:
    void deleteCorp(const QString &corpId, const QString &secret) override;
    qint64 insert(const AgentRow &row) override;
    QList<AgentRow> rows() override;
    void deleteRow(qint64 uniqid) override;
    bool isServer() const override { return false; }
};
