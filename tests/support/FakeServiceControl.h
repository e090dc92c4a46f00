/*
 * Stands in for ServiceControl in tests: one state answers for every unit, and each install, start
 * and stop is logged in calls as the verb and its argument. A flag per operation decides success.
 * A successful call moves current to Stopped (install, stop) or Running (start), while a failing
 * one leaves current alone and hands back failure as the error. Files are read and written on
 * disk.
 */
#pragma once

#include "console/ServiceControl.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

// A service manager that keeps one state and records what it was asked. Files are real files: the
// tests read what the configuration dialog wrote.
class FakeServiceControl : public ServiceControl
{
public:
    State current = State::Stopped;
    bool installWorks = true;
    bool startWorks = true;
    bool stopWorks = true;
    QString failure = QStringLiteral("Job for tolvserver.service failed.");
    // A start of "a.service" is logged as "start a.service".
    QStringList calls;
    bool failingNow = false;
    QString log;

    // The unit name is ignored.
    State state(const QString &) override { return current; }
    bool failing(const QString &) override { return failingNow; }
    QString recentLog(const QString &) override { return log; }
    bool install(const Unit &unit, QString *error) override
    {
        calls << QStringLiteral("install ") + unit.program;
        return answer(installWorks, State::Stopped, error);
    }
    bool start(const QString &unit, QString *error) override
    {
        calls << QStringLiteral("start ") + unit;
        return answer(startWorks, State::Running, error);
    }
    bool stop(const QString &unit, QString *error) override
    {
        calls << QStringLiteral("stop ") + unit;
        return answer(stopWorks, State::Stopped, error);
    }
    bool readFile(const QString &path, QByteArray *contents, QString *error) override
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = f.errorString();
            return false;
        }
        *contents = f.readAll();
        return true;
    }
    bool writeFile(const QString &path, const QByteArray &contents, QString *error) override
    {
        QSaveFile f(path);
        // Commits only after every byte was written, so the file is replaced whole or not at all.
        if (f.open(QIODevice::WriteOnly) && f.write(contents) == contents.size() && f.commit())
            return true;
        *error = f.errorString();
        return false;
    }

private:
    bool answer(bool works, State after, QString *error)
    {
        if (!works) {
            *error = failure;
            return false;
        }
        current = after;
        return true;
    }
};
