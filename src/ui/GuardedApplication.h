#pragma once

#include <QApplication>

// The last line of defence: an error that a window's handler let through is shown like any other
// failed action instead of ending the program. Handlers still guard themselves (Guarded,
// RunGuarded), so the state they keep stays as it was before the failing statement.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
