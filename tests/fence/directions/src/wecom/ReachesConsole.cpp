// The WeCom client writing through the console's link helpers: the direction check must refuse it.
#include "console/RemoteHelpers.h"
