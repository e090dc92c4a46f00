#pragma once

#include "WeComSim.h"
#include "wecom/TokenService.h"
#include "wecom/WxCorp.h"

// Makes the fake's corporation and application the current one, with no token held yet.
inline void UseSimCorp(const WeComSim &sim)
{
    CurrentCorp() = TWXCORPData();
    CurrentCorp().ApiBase = sim.baseUrl();
    CurrentCorp().CorpId = sim.options().corpId;
    CurrentCorp().CorpSecret = sim.options().secret;
    CurrentCorp().AgentId = QString::number(sim.options().agentId);
    TokenService::instance().setSettingsSide(std::make_shared<LocalCorpSettings>());
    TokenService::instance().adoptCurrent();
}
