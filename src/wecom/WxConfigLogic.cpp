/*
 * Runs the corp settings form. It checks the typed corp id and secret, fetches an access token and
 * the application list, and writes the results both into the shared current-corp record and
 * through the settings side. It also picks an application from the stored rows. fetch ends by
 * giving the settings side to TokenService and then telling it whether to adopt the current token.
 */
#include "wecom/WxConfigLogic.h"

#include "data/Clock.h"
#include "data/Settings.h"
#include "data/TextHelpers.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"
#include "wecom/WxErrorText.h"
#include "wecom/WxToken.h"

#include <algorithm>
#include <optional>

WxConfigLogic::WxConfigLogic()
    : WxConfigLogic(std::make_shared<LocalCorpSettings>(), std::make_unique<LocalAgentList>())
{
}

WxConfigLogic::WxConfigLogic(std::shared_ptr<CorpSettingsSide> side, std::unique_ptr<AgentListStore> agents)
    : m_serverMode(side->isServer())
    , m_side(std::move(side))
    , m_agents(std::move(agents))
{
}

WxConfigLogic::~WxConfigLogic() = default;

// The first failing check wins: an empty corp id, then an all-digit corp id, then an empty secret.
// field may be null. When it is not null it is always set, to None when the input passes, and the
// text is then empty.
QString WxConfigLogic::checkInput(const QString &corpId, const QString &secret, Field *field)
{
    Field f = Field::None;
    QString text;
    if (corpId.isEmpty()) {
        f = Field::CorpId;
        text = tr("请填写企业ID(CorpID).");
    } else if (IsNumeric(corpId)) {
        f = Field::CorpId;
        text = tr("请填写正确的企业ID(CorpID)(注意不是AgentId).");
    } else if (secret.isEmpty()) {
        f = Field::Secret;
        text = tr("请填写管理组凭证密钥(Secret).");
    }
    if (field)
        *field = f;
    return text;
}

QString WxConfigLogic::statusText()
{
    const TWXCORPData &c = CurrentCorp();
    // Both the token time and the token must be present; otherwise the status reads as ready.
    if (c.TokenTime.isEmpty() || c.AccessToken.isEmpty())
        return tr(" 就绪");
    return tr(" 凭证获取时间:") + c.TokenTime + tr("    凭证有效时间(秒):") + c.ExpiresIn;
}

WxConfigLogic::FetchResult WxConfigLogic::fetch(const QString &corpId, const QString &secret,
                                                const QString &agentIdText, Policy policy)
{
    FetchResult r;
    // c refers to the shared current-corp record, so every write below is seen by all its readers.
    TWXCORPData &c = CurrentCorp();
    // A strict fetch asks first and decides the application before anything stored changes.
    std::optional<QString> tokenResponse;
    std::optional<AgentListAnswer> agentsAnswer;
    // A strict fetch returns early with nothing stored. This happens when the id is empty and more
    // than one row matches this corp and secret (Ambiguous), or when the given id is not among
    // them (Unknown).
    if (policy == Policy::Strict) {
        tokenResponse = wxapi_gettoken(c.ApiBase, corpId, secret);
        const QString token = wxapi_access_token(*tokenResponse);
        if (!token.isEmpty()) {
            agentsAnswer = wxapi_agent_list(c.ApiBase, corpId, secret, token, agentIdText, *m_agents);
            if (agentsAnswer->ok && !agentsAnswer->chosen.isEmpty()) {
                r.agents = agentsOf(corpId, secret);
                const bool listed = std::any_of(r.agents.cbegin(), r.agents.cend(),
                                                [&](const AgentRow &a) { return a.agentId == agentIdText; });
                if (agentIdText.isEmpty() && r.agents.size() > 1)
                    r.choice = FetchResult::Choice::Ambiguous;
                else if (!agentIdText.isEmpty() && !listed)
                    r.choice = FetchResult::Choice::Unknown;
                if (r.choice != FetchResult::Choice::Settled)
                    return r;
            }
        }
    }
    // The application id is stored whatever happens below, an error thrown half way included.
    struct StoreAgent
    {
        WxConfigLogic *self;
        FetchResult &r;
        bool done = false;
        // When an exception leaves fetch, this stores r.agentId as it stands, which is empty
        // unless the application list had already answered.
        ~StoreAgent()
        {
            // done is set only after the normal path has stored the id itself, so the id is never
            // stored twice.
            if (done)
                return;
            CurrentCorp().AgentId = r.agentId;
            try {
                self->m_side->store(SettingNo::AgentId, r.agentId);
            } catch (...) {
                // the error already on its way is the one the user sees
            }
        }
    } storeAgent {this, r};
    const QString previous = c.AccessToken;
    c.CorpId = corpId;
    c.CorpSecret = secret;
    // The old token is cleared in memory and in settings before asking, so a failed fetch leaves
    // no stale token.
    c.AccessToken.clear();
    m_side->store(SettingNo::CorpId, corpId);
    m_side->store(SettingNo::Secret, secret);
    m_side->store(SettingNo::AccessToken, QString());

    // A strict fetch reuses its earlier answer instead of making a second token request.
    c.TokenResponse = tokenResponse ? *tokenResponse : wxapi_gettoken(c.ApiBase, c.CorpId, c.CorpSecret);
    const QString token = wxapi_access_token(c.TokenResponse);
    if (token.isEmpty()) {
        r.messages << Message {Message::Warning,
                               tr("企业微信授权获取失败.\r\n") + wxapi_errtext(c.TokenResponse)};
        r.status = tr(" 获取失败");
    } else {
        r.tokenOk = true;
        // The same token fetched again keeps its first fetch time.
        if (token != previous || c.TokenTime.isEmpty())
            c.TokenTime = Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        c.AccessToken = token;
        c.ExpiresIn = wxapi_expires_in(c.TokenResponse);
        const AgentListAnswer agents = agentsAnswer
            ? *agentsAnswer
            : wxapi_agent_list(c.ApiBase, corpId, secret, token, agentIdText, *m_agents);
        if (!agents.ok) {
            // The refusal is shown as the window has always shown it.
            r.messages << Message {
                Message::Warning,
                tr("企业授权配置正确。但企业微信启用安全限制 ，需配置可信IP。请至企业微信后台配置。\r\n")
                    + WithoutEnvelopeTags(agents.error)};
        } else if (!agents.chosen.isEmpty()) {
            r.agentsOk = true;
            // chosen is an id and a name joined by a comma. For "1000002,Ops,Team" the id is
            // "1000002" and the name is "Ops,Team".
            r.agentId = agents.chosen.section(QLatin1Char(','), 0, 0);
            r.agentName = agents.chosen.section(QLatin1Char(','), 1);
            r.agents = agentsOf(corpId, secret);
        }
        // This message is added even after a refused application list.
        r.messages << Message {Message::Information, tr("成功获取[企业微信]凭证授权，请确认")};
        m_side->store(SettingNo::AccessToken, token);
        m_side->store(SettingNo::TokenLifetime, c.ExpiresIn);
        m_side->store(SettingNo::TokenTime, c.TokenTime);
        r.token = token;
        r.status = statusText();
    }
    // Both paths store the id, which is empty when no token came or nothing was chosen.
    c.AgentId = r.agentId;
    m_side->store(SettingNo::AgentId, r.agentId);
    storeAgent.done = true;
    TokenService::instance().setSettingsSide(m_side);
    TokenService::instance().adoptCurrent(r.tokenOk);
    return r;
}

QList<AgentRow> WxConfigLogic::rows()
{
    return m_agents->rows();
}

QList<AgentRow> WxConfigLogic::agentsOf(const QString &corpId, const QString &secret)
{
    QList<AgentRow> out;
    // Rows must match both the corp id and the secret, so a changed secret hides the earlier rows.
    for (const AgentRow &a : m_agents->rows())
        if (a.corpId == corpId && a.corpSecret == secret)
            out << a;
    return out;
}

bool WxConfigLogic::chooseAgent(const QString &agentId)
{
    TWXCORPData &c = CurrentCorp();
    const QList<AgentRow> agents = agentsOf(c.CorpId, c.CorpSecret);
    // An id outside the current corp's rows is refused and nothing is stored.
    if (std::none_of(agents.cbegin(), agents.cend(), [&](const AgentRow &a) { return a.agentId == agentId; }))
        return false;
    m_side->store(SettingNo::AgentId, agentId);
    c.AgentId = agentId;
    return true;
}

void WxConfigLogic::deleteRow(qint64 uniqid)
{
    m_agents->deleteRow(uniqid);
}
