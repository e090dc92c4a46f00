#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// What the server's service manager needs from the system's service manager: the state of a unit,
// installing, starting and stopping it, and reading and writing the files only an administrator
// may touch. The desktop program never runs as root; an implementation asks for the privilege of
// each call (systemd through polkit), a fake answers in tests.
class ServiceControl
{
    Q_DECLARE_TR_FUNCTIONS(ServiceControl)
public:
    enum class State {
        Unreachable, // the service manager cannot be asked
        NotInstalled,
        Stopped,
        StartPending,
        StopPending,
        Running,
        Reloading,
        Unknown,
    };

    // A unit to install: what it runs and with which configuration.
    struct Unit
    {
        QString name; // "tolvserver.service"
        QString description;
        QString program;
        QString configFile;
    };

    virtual ~ServiceControl() = default;
    virtual State state(const QString &unit) = 0;
    virtual bool install(const Unit &unit, QString *error) = 0;
    // Both wait until the unit has left its pending state.
    virtual bool start(const QString &unit, QString *error) = 0;
    virtual bool stop(const QString &unit, QString *error) = 0;
    // Files like the server's Config.ini (0600, owned by the service's user).
    virtual bool readFile(const QString &path, QByteArray *contents, QString *error) = 0;
    virtual bool writeFile(const QString &path, const QByteArray &contents, QString *error) = 0;
    // Whether the unit failed or is being restarted after a failure (its state may still read
    // stopped or starting), and its last log lines to say why.
    virtual bool failing(const QString & /*unit*/) { return false; }
    virtual QString recentLog(const QString & /*unit*/) { return QString(); }

    static QString stateText(State state);
};
