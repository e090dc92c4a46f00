#pragma once

#include "wecom/AgentList.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <memory>

class CorpSettingsSide;

// What the configuration window does, without the window: checks, the token fetch with the
// application list, the list itself. The current application is CurrentCorp().
class WxConfigLogic
{
    Q_DECLARE_TR_FUNCTIONS(WxConfigLogic)
public:
    enum class Field { None, CorpId, Secret };
    struct Message
    {
        enum Kind { Information, Warning } kind;
        QString text;
    };
    struct FetchResult
    {
        bool tokenOk = false;
        bool agentsOk = false;
        QString token;
        QString agentId;
        QString agentName;
        QString status; // the status panel's text
        QList<Message> messages; // in the order they are shown
        QList<AgentRow> agents; // the corporation's applications, as fetched
        // Strict fetches only: Ambiguous (several applications, none named) and Unknown (the
        // named one is not in the list) stored nothing.
        enum class Choice { Settled, Ambiguous, Unknown } choice = Choice::Settled;
    };
    // Lenient takes the named application, else the last of the list; Strict stores nothing
    // unless the application is named and listed, or is the only one.
    enum class Policy { Lenient, Strict };

    // Settings and application rows in the local database.
    WxConfigLogic();
    // Settings and application rows on these sides (the server's through the link, from console/).
    WxConfigLogic(std::shared_ptr<CorpSettingsSide> side, std::unique_ptr<AgentListStore> agents);
    ~WxConfigLogic();

    // The refusal of a missing or numeric CorpID or a missing Secret; "" when both are fine.
    static QString checkInput(const QString &corpId, const QString &secret, Field *field = nullptr);
    // Stores CorpID and Secret with an empty token, fetches the token and the application list,
    // stores token, lifetime, time and AgentId on the side in use. Input is trimmed by the caller.
    FetchResult fetch(const QString &corpId, const QString &secret, const QString &agentId,
                      Policy policy = Policy::Lenient);

    QList<AgentRow> rows();
    // The applications fetched for this corporation and Secret.
    QList<AgentRow> agentsOf(const QString &corpId, const QString &secret);
    // Makes a listed application of the current corporation the one messages are sent with;
    // false (nothing stored) when it is not listed.
    bool chooseAgent(const QString &agentId);
    void deleteRow(qint64 uniqid);
    bool serverMode() const { return m_serverMode; }

    // " 凭证获取时间:…    凭证有效时间(秒):…" when a token and its time are known, else " 就绪".
    static QString statusText();

private:
    bool m_serverMode;
    std::shared_ptr<CorpSettingsSide> m_side;
    std::unique_ptr<AgentListStore> m_agents;
};
