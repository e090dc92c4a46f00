#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QSqlDatabase>

#include <functional>

// The corporate server's records of delivered messages. A send is done when WeCom took it; its
// record is queued in the local database in the same transaction as the outcome and written to
// the server off the UI thread, now or, when the link does not answer, on a later flush (the
// next run, or the next start).
class ServerRecordQueue : public QObject
{
    Q_OBJECT
public:
    using Writer = std::function<void(const QString &statement)>; // throws when the server refuses

    explicit ServerRecordQueue(const QSqlDatabase &db, QObject *parent = nullptr);
    ~ServerRecordQueue() override;

    void setWriter(Writer writer) { m_writer = std::move(writer); }
    // Starts writing what is queued, unless a flush is already on its way.
    void flush();
    bool busy() const { return m_watcher.isRunning(); }
    int queued() const;

signals:
    // A flush ended: how many records the server took and how many are still queued.
    void flushed(int written, int left, const QString &error);

private:
    struct Result
    {
        QList<int> written;
        QString error;
    };
    void done();

    QSqlDatabase m_db;
    Writer m_writer;
    QFutureWatcher<Result> m_watcher;
};
