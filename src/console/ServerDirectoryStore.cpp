#include "console/ServerDirectoryStore.h"

#include "console/RemoteHelpers.h"

void ServerDirectoryStore::exec(const QString &sql)
{
    // Each call opens its own connection, so pool threads may run several at once.
    remote_exec(sql);
}
