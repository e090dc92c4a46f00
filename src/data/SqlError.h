#pragma once

#include "link/TextError.h"

// A database error carried up to the caller's handler, which decides what the user sees.
class SqlError : public TextError
{
public:
    using TextError::TextError;
};
