#pragma once

#include "console/ServerInstallation.h"
#include "console/ServiceControl.h"

#include <QList>
#include <QObject>

class Prompt;

// What the server's service manager does on a click: the list of units with their states, which
// commands a state allows, and installing, starting, stopping and restarting with the messages
// that go with them. The window only shows this.
class TolvConfigLogic : public QObject
{
    Q_OBJECT
public:
    struct Row
    {
        QString caption;
        QString unit;
        QString runs; // what the unit runs, for the list's third column
        ServiceControl::State state = ServiceControl::State::Stopped;
        bool failing = false; // failed, or systemd keeps restarting it
        QString log; // its last log lines while failing
    };
    struct Commands
    {
        bool install = false;
        bool start = false;
        bool stop = false;
        bool restart = false;
    };

    TolvConfigLogic(ServiceControl &control, const ServerInstallation &installation, Prompt &prompt,
                    QObject *parent = nullptr);

    const QList<Row> &rows() const { return m_rows; }
    const ServerInstallation &installation() const { return m_installation; }
    ServiceControl &control() { return m_control; }
    void refresh();
    // Refreshes the states first; row -1 (no selection) allows nothing.
    Commands commandsFor(int row);
    static Commands commandsForState(ServiceControl::State state);
    // A failing unit may also be stopped: that ends systemd's restarting it.
    static Commands commandsForRow(const Row &row);
    // The state column's text: "启动失败" while failing.
    static QString stateText(const Row &row);
    // Why the unit is failing, with its last log lines; empty while it is not.
    static QString failureText(const Row &row);

    // Why the log folder cannot be opened (missing, or readable by the service's user only), with the
    // journal's last lines when they can be read; empty when it can be opened.
    QString logFolderProblem();

    void install(int row);
    void start(int row);
    void stop(int row);
    void restart(int row);

signals:
    void statusChanged(const QString &text);
    void statesChanged();

private:
    bool valid(int row) const { return row >= 0 && row < m_rows.size(); }
    bool startRow(int row);
    bool stopRow(int row);

    ServiceControl &m_control;
    ServerInstallation m_installation;
    Prompt &m_prompt;
    QList<Row> m_rows;
};
