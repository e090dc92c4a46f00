// A contacts window using the message commands: the direction check must refuse it.
#include "messaging/RecipientCommands.h"
