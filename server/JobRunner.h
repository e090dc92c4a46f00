#pragma once

#include "PgConnection.h"
#include "ServerClock.h"
#include "ServerConfig.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

class QTimer;

// Runs the jobs of jobschedule on the server's clock, on a thread of its own with a database
// connection of its own. The table is read again on every tick, so a changed schedule takes effect
// without a restart. A job is planned from the moment it is seen (runs missed while the server was
// down are skipped), runs only while it holds its advisory lock and its row is idle (never twice at
// once, even with a second server on the database), and every run writes status, result, lasttime
// and a job log row.
class JobRunner : public QObject
{
    Q_OBJECT
public:
    explicit JobRunner(const ServerConfig &config, QObject *parent = nullptr);

public slots:
    // On the runner's thread: connects, resets runs a crash left "running", starts ticking.
    void begin();

private:
    struct Plan
    {
        QString document;
        QDateTime next; // invalid: not planned
        QString shown; // the nexttime last written to the row
    };
    void tick();
    // Runs the job when it is idle and live (and enabled, unless asked to run now).
    void runJob(qint64 id, int datatag, const QString &name, const QDateTime &now, bool onRequest);
    void showNext(qint64 id, Plan &plan);
    bool perform(qint64 id, int datatag, const QString &name, const QDateTime &now, QString *result);

    ServerConfig m_config;
    ServerClock m_clock;
    PgConnection m_db;
    QTimer *m_timer = nullptr;
    QHash<qint64, Plan> m_plans;
};
