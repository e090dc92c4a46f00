#pragma once

#include <QDate>
#include <QString>

// The program's identity: its name and the version the build stamps in.
namespace AppInfo {
QString applicationName();
// Four numbers joined by "." (the project version of the build).
QString version();
// Name + " " + the version's major and minor number ("Corvane 1.0"), as the main window shows it.
QString caption(const QString &version);
// The suffix of the caption while connected to the corporate server; none is configured.
QString serverModeCaption(const QString &version);
QString versionStatusText(const QString &version);
QDate buildDate();
} // namespace AppInfo
