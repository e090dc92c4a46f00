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
    QString serviceUser; // the packaged service's own user; empty: the one who installs the unit

    // The one unit: the server runs the token refresh, the directory sync and the custom jobs itself.
    static QString unitName() { return QStringLiteral("tolvserver.service"); }
    static QString caption();
    static QString description();
    ServiceControl::Unit unit() const;
    bool programExists() const;

    // The server beside the desktop program (an unpacked folder), in its build tree (../server/
    // from it), else the packaged one when installed, else the program folder's (missing) one.
    static ServerInstallation find(const QString &programFolder);
    // find() for the running desktop program.
    static ServerInstallation forThisProgram();
    static ServerInstallation inFolder(const QString &applicationFolder);
    static ServerInstallation packagedLayout();
};
