#pragma once

#include <QString>

class AgentListStore;

// Blocking: the JSON answer of gettoken, or an "<error_response>" section when the transport failed.
QString wxapi_gettoken(const QString &apiBase, const QString &corpId, const QString &corpSecret);
// The access_token member; "" when the text is not JSON or has none.
QString wxapi_access_token(const QString &text);
// The expires_in member as text; "7200" when it cannot be read.
QString wxapi_expires_in(const QString &text);
// What agent/list gave: the chosen application, or why the list was refused.
struct AgentListAnswer
{
    bool ok = false;
    QString chosen; // "agentid,name"; "" when the list was empty
    QString error; // WeCom's refusal explained, when not ok
};
// Refreshes the application rows of this CorpID and Secret from agent/list. Errors of the store
// are thrown to the caller.
AgentListAnswer wxapi_agent_list(const QString &apiBase, const QString &corpId, const QString &corpSecret,
                                 const QString &accessToken, const QString &agentId, AgentListStore &store);
