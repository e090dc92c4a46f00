#pragma once

#include "link/TextError.h"

// A failure of a request to the corporate server: the server's message, a framing error or the
// socket's error text. Callers show text().
class RemoteError : public TextError
{
public:
    using TextError::TextError;
};
