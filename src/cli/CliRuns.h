#pragma once

#include <QStringList>

// corvane-cli runs list|show: the send runs and a run's receipt.
int RunsCommand(const QStringList &args);
// corvane-cli recall --run N [--dry-run] | --history-id N...: recalls delivered WeCom messages.
int RecallCommand(const QStringList &args);
