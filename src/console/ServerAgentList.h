#pragma once

#include "wecom/AgentList.h"

// wx_agentlist on the corporate server, through the link.
class ServerAgentList : public AgentListStore
{
public:
    void deleteCorp(const QString &corpId, const QString &secret) override;
    qint64 insert(const AgentRow &row) override;
    QList<AgentRow> rows() override;
    void deleteRow(qint64 uniqid) override;
    bool isServer() const override { return true; }
};
