#pragma once

#include <QStringList>

// corvane-cli custom: one recipient per workbook row, every column a keyword of the message.
int CustomCommand(const QStringList &args);
// corvane-cli attach: each recipient the files whose names match theirs.
int AttachCommand(const QStringList &args);
