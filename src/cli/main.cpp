// corvane-cli: Corvane's command-line companion, for automation and scripts.
#include "cli/CliRun.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-cli"));
    return RunCli(app.arguments().mid(1));
}
