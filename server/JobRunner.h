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
// down are skipped). With several servers on one database each due time runs once: a run claims
// its due time in the row (dueclaimed only grows), and a run holds the job's session advisory
// lock from before it sets "running" until after it clears it. A row left "running" whose lock
// nobody holds lost its runner (a crash, a connection ended); any runner resets it and logs how
// it ended. Every run writes status, result, lasttime and a job log row.
class JobRunner : public QObject
{
    Q_OBJECT
public:
    explicit JobRunner(const ServerConfig &config, QObject *parent = nullptr);

public slots:
    // On the runner's thread: connects and starts ticking.
    void begin();

private:
    struct Plan
    {
        QString document;
        QDateTime next; // invalid: not planned
        QString shown; // the nexttime last written to the row
        QString problem; // why the document cannot run, "" when it can
    };
    // A run whose end could not be written (the connection ended): written after a reconnect.
    struct Unrecorded
    {
        QString token;
        QString name;
        QString text;
        bool ok = false;
    };
    bool connectDatabase();
    void tick();
    void recordUnrecorded();
    void recoverAbandoned();
    void enableConfigured();
    void markInvalid(qint64 id, const QString &name, const QString &problem);
    // Runs the job when it is idle and live: on request (due empty) when runnow is still asked,
    // else when enabled and the due time is still unclaimed. False when the due time should be
    // tried again (the database did not answer, or the lock was held only for a look).
    bool runJob(qint64 id, int datatag, const QString &name, const QDateTime &now, const QString &due);
    void showNext(qint64 id, Plan &plan);
    bool perform(qint64 id, int datatag, const QString &name, const QDateTime &now, QString *result);

    ServerConfig m_config;
    ServerClock m_clock;
    PgConnection m_db;
    QTimer *m_timer = nullptr;
    QHash<qint64, Plan> m_plans;
    QHash<qint64, Unrecorded> m_unrecorded;
    QString m_server; // this runner's mark, start of every run token
    quint64 m_runs = 0;
    bool m_ticking = false;
};
