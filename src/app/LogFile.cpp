#include "app/LogFile.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTextStream>

namespace {
QMutex g_mutex;
QFile g_file;
QtMessageHandler g_previous = nullptr;

void Handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&g_mutex);
        if (g_file.isOpen()) {
            const QString line =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz "))
                + QLatin1String(context.category ? context.category : "default") + QStringLiteral(": ")
                + message + QLatin1Char('\n');
            g_file.write(line.toUtf8());
            g_file.flush();
        }
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

void InstallLogFile(const QString &logFolder)
{
    QDir().mkpath(logFolder);
    QMutexLocker lock(&g_mutex);
    g_file.setFileName(QDir(logFolder).filePath(
        QStringLiteral("Corvane-%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
    if (g_file.open(QIODevice::Append | QIODevice::Text))
        g_previous = qInstallMessageHandler(Handler);
}
