/*
 * Sends every prompt message, one line each, to the CLI context's standard error; warnings and
 * errors are collapsed to one line and prefixed with the program name.
 */
#include "cli/CliPrompt.h"

#include "cli/CliContext.h"

#include <QTextStream>

namespace {
void ToStandardError(const QString &line)
{
    CliContext::current().err() << line << Qt::endl;
}
} // namespace

void CliPrompt::information(const QString &, const QString &text)
{
    ToStandardError(text);
}

void CliPrompt::warning(const QString &, const QString &text)
{
    ToStandardError(QStringLiteral("corvane-cli: ") + text.simplified());
}

void CliPrompt::error(const QString &, const QString &text)
{
    ToStandardError(QStringLiteral("corvane-cli: ") + text.simplified());
}
