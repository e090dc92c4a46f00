/*
 * Routes every event delivery through RunGuarded. handled starts false, so a delivery that does
 * not complete reports the event as unhandled.
 */
#include "ui/GuardedApplication.h"

#include "data/ActionGuard.h"

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
