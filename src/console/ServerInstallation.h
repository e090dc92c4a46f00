#pragma once

#include "console/ServiceControl.h"

#include <QString>

// Where the corporate server program, its configuration and its log are on this machine: beside
// the desktop program (a build or an unpacked folder), or where the tolvserver package puts them.
struct ServerInstallation
{
    Q_DECLARE_TR_FUNCTIONS(ServerInstallation)
public:
    QString program;
    QString configFile;
    QString logFolder; // with a trailing "/"
    bool packaged = false;

    // The one unit: the server runs the token refresh, the directory sync and the custom jobs itself.
    static QString unitName() { return QStringLiteral("tolvserver.service"); }
    static QString caption();
    static QString description();
    ServiceControl::Unit unit() const;
    bool programExists() const;

    // The application folder's server when it has one, else the packaged one when installed, else
    // the application folder's (missing) program.
    static ServerInstallation find(const QString &applicationFolder);
    static ServerInstallation inFolder(const QString &applicationFolder);
    static ServerInstallation packagedLayout();
};
