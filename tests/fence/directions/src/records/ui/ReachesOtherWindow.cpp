// A records window opening a messaging window itself: the direction check must refuse it.
#include "messaging/ui/TfrmSendSMS.h"
