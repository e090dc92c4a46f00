#include "messaging/ServerRecordQueue.h"

#include "data/SqlHelpers.h"
#include "link/TextError.h"

#include <QLoggingCategory>
#include <QSqlQuery>
#include <QtConcurrent>

Q_LOGGING_CATEGORY(lcServerRecords, "corvane.send")

ServerRecordQueue::ServerRecordQueue(const QSqlDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    connect(&m_watcher, &QFutureWatcher<Result>::finished, this, [this] { done(); });
}

ServerRecordQueue::~ServerRecordQueue()
{
    // What the worker wrote is deleted on the next flush; a record is never written twice because
    // the worker only ever reads its own copy of the rows.
    m_watcher.waitForFinished();
}

int ServerRecordQueue::queued() const
{
    return QueryScalar(m_db, QStringLiteral("select count(*) from ServerRecordQueue")).toInt();
}

void ServerRecordQueue::flush()
{
    if (busy() || !m_writer)
        return;
    QList<QPair<int, QString>> rows;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    ExecSql(q, QStringLiteral("select Uniqid, Statement from ServerRecordQueue order by Uniqid limit 500"));
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    if (rows.isEmpty())
        return;
    const Writer writer = m_writer;
    m_watcher.setFuture(QtConcurrent::run([rows, writer]() {
        Result r;
        for (const auto &[id, statement] : rows) {
            try {
                writer(statement);
            } catch (const TextError &e) {
                r.error = e.text();
            } catch (const std::exception &e) {
                r.error = QString::fromLocal8Bit(e.what());
            }
            if (!r.error.isEmpty())
                break; // in order: the rest waits for the link to answer again
            r.written << id;
        }
        return r;
    }));
}

void ServerRecordQueue::done()
{
    const Result r = m_watcher.result();
    QStringList ids;
    for (const int id : r.written)
        ids << QString::number(id);
    int left = 0;
    try {
        if (!ids.isEmpty())
            ExecSql(m_db,
                    QStringLiteral("delete from ServerRecordQueue where Uniqid in (%1)")
                        .arg(ids.join(QLatin1Char(','))));
        left = queued();
    } catch (const TextError &e) {
        // The rows stay queued: written again later, which the server's records tolerate better
        // than a lost one.
        qCWarning(lcServerRecords).noquote() << e.text();
        emit flushed(int(r.written.size()), -1, e.text());
        return;
    }
    if (!r.error.isEmpty())
        qCWarning(lcServerRecords).noquote()
            << QStringLiteral("服务器记录写入失败,%1 条记录留在本地队列,下次发送或启动时重新写入: %2")
                   .arg(left)
                   .arg(r.error);
    emit flushed(int(r.written.size()), left, r.error);
    if (r.error.isEmpty() && left > 0)
        flush();
}
