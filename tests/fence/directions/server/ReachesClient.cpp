// The server sees the link codec and the job schedule only: the direction check must refuse this.
#include "data/SqlHelpers.h"
