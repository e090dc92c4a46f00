#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a fixture script with Debian's python3 (where openpyxl and xlwt are installed) and the
// folder as its argument; "" on success, else what it printed.
inline QString RunPythonFixture(const QString &script, const QString &folder)
{
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
        ? QStringLiteral("/usr/bin/python3")
        : QStringLiteral("python3");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(python, {script, folder});
    if (!p.waitForFinished(120000))
        return QStringLiteral("the fixture script did not finish: ") + p.errorString();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromUtf8(p.readAll());
    return {};
}
