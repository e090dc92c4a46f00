/*
 * Writes every Qt log message, masked of secrets, to one file per day, then hands the masked
 * message to whatever handler was installed before. The file, folder, current day and previous
 * handler are globals guarded by one mutex; InstallLogFile sets the folder and hooks the handler
 * once, RemoveLogFile puts the previous handler back and closes the file.
 */
#include "app/LogFile.h"

#include "data/Clock.h"
#include "data/SecretMask.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>

namespace {
QMutex g_mutex;
QFile g_file;
QString g_folder;
QDate g_day;
QtMessageHandler g_previous = nullptr;
bool g_installed = false;

// Opens the file of day, closing the previous day's; false when it cannot be opened.
bool OpenDay(const QDate &day)
{
    // Same day and already open: nothing to do, so most messages skip reopening.
    if (g_file.isOpen() && g_day == day)
        return true;
    g_file.close();
    // g_day is set even when the open below fails; the file stays closed, so each later message
    // that day retries the open.
    g_day = day;
    g_file.setFileName(LogFileName(g_folder, day));
    if (!g_file.open(QIODevice::Append | QIODevice::Text))
        return false;
    g_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void Handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The date of each message picks the file, so the first message after midnight closes
    // yesterday's file and opens today's.
    const QDateTime now = Clock::instance().now();
    const QString line = LogLine(now, context.category, message);
    {
        QMutexLocker lock(&g_mutex);
        if (OpenDay(now.date())) {
            g_file.write(line.toUtf8());
            g_file.flush();
        }
    }
    // The chained handler gets the masked message too, so the console sees no secret either.
    if (g_previous)
        g_previous(type, context, MaskSecrets(message));
}
} // namespace

QString LogFileName(const QString &logFolder, const QDate &day)
{
    return QDir(logFolder).filePath(
        QStringLiteral("Corvane-%1.log").arg(day.toString(QStringLiteral("yyyyMMdd"))));
}

QString LogLine(const QDateTime &when, const char *category, const QString &message)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz "))
        + QLatin1String(category ? category : "default") + QStringLiteral(": ") + MaskSecrets(message)
        + QLatin1Char('\n');
}

void InstallLogFile(const QString &logFolder)
{
    QDir().mkpath(logFolder);
    QMutexLocker lock(&g_mutex);
    g_folder = logFolder;
    // Closing first makes OpenDay reopen under the new folder even when the day is unchanged.
    g_file.close();
    // The handler is hooked only when a file could be opened, and only once, so g_previous never
    // ends up pointing at Handler itself.
    if (OpenDay(Clock::instance().now().date()) && !g_installed) {
        g_previous = qInstallMessageHandler(Handler);
        g_installed = true;
    }
}

void RemoveLogFile()
{
    QMutexLocker lock(&g_mutex);
    // Restores the handler found at install; the flag keeps a second call from installing a stale
    // one.
    if (g_installed)
        qInstallMessageHandler(g_previous);
    g_installed = false;
    g_previous = nullptr;
    g_file.close();
}
