#pragma once

#include <QString>

// Sends the program's log messages to a dated file in the Log folder as well as to the console.
void InstallLogFile(const QString &logFolder);
