// corvane-cli: Corvane's command-line companion, for automation and scripts.
#include "app/Language.h"
#include "cli/CliRun.h"
#include "data/AppPaths.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
QtMessageHandler g_previous = nullptr;

// Without a desktop session the offscreen platform notes that it has no runtime folder and uses
// its own; that note is no business of a script reading our output.
void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_previous)
        g_previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
} // namespace

int main(int argc, char *argv[])
{
    // A send renders pictures (a text turned into a picture), which needs fonts and so a
    // QGuiApplication; the offscreen platform needs no display. Other commands need neither.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && (std::strcmp(argv[1], "send") == 0 || std::strcmp(argv[1], "wechat") == 0)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        g_previous = qInstallMessageHandler(QuietHandler);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("corvane-cli"));
    // Messages of the program's core (refusals, API errors, the workbook reader) follow the
    // window's language; the command line's own texts, and what scripts read, stay as they are.
    Language::install(Language::chosen(AppPaths::resolve()));
    return RunCli(app->arguments().mid(1));
}
