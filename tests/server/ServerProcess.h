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
    void stop();

    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    bool waitForExit(int ms) { return m_process.waitForFinished(ms); }
    QString folder() const { return m_dir.path(); }
    QString output() const { return m_output; }
    QString database() const { return m_database; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    QString m_output;
    QString m_database;
};
