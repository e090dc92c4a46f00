#pragma once

#include "wecom/WxCorp.h"

// Reads the six values from the server's settings, through the link (each by its number, so one
// stored value alone is not mistaken for another).
void LoadCorpFromServer();

// The application's settings on the corporate server, through the link.
class ServerCorpSettings : public CorpSettingsSide
{
public:
    void store(int nm, const QString &value) override;
    bool isServer() const override { return true; }
};
