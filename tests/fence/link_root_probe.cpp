// Built with the link codec and the job schedule only, as TolvServer is: the link headers are
// found, a client header must not be.
#include "data/Clock.h"
#include "link/TextError.h"
#include "schedule/JobSchedule.h"
