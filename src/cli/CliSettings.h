#pragma once

#include <QStringList>

// corvane-cli where: prints the application folder both programs use.
int RunWhere(const QStringList &args);
// corvane-cli settings get NUMBER | set NUMBER VALUE | list [--csv].
int RunSettings(const QStringList &args);
