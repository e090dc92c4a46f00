/*
 * Downloads a page on a pool thread and, only when the request ends without error, replaces the
 * given file with the body plus a newline. An empty or invalid address starts nothing, and the
 * caller gets no result back.
 */
#include "app/TipsFetcher.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>

void StartTipsFetch(const QString &address, const QString &tipsFile)
{
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid())
        return;
    (void)QtConcurrent::run([url, tipsFile] {
        QThread::msleep(100);
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        // A stalled transfer is aborted after 3000 ms and ends with an error, so the file keeps
        // its old content.
        request.setTransferTimeout(3000);
        QNetworkReply *reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() == QNetworkReply::NoError) {
            QSaveFile file(tipsFile);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(reply->readAll());
                file.write("\n");
                file.commit();
            }
        }
        reply->deleteLater();
    });
}
