#pragma once

// The masking is shared with TolvServer through the link library.
#include "link/SecretMask.h"
