// corvane-cli: Corvane's command-line companion, for automation and scripts.
#include "cli/CliRun.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Sends render pictures (a text turned into a picture), which needs fonts and so a
    // QGuiApplication; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-cli"));
    return RunCli(app.arguments().mid(1));
}
