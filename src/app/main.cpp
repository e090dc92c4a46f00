/*
 * Sets up the application, installs the dialog prompt and the log file, then runs the start
 * sequence and the event loop, ending with whatever code the start sequence asks for.
 */
#include "app/AppInfo.h"
#include "app/LogFile.h"
#include "app/ui/ApplicationStart.h"
#include "data/AppPaths.h"
#include "ui/GuardedApplication.h"
#include "ui/WidgetPrompt.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(AppInfo::applicationName());
    QApplication::setApplicationVersion(AppInfo::version());
    // The program ends through its close sequence, not when the last window hides (tray, splash).
    QApplication::setQuitOnLastWindowClosed(false);

    WidgetPrompt prompt;
    Prompt::setInstance(&prompt);

    const AppPaths paths = AppPaths::resolve();
    InstallLogFile(paths.logFolder());
    ApplicationStart start(paths);
    QObject::connect(&start, &ApplicationStart::terminateRequested, &app,
                     [](int code) { QCoreApplication::exit(code); });
    // When the database cannot be opened the program returns 1 before the event loop ever runs.
    if (!start.start())
        return 1;
    return app.exec();
}
