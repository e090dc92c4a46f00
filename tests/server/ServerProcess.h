#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A TolvServer started on the throwaway PostgreSQL, in a folder of its own, with a fresh database.
class ServerProcess
{
public:
    ~ServerProcess();
    // extraConfig: further "Key=Value" lines of the ServerConfig section.
    bool start(const QString &pgConnInfo, const QString &adminPassword, const QStringList &extraConfig = {});
    // A second server on the database of a started one (its own folder and port, the same console
    // role), as a corporation runs two for when one machine is down.
    bool startBeside(const ServerProcess &first, const QStringList &extraConfig = {});
    void stop();
    // Starts the stopped server again, on the same folder, database and port.
    bool restart();
    // Runs SQL on the server's database as the throwaway cluster's own role, as an administrator
    // would by hand: the first value of the result, "" when there is none; error set on a failure.
    QString sql(const QString &statement, QString *error = nullptr) const;

    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    bool waitForExit(int ms) { return m_process.waitForFinished(ms); }
    QString folder() const { return m_dir.path(); }
    QString output() const { return m_output; }
    // Reads what the server printed until the text appears or ms pass; whether it appeared.
    bool waitForOutput(const QString &text, int ms);
    QString database() const { return m_database; }

private:
    bool launch();
    bool configure(const QString &adminPassword, const QStringList &extraConfig);
    QTemporaryDir m_dir;
    QString m_pgConnInfo;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_output;
    QString m_database;
};
