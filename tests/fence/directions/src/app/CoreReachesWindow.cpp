// A core source naming a window header: the direction check must refuse it.
#include "app/ui/TfrmMain.h"
