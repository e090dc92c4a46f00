#pragma once

#include "wecom/DirectorySync.h"

// A server-side directory synchronisation's statements, sent through the link.
class ServerDirectoryStore : public DirectoryServerStore
{
public:
    void exec(const QString &sql) override;
};
