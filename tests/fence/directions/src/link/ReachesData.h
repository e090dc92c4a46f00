// The link codec stands alone: the direction check must refuse this.
#include "data/Settings.h"
