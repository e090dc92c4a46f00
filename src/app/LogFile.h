#pragma once

#include <QDate>
#include <QString>

// Sends the program's log messages to a dated file in the Log folder as well as to the console.
// Secrets are masked in every line whatever the caller passed, and a new file starts when the
// date changes while the program runs.
void InstallLogFile(const QString &logFolder);
void RemoveLogFile();

// The file of a day: Log/Corvane-yyyyMMdd.log.
QString LogFileName(const QString &logFolder, const QDate &day);
// One line as the file gets it: time, category, the message with its secrets masked.
QString LogLine(const QDateTime &when, const char *category, const QString &message);
