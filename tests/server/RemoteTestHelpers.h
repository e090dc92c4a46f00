#pragma once

#include "console/RemoteError.h"

#include <QString>

#include <functional>

// The text of the RemoteError a call throws, "" when it throws none.
inline QString ErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const RemoteError &e) {
        return e.text();
    }
    return QString();
}
