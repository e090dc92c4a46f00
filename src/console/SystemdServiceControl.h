#pragma once

#include "console/ServiceControl.h"

#include <QStringList>

// ServiceControl over systemd through the systemctl command. Reading a state needs no privilege;
// starting, stopping and installing are asked of polkit by systemctl itself (the desktop's
// authentication agent shows the password prompt), and protected files are read and written
// through pkexec. Nothing here runs the window as root.
class SystemdServiceControl : public ServiceControl
{
    Q_DECLARE_TR_FUNCTIONS(SystemdServiceControl)

public:
    State state(const QString &unit) override;
    bool install(const Unit &unit, QString *error) override;
    bool start(const QString &unit, QString *error) override;
    bool stop(const QString &unit, QString *error) override;
    bool readFile(const QString &path, QByteArray *contents, QString *error) override;
    bool writeFile(const QString &path, const QByteArray &contents, QString *error) override;
    bool failing(const QString &unit) override;
    QString recentLog(const QString &unit) override;

    // The state of "systemctl show -p LoadState -p ActiveState" output.
    static State stateOf(const QString &showOutput);
    // Of "systemctl show -p ActiveState -p SubState -p Result": the last run ended badly, or
    // systemd waits to restart it.
    static bool failingOf(const QString &showOutput);
    // The unit file installed for a server program outside the package: it runs as the user who
    // installs it, with the package unit's hardening, and may write only its own folder.
    static QString unitText(const Unit &unit, const QString &user);

private:
    struct Result
    {
        bool started = false;
        int exitCode = -1;
        QByteArray out;
        QString err;
    };
    static Result run(const QString &program, const QStringList &arguments, const QByteArray &input = {},
                      int timeoutMs = 120000);
    static bool systemctl(const QStringList &arguments, QString *error);
};
